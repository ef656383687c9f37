// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/vcl/popupwindow.h"
#include "platform/vcl/stdctrls.h"

#include <string>
#include <vector>

namespace {

// Drives a TComboBox through the fixture's headless driver and checks its geometry, keys, mouse
// handling, events, painting and styles. SetUp places the box between two edits, fills it with ten
// colour names and logs each change, select, dropdown and closeup into Events. Most tests clear
// Events and compare it with the list they expect. ListWindow finds the open drop-down list as the
// first visible window of the Menu kind, so its presence stands for the list being open. Sys turns
// a system colour index into a pixel, so painted pixels can be compared with system colours.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

class ComboBoxTest : public VclTest {
protected:
    // The tests rely on Tab going Before, Combo, After in that order. Ten lines outnumber the
    // eight the list shows by default, which the scrolling and paging tests need.
    void SetUp() override
    {
        VclTest::SetUp();
        Before = new TEdit(Form);
        Before->SetParent(Form);
        Before->SetBounds(10, 10, 100, 21);
        Combo = new TComboBox(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 40, 145, 21);
        After = new TEdit(Form);
        After->SetParent(Form);
        After->SetBounds(10, 70, 100, 21);
        // The tests refer to these lines by index: 2 is geel, 3 groen, 4 blauw, 7 wit, 8 zwart and
        // 9 grijs.
        for (const char* S : {"rood", "oranje", "geel", "groen", "blauw", "indigo", "violet", "wit", "zwart", "grijs"})
            Combo->GetItems()->Add(S);
        // Each handler appends one name, so Events records both which events fired and in what
        // order.
        Combo->OnChange = [this](TObject*) { Events.push_back("change"); };
        Combo->OnSelect = [this](TObject*) { Events.push_back("select"); };
        Combo->OnDropDown = [this](TObject*) { Events.push_back("dropdown"); };
        Combo->OnCloseUp = [this](TObject*) { Events.push_back("closeup"); };
    }
    // Returns nullptr when no Menu window is visible. The tests take the open list to be the only
    // such window.
    const drv::HeadlessWindow* ListWindow() const
    {
        for (const drv::HeadlessWindow* W : Driver->VisibleWindows())
            if (W->Desc.Kind == drv::WindowKind::Menu) return W;
        return nullptr;
    }
    // The point 8 pixels in from the right edge and 8 down is where the tests take the drop-down
    // button to be.
    void ClickButton() { Click(Combo, Combo->GetClientWidth() - 8, 8); }

    TEdit* Before = nullptr;
    TComboBox* Combo = nullptr;
    TEdit* After = nullptr;
    std::vector<std::string> Events;
};

using Ev = std::vector<std::string>;

} // namespace

TEST_F(ComboBoxTest, TheBoxIsAsHighAsItsFont)
{
    EXPECT_EQ(Combo->GetHeight(), 21);
    Combo->SetBounds(10, 40, 145, 50);
    EXPECT_EQ(Combo->GetHeight(), 21) << "the height follows the font, not the caller";
    // ItemHeight 13 is the line height behind the list geometry below, for example a list 8 * 13 +
    // 2 pixels high.
    EXPECT_EQ(Combo->GetItemHeight(), 13);
    EXPECT_EQ(Combo->GetDropDownCount(), 8);
}

