// SPDX-License-Identifier: MIT
// Check boxes, radio buttons, group boxes, radio groups, bevels and shapes: form files both
// ways, the keyboard and the mouse, and the look where a fault would show.
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// GetSysColor gives the current colour for a COLOR_ index, converted to the surface pixel format.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// Every class with settings away from its defaults, as the writer writes them.
constexpr const char* AllControls = R"(object Form1: TForm1
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  object CheckBox1: TCheckBox
    Left = 8
    Top = 8
    Width = 97
    Height = 17
    Alignment = taLeftJustify
    AllowGrayed = True
    Caption = '&Grijs'
    State = cbGrayed
    TabOrder = 0
  end
  object RadioButton1: TRadioButton
    Left = 8
    Top = 28
    Width = 113
    Height = 17
    Caption = '&Noord'
    Checked = True
    TabOrder = 1
    TabStop = True
  end
  object GroupBox1: TGroupBox
    Left = 8
    Top = 48
    Width = 185
    Height = 105
    Caption = 'Groep'
    Ctl3D = False
    TabOrder = 2
    object CheckBox2: TCheckBox
      Left = 8
      Top = 20
      Width = 97
      Height = 17
      Caption = 'Binnen'
      Enabled = False
      TabOrder = 0
    end
  end
  object RadioGroup1: TRadioGroup
    Left = 200
    Top = 8
    Width = 100
    Height = 105
    Caption = 'Kies'
    Columns = 2
    ItemIndex = 2
    Items.Strings = (
      'Een'
      'Twee'
      'Drie')
    TabOrder = 3
  end
  object Bevel1: TBevel
    Left = 8
    Top = 160
    Width = 50
    Height = 50
    Shape = bsTopLine
    Style = bsRaised
  end
  object Shape1: TShape
    Left = 64
    Top = 160
    Width = 65
    Height = 65
    Brush.Color = clRed
    Brush.Style = bsClear
    Pen.Color = clNavy
    Pen.Style = psDash
    Pen.Width = 2
    Shape = stRoundSquare
  end
end
)";

} // namespace

class CheckTest : public VclTest {
protected:
    // Only the position and caption are set; the width and height stay the control's defaults. The
    // control is owned by Form, whatever Parent is.
    template <class T>
    T* Make(TWinControl* Parent, int X, int Y, const char* Caption = "")
    {
        auto* C = new T(Form);
        C->SetParent(Parent);
        C->SetLeft(X);
        C->SetTop(Y);
        C->SetCaption(Caption);
        return C;
    }
    // Counts the control's OnClick.
    template <class T>
    void Count(T* C, int& N)
    {
        // N is captured by reference, so it must outlive any click the control may still raise.
        C->OnClick = TNotifyEvent([&N](TObject*) { ++N; });
    }
};

TEST_F(CheckTest, EveryClassWritesBackAsItWasRead)
{
    TReader(Form).ReadRootComponent(ParseFormText(AllControls));
    auto* Check = dynamic_cast<TCheckBox*>(Form->FindComponent("CheckBox1"));
    auto* Group = dynamic_cast<TRadioGroup*>(Form->FindComponent("RadioGroup1"));
    auto* Shape = dynamic_cast<TShape*>(Form->FindComponent("Shape1"));
    ASSERT_TRUE(Check && Group && Shape);
    EXPECT_EQ(Check->GetState(), cbGrayed);
    // A grayed box is not checked.
    EXPECT_FALSE(Check->GetChecked());
    // The index came before the items and still checks the third button.
    ASSERT_EQ(Group->ButtonCount(), 3);
    EXPECT_EQ(Group->GetItemIndex(), 2);
    EXPECT_TRUE(Group->GetButton(2)->GetChecked());
    EXPECT_EQ(Group->GetButton(1)->GetCaption(), "Twee");
    EXPECT_EQ(Shape->GetPen()->GetWidth(), 2);
    EXPECT_EQ(Shape->GetBrush()->GetStyle(), bsClear);

    Form->SetName("Form1");
    const std::string Text = WriteFormText(WriteComponent(Form));
    // The group's buttons are its own: not written.
    const std::string Children = "  object CheckBox1";
    const std::string Read = AllControls;
    ASSERT_NE(Text.find(Children), std::string::npos) << Text;
    // The texts are compared from the first child to the end, leaving out the root's own header
    // and bounds. So the radio group's block must match exactly, and the three buttons it holds
    // must not appear.
    EXPECT_EQ(Text.substr(Text.find(Children)), Read.substr(Read.find(Children)));
}

