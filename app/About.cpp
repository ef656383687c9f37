// SPDX-License-Identifier: MIT
#include "app/About.h"

#include "app/Frame.h"
#include "components/Register.h"
#include "platform/rtl/streaming.h"

// Set by Application->CreateForm in WinMain after the lookup window is made; AboutClick reads it
// only on a click, once both exist.
TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* Owner) : TForm(Owner)
{
    RegisterAppResources();
    // The form holds component-library classes; whoever builds the box needs them known.
    RegisterComponentClasses();
    // Needs the resources and classes registered above: the form file named "TAboutBox" is read
    // here and its components are put into the fields listed in StaticClassInfo.
    InitInheritedComponent(this, "TAboutBox");
}

const ClassInfo& TAboutBox::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TAboutBox";
        I.Parent = &TForm::StaticClassInfo();
        using F = TAboutBox;
        I.Fields = {
            Field("Panel1", &F::Panel1),     Field("ProgramIcon", &F::ProgramIcon),     Field("Tavendor", &F::Tavendor),
            Field("Comments", &F::Comments), Field("OKButton", &F::OKButton),           Field("VersionLabel1", &F::VersionLabel1),
            Field("URLStatic1", &F::URLStatic1),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TAboutBox::GetClassInfo() const { return &StaticClassInfo(); }
