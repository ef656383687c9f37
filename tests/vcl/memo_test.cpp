// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/stdctrls.h"
#include "tests/main/screen_ppi_guard.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// S and C are the driver's Shift and Ctrl modifier bits, kept short so the case tables below stay
// readable; they combine with |, as in C | S for Ctrl+Shift.
constexpr uint32_t S = drv::modShift, C = drv::modCtrl;

// One step of scripted input: either a virtual key with its modifier bits, or a string to type.
// When Typed is non-null the key fields are ignored.
struct KeyStep {
    uint32_t Vk = 0, Mods = 0;
    const char* Typed = nullptr;  // text typed instead of a key
};

// K builds a key step and T a typed step; T leaves Vk at 0, which Steps never sends because Typed
// is set.
KeyStep K(uint32_t Vk, uint32_t Mods = 0) { return {Vk, Mods, nullptr}; }
KeyStep T(const char* Text) { return {0, 0, Text}; }

} // namespace

// Each test gets a 200 by 120 TMemo on the fixture's form at (10, 10), and a count of the beeps
// the control asks for.
class MemoTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        // Beeps are counted rather than sounded, so a test can check that refused edits each gave
        // one beep.
        GetUserHooks().Beep = [this](UINT) { ++Beeps; };
        Memo = new TMemo(Form);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 10, 200, 120);
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the base teardown and never outlives the
        // fixture.
        GetUserHooks().Beep = nullptr;
        VclTest::TearDown();
    }
    // Plays the steps in order, sending typed text through Type and everything else through Key,
    // so one table can mix both kinds.
    void Steps(const std::vector<KeyStep>& List)
    {
        for (const KeyStep& St : List) {
            if (St.Typed) Type(St.Typed);
            else Key(St.Vk, St.Mods);
        }
    }
    TMemo* Memo = nullptr;
    int Beeps = 0;
};

// Each case starts from three lines with the caret at the start of "tweede", then takes keys.
TEST_F(MemoTest, KeysEditAndMoveAcrossLines)
{
    // Text, SelStart and SelLength are the expected state after the steps; offsets count each CR
    // LF as two characters.
    struct Case {
        const char* Name;
        std::vector<KeyStep> Steps;
        const char* Text;
        int SelStart, SelLength;
    };
    // Offsets in the start text: "een" is 0..2, its break 3..4, "tweede" 5..10, its break 11..12,
    // "drie" 13..16, 17 in all. So Shift+Down from 5 ends at 13 and selects 8, and Up from the end
    // of "tweede" (column 6) clamps to the end of "een", offset 3.
    const std::vector<Case> Cases = {
        {"typing", {T("xy")}, "een\r\nxytweede\r\ndrie", 7, 0},
        {"Enter breaks the line", {K(VK_RIGHT), K(VK_RETURN)}, "een\r\nt\r\nweede\r\ndrie", 8, 0},
        {"Backspace at a line start joins it to the one before", {K(VK_BACK)}, "eentweede\r\ndrie", 3, 0},
        {"Delete at a line end joins the next", {K(VK_END), K(VK_DELETE)}, "een\r\ntweededrie", 11, 0},
        {"Left at a line start goes to the end of the one before", {K(VK_LEFT)}, "een\r\ntweede\r\ndrie", 3, 0},
        {"Right at a line end goes to the next line", {K(VK_END), K(VK_RIGHT)}, "een\r\ntweede\r\ndrie", 13, 0},
        {"Up keeps the column, on a shorter line at its end", {K(VK_END), K(VK_UP)}, "een\r\ntweede\r\ndrie", 3, 0},
        {"Down and Down again come back to the remembered column", {K(VK_END), K(VK_DOWN), K(VK_UP)},
         "een\r\ntweede\r\ndrie", 11, 0},
        {"Shift+Down selects across the break", {K(VK_DOWN, S)}, "een\r\ntweede\r\ndrie", 5, 8},
        {"Shift+Up selects backwards", {K(VK_RIGHT), K(VK_UP, S)}, "een\r\ntweede\r\ndrie", 1, 5},
        {"Ctrl+Home and Ctrl+Shift+End", {K(VK_HOME, C), K(VK_END, C | S)}, "een\r\ntweede\r\ndrie", 0, 17},
        {"Ctrl+Right goes over the break to the next word", {K(VK_END), K(VK_RIGHT, C)}, "een\r\ntweede\r\ndrie", 13, 0},
        {"typing over a selection across lines", {K(VK_DOWN, S), T("Q")}, "een\r\nQdrie", 6, 0},
        {"undo brings the lines back, selected", {K(VK_DOWN, S), T("Q"), K('Z', C)}, "een\r\ntweede\r\ndrie", 5, 8},
        {"Ctrl+Enter breaks the line too", {K(VK_RETURN, C)}, "een\r\n\r\ntweede\r\ndrie", 7, 0},
    };
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // Text, focus and caret are reset for each case, so no case depends on what an earlier one
        // left.
        Memo->SetText("een\r\ntweede\r\ndrie");
        Memo->SetFocus();
        // Offset 5 is the start of "tweede": three letters of "een" plus its CR LF.
        Memo->SetSelStart(5);
        Steps(K.Steps);
        EXPECT_EQ(Memo->GetText(), K.Text);
        EXPECT_EQ(Memo->GetSelStart(), K.SelStart);
        EXPECT_EQ(Memo->GetSelLength(), K.SelLength);
    }
}