TEST_F(CheckTest, CheckedReadsAsStateAndDefaultsAreNotWritten)
{
    auto* Second = new TForm(Application);
    TReader(Second).ReadRootComponent(ParseFormText(R"(object F: TForm
  object C: TCheckBox
    Checked = True
  end
  object R: TRadioGroup
  end
  object B: TBevel
  end
  object S: TShape
  end
end
)"));
    auto* C = dynamic_cast<TCheckBox*>(Second->FindComponent("C"));
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->GetState(), cbChecked);
    const std::string Written = WriteFormText(WriteComponent(Second));
    // The search starts at C and covers R, B and S, so the absent names test the defaults of all
    // four objects.
    const std::string Text = Written.substr(Written.find("  object C:"));
    EXPECT_NE(Text.find("State = cbChecked"), std::string::npos) << Text;
    for (const char* Absent : {"Checked =", "ItemIndex", "Columns", "Items", "Shape =", "Style", "Brush", "Pen", "Alignment"})
        EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent << " in\n" << Text;
}

TEST_F(CheckTest, ClicksAndSpaceCycleTheStateAndRaiseOnClick)
{
    struct Case {
        bool AllowGrayed;
        bool BySpace;
        std::vector<TCheckBoxState> After;  // after each click in turn
    };
    // From unchecked, a plain box toggles between checked and unchecked. With AllowGrayed it goes
    // unchecked, grayed, checked, unchecked and round again.
    const Case Cases[] = {
        {false, false, {cbChecked, cbUnchecked, cbChecked}},
        {true, false, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
        {false, true, {cbChecked, cbUnchecked}},
        {true, true, {cbGrayed, cbChecked, cbUnchecked}},
    };
    Show();
    // Earlier boxes stay on the form, so each case moves 20 pixels down to avoid clicking an old
    // one.
    int Y = 10;
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << "AllowGrayed " << K.AllowGrayed << " space " << K.BySpace);
        auto* C = Make<TCheckBox>(Form, 10, Y, "Optie");
        Y += 20;
        C->SetAllowGrayed(K.AllowGrayed);
        int Clicks = 0;
        Count(C, Clicks);
        // Space only acts on the focused control.
        C->SetFocus();
        Pump();
        for (size_t I = 0; I < K.After.size(); ++I) {
            if (K.BySpace) {
                Driver->KeyDown(VK_SPACE);
                Pump();
                EXPECT_EQ(int(Clicks), int(I)) << "Space toggles on its release, not its press";
                Driver->KeyUp(VK_SPACE);
                Pump();
            } else {
                // (5, 8) lies on the box, at the middle of the 17-pixel height.
                Click(C, 5, 8);
            }
            EXPECT_EQ(C->GetState(), K.After[I]) << "click " << I;
            EXPECT_EQ(Clicks, int(I) + 1);
        }
    }
}

TEST_F(CheckTest, ReleaseOutsideDoesNotToggleAndStateInCodeClicks)
{
    auto* C = Make<TCheckBox>(Form, 10, 10, "Optie");
    int Clicks = 0;
    Count(C, Clicks);
    Show();
    TPoint In = At(C, 5, 8), Out = At(C, 5, 60);
    Driver->Press(Window(), In.X, In.Y);
    Driver->MoveMouse(Window(), Out.X, Out.Y);
    // The press starts inside but the release is 60 pixels below.
    Driver->Release(Window(), Out.X, Out.Y);
    Pump();
    EXPECT_EQ(C->GetState(), cbUnchecked);
    EXPECT_EQ(Clicks, 0);
    C->SetChecked(true);
    // Checking from code raises OnClick too.
    EXPECT_EQ(Clicks, 1);
    C->SetState(cbChecked);
    EXPECT_EQ(Clicks, 1) << "no change, no click";
}

TEST_F(CheckTest, AltAcceleratorFocusesAndToggles)
{
    auto* Edit = Make<TEdit>(Form, 10, 40);
    auto* C = Make<TCheckBox>(Form, 10, 10, "&Opslaan");
    auto* R = Make<TRadioButton>(Form, 10, 70, "&Noord");
    Show();
    Edit->SetFocus();
    Pump();
    // The "&" in "&Opslaan" makes Alt+O the accelerator. It both moves the focus away from the
    // Edit and toggles the box.
    Key('O', drv::modAlt);
    EXPECT_TRUE(C->Focused());
    EXPECT_TRUE(C->GetChecked());
    Key('N', drv::modAlt);
    EXPECT_TRUE(R->Focused());
    EXPECT_TRUE(R->GetChecked());
}

