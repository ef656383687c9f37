// SPDX-License-Identifier: MIT
// Forms as the designer leaves them: where each Position places a form when shown, the control
// a form file makes active, the designer's own properties read and written back, and the
// state and events of a form file.
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace {

// The headless screen is 1024 x 768; the main form stands at (100, 100), 308 x 234.
TEST_F(VclTest, EachPositionPlacesTheFormWhenItIsShown)
{
    // CreateForm fills Main through the pointer; as the first form made this way it becomes the
    // application's main form, which the poMainFormCenter cases below centre over.
    TForm* Main = nullptr;
    Application->CreateForm(&Main);
    ASSERT_EQ(Application->GetMainForm(), Main);
    // Main's centre is (254, 217), so a 200 x 100 form centred over it starts at (254 - 100, 217 -
    // 50) = (154, 167).
    Main->SetBounds(100, 100, 308, 234);
    // This owner's centre is (700, 450), so a 200 x 100 form centred over it lands at (600, 400),
    // well inside the 1024 x 768 screen.
    auto* OwnerForm = new TForm(Application);
    OwnerForm->SetBounds(500, 300, 400, 300);
    // Centred over this owner, a 200 x 100 form would span (850, 675) to (1050, 775), past both
    // screen edges, so it is pushed back to (1024 - 200, 768 - 100) = (824, 668).
    auto* EdgeForm = new TForm(Application);
    EdgeForm->SetBounds(900, 700, 100, 50);

    // Owner goes to the new form's constructor; Placed is the bounds expected after Show, worked
    // from the stored bounds (10, 20, 200, 100) that every case starts with. For example, screen
    // centring gives ((1024 - 200) / 2, (768 - 100) / 2) = (412, 334).
    struct Case { TPosition Position; TComponent* Owner; TRect Placed; const char* Why; };
    const Case Cases[] = {
        {poDesigned, Application, Bounds(10, 20, 200, 100), "as stored"},
        {poDefault, Application, Bounds(24, 24, 768, 576), "the first cascade step, three quarters of the screen"},
        {poDefaultPosOnly, Application, Bounds(24, 24, 200, 100), "the first cascade step, its own size"},
        {poDefaultSizeOnly, Application, Bounds(10, 20, 768, 576), "its own place, the default size"},
        {poScreenCenter, Application, Bounds(412, 334, 200, 100), "centred on the screen"},
        {poDesktopCenter, Application, Bounds(412, 334, 200, 100), "centred on the desktop, the screen here"},
        {poMainFormCenter, Application, Bounds(154, 167, 200, 100), "centred over the main form"},
        {poOwnerFormCenter, Application, Bounds(154, 167, 200, 100), "not owned by a form: over the main form"},
        {poOwnerFormCenter, OwnerForm, Bounds(600, 400, 200, 100), "centred over its owner"},
        {poOwnerFormCenter, EdgeForm, Bounds(824, 668, 200, 100), "over its owner, kept on the screen"},
    };
    // Each case uses a fresh form, so no placement from an earlier case carries over.
    for (const Case& C : Cases) {
        auto* F = new TForm(C.Owner);
        F->SetBounds(10, 20, 200, 100);
        F->SetPosition(C.Position);
        F->Show();
        // Placement is checked only after pending messages have been handled.
        Pump();
        EXPECT_EQ(F->GetBoundsRect(), C.Placed) << int(C.Position) << ": " << C.Why;
        // Hiding frees this form's cascade slot, so the poDefault and poDefaultPosOnly cases both
        // land on the first step, (24, 24), rather than on successive steps.
        F->Hide();
        Pump();
        delete F;
    }
}

TEST_F(VclTest, DefaultPlacesCascadeAndTheMainFormCentresOnTheScreen)
{
    TForm* Main = nullptr;
    Application->CreateForm(&Main);
    Main->SetBounds(0, 0, 308, 234);
    // The main form cannot be centred over itself, so it centres on the screen: ((1024 - 308) / 2,
    // (768 - 234) / 2) = (358, 267).
    Main->SetPosition(poMainFormCenter);
    Main->Show();
    EXPECT_EQ(Main->GetBoundsRect(), Bounds(358, 267, 308, 234)) << "the main form itself: the screen";

    auto* First = new TForm(Application);
    auto* Second = new TForm(Application);
    // Both forms are shown without pumping in between; each takes the next cascade step, 24 pixels
    // further down and right than the one before.
    for (TForm* F : {First, Second}) {
        F->SetBounds(0, 0, 200, 100);
        F->SetPosition(poDefaultPosOnly);
        F->Show();
    }
    EXPECT_EQ(First->GetBoundsRect(), Bounds(24, 24, 200, 100));
    EXPECT_EQ(Second->GetBoundsRect(), Bounds(48, 48, 200, 100));
    // Shown again, a form is placed again: the slot of a hidden one is free.
    First->Hide();
    // Hiding both frees both slots; Second, shown again, is placed afresh and takes the first free
    // step rather than keeping (48, 48).
    Second->Hide();
    Second->Show();
    EXPECT_EQ(Second->GetBoundsRect(), Bounds(24, 24, 200, 100));
}

// A form file template: Format puts True or False in place of %s, which is Edit2's Enabled, while
// ActiveControl names Edit2 in both variants.
const char* const TwoEdits = R"(object Form1: TForm
  ActiveControl = Edit2
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
  end
  object Edit2: TEdit
    Left = 8
    Top = 40
    Width = 100
    Height = 21
    Enabled = %s
  end
end
)";

