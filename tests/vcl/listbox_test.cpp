// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Converts a system colour to a surface pixel, for comparing with drawn pixels.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// A fixture with a TEdit beside a list box of nine lines on the fixture's form; Clicks counts the
// box's OnClick calls.
class ListBoxTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        Before = new TEdit(Form);
        Before->SetParent(Form);
        Before->SetBounds(150, 10, 100, 21);
        Box = new TListBox(Form);
        Box->SetParent(Form);
        // 4 pixels of frame plus five 13-pixel lines, leaving a client height of 65.
        Box->SetBounds(10, 10, 120, 4 + 5 * 13);  // five whole lines
        Box->OnClick = [this](TObject*) { ++Clicks; };
        for (const char* S : {"appel", "banaan", "bes", "citroen", "dadel", "druif", "kers", "kiwi", "mango"})
            Box->GetItems()->Add(S);
    }
    // Client y of the middle of line Index as shown.
    int LineY(int Index) const { return (Index - Box->GetTopIndex()) * 13 + 6; }
    // One flag per line, true where the line is selected.
    std::vector<bool> Selection() const
    {
        std::vector<bool> R;
        for (int I = 0; I < Box->GetItems()->Count(); ++I) R.push_back(Box->GetSelected(I));
        return R;
    }

    TEdit* Before = nullptr;
    TListBox* Box = nullptr;
    int Clicks = 0;
};

} // namespace

