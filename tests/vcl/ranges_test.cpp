// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Turns a system colour index into the pixel form that PixelAt returns, so drawn pixels can be
// compared with the system palette whatever colours the fixture's palette holds.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// Adds to the fixture a way to build controls on the form, drive the pointer and the clock,
// round-trip form text, and record what a scroll bar reports through its events.
class RangesTest : public VclTest {
protected:
    // Creates a control of type C owned by and parented to the form, placed at X, Y with size W by
    // H; the form deletes it unless a test does so first.
    template <class C>
    C* Make(int X, int Y, int W, int H)
    {
        auto* Control = new C(Form);
        Control->SetParent(Form);
        Control->SetBounds(X, Y, W, H);
        return Control;
    }
    // A scroll bar that records what it tells its owner.
    TScrollBar* RecordingBar(int X, int Y, int W, int H)
    {
        auto* Bar = Make<TScrollBar>(X, Y, W, H);
        // Each OnScroll call appends its code, so a test can clear Codes before an action and
        // compare the whole sequence afterwards, for example a scLineDown followed by scEndScroll
        // for one key press.
        Bar->OnScroll = [this](TObject*, TScrollCode Code, int& Pos) {
            Codes.push_back(Code);
            // When Override holds a value it replaces the position the bar proposed; the bar still
            // clamps the result to Min..Max, so 1000 on a 0..100 bar ends at 100.
            if (Override) Pos = *Override;
        };
        // Changes counts OnChange calls and is never reset, so each test reads a running total
        // from its own start.
        Bar->OnChange = [this](TObject*) { ++Changes; };
        return Bar;
    }
    void Press(TControl* C, int X, int Y)
    {
        // At turns a point in the control's client space into the point the driver sends; Pump
        // then handles the resulting messages so the test sees the new state straight away.
        TPoint P = At(C, X, Y);
        Driver->Press(Window(), P.X, P.Y);
        Pump();
    }
    void Release(TControl* C, int X, int Y)
    {
        TPoint P = At(C, X, Y);
        Driver->Release(Window(), P.X, P.Y);
        Pump();
    }
    void Wait(uint64_t Ms)
    {
        // Moves the driver's clock forward and pumps, so any timer due within that span fires
        // before the test looks; repeat and auto-paging tests rely on this to step exactly at 400
        // ms and then every 50 ms.
        Driver->AdvanceClock(Ms);
        Pump();
    }
    std::string Written(TComponent* Root)
    {
        // Gives the form the name F before writing, so the root object's line matches the "object
        // F" text that the read tests use.
        Form->SetName("F");
        return WriteFormText(WriteComponent(Root));
    }
    void Read(const std::string& Text)
    {
        // Reads the text into the existing form, so the components it declares become children of
        // Form.
        TReader Reader(Form);
        Reader.ReadRootComponent(ParseFormText(Text));
    }

    // Codes records the scroll codes in order; tests clear it before each step they check.
    std::vector<TScrollCode> Codes;
    // Empty means OnScroll leaves the proposed position alone.
    std::optional<int> Override;
    int Changes = 0;
};

using Codes = std::vector<TScrollCode>;

} // namespace

// ---- Scroll bar -------------------------------------------------------------------------------------

TEST_F(RangesTest, ScrollBarKeysStepAndEndEachScroll)
{
    // A 121-wide bar leaves 121 - 2 * 17 = 87 pixels of track between the arrows.
    auto* Bar = RecordingBar(10, 10, 121, 17);
    Bar->SetSmallChange(5);
    Bar->SetLargeChange(20);
    // With Max 100 the last position is Max - PageSize + 1 = 100 - 10 + 1 = 91, which is where
    // End, Right and Page Down stop.
    Bar->SetPageSize(10);  // the user reaches 91 at most
    Show();
    Bar->SetFocus();
    struct Case { uint32_t Key; int Position; TScrollCode Code; };
    // Right and Down step up by SmallChange, Left and Up step down, Next and Prior page by
    // LargeChange, End and Home jump to the ends. A step past an end still reports its code
    // followed by scEndScroll, but the position does not move.
    const Case Cases[] = {
        {VK_RIGHT, 5, scLineDown}, {VK_DOWN, 10, scLineDown}, {VK_NEXT, 30, scPageDown}, {VK_LEFT, 25, scLineUp},
        {VK_UP, 20, scLineUp},     {VK_PRIOR, 0, scPageUp},   {VK_PRIOR, 0, scPageUp},   {VK_END, 91, scBottom},
        {VK_RIGHT, 91, scLineDown}, {VK_NEXT, 91, scPageDown}, {VK_HOME, 0, scTop},      {VK_LEFT, 0, scLineUp},
    };
    for (const Case& C : Cases) {
        Codes.clear();
        Key(C.Key);
        EXPECT_EQ(Bar->GetPosition(), C.Position) << "key " << C.Key;
        // Every key gives exactly its own code followed by scEndScroll, even when the position
        // stays where it was.
        EXPECT_EQ(Codes, (::Codes{C.Code, scEndScroll})) << "key " << C.Key;
    }
    // The moves are to 5, 10, 30, 25, 20, 0, 91 and 0. The second Prior, Right and Next at 91, and
    // Left at 0 leave the position unchanged, which makes 8 changes.
    EXPECT_EQ(Changes, 8) << "one OnChange for each key that moved it";
    EXPECT_TRUE(Bar->Focused()) << "the arrows stay with the bar";
}

// The position that OnScroll hands back wins over the one the key proposed, and it is clamped to
// the range afterwards.
TEST_F(RangesTest, OnScrollDecidesThePositionTaken)
{
    auto* Bar = RecordingBar(10, 10, 121, 17);
    Show();
    Bar->SetFocus();
    Override = 42;
    Key(VK_RIGHT);
    EXPECT_EQ(Bar->GetPosition(), 42);
    Override = 1000;  // past Max: the bar keeps within its range
    Key(VK_RIGHT);
    EXPECT_EQ(Bar->GetPosition(), 100);
}