TEST_F(VclTest, TheActiveControlOfAFormFileHasTheFocusWhenTheFormIsFirstShown)
{
    for (const char* Enabled : {"True", "False"}) {
        auto* F = new TForm(Application);
        // The text is parsed and then read into the existing form F, which becomes its root; Edit1
        // and Edit2 are created as F's components and are found below by name.
        TReader(F).ReadRootComponent(ParseFormText(Format(TwoEdits, {Enabled})));
        auto* Edit2 = static_cast<TWinControl*>(F->FindComponent("Edit2"));
        // Reading sets ActiveControl even to a disabled control; whether that control can take the
        // focus is settled only when the form is shown.
        EXPECT_EQ(F->GetActiveControl(), Edit2) << "set by reading, before showing";
        const std::string Written = WriteFormText(WriteComponent(F));
        // The search includes the two-space indent and the newline, so only a whole property line
        // of the root matches.
        EXPECT_NE(Written.find("  ActiveControl = Edit2\n"), std::string::npos) << Written;
        F->Show();
        Pump();
        // A control that cannot take the focus gives way to the first in the tab order.
        TWinControl* Want = std::string(Enabled) == "True" ? Edit2 : static_cast<TWinControl*>(F->FindComponent("Edit1"));
        EXPECT_EQ(F->GetActiveControl(), Want) << Enabled;
        EXPECT_TRUE(Want->Focused()) << Enabled;
        delete F;
    }
    // The lambda turns the outcome into a string: the read error's message, or "no error" if
    // reading succeeded. A missing throw then shows up as a mismatch instead of escaping.
    EXPECT_EQ([] {
        try {
            TForm F(nullptr);
            // The reference to the unknown Nobody fails the read; the message names the text's
            // second line, the property and the missing component.
            TReader(&F).ReadRootComponent(ParseFormText("object F: TForm\n  ActiveControl = Nobody\nend"));
        } catch (const EReadError& E) {
            return E.Message();
        }
        return std::string("no error");
    }(), "line 2: ActiveControl = Nobody: Component Nobody not found");
}

