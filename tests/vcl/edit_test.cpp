// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/stdctrls.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Modifier masks for the key tables below: S holds drv::modShift, C holds drv::modCtrl, and C | S
// holds both.
constexpr uint32_t S = drv::modShift, C = drv::modCtrl;

// An edit box whose descendant asks for an alignment style, as a numeric box does.
class TAlignedEdit : public TEdit {
public:
    // The style bits are only stored here; they reach the window when CreateParams runs as the
    // window is made.
    TAlignedEdit(TComponent* AOwner, DWORD AStyle) : TEdit(AOwner), FStyle(AStyle) {}

protected:
    // The base params are built first and FStyle is OR-ed in afterwards, so the alignment bits are
    // added to the base style rather than overwritten by it.
    void CreateParams(TCreateParams& Params) override
    {
        TEdit::CreateParams(Params);
        Params.Style |= FStyle;
    }

private:
    DWORD FStyle;
};

// Converts a system colour index to the pixel format PixelAt returns, so screen pixels can be
// compared directly with system colours.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// Selection start, length and caret of an edit box.
struct Sel {
    // Start and Length give the selected span and Caret says which end is active; selecting two
    // words backwards from the end of "hello world foo" gives {6, 9, 6}, with the caret at the
    // start.
    int Start, Length, Caret;
    // The defaulted equality compares all three fields, which lets EXPECT_EQ compare whole Sel
    // values.
    bool operator==(const Sel&) const = default;
};

// Google Test finds this overload by argument-dependent lookup, so a failing Sel comparison prints
// named fields instead of raw bytes.
void PrintTo(const Sel& V, std::ostream* Os)
{
    *Os << "{start " << V.Start << ", length " << V.Length << ", caret " << V.Caret << "}";
}

} // namespace

// Fixture for edit boxes on the shared form: it counts beeps through the user hook, and OnChange
// calls of the box CountChanges picked; both counters start at zero in each test.
class EditTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        // The hook captures this, so it has to be cleared in TearDown before the fixture is gone.
        GetUserHooks().Beep = [this](UINT) { ++Beeps; };
    }
    void TearDown() override
    {
        // Cleared before the base teardown runs, so nothing after this point reaches the fixture's
        // Beeps counter.
        GetUserHooks().Beep = nullptr;
        VclTest::TearDown();
    }

    // Args follow the owner in the constructor call, which lets TAlignedEdit receive its style;
    // every box is made 21 pixels high, and W defaults to 121.
    template <class T = TEdit, class... A>
    T* MakeEdit(int X, int Y, int W = 121, A... Args)
    {
        auto* E = new T(Form, Args...);
        // Form is both owner and parent; boxes stay on the form unless a test deletes them.
        E->SetParent(Form);
        E->SetBounds(X, Y, W, 21);
        return E;
    }
    // A shown, focused box holding "Delft" with the caret at its end: where the table tests start.
    TEdit* FocusedDelft()
    {
        TEdit* E = MakeEdit(10, 10);
        Show();
        E->SetFocus();
        E->SetText("Delft");
        // The caret is moved explicitly to 5, after the final 't', the start position every table
        // case assumes.
        E->SetSelStart(5);
        return E;
    }
    void CountChanges(TEdit* E)
    {
        // Replaces any earlier OnChange handler; the check on Sender confirms each counted event
        // comes from this box.
        E->OnChange = [this, E](TObject* Sender) {
            EXPECT_EQ(Sender, E);
            ++Changes;
        };
    }
    // Client x of the boundary before byte Pos of an unscrolled, left-aligned text (a click
    // there lands on that boundary, however narrow the letters around it).
    static int XOf(TEdit* E, int Pos)
    {
        auto Adv = gfx::Font::Get(E->GetFont()->Description())->Advances(E->GetText());
        // The first boundary is taken as x = 1 and each byte's advance is added in turn: XOf(E, 0)
        // is 1 and XOf(E, 3) is 1 plus the advances of the first three bytes. Pos must not exceed
        // the text length, since Adv is indexed by byte.
        int X = 1;
        for (int I = 0; I < Pos; ++I) X += Adv[size_t(I)];
        return X;
    }
    void Press(TControl* Ctl, int X, int Y, uint32_t Mods = 0)
    {
        // At maps the control's client coordinates to window coordinates; Pump lets the press be
        // handled before the caller checks anything.
        TPoint P = At(Ctl, X, Y);
        Driver->Press(Window(), P.X, P.Y, drv::mbLeftButton, Mods);
        Pump();
    }
    void Release(TControl* Ctl, int X, int Y)
    {
        TPoint P = At(Ctl, X, Y);
        Driver->Release(Window(), P.X, P.Y);
        Pump();
    }
    // A plain click: press and release at the same point, with Mods held during the press.
    void ClickWith(TControl* Ctl, int X, int Y, uint32_t Mods)
    {
        Driver->AdvanceClock(1000);  // never the second half of a double click
        Press(Ctl, X, Y, Mods);
        Release(Ctl, X, Y);
    }
    // Leftmost and rightmost client x of the control whose pixels differ from Back, over
    // the text rows.
    std::pair<int, int> InkSpan(TWinControl* Ctl, gfx::Pixel Back)
    {
        // Starting with Lo above Hi means a control with no differing pixel returns Lo > Hi, which
        // the alignment test rejects with ASSERT_LE.
        int Lo = INT32_MAX, Hi = -1;
        for (int Y = 0; Y < Ctl->GetClientHeight(); ++Y)
            for (int X = 0; X < Ctl->GetClientWidth(); ++X) {
                TPoint P = At(Ctl, X, Y);
                // Every client pixel is scanned, so a caret or selection drawn in the box would
                // count as ink too.
                if (PixelAt(P.X, P.Y) != Back) {
                    Lo = std::min(Lo, X);
                    Hi = std::max(Hi, X);
                }
            }
        return {Lo, Hi};
    }
    // Reads the three values the selection tables compare.
    static Sel SelOf(TEdit* E) { return {E->GetSelStart(), E->GetSelLength(), E->CaretPos()}; }

    int Changes = 0;
    int Beeps = 0;
};