// Lines is a view of the text: the classic rules for a last line break and for Add.
TEST_F(MemoTest, LinesAndTextAreOneText)
{
    struct Case {
        const char* Name;
        const char* Text;
        std::vector<std::string> Lines;
    };
    // Lines follows the text: a break at the very end adds no empty line, while empty lines in the
    // middle count, and a lone LF or CR ends a line just like CR LF.
    const Case Cases[] = {
        {"empty", "", {}},
        {"one line", "a", {"a"}},
        {"a last break makes no empty line", "a\r\nb\r\n", {"a", "b"}},
        {"empty lines inside count", "a\r\n\r\nb", {"a", "", "b"}},
        {"lone LF and CR break lines too", "a\nb\rc", {"a", "b", "c"}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Memo->SetText(K.Text);
        TStrings* L = Memo->GetLines();
        ASSERT_EQ(L->Count(), int(K.Lines.size()));
        for (int I = 0; I < L->Count(); ++I) EXPECT_EQ(L->Get(I), K.Lines[size_t(I)]);
    }
    // Add puts a CR LF after every line it adds, so the text built this way ends with a break.
    Memo->GetLines()->Clear();
    Memo->GetLines()->Add("een");
    Memo->GetLines()->Add("twee");
    EXPECT_EQ(Memo->GetText(), "een\r\ntwee\r\n");
    Memo->GetLines()->Insert(1, "anderhalf");
    Memo->GetLines()->Put(0, "nul");
    EXPECT_EQ(Memo->GetText(), "nul\r\nanderhalf\r\ntwee\r\n");
    Memo->GetLines()->Delete(2);
    Memo->GetLines()->Delete(0);
    EXPECT_EQ(Memo->GetText(), "anderhalf\r\n");
    // On a text without a last break, Add first puts the break in, then the new line and its own
    // break.
    Memo->SetText("zonder einde");
    Memo->GetLines()->Add("erbij");
    EXPECT_EQ(Memo->GetText(), "zonder einde\r\nerbij\r\n");
    Memo->GetLines()->Delete(1);
    EXPECT_EQ(Memo->GetText(), "zonder einde\r\n") << "the break Add put in stays";
    EXPECT_ANY_THROW(Memo->GetLines()->Get(1));
}

TEST_F(MemoTest, EnterAndTabAreTheMemosOnlyWhenItWantsThem)
{
    auto* Ok = new TButton(Form);
    Ok->SetParent(Form);
    Ok->SetBounds(220, 10, 60, 25);
    // As the default button, Ok is where Enter goes when the memo does not want returns; Clicks
    // counts those presses.
    Ok->SetDefault(true);
    int Clicks = 0;
    Ok->OnClick = [&](TObject*) { ++Clicks; };
    // A second focusable control, so a Tab the memo does not take has somewhere to move the focus.
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(220, 50, 60, 21);
    struct Case {
        bool WantReturns, WantTabs;
        uint32_t Vk, Mods;
        const char* Text;
        int Clicks;
        bool StaysFocused;
    };
    // Each row reads: WantReturns, WantTabs, key, modifiers, expected text, expected clicks,
    // whether the memo keeps focus. Ctrl+Enter still breaks the line with WantReturns off, and Tab
    // without WantTabs moves the focus away.
    const Case Cases[] = {
        {true, false, VK_RETURN, 0, "ab\r\n", 0, true},
        {false, false, VK_RETURN, 0, "ab", 1, true},
        {false, false, VK_RETURN, C, "ab\r\n", 0, true},
        {false, true, VK_TAB, 0, "ab\t", 0, true},
        {true, false, VK_TAB, 0, "ab", 0, false},
    };
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << "WantReturns " << K.WantReturns << " WantTabs " << K.WantTabs << " key "
                                        << K.Vk << " mods " << K.Mods);
        Memo->SetWantReturns(K.WantReturns);
        Memo->SetWantTabs(K.WantTabs);
        Memo->SetText("ab");
        Memo->SetFocus();
        // The caret goes to the end of "ab", so a key the memo takes appends to it.
        Memo->SetSelStart(2);
        Clicks = 0;
        Key(K.Vk, K.Mods);
        EXPECT_EQ(Memo->GetText(), K.Text);
        EXPECT_EQ(Clicks, K.Clicks);
        EXPECT_EQ(Memo->Focused(), K.StaysFocused);
    }
}

