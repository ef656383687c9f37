// SPDX-License-Identifier: MIT
#include "components/AnimatedLabel.h"
#include "components/NumberEdit.h"
#include "components/Register.h"
#include "components/URLStatic.h"
#include "components/UnitEdit.h"
#include "components/Version.h"
#include "platform/vcl/register.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

TEST(ComponentRegistration, OutsideADesignerRegisterRaisesEComponentError)
{
    SetRegisterComponentsHook({});
    for (auto Register : {&Version::Register, &Urlstatic::Register, &Animatedlabel::Register, &Numberedit::Register, &Unitedit::Register}) {
        try {
            Register();
            ADD_FAILURE() << "no exception";
        } catch (const EComponentError& E) {
            EXPECT_EQ(E.Message(), PlatformText::SRegisterComponents);
        }
    }
}

TEST(ComponentRegistration, EachUnitPutsItsOneControlOnOrsolvek2)
{
    std::vector<std::pair<std::string, std::vector<TComponentClass>>> Calls;
    SetRegisterComponentsHook([&](const AnsiString& Page, const std::vector<TComponentClass>& Classes) {
        Calls.emplace_back(Page, Classes);
    });
    Version::Register();
    Urlstatic::Register();
    Animatedlabel::Register();
    Numberedit::Register();
    Unitedit::Register();
    SetRegisterComponentsHook({});
    ASSERT_EQ(Calls.size(), 5u);
    EXPECT_EQ(Calls[0].first, "Orsolvek 2");
    EXPECT_EQ(Calls[0].second, std::vector<TComponentClass>{&TVersionLabel::StaticClassInfo()});
    EXPECT_EQ(Calls[1].first, "Orsolvek 2");
    EXPECT_EQ(Calls[1].second, std::vector<TComponentClass>{&TURLStatic::StaticClassInfo()});
    EXPECT_EQ(Calls[2].first, "Orsolvek 2");
    EXPECT_EQ(Calls[2].second, std::vector<TComponentClass>{&TAnimatedLabel::StaticClassInfo()});
    EXPECT_EQ(Calls[3].first, "Orsolvek 2");
    EXPECT_EQ(Calls[3].second, std::vector<TComponentClass>{&TNumberEdit::StaticClassInfo()});
    EXPECT_EQ(Calls[4].first, "Orsolvek 2");
    EXPECT_EQ(Calls[4].second, std::vector<TComponentClass>{&TUnitEdit::StaticClassInfo()});
}

TEST(ComponentRegistration, TheFormReaderCanMakeTheControlsByName)
{
    RegisterComponentClasses();
    RegisterComponentClasses();  // again: harmless
    RegisterVclClasses();
    for (const char* Name : {"TVersionLabel", "TURLStatic", "tversionlabel", "TAnimatedLabel", "TNumberEdit", "TUnitEdit",
                             "TFancyButton", "TForm", "TPanel", "TButton", "TEdit", "TLabel", "TListView", "TImage",
                             "TTimer", "TStaticText", "TPopupMenu", "TMenuItem", "TImageList", "TActionList", "TAction"}) {
        const ClassInfo* C = FindClass(Name);
        ASSERT_NE(C, nullptr) << Name;
        EXPECT_TRUE(SameText(C->Name, Name)) << Name;
        if (SameText(Name, "TForm")) continue;  // a root: made by its program, not by name
        ASSERT_TRUE(C->Create) << Name;
        std::unique_ptr<TComponent> Made(C->Create(nullptr));
        EXPECT_EQ(Made->GetClassInfo(), C) << Name;
    }
}