TEST_F(EditTest, TypingBackspaceAndDeleteEditAtTheCaretWithOneChangeEach)
{
    TEdit* E = MakeEdit(10, 10);
    Show();
    // The first box on the form has focus after Show without any SetFocus call.
    ASSERT_TRUE(E->Focused());
    CountChanges(E);
    Type("abc");
    EXPECT_EQ(E->GetText(), "abc");
    EXPECT_EQ(E->CaretPos(), 3);
    // One OnChange per typed character.
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(E->GetModified());

    Key(VK_LEFT);
    Key(VK_BACK);
    EXPECT_EQ(E->GetText(), "ac");
    EXPECT_EQ(E->CaretPos(), 1);
    Key(VK_DELETE);
    EXPECT_EQ(E->GetText(), "a");
    // Five changes: three typed letters, the Backspace and the Delete.
    EXPECT_EQ(Changes, 5);

    Key(VK_DELETE);  // at the end: nothing to delete
    Key(VK_HOME);
    Key(VK_BACK);  // at the start: nothing either
    EXPECT_EQ(E->GetText(), "a");
    EXPECT_EQ(Changes, 5) << "an edit that changes nothing raises no OnChange";

    Type("\xC3\xA9");  // UTF-8 e-acute arrives as one cp1252 byte
    // After Home the caret is at 0, so the byte lands before 'a'; the literal is split because
    // "\xE9a" would be read as a single hex escape.
    EXPECT_EQ(E->GetText(), "\xE9" "a");
}

TEST_F(EditTest, KeyboardMovesAndExtendsTheSelection)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<uint32_t, uint32_t>> Keys;
        Sel Expected;
    };
    // "hello world foo": words at 0-5, 6-11, 12-15.
    const Case Cases[] = {
        {"Shift+Right from Home", {{VK_HOME, 0}, {VK_RIGHT, S}, {VK_RIGHT, S}, {VK_RIGHT, S}}, {0, 3, 3}},
        {"Shift+End, then Shift+Left", {{VK_HOME, 0}, {VK_END, S}, {VK_LEFT, S}}, {0, 14, 14}},
        {"Ctrl+Right goes to the next word's start", {{VK_HOME, 0}, {VK_RIGHT, C}, {VK_RIGHT, C}}, {12, 0, 12}},
        {"Ctrl+Right at the last word goes to the end", {{VK_HOME, 0}, {VK_RIGHT, C}, {VK_RIGHT, C}, {VK_RIGHT, C}},
         {15, 0, 15}},
        {"Ctrl+Left from the end", {{VK_END, 0}, {VK_LEFT, C}}, {12, 0, 12}},
        {"Ctrl+Shift+Left selects words backwards", {{VK_END, 0}, {VK_LEFT, C | S}, {VK_LEFT, C | S}}, {6, 9, 6}},
        {"Left collapses a selection to its start", {{VK_END, 0}, {VK_LEFT, C | S}, {VK_LEFT, 0}}, {12, 0, 12}},
        {"Right collapses a selection to its end", {{VK_HOME, 0}, {VK_RIGHT, C | S}, {VK_RIGHT, 0}}, {6, 0, 6}},
        {"Shift+Home from the middle", {{VK_HOME, 0}, {VK_RIGHT, C}, {VK_HOME, S}}, {0, 6, 0}},
        {"Ctrl+A selects all with the caret at the end", {{VK_HOME, 0}, {'A', C}}, {0, 15, 15}},
        {"Down and Up move like Right and Left", {{VK_HOME, 0}, {VK_DOWN, 0}, {VK_DOWN, 0}, {VK_UP, S}}, {1, 1, 1}},
        {"Left at the start stays", {{VK_HOME, 0}, {VK_LEFT, 0}}, {0, 0, 0}},
    };
    TEdit* E = MakeEdit(10, 10);
    E->SetText("hello world foo");
    Show();
    // Counting starts after SetText, so only changes made by the keys count, and the final check
    // expects none.
    CountChanges(E);
    // The cases run one after another on the same box; each starts with Home or End so it does not
    // depend on where the previous case left the caret.
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        for (auto [Vk, Mods] : K.Keys) Key(Vk, Mods);
        // For example, Down twice from Home puts the caret at 2, and Shift+Up moves it back to 1
        // with the anchor left at 2, giving {1, 1, 1}.
        EXPECT_EQ(SelOf(E), K.Expected);
    }
    EXPECT_EQ(E->GetText(), "hello world foo");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Beeps, 0);
}