TEST_F(ListBoxTest, LinesAreTheFontsHeightAndANewBoxIsEmptyOfSelection)
{
    EXPECT_EQ(Box->GetItemHeight(), 13) << "the default font at 96 DPI";
    EXPECT_EQ(Box->GetItemIndex(), -1);
    EXPECT_EQ(Box->GetSelCount(), -1) << "a box of single selection has no count";
    EXPECT_EQ(Box->VisibleRowCount(), 5);
    EXPECT_EQ(Box->ItemAtPos({5, 13 * 2 + 1}, true), 2);
    EXPECT_EQ(Box->ItemAtPos({5, 13 * 5 + 1}, true), -1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollIt)
{
    Show();
    Box->SetFocus();
    struct Case { uint32_t Key; int Index; int Top; };
    // Nine lines, five shown: the page keys go to the last (first) line shown, then a page on.
    const Case Cases[] = {
        {VK_DOWN, 0, 0}, {VK_DOWN, 1, 0}, {VK_NEXT, 4, 0}, {VK_NEXT, 8, 4}, {VK_UP, 7, 4},
        {VK_PRIOR, 4, 4}, {VK_PRIOR, 0, 0}, {VK_UP, 0, 0}, {VK_END, 8, 4}, {VK_HOME, 0, 0},
        {VK_RIGHT, 1, 0}, {VK_LEFT, 0, 0},
    };
    int Expected = 0;
    for (const Case& C : Cases) {
        int Was = Box->GetItemIndex();
        Key(C.Key);
        EXPECT_EQ(Box->GetItemIndex(), C.Index) << "key " << C.Key;
        EXPECT_EQ(Box->GetTopIndex(), C.Top) << "key " << C.Key;
        Expected += Was != C.Index;
    }
    EXPECT_EQ(Clicks, Expected) << "OnClick with each change of the selection, not without";
}

TEST_F(ListBoxTest, AClickSelectsOnThePressAndTheWheelScrolls)
{
    Show();
    Click(Box, 20, LineY(3));
    EXPECT_TRUE(Box->Focused());
    EXPECT_EQ(Box->GetItemIndex(), 3);
    EXPECT_EQ(Clicks, 1);
    Click(Box, 20, LineY(3));
    EXPECT_EQ(Clicks, 2) << "a click on the selected line is a click too";
    TPoint W = At(Box, 20, 20);
    // A wheel step of -1 scrolls down, here moving the top from 0 to 3.
    Driver->Wheel(Window(), W.X, W.Y, -1);
    Pump();
    EXPECT_EQ(Box->GetTopIndex(), 3);
    Driver->Wheel(Window(), W.X, W.Y, -1);
    Pump();
    // The top stops at 4: nine lines less the five shown.
    EXPECT_EQ(Box->GetTopIndex(), 4) << "no further than the last page";
    // A step of +2 scrolls back up and stops at the first line, 0.
    Driver->Wheel(Window(), W.X, W.Y, 2);
    Pump();
    EXPECT_EQ(Box->GetTopIndex(), 0);
    // Dragging below the box moves the selection on past the last line shown, scrolling.
    TPoint P = At(Box, 20, LineY(1));
    Driver->Press(Window(), P.X, P.Y);
    Pump();
    // With the button held and the pointer well below the box, the selection goes one line past
    // the last shown, 4 + 1 = 5, and the top follows to 1.
    Move(Box, 20, 200);
    EXPECT_EQ(Box->GetItemIndex(), 5);
    EXPECT_EQ(Box->GetTopIndex(), 1);
    // Each further move below the box goes one more line on: 6, with the top at 2.
    Move(Box, 20, 201);
    EXPECT_EQ(Box->GetItemIndex(), 6);
    Move(Box, 20, 13 * 2 + 6);  // the third line shown, two scrolled away
    EXPECT_EQ(Box->GetItemIndex(), 4) << "and back up to the line under the pointer";
    // The release is at the last move's point; the window y is the client y plus the box's client
    // top as At gives it.
    Driver->Release(Window(), P.X, 13 * 2 + 6 + At(Box, 0, 0).Y);
    Pump();
    EXPECT_EQ(Box->GetItemIndex(), 4);
}

TEST_F(ListBoxTest, ExtendedSelectionTakesShiftAndCtrlRanges)
{
    Box->SetMultiSelect(true);
    Show();
    // A click on Line with Mods held when Key is 0, otherwise Key with Mods; Sel is the selection
    // expected afterwards.
    struct Step { int Line; uint32_t Mods; uint32_t Key; std::vector<bool> Sel; };
    const bool T = true, F = false;
    const Step Steps[] = {
        {2, 0, 0, {F, F, T, F, F, F, F, F, F}},
        {4, drv::modShift, 0, {F, F, T, T, T, F, F, F, F}},
        {0, drv::modCtrl, 0, {T, F, T, T, T, F, F, F, F}},
        {1, drv::modShift | drv::modCtrl, 0, {T, T, T, T, T, F, F, F, F}},  // from the anchor (0), the rest kept
        {3, 0, 0, {F, F, F, T, F, F, F, F, F}},
        {-1, drv::modShift, VK_DOWN, {F, F, F, T, T, F, F, F, F}},
        {-1, drv::modShift, VK_DOWN, {F, F, F, T, T, T, F, F, F}},
        {-1, drv::modCtrl, VK_DOWN, {F, F, F, T, T, T, F, F, F}},  // moves the focus only
        {-1, drv::modCtrl, VK_SPACE, {F, F, F, T, T, T, T, F, F}},
        {-1, 0, VK_HOME, {T, F, F, F, F, F, F, F, F}},
    };
    for (size_t I = 0; I < std::size(Steps); ++I) {
        const Step& S = Steps[I];
        // Key is 0 on click steps, and Line is -1 on key steps.
        if (S.Key) {
            Key(S.Key, S.Mods);
        } else {
            TPoint P = At(Box, 20, LineY(S.Line));
            // Driver->Click takes the modifiers held during the click.
            Driver->Click(Window(), P.X, P.Y, drv::mbLeftButton, S.Mods);
            Pump();
        }
        EXPECT_EQ(Selection(), S.Sel) << "step " << I;
    }
    EXPECT_EQ(Box->GetSelCount(), 1);
    EXPECT_EQ(Box->GetItemIndex(), 0) << "the focused line";
}

TEST_F(ListBoxTest, MultiSelectWithoutExtendedSelectTogglesEachClickedLine)
{
    Box->SetMultiSelect(true);
    Box->SetExtendedSelect(false);
    Show();
    Click(Box, 20, LineY(1));
    Click(Box, 20, LineY(3));
    Click(Box, 20, LineY(1));
    // Each click toggles its own line: 1 on, 3 on, then 1 off.
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false, true, false, false, false, false, false}));
    Key(VK_DOWN);
    Key(VK_SPACE);
    EXPECT_EQ(Box->GetSelCount(), 2);
    EXPECT_TRUE(Box->GetSelected(2));
}

TEST_F(ListBoxTest, TypeAheadFindsTheNextLineBeginningWithWhatWasTyped)
{
    Show();
    Box->SetFocus();
    // The text typed, the clock advance before typing, and the line expected to be selected
    // afterwards.
    struct Case { const char* Typed; uint64_t PauseBefore; int Index; };
    const Case Cases[] = {
        {"k", 0, 6},     // kers
        {"k", 2000, 7},  // a new search from the line after: kiwi
        {"k", 2000, 6},  // wraps round to kers
        {"i", 10, 7},    // "ki" within the second: kiwi
        {"b", 2000, 1},  // banaan
        {"e", 10, 2},    // "be": bes
        {"x", 2000, 2},  // nothing: stays
        {"D", 2000, 4},  // ignoring case: dadel
    };
    for (const Case& C : Cases) {
        // 2000 ms since the last key starts a new search; 10 ms adds the key to the current one.
        Driver->AdvanceClock(C.PauseBefore);
        Type(C.Typed);
        EXPECT_EQ(Box->GetItemIndex(), C.Index) << C.Typed;
    }
}