TEST_F(ComboBoxTest, KeysOpenMoveChooseAndEscape)
{
    Combo->SetStyle(csDropDownList);
    Show();
    Combo->SetFocus();
    // Each step presses one key and then states whether the list is open, its hot line, the chosen
    // ItemIndex and the events that key alone fired. Hot is -1 whenever the list is closed.
    struct Step { uint32_t Key; uint32_t Mods; bool Open; int Hot; int Index; Ev Events; };
    const Step Steps[] = {
        {VK_F4, 0, true, -1, -1, {"dropdown"}},
        // In the open list the keys choose as they move.
        {VK_DOWN, 0, true, 0, 0, {"select"}},
        {VK_DOWN, 0, true, 1, 1, {"select"}},
        {VK_RETURN, 0, false, -1, 1, {"closeup"}},
        {VK_DOWN, drv::modAlt, true, 1, 1, {"dropdown"}},
        {VK_NEXT, 0, true, 8, 8, {"select"}},
        {VK_END, 0, true, 9, 9, {"select"}},
        {VK_END, 0, true, 9, 9, {}},
        {VK_ESCAPE, 0, false, -1, 9, {"closeup"}},
        // With the list closed, Up and Down choose at once too.
        {VK_HOME, 0, false, -1, 0, {"select"}},
        {VK_UP, 0, false, -1, 0, {}},
        {VK_DOWN, 0, false, -1, 1, {"select"}},
        {VK_END, 0, false, -1, 9, {"select"}},
    };
    for (size_t I = 0; I < std::size(Steps); ++I) {
        const Step& S = Steps[I];
        // Cleared before each key, so a step's Events holds only what that key fired.
        Events.clear();
        Key(S.Key, S.Mods);
        EXPECT_EQ(Combo->GetDroppedDown(), S.Open) << "step " << I;
        // Checks the driver side too: a Menu window exists exactly while GetDroppedDown is true.
        EXPECT_EQ(ListWindow() != nullptr, S.Open) << "step " << I;
        EXPECT_EQ(Combo->DropDownHotIndex(), S.Hot) << "step " << I;
        EXPECT_EQ(Combo->GetItemIndex(), S.Index) << "step " << I;
        EXPECT_EQ(Events, S.Events) << "step " << I;
    }
    EXPECT_EQ(Combo->GetText(), "grijs");
}

TEST_F(ComboBoxTest, TheListOpensOnTheLineTheEditPartHolds)
{
    Show();
    Combo->SetFocus();
    struct Case { const char* Typed; int Hot; };
    for (Case C : {Case{"geel", 2}, {"GROEN", 3}, {"gee", -1}, {"", -1}}) {
        Combo->EditPart()->SetText(C.Typed);
        Key(VK_F4);
        ASSERT_TRUE(Combo->GetDroppedDown()) << C.Typed;
        EXPECT_EQ(Combo->DropDownHotIndex(), C.Hot) << C.Typed;
        Key(VK_ESCAPE);
        EXPECT_EQ(Combo->GetText(), C.Typed) << "Escape keeps what was typed";
    }
}

TEST_F(ComboBoxTest, TheMouseOpensHighlightsAndChooses)
{
    Show();
    ClickButton();
    EXPECT_TRUE(Combo->Focused());
    const drv::HeadlessWindow* W = ListWindow();
    ASSERT_NE(W, nullptr);
    // With a two-pixel frame, the 21-pixel box is 17 client pixels high. Client point (-2, 19) is
    // therefore its outer bottom-left corner, and the list starts there.
    TPoint Below = Combo->ClientToScreen({-2, 19});
    EXPECT_EQ(W->Bounds.Left, Below.X) << "under the box's left edge";
    EXPECT_EQ(W->Bounds.Top, Below.Y);
    EXPECT_EQ(W->Bounds.Width(), 145);
    EXPECT_EQ(W->Bounds.Height(), 8 * 13 + 2) << "DropDownCount lines and a frame";

    Driver->MoveMouse(W->Id, 20, 1 + 2 * 13 + 5);
    Pump();
    EXPECT_EQ(Combo->DropDownHotIndex(), 2);
    EXPECT_EQ(W->Pixels.At(20, 1 + 2 * 13 + 1), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(W->Pixels.At(20, 1 + 3 * 13 + 1), Sys(COLOR_WINDOW));
    EXPECT_EQ(W->Pixels.At(0, 0), Sys(COLOR_WINDOWFRAME));
    // Ten lines, eight shown: a scroll bar; the wheel scrolls the list.
    Driver->Wheel(W->Id, 20, 20, -1);
    Pump();
    Driver->Click(W->Id, 20, 1 + 2 * 13 + 5);
    Pump();
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 4) << "two scrolled away: the third line shown";
    EXPECT_EQ(Combo->GetText(), "blauw");
    EXPECT_EQ(Combo->EditPart()->GetText(), "blauw");
    // The hover fired no select. Only the click chose, between the dropdown from the button click
    // and the closeup.
    EXPECT_EQ(Events, (Ev{"dropdown", "select", "closeup"}));

    // A press outside closes the list without choosing and goes no further.
    Events.clear();
    ClickButton();
    ASSERT_NE(ListWindow(), nullptr);
    Click(Before, 5, 5);
    EXPECT_EQ(ListWindow(), nullptr);
    EXPECT_EQ(Events, (Ev{"dropdown", "closeup"}));
    // Focus staying on Combo shows the press was not passed on to Before.
    EXPECT_TRUE(Combo->Focused());
}

