// SPDX-License-Identifier: MIT
// Mistakes in a program's embedded forms, met through the start-up path a program of one's own
// takes (RunApplication): one line naming file, line, property and value, the same text in a
// message box, exit code 1; and the check that creates each embedded form once.
#include "components/Register.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int Result = -1;
    std::string Stderr;
    std::vector<std::string> Boxes;
};

// Runs a program that reads FormText as Hello.dfm into a plain TForm, as examples/hello does,
// on the headless driver with message boxes recorded; a form that loads ends the loop at once.
Outcome RunHello(const std::string& FormText)
{
    Outcome O;
    testing::internal::CaptureStderr();
    O.Result = RunApplication([&] {
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        GetUserHooks().MessageBox = [&](HWND, LPCSTR Text, LPCSTR, UINT) {
            O.Boxes.push_back(Text);
            return IDOK;
        };
        RegisterVclClasses();
        RegisterComponentClasses();
        RegisterFormResource("THelloForm", FormText, "Hello.dfm");
        TForm* Form = nullptr;
        Application->CreateForm(&Form);
        InitInheritedComponent(Form, "THelloForm");
        Application->Terminate();
        Application->Run();
    });
    O.Stderr = testing::internal::GetCapturedStderr();
    return O;
}

std::string Form(const std::string& Control, const std::string& Property)
{
    return "object HelloForm: THelloForm\n"  // 1
           "  ClientWidth = 260\n"
           "  ClientHeight = 96\n"
           "  object Thing: " + Control + "\n"  // 4
           "    Left = 12\n"
           "    " + Property + "\n"  // 6
           "  end\n"
           "end\n";
}

TEST(FormErrors, AMistakeEndsTheProgramWithOneLineABoxAndExitCode1)
{
    struct Case { std::string Text; std::string Line; };
    const Case Cases[] = {
        {Form("TButton", "OnClick = GoClik"), "Hello.dfm:6: OnClick = GoClik: TForm has no handler GoClik"},
        {Form("TButton", "Captoin = 'x'"), "Hello.dfm:6: Captoin = 'x': TButton has no property Captoin"},
        {Form("TButon", "Caption = 'x'"), "Hello.dfm:4: Class TButon not found"},
        {Form("TAnimatedLabel", "AnimationType = atSpin"),
         "Hello.dfm:6: AnimationType = atSpin: not a TAnimationType (atNone, atFlash, atFly, atFade)"},
        {Form("TFancyButton", "ModalResult = 9"), "Hello.dfm:6: ModalResult = 9: out of range 0..8"},
        {Form("TUnitEdit", "UnitColor = clPurpel"), "Hello.dfm:6: UnitColor = clPurpel: not a colour"},
        {Form("TNumberEdit", "Value = 'twelve'"), "Hello.dfm:6: Value = 'twelve': not a number"},
        {Form("TButton", "Font.Style = [fsBold, fsBlink]"),
         "Hello.dfm:6: Font.Style = [fsBold, fsBlink]: fsBlink is not a TFontStyle (fsBold, fsItalic, fsUnderline, "
         "fsStrikeOut)"},
        {Form("TButton", "Caption = 'x"), "Hello.dfm:6: unterminated string"},
    };
    for (const Case& C : Cases) {
        const Outcome O = RunHello(C.Text);
        EXPECT_EQ(O.Result, 1) << C.Line;
        EXPECT_EQ(O.Stderr, C.Line + "\n");
        EXPECT_EQ(O.Boxes, std::vector<std::string>{C.Line});
    }
}

TEST(FormErrors, AFormThatLoadsRunsAndEndsWithExitCode0)
{
    const Outcome O = RunHello(Form("TFancyButton", "ModalResult = 8"));
    EXPECT_EQ(O.Result, 0);
    EXPECT_EQ(O.Stderr, "");
    EXPECT_TRUE(O.Boxes.empty());
}

// Without a display the line is all there is, said once: the form's mistake, or else why there
// is no display.
TEST(FormErrors, WithoutADisplayOneLineIsAllThereIs)
{
    const struct {
        const char* Property;
        const char* Said;
    } Cases[] = {
        {"OnClick = GoClik", "Hello.dfm:6: OnClick = GoClik: TForm has no handler GoClik\n"},
        {"Caption = 'Go'", "no display\n"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Property);
        testing::internal::CaptureStderr();
        const int Result = RunApplication([&] {
            TApplication::SetDriverFactory([]() -> std::unique_ptr<drv::Driver> { throw std::runtime_error("no display"); });
            RegisterVclClasses();
            RegisterFormResource("THelloForm", Form("TButton", C.Property), "Hello.dfm");
            TForm* F = nullptr;
            Application->CreateForm(&F);
            InitInheritedComponent(F, "THelloForm");
            Application->Run();
        });
        TApplication::SetDriverFactory({});
        EXPECT_EQ(Result, 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), C.Said);
    }
}

// A form class of a program's own, registered so that the check can make it by name.
class TCheckedForm : public TForm {
public:
    explicit TCheckedForm(TComponent* Owner) : TForm(Owner) { InitInheritedComponent(this, "TCheckedForm"); }
    void GoClick(TObject*) {}
    const ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static const ClassInfo& StaticClassInfo()
    {
        static const ClassInfo Info = [] {
            ClassInfo I;
            I.Name = "TCheckedForm";
            I.Parent = &TForm::StaticClassInfo();
            I.Create = [](TComponent* Owner) -> TComponent* { return new TCheckedForm(Owner); };
            I.Methods = {Method("GoClick", &TCheckedForm::GoClick)};
            return I;
        }();
        return Info;
    }
};

TEST(FormErrors, TheCheckCreatesEachEmbeddedFormOnceThroughItsClass)
{
    int Failed = -1;
    testing::internal::CaptureStderr();
    const int Result = RunApplication([&] {
        RegisterVclClasses();
        RegisterComponentClasses();
        RegisterClass(TCheckedForm::StaticClassInfo());
        // The other tests of this file leave THelloForm registered, broken or not.
        RegisterFormResource("THelloForm", Form("TButton", "Caption = 'x'"), "Hello.dfm");
        RegisterFormResource("TCheckedForm", Form("TButton", "OnClick = GoClick"), "Checked.dfm");
        // The same handler without the class that has it: read into a plain TForm, it is missing.
        RegisterFormResource("TPlainForm", Form("TButton", "OnClick = GoClick"), "Plain.dfm");
        RegisterFormResource("TWrongForm", Form("TFancyButton", "ModalResult = 9"), "Wrong.dfm");
        Failed = CheckFormResources();
        EXPECT_EQ(Application->Forms().size(), 0u);  // each made and destroyed again
    });
    EXPECT_EQ(Result, 0);
    EXPECT_EQ(Failed, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Plain.dfm:6: OnClick = GoClick: TForm has no handler GoClick\n"
              "Wrong.dfm:6: ModalResult = 9: out of range 0..8\n");
}

} // namespace