// What the classic designer writes into every form file, in the order our writer writes it:
// read and written back, the text is the same.
const char* const Designed = R"(object Designed: TForm
  Left = 192
  Top = 114
  Width = 400
  Height = 300
  ClientWidth = 392
  ClientHeight = 266
  Caption = 'Designed'
  Font.Charset = EASTEUROPE_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentFont = False
  ShowHint = False
  ActiveControl = Panel1
  HorzScrollBar.ButtonSize = 10
  HorzScrollBar.Color = clRed
  HorzScrollBar.Increment = 16
  HorzScrollBar.Margin = 2
  HorzScrollBar.ParentColor = False
  HorzScrollBar.Position = 3
  HorzScrollBar.Range = 800
  HorzScrollBar.Smooth = True
  HorzScrollBar.Size = 12
  HorzScrollBar.Style = ssHotTrack
  HorzScrollBar.ThumbSize = 9
  HorzScrollBar.Tracking = True
  HorzScrollBar.Visible = False
  VertScrollBar.Range = 600
  VertScrollBar.Style = ssFlat
  OldCreateOrder = False
  IsControl = True
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 392
    Height = 41
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    DesignSize = (
      392
      41)
    ExplicitLeft = 8
    ExplicitTop = 4
    ExplicitWidth = 300
    ExplicitHeight = 40
    object Button1: TButton
      Left = 300
      Top = 8
      Width = 75
      Height = 25
      Caption = 'OK'
      TabOrder = 0
      ExplicitLeft = 200
    end
  end
end
)";

TEST_F(VclTest, TheDesignersPropertiesAreReadAndWrittenBackAsTheyWere)
{
    auto* F = new TForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(Designed));
    EXPECT_EQ(F->GetHorzScrollBar()->GetRange(), 800);
    EXPECT_EQ(F->GetHorzScrollBar()->GetStyle(), ssHotTrack);
    EXPECT_FALSE(F->GetHorzScrollBar()->GetVisible());
    EXPECT_EQ(F->GetVertScrollBar()->GetStyle(), ssFlat);
    // EASTEUROPE_CHARSET is read as its number, 238.
    EXPECT_EQ(F->GetFont()->GetCharset(), 238);
    // Whole-text equality: every property of Designed must be written back in the same order and
    // format, with nothing added or dropped.
    EXPECT_EQ(WriteFormText(WriteComponent(F)), Designed);
    delete F;
}

TEST_F(VclTest, EveryCharsetIsReadByNameOrNumberAndWrittenAsItsName)
{
    // Text is what the file holds, Value the charset number read, and Written what the writer puts
    // back. Names match without regard to case, a number with a known name is written as that name
    // (204 becomes RUSSIAN_CHARSET), and a number without a name, such as 3 or 200, stays a
    // number.
    struct Case { const char* Text; int Value; const char* Written; };
    const Case Cases[] = {
        {"ANSI_CHARSET", 0, "ANSI_CHARSET"}, {"DEFAULT_CHARSET", 1, "DEFAULT_CHARSET"},
        {"SYMBOL_CHARSET", 2, "SYMBOL_CHARSET"}, {"MAC_CHARSET", 77, "MAC_CHARSET"},
        {"SHIFTJIS_CHARSET", 128, "SHIFTJIS_CHARSET"}, {"HANGEUL_CHARSET", 129, "HANGEUL_CHARSET"},
        {"JOHAB_CHARSET", 130, "JOHAB_CHARSET"}, {"GB2312_CHARSET", 134, "GB2312_CHARSET"},
        {"CHINESEBIG5_CHARSET", 136, "CHINESEBIG5_CHARSET"}, {"GREEK_CHARSET", 161, "GREEK_CHARSET"},
        {"TURKISH_CHARSET", 162, "TURKISH_CHARSET"}, {"VIETNAMESE_CHARSET", 163, "VIETNAMESE_CHARSET"},
        {"HEBREW_CHARSET", 177, "HEBREW_CHARSET"}, {"ARABIC_CHARSET", 178, "ARABIC_CHARSET"},
        {"BALTIC_CHARSET", 186, "BALTIC_CHARSET"}, {"RUSSIAN_CHARSET", 204, "RUSSIAN_CHARSET"},
        {"THAI_CHARSET", 222, "THAI_CHARSET"}, {"EASTEUROPE_CHARSET", 238, "EASTEUROPE_CHARSET"},
        {"OEM_CHARSET", 255, "OEM_CHARSET"}, {"oem_charset", 255, "OEM_CHARSET"},
        {"204", 204, "RUSSIAN_CHARSET"}, {"3", 3, "3"}, {"200", 200, "200"},
    };
    for (const Case& C : Cases) {
        TForm F(nullptr);
        // A minimal form file whose only property is the font's charset.
        TReader(&F).ReadRootComponent(ParseFormText(std::string("object F: TForm\n  Font.Charset = ") + C.Text + "\nend"));
        EXPECT_EQ(F.GetFont()->GetCharset(), C.Value) << C.Text;
        EXPECT_NE(WriteFormText(WriteComponent(&F)).find(std::string("  Font.Charset = ") + C.Written + "\n"), std::string::npos)
            << C.Text;
    }
}

} // namespace