// A press on the button that is dragged into the list and released on a line chooses that
// line: the list takes the mouse from the box, and the button comes back up.
TEST_F(ComboBoxTest, PressedOnTheButtonAndReleasedOnALineChoosesIt)
{
    Show();
    // Button is where the press lands. The pixel at Face offset by (-3, -3) is sampled while the
    // button is up, for comparison after the release.
    TPoint Button = At(Combo, Combo->GetClientWidth() - 8, 8);
    TPoint Face = At(Combo, Combo->GetClientWidth() - 12, 4);
    const gfx::Pixel Raised = PixelAt(Face.X - 3, Face.Y - 3);
    Driver->Press(Window(), Button.X, Button.Y);
    Pump();
    const drv::HeadlessWindow* W = ListWindow();
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(Application->GetCaptureControl(), nullptr);
    EXPECT_EQ(Driver->CaptureWindow(), 0u) << "the box still holds the mouse";

    Driver->MoveMouse(W->Id, 20, 1 + 2 * 13 + 5);
    Driver->Release(W->Id, 20, 1 + 2 * 13 + 5);
    Pump();
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 2);
    EXPECT_EQ(Events, (Ev{"dropdown", "select", "closeup"}));
    EXPECT_EQ(PixelAt(Face.X - 3, Face.Y - 3), Raised) << "the button stays pushed in";
}

TEST_F(ComboBoxTest, TheListOpensAboveTheBoxWhereThereIsNoRoomBelow)
{
    gfx::Rect Screen = Driver->ScreenBounds();
    // The form sits 120 pixels above the screen's bottom, leaving less room under the box than the
    // 8 * 13 + 2 = 106 pixels the list needs.
    Form->SetBounds(100, Screen.Bottom - 120, 308, 110);
    Show();
    ClickButton();
    const drv::HeadlessWindow* W = ListWindow();
    ASSERT_NE(W, nullptr);
    // (-2, -2) is the box's outer top-left corner, so the list's bottom edge meets the box's top.
    TPoint Top = Combo->ClientToScreen({-2, -2});
    EXPECT_EQ(W->Bounds.Bottom, Top.Y);
}

TEST_F(ComboBoxTest, WithoutOnSelectAChoiceIsAChange)
{
    // With OnSelect cleared, a keyboard choice fires OnChange instead, and OnClick as well.
    Combo->OnSelect = nullptr;
    int ClickCount = 0;
    Combo->OnClick = [&](TObject*) { ++ClickCount; };
    Combo->SetStyle(csDropDownList);
    Show();
    Combo->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(Events, Ev{"change"});
    EXPECT_EQ(ClickCount, 1);
    Combo->SetItemIndex(3);
    EXPECT_EQ(Events, Ev{"change"}) << "the program's own choice fires nothing";
    EXPECT_EQ(Combo->GetText(), "groen");
}

