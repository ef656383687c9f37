// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace {

// Exercises VCL controls through the headless driver and the fixture's Click, Key, Move and Pump
// helpers. Each test builds controls on the fixture's Form or a new dialog, shows them and checks
// focus, clicks, layout, painted pixels, events and results. Modal tests hand the driver an idle
// hook, which runs inside ShowModal's loop and sends the input that ends it. MakeButton makes a 75
// by 25 button owned by the parent's owner, or by the parent itself when that has no owner.
TButton* MakeButton(TWinControl* Parent, int X, int Y, const char* Caption)
{
    auto* B = new TButton(Parent->GetOwner() ? Parent->GetOwner() : Parent);
    B->SetParent(Parent);
    B->SetBounds(X, Y, 75, 25);
    B->SetCaption(Caption);
    return B;
}

} // namespace

TEST_F(VclTest, ButtonClickFiresOnReleaseInsideOnly)
{
    TButton* B = MakeButton(Form, 10, 10, "OK");
    int Clicks = 0;
    B->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, B);
        ++Clicks;
    };
    Show();
    Click(B, 20, 10);
    EXPECT_EQ(Clicks, 1);

    // In lies inside the button, and Out at (200, 150) lies far outside its 75 by 25 bounds.
    TPoint In = At(B, 20, 10), Out = At(B, 200, 150);
    Driver->Press(Window(), In.X, In.Y);
    Driver->MoveMouse(Window(), Out.X, Out.Y);
    Driver->Release(Window(), Out.X, Out.Y);
    Pump();
    EXPECT_EQ(Clicks, 1) << "a press dragged off the button must not click";
    EXPECT_TRUE(B->Focused()) << "a press focuses the button";
}

TEST_F(VclTest, TabMovesFocusInTabOrderAndShiftTabBack)
{
    TButton* A = MakeButton(Form, 10, 10, "A");
    TButton* B = MakeButton(Form, 10, 40, "B");
    TButton* C = MakeButton(Form, 10, 70, "C");
    C->SetTabOrder(0);  // C, A, B
    Show();
    EXPECT_TRUE(C->Focused()) << "the first control in tab order gets the focus when the form shows";
    Key(VK_TAB);
    EXPECT_TRUE(A->Focused());
    Key(VK_TAB);
    EXPECT_TRUE(B->Focused());
    Key(VK_TAB);
    EXPECT_TRUE(C->Focused()) << "tab wraps around";
    // Shift+Tab from C wraps back to B, the last in tab order.
    Key(VK_TAB, drv::modShift);
    EXPECT_TRUE(B->Focused());
}

TEST_F(VclTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    TButton* Ok = MakeButton(Form, 10, 10, "OK");
    TButton* Cancel = MakeButton(Form, 100, 10, "Cancel");
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 100, 300, 50);
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    std::string Log;
    Ok->OnClick = [&](TObject*) { Log += "ok;"; };
    Cancel->OnClick = [&](TObject*) { Log += "cancel;"; };
    Show();
    // Enter clicks OK and Escape clicks Cancel.
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(Log, "ok;cancel;");
    Cancel->SetFocus();
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(Log, "ok;cancel;cancel;") << "Enter clicks the focused button, not the default one";
}

TEST_F(VclTest, AlignedPanelsFollowTheFormHeight)
{
    auto* Top = new TPanel(Form);
    Top->SetParent(Form);
    Top->SetHeight(33);
    Top->SetAlign(alTop);
    auto* Bottom = new TPanel(Form);
    Bottom->SetParent(Form);
    Bottom->SetHeight(33);
    Bottom->SetAlign(alBottom);
    auto* Client = new TPanel(Form);
    Client->SetParent(Form);
    Client->SetAlign(alClient);
    Show();
    // The default form client area is 300 by 200. Top takes 0 to 33, Bottom 167 to 200 (200 − 33),
    // and Client the space between.
    EXPECT_EQ(Top->GetBoundsRect(), Rect(0, 0, 300, 33));
    EXPECT_EQ(Bottom->GetBoundsRect(), Rect(0, 167, 300, 200));
    EXPECT_EQ(Client->GetBoundsRect(), Rect(0, 33, 300, 167));

    // A user resize to a client height of 260 moves Bottom to 227 (260 − 33) and stretches Client
    // down to it.
    Driver->UserSetBounds(Window(), gfx::Rect::FromSize(104, 130, 300, 260));
    Pump();
    EXPECT_EQ(Form->GetClientHeight(), 260);
    EXPECT_EQ(Client->GetBoundsRect(), Rect(0, 33, 300, 227));
    EXPECT_EQ(Bottom->GetTop(), 227);
}