TEST_F(RangesTest, ScrollBarClicksOnArrowsAndTrack)
{
    // 121 wide: arrows 0..17 and 104..121, thumb 17 long at 17 + 70 * Position / 100.
    auto* Bar = RecordingBar(10, 10, 121, 17);
    // Position 50 puts the thumb at 17 + 70 * 50 / 100 = 52, so x 100 lies on the track after the
    // thumb and x 20 lies on the track before it.
    Bar->SetLargeChange(10);
    Bar->SetPosition(50);
    Show();
    ASSERT_EQ(Bar->Parts().Thumb, TRect(17 + 35, 0, 17 + 35 + 17, 17));
    struct Case { int X; int Position; TScrollCode Code; };
    // x 110 hits the right arrow (+1 to 51) and x 5 the left arrow (-1 to 50). x 100 pages up by
    // LargeChange to 60. At 60 the thumb has moved to 17 + 42 = 59, so x 20 is still before it and
    // pages back down to 50.
    const Case Cases[] = {
        {110, 51, scLineDown}, {5, 50, scLineUp}, {100, 60, scPageDown}, {20, 50, scPageUp},
    };
    for (const Case& C : Cases) {
        Codes.clear();
        Click(Bar, C.X, 8);
        EXPECT_EQ(Bar->GetPosition(), C.Position) << "x " << C.X;
        EXPECT_EQ(Codes, (::Codes{C.Code, scEndScroll})) << "x " << C.X;
    }
    // The bar has been clicked but never given the focus with SetFocus, so the focus must come
    // from the clicks.
    EXPECT_TRUE(Bar->Focused()) << "a click gives a tab stop bar the focus";
}

TEST_F(RangesTest, ScrollBarThumbDragTracksThenSetsThePosition)
{
    auto* Bar = RecordingBar(10, 10, 121, 17);
    Show();
    // At position 0 the thumb spans 17..34, so x 20 grabs it 3 pixels in; each later move puts the
    // thumb's left edge at the pointer minus 3.
    Press(Bar, 20, 8);  // on the thumb at 17..34
    // The thumb moves 35 of the 70 free pixels, and 35 / 70 * 100 = 50.
    Move(Bar, 20 + 35, 8);
    EXPECT_EQ(Bar->GetPosition(), 50);
    Move(Bar, 500, 8);
    EXPECT_EQ(Bar->GetPosition(), 100);
    // This is 8 + 153 down, 144 rows past the bar's bottom row, which is beyond the
    // eight-thickness reach of 136, so the position returns to where the drag began.
    Move(Bar, 500, 8 + 17 * 9);  // far beside the bar: the thumb springs back
    EXPECT_EQ(Bar->GetPosition(), 0);
    // The pointer is back on the bar, 14 pixels along from the grab point: 14 / 70 * 100 = 20.
    Move(Bar, 20 + 14, 8);
    EXPECT_EQ(Bar->GetPosition(), 20);
    Release(Bar, 20 + 14, 8);
    EXPECT_EQ(Bar->GetPosition(), 20);
    // Each of the four moves reports scTrack, even the spring-back. Release reports scPosition
    // once and then scEndScroll.
    EXPECT_EQ(Codes, (::Codes{scTrack, scTrack, scTrack, scTrack, scPosition, scEndScroll}));
}

// The dragged thumb follows the pointer along the bar up to eight thicknesses beside it; beyond
// that it springs back to where the drag began, and follows again when the pointer comes back.
// Released out there, the bar keeps the position the drag began at.
TEST_F(RangesTest, DraggedThumbSpringsBackFarBesideTheBar)
{
    // The form is enlarged so that points up to 200 pixels beside the bars still fall inside it.
    Form->SetBounds(0, 0, 600, 600);
    for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
        const bool V = Kind == sbVertical;
        auto* Bar = RecordingBar(V ? 250 : 200, V ? 200 : 250, V ? 17 : 121, V ? 121 : 17);
        // Turning the bar swaps its width and height (see the next test), so the bounds are set
        // again after the kind to get a 17-thick bar in both kinds.
        Bar->SetKind(Kind);
        Bar->SetBounds(V ? 250 : 200, V ? 200 : 250, V ? 17 : 121, V ? 121 : 17);
        // Position 30 puts the thumb at 17 + 70 * 30 / 100 = 38, so grabbing at 40 along holds it
        // 2 pixels in.
        Bar->SetPosition(30);
        Show();
        // The thumb is at 17 + 21 along; a point is (along, across) in the bar's client space.
        auto Pt = [V](int Along, int Across) { return V ? TPoint{Across, Along} : TPoint{Along, Across}; };
        const TPoint Grab = Pt(40, 8);
        Press(Bar, Grab.X, Grab.Y);
        struct Case { int Along, Across, Position; };
        // The bar's rows run from 0 to 16. The thumb follows while the pointer is no more than 136
        // (8 * 17) rows outside them: 152 below or -136 above. At 153 or -137 the position returns
        // to 30. Along the bar, the position is clamped to 0..100.
        const Case Cases[] = {
            {75, 8, 80},             // 35 pixels on: 21 + 35 of 70 free
            {75, 152, 80},           // 8 thicknesses past the far side: still follows
            {75, 153, 30},           // one more: back where the drag began
            {75, -136, 80},          // 8 thicknesses before the near side: follows
            {75, -137, 30},
            {75, 100, 80},           // back within reach: follows again
            {400, 8, 100},           // along the bar it may go anywhere
            {400, 200, 30},
            {-300, 8, 0},
            {-300, -200, 30},
        };
        for (const Case& C : Cases) {
            const TPoint P = Pt(C.Along, C.Across);
            Move(Bar, P.X, P.Y);
            EXPECT_EQ(Bar->GetPosition(), C.Position) << (V ? "vertical" : "horizontal") << " at " << C.Along << ", "
                                                      << C.Across;
        }
        // The pointer is released while out of reach, so the drag ends on the start position
        // rather than on the last tracked one.
        Release(Bar, Pt(-300, -200).X, Pt(-300, -200).Y);
        EXPECT_EQ(Bar->GetPosition(), 30) << "released far beside the bar";
        EXPECT_EQ(Codes.back(), scEndScroll);
        Codes.clear();
        // The bar is deleted so that the vertical pass builds a fresh bar and records only its own
        // codes.
        delete Bar;
    }
}