TEST_F(ListBoxTest, SortedKeepsLinesInTheWordSortAndTheSelectionFollows)
{
    // Lines added before Sorted is set stay in the order they were added.
    Box->GetItems()->Clear();
    for (const char* S : {"peer", "Appel", "zuur", "appel"}) Box->GetItems()->Add(S);
    Box->SetItemIndex(2);  // zuur
    // Turning Sorted on reorders the lines, and the selection follows zuur from index 2 to 3.
    Box->SetSorted(true);
    ASSERT_EQ(Box->GetItems()->GetText(), "Appel\r\nappel\r\npeer\r\nzuur\r\n") << "equal ignoring case: kept in order";
    EXPECT_EQ(Box->GetItemIndex(), 3);
    // Add returns where the sort put the line: kers goes between appel and peer at 2, which moves
    // zuur to 4.
    EXPECT_EQ(Box->GetItems()->Add("kers"), 2);
    EXPECT_EQ(Box->GetItems()->Add("\xe9\xe9n"), 2) << "an accented e sorts with e, after a";
    EXPECT_EQ(Box->GetItemIndex(), 5) << "lines added before it move it on";
    Box->GetItems()->Delete(0);
    EXPECT_EQ(Box->GetItemIndex(), 4);
    Box->GetItems()->Delete(4);
    EXPECT_EQ(Box->GetItemIndex(), -1) << "its line deleted";
}

TEST_F(ListBoxTest, ClassicLook)
{
    Show();
    Box->SetFocus();
    Key(VK_DOWN);
    Key(VK_DOWN);  // line 1 selected and focused
    Pump();
    // The client origin in form coordinates, from which the pixel checks count.
    TPoint O = Box->ClientToForm({0, 0});
    // The sunken edge: shadow then dark shadow outside the client area at the top left.
    EXPECT_EQ(PixelAt(O.X - 2, O.Y + 5), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(O.X - 1, O.Y + 5), Sys(COLOR_3DDKSHADOW));
    // Window colour behind line 0, the highlight bar over line 1, its focus frame dotted.
    EXPECT_EQ(PixelAt(O.X + 60, O.Y + 6), Sys(COLOR_WINDOW));
    EXPECT_EQ(PixelAt(O.X + 60, O.Y + 13 + 6), Sys(COLOR_HIGHLIGHT));
    int Dotted = 0;
    for (int X = 0; X < 40; ++X) Dotted += PixelAt(O.X + X, O.Y + 13) != Sys(COLOR_HIGHLIGHT);
    EXPECT_GE(Dotted, 15) << "the focus frame dots the bar's top edge";
    // The scroll bar (nine lines, five shown) with its up arrow's tip in black.
    int BarX = Box->GetClientWidth() - 16;
    // In the bar's column 7, y 5 falls on the up arrow and y 3 lies above its tip.
    EXPECT_EQ(PixelAt(O.X + BarX + 7, O.Y + 5), Sys(COLOR_BTNTEXT));
    EXPECT_EQ(PixelAt(O.X + BarX + 7, O.Y + 3), Sys(COLOR_BTNFACE));
    // Saves a picture of the form for inspection.
    SavePng("listbox.png");
}

// Focused with nothing selected, the box frames its top line; a click elsewhere takes the frame
// along, and nothing of it stays behind on the top line.
TEST_F(ListBoxTest, TheFocusFrameLeavesTheTopLineForTheLineClicked)
{
    Show();
    Box->SetFocus();
    Pump();
    // Counts pixels in the first 40 columns of the top row of line Index's 13-pixel band that are
    // neither the window colour nor the highlight colour; these are the dots of a focus frame.
    auto DotsOnLine = [&](int Index) {
        TPoint O = At(Box, 0, (Index - Box->GetTopIndex()) * 13);
        int Dots = 0;
        for (int X = 0; X < 40; ++X) Dots += PixelAt(O.X + X, O.Y) != Sys(COLOR_WINDOW) && PixelAt(O.X + X, O.Y) != Sys(COLOR_HIGHLIGHT);
        return Dots;
    };
    // Focused with no line selected, the box draws the frame on its top line.
    ASSERT_GE(DotsOnLine(0), 15) << "the empty selection's frame on the top line";
    Click(Box, 20, LineY(2));
    EXPECT_EQ(Box->GetItemIndex(), 2);
    // Repainting must clear the old frame as well as draw the new one.
    EXPECT_EQ(DotsOnLine(0), 0) << "the frame stayed behind on the top line";
    EXPECT_GE(DotsOnLine(2), 15);
}