TEST_F(EditTest, MousePlacesExtendsDragsAndDoubleClickSelectsAWord)
{
    // XOf assumes unscrolled text, so the whole line must fit in this 200-pixel box.
    TEdit* E = MakeEdit(10, 10, 200);
    E->SetText("hello world foo");
    Show();
    // A client row inside the text line, used for every pointer action here.
    const int Y = 6;

    ClickWith(E, XOf(E, 3), Y, 0);
    EXPECT_EQ(SelOf(E), (Sel{3, 0, 3})) << "a click places the caret at the nearest boundary";
    ClickWith(E, XOf(E, 8), Y, S);
    // The anchor stays at 3 from the first click and the caret moves to 8, so 5 bytes are
    // selected.
    EXPECT_EQ(SelOf(E), (Sel{3, 5, 8})) << "Shift+click extends from the anchor";
    ClickWith(E, XOf(E, 1), Y, 0);
    EXPECT_EQ(SelOf(E), (Sel{1, 0, 1})) << "a plain click clears the selection";

    // The clock advance keeps this press from pairing with the earlier click into a double click.
    Driver->AdvanceClock(1000);
    Press(E, XOf(E, 9), Y);
    Move(E, XOf(E, 7), Y);
    Move(E, XOf(E, 2), Y);
    Release(E, XOf(E, 2), Y);
    // The press at 9 fixes the anchor and the pointer ends at 2, so the selection runs from 2 to 9
    // with the caret at 2.
    EXPECT_EQ(SelOf(E), (Sel{2, 7, 2})) << "a drag selects from the press to the pointer";
    Move(E, XOf(E, 12), Y);
    EXPECT_EQ(SelOf(E), (Sel{2, 7, 2})) << "moving after the release selects nothing";

    Driver->AdvanceClock(1000);
    TPoint P = At(E, XOf(E, 8), Y);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    // Position 8 lies inside "world", which spans 6 to 11; the caret goes to the word's end.
    EXPECT_EQ(SelOf(E), (Sel{6, 5, 11})) << "a double click selects the word under the pointer";
    EXPECT_EQ(E->GetSelText(), "world");

    Driver->AdvanceClock(1000);
    P = At(E, XOf(E, 5) - 1, Y);  // the right edge of "hello"'s last letter
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    // One pixel left of boundary 5 is still inside the 'o', so the word picked is "hello" rather
    // than the run of space after it.
    EXPECT_EQ(E->GetSelText(), "hello");
}

TEST_F(EditTest, ClipboardRoundTripKeepsAccentsAndPastesOneLine)
{
    TEdit* A = MakeEdit(10, 10);
    TEdit* B = MakeEdit(10, 40);
    A->SetText("Caf\xE9 Z\xFCrich");
    Show();
    CountChanges(B);
    // A was made first and has focus, so Ctrl+A and Ctrl+C copy all of its text.
    Key('A', C);
    Key('C', C);
    EXPECT_EQ(Driver->GetClipboardText(), "Caf\xC3\xA9 Z\xC3\xBCrich") << "the clipboard holds UTF-8";

    B->SetFocus();
    Key('V', C);
    // Pasting turns the UTF-8 sequences back into single cp1252 bytes.
    EXPECT_EQ(B->GetText(), "Caf\xE9 Z\xFCrich");
    EXPECT_EQ(Changes, 1) << "one paste, one OnChange";
    EXPECT_TRUE(B->GetModified());

    Driver->SetClipboardText("first\r\nsecond");
    Key('A', C);
    Key(VK_INSERT, S);
    // Ctrl+A came first, so the paste replaces the whole text rather than adding to it.
    EXPECT_EQ(B->GetText(), "first") << "a line break ends what is pasted";

    Key(VK_HOME);
    // From Home, Ctrl+Shift+Right selects up to the next word start, which for the single word
    // "first" is the text's end.
    Key(VK_RIGHT, C | S);
    Key(VK_INSERT, C);
    EXPECT_EQ(Driver->GetClipboardText(), "first") << "Ctrl+Insert copies";
    Key(VK_LEFT, S);
    Key(VK_DELETE, S);
    EXPECT_EQ(Driver->GetClipboardText(), "firs") << "Shift+Delete cuts";
    // Shift+Left had shrunk the selection to "firs"; cutting it leaves only "t".
    EXPECT_EQ(B->GetText(), "t");
    Key('A', C);
    Key('X', C);
    EXPECT_EQ(Driver->GetClipboardText(), "t");
    EXPECT_EQ(B->GetText(), "");
    // Four changes: the two pastes and the two cuts.
    EXPECT_EQ(Changes, 4);

    Driver->SetClipboardText("ab\xE2\x82\xAC");  // the euro sign has a cp1252 byte, 0x80
    B->Perform(WM_PASTE);
    EXPECT_EQ(B->GetText(), "ab\x80");
    B->SelectAll();
    B->Perform(WM_CUT);
    EXPECT_EQ(B->GetText(), "");
    // The cut turns the byte back into its three-byte UTF-8 sequence on the clipboard.
    EXPECT_EQ(Driver->GetClipboardText(), "ab\xE2\x82\xAC");
}