TEST_F(ComboBoxTest, TheEditPartTypesCopiesPastesAndUndoes)
{
    Show();
    Before->SetFocus();
    Key(VK_TAB);
    ASSERT_TRUE(Combo->Focused());
    // Each typed character fires its own OnChange, hence two for pa.
    Type("pa");
    EXPECT_EQ(Combo->GetText(), "pa");
    EXPECT_EQ(Events, (Ev{"change", "change"}));
    // ars makes paars, and Ctrl+A then Ctrl+C copies the whole text.
    Type("ars");
    Key('A', drv::modCtrl);
    Key('C', drv::modCtrl);
    EXPECT_EQ(Driver->GetClipboardText(), "paars");
    // Home and Shift+Right select the p, Ctrl+X cuts it, and Ctrl+Z brings paars back.
    Key(VK_HOME);
    Key(VK_RIGHT, drv::modShift);
    Key('X', drv::modCtrl);
    EXPECT_EQ(Combo->GetText(), "aars");
    EXPECT_EQ(Driver->GetClipboardText(), "p");
    Key('Z', drv::modCtrl);
    EXPECT_EQ(Combo->GetText(), "paars");
    Driver->SetClipboardText("wit");
    Key('A', drv::modCtrl);
    Key('V', drv::modCtrl);
    EXPECT_EQ(Combo->GetText(), "wit");
    EXPECT_EQ(Combo->GetItemIndex(), -1) << "typed, not chosen";
    Key(VK_DOWN);
    EXPECT_EQ(Combo->GetItemIndex(), 0);
    EXPECT_EQ(Combo->GetText(), "rood");
    EXPECT_EQ(Combo->GetSelText(), "rood") << "a chosen line is selected in the edit part";
    // The edit part's limits are the combo box's.
    Combo->SetMaxLength(3);
    // The new case rewrites rood as ROOD at once. MaxLength 3 does not cut the four existing
    // characters, but it blocks xyz, while typing over the selection gives AB.
    Combo->SetCharCase(ecUpperCase);
    Key(VK_END);
    EXPECT_EQ(Combo->GetText(), "ROOD") << "the new case applies to the text";
    Type("xyz");
    EXPECT_EQ(Combo->GetText(), "ROOD");
    Key('A', drv::modCtrl);
    Type("ab");
    EXPECT_EQ(Combo->GetText(), "AB");
}

TEST_F(ComboBoxTest, TabMovesThroughTheBoxAsOneStop)
{
    Show();
    Before->SetFocus();
    // The edit part inside the box is never a tab stop of its own: Tab and Shift+Tab stop only at
    // the box.
    Key(VK_TAB);
    EXPECT_TRUE(Combo->Focused());
    Key(VK_TAB);
    EXPECT_TRUE(After->Focused());
    Key(VK_TAB, drv::modShift);
    EXPECT_TRUE(Combo->Focused());
    Key(VK_TAB, drv::modShift);
    EXPECT_TRUE(Before->Focused());
    // A press on the edit part focuses the box and places the caret.
    Click(Combo, 10, 8);
    EXPECT_TRUE(Combo->Focused());
    // The click lands on the edit part, yet the form's active control is the combo box itself.
    EXPECT_EQ(Form->GetActiveControl(), Combo);
}