TEST_F(ListBoxTest, TheScrollBarScrollsByLineAndPage)
{
    Show();
    // 8 pixels in from the right is the middle of the 16-pixel scroll bar.
    int BarX = Box->GetClientWidth() - 8;
    // 4 pixels above the bottom hits the down arrow, which scrolls one line.
    Click(Box, BarX, Box->GetClientHeight() - 4);  // down arrow
    EXPECT_EQ(Box->GetTopIndex(), 1);
    // A page down from a top of 1 stops at 4, the last top that still fills five lines out of
    // nine.
    Click(Box, BarX, Box->GetClientHeight() - 20);  // the track below the thumb: a page
    EXPECT_EQ(Box->GetTopIndex(), 4);
    Click(Box, BarX, 4);  // up arrow
    EXPECT_EQ(Box->GetTopIndex(), 3);
    EXPECT_EQ(Box->GetItemIndex(), -1) << "scrolling selects nothing";
    EXPECT_EQ(Clicks, 0);
}

TEST_F(ListBoxTest, AHundredThousandLinesScrollToTheEnd)
{
    Box->GetItems()->Clear();
    {
        // Updates are batched while Update lives; the batch ends when Update goes out of scope,
        // before the box is shown.
        UpdateScope Update(*Box->GetItems());
        for (int I = 0; I < 100000; ++I) Box->GetItems()->Add("regel " + std::to_string(I));
    }
    Show();
    Box->SetFocus();
    // End selects the last line and scrolls so that it is the last of the five shown: top = 99999
    // - 4 = 99995.
    Key(VK_END);
    EXPECT_EQ(Box->GetItemIndex(), 99999);
    EXPECT_EQ(Box->GetTopIndex(), 99995);
    // Page Up first goes to the first line shown, 99995, then moves a page of four lines to 99991,
    // which becomes the top.
    Key(VK_PRIOR);
    EXPECT_EQ(Box->GetItemIndex(), 99995);
    Key(VK_PRIOR);
    EXPECT_EQ(Box->GetItemIndex(), 99991);
    EXPECT_EQ(Box->GetTopIndex(), 99991);
}

TEST_F(ListBoxTest, IntegralHeightKeepsWholeLines)
{
    // With IntegralHeight, a height of 78 is cut to 69, leaving five whole 13-pixel lines and no
    // partial one.
    Box->SetIntegralHeight(true);
    Box->SetBounds(10, 10, 120, 4 + 5 * 13 + 9);
    EXPECT_EQ(Box->GetHeight(), 4 + 5 * 13);
    // Without IntegralHeight, the height stays as set at 78.
    Box->SetIntegralHeight(false);
    Box->SetBounds(10, 10, 120, 4 + 5 * 13 + 9);
    EXPECT_EQ(Box->GetHeight(), 4 + 5 * 13 + 9);
}

TEST_F(ListBoxTest, ColumnsRunDownThenAcross)
{
    // Lines fill each column from top to bottom, then continue in the next column.
    Box->SetColumns(2);
    Show();
    EXPECT_EQ(Box->ItemAtPos({Box->GetClientWidth() / 2 + 5, 1}, true), 5) << "nine lines fit in two columns of five";
    for (const char* S : {"peer", "pruim", "vijg"}) Box->GetItems()->Add(S);
    EXPECT_EQ(Box->ItemAtPos({Box->GetClientWidth() / 2 + 5, 1}, true), 3) << "three lines above the horizontal bar";
    Box->SetFocus();
    Key(VK_DOWN);
    Key(VK_RIGHT);
    EXPECT_EQ(Box->GetItemIndex(), 3);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Box->GetItemIndex(), 9);
    EXPECT_EQ(Box->GetTopIndex(), 6) << "scrolled by a column";
}

TEST_F(ListBoxTest, TabReachesTheBoxInItsOrder)
{
    // The box comes first in the tab order, so Tab from Before reaches it, and Tab from the box
    // wraps back to Before, the only other control.
    Box->SetTabOrder(0);
    Show();
    Before->SetFocus();
    Key(VK_TAB);
    EXPECT_TRUE(Box->Focused());
    Key(VK_TAB);
    EXPECT_TRUE(Before->Focused());
}

// ---- Form files ------------------------------------------------------------------------------