TEST_F(EditTest, ReadOnlyBoxCopiesButNeverChanges)
{
    TEdit* E = MakeEdit(10, 10);
    E->SetText("12345");
    E->SetReadOnly(true);
    Show();
    CountChanges(E);
    Key(VK_HOME);
    Key(VK_RIGHT, S);
    Key(VK_RIGHT, S);
    EXPECT_EQ(SelOf(E), (Sel{0, 2, 2})) << "caret and selection still work";
    Key('C', C);
    EXPECT_EQ(Driver->GetClipboardText(), "12");

    Driver->SetClipboardText("zz");
    Key('X', C);
    Key('V', C);
    Type("a");
    Key(VK_BACK);
    Key(VK_DELETE);
    Key(VK_DELETE, S);
    Key(VK_INSERT, S);
    // The same edits are also sent as messages, so both the key route and the message route must
    // be refused.
    E->Perform(WM_CUT);
    E->Perform(WM_PASTE);
    E->Perform(WM_CLEAR);
    Pump();
    EXPECT_EQ(E->GetText(), "12345");
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(E->GetModified());
    EXPECT_EQ(Driver->GetClipboardText(), "zz") << "a refused cut copies nothing";
    // Only "at least one" beep is checked, since several of the refused keys and messages may each
    // beep.
    EXPECT_GT(Beeps, 0);

    E->SetTextBuf("678");
    EXPECT_EQ(E->GetText(), "678") << "the program still writes the box";
    // A program write raises OnChange once, as in any box.
    EXPECT_EQ(Changes, 1);
}

TEST_F(EditTest, OnChangeOncePerEditAndPerSetTextBuf)
{
    TEdit* E = MakeEdit(10, 10);
    Show();
    CountChanges(E);
    E->SetTextBuf("abc");
    E->SetTextBuf("abc");
    EXPECT_EQ(Changes, 2) << "SetTextBuf raises OnChange even with an equal text";
    E->SetText("abc");
    EXPECT_EQ(Changes, 2) << "SetText compares first";
    E->SetText("abd");
    EXPECT_EQ(Changes, 3);

    Key(VK_END);
    Type("x");
    ASSERT_TRUE(E->GetModified());
    E->SetTextBuf("wxyz");
    EXPECT_EQ(SelOf(E), (Sel{0, 0, 0})) << "WM_SETTEXT puts the caret at the start";
    EXPECT_FALSE(E->GetModified());

    Changes = 0;
    Key('A', C);
    Type("q");
    EXPECT_EQ(E->GetText(), "q");
    EXPECT_EQ(Changes, 1) << "typing over a selection is one edit";
    E->SelectAll();
    // SetSelText replaces the whole selection with "12", the second change.
    E->SetSelText("12");
    E->SetSelStart(1);
    E->SetSelLength(1);
    EXPECT_EQ(E->GetSelText(), "2");
    // Start 1 and length 1 select "2"; WM_CLEAR deletes it, the third change.
    E->Perform(WM_CLEAR);
    EXPECT_EQ(E->GetText(), "1");
    EXPECT_EQ(Changes, 3);
    E->Clear();
    EXPECT_EQ(E->GetText(), "");
    // Clear empties the box, the fourth change.
    EXPECT_EQ(Changes, 4);
}

TEST_F(EditTest, MaxLengthLimitsTypingAndPasteButNotTheProgram)
{
    TEdit* E = MakeEdit(10, 10);
    E->SetMaxLength(5);
    Show();
    Type("abcdefg");
    EXPECT_EQ(E->GetText(), "abcde");
    // Seven letters with room for five: "f" and "g" are each refused with one beep.
    EXPECT_EQ(Beeps, 2);

    Key(VK_HOME);
    Key(VK_RIGHT, S);
    Key(VK_RIGHT, S);
    // Shift+Right twice selected "ab", so replacing it with one letter frees a byte.
    Type("X");
    EXPECT_EQ(E->GetText(), "Xcde") << "typing over a selection makes room";
    Driver->SetClipboardText("123456");
    Key(VK_END);
    Key('V', C);
    // "Xcde" leaves one byte of room, so only "1" of "123456" goes in.
    EXPECT_EQ(E->GetText(), "Xcde1") << "a paste is cut to the room left";

    E->SetTextBuf("abcdefgh");
    // Program writes are not held to MaxLength.
    EXPECT_EQ(E->GetText(), "abcdefgh");
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretVisible)
{
    TEdit* E = MakeEdit(10, 10, 80);
    Show();
    const std::string Long = std::string(40, 'm') + "END";
    Type(Long);
    // 43 bytes: 40 'm' and "END", far wider than the 80-pixel box.
    const int N = int(Long.size());
    // A click two pixels inside the right edge reads back which byte is shown there, which the
    // test uses to tell how far the text is scrolled.
    const int RightEdge = E->GetClientWidth() - 2;

    ClickWith(E, RightEdge, 6, 0);
    // A caret at 41 or beyond means the end of the text is in view.
    EXPECT_GE(E->CaretPos(), N - 2) << "after typing, the text's end is in view";
    Key(VK_HOME);
    ClickWith(E, RightEdge, 6, 0);
    EXPECT_LT(E->CaretPos(), 15) << "Home scrolls back to the start";

    // Dragging past the right edge keeps selecting and scrolling.
    Key(VK_HOME);
    Driver->AdvanceClock(1000);
    Press(E, 2, 6);
    // Successive moves alternate between 30 and 31 pixels past the right edge, so each goes to a
    // new point while the pointer stays outside the box.
    for (int I = 0; I < 60; ++I) Move(E, E->GetClientWidth() + 30 + (I % 2), 6);
    Release(E, E->GetClientWidth() + 30, 6);
    // The press near the left edge set the anchor at 0, and the drag carried the caret to N, the
    // text's end.
    EXPECT_EQ(SelOf(E), (Sel{0, N, N}));
    ClickWith(E, RightEdge, 6, 0);
    EXPECT_GE(E->CaretPos(), N - 2) << "the drag scrolled the text";
}