TEST_F(ComboBoxTest, DropDownListTypeAheadAndLook)
{
    Combo->SetStyle(csDropDownList);
    Show();
    Combo->SetFocus();
    // g chooses geel, the first line starting with g. r typed within the pause extends the search
    // to gr, which finds groen.
    Type("g");
    EXPECT_EQ(Combo->GetText(), "geel");
    Type("r");
    EXPECT_EQ(Combo->GetText(), "groen");
    // After 1500 ms the search starts over. A lone g then gives grijs, the next line after groen
    // that begins with g.
    Driver->AdvanceClock(1500);
    Type("g");
    EXPECT_EQ(Combo->GetText(), "grijs");
    Pump();
    // O is the client origin in form coordinates. x -2 lies on the sunken edge and x 60 inside the
    // text area.
    TPoint O = Combo->ClientToForm({0, 0});
    // Sunken edge, the chosen line highlighted while focused, and the button's arrow.
    EXPECT_EQ(PixelAt(O.X - 2, O.Y + 8), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(O.X + 60, O.Y + 8), Sys(COLOR_HIGHLIGHT));
    // The button is taken as the rightmost 16 client pixels. The arrow's tip is at column 7, row
    // 9, with face colour two rows under it. Its base reaches column 4 at row 6.
    int ButtonX = Combo->GetClientWidth() - 16;
    EXPECT_EQ(PixelAt(O.X + ButtonX + 7, O.Y + 9), Sys(COLOR_BTNTEXT)) << "the arrow's tip";
    EXPECT_EQ(PixelAt(O.X + ButtonX + 7, O.Y + 11), Sys(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(O.X + ButtonX + 4, O.Y + 6), Sys(COLOR_BTNTEXT)) << "the arrow's base";
    SavePng("combobox.png");
    Combo->SetDroppedDown(true);
    Pump();
    ASSERT_NE(ListWindow(), nullptr);
    // A screenshot of the whole screen, so the separate list window is in the picture.
    std::filesystem::create_directories("test-output");
    gfx::SavePng(Driver->ScreenShot(), "test-output/combobox_open.png");
    // Unfocused, the line is drawn without the highlight.
    Key(VK_ESCAPE);
    After->SetFocus();
    Pump();
    EXPECT_EQ(PixelAt(O.X + 60, O.Y + 8), Sys(COLOR_WINDOW));
}

TEST_F(ComboBoxTest, SortedInsertsAndTextFindsItsLine)
{
    // Sorting reorders the existing ten lines, so blauw comes first.
    Combo->SetSorted(true);
    EXPECT_EQ(Combo->GetItems()->Get(0), "blauw");
    Combo->SetItemIndex(Combo->GetItems()->IndexOf("rood"));
    EXPECT_EQ(Combo->GetText(), "rood");
    // Add on a sorted list inserts in order. aqua goes before blauw, and ItemIndex moves by one so
    // it still points at rood.
    Combo->GetItems()->Add("aqua");
    EXPECT_EQ(Combo->GetItems()->Get(0), "aqua");
    EXPECT_EQ(Combo->GetText(), "rood");
    EXPECT_EQ(Combo->GetItems()->Get(Combo->GetItemIndex()), "rood") << "the index follows its line";
    // In the list-only style SetText picks the line holding that text. A text no line holds clears
    // both the index and the text.
    Combo->SetStyle(csDropDownList);
    Combo->SetText("wit");
    EXPECT_EQ(Combo->GetItems()->Get(Combo->GetItemIndex()), "wit");
    Combo->SetText("paars");
    EXPECT_EQ(Combo->GetItemIndex(), -1) << "no line holds it";
    EXPECT_EQ(Combo->GetText(), "");
}

// ---- csSimple ----------------------------------------------------------------------------------

TEST_F(ComboBoxTest, SimpleShowsTheListBelowTheEditPartAndTypingSelectsInIt)
{
    Combo->SetStyle(csSimple);
    Combo->SetBounds(10, 100, 145, 120);
    EXPECT_EQ(Combo->GetHeight(), 120) << "csSimple takes the height it is given";
    ASSERT_NE(Combo->EditPart(), nullptr);
    TCustomListBox* List = Combo->SimpleList();
    ASSERT_NE(List, nullptr);
    // The list fills the rest of the box, from y 21 down to 120, across all 145 pixels.
    EXPECT_EQ(List->GetBoundsRect(), TRect(0, 21, 145, 120)) << "below the edit part's 21 pixels";
    EXPECT_EQ(List->GetItems()->Count(), 10) << "the combo box's own lines";
    Show();
    Combo->SetFocus();
    struct Case { const char* Typed; int Index; const char* Text; };
    // Each line types on; the list selects the first line that begins with the text so far.
    const Case Cases[] = {{"g", 2, "g"}, {"r", 3, "gr"}, {"i", 9, "gri"}, {"x", -1, "grix"}, {"\b", 9, "gri"}};
    for (const Case& C : Cases) {
        if (C.Typed[0] == '\b') Key(VK_BACK);
        else Type(C.Typed);
        EXPECT_EQ(Combo->GetText(), C.Text);
        EXPECT_EQ(Combo->GetItemIndex(), C.Index) << C.Text;
        EXPECT_EQ(List->GetItemIndex(), C.Index) << C.Text;
    }
    EXPECT_FALSE(Combo->GetDroppedDown());
    Events.clear();
    // Up and Down step the list from 9 to 8 and back, each firing select. Alt+Down and F4 fire
    // nothing in this style.
    Key(VK_UP);
    EXPECT_EQ(Combo->GetText(), "zwart");
    EXPECT_EQ(List->GetItemIndex(), 8);
    Key(VK_DOWN);
    EXPECT_EQ(Combo->GetText(), "grijs");
    Key(VK_DOWN, drv::modAlt);
    Key(VK_F4);
    EXPECT_FALSE(Combo->GetDroppedDown()) << "nothing drops down";
    EXPECT_EQ(Events, (Ev{"select", "select"}));
    EXPECT_EQ(List->GetTopIndex(), 3) << "the chosen line scrolled into view";
    // A press on a line of the list chooses it and leaves the focus on the combo box.
    After->SetFocus();
    Click(List, 20, 6);  // the top line shown
    EXPECT_TRUE(Combo->Focused());
    EXPECT_EQ(Combo->GetItemIndex(), 3);
    EXPECT_EQ(Combo->GetText(), "groen");
    Pump();
    TPoint O = List->ClientToForm({0, 0});
    EXPECT_EQ(PixelAt(O.X + 60, O.Y + 6), Sys(COLOR_HIGHLIGHT)) << "the chosen line is highlighted";
    TPoint E = Combo->ClientToForm({0, 0});
    EXPECT_EQ(PixelAt(E.X, E.Y + 5), Sys(COLOR_BTNSHADOW)) << "the edit part's own sunken frame";
    SavePng("combobox_simple.png");
    // Lines added later show in the list.
    Combo->GetItems()->Insert(0, "aqua");
    EXPECT_EQ(List->GetItems()->Count(), 11);
    EXPECT_EQ(Combo->GetItemIndex(), 4);
    EXPECT_EQ(List->GetItemIndex(), 4);
    // Back in csDropDown the list is gone and the box returns to its font height of 21.
    Combo->SetStyle(csDropDown);
    EXPECT_EQ(Combo->SimpleList(), nullptr);
    EXPECT_EQ(Combo->GetHeight(), 21);
}

// ---- Owner drawing ------------------------------------------------------------------------------

TEST_F(ComboBoxTest, OwnerDrawnStylesDrawTheBoxAndTheListsLines)
{
    struct Call { int Index; TRect Rect; TOwnerDrawState State; TColor Brush; };
    std::vector<Call> Calls;
    // Records each call's index, rect, state and the brush the box set on the canvas, then fills
    // the rect with that brush.
    Combo->OnDrawItem = [&](TWinControl* Control, int Index, const TRect& R, TOwnerDrawState State) {
        EXPECT_EQ(Control, Combo);
        Calls.push_back({Index, R, State, Combo->GetCanvas()->GetBrush()->GetColor()});
        Combo->GetCanvas()->FillRect(R);
    };
    // The owner-drawn style has no edit part. Its height is ItemHeight plus 6: 16 + 6 = 22, and 18
    // + 6 = 24 after the change.
    Combo->SetStyle(csOwnerDrawFixed);
    EXPECT_EQ(Combo->EditPart(), nullptr);
    EXPECT_EQ(Combo->GetHeight(), 22) << "a line of ItemHeight 16 in the frame";
    Combo->SetItemHeight(18);
    EXPECT_EQ(Combo->GetHeight(), 24);
    Combo->SetItemIndex(1);
    Show();
    Combo->SetFocus();
    Calls.clear();
    Pump();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Index, 1);
    EXPECT_EQ(Calls[0].State, (TOwnerDrawState{odSelected, odFocused, odComboBoxEdit}));
    EXPECT_EQ(Calls[0].Brush, clHighlight);
    EXPECT_EQ(Calls[0].Rect.Height(), 18);
    Calls.clear();
    Key(VK_F4);
    Pump();
    ASSERT_NE(ListWindow(), nullptr);
    EXPECT_EQ(ListWindow()->Bounds.Height(), 8 * 18 + 2) << "DropDownCount lines of ItemHeight";
    // The list's last painting: its eight lines (the box repaints too).
    std::erase_if(Calls, [](const Call& C) { return C.State.Contains(odComboBoxEdit); });
    ASSERT_GE(Calls.size(), 8u);
    Calls.erase(Calls.begin(), Calls.end() - 8);
    for (int I = 0; I < 8; ++I) {
        EXPECT_EQ(Calls[size_t(I)].Index, I);
        EXPECT_EQ(Calls[size_t(I)].Rect.Top, 1 + 18 * I);
        EXPECT_EQ(Calls[size_t(I)].State, (I == 1 ? TOwnerDrawState{odSelected, odFocused} : TOwnerDrawState{}));
    }
    Key(VK_ESCAPE);

    // Varying heights: measured once each, the list as high as its first DropDownCount lines.
    int Measured = 0;
    Combo->OnMeasureItem = [&](TWinControl*, int Index, int& Height) {
        Height = Index % 2 ? 30 : 15;
        ++Measured;
    };
    Combo->SetStyle(csOwnerDrawVariable);
    Combo->SetDropDownCount(4);
    Calls.clear();
    Key(VK_F4);
    Pump();
    ASSERT_NE(ListWindow(), nullptr);
    // DropDownCount 4 gives four lines, 15 + 30 + 15 + 30, plus the two-pixel frame.
    EXPECT_EQ(ListWindow()->Bounds.Height(), 15 + 30 + 15 + 30 + 2);
    ASSERT_GE(Calls.size(), 4u);
    EXPECT_EQ(Calls[3].Rect, TRect(1, 1 + 60, Calls[3].Rect.Right, 1 + 90));
    for (int I = 0; I < 7; ++I) Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Combo->GetItemIndex(), 8) << "from line 1 seven lines on";
    // Ten lines and at most ten measure calls.
    EXPECT_LE(Measured, 10) << "each line measured when first shown, once";
}

TEST_F(ComboBoxTest, OwnerDrawnListWithoutAHandlerDrawsItsText)
{
    Combo->SetStyle(csOwnerDrawFixed);
    Combo->SetItemHeight(13);
    Show();
    Combo->SetFocus();
    Key(VK_F4);
    Key(VK_DOWN);
    Pump();
    const drv::HeadlessWindow* W = ListWindow();
    ASSERT_NE(W, nullptr);
    const gfx::Surface& S = W->Pixels;
    EXPECT_EQ(S.At(60, 1 + 13 + 6), Sys(COLOR_WINDOW)) << "line 1";
    int Ink = 0, Highlight = 0;  // line 0, the one Down went to
    for (int Y = 1; Y < 1 + 13; ++Y)
        for (int X = 2; X < 60; ++X) {
            Ink += S.At(X, Y) != Sys(COLOR_HIGHLIGHT);
            Highlight += S.At(X, Y) == Sys(COLOR_HIGHLIGHT);
        }
    EXPECT_GT(Ink, 10) << "the hot line's text";
    EXPECT_GT(Highlight, 20) << "on the highlight";
}