namespace {

// ItemIndex and Text come before Items.Strings in these objects, so reading must keep them until
// the lines exist; ListBox2 and ComboBox2 are sorted, so their lines are reordered as they are
// read.
const char* const ListsForm = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  PixelsPerInch = 96
  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 121
    Height = 97
    ItemHeight = 13
    ItemIndex = 2
    Items.Strings = (
      'een'
      'twee'
      'drie')
    MultiSelect = True
    ExtendedSelect = False
    Columns = 2
    IntegralHeight = True
    TabOrder = 0
  end
  object ListBox2: TListBox
    Left = 8
    Top = 110
    Width = 121
    Height = 60
    ItemHeight = 13
    Items.Strings = (
      'peer'
      'appel')
    Sorted = True
    TabOrder = 1
  end
  object ComboBox1: TComboBox
    Left = 140
    Top = 8
    Width = 145
    Height = 21
    Style = csDropDownList
    DropDownCount = 4
    ItemHeight = 13
    ItemIndex = 1
    TabOrder = 2
    Items.Strings = (
      'rood'
      'groen'
      'blauw')
  end
  object ComboBox2: TComboBox
    Left = 140
    Top = 40
    Width = 145
    Height = 21
    CharCase = ecUpperCase
    ItemHeight = 13
    MaxLength = 10
    Sorted = True
    TabOrder = 3
    Text = 'VRIJ'
    Items.Strings = (
      'b'
      'VRIJ'
      'a')
  end
end
)";

} // namespace

TEST_F(VclTest, ListBoxAndComboBoxFormFilesReadAndWriteBack)
{
    auto* Root = new TForm(Application);
    TReader(Root).ReadRootComponent(ParseFormText(ListsForm));
    auto* L1 = dynamic_cast<TListBox*>(Root->FindComponent("ListBox1"));
    auto* L2 = dynamic_cast<TListBox*>(Root->FindComponent("ListBox2"));
    auto* C1 = dynamic_cast<TComboBox*>(Root->FindComponent("ComboBox1"));
    auto* C2 = dynamic_cast<TComboBox*>(Root->FindComponent("ComboBox2"));
    ASSERT_TRUE(L1 && L2 && C1 && C2);
    EXPECT_EQ(L1->GetItems()->Count(), 3);
    EXPECT_EQ(L1->GetItemIndex(), 2) << "read before the lines, applied after them";
    EXPECT_TRUE(L1->GetMultiSelect());
    EXPECT_FALSE(L1->GetExtendedSelect());
    EXPECT_EQ(L1->GetColumns(), 2);
    // peer and appel, now sorted.
    EXPECT_EQ(L2->GetItems()->GetText(), "appel\r\npeer\r\n");
    EXPECT_EQ(C1->GetStyle(), csDropDownList);
    EXPECT_EQ(C1->GetItemIndex(), 1);
    EXPECT_EQ(C1->GetText(), "groen");
    EXPECT_EQ(C1->GetDropDownCount(), 4);
    // csDropDownList has no edit part.
    EXPECT_EQ(C1->EditPart(), nullptr);
    // Sorted without regard to case: a, b, VRIJ.
    EXPECT_EQ(C2->GetItems()->GetText(), "a\r\nb\r\nVRIJ\r\n");
    EXPECT_EQ(C2->GetText(), "VRIJ");
    EXPECT_EQ(C2->GetItemIndex(), 2) << "the text, read before the lines, finds its line";
    EXPECT_EQ(C2->GetMaxLength(), 10);
    // The other style has an edit part, which shows the text.
    ASSERT_NE(C2->EditPart(), nullptr);
    EXPECT_EQ(C2->EditPart()->GetText(), "VRIJ");

    std::string Written = WriteFormText(WriteComponent(Root));
    size_t Objects = 0;
    // Counts object headers: the form and its four boxes make five.
    for (size_t At = Written.find("object "); At != std::string::npos; At = Written.find("object ", At + 1)) ++Objects;
    EXPECT_EQ(Objects, 5u) << "the edit part is not written";
    auto* Again = new TForm(Application);
    TReader(Again).ReadRootComponent(ParseFormText(Written));
    std::string Rewritten = WriteFormText(WriteComponent(Again));
    // Everything after the first line, the root's header, must be written identically a second
    // time, so reading the written text loses nothing.
    EXPECT_EQ(Rewritten.substr(Rewritten.find('\n')), Written.substr(Written.find('\n')));
    // What the classic designer writes for a new list box and combo box.
    auto* Fresh = new TForm(Application);
    // A form built in code with new boxes shows which properties are written by default.
    Fresh->SetName("Fresh");
    auto* L = new TListBox(Fresh);
    L->SetName("ListBox9");
    L->SetParent(Fresh);
    auto* C = new TComboBox(Fresh);
    C->SetName("ComboBox9");
    C->SetParent(Fresh);
    std::string New = WriteFormText(WriteComponent(Fresh));
    // The list box writes its ItemHeight of 13 just before its TabOrder, at a child's four-space
    // indent.
    EXPECT_NE(New.find("ItemHeight = 13\n    TabOrder = 0"), std::string::npos) << New;
    // The combo box writes its height of 21 followed by ItemHeight 13.
    EXPECT_NE(New.find("Height = 21\n    ItemHeight = 13"), std::string::npos) << New;
    // New boxes write no ItemIndex and no Style.
    EXPECT_EQ(New.find("ItemIndex"), std::string::npos) << New;
    EXPECT_EQ(New.find("Style = cs"), std::string::npos) << New;
}