TEST_F(CheckTest, RadioButtonsExcludeTheirSiblingsOnlyWithinOneParent)
{
    auto* Box = Make<TGroupBox>(Form, 150, 10, "Groep");
    auto* A = Make<TRadioButton>(Form, 10, 10, "A");
    auto* B = Make<TRadioButton>(Form, 10, 30, "B");
    auto* Check = Make<TCheckBox>(Form, 10, 50, "C");
    // Inner is on the group box; A, B and Check are on the form.
    auto* Inner = Make<TRadioButton>(Box, 8, 20, "Binnen");
    Check->SetChecked(true);
    Inner->SetChecked(true);
    Show();
    Click(A, 5, 8);
    EXPECT_TRUE(A->GetChecked());
    EXPECT_TRUE(Inner->GetChecked()) << "another parent's radio button stays";
    EXPECT_TRUE(Check->GetChecked()) << "a check box is no radio button";
    // Checking B in code unchecks A, its sibling on the same parent.
    B->SetChecked(true);
    EXPECT_FALSE(A->GetChecked());
    EXPECT_TRUE(Inner->GetChecked());
    // Only the checked one is a tab stop.
    EXPECT_FALSE(A->GetTabStop());
    EXPECT_TRUE(B->GetTabStop());
}

TEST_F(CheckTest, TabEntersTheGroupAtTheCheckedButtonAndArrowsMoveAndCheck)
{
    auto* Edit = Make<TEdit>(Form, 10, 10);
    std::vector<TRadioButton*> Radios;
    for (int I = 0; I < 3; ++I) Radios.push_back(Make<TRadioButton>(Form, 10, 40 + 20 * I, "R"));
    auto* After = Make<TButton>(Form, 10, 120, "OK");
    Radios[1]->SetChecked(true);
    int Clicks = 0;
    for (TRadioButton* R : Radios) Count(R, Clicks);
    Show();
    Edit->SetFocus();
    Pump();
    // Tab enters at Radios[1] because only the checked button is a tab stop.
    Key(VK_TAB);
    EXPECT_TRUE(Radios[1]->Focused());
    Key(VK_DOWN);
    EXPECT_TRUE(Radios[2]->Focused());
    EXPECT_TRUE(Radios[2]->GetChecked());
    EXPECT_FALSE(Radios[1]->GetChecked());
    Key(VK_RIGHT);  // round the end
    EXPECT_TRUE(Radios[0]->Focused());
    EXPECT_TRUE(Radios[0]->GetChecked());
    Key(VK_UP);
    EXPECT_TRUE(Radios[2]->GetChecked());
    // Each of the three arrow keys moved the check and raised one OnClick; entering by Tab raised
    // none.
    EXPECT_EQ(Clicks, 3);
    Key(VK_TAB);
    // The other radio buttons are no tab stops, so one Tab goes past them to the button.
    EXPECT_TRUE(After->Focused()) << "Tab leaves the group";
    // A click on an unchecked one (no tab stop) checks it and takes the focus, so keys go there.
    Click(Radios[1], 5, 5);
    EXPECT_TRUE(Radios[1]->GetChecked());
    EXPECT_TRUE(Radios[1]->Focused());
    Key(VK_DOWN);
    EXPECT_TRUE(Radios[2]->GetChecked());
}