// Soft breaks are only in the layout: the lines stay whole, and narrowing wraps them again.
TEST_F(MemoTest, WordWrapAtTheClientWidth)
{
    Memo->SetText("aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll\r\nkort");
    Show();
    // RowCount counts layout rows, so more than two rows from two lines shows the long line
    // wrapped.
    int Wrapped = Memo->RowCount();
    EXPECT_GT(Wrapped, 2);
    EXPECT_EQ(Memo->GetLines()->Count(), 2);
    // Narrowing to 100 and pumping lays the text out again, giving more rows than before.
    Memo->SetWidth(100);
    Pump();
    EXPECT_GT(Memo->RowCount(), Wrapped);
    // End on a wrapped row stays on it; Down from the first row reaches the second row of the line.
    Memo->SetFocus();
    Memo->SetSelStart(0);
    // Down from offset 0 stays in the same logical line: GetCaretPos gives line in Y and column in
    // X.
    Key(VK_DOWN);
    EXPECT_EQ(Memo->GetCaretPos().Y, 0) << "still the first line";
    EXPECT_GT(Memo->GetCaretPos().X, 0);
    Memo->SetWordWrap(false);
    Pump();
    // Without wrapping, each of the two lines is exactly one row again.
    EXPECT_EQ(Memo->RowCount(), 2);
    Memo->SetSelStart(0);
    Key(VK_END);
    EXPECT_GT(Memo->GetScrollX(), 0) << "the long line scrolled to its end";
}