// A form file's WindowState is how the form is shown; the window manager's answer (here the
// headless one's) is what the form then reports, and a state set later is asked for at once.
TEST_F(VclTest, WindowStateOfAFormFileIsHowTheFormIsShown)
{
    // State is the text in the file, Want the form's state after reading, and Window the show
    // state the headless window manager records once the form is shown.
    struct Case { const char* State; TWindowState Want; drv::ShowState Window; };
    const Case Cases[] = {
        {"wsNormal", wsNormal, drv::ShowState::Normal},
        {"wsMaximized", wsMaximized, drv::ShowState::Maximized},
        {"wsMinimized", wsMinimized, drv::ShowState::Minimized},
    };
    const gfx::Rect Screen = Driver->ScreenBounds();
    for (const Case& C : Cases) {
        // The client size of 200 x 100 is what the window returns to once it is no longer
        // maximized.
        const std::string Text = std::string("object Stated: TForm\n  Left = 40\n  Top = 30\n  ClientWidth = 200\n"
                                             "  ClientHeight = 100\n  WindowState = ") + C.State + "\nend\n";
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(Text));
        EXPECT_EQ(F->GetWindowState(), C.Want) << C.State;
        const std::string Written = WriteFormText(WriteComponent(F));
        // WindowState is written only when it is not wsNormal, the state a form has unless told
        // otherwise.
        EXPECT_EQ(Written.find("WindowState") != std::string::npos, C.Want != wsNormal) << Written;
        F->Show();
        Pump();
        // W is the headless record of the form's window; it is read again after the state changes
        // below.
        const drv::HeadlessWindow* W = Driver->Window(F->WindowId());
        ASSERT_NE(W, nullptr);
        EXPECT_EQ(W->State, C.Window) << C.State;
        EXPECT_EQ(F->GetWindowState(), C.Want) << C.State;
        if (C.Want == wsMaximized) {
            // A width within 20 pixels of the screen's width counts as filling it.
            EXPECT_GT(W->Bounds.Width(), Screen.Width() - 20) << "the frame fills the screen";
            EXPECT_EQ(F->GetClientWidth(), W->Bounds.Width()) << "the form follows its window";
            // Setting the state back to normal in code asks the window manager at once; after
            // pumping, the window and the form are both back at the file's width of 200.
            F->SetWindowState(wsNormal);
            Pump();
            EXPECT_EQ(W->State, drv::ShowState::Normal);
            EXPECT_EQ(F->GetWindowState(), wsNormal);
            EXPECT_EQ(W->Bounds.Width(), 200) << "back to the size of the file";
            EXPECT_EQ(F->GetClientWidth(), 200);
        } else {
            EXPECT_EQ(W->Bounds.Width(), 200) << C.State;
        }
        delete F;
    }
    // Set in code on a shown form, and told back by the window manager.
    Show();
    // Maximizing the fixture's shown form reaches the window manager after a pump.
    Form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(Driver->Window(Window())->State, drv::ShowState::Maximized);
    // An injected Restored event plays the user restoring the window; the form's WindowState then
    // follows the window manager's report.
    Driver->Inject({.Kind = drv::InputKind::Restored, .Window = Window()});
    Pump();
    EXPECT_EQ(Form->GetWindowState(), wsNormal) << "the user restored it";
}