TEST_F(CheckTest, RadioGroupIndexAndButtonsFollowEachOther)
{
    auto* G = Make<TRadioGroup>(Form, 10, 10, "Groep");
    G->SetBounds(10, 10, 200, 120);
    int Clicks = 0;
    Count(G, Clicks);
    // Four lines give four buttons, and the index starts at -1 with none checked.
    G->GetItems()->SetText("Een\r\nTwee\r\nDrie\r\nVier");
    ASSERT_EQ(G->ButtonCount(), 4);
    EXPECT_EQ(G->GetItemIndex(), -1);
    EXPECT_TRUE(G->GetButton(0)->GetTabStop()) << "with none checked the first takes Tab";
    Show();

    // Setting the index from code checks the button and raises OnClick once.
    G->SetItemIndex(2);
    EXPECT_TRUE(G->GetButton(2)->GetChecked());
    EXPECT_EQ(Clicks, 1);
    Click(G->GetButton(0), 20, 5);
    EXPECT_EQ(G->GetItemIndex(), 0);
    EXPECT_FALSE(G->GetButton(2)->GetChecked());
    EXPECT_EQ(Clicks, 2);
    // The click left the focus on button 0, so Down moves it to button 1 and checks it.
    Key(VK_DOWN);
    EXPECT_EQ(G->GetItemIndex(), 1);
    EXPECT_TRUE(G->GetButton(1)->Focused());
    EXPECT_EQ(Clicks, 3);

    // An index past the end is clamped to the last item, 3.
    G->SetItemIndex(9);  // beyond the end: the last
    EXPECT_EQ(G->GetItemIndex(), 3);
    G->SetItemIndex(-1);
    for (int I = 0; I < 4; ++I) EXPECT_FALSE(G->GetButton(I)->GetChecked());
    G->SetItemIndex(3);
    // Deleting the checked item leaves none checked, rather than moving the check to a neighbour.
    G->GetItems()->Delete(3);  // the checked item goes
    EXPECT_EQ(G->ButtonCount(), 3);
    EXPECT_EQ(G->GetItemIndex(), -1);

    // Two columns: the fourth item starts the second column beside the first.
    G->GetItems()->Add("Vier");
    // With four items in two columns there are two rows, so button 2 heads the second column at
    // button 0's height, more than 50 pixels to its right.
    G->SetColumns(2);
    EXPECT_EQ(G->GetButton(2)->GetTop(), G->GetButton(0)->GetTop());
    EXPECT_GT(G->GetButton(2)->GetLeft(), G->GetButton(0)->GetLeft() + 50);
    EXPECT_GT(G->GetButton(1)->GetTop(), G->GetButton(0)->GetTop());
}