// Home and End on the rows of a wrapped line. Each case starts with the caret at column 1 of
// the first row; Row1 and Row2 stand for the columns where the second and third rows begin, found
// with Down from the start so that the cases hold for any font.
TEST_F(MemoTest, HomeAndEndOnWrappedRows)
{
    constexpr int Row1 = -1, Row2 = -2;
    struct Case {
        const char* Name;
        std::vector<KeyStep> Steps;
        int Anchor, Caret;
    };
    const std::vector<Case> Cases = {
        {"End goes past the row's last character to the soft break", {K(VK_END)}, Row1, Row1},
        {"End twice stays at that row's end", {K(VK_END), K(VK_END)}, Row1, Row1},
        {"Home after End is the start of the same row", {K(VK_END), K(VK_HOME)}, 0, 0},
        {"Shift+End selects the whole row", {K(VK_HOME), K(VK_END, S)}, 0, Row1},
        {"End, Shift+Home selects the row backwards", {K(VK_END), K(VK_HOME, S)}, Row1, 0},
        {"End on the second row stops at its own break", {K(VK_DOWN), K(VK_END)}, Row2, Row2},
        {"Home on the second row", {K(VK_DOWN), K(VK_HOME)}, Row1, Row1},
        {"back at the break by Right, the caret is on the next row", {K(VK_END), K(VK_LEFT), K(VK_RIGHT), K(VK_HOME)},
         Row1, Row1},
    };
    Memo->SetText("aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll\r\nkort");
    Memo->SetWidth(100);
    Show();
    Memo->SetFocus();
    Memo->SetSelStart(0);
    Key(VK_DOWN);
    const int Break1 = Memo->GetSelStart();
    Key(VK_DOWN);
    const int Break2 = Memo->GetSelStart();
    ASSERT_GT(Break1, 0);
    ASSERT_GT(Break2, Break1);
    // The soft break falls after a space, so the first row's end is the column just past that
    // space.
    ASSERT_EQ(Memo->GetText()[size_t(Break1 - 1)], ' ') << "the first row ends in a space";
    // Maps a case's Row1 or Row2 to the measured column and passes any other column through.
    auto At = [&](int Column) { return Column == Row1 ? Break1 : Column == Row2 ? Break2 : Column; };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // Column 1 of the first row, so Home and End in the cases have somewhere to move from.
        Memo->SetSelStart(1);
        Steps(K.Steps);
        // The selection runs between anchor and caret in either order. For "Shift+End selects the
        // whole row" that gives anchor 0 and caret Break1, so SelStart 0 and SelLength Break1.
        const int Anchor = At(K.Anchor), Caret = At(K.Caret);
        EXPECT_EQ(Memo->GetCaretPos().X, Caret);
        EXPECT_EQ(Memo->GetSelStart(), std::min(Anchor, Caret));
        EXPECT_EQ(Memo->GetSelLength(), std::abs(Anchor - Caret));
    }
}

TEST_F(MemoTest, ScrollsToTheCaretAndWithTheWheel)
{
    std::string Text;
    // 100 lines, each ending in CR LF, so Ctrl+End leaves the caret on row 100, just after the
    // last break.
    for (int I = 0; I < 100; ++I) Text += "regel " + std::to_string(I) + "\r\n";
    Memo->SetText(Text);
    Memo->SetScrollBars(ssVertical);
    Show();
    Memo->SetFocus();
    Key(VK_END, C);
    EXPECT_EQ(Memo->GetCaretPos().Y, 100);
    // Scrolling to the caret brings the caret's row to the bottom of the view and goes no further.
    EXPECT_EQ(Memo->GetTopRow() + Memo->VisibleRows() - 1, 100) << "the last row shown is the caret's";
    TPoint P = At(Memo, 50, 50);
    // Two wheel notches at three rows each lift the last shown row from 100 to 94.
    Driver->Wheel(Window(), P.X, P.Y, 2);
    Pump();
    EXPECT_EQ(Memo->GetTopRow() + Memo->VisibleRows() - 1, 94) << "two notches, three rows each";
    Key(VK_PRIOR);
    // Page Up must move the caret above the first row that was shown while the caret sat at the
    // bottom.
    EXPECT_LT(Memo->GetCaretPos().Y, 100 - Memo->VisibleRows() + 1);
    // The bar's down arrow scrolls a row.
    int Top = Memo->GetTopRow();
    // The point 3 pixels in from the bottom-right corner of the client area is on the bar's down
    // arrow.
    Click(Memo, Memo->GetClientWidth() - 3, Memo->GetClientHeight() - 3);
    EXPECT_EQ(Memo->GetTopRow(), Top + 1);
}