// ---- Owner drawing ---------------------------------------------------------------------------

namespace {

// One call to OnDrawItem: the line, its rect and state, and the brush and font colours the canvas
// held when the handler was called.
struct DrawCall {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
    TColor Brush, Text;
};

} // namespace

TEST_F(ListBoxTest, OwnerDrawFixedGivesEachShownLineItsRectStateAndPreparedCanvas)
{
    Box->SetStyle(lbOwnerDrawFixed);
    Box->SetItemHeight(20);
    std::vector<DrawCall> Calls;
    Box->OnDrawItem = [&](TWinControl* Control, int Index, const TRect& R, TOwnerDrawState State) {
        EXPECT_EQ(Control, Box);
        TCanvas* C = Box->GetCanvas();
        // The colours are read before FillRect, so they are the ones the box prepared for this
        // line.
        Calls.push_back({Index, R, State, C->GetBrush()->GetColor(), C->GetFont()->GetColor()});
        C->FillRect(R);
    };
    EXPECT_EQ(Box->GetItemHeight(), 20);
    EXPECT_EQ(Box->VisibleRowCount(), 3) << "65 pixels hold three lines of 20";
    EXPECT_EQ(Box->ItemAtPos({5, 45}, true), 2);
    Show();
    Box->SetFocus();
    Key(VK_DOWN);
    Key(VK_DOWN);
    // Only the calls from the repaint asked for below are checked.
    Calls.clear();
    Box->Invalidate();
    Pump();
    int W = Box->GetClientWidth() - 16;  // less the scroll bar
    const DrawCall Expected[] = {
        {0, {0, 0, W, 20}, {}, clWindow, clWindowText},
        {1, {0, 20, W, 40}, {odSelected, odFocused}, clHighlight, clHighlightText},
        {2, {0, 40, W, 60}, {}, clWindow, clWindowText},
        {3, {0, 60, W, 80}, {}, clWindow, clWindowText},  // partly shown
    };
    ASSERT_EQ(Calls.size(), std::size(Expected));
    for (size_t I = 0; I < Calls.size(); ++I) {
        EXPECT_EQ(Calls[I].Index, Expected[I].Index);
        EXPECT_EQ(Calls[I].Rect, Expected[I].Rect) << "line " << I;
        EXPECT_EQ(Calls[I].State, Expected[I].State) << "line " << I;
        EXPECT_EQ(Calls[I].Brush, Expected[I].Brush) << "line " << I;
        EXPECT_EQ(Calls[I].Text, Expected[I].Text) << "line " << I;
    }
    // Disabling the box repaints it, and its lines are drawn with odDisabled.
    Box->SetEnabled(false);
    Calls.clear();
    Pump();
    ASSERT_FALSE(Calls.empty());
    EXPECT_TRUE(Calls[0].State.Contains(odDisabled));
}

TEST_F(ListBoxTest, OwnerDrawWithoutAHandlerLooksLikeAStandardList)
{
    Show();
    Box->SetFocus();
    Key(VK_DOWN);
    Key(VK_DOWN);
    Pump();
    TPoint O = Box->ClientToForm({0, 0});
    // Copies every client pixel of the box, row by row.
    auto Shot = [&] {
        std::vector<gfx::Pixel> P;
        for (int Y = 0; Y < Box->GetClientHeight(); ++Y)
            for (int X = 0; X < Box->GetClientWidth(); ++X) P.push_back(PixelAt(O.X + X, O.Y + Y));
        return P;
    };
    std::vector<gfx::Pixel> Standard = Shot();
    Box->SetStyle(lbOwnerDrawFixed);
    // The same line height as the standard list, so the two pictures can be compared.
    Box->SetItemHeight(13);
    Pump();
    EXPECT_TRUE(Shot() == Standard) << "the same lines, highlight, text and focus frame";
    EXPECT_EQ(PixelAt(O.X + 60, O.Y + 13 + 6), Sys(COLOR_HIGHLIGHT)) << "the picture is not blank";
}