// Checks the timing of a held arrow: one step on press, the first repeat 400 ms later, then one
// every 50 ms.
TEST_F(RangesTest, HeldScrollArrowRepeatsAndVerticalBarsStepDown)
{
    auto* Bar = RecordingBar(10, 10, 17, 121);
    Bar->SetKind(sbVertical);
    // SetKind swaps the sides of the 17x121 bar created here, so it becomes 121 wide; the bounds
    // are set back on the next line.
    EXPECT_EQ(Bar->GetWidth(), 121) << "turning the bar swaps its sides";
    Bar->SetBounds(10, 10, 17, 121);
    Show();
    // y 115 lies within the last 17 rows of the 121-high bar. Pressing there steps down, and on a
    // vertical bar that raises the position.
    Press(Bar, 8, 115);  // the down arrow
    EXPECT_EQ(Bar->GetPosition(), 1);
    // 399 ms is one short of the repeat delay, so no second step has happened yet.
    Wait(399);
    EXPECT_EQ(Bar->GetPosition(), 1);
    Wait(1);
    EXPECT_EQ(Bar->GetPosition(), 2);
    // After the first repeat, further repeats come every 50 ms.
    Wait(50);
    EXPECT_EQ(Bar->GetPosition(), 3);
    Release(Bar, 8, 115);
    // Once released, waiting brings no more steps, and the codes end with a single scEndScroll.
    Wait(500);
    EXPECT_EQ(Bar->GetPosition(), 3);
    EXPECT_EQ(Codes, (::Codes{scLineDown, scLineDown, scLineDown, scEndScroll}));
}