TEST_F(EditTest, AlignmentStylesPlaceShortText)
{
    struct Case {
        const char* Name;
        DWORD Style;
    };
    const Case Cases[] = {{"left", ES_LEFT}, {"right", ES_RIGHT}, {"centre", ES_CENTER}};
    std::vector<TEdit*> Edits;
    int Y = 10;
    for (const Case& K : Cases) {
        // The style reaches TAlignedEdit through MakeEdit's extra Args.
        Edits.push_back(MakeEdit<TAlignedEdit>(10, Y, 121, K.Style));
        Edits.back()->SetText("42");
        Edits.back()->SetTabStop(false);  // nothing focused: no caret in the pictures
        Y += 30;
    }
    Show();
    for (size_t I = 0; I < Edits.size(); ++I) {
        SCOPED_TRACE(Cases[I].Name);
        TEdit* E = Edits[I];
        // Ink is measured against the window colour, the box's background.
        auto [Lo, Hi] = InkSpan(E, Sys(COLOR_WINDOW));
        int W = E->GetClientWidth();
        ASSERT_LE(Lo, Hi) << "the text is drawn";
        switch (Cases[I].Style) {
        case ES_LEFT:
            // Left-aligned text starts within the first few client columns.
            EXPECT_LE(Lo, 3);
            break;
        case ES_RIGHT:
            // Right-aligned text ends within four columns of the edge and starts past the middle.
            EXPECT_GE(Hi, W - 4);
            EXPECT_GT(Lo, W / 2);
            break;
        default:
            // Centred text: the ink's midpoint lies within 2 pixels of the client centre.
            EXPECT_NEAR((Lo + Hi) / 2, W / 2, 2);
            break;
        }
    }
    // Edits follows the order of Cases, so index 1 is the right-aligned box.
    TEdit* Right = Edits[1];
    ClickWith(Right, 3, 6, 0);
    EXPECT_EQ(Right->CaretPos(), 0) << "a click left of right-aligned text is before it";
    ClickWith(Right, Right->GetClientWidth() - 2, 6, 0);
    // A click near the right edge lands after "42", at 2.
    EXPECT_EQ(Right->CaretPos(), 2);
}

TEST_F(EditTest, AutoSelectOnTabButAClickPlacesTheCaret)
{
    TEdit* A = MakeEdit(10, 10);
    TEdit* B = MakeEdit(10, 40);
    TEdit* NoAuto = MakeEdit(10, 70);
    A->SetText("first");
    B->SetText("second");
    NoAuto->SetText("third");
    NoAuto->SetAutoSelect(false);
    Show();
    Key(VK_TAB);
    EXPECT_TRUE(B->Focused()) << "Tab is left to the form";
    // B selects all six bytes on entry by Tab, with AutoSelect left as the box was made.
    EXPECT_EQ(SelOf(B), (Sel{0, 6, 6}));
    Key(VK_TAB);
    EXPECT_TRUE(NoAuto->Focused());
    // NoAuto keeps no selection when Tab enters it.
    EXPECT_EQ(NoAuto->GetSelLength(), 0);

    ClickWith(A, XOf(A, 2), 6, 0);
    EXPECT_TRUE(A->Focused());
    // A click that moves focus into A places the caret at 2 instead of selecting all.
    EXPECT_EQ(SelOf(A), (Sel{2, 0, 2}));

    // Selecting all would scroll a long text to its end before the click is placed.
    NoAuto->SetAutoSelect(true);
    NoAuto->SetText(std::string(60, 'x'));
    ClickWith(NoAuto, XOf(NoAuto, 2), 6, 0);
    EXPECT_TRUE(NoAuto->Focused());
    // Even with AutoSelect on and 60 bytes of text, the click still lands at boundary 2.
    EXPECT_EQ(SelOf(NoAuto), (Sel{2, 0, 2}));

    // Boxes that were clicked before still select all when the keyboard enters them.
    Key(VK_TAB);
    // Tab from NoAuto wraps round to A, the first box, which now selects all five bytes.
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(SelOf(A), (Sel{0, 5, 5}));
    Key(VK_TAB, S);
    // Shift+Tab goes back from A to NoAuto, which selects all 60 bytes this time.
    EXPECT_TRUE(NoAuto->Focused());
    EXPECT_EQ(SelOf(NoAuto), (Sel{0, 60, 60}));
}