TEST_F(ListBoxTest, VariableHeightsMeasureOnlyShownLinesAndKeepScrollingAndPaging)
{
    Box->GetItems()->Clear();
    {
        // The lines are added in one batch.
        UpdateScope Update(*Box->GetItems());
        for (int I = 0; I < 100000; ++I) Box->GetItems()->Add("regel " + std::to_string(I));
    }
    int Measured = 0;
    // Each line is as tall as the handler says: 10 for index 0, 20 for 1, 30 for 2, then the cycle
    // repeats. Measured counts the handler's calls.
    Box->OnMeasureItem = [&](TWinControl* Control, int Index, int& Height) {
        EXPECT_EQ(Control, Box);
        EXPECT_EQ(Height, 16) << "ItemHeight on entry";
        Height = 10 + Index % 3 * 10;  // 10, 20, 30, 10, ...
        ++Measured;
    };
    // Owner-draw-variable makes the box ask OnMeasureItem for each line's height.
    Box->SetStyle(lbOwnerDrawVariable);
    Show();
    // Lines 0..2 take 0-10, 10-30, 30-60 of the 65 client pixels.
    struct Hit { int Y; int Index; };
    for (Hit H : {Hit{5, 0}, Hit{29, 1}, Hit{30, 2}, Hit{59, 2}, Hit{62, 3}})
        EXPECT_EQ(Box->ItemAtPos({5, H.Y}, true), H.Index) << "y " << H.Y;
    EXPECT_EQ(Box->ItemRect(2), TRect(0, 30, Box->GetClientWidth() - 16, 60));
    EXPECT_EQ(Box->VisibleRowCount(), 3);
    Box->SetFocus();
    struct Case { uint32_t Key; int Index; int Top; };
    // The end: 99997..99999 are 20 + 30 + 10 = 60 high, and 99996 would not fit beside them.
    const Case Cases[] = {
        {VK_DOWN, 0, 0}, {VK_NEXT, 2, 0}, {VK_NEXT, 4, 2}, {VK_DOWN, 5, 3}, {VK_END, 99999, 99997},
        {VK_PRIOR, 99997, 99997}, {VK_UP, 99996, 99996}, {VK_HOME, 0, 0},
    };
    for (const Case& C : Cases) {
        Key(C.Key);
        EXPECT_EQ(Box->GetItemIndex(), C.Index) << "key " << C.Key;
        EXPECT_EQ(Box->GetTopIndex(), C.Top) << "key " << C.Key;
    }
    Click(Box, 20, 35);
    EXPECT_EQ(Box->GetItemIndex(), 2);
    // Fewer than 100 of the 100000 lines were measured: only those needed for showing, hitting and
    // paging.
    EXPECT_LT(Measured, 100) << "a line is measured once, when it is first needed";
    int Before = Measured;
    Box->GetItems()->Put(1, "langer");
    Pump();
    EXPECT_EQ(Measured, Before + 1) << "a changed line is measured again";
}

TEST_F(ListBoxTest, TabWidthPutsTabbedTextAtItsStops)
{
    Box->GetItems()->Clear();
    Box->GetItems()->Add("b");
    Box->GetItems()->Add("a\tb");
    Show();
    TPoint O = Box->ClientToForm({0, 0});
    // The first text column at or right of From in line Line.
    auto FirstInk = [&](int Line, int From) {
        for (int X = From; X < Box->GetClientWidth(); ++X)
            for (int Y = Line * 13; Y < Line * 13 + 13; ++Y)
                if (PixelAt(O.X + X, O.Y + Y) != Sys(COLOR_WINDOW)) return X;
        return -1;
    };
    // Where text starts on a line with no tab.
    int Alone = FirstInk(0, 0);
    int Stops[2];
    for (int I : {0, 1}) {
        Box->SetTabWidth(I == 0 ? 12 : 24);
        Pump();
        // Searching from 8 pixels past where the text starts skips the "a", so the ink found is
        // the "b" after the tab, measured from the text's start.
        Stops[I] = FirstInk(1, Alone + 8) - Alone;  // past the "a"
    }
    EXPECT_GT(Stops[0], 8);
    // Doubling the tab width doubles the tab stop's distance from the start of the text.
    EXPECT_EQ(Stops[1], 2 * Stops[0]) << "twice the tab width, twice as far";
}

