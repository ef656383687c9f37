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
    InitApplication();
    TApplication::SetDriverFactory([] { return drv::Sdl2Start().Take(); });
    RegisterVclClasses();
    RegisterComponentClasses();
    RegisterHelloForms();
    TForm* Form = nullptr;
    Application->CreateForm(&Form);
    InitInheritedComponent(Form, "THelloForm");
    Application->Run();
    DoneApplication();
    return 0;
}