TEST_F(EditTest, CharCaseAndPasswordChar)
{
    TEdit* Up = MakeEdit(10, 10);
    TEdit* Pw = MakeEdit(10, 40);
    Up->SetCharCase(ecUpperCase);
    Pw->SetPasswordChar('*');
    Pw->SetText("secret word");
    Show();
    // Up was made first, so it has focus and receives the typing.
    Type("ab\xC3\xA9");
    // The e-acute arrives as 0xE9 and is upper-cased to 0xC9.
    EXPECT_EQ(Up->GetText(), "AB\xC9") << "typed letters are upper-cased, accented ones too";
    Up->SetTextBuf("MiXeD");
    Up->SetCharCase(ecLowerCase);
    // Changing CharCase converts text already in the box, not only new typing.
    EXPECT_EQ(Up->GetText(), "mixed");

    Pw->SetFocus();
    Driver->SetClipboardText("kept");
    Key('A', C);
    Key('C', C);
    Key('X', C);
    // Ctrl+A selects all of the masked text, yet neither copy nor cut changes the clipboard.
    EXPECT_EQ(Driver->GetClipboardText(), "kept") << "a masked text is never copied";
    EXPECT_EQ(Pw->GetText(), "secret word");

    Driver->AdvanceClock(1000);
    TPoint P = At(Pw, 10, 6);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    // 11 is the whole length of "secret word".
    EXPECT_EQ(Pw->GetSelLength(), 11) << "a masked text has no words: a double click selects all";
}

TEST_F(EditTest, HeightFromAFormFileIsKeptUntilTheFontChanges)
{
    const char* Text = R"(object Form1: TForm
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  Font.Name = 'Arial'
  Font.Height = -11
  object In: TEdit
    Left = 4
    Top = 8
    Width = 185
    Height = 22
    PasswordChar = '*'
    TabOrder = 0
    Text = 'abc'
  end
end)";
    // Reads the form text into Form, which creates the box named "In" with its stored properties.
    TReader(Form).ReadRootComponent(ParseFormText(Text));
    auto* In = dynamic_cast<TEdit*>(Form->FindComponent("In"));
    ASSERT_NE(In, nullptr);
    Show();
    EXPECT_EQ(In->GetHeight(), 22) << "a stored height is exact";
    EXPECT_EQ(In->GetPasswordChar(), '*');
    EXPECT_EQ(In->GetText(), "abc");

    // Measured before the font grows; the box made in code later is expected to fit this same
    // height.
    const int TextHeight = gfx::Font::Get(In->GetFont()->Description())->Metrics().Height;
    In->GetFont()->SetHeight(-16);
    const int BigHeight = gfx::Font::Get(In->GetFont()->Description())->Metrics().Height;
    ASSERT_NE(BigHeight, TextHeight);
    // The refitted height is the font's line height plus 8.
    EXPECT_EQ(In->GetHeight(), BigHeight + 8) << "a new font refits the height";

    auto* Code = new TEdit(Form);
    Code->SetBounds(10, 100, 121, 30);
    Code->SetParent(Form);  // the form is showing: the window is made now
    EXPECT_TRUE(Code->HandleAllocated());
    // The bounds asked for 30, but the height becomes the font height plus 8 once the window
    // exists.
    EXPECT_EQ(Code->GetHeight(), TextHeight + 8) << "a box made in code fits its font when its window is made";

    FormObject Written = WriteComponent(Form);
    const FormObject* W = nullptr;
    for (const FormObject& Child : Written.Children)
        if (Child.Name == "In") W = &Child;
    ASSERT_NE(W, nullptr);
    auto Has = [&](const char* Name) {
        for (const FormProperty& P : W->Properties)
            if (P.Name == Name) return true;
        return false;
    };
    // Only properties that differ from a box's defaults are expected in the written form:
    // PasswordChar and Text are set here, while Cursor, TabStop and AutoSize are left at their
    // defaults.
    EXPECT_TRUE(Has("PasswordChar"));
    EXPECT_TRUE(Has("Text"));
    EXPECT_FALSE(Has("Cursor")) << "the I-beam is the edit's default cursor";
    EXPECT_FALSE(Has("TabStop"));
    EXPECT_FALSE(Has("AutoSize"));
}

