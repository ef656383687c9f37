// SPDX-License-Identifier: MIT
#include "app/Program.h"

#include "app/About.h"
#include "app/Frame.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle("Tavendor");
        Application->CreateForm(&TavendorForm);
        Application->CreateForm(&AboutBox);
        Application->Run();
    } catch (const Exception& E) {
        Application->ShowException(E);
    } catch (...) {
        // Whatever else was thrown is not shown: the user sees an empty error box.
        try {
            throw Exception("");
        } catch (const Exception& E) {
            Application->ShowException(E);
        }
    }
    return 0;
}