TEST_F(RangesTest, ScrollBarKeepsItsRangeInOrder)
{
    // Each case applies its setters to a fresh default bar (0..100, position 0, page 0) and lists
    // the values it expects to find afterwards.
    struct Case {
        const char* What;
        void (*Apply)(TScrollBar*);
        int Min, Max, Position, PageSize;
    };
    // Setting Min above Max pulls Max up to it, and setting Max below Min pulls Min down; Position
    // follows either way. PageSize is held to 0..Max - Min + 1, which is 101 for 0..100.
    // SetParams(5, 10, 2) ends with all three values at 10 whatever order it applies them in. The
    // last case spans every int, where Max - Min does not fit in an int.
    const Case Cases[] = {
        {"Min past Max moves Max", [](TScrollBar* B) { B->SetMin(150); }, 150, 150, 150, 0},
        {"Max below Min moves Min", [](TScrollBar* B) { B->SetMax(-5); }, -5, -5, -5, 0},
        {"Position is clamped", [](TScrollBar* B) { B->SetPosition(-7); }, 0, 100, 0, 0},
        {"PageSize at most the range", [](TScrollBar* B) { B->SetPageSize(500); }, 0, 100, 0, 101},
        {"negative PageSize", [](TScrollBar* B) { B->SetPageSize(-3); }, 0, 100, 0, 0},
        {"Max pulls Position", [](TScrollBar* B) { B->SetPosition(80), B->SetMax(60); }, 0, 60, 60, 0},
        {"SetParams in any order", [](TScrollBar* B) { B->SetParams(5, 10, 2); }, 10, 10, 10, 0},
        {"the whole int range",
         [](TScrollBar* B) { B->SetMin(INT_MIN), B->SetMax(INT_MAX), B->SetPosition(INT_MAX), B->SetPageSize(INT_MAX); },
         INT_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& C : Cases) {
        auto* Bar = Make<TScrollBar>(10, 10, 121, 17);
        C.Apply(Bar);
        EXPECT_EQ(Bar->GetMin(), C.Min) << C.What;
        EXPECT_EQ(Bar->GetMax(), C.Max) << C.What;
        EXPECT_EQ(Bar->GetPosition(), C.Position) << C.What;
        EXPECT_EQ(Bar->GetPageSize(), C.PageSize) << C.What;
        const ScrollBarParts P = Bar->Parts();
        // An empty thumb has no place to check. Any other thumb must lie within the track, even at
        // the extremes of the int range.
        if (!P.Thumb.IsEmpty()) {
            EXPECT_GE(P.Thumb.Left, P.Track.Left) << C.What;
            EXPECT_LE(P.Thumb.Right, P.Track.Right) << C.What;
        }
        delete Bar;
    }
}

// Max - Min here is beyond the range of int, so both stepping and the conversion from pointer to
// position have to cope with the full span.
TEST_F(RangesTest, WholeIntRangeScrollsByKeysAndDrag)
{
    auto* Bar = RecordingBar(10, 10, 121, 17);
    Bar->SetMin(INT_MIN);
    Bar->SetMax(INT_MAX);
    Show();
    Bar->SetFocus();
    Key(VK_END);
    EXPECT_EQ(Bar->GetPosition(), INT_MAX);
    Key(VK_RIGHT);
    // At INT_MAX a further step neither moves nor wraps the position, and the thumb's right edge
    // sits on the start of the right arrow at 104.
    EXPECT_EQ(Bar->GetPosition(), INT_MAX);
    EXPECT_EQ(Bar->Parts().Thumb.Right, 121 - 17);
    // The thumb spans 87..104, so x 99 grabs it 12 pixels in.
    Press(Bar, 104 - 5, 8);    // 12 into the thumb
    // The thumb's left edge lands at 52, halfway along the 70 free pixels from 17, and the
    // expected position is 0.
    Move(Bar, 17 + 35 + 12, 8);  // the middle of the travel
    EXPECT_EQ(Bar->GetPosition(), 0) << "halfway between INT_MIN and INT_MAX";
    Release(Bar, 17 + 35 + 12, 8);
}

// Values of a form file stand as read until the file is done: Max before a larger Min, Position
// before both.
TEST_F(RangesTest, FormFilesReadInAnyOrderAndWriteOnlyWhatDiffers)
{
    // S1 lists Position, then Max, then Min: -250 lies outside the default range and -200 lies
    // below the default Min, yet all three must come out as written. P1's Max 3 lies below its Min
    // 5.
    Read(R"(object F: TForm
  object S1: TScrollBar
    Left = 8
    Top = 8
    Width = 121
    Height = 17
    Position = -250
    Max = -200
    Min = -300
    PageSize = 20
    LargeChange = 30
    TabOrder = 0
  end
  object S2: TScrollBar
    Left = 8
    Top = 30
    Width = 17
    Height = 121
    Kind = sbVertical
    TabOrder = 1
  end
  object P1: TProgressBar
    Left = 8
    Top = 50
    Width = 150
    Height = 16
    Min = 5
    Max = 3
    Position = 9
    Smooth = True
    Step = 5
    TabOrder = 2
  end
  object T1: TTrackBar
    Left = 8
    Top = 70
    Width = 150
    Height = 45
    Frequency = 2
    Orientation = trVertical
    Position = 4
    SelEnd = 6
    SelStart = 2
    ThumbLength = 24
    TickMarks = tmBoth
    TickStyle = tsManual
    TabOrder = 3
  end
end
)");
    auto* S1 = dynamic_cast<TScrollBar*>(Form->FindComponent("S1"));
    auto* S2 = dynamic_cast<TScrollBar*>(Form->FindComponent("S2"));
    auto* P1 = dynamic_cast<TProgressBar*>(Form->FindComponent("P1"));
    auto* T1 = dynamic_cast<TTrackBar*>(Form->FindComponent("T1"));
    ASSERT_TRUE(S1 && S2 && P1 && T1);
    EXPECT_EQ(S1->GetMin(), -300);
    EXPECT_EQ(S1->GetMax(), -200);
    EXPECT_EQ(S1->GetPosition(), -250);
    EXPECT_EQ(S2->GetKind(), sbVertical);
    // Unlike SetKind, a Kind read from a file keeps the 17x121 bounds that the file gives.
    EXPECT_EQ(S2->GetWidth(), 17) << "a kind read from a file turns nothing";
    // P1's Max 3 is below Min 5, so Max becomes 5, and the Position of 9 is clamped down to 5.
    EXPECT_EQ(P1->GetMax(), 5) << "a Max below Min follows Min";
    EXPECT_EQ(P1->GetPosition(), 5);
    EXPECT_EQ(T1->GetOrientation(), trVertical);
    EXPECT_EQ(T1->GetWidth(), 150);

    // Written renames the form F, so the text starts with the same root that was read.
    const std::string Text = Written(Form);
    // Each value that differs from its default is written, including S1's values in their stored
    // form.
    for (const char* Present : {"Position = -250", "Max = -200", "Min = -300", "PageSize = 20", "LargeChange = 30",
                                "Kind = sbVertical", "Smooth = True", "Step = 5", "Frequency = 2",
                                "Orientation = trVertical", "SelEnd = 6", "ThumbLength = 24", "TickMarks = tmBoth",
                                "TickStyle = tsManual"})
        EXPECT_NE(Text.find(Present), std::string::npos) << Present << " in\n" << Text;
    // The first form gives up the name F, so only the form read from the text carries it.
    Form->SetName("Read");
    auto* Again = new TForm(Application);
    TReader(Again).ReadRootComponent(ParseFormText(Text));
    // Reading the written text and writing it again must give the same text, so the write is
    // stable.
    EXPECT_EQ(WriteFormText(WriteComponent(Again)), Text);

    // What a new control of each kind writes: its bounds and tab order, no defaults.
    auto* Fresh = new TForm(Application);
    Fresh->SetName("Fresh");
    // The owner-taking constructors leave each control with its default size, which the lines
    // below check.
    for (TWinControl* C : std::initializer_list<TWinControl*>{new TScrollBar(Fresh), new TProgressBar(Fresh),
                                                               new TTrackBar(Fresh)})
        C->SetParent(Fresh);
    const std::string New = WriteFormText(WriteComponent(Fresh));
    // Default sizes are 121x17 for a scroll bar, 150x16 for a progress bar and 150x45 for a track
    // bar. Tab orders follow the order of parenting.
    EXPECT_NE(New.find("Width = 121\n    Height = 17\n    TabOrder = 0"), std::string::npos) << New;
    EXPECT_NE(New.find("Width = 150\n    Height = 16\n    TabOrder = 1"), std::string::npos) << New;
    EXPECT_NE(New.find("Width = 150\n    Height = 45\n    TabOrder = 2"), std::string::npos) << New;
    // These are substrings, so "Change" covers SmallChange and LargeChange, "Sel" covers SelStart,
    // SelEnd and ShowSelRange, and "Thumb" covers ThumbLength.
    for (const char* Absent : {"Kind", "Max", "Min", "Position", "PageSize", "Change", "Step", "Smooth", "Orientation",
                               "Frequency", "LineSize", "Sel", "Slider", "Thumb", "Tick"})
        EXPECT_EQ(New.find(Absent), std::string::npos) << Absent << " in\n" << New;
}

TEST_F(RangesTest, ScrollBarLooksClassicAndShowsFocusOnItsThumb)
{
    auto* Bar = Make<TScrollBar>(10, 10, 121, 17);
    // A disabled bar draws no thumb; the checks below look for the track's checker running on into
    // where a thumb would be.
    auto* Off = Make<TScrollBar>(10, 40, 121, 17);
    Off->SetEnabled(false);
    Show();
    // Arrow buttons at the ends, the thumb raised at the start, the checker after it.
    EXPECT_EQ(PixelAt(10 + 18, 11), Sys(COLOR_BTNHIGHLIGHT)) << "thumb's top-left, inside its outer line";
    EXPECT_EQ(PixelAt(10 + 33, 10 + 16), Sys(COLOR_3DDKSHADOW)) << "thumb's bottom-right";
    // Two neighbouring track pixels differ because the track is a checker, not a flat fill.
    EXPECT_NE(PixelAt(10 + 40, 18), PixelAt(10 + 41, 18)) << "the track's checker";
    EXPECT_EQ(PixelAt(10 + 20, 10 + 6), Sys(COLOR_BTNFACE));
    EXPECT_NE(PixelAt(10 + 20, 45), PixelAt(10 + 21, 45)) << "a disabled bar has no thumb: the checker runs on";
    // The focus: a dotted rectangle two lines inside the thumb's edge (its left side at x 19).
    auto FocusShows = [&] { return PixelAt(10 + 19, 16) != Sys(COLOR_BTNFACE) || PixelAt(10 + 19, 17) != Sys(COLOR_BTNFACE); };
    // Pump lets the focus change repaint before the pixels are read.
    Bar->SetFocus();
    Pump();
    EXPECT_TRUE(FocusShows());
    // Moving the focus to another control must remove the dotted rectangle from the thumb.
    Make<TEdit>(10, 80, 100, 21)->SetFocus();
    Pump();
    EXPECT_FALSE(FocusShows());
}

// ---- Progress bar -----------------------------------------------------------------------------------

TEST_F(RangesTest, ProgressBarStepsWrapAndStepByStops)
{
    auto* Bar = Make<TProgressBar>(10, 10, 150, 16);
    struct Case { int Min, Max, From, Step, StepItTo, StepByTo; };
    // StepIt adds Step and, when the result passes Max or Min, wraps it back by Max - Min. For
    // example 95 + 10 = 105 gives 105 - 100 = 5, 5 - 10 = -5 gives -5 + 100 = 95, and 40 + 30 = 70
    // on -50..50 gives 70 - 100 = -30. StepBy stops at the end instead. A 0..0 range stays at 0.
    const Case Cases[] = {
        {0, 100, 0, 10, 10, 10},     {0, 100, 90, 10, 100, 100}, {0, 100, 95, 10, 5, 100},
        {0, 100, 5, -10, 95, 0},     {-50, 50, 40, 30, -30, 50}, {0, 0, 0, 10, 0, 0},
        {INT_MIN, INT_MAX, INT_MAX - 1, INT_MAX, INT_MIN + INT_MAX - 1 - 0, INT_MAX},
    };
    for (const Case& C : Cases) {
        // Each case first opens the full range, so its own SetMin and SetMax never cross values
        // left over from the previous case and get pulled.
        Bar->SetMin(INT_MIN);
        Bar->SetMax(INT_MAX);
        Bar->SetMin(C.Min);
        Bar->SetMax(C.Max);
        Bar->SetStep(C.Step);
        // Position is set after Min and Max so it is not clamped to the old range.
        Bar->SetPosition(C.From);
        Bar->StepIt();
        EXPECT_EQ(Bar->GetPosition(), C.StepItTo) << C.Min << ".." << C.Max << " from " << C.From << " by " << C.Step;
        Bar->SetPosition(C.From);
        Bar->StepBy(C.Step);
        EXPECT_EQ(Bar->GetPosition(), C.StepByTo) << C.Min << ".." << C.Max << " from " << C.From << " by " << C.Step;
    }
}

TEST_F(RangesTest, ProgressBarBlocksAndSmoothBarAtBothScales)
{
    // F is 1 at 96 dpi and 2 at 192, and every expected size and offset below is multiplied by it.
    for (int Ppi : {96, 192}) {
        SetScreenLogPixels(Ppi);
        const int F = Ppi / 96;
        auto* Blocks = Make<TProgressBar>(10, 10, 150 * F, 16 * F);
        auto* Solid = Make<TProgressBar>(10, 40 * F, 150 * F, 16 * F);
        auto* Up = Make<TProgressBar>(200 * F, 10, 16 * F, 100 * F);
        Blocks->SetPosition(20);
        Solid->SetSmooth(true);
        Solid->SetPosition(50);
        // Setting the orientation may reshape the bar the way SetKind does for scroll bars, so the
        // bounds are set again afterwards.
        Up->SetOrientation(pbVertical);
        Up->SetBounds(200 * F, 10, 16 * F, 100 * F);
        Up->SetPosition(50);
        Form->SetBounds(0, 0, 500 * F, 200 * F);
        Show();
        const gfx::Pixel Ink = Sys(COLOR_HIGHLIGHT), Face = Sys(COLOR_BTNFACE);
        // The sunken line, a line of face, then blocks of 8 (two thirds of the inside's 12) two apart.
        EXPECT_EQ(PixelAt(10, 10), Sys(COLOR_BTNSHADOW)) << Ppi;
        EXPECT_EQ(PixelAt(10 + 150 * F - 1, 10 + 16 * F - 1), Sys(COLOR_BTNHIGHLIGHT)) << Ppi;
        // The inside starts two lines in, after the sunken edge and a line of face. Mid is the
        // middle row of the 16-high bar.
        const int In = 10 + 2 * F, Mid = 10 + 8 * F;
        EXPECT_EQ(PixelAt(In - 1, Mid), Face) << Ppi;
        EXPECT_EQ(PixelAt(In, Mid), Ink) << Ppi;
        EXPECT_EQ(PixelAt(In + 8 * F - 1, Mid), Ink) << Ppi;
        EXPECT_EQ(PixelAt(In + 8 * F, Mid), Face) << Ppi << ": the gap";
        EXPECT_EQ(PixelAt(In + 10 * F, Mid), Ink) << Ppi << ": the second block";
        // 20% of the 146 inside is 29: a fourth block begins at 30 and is not reached.
        EXPECT_EQ(PixelAt(In + 20 * F, Mid), Ink) << Ppi;
        EXPECT_EQ(PixelAt(In + 30 * F, Mid), Face) << Ppi;
        // Smooth: one bar to half of the inside, no gaps.
        const int SolidMid = 40 * F + 8 * F;
        for (int X = In; X < In + 73 * F; X += 3) EXPECT_EQ(PixelAt(X, SolidMid), Ink) << Ppi << " x " << X;
        // Half of the 146-pixel inside is 73, so the smooth bar ends just before In + 73.
        EXPECT_EQ(PixelAt(In + 73 * F, SolidMid), Face) << Ppi;
        // Vertical: from the bottom up.
        EXPECT_EQ(PixelAt(200 * F + 8 * F, 10 + 100 * F - 2 * F - 1), Ink) << Ppi;
        EXPECT_EQ(PixelAt(200 * F + 8 * F, 10 + 2 * F), Face) << Ppi;
        delete Blocks;
        delete Solid;
        delete Up;
    }
    // Called after the loop so the last pass's 192 dpi is not left in place.
    SetScreenLogPixels(0);
}

// ---- Track bar --------------------------------------------------------------------------------------

TEST_F(RangesTest, TrackBarKeysInEachOrientation)
{
    // A fresh bar is built for each orientation; both must map the same keys to the same moves.
    for (TTrackBarOrientation O : {trHorizontal, trVertical}) {
        auto* Track = Make<TTrackBar>(10, 10, 150, 45);
        Track->SetOrientation(O);
        // With LineSize 3 and PageSize 7 on 0..20, the expected positions follow: Right and Down
        // add 3, Next adds 7, Left and Up subtract 3, Prior subtracts 7, and each result is
        // clamped to 0..20.
        Track->SetMax(20);
        Track->SetLineSize(3);
        Track->SetPageSize(7);
        int Changes = 0;
        Track->OnChange = [&](TObject*) { ++Changes; };
        Show();
        Track->SetFocus();
        struct Case { uint32_t Key; int Position; };
        const Case Cases[] = {
            {VK_RIGHT, 3}, {VK_DOWN, 6}, {VK_NEXT, 13}, {VK_NEXT, 20}, {VK_RIGHT, 20}, {VK_UP, 17},
            {VK_LEFT, 14}, {VK_PRIOR, 7}, {VK_HOME, 0}, {VK_LEFT, 0}, {VK_END, 20},
        };
        for (const Case& C : Cases) {
            Key(C.Key);
            EXPECT_EQ(Track->GetPosition(), C.Position) << int(O) << " key " << C.Key;
        }
        // The moves are to 3, 6, 13, 20, 17, 14, 7, 0 and 20. Right at 20 and Left at 0 change
        // nothing, which makes 9 changes.
        EXPECT_EQ(Changes, 9) << "OnChange for each move the user made";
        Track->SetPosition(4);
        // SetPosition from code does not raise OnChange.
        EXPECT_EQ(Changes, 9) << "not for code";
        EXPECT_TRUE(Track->Focused());
        delete Track;
    }
}

TEST_F(RangesTest, TrackBarChannelPagesTowardTheClickUntilTheThumbIsThere)
{
    // Thumb 11 broad, travel 8..131 for 0..10: value V's centre at 13 + 12.3 V.
    auto* Track = Make<TTrackBar>(10, 10, 150, 45);
    // Each press or repeat on the channel moves the position by PageSize 2 toward the pointer.
    Track->SetPageSize(2);
    int Changes = 0;
    Track->OnChange = [&](TObject*) { ++Changes; };
    Show();
    EXPECT_EQ(Track->ThumbRect(), TRect(8, 8, 19, 28));
    // (110 - 13) / 12.3 is about 7.9, so the thumb is centred under the pointer at value 8.
    Press(Track, 110, 18);  // at value 8
    // The press pages once right away, from 0 to 2.
    EXPECT_EQ(Track->GetPosition(), 2);
    Wait(400);
    EXPECT_EQ(Track->GetPosition(), 4);
    // Repeats come every 50 ms after the first one at 400 ms: 6, then 8. The remaining waits find
    // the thumb under the pointer and page no further.
    for (int I = 0; I < 5; ++I) Wait(50);
    EXPECT_EQ(Track->GetPosition(), 8) << "stops where the thumb reaches the pointer";
    Release(Track, 110, 18);
    // The changes are to 2, 4, 6 and 8.
    EXPECT_EQ(Changes, 4);
    // y 40 is below the thumb's rows 8..28 but still inside the 45-high control. x 20 lies before
    // the thumb at 8, so the click pages down by 2.
    Click(Track, 20, 40);  // below the thumb's travel, still in the control
    EXPECT_EQ(Track->GetPosition(), 6);
}

TEST_F(RangesTest, TrackBarThumbFollowsADrag)
{
    for (TTrackBarOrientation O : {trHorizontal, trVertical}) {
        // The size is swapped for the vertical bar, and the bounds are set again after
        // SetOrientation (see the progress bar test).
        auto* Track = Make<TTrackBar>(10, 10, O == trVertical ? 45 : 150, O == trVertical ? 150 : 45);
        Track->SetOrientation(O);
        Track->SetBounds(10, 10, O == trVertical ? 45 : 150, O == trVertical ? 150 : 45);
        Show();
        const TRect T = Track->ThumbRect();
        const TPoint Grab{(T.Left + T.Right) / 2, (T.Top + T.Bottom) / 2};
        auto Along = [&](int D) { return O == trVertical ? TPoint{Grab.X, Grab.Y + D} : TPoint{Grab.X + D, Grab.Y}; };
        Press(Track, Grab.X, Grab.Y);
        struct Step { int By; int Position; };
        // The travel is 123 pixels for values 0..10, which is 12.3 per value. 37 / 12.3 is about 3
        // and 62 / 12.3 about 5. Distances beyond the ends clamp to 0 or 10.
        for (const Step S : {Step{37, 3}, Step{62, 5}, Step{500, 10}, Step{-500, 0}, Step{123, 10}}) {
            const TPoint P = Along(S.By);
            Move(Track, P.X, P.Y);
            EXPECT_EQ(Track->GetPosition(), S.Position) << int(O) << " by " << S.By;
        }
        Release(Track, Along(123).X, Along(123).Y);
        EXPECT_EQ(Track->GetPosition(), 10);
        delete Track;
    }
}

TEST_F(RangesTest, TrackBarTicks)
{
    auto* Track = Make<TTrackBar>(10, 10, 150, 45);
    // For each case the track's range, Frequency and TickStyle are set, and the tick values it
    // reports are compared with the list.
    struct Case { int Min, Max, Frequency; TTickStyle Style; std::vector<int> Ticks; };
    const Case Cases[] = {
        {0, 10, 1, tsAuto, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0, 10, 3, tsAuto, {0, 3, 6, 9, 10}},
        {0, 10, 0, tsAuto, {0, 10}},
        {0, 10, 1, tsNone, {}},
        {0, 10, 1, tsManual, {0, 4, 10}},
        {5, 5, 1, tsAuto, {5}},
        // More values than pixels: no denser than a pixel apart, on multiples of Frequency.
        {0, 1230, 3, tsAuto, {}},
    };
    // 4 is in range for the tsManual case; 40 is outside 0..10 and must not appear.
    Track->SetTick(4);
    Track->SetTick(40);  // outside the range: not drawn
    for (const Case& C : Cases) {
        // Opening Min to INT_MIN before setting Max, then Min, keeps each case from being pulled
        // by the previous range.
        Track->SetMin(INT_MIN);
        Track->SetMax(C.Max);
        Track->SetMin(C.Min);
        Track->SetFrequency(C.Frequency);
        Track->SetTickStyle(C.Style);
        const std::vector<int> Ticks = Track->TickValues();
        // An empty list only means "no ticks" for tsNone; for the dense case it sends the test on
        // to the general checks below.
        if (!C.Ticks.empty() || C.Style == tsNone) {
            EXPECT_EQ(Ticks, C.Ticks) << C.Min << ".." << C.Max << " every " << C.Frequency;
            continue;
        }
        ASSERT_GE(Ticks.size(), 2u);
        EXPECT_LE(Ticks.size(), 125u);
        // The loop covers the inner pairs only: the first tick's multiple and the last tick, Max,
        // are left out of both checks.
        for (size_t I = 1; I + 1 < Ticks.size(); ++I) {
            EXPECT_GT(Track->ValueToPixel(Ticks[I]), Track->ValueToPixel(Ticks[I - 1]));
            EXPECT_EQ(Ticks[I] % C.Frequency, 0);
        }
    }
}

TEST_F(RangesTest, TrackBarLooksClassicAtBothScales)
{
    for (int Ppi : {96, 192}) {
        SetScreenLogPixels(Ppi);
        const int F = Ppi / 96;
        auto* Track = Make<TTrackBar>(10, 10, 150 * F, 45 * F);
        auto* Both = Make<TTrackBar>(10, 60 * F, 150 * F, 45 * F);
        Both->SetTickMarks(tmBoth);
        Both->SetMax(100);
        Both->SetFrequency(50);
        Both->SetSelStart(20);
        Both->SetSelEnd(60);
        Form->SetBounds(0, 0, 400 * F, 250 * F);
        Show();
        auto Px = [&](TControl* C, int X, int Y) {
            const TPoint P = C->ClientToForm({X, Y});
            return PixelAt(P.X, P.Y);
        };
        // At 96 dpi the thumb spans x 8..18 (11 pixels) and y 8..27, ending in a point.
        ASSERT_EQ(Track->ThumbRect(), TRect(8 * F, 8 * F, 8 * F + 10 * F + 1, 28 * F)) << Ppi;
        const int L = 8 * F, T = 8 * F, R = 8 * F + 10 * F, Tip = 27 * F;  // R: the thumb's last column
        EXPECT_EQ(Px(Track, L, T), Sys(COLOR_BTNHIGHLIGHT)) << Ppi;
        EXPECT_EQ(Px(Track, L + F, T + F), Sys(COLOR_3DLIGHT)) << Ppi;
        // The top-right corner pixel belongs to the dark shaded side, not the lit top edge.
        EXPECT_EQ(Px(Track, R, T), Sys(COLOR_3DDKSHADOW)) << Ppi << ": the shaded side owns the corner";
        EXPECT_EQ(Px(Track, R - F, T + 4 * F), Sys(COLOR_BTNSHADOW)) << Ppi;
        EXPECT_EQ(Px(Track, L + 5 * F, T + 6 * F), Sys(COLOR_BTNFACE)) << Ppi;
        // The point: the sides step in a pixel a line, lit on the left, shaded on the right.
        EXPECT_EQ(Px(Track, L + 5 * F, Tip + F - 1), Sys(COLOR_3DDKSHADOW)) << Ppi << ": the tip";
        EXPECT_EQ(Px(Track, L + 5 * F - F, Tip + F - 1), Sys(COLOR_BTNFACE)) << Ppi << ": beside the tip";
        EXPECT_EQ(Px(Track, L + 2 * F, 24 * F), Sys(COLOR_BTNHIGHLIGHT)) << Ppi << ": the lit diagonal";
        EXPECT_EQ(Px(Track, L, 24 * F), Sys(COLOR_BTNFACE)) << Ppi << ": cut off beyond it";
        EXPECT_EQ(Px(Track, R - 2 * F, 24 * F), Sys(COLOR_3DDKSHADOW)) << Ppi << ": the shaded diagonal";
        // The channel right of the thumb: a sunken 4-line edge centred on the body (8..23).
        const int CX = 60 * F;
        EXPECT_EQ(Px(Track, CX, 13 * F), Sys(COLOR_BTNSHADOW)) << Ppi;
        EXPECT_EQ(Px(Track, CX, 14 * F), Sys(COLOR_3DDKSHADOW)) << Ppi;
        EXPECT_EQ(Px(Track, CX, 17 * F - 1), Sys(COLOR_BTNHIGHLIGHT)) << Ppi;
        EXPECT_EQ(Px(Track, CX, 17 * F), Sys(COLOR_BTNFACE)) << Ppi;
        // Ticks below the thumb at Min and at 1: one line wide, three long, two below.
        for (int Y : {30 * F, 33 * F - 1}) EXPECT_EQ(Px(Track, 13 * F, Y), Sys(COLOR_BTNTEXT)) << Ppi << " y " << Y;
        EXPECT_EQ(Px(Track, 13 * F, 33 * F), Sys(COLOR_BTNFACE)) << Ppi;
        EXPECT_EQ(Px(Track, 13 * F + F, 31 * F), Sys(COLOR_BTNFACE)) << Ppi;
        EXPECT_EQ(Px(Track, Track->ValueToPixel(1), 31 * F), Sys(COLOR_BTNTEXT)) << Ppi;
        // Both sides: a box thumb, ticks above and below, the selection in a wider white channel.
        const int BoxBottom = 28 * F - 1;
        EXPECT_EQ(Px(Both, 13 * F, BoxBottom), Sys(COLOR_3DDKSHADOW)) << Ppi << ": a box has a bottom edge";
        EXPECT_EQ(Px(Both, 13 * F, 5 * F), Sys(COLOR_BTNTEXT)) << Ppi << ": a tick above";
        // Selection 20..60 on 0..100, so value 40 lies in the highlight and value 80 on the
        // channel's window colour.
        EXPECT_EQ(Px(Both, Both->ValueToPixel(40), 18 * F), Sys(COLOR_HIGHLIGHT)) << Ppi;
        EXPECT_EQ(Px(Both, Both->ValueToPixel(80), 18 * F), Sys(COLOR_WINDOW)) << Ppi;
        auto FocusShows = [&] {
            bool Any = false;
            // A focus rectangle round the control would change at least one of the top row's first
            // four pixels away from the face colour.
            for (int X = 0; X < 4; ++X) Any = Any || Px(Track, X, 0) != Sys(COLOR_BTNFACE);
            return Any;
        };
        Track->SetFocus();
        Pump();
        EXPECT_TRUE(FocusShows()) << Ppi << ": the focus rectangle round the control";
        Both->SetFocus();
        Pump();
        // Giving the focus to Both must erase Track's focus rectangle.
        EXPECT_FALSE(FocusShows()) << Ppi;
        delete Track;
        delete Both;
    }
    SetScreenLogPixels(0);
}

TEST_F(RangesTest, ThumbLengthScalesWithTheForm)
{
    auto* Track = Make<TTrackBar>(10, 10, 150, 45);
    Track->SetThumbLength(24);
    // Scaling the form by 2 doubles ThumbLength from 24 to 48, and the thumb rectangle's height
    // follows.
    Form->ScaleBy(2, 1);
    EXPECT_EQ(Track->GetThumbLength(), 48);
    EXPECT_EQ(Track->ThumbRect().Height(), 48);
    EXPECT_EQ(Track->ThumbRect().Width(), 25);
    // ThumbLength accepts INT_MAX, but the drawn thumb is limited to 1024 pixels at most.
    Track->SetThumbLength(INT_MAX);  // drawn no longer than a screen shows
    Show();
    EXPECT_LE(Track->ThumbRect().Height(), 1024);
}

// A selection widens the channel, fills its span and marks its ends with triangles one line
// longer than a tick, each as broad as long at its far row and growing away from the selection;
// ShowSelRange off shows none of it. On the side TickMarks names, at both scales.
TEST_F(RangesTest, TrackBarSelectionShowsHighlightAndTriangles)
{
    for (int Ppi : {96, 192}) {
        SetScreenLogPixels(Ppi);
        const int F = Ppi / 96;
        Form->SetBounds(0, 0, 400 * F, 250 * F);
        struct Case { TTickMark Marks; int NearRow, FarRow; };
        // Case rows are in client pixels. The bottom marks grow downward from 30 to 33 and the top
        // marks upward from 5 to 2 (at 96 dpi, times F otherwise).
        for (const Case C : {Case{tmBottomRight, 30 * F, 34 * F - 1}, Case{tmTopLeft, 6 * F - 1, 2 * F}}) {
            auto* Shown = Make<TTrackBar>(10, 10, 150 * F, 45 * F);
            auto* Hidden = Make<TTrackBar>(10, 60 * F, 150 * F, 45 * F);
            for (TTrackBar* T : {Shown, Hidden}) {
                T->SetTickMarks(C.Marks);
                T->SetSelStart(3);
                T->SetSelEnd(7);
            }
            // Only Hidden turns the selection display off; both bars keep SelStart 3 and SelEnd 7.
            Hidden->SetShowSelRange(false);
            EXPECT_TRUE(Shown->ShowsSelection());
            EXPECT_FALSE(Hidden->ShowsSelection());
            Show();
            auto Px = [&](TControl* T, int X, int Y) {
                const TPoint P = T->ClientToForm({X, Y});
                return PixelAt(P.X, P.Y);
            };
            const gfx::Pixel Ink = Sys(COLOR_BTNTEXT), Face = Sys(COLOR_BTNFACE);
            const std::string What = std::to_string(Ppi) + (C.Marks == tmTopLeft ? " top" : " bottom");
            // Start and End are the selection's pixel positions along the channel, and the
            // triangles are measured from them.
            const int Start = Shown->ValueToPixel(3), End = Shown->ValueToPixel(7);
            // The start's triangle: one line at the value's line next to the thumb, four lines
            // (at 96) broad at its far row, reaching toward Min; the end's toward Max.
            EXPECT_EQ(Px(Shown, Start, C.NearRow), Ink) << What;
            EXPECT_EQ(Px(Shown, Start - 1, C.NearRow), Face) << What;
            // The start's triangle is 4 pixels broad at its far row, from Start - 3F to Start, and
            // nothing lies past Start on that row.
            EXPECT_EQ(Px(Shown, Start - 3 * F, C.FarRow), Ink) << What;
            EXPECT_EQ(Px(Shown, Start - 3 * F - 1, C.FarRow), Face) << What;
            EXPECT_EQ(Px(Shown, Start + F, C.FarRow), Face) << What;
            EXPECT_EQ(Px(Shown, End, C.NearRow), Ink) << What;
            EXPECT_EQ(Px(Shown, End + F, C.NearRow), Face) << What;
            // The end's triangle mirrors it, running from End to End + 4F - 1.
            EXPECT_EQ(Px(Shown, End + 4 * F - 1, C.FarRow), Ink) << What;
            EXPECT_EQ(Px(Shown, End + 4 * F, C.FarRow), Face) << What;
            EXPECT_EQ(Px(Shown, End - 1, C.FarRow), Face) << What;
            // Other ticks stay dashes, a line shorter than the triangles.
            const int Two = Shown->ValueToPixel(2);
            // An ordinary tick reaches the near row but not the far row, one line shorter than a
            // triangle.
            EXPECT_EQ(Px(Shown, Two, C.NearRow), Ink) << What;
            EXPECT_EQ(Px(Shown, Two, C.FarRow), Face) << What;
            // The span in the highlight colour; hidden, the thin channel and plain dashes.
            const TRect Channel = Shown->ChannelRect();
            const int Middle = (Channel.Top + Channel.Bottom) / 2;
            EXPECT_EQ(Px(Shown, Shown->ValueToPixel(5), Middle), Sys(COLOR_HIGHLIGHT)) << What;
            EXPECT_EQ(Px(Shown, Shown->ValueToPixel(9), Middle), Sys(COLOR_WINDOW)) << What;
            // Without a shown selection the channel keeps its thin 4-line height.
            EXPECT_EQ(Hidden->ChannelRect().Height(), 4 * F) << What;
            EXPECT_NE(Px(Hidden, Hidden->ValueToPixel(5), Middle), Sys(COLOR_HIGHLIGHT)) << What;
            EXPECT_EQ(Px(Hidden, Start, C.NearRow), Ink) << What;
            EXPECT_EQ(Px(Hidden, Start, C.FarRow), Face) << What;
            EXPECT_EQ(Px(Hidden, Start - 3 * F, C.FarRow), Face) << What;
            delete Shown;
            delete Hidden;
        }
    }
    SetScreenLogPixels(0);

    // Stored only when off.
    auto* Off = Make<TTrackBar>(10, 10, 150, 45);
    Off->SetName("Off");
    Off->SetShowSelRange(false);
    const std::string Text = Written(Form);
    // A track bar writes ShowSelRange only when it is False; the Fresh form in the test above
    // writes nothing containing "Sel".
    EXPECT_NE(Text.find("ShowSelRange = False"), std::string::npos) << Text;
    // The first form gives up the name F, so only the form read from the text carries it.
    Form->SetName("Read");
    auto* Again = new TForm(Application);
    TReader(Again).ReadRootComponent(ParseFormText(Text));
    auto* Read = dynamic_cast<TTrackBar*>(Again->FindComponent("Off"));
    ASSERT_TRUE(Read);
    EXPECT_FALSE(Read->GetShowSelRange());
}