TEST_F(VclTest, FormAndButtonPaintInSystemColours)
{
    TButton* B = MakeButton(Form, 10, 10, "OK");
    (void)B;
    Show();
    gfx::Pixel Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
    // (200, 150) lies outside the button, which covers x 10 to 84 and y 10 to 34, so it shows the
    // form.
    EXPECT_EQ(PixelAt(200, 150), Face) << "form background";
    EXPECT_EQ(PixelAt(16, 22), Face) << "button face, left of the caption";
    // The focused button has a black frame, then the raised edge: highlight inside the light
    // top-left line, shadows at the bottom right.
    EXPECT_EQ(PixelAt(10, 10), 0x000000u);
    EXPECT_EQ(PixelAt(12, 12), ColorRefToPixel(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Inside the outer black frame at x 84 and y 34 come the dark shadow at (83, 33) and the
    // shadow at (82, 32).
    EXPECT_EQ(PixelAt(83, 33), ColorRefToPixel(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(PixelAt(82, 32), ColorRefToPixel(GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(VclTest, HintShowsAfterThePauseAndHidesOnLeave)
{
    TButton* B = MakeButton(Form, 10, 10, "OK");
    B->SetHint("Sluit dit venster af");
    B->SetShowHint(true);
    TButton* Quiet = MakeButton(Form, 10, 60, "No hint");
    Quiet->SetHint("never shown");  // ShowHint comes from the form, which has it off
    Show();
    size_t Before = Driver->VisibleWindows().size();
    Move(B, 20, 10);
    // 600 ms of virtual time after the hover brings the hint up as one more visible window, of
    // Popup kind.
    Driver->AdvanceClock(600);
    Pump();
    ASSERT_EQ(Driver->VisibleWindows().size(), Before + 1);
    EXPECT_EQ(Driver->VisibleWindows().back()->Desc.Kind, drv::WindowKind::Popup);
    // Moving to a control that does not show hints removes the hint and shows none, so the count
    // returns.
    Move(Quiet, 20, 10);
    Driver->AdvanceClock(600);
    Pump();
    EXPECT_EQ(Driver->VisibleWindows().size(), Before);
}

TEST_F(VclTest, ExceptionInAHandlerIsShownAndTheLoopGoesOn)
{
    std::vector<std::string> Shown;
    // The hook records caption, text and type and answers IDOK, so no real dialog appears.
    GetUserHooks().MessageBox = [&](HWND, LPCSTR Text, LPCSTR Caption, UINT Type) {
        Shown.push_back(std::string(Caption) + "|" + Text + "|" + std::to_string(Type));
        return IDOK;
    };
    Application->SetTitle("Tavendor");
    TButton* B = MakeButton(Form, 10, 10, "Boom");
    int Clicks = 0;
    B->OnClick = [&](TObject*) {
        ++Clicks;
        throw EConvertError("bad number");
    };
    Show();
    Click(B, 5, 5);
    Click(B, 5, 5);
    // The first click's exception does not stop the loop. Each one is shown once, captioned with
    // the application's title, as MB_OK | MB_ICONSTOP.
    EXPECT_EQ(Clicks, 2);
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_EQ(Shown[0], "Tavendor|bad number|" + std::to_string(MB_OK | MB_ICONSTOP));
}

TEST_F(VclTest, ShowModalReturnsTheModalResultOfTheButtonPressed)
{
    auto* Dialog = new TForm(Application);
    Dialog->SetBorderStyle(bsDialog);
    Dialog->SetPosition(poScreenCenter);
    TButton* Ok = MakeButton(Dialog, 20, 20, "OK");
    Ok->SetModalResult(mrOk);
    Ok->SetDefault(true);
    Show();
    int Steps = 0;
    // ShowModal runs its own loop. On its first idle call the hook presses Enter, which clicks the
    // default OK and ends the loop with mrOk.
    Driver->SetIdleHook([&] {
        if (++Steps == 1) Driver->PressKey(VK_RETURN);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    Driver->SetIdleHook(nullptr);
    EXPECT_FALSE(Dialog->GetVisible());
    gfx::Rect S = Driver->ScreenBounds();
    // Centred horizontally: (screen width − dialog width) / 2.
    EXPECT_EQ(Dialog->GetLeft(), (S.Width() - Dialog->GetWidth()) / 2) << "centred on the screen";
}

TEST_F(VclTest, ShowModalReturnsMrAllFromAButtonThatCarriesIt)
{
    auto* Dialog = new TForm(Application);
    TButton* All = MakeButton(Dialog, 20, 20, "Alle");
    All->SetModalResult(mrAll);
    Show();
    // The hook clicks once and then removes itself, so it cannot click again.
    Driver->SetIdleHook([&] {
        TPoint P = All->ClientToForm({5, 5});
        Driver->Click(Dialog->WindowId(), P.X, P.Y);
        Driver->SetIdleHook(nullptr);
    });
    // mrAll is 8 in the VCL's modal result numbering.
    EXPECT_EQ(Dialog->ShowModal(), 8);
}

// A windowed control made in code after its form is on screen gets its window at once, as its
// siblings got theirs when the form was shown (CreateWnd runs then, not on the next show).
TEST_F(VclTest, AWindowedControlJoiningAShowingParentGetsItsWindowAtOnce)
{
    Show();
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    EXPECT_TRUE(Panel->HandleAllocated());
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Panel);
    EXPECT_TRUE(Edit->HandleAllocated());
    // Not for a hidden child, nor under a parent that is not showing.
    auto* Hidden = new TEdit(Form);
    Hidden->SetVisible(false);
    Hidden->SetParent(Form);
    EXPECT_FALSE(Hidden->HandleAllocated());
    // Other is never shown, so its child gets no window.
    auto* Other = new TForm(Application);
    auto* Offscreen = new TEdit(Other);
    Offscreen->SetParent(Other);
    EXPECT_FALSE(Offscreen->HandleAllocated());
}

TEST_F(VclTest, BiDiModeFollowsTheParentUntilSetOnTheControl)
{
    auto* Panel = new TPanel(Form);
    auto* Label = new TLabel(Form);
    Label->SetParent(Panel);
    Panel->SetParent(Form);
    // Panel and Label still follow their parents, so the form's mode reaches both.
    Form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(Panel->GetBiDiMode(), bdRightToLeft);
    EXPECT_EQ(Label->GetBiDiMode(), bdRightToLeft);
    // Setting the label's own mode clears its ParentBiDiMode. From then on, form changes stop at
    // the label until ParentBiDiMode is set again.
    Label->SetBiDiMode(bdLeftToRight);
    EXPECT_FALSE(Label->GetParentBiDiMode());
    Form->SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(Panel->GetBiDiMode(), bdRightToLeftNoAlign);
    EXPECT_EQ(Label->GetBiDiMode(), bdLeftToRight);
    Label->SetParentBiDiMode(true);
    EXPECT_EQ(Label->GetBiDiMode(), bdRightToLeftNoAlign);
}

TEST_F(VclTest, ModalDialogBlocksInputToTheFormBelow)
{
    TButton* Below = MakeButton(Form, 10, 10, "Below");
    int Clicks = 0;
    Below->OnClick = [&](TObject*) { ++Clicks; };
    auto* Dialog = new TForm(Application);
    TButton* Close = MakeButton(Dialog, 20, 20, "Close");
    Close->SetModalResult(mrCancel);
    Show();
    int Steps = 0;
    // The first idle step clicks the button on the form below and the second clicks Close in the
    // dialog. The first click must be dropped while the dialog is modal.
    Driver->SetIdleHook([&] {
        ++Steps;
        if (Steps == 1) {
            TPoint P = Below->ClientToForm({5, 5});
            Driver->Click(Form->WindowId(), P.X, P.Y);
        } else if (Steps == 2) {
            TPoint P = Close->ClientToForm({5, 5});
            Driver->Click(Dialog->WindowId(), P.X, P.Y);
        }
    });
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    Driver->SetIdleHook(nullptr);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(VclTest, TimerFiresOncePerElapsedIntervalOnTheVirtualClock)
{
    auto* T = new TTimer(Form);
    int Ticks = 0;
    T->SetInterval(100);
    T->SetOnTimer([&](TObject*) { ++Ticks; });
    Show();
    // With auto-advance off, the clock moves only by AdvanceClock. 99 ms gives no tick, and one
    // more millisecond reaches the 100 ms interval.
    Driver->SetAutoAdvance(false);
    Driver->AdvanceClock(99);
    Pump();
    EXPECT_EQ(Ticks, 0);
    Driver->AdvanceClock(1);
    Pump();
    EXPECT_EQ(Ticks, 1);
    T->SetInterval(0);
    Driver->AdvanceClock(1000);
    Pump();
    EXPECT_EQ(Ticks, 1) << "interval 0 stops the timer";
}

TEST_F(VclTest, LabelSizesItselfToItsCaption)
{
    auto* L = new TLabel(Form);
    L->SetParent(Form);
    L->SetCaption("Tavendor");
    int W1 = L->GetWidth();
    L->SetCaption("Tavendor Tavendor");
    EXPECT_GT(W1, 20);
    // The caption grows to more than twice its length, so the width must grow by more than half.
    EXPECT_GT(L->GetWidth(), W1 * 3 / 2);
    // The height is the line height from the font's metrics.
    EXPECT_EQ(L->GetHeight(), gfx::Font::Get(L->GetFont()->Description())->Metrics().Height);
}

TEST_F(VclTest, FormFileBuildsControlsWithParentsFontsAndEvents)
{
    struct TTestForm : TForm {
        explicit TTestForm(TComponent* Owner) : TForm(Owner) {}
        TPanel* Panel1 = nullptr;
        TButton* Button1 = nullptr;
        int Clicked = 0;
        void Button1Click(TObject*) { ++Clicked; }
        // The class info names both fields and the method. The reader can then assign Panel1 and
        // Button1 by component name and bind OnClick = Button1Click to the member function.
        const ClassInfo* GetClassInfo() const override
        {
            static const ClassInfo Info = [] {
                ClassInfo I;
                I.Name = "TTestForm";
                I.Parent = &TForm::StaticClassInfo();
                I.Fields = {Field("Panel1", &TTestForm::Panel1), Field("Button1", &TTestForm::Button1)};
                I.Methods = {Method("Button1Click", &TTestForm::Button1Click)};
                return I;
            }();
            return &Info;
        }
    };
    // Only the form sets a font. The panel is aligned to the bottom, and the button is its child.
    const char* Text = R"(object TestForm: TTestForm
  Left = 10
  Top = 20
  ClientHeight = 100
  ClientWidth = 200
  Caption = 'Test'
  Font.Name = 'Arial'
  Font.Height = -11
  object Panel1: TPanel
    Left = 0
    Top = 60
    Width = 200
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    object Button1: TButton
      Left = 5
      Top = 5
      Width = 75
      Height = 25
      Caption = 'Info...'
      OnClick = Button1Click
    end
  end
end)";
    auto* F = new TTestForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(Text));
    ASSERT_NE(F->Panel1, nullptr);
    ASSERT_NE(F->Button1, nullptr);
    EXPECT_EQ(F->Button1->GetParent(), F->Panel1);
    EXPECT_EQ(F->GetClientWidth(), 200);
    EXPECT_EQ(F->Button1->GetFont()->GetName(), "Arial") << "the button takes the form's font through its panel";
    EXPECT_EQ(F->Panel1->GetBevelOuter(), bvNone);
    F->Show();
    Pump();
    TPoint P = F->Button1->ClientToForm({10, 10});
    // A driver click reaches Button1Click through the OnClick that was read from the text.
    Driver->Click(F->WindowId(), P.X, P.Y);
    Pump();
    EXPECT_EQ(F->Clicked, 1);
}

TEST_F(VclTest, AFormWithoutAnIconWritesNoneAndReadsBack)
{
    Form->SetName("Plain");
    Form->SetCaption("Plain");
    // Writes the form as form text and reads it into a new form. The caption comes back unchanged.
    std::string Text = WriteFormText(WriteComponent(Form));
    EXPECT_EQ(Text.find("Icon"), std::string::npos) << Text;
    auto* Again = new TForm(Application);
    TReader(Again).ReadRootComponent(ParseFormText(Text));
    EXPECT_EQ(Again->GetCaption(), "Plain");
    TIcon Icon;
    Icon.LoadFromBytes({});
    EXPECT_TRUE(Icon.GetEmpty()) << "no bytes is no icon, not an error";
}

TEST(MessageCrackers, ReadAndAnswerThroughTheWrappedRecord)
{
    // y is masked to 15 bits before packing, and the negative x checks that the sign survives the
    // packed LParam.
    TMessage M{WM_LBUTTONDOWN, MK_LBUTTON, MakeMousePos(-3, 70000 & 0x7FFF), 0};
    TWMMouse Mouse(M);
    EXPECT_EQ(Mouse.XPos(), -3);
    EXPECT_EQ(Mouse.YPos(), 70000 & 0x7FFF);
    EXPECT_EQ(Mouse.Keys, WPARAM(MK_LBUTTON));
    // TWMMouse wraps M, so writing its Result writes M.Result.
    Mouse.Result = 5;
    EXPECT_EQ(M.Result, 5);

    TMessage K{WM_CHAR, 'a', 0, 0};
    TWMKey Key(K);
    // CharCode writes through to K.WParam, and Raw refers to K itself.
    Key.CharCode = 0;  // a handler swallowing the key
    EXPECT_EQ(K.WParam, 0u);
    EXPECT_EQ(&Key.Raw, &K);
}