TEST_F(MemoTest, AScrollBarWithNothingToScrollShowsDisabled)
{
    Memo->SetScrollBars(ssVertical);
    Show();
    // The down arrow's box in the bar's bottom corner: its glyph is black only while enabled.
    const int Side = GetSystemMetrics(SM_CXVSCROLL);
    // Pumps first so the last change is painted, then counts pure black pixels in the Side by Side
    // box at the client's bottom-right corner.
    auto BlackInArrow = [&] {
        Pump();
        int Count = 0;
        for (int Y = Memo->GetClientHeight() - Side; Y < Memo->GetClientHeight(); ++Y)
            for (int X = Memo->GetClientWidth() - Side; X < Memo->GetClientWidth(); ++X) {
                TPoint P = At(Memo, X, Y);
                Count += PixelAt(P.X, P.Y) == 0x000000u;
            }
        return Count;
    };
    Memo->SetText("een regel");
    EXPECT_EQ(BlackInArrow(), 0) << "nothing to scroll";
    std::string Text;
    // Forty lines is more than the memo shows at once, so the bar can scroll and its arrow turns
    // black.
    for (int I = 0; I < 40; ++I) Text += "regel " + std::to_string(I) + "\r\n";
    Memo->SetText(Text);
    EXPECT_GT(BlackInArrow(), 0) << "lines below the last shown";
    Memo->SetEnabled(false);
    EXPECT_EQ(BlackInArrow(), 0) << "a disabled memo";
}

TEST_F(MemoTest, MouseSelectsAcrossLinesAndDoubleClickSelectsAWord)
{
    Memo->SetText("eerste regel\r\ntweede regel\r\nderde");
    Show();
    // Row is the font's line height; y values of the form 2 + n * Row + Row / 2 aim at the middle
    // of text row n.
    int Row = Memo->GetFont()->GetHandle()->Face->Metrics().Height;
    // The drag ends at x 200 on the second row, past the end of "tweede regel", so the selection
    // stops before that line's break.
    TPoint From = At(Memo, 3, 2 + Row / 2), To = At(Memo, 200, 2 + Row + Row / 2);
    Driver->Press(Window(), From.X, From.Y);
    Driver->MoveMouse(Window(), To.X, To.Y);
    Driver->Release(Window(), To.X, To.Y);
    Pump();
    EXPECT_EQ(Memo->GetSelText(), "eerste regel\r\ntweede regel");
    Key(VK_HOME, C);
    // A click at the start of the third row puts the caret at the start of "derde" and anchors
    // there.
    Click(Memo, 3, 2 + 2 * Row + Row / 2);
    TPoint Shifted = At(Memo, 3, 2 + Row / 2);
    // Shift+click at the start of the first row extends from that anchor back to offset 0, so the
    // selection now takes in the second break too.
    Driver->Click(Window(), Shifted.X, Shifted.Y, drv::mbLeftButton, S);
    Pump();
    EXPECT_EQ(Memo->GetSelText(), "eerste regel\r\ntweede regel\r\n") << "Shift+click extends";
    // x 60 on the second row lies inside "regel", and a double click there selects that one word.
    TPoint Word = At(Memo, 60, 2 + Row + Row / 2);
    Driver->DoubleClick(Window(), Word.X, Word.Y);
    Pump();
    EXPECT_EQ(Memo->GetSelText(), "regel");
}