// The box of a check box at 96 DPI: 13 pixels, centred on the height, a sunken edge, the mark
// only when checked, gray on the button face when grayed.
TEST_F(CheckTest, CheckMarkShowsOnlyWhenCheckedAndGrayOnFaceWhenGrayed)
{
    auto* C = Make<TCheckBox>(Form, 20, 20, "");
    C->SetBounds(20, 20, 97, 17);
    Show();
    const int Top = 20 + 2;  // (17 - 13) / 2
    // Points are inside the box: X from the control's left and Y from the box's top, both 0 to 12.
    auto Px = [&](int X, int Y) { return PixelAt(20 + X, Top + Y); };
    struct Case {
        TCheckBoxState State;
        gfx::Pixel Inside, Mark;
    };
    // Unchecked, the mark's points show the window colour, the same as the inside. Grayed, the
    // inside turns to button face and the mark to button shadow.
    const Case Cases[] = {
        {cbUnchecked, Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)},
        {cbChecked, Sys(COLOR_WINDOW), Sys(COLOR_WINDOWTEXT)},
        {cbGrayed, Sys(COLOR_BTNFACE), Sys(COLOR_BTNSHADOW)},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(int(K.State));
        C->SetState(K.State);
        Pump();
        // The two rings: button shadow then 3D dark shadow at the top-left, button highlight then
        // 3D light at the bottom-right.
        EXPECT_EQ(Px(0, 0), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(Px(1, 1), Sys(COLOR_3DDKSHADOW));
        EXPECT_EQ(Px(12, 12), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(Px(11, 11), Sys(COLOR_3DLIGHT));
        EXPECT_EQ(Px(2, 2), K.Inside) << "a margin round the mark";
        // The mark's bottom point and its right arm's top.
        EXPECT_EQ(Px(5, 9), K.Mark);
        EXPECT_EQ(Px(9, 3), K.Mark);
        EXPECT_EQ(Px(3, 3), K.Inside) << "above the left arm";
    }
}

TEST_F(CheckTest, RadioDotOnlyWhenCheckedAndDisabledBoxesOnFace)
{
    auto* R = Make<TRadioButton>(Form, 20, 20, "");
    R->SetBounds(20, 20, 113, 17);
    Show();
    // The same 2-pixel offset from the top of the 17-pixel height is used as for the check box.
    auto Px = [&](int X, int Y) { return PixelAt(20 + X, 22 + Y); };
    EXPECT_EQ(Px(5, 5), Sys(COLOR_WINDOW));
    EXPECT_EQ(Px(0, 0), Sys(COLOR_BTNFACE)) << "outside the circle";
    EXPECT_EQ(Px(4, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(4, 11), Sys(COLOR_BTNHIGHLIGHT));
    R->SetChecked(true);
    Pump();
    EXPECT_EQ(Px(5, 5), Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(Px(4, 4), Sys(COLOR_WINDOW)) << "the dot's corner is cut";
    R->SetEnabled(false);
    Pump();
    // Disabled, the dot turns to button shadow and the inside to button face.
    EXPECT_EQ(Px(5, 5), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(3, 5), Sys(COLOR_BTNFACE));
}

TEST_F(CheckTest, BevelAndShapeDrawTheirOutlines)
{
    Form->SetColor(clBtnFace);
    auto* B = new TBevel(Form);
    B->SetParent(Form);
    B->SetBounds(10, 10, 40, 30);
    auto* S = new TShape(Form);
    S->SetParent(Form);
    S->SetBounds(60, 10, 40, 30);
    S->SetShape(stCircle);
    S->GetBrush()->SetColor(clRed);
    Show();
    // The default bevel is sunken: shadow at the top-left, and highlight at the bottom-right, (49,
    // 39) = (10+40-1, 10+30-1). Its inside is not filled.
    EXPECT_EQ(PixelAt(10, 10), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(49, 39), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(30, 25), Sys(COLOR_BTNFACE));
    // The circle: 30 across, centred in the 40 width.
    EXPECT_EQ(PixelAt(80, 25), gfx::Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(65, 25), gfx::Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(61, 25), Sys(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(66, 11), Sys(COLOR_BTNFACE)) << "the corner of the square is outside";
    B->SetStyle(bsRaised);
    S->GetPen()->SetWidth(3);
    Pump();
    EXPECT_EQ(PixelAt(10, 10), Sys(COLOR_BTNHIGHLIGHT));
    // A 3-pixel pen draws further into the circle, so (67, 25) turns black as well.
    EXPECT_EQ(PixelAt(67, 25), gfx::Rgb(0, 0, 0));
}

// The example form at twice the pixels per inch: the metrics follow the screen.
TEST_F(CheckTest, StandardExampleAtTwiceTheScale)
{
    SetScreenLogPixels(192);
    std::ifstream In(TAV_STANDARD_EXAMPLE);
    std::stringstream Text;
    Text << In.rdbuf();
    auto* Big = new TForm(Application);
    TReader Reader(Big);
    // The handler answers true for any method name the reader cannot find in Big.
    Reader.OnMethodNotFound = [](const std::string&) { return true; };
    Reader.ReadRootComponent(ParseFormText(Text.str()));
    Big->Show();
    Pump();
    auto* Checked = dynamic_cast<TCheckBox*>(Big->FindComponent("CheckChecked"));
    ASSERT_NE(Checked, nullptr);
    const gfx::Surface& Pixels = Driver->WindowPixels(Big->WindowId());
    std::filesystem::create_directories("test-output");
    // The rendered window is saved as a PNG under test-output for viewing; the folder is made
    // first.
    gfx::SavePng(Pixels, "test-output/standard-192.png");
    // A 26-pixel box with an edge of two 2-pixel rings; the mark's bottom point at twice its place.
    const TPoint Box = Checked->ClientToForm({0, (Checked->GetHeight() - 26) / 2});
    EXPECT_EQ(Checked->GetHeight(), 34);
    // Each 96 DPI point doubles with 2-pixel rings. Ring 1 is shadow at (1, 1) and ring 2 is dark
    // shadow at (3, 3). The mark's bottom point moves from (5, 9) to (10, 18) and (11, 19). The
    // empty corner above the left arm moves from (3, 3) to (6, 6).
    EXPECT_EQ(Pixels.At(Box.X + 1, Box.Y + 1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixels.At(Box.X + 3, Box.Y + 3), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(Pixels.At(Box.X + 25, Box.Y + 25), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixels.At(Box.X + 10, Box.Y + 18), Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(Pixels.At(Box.X + 11, Box.Y + 19), Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(Pixels.At(Box.X + 6, Box.Y + 6), Sys(COLOR_WINDOW));
    SetScreenLogPixels(0);
}