// The form's own events that the classic designer writes are read and bound to the form's
// methods, and come when the form is activated, resized and asked to close.
TEST_F(VclTest, FormEventsOfAFormFileAreBoundAndCome)
{
    // A form class whose handlers log each event they receive in Seen; MayClose is the answer its
    // close-query handler gives.
    struct TEventForm : TForm {
        explicit TEventForm(TComponent* Owner) : TForm(Owner) {}
        std::vector<std::string> Seen;
        bool MayClose = false;
        void FormActivate(TObject*) { Seen.push_back("activate"); }
        void FormDeactivate(TObject*) { Seen.push_back("deactivate"); }
        void FormResize(TObject*) { Seen.push_back("resize"); }
        void FormCloseQuery(TObject*, bool& CanClose)
        {
            Seen.push_back("closequery");
            CanClose = MayClose;
        }
        // The reader binds event properties by looking handler names up in this class information,
        // so each name here must match the name after an On... property in the file; Parent links
        // it to TForm's own information.
        const ClassInfo* GetClassInfo() const override
        {
            // Built once, on the first call, and shared by every TEventForm.
            static const ClassInfo Info = [] {
                ClassInfo I;
                I.Name = "TEventForm";
                I.Parent = &TForm::StaticClassInfo();
                I.Methods = {Method("FormActivate", &TEventForm::FormActivate),
                             Method("FormDeactivate", &TEventForm::FormDeactivate),
                             Method("FormResize", &TEventForm::FormResize),
                             Method("FormCloseQuery", &TEventForm::FormCloseQuery)};
                return I;
            }();
            return &Info;
        }
    };
    const char* Text = R"(object EventForm: TEventForm
  Left = 40
  Top = 30
  ClientWidth = 200
  ClientHeight = 100
  OnCloseQuery = FormCloseQuery
  OnActivate = FormActivate
  OnDeactivate = FormDeactivate
  OnResize = FormResize
end
)";
    auto* F = new TEventForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(Text));
    // The bound handler's name is written back as the property's value.
    EXPECT_NE(WriteFormText(WriteComponent(F)).find("  OnResize = FormResize\n"), std::string::npos);
    F->Show();
    Pump();
    // Showing may already have logged events; clearing makes each later check see only what its
    // own step caused.
    F->Seen.clear();
    // A user resize to 260 x 120 gives exactly one resize event and nothing else.
    Driver->UserSetBounds(F->WindowId(), gfx::Rect::FromSize(40, 30, 260, 120));
    Pump();
    EXPECT_EQ(F->Seen, (std::vector<std::string>{"resize"}));
    F->Seen.clear();
    // Showing the fixture's form makes that form active, so F is deactivated.
    Form->Show();
    Pump();
    EXPECT_EQ(F->Seen, (std::vector<std::string>{"deactivate"})) << "another form became active";
    F->Seen.clear();
    Driver->Activate(F->WindowId());
    Pump();
    EXPECT_EQ(F->Seen, (std::vector<std::string>{"activate"}));
    F->Seen.clear();
    // The handler runs with MayClose false and sets CanClose to false, so the form stays shown.
    Driver->RequestClose(F->WindowId());
    Pump();
    EXPECT_EQ(F->Seen, (std::vector<std::string>{"closequery"}));
    EXPECT_TRUE(F->GetVisible()) << "the handler said no";
    // With MayClose true, the same request now hides the form.
    F->MayClose = true;
    Driver->RequestClose(F->WindowId());
    Pump();
    EXPECT_FALSE(F->GetVisible());
    delete F;
}