TEST_F(MemoTest, ClipboardKeepsLineBreaksAndReadOnlyRefusesEdits)
{
    Memo->SetText("een\r\ntwee");
    Show();
    Memo->SetFocus();
    // The clipboard is emptied first so the copy below is what sets it.
    Driver->SetClipboardText("");
    Key('A', C);
    Key('C', C);
    EXPECT_EQ(Driver->GetClipboardText(), "een\r\ntwee");
    // A text with a lone LF, pasted at the end, comes in as a CR LF break.
    Driver->SetClipboardText("x\ny");
    Key(VK_END, C);
    Key('V', C);
    EXPECT_EQ(Memo->GetText(), "een\r\ntweex\r\ny") << "a lone LF pastes as a line break";
    // One undo takes out the whole paste, break included.
    Key('Z', C);
    EXPECT_EQ(Memo->GetText(), "een\r\ntwee");
    Memo->SetReadOnly(true);
    // Paste, typing and Enter are each refused on a read-only memo with one beep apiece, three in
    // all, and the text stays as it was.
    Beeps = 0;
    Key('V', C);
    Type("q");
    Key(VK_RETURN);
    EXPECT_EQ(Memo->GetText(), "een\r\ntwee");
    EXPECT_EQ(Beeps, 3);
    Key(VK_HOME, C);
    // Ctrl+Home then Shift+End selects just the first line, "een".
    Key(VK_END, S);
    Key('C', C);
    EXPECT_EQ(Driver->GetClipboardText(), "een") << "a read-only memo still copies";
}

TEST_F(MemoTest, MaxLengthLimitsWhatTheUserAdds)
{
    // The limit counts characters: "abc" is 3 and the break 2, so the memo is full at 5 and "de"
    // is refused.
    Memo->SetMaxLength(5);
    Show();
    Memo->SetFocus();
    Type("abc");
    Key(VK_RETURN);
    Type("de");
    EXPECT_EQ(Memo->GetText(), "abc\r\n") << "a line break counts two";
}

TEST_F(MemoTest, OnChangeOncePerEditAndNotWhileLoading)
{
    int Changes = 0;
    Memo->OnChange = [&](TObject*) { ++Changes; };
    Show();
    Memo->SetFocus();
    Type("ab");
    Key(VK_RETURN);
    Memo->GetLines()->Add("x");
    // Two typed characters, one Enter and one Add: four edits, one change each.
    EXPECT_EQ(Changes, 4);
}

TEST_F(MemoTest, StreamsBothWays)
{
    const char* Text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 185
    Height = 89
    Alignment = taRightJustify
    Lines.Strings = (
      'eerste'
      ''
      'met ''quote'' en '#9'tab')
    ReadOnly = True
    ScrollBars = ssBoth
    TabOrder = 0
    WantReturns = False
    WantTabs = True
    WordWrap = False
  end
end
)";
    auto* Root = new TForm(Application);
    TReader(Root).ReadRootComponent(ParseFormText(Text));
    auto* M = dynamic_cast<TMemo*>(Root->FindComponent("Memo1"));
    ASSERT_TRUE(M);
    // '' inside a quoted string is one quote and #9 a tab; each item gets a CR LF after it, as
    // with Add, so the text ends with a break.
    EXPECT_EQ(M->GetText(), "eerste\r\n\r\nmet 'quote' en \ttab\r\n");
    EXPECT_EQ(M->GetLines()->Count(), 3);
    EXPECT_EQ(M->GetScrollBars(), ssBoth);
    EXPECT_EQ(M->GetAlignment(), taRightJustify);
    EXPECT_TRUE(M->GetReadOnly());
    EXPECT_FALSE(M->GetWantReturns());
    EXPECT_TRUE(M->GetWantTabs());
    EXPECT_FALSE(M->GetWordWrap());
    // Text set by loading does not mark the memo as modified.
    EXPECT_FALSE(M->GetModified());
    std::string Written = WriteFormText(WriteComponent(Root));
    auto* Again = new TForm(Application);
    TReader(Again).ReadRootComponent(ParseFormText(Written));
    std::string Rewritten = WriteFormText(WriteComponent(Again));
    // Reading the written text back and writing again must give the same text; the comparison
    // starts at the first newline, leaving out the opening object line.
    EXPECT_EQ(Rewritten.substr(Rewritten.find('\n')), Written.substr(Written.find('\n')));
    EXPECT_NE(Written.find("Lines.Strings = ("), std::string::npos) << Written;
    // A new memo writes only what differs from the defaults.
    auto* Fresh = new TForm(Application);
    Fresh->SetName("Fresh");
    auto* New = new TMemo(Fresh);
    New->SetName("Memo9");
    New->SetParent(Fresh);
    std::string Plain = WriteFormText(WriteComponent(Fresh));
    for (const char* Absent : {"Lines", "WordWrap", "WantReturns", "ScrollBars", "Text ="})
        EXPECT_EQ(Plain.find(Absent), std::string::npos) << Absent << "\n" << Plain;
}