TEST_F(EditTest, ClassicLookOfAFocusedSelectionAndAReadOnlyBox)
{
    // The lookup window's two boxes: the input with a word selected, the bold read-only output.
    TEdit* In = MakeEdit(4, 8, 185);
    In->SetText("Den Helder");
    TEdit* Out = MakeEdit(192, 8, 73);
    Out->SetReadOnly(true);
    Out->SetColor(clBtnFace);
    Out->GetFont()->SetName("Arial");
    Out->GetFont()->SetHeight(-13);
    Out->GetFont()->SetStyle({fsBold});
    Out->SetText("1781");
    // The bounds are set after the font changes, since a font change refits the height; this
    // leaves Out 24 high.
    Out->SetBounds(192, 8, 73, 24);
    Form->SetColor(clBtnFace);
    Show();
    Key(VK_HOME);
    // From Home, Ctrl+Shift+Right selects up to the next word's start at 4, that is "Den " with
    // its space.
    Key(VK_RIGHT, C | S);
    Pump();
    // Writes a picture of the form for inspection.
    SavePng("edit_classic.png");

    auto Px = [&](TEdit* E, int X, int Y) {  // control coordinates, border included
        // Subtracting 2 moves from control coordinates to client coordinates, taking the border as
        // two pixels wide.
        TPoint P = At(E, X - 2, Y - 2);
        return PixelAt(P.X, P.Y);
    };
    for (TEdit* E : {In, Out}) {
        SCOPED_TRACE(E == In ? "In" : "Out");
        int W = E->GetWidth(), H = E->GetHeight();
        // Rows 0 and 1 are the two-pixel top border, H - 1 and H - 2 the bottom, so H - 3 and W -
        // 3 fall inside the client area.
        EXPECT_EQ(Px(E, 5, 0), Sys(COLOR_BTNSHADOW)) << "sunken edge, outer top";
        EXPECT_EQ(Px(E, 5, 1), Sys(COLOR_3DDKSHADOW)) << "sunken edge, inner top";
        EXPECT_EQ(Px(E, 5, H - 1), Sys(COLOR_BTNHIGHLIGHT)) << "sunken edge, outer bottom";
        EXPECT_EQ(Px(E, 5, H - 2), Sys(COLOR_3DLIGHT)) << "sunken edge, inner bottom";
        EXPECT_EQ(Px(E, W - 3, H - 3), E == In ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE)) << "client fill";
    }
    // The selected word is drawn on the highlight; the unfocused box shows no highlight.
    auto Count = [&](TEdit* E, gfx::Pixel Colour) {
        int N = 0;
        for (int Y = 0; Y < E->GetClientHeight(); ++Y)
            for (int X = 0; X < E->GetClientWidth(); ++X) {
                TPoint P = At(E, X, Y);
                N += PixelAt(P.X, P.Y) == Colour;
            }
        return N;
    };
    // More than 100 highlight pixels plus some highlight-text pixels show the selected word drawn
    // on the highlight; Out is never focused and shows none.
    EXPECT_GT(Count(In, Sys(COLOR_HIGHLIGHT)), 100);
    EXPECT_GT(Count(In, Sys(COLOR_HIGHLIGHTTEXT)), 0);
    EXPECT_EQ(Count(Out, Sys(COLOR_HIGHLIGHT)), 0);
}

TEST_F(EditTest, CtrlZUndoesTheLastEditAndASecondCtrlZRedoesIt)
{
    TEdit* E = MakeEdit(10, 10);
    Show();
    E->SetText("Vaassen");
    EXPECT_FALSE(E->CanUndo()) << "a program's text is nothing to undo";
    E->SelectAll();
    Type("utr");  // a run of typing is one step
    ASSERT_EQ(E->GetText(), "utr");
    ASSERT_TRUE(E->CanUndo());
    // Counting starts after the typing, so Changes counts only the undo and redo steps.
    CountChanges(E);
    Key('Z', C);
    EXPECT_EQ(E->GetText(), "Vaassen");
    EXPECT_EQ(SelOf(E), (Sel{0, 7, 7})) << "the replaced text comes back selected, as it was";
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(E->GetModified());
    Key('Z', C);
    EXPECT_EQ(E->GetText(), "utr") << "undoing the undo redoes";
    // The redo leaves the caret after "utr", at 3.
    EXPECT_EQ(E->CaretPos(), 3);
    Key('Z', C);
    EXPECT_EQ(E->GetText(), "Vaassen");
    // Three Ctrl+Z presses, three changes.
    EXPECT_EQ(Changes, 3);
}

TEST_F(EditTest, EachKindOfEditIsOneUndoStep)
{
    // Text before, keys, text after the keys, text after one Ctrl+Z.
    struct Case {
        const char* Name;
        std::function<void()> Do;
        const char* After;
        const char* Undone;
    };
    const std::vector<Case> Cases = {
        {"typing after moving the caret is a new step",
         [this] { Type("ab"); Key(VK_LEFT); Type("x"); }, "Delftaxb", "Delftab"},
        {"typing after the caret went away and back is a new step",
         [this] { Type("ab"); Key(VK_LEFT); Key(VK_RIGHT); Type("x"); }, "Delftabx", "Delftab"},
        {"backspaces in a row", [this] { Key(VK_BACK); Key(VK_BACK); }, "Del", "Delft"},
        {"typing then deleting: only the deleting",
         [this] { Type("xy"); Key(VK_BACK); }, "Delftx", "Delftxy"},
        {"deletes in a row",
         [this] { Key(VK_HOME); Key(VK_DELETE); Key(VK_DELETE); }, "lft", "Delft"},
        {"cut", [this] { Key(VK_LEFT, S); Key(VK_LEFT, S); Key('X', C); }, "Del", "Delft"},
        {"paste",
         [this] { Driver->SetClipboardText("zijl"); Key('V', C); Key('V', C); },
         "Delftzijlzijl", "Delftzijl"},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // Each case gets a new focused "Delft" box and deletes it afterwards, so no text or undo
        // history carries into the next case.
        TEdit* E = FocusedDelft();
        K.Do();
        EXPECT_EQ(E->GetText(), K.After);
        // One Ctrl+Z undoes only the last step; in the cut case, Shift+Left twice had selected
        // "ft".
        Key('Z', C);
        EXPECT_EQ(E->GetText(), K.Undone);
        delete E;
    }
}

