// SPDX-License-Identifier: MIT
// The About box: the program's icon, name and version, the maker's link and the freeware
// notice. Built from its form file once at start-up, hidden, and shown modally by "Info...".
#pragma once

#include "components/URLStatic.h"
#include "components/Version.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

class TAboutBox : public TForm {
public:
    explicit TAboutBox(TComponent* Owner);

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* Tavendor = nullptr;
    TLabel* Comments = nullptr;
    TButton* OKButton = nullptr;
    TVersionLabel* VersionLabel1 = nullptr;
    TURLStatic* URLStatic1 = nullptr;
};

extern TAboutBox* AboutBox;
