// SPDX-License-Identifier: MIT
#include "components/AnimatedLabel.h"
#include "components/FancyButton.h"
#include "components/NumberEdit.h"
#include "components/Register.h"
#include "components/URLStatic.h"
#include "components/UnitEdit.h"
#include "components/Version.h"
#include "platform/vcl/register.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every unit of the library, with the one control it offers.
struct Unit {
    const char* Name;
    void (*Register)();
    // This is the class record the unit registers. It must equal what FindClass returns for
    // ClassName.
    TComponentClass Class;
    const char* ClassName;
};

const std::vector<Unit>& Units()
{
    // The order of this list is the palette order that RegisterComponentUnits must reproduce.
    static const std::vector<Unit> All = {
        {"Version", &Version::Register, &TVersionLabel::StaticClassInfo(), "TVersionLabel"},
        {"URLStatic", &Urlstatic::Register, &TURLStatic::StaticClassInfo(), "TURLStatic"},
        {"AnimatedLabel", &Animatedlabel::Register, &TAnimatedLabel::StaticClassInfo(), "TAnimatedLabel"},
        {"NumberEdit", &Numberedit::Register, &TNumberEdit::StaticClassInfo(), "TNumberEdit"},
        {"UnitEdit", &Unitedit::Register, &TUnitEdit::StaticClassInfo(), "TUnitEdit"},
        {"FancyButton", &Fancybutton::Register, &TFancyButton::StaticClassInfo(), "TFancyButton"},
    };
    return All;
}

using PaletteCalls = std::vector<std::pair<std::string, std::vector<TComponentClass>>>;

// Installs a designer's hook that notes every call for as long as it lives.
struct RecordingDesigner {
    PaletteCalls Calls;
    RecordingDesigner()
    {
        // The hook appends each page name with its class list. The destructor clears the hook, so
        // later code sees no designer.
        SetRegisterComponentsHook([this](const AnsiString& Page, const std::vector<TComponentClass>& Classes) {
            Calls.emplace_back(Page, Classes);
        });
    }
    ~RecordingDesigner() { SetRegisterComponentsHook({}); }
};

} // namespace

TEST(ComponentRegistration, OutsideADesignerRegisterRaisesEComponentError)
{
    // With the hook cleared, each unit's Register must throw EComponentError carrying the
    // platform's register message. Reaching the line after the call counts as a failure.
    SetRegisterComponentsHook({});
    for (const Unit& U : Units()) {
        try {
            U.Register();
            ADD_FAILURE() << U.Name << ": no exception";
        } catch (const EComponentError& E) {
            EXPECT_EQ(E.Message(), PlatformText::SRegisterComponents) << U.Name;
        }
    }
}

TEST(ComponentRegistration, EachUnitPutsItsOneControlOnOrsolvek2)
{
    for (const Unit& U : Units()) {
        // A new recorder for each unit keeps its calls apart. There must be exactly one call, on
        // the page named in the test, carrying only that unit's class.
        RecordingDesigner D;
        U.Register();
        ASSERT_EQ(D.Calls.size(), 1u) << U.Name;
        EXPECT_EQ(D.Calls[0].first, "Orsolvek 2") << U.Name;
        EXPECT_EQ(D.Calls[0].second, std::vector<TComponentClass>{U.Class}) << U.Name;
    }
}

// A designer runs all units at once: every unit, each once, in the palette's order.
TEST(ComponentRegistration, RegisterComponentUnitsRunsEveryUnitOnce)
{
    RecordingDesigner D;
    RegisterComponentUnits();
    PaletteCalls Expected;
    // The expected log lists every unit once, in the order of Units, each on the same page.
    for (const Unit& U : Units()) Expected.emplace_back("Orsolvek 2", std::vector<TComponentClass>{U.Class});
    EXPECT_EQ(D.Calls, Expected);
}

TEST(ComponentRegistration, TheFormReaderCanMakeTheControlsByName)
{
    RegisterComponentClasses();
    // Registering twice must still leave every name resolving.
    RegisterComponentClasses();  // again: harmless
    RegisterVclClasses();
    // The lower-case first name checks that lookup ignores case while the stored name keeps its
    // own spelling.
    std::vector<std::string> Names = {"tversionlabel", "TForm", "TPanel", "TButton", "TEdit", "TLabel", "TListView",
                                      "TImage", "TTimer", "TStaticText", "TPopupMenu", "TMenuItem", "TImageList",
                                      "TActionList", "TAction"};
    for (const Unit& U : Units()) Names.push_back(U.ClassName);
    for (const std::string& Name : Names) {
        const ClassInfo* C = FindClass(Name);
        ASSERT_NE(C, nullptr) << Name;
        EXPECT_TRUE(SameText(C->Name, Name)) << Name;
        if (SameText(Name, "TForm")) continue;  // a root: made by its program, not by name
        // Every class other than TForm needs a factory that builds an ownerless object reporting
        // the very class record that was found.
        ASSERT_TRUE(C->Create) << Name;
        std::unique_ptr<TComponent> Made(C->Create(nullptr));
        EXPECT_EQ(Made->GetClassInfo(), C) << Name;
    }
    // Lookup by name must return the exact record that each unit registered.
    for (const Unit& U : Units()) EXPECT_EQ(FindClass(U.ClassName), U.Class) << U.Name;
}