TEST_F(EditTest, UndoMessagesAndTheReadOnlyBox)
{
    TEdit* E = MakeEdit(10, 10);
    TEdit* Ro = MakeEdit(10, 40);
    Ro->SetReadOnly(true);
    Ro->SetText("1011");
    Show();
    // EM_CANUNDO answers 0 or 1 rather than a count.
    EXPECT_EQ(E->Perform(EM_CANUNDO), 0);
    Type("ab");
    EXPECT_EQ(E->Perform(EM_CANUNDO), 1);
    // WM_UNDO returns 1 and removes the typed "ab" as one step.
    EXPECT_EQ(E->Perform(WM_UNDO), 1);
    EXPECT_EQ(E->GetText(), "");
    E->Perform(EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(E->CanUndo());
    Key('Z', C);
    // With the undo buffer emptied, Ctrl+Z leaves the text as it is and adds no beep, since the
    // final count of 2 comes from the read-only box alone.
    EXPECT_EQ(E->GetText(), "");

    Ro->SetFocus();
    // All of Ro's text is selected, so any accepted typing would replace it.
    Ro->SelectAll();
    Type("x");
    Key('Z', C);
    EXPECT_EQ(Ro->GetText(), "1011");
    EXPECT_FALSE(Ro->CanUndo());
    EXPECT_EQ(Beeps, 2) << "typing and undoing in a read-only box are refused";
}

TEST_F(EditTest, TheClassicEditMenuOffersEachItemOnlyWhenItApplies)
{
    // The box's state, the accelerator typed in its menu, then the text, selection and
    // clipboard after it; a refused item beeps and leaves the menu open.
    struct Case {
        const char* Name;
        std::function<void(TEdit*)> Setup;
        const char* Accel;
        const char* Text;
        Sel After;
        const char* Clipboard;
        bool Refused;
    };
    const std::vector<Case> Cases = {
        {"Ongedaan maken with nothing to undo", [](TEdit*) {}, "o", "Delft", {5, 0, 5}, "-", true},
        {"Ongedaan maken after typing", [this](TEdit*) { Type("ab"); }, "o", "Delft", {5, 0, 5}, "-", false},
        {"Ongedaan maken in a read-only box",
         [this](TEdit* E) { Type("ab"); E->SetReadOnly(true); }, "o", "Delftab", {7, 0, 7}, "-", true},
        {"Knippen without a selection", [](TEdit*) {}, "n", "Delft", {5, 0, 5}, "-", true},
        {"Knippen", [](TEdit* E) { E->SetSelStart(1); E->SetSelLength(3); }, "n", "Dt", {1, 0, 1}, "elf", false},
        {"Knippen in a masked box",
         [](TEdit* E) { E->SetPasswordChar('*'); E->SelectAll(); }, "n", "Delft", {0, 5, 5}, "-", true},
        {"Kopi\xC3\xAB" "ren in a read-only box",
         [](TEdit* E) { E->SetReadOnly(true); E->SelectAll(); }, "k", "Delft", {0, 5, 5}, "Delft", false},
        {"Plakken", [this](TEdit*) { Driver->SetClipboardText("zijl"); }, "p", "Delftzijl", {9, 0, 9}, "zijl",
         false},
        {"Plakken with an empty clipboard", [this](TEdit*) { Driver->SetClipboardText(""); }, "p", "Delft",
         {5, 0, 5}, "", true},
        {"Plakken in a read-only box",
         [this](TEdit* E) { E->SetReadOnly(true); Driver->SetClipboardText("zijl"); }, "p", "Delft", {5, 0, 5},
         "zijl", true},
        {"Verwijderen", [](TEdit* E) { E->SetSelStart(0); E->SetSelLength(2); }, "v", "lft", {0, 0, 0}, "-",
         false},
        {"Alles selecteren", [](TEdit*) {}, "a", "Delft", {0, 5, 5}, "-", false},
        {"Alles selecteren when all is selected", [](TEdit* E) { E->SelectAll(); }, "a", "Delft", {0, 5, 5}, "-",
         true},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        TEdit* E = FocusedDelft();
        // The clipboard is set to "-" before Setup, so cases that leave it alone expect "-"
        // afterwards.
        Driver->SetClipboardText("-");
        K.Setup(E);
        int BeepsBefore = Beeps;
        // VK_APPS opens the box's context menu, which InputPopup then reports.
        Key(VK_APPS);
        ASSERT_NE(Application->InputPopup(), nullptr) << "the menu is open";
        Type(K.Accel);
        // Exactly one beep for a refused item, none for an accepted one.
        EXPECT_EQ(Beeps - BeepsBefore, K.Refused ? 1 : 0);
        EXPECT_EQ(Application->InputPopup() != nullptr, K.Refused);
        // A refused item leaves the menu open, so Escape closes it before the check that expects
        // no popup.
        if (K.Refused) Key(VK_ESCAPE);
        EXPECT_EQ(Application->InputPopup(), nullptr);
        EXPECT_EQ(E->GetText(), K.Text);
        // For example, Knippen with start 1 and length 3 cuts "elf", leaving "Dt" with the caret
        // at 1.
        EXPECT_EQ(SelOf(E), K.After);
        EXPECT_EQ(Driver->GetClipboardText(), K.Clipboard);
        delete E;
    }
}
