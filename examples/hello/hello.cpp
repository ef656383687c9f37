// SPDX-License-Identifier: MIT
// A window read from Hello.dfm, with controls of the Tavendor library on it.
#include "components/Register.h"
#include "platform/drivers/sdl2/sdl2_start.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

void RegisterHelloForms();  // generated from Hello.dfm by tavendor_embed_forms

int main()
{
    // The display starts while the form is read, and first tells the desktop's scale, at
    // which the form is read.
    drv::Sdl2Start Display;
    // A mistake in Hello.dfm ends the program here with one line ("Hello.dfm:9: ..."), a
    // message box where there is a display, and exit code 1.
    return RunApplication([&Display] {
        TApplication::SetDriverFactory([&Display] { return Display.Take(); }, true);
        RegisterVclClasses();
        RegisterComponentClasses();
        RegisterHelloForms();
        TForm* Form = nullptr;
        Application->CreateForm(&Form);
        InitInheritedComponent(Form, "THelloForm");
        Application->Run();
    }, [&Display] { return Display.PixelsPerInch(); });
}