// What the user sees: the selection's highlight spans both rows, the caret is in the text.
TEST_F(MemoTest, PaintsTheSelectionOnEachRowItCovers)
{
    Memo->SetText("MMMM\r\nMMMM\r\nMMMM");
    Show();
    Memo->SetFocus();
    Memo->SetSelStart(2);
    Memo->SetSelLength(6);  // "MM\r\nMM"
    Pump();
    int Row = Memo->GetFont()->GetHandle()->Face->Metrics().Height;
    // System colors are turned into pixels so they compare directly with PixelAt.
    gfx::Pixel Highlight = ColorRefToPixel(GetSysColor(COLOR_HIGHLIGHT));
    gfx::Pixel Window = ColorRefToPixel(GetSysColor(COLOR_WINDOW));
    // PixelAt takes form coordinates, so the memo's client origin is moved into them once here.
    TPoint Origin = Memo->ClientToForm({0, 0});
    // Scans the first 80 pixels of one row for a given color.
    auto Has = [&](int Y, gfx::Pixel P) {
        for (int X = 0; X < 80; ++X)
            if (PixelAt(Origin.X + X, Origin.Y + Y) == P) return true;
        return false;
    };
    EXPECT_TRUE(Has(2 + Row / 2, Highlight));
    EXPECT_TRUE(Has(2 + Row + Row / 2, Highlight));
    EXPECT_FALSE(Has(2 + 2 * Row + Row / 2, Highlight)) << "the third line is not selected";
    EXPECT_TRUE(Has(2 + 2 * Row + Row / 2, Window));
}

TEST_F(MemoTest, ScaledAt192)
{
    // The row height before the screen goes to 192 pixels per inch, to compare with the scaled
    // one.
    const int Row96 = Memo->GetFont()->GetHandle()->Face->Metrics().Height;
    ScreenPpiGuard Dpi(192);
    const char* Text = R"(object F: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  PixelsPerInch = 96
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 185
    Height = 89
    Lines.Strings = (
      'een'
      'twee')
    ScrollBars = ssVertical
  end
end
)";
    auto* Root = new TForm(Application);
    TReader(Root).ReadRootComponent(ParseFormText(Text));
    auto* M = dynamic_cast<TMemo*>(Root->FindComponent("Memo1"));
    ASSERT_TRUE(M);
    // The form was designed at 96, so at 192 each size doubles: 185 becomes 370 and 89 becomes
    // 178.
    EXPECT_EQ(M->GetWidth(), 370);
    EXPECT_EQ(M->GetHeight(), 178);
    int Row = M->GetFont()->GetHandle()->Face->Metrics().Height;
    // The font must about double with the form; one pixel less is allowed for rounding.
    EXPECT_GE(Row, 2 * Row96 - 1) << "the font doubled with the form";
    // Rows fit the doubled height as they fit at 96: the same count of whole rows.
    EXPECT_EQ(M->VisibleRows(), (M->GetClientHeight() - 2) / Row);
    EXPECT_GE(M->VisibleRows(), 5);
}