TEST_F(VclTest, OwnerDrawAndSimpleStylesReadBindTheirEventsAndWriteBack)
{
    struct TDrawForm : TForm {
        explicit TDrawForm(TComponent* Owner) : TForm(Owner) {}
        std::vector<int> Drawn, Measured;
        void ListDraw(TWinControl*, int Index, const TRect&, TOwnerDrawState) { Drawn.push_back(Index); }
        void ListMeasure(TWinControl*, int Index, int& Height)
        {
            Measured.push_back(Index);
            Height = 25;
        }
        const ClassInfo* GetClassInfo() const override
        {
            static const ClassInfo Info = [] {
                ClassInfo I;
                I.Name = "TDrawForm";
                I.Parent = &TForm::StaticClassInfo();
                I.Methods = {Method("ListDraw", &TDrawForm::ListDraw), Method("ListMeasure", &TDrawForm::ListMeasure)};
                return I;
            }();
            return &Info;
        }
    };
    // ComboBox2 binds the same ListDraw as the list box, and ComboBox1's Height of 100 comes
    // before its Style.
    const char* Text = R"(object DrawForm: TDrawForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  PixelsPerInch = 96
  object ListBox1: TListBox
    Left = 8
    Top = 8
    Width = 121
    Height = 97
    Style = lbOwnerDrawVariable
    ItemHeight = 20
    Items.Strings = (
      'een'
      'twee')
    TabWidth = 8
    TabOrder = 0
    OnDrawItem = ListDraw
    OnMeasureItem = ListMeasure
  end
  object ComboBox1: TComboBox
    Left = 140
    Top = 8
    Width = 145
    Height = 100
    Style = csSimple
    ItemHeight = 13
    TabOrder = 1
    Text = 'b'
    Items.Strings = (
      'a'
      'b')
  end
  object ComboBox2: TComboBox
    Left = 140
    Top = 120
    Width = 145
    Height = 24
    Style = csOwnerDrawFixed
    ItemHeight = 18
    TabOrder = 2
    OnDrawItem = ListDraw
  end
end
)";
    auto* Root = new TDrawForm(Application);
    TReader(Root).ReadRootComponent(ParseFormText(Text));
    auto* L = dynamic_cast<TListBox*>(Root->FindComponent("ListBox1"));
    auto* C1 = dynamic_cast<TComboBox*>(Root->FindComponent("ComboBox1"));
    auto* C2 = dynamic_cast<TComboBox*>(Root->FindComponent("ComboBox2"));
    ASSERT_TRUE(L && C1 && C2);
    EXPECT_EQ(L->GetStyle(), lbOwnerDrawVariable);
    EXPECT_EQ(L->GetItemHeight(), 20);
    EXPECT_EQ(L->GetTabWidth(), 8);
    EXPECT_EQ(C1->GetHeight(), 100) << "the height, read before the style, is csSimple's";
    EXPECT_EQ(C1->GetItemIndex(), 1);
    ASSERT_NE(C1->SimpleList(), nullptr);
    EXPECT_EQ(C1->SimpleList()->GetItemIndex(), 1);
    EXPECT_EQ(C2->GetHeight(), 24);
    EXPECT_EQ(L->ItemRect(1).Top, 25) << "OnMeasureItem bound from the form";
    // Sorted, since only which lines were measured is checked, not the order of the calls.
    std::sort(Root->Measured.begin(), Root->Measured.end());
    EXPECT_EQ(Root->Measured, (std::vector<int>{0, 1})) << "each once, none while loading";
    // Calling the bound events directly shows that both reach ListDraw, which logs indexes 1 and
    // 4.
    L->OnDrawItem(L, 1, TRect{}, TOwnerDrawState{});
    C2->OnDrawItem(C2, 4, TRect{}, TOwnerDrawState{});
    EXPECT_EQ(Root->Drawn, (std::vector<int>{1, 4}));

    std::string Written = WriteFormText(WriteComponent(Root));
    for (const char* Line : {"Style = lbOwnerDrawVariable", "TabWidth = 8", "OnDrawItem = ListDraw",
                             "OnMeasureItem = ListMeasure", "Style = csSimple", "Height = 100", "Style = csOwnerDrawFixed"})
        EXPECT_NE(Written.find(Line), std::string::npos) << Line << "\n" << Written;
    // Counts object headers: the form and its three boxes, with nothing added for csSimple's
    // parts.
    size_t Objects = 0;
    for (size_t At = Written.find("object "); At != std::string::npos; At = Written.find("object ", At + 1)) ++Objects;
    EXPECT_EQ(Objects, 4u) << "csSimple's edit part and list are not written";
}
