// SPDX-License-Identifier: MIT
#include "platform/drivers/headless/headless_driver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using drv::HeadlessDriver;
using drv::InputEvent;
using drv::InputKind;
using drv::WindowDesc;
using drv::WindowId;
using drv::WindowKind;

// The deadline that means no limit. WaitEvent throws std::runtime_error rather than block when
// nothing can arrive.
constexpr uint64_t Infinite = HeadlessDriver::Infinite;
// Windows virtual-key codes for Enter, Escape and A.
constexpr uint32_t VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_A = 0x41;

// A driver with one shown window at client (100, 50) sized 40x30; the show's own
// Exposed/FocusIn records are drained so each test starts from an empty queue.
struct HeadlessTest : ::testing::Test {
    HeadlessDriver D;
    WindowId Main = 0;

    // Main's client area starts at screen (100, 50), so the client point (5, 6) puts the cursor at
    // (105, 56).
    void SetUp() override {
        Main = Open({.Title = "Main", .Bounds = gfx::Rect::FromSize(100, 50, 40, 30)});
    }
    // Clearing after the show drops the records it queued, and any others still waiting, so tests
    // count only what follows.
    WindowId Open(WindowDesc Desc) {
        WindowId W = D.CreateWindow(Desc);
        D.ShowWindow(W, true);
        D.ClearQueue();
        return W;
    }
    // A deadline of Now() returns false at once when the queue is empty and leaves the clock
    // alone, so draining never moves time.
    std::vector<InputEvent> Drain() {
        std::vector<InputEvent> Out;
        InputEvent E;
        while (D.WaitEvent(E, D.Now())) Out.push_back(E);
        return Out;
    }
    static std::vector<InputKind> Kinds(const std::vector<InputEvent>& Events) {
        std::vector<InputKind> Out;
        for (const InputEvent& E : Events) Out.push_back(E.Kind);
        return Out;
    }
};

// ---- Queue and clock ------------------------------------------------------------------

TEST_F(HeadlessTest, QueueDeliversInInjectionOrderAndStampsUntimedRecords) {
    // Records injected without a Time take the clock's 250; the KeyUp's own 7 is kept.
    D.AdvanceClock(250);
    D.Inject({.Kind = InputKind::KeyDown, .Window = Main, .Key = VK_A});
    D.Inject({.Kind = InputKind::Text, .Window = Main, .Text = "a"});
    D.Inject({.Kind = InputKind::KeyUp, .Window = Main, .Key = VK_A, .Time = 7});
    auto Events = Drain();
    ASSERT_EQ(Kinds(Events), (std::vector{InputKind::KeyDown, InputKind::Text, InputKind::KeyUp}));
    EXPECT_EQ(Events[0].Time, 250u);
    EXPECT_EQ(Events[1].Text, "a");
    EXPECT_EQ(Events[2].Time, 7u);  // a given stamp is kept
}

TEST_F(HeadlessTest, DeadlineSemantics) {
    InputEvent E;
    D.AdvanceClock(1000);
    // Past or present deadline: nothing to report, the clock stays.
    EXPECT_FALSE(D.WaitEvent(E, 900));
    EXPECT_FALSE(D.WaitEvent(E, 1000));
    EXPECT_EQ(D.Now(), 1000u);
    // Future deadline: time jumps to it.
    EXPECT_FALSE(D.WaitEvent(E, 1500));
    EXPECT_EQ(D.Now(), 1500u);
    // A queued record wins over the deadline and does not move the clock.
    D.RequestClose(Main);
    EXPECT_TRUE(D.WaitEvent(E, 3000));
    EXPECT_EQ(E.Kind, InputKind::CloseRequest);
    EXPECT_EQ(D.Now(), 1500u);
}

// With automatic advance off, a future deadline returns false at once; only AdvanceClock moves
// time, here to 499.
TEST_F(HeadlessTest, WithoutAutoAdvanceTheClockMovesOnlyWhenTheTestMovesIt) {
    D.SetAutoAdvance(false);
    InputEvent E;
    EXPECT_FALSE(D.WaitEvent(E, 500));
    EXPECT_EQ(D.Now(), 0u);
    D.AdvanceClock(499);
    EXPECT_FALSE(D.WaitEvent(E, 500));
    EXPECT_EQ(D.Now(), 499u);
}

// After the hook runs the queue is checked again. It is still empty, so the wait throws.
TEST_F(HeadlessTest, InfiniteWaitWithNothingToDeliverThrowsInsteadOfHanging) {
    InputEvent E;
    EXPECT_THROW(D.WaitEvent(E, Infinite), std::runtime_error);
    D.SetIdleHook([] {});  // a hook that sends nothing does not help
    EXPECT_THROW(D.WaitEvent(E, Infinite), std::runtime_error);
}

// Wake ends only the next wait, with false and without moving the clock.
TEST_F(HeadlessTest, WakeEndsOneWaitWithoutInput) {
    InputEvent E;
    D.Wake();
    EXPECT_FALSE(D.WaitEvent(E, Infinite));
    EXPECT_EQ(D.Now(), 0u);
    EXPECT_THROW(D.WaitEvent(E, Infinite), std::runtime_error);  // consumed
}

// ---- Idle hook ------------------------------------------------------------------------

TEST_F(HeadlessTest, IdleHookScriptsAModalLoopStepByStep) {
    // The steps a test would take while a modal dialog runs its own loop.
    WindowId Dialog = Open({.Kind = WindowKind::Dialog, .Bounds = gfx::Rect::FromSize(200, 200, 50, 20), .Owner = Main});
    // Step counts hook calls. The first empty wait runs step 0, which queues Text. The next runs
    // step 1, which only moves the clock by 100 and so ends that wait with false, the one timeout.
    // The next runs step 2, which queues KeyDown and KeyUp for Enter.
    int Step = 0;
    D.SetIdleHook([&] {
        switch (Step++) {
        case 0: D.TypeText("x"); break;
        case 1: D.AdvanceClock(100); break;  // let a timer come due
        case 2: D.PressKey(VK_RETURN); break;
        default: break;
        }
    });
    std::vector<InputKind> Seen;
    int Timeouts = 0;
    bool Closed = false;
    while (!Closed) {
        InputEvent E;
        if (!D.WaitEvent(E, Infinite)) {
            ++Timeouts;
            continue;
        }
        // The dialog, shown after Main, is the active window, so typed text and keys go to it.
        EXPECT_EQ(E.Window, Dialog);
        Seen.push_back(E.Kind);
        Closed = E.Kind == InputKind::KeyUp;
    }
    EXPECT_EQ(Seen, (std::vector{InputKind::Text, InputKind::KeyDown, InputKind::KeyUp}));
    EXPECT_EQ(Timeouts, 1);
    EXPECT_EQ(D.Now(), 100u);
    // Three calls for the three waits that found the queue empty; none while queued records were
    // waiting.
    EXPECT_EQ(Step, 3);  // called only while the queue was empty
}

// The inner wait, with a near deadline, returns false without calling the hook again. The
// CloseRequest the hook then queues ends the outer wait.
TEST_F(HeadlessTest, IdleHookIsNotReenteredByANestedWait) {
    int Calls = 0;
    D.SetIdleHook([&] {
        ++Calls;
        InputEvent Inner;
        EXPECT_FALSE(D.WaitEvent(Inner, D.Now() + 10));  // would recurse if the hook ran again
        D.RequestClose(Main);
    });
    InputEvent E;
    EXPECT_TRUE(D.WaitEvent(E, Infinite));
    EXPECT_EQ(E.Kind, InputKind::CloseRequest);
    EXPECT_EQ(Calls, 1);
}

// ---- Mouse ----------------------------------------------------------------------------

TEST_F(HeadlessTest, MouseHelpersUseClientCoordinatesAndMoveTheCursorOnScreen) {
    // Click first moves the cursor to the client point, so a move, a press and a release come,
    // each at client (5, 6) with Shift.
    D.Click(Main, 5, 6, drv::mbRightButton, drv::modShift);
    auto Events = Drain();
    ASSERT_EQ(Kinds(Events), (std::vector{InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseUp}));
    for (const InputEvent& E : Events) {
        EXPECT_EQ(E.Window, Main);
        EXPECT_EQ(E.X, 5);
        EXPECT_EQ(E.Y, 6);
        EXPECT_EQ(E.Modifiers, uint32_t(drv::modShift));
    }
    EXPECT_EQ(Events[1].Button, drv::mbRightButton);
    EXPECT_EQ(D.CursorPos(), (gfx::Point{105, 56}));
    // Already there: no second move.
    D.Wheel(Main, 5, 6, -2);
    Events = Drain();
    ASSERT_EQ(Kinds(Events), (std::vector{InputKind::MouseWheel}));
    EXPECT_EQ(Events[0].WheelDelta, -2);
}

// (10, 10) is inside and gives a move. (50, 10) lies past the 40-pixel width and gives one leave;
// (60, 10) stays outside and gives nothing. (20, 20) re-enters with a move. The jump to Other
// gives a leave for Main and a move for Other, at screen (301, 51).
TEST_F(HeadlessTest, LeavingTheClientAreaSendsOneMouseLeave) {
    WindowId Other = Open({.Bounds = gfx::Rect::FromSize(300, 50, 40, 30)});
    D.MoveMouse(Main, 10, 10);
    D.MoveMouse(Main, 50, 10);   // right of the client area
    D.MoveMouse(Main, 60, 10);
    D.MoveMouse(Main, 20, 20);
    D.MoveMouse(Other, 1, 1);    // straight into another window
    auto Events = Drain();
    ASSERT_EQ(Kinds(Events), (std::vector{InputKind::MouseMove, InputKind::MouseLeave, InputKind::MouseMove,
                                          InputKind::MouseLeave, InputKind::MouseMove}));
    EXPECT_EQ(Events[3].Window, Main);
    EXPECT_EQ(Events[4].Window, Other);
    EXPECT_EQ(D.CursorPos(), (gfx::Point{301, 51}));
}

// Press queues a move to (10, 10) and a press. Under capture, the move to (-20, 45), outside the
// client area, still goes to Main with those coordinates, and so does the release. Ending capture
// with the cursor outside then sends the leave.
TEST_F(HeadlessTest, CaptureRoutesMovesAndReleaseOutsideToTheCapturingWindow) {
    D.Press(Main, 10, 10);
    D.CaptureMouse(Main, true);
    D.MoveMouse(Main, -20, 45);
    D.Release(Main, -20, 45);
    D.CaptureMouse(Main, false);
    auto Events = Drain();
    ASSERT_EQ(Kinds(Events), (std::vector{InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseMove,
                                          InputKind::MouseUp, InputKind::MouseLeave}));
    EXPECT_EQ(Events[2].X, -20);
    EXPECT_EQ(Events[2].Y, 45);
    EXPECT_EQ(Events[3].Window, Main);
    EXPECT_EQ(D.CaptureWindow(), 0u);
}

// The cases bear out a 500 ms limit that includes 500 itself, room of two pixels on each axis, and
// a need for the same button.
TEST_F(HeadlessTest, SecondPressCountsAsDoubleClickOnlyWhenCloseInTimeAndPlace) {
    struct Case {
        const char* Name;
        uint64_t Delay;
        int DX, DY;
        uint8_t SecondButton;
        uint8_t Clicks;
    } Cases[] = {
        {"immediate", 0, 0, 0, drv::mbLeftButton, 2},
        {"at the time limit", 500, 0, 0, drv::mbLeftButton, 2},
        {"too late", 501, 0, 0, drv::mbLeftButton, 1},
        {"two pixels off", 100, 2, -2, drv::mbLeftButton, 2},
        {"three pixels off", 100, 3, 0, drv::mbLeftButton, 1},
        {"other button", 100, 0, 0, drv::mbRightButton, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // 10000 ms is far past the limit, so each case's first press counts 1.
        D.AdvanceClock(10000);  // forget earlier clicks
        D.Click(Main, 10, 10);
        D.AdvanceClock(C.Delay);
        D.Click(Main, 10 + C.DX, 10 + C.DY, C.SecondButton);
        std::vector<uint8_t> PressClicks;
        for (const InputEvent& E : Drain())
            if (E.Kind == InputKind::MouseDown) PressClicks.push_back(E.Clicks);
        EXPECT_EQ(PressClicks, (std::vector<uint8_t>{1, C.Clicks}));
    }
}

// Three quick clicks count 1, 2, 1: the third starts a new pair rather than counting 3. With the
// limit at 0 and 1 ms passed, DoubleClick's first press counts 1, yet its second still counts 2.
TEST_F(HeadlessTest, ThirdPressStartsOverAndTheHelperAlwaysMakesAPair) {
    D.Click(Main, 10, 10);
    D.Click(Main, 10, 10);
    D.Click(Main, 10, 10);
    D.SetDoubleClickTime(0);
    D.AdvanceClock(1);
    D.DoubleClick(Main, 10, 10);
    std::vector<uint8_t> PressClicks;
    for (const InputEvent& E : Drain())
        if (E.Kind == InputKind::MouseDown) PressClicks.push_back(E.Clicks);
    EXPECT_EQ(PressClicks, (std::vector<uint8_t>{1, 2, 1, 1, 2}));
}

// ---- Keys and windows -------------------------------------------------------------------

TEST_F(HeadlessTest, KeysGoToTheActiveWindowAndHeldKeysRepeat) {
    // A second KeyDown with no KeyUp between is a repeat. The five records are two A downs, the A
    // up, and Escape's down and up from PressKey.
    D.KeyDown(VK_A, drv::modCtrl);
    D.KeyDown(VK_A, drv::modCtrl);
    D.KeyUp(VK_A);
    D.PressKey(VK_ESCAPE);
    auto Events = Drain();
    ASSERT_EQ(Events.size(), 5u);
    std::vector<bool> Repeats;
    for (const InputEvent& E : Events) {
        EXPECT_EQ(E.Window, Main);
        Repeats.push_back(E.Repeat);
    }
    EXPECT_EQ(Repeats, (std::vector{false, true, false, false, false}));
    EXPECT_EQ(Events[0].Modifiers, uint32_t(drv::modCtrl));
    EXPECT_EQ(Events[3].Key, VK_ESCAPE);

    // Hiding the only shown window leaves no active window, and a key with nowhere to go throws
    // std::logic_error.
    D.ShowWindow(Main, false);
    EXPECT_EQ(D.ActiveWindow(), 0u);
    EXPECT_THROW(D.PressKey(VK_A), std::logic_error);
}

// Windows made here without Open keep their show records. Showing the dialog takes focus from Main
// (FocusLost), and the popup's show gives only Exposed. Destroying the dialog drops its own
// pending records, the injected KeyDown among them, and gives focus back to Main.
TEST_F(HeadlessTest, ShowingAndDestroyingWindowsMovesFocusLikeAWindowManager) {
    WindowId Dialog = D.CreateWindow({.Kind = WindowKind::Dialog, .Bounds = gfx::Rect::FromSize(0, 0, 10, 10)});
    WindowId Hint = D.CreateWindow({.Kind = WindowKind::Popup, .Bounds = gfx::Rect::FromSize(0, 0, 10, 10)});
    D.ShowWindow(Dialog, true);
    D.ShowWindow(Hint, true);  // popups never take focus
    EXPECT_EQ(D.ActiveWindow(), Dialog);
    D.Inject({.Kind = InputKind::KeyDown, .Window = Dialog});
    D.DestroyWindow(Dialog);  // its pending records go with it
    auto Events = Drain();
    std::vector<std::pair<InputKind, WindowId>> Got;
    for (const InputEvent& E : Events) Got.emplace_back(E.Kind, E.Window);
    EXPECT_EQ(Got, (std::vector<std::pair<InputKind, WindowId>>{
                       {InputKind::FocusLost, Main}, {InputKind::Exposed, Hint}, {InputKind::FocusGained, Main}}));
    EXPECT_EQ(D.ActiveWindow(), Main);
    EXPECT_EQ(D.Window(Dialog), nullptr);
    ASSERT_EQ(D.VisibleWindows().size(), 2u);
    // Main and the popup remain visible, with the popup last.
    EXPECT_EQ(D.VisibleWindows().back()->Id, Hint);
}

// Changing only the size gives Resized, then changing only x gives Moved. SetWindowBounds queues
// nothing but still changes the bounds and the pixel buffer.
TEST_F(HeadlessTest, UserResizeReportsOnlyWhatChanged) {
    D.UserSetBounds(Main, gfx::Rect::FromSize(100, 50, 60, 30));
    D.UserSetBounds(Main, gfx::Rect::FromSize(120, 50, 60, 30));
    D.SetWindowBounds(Main, gfx::Rect::FromSize(0, 0, 10, 10));  // the program's own change: silent
    auto Events = Drain();
    ASSERT_EQ(Kinds(Events), (std::vector{InputKind::Resized, InputKind::Moved}));
    EXPECT_EQ(Events[0].Width, 60);
    EXPECT_EQ(Events[0].Height, 30);
    EXPECT_EQ(Events[1].X, 120);
    EXPECT_EQ(D.GetWindowBounds(Main), gfx::Rect::FromSize(0, 0, 10, 10));
    EXPECT_EQ(D.WindowPixels(Main).Width(), 10);
}

// ---- Pixels -----------------------------------------------------------------------------

TEST_F(HeadlessTest, PresentCopiesOnlyDirtyRectanglesAfterTheFirstFrame) {
    const gfx::Pixel Red = 0xFF0000, Blue = 0x0000FF;
    // A first frame is copied whole even though it names a single 1x1 rectangle.
    D.Present(Main, gfx::Surface(40, 30, Red), {gfx::Rect{0, 0, 1, 1}});  // first frame: all of it
    EXPECT_EQ(D.WindowPixels(Main), gfx::Surface(40, 30, Red));

    // Rectangles are left, top, right, bottom, with right and bottom excluded: {2, 3, 4, 5} covers
    // columns 2 to 3 and rows 3 to 4. {38, 28, 99, 99} is clipped to the 40x30 surface and still
    // reaches (39, 29).
    D.Present(Main, gfx::Surface(40, 30, Blue), {gfx::Rect{2, 3, 4, 5}, gfx::Rect{38, 28, 99, 99}});
    const gfx::Surface& P = D.WindowPixels(Main);
    EXPECT_EQ(P.At(2, 3), Blue);
    EXPECT_EQ(P.At(3, 4), Blue);
    EXPECT_EQ(P.At(4, 4), Red);   // right edge excluded
    EXPECT_EQ(P.At(3, 5), Red);   // bottom edge excluded
    EXPECT_EQ(P.At(39, 29), Blue);
    EXPECT_EQ(D.Window(Main)->PresentCount, 2);

    // After a resize the next frame is whole again, whatever it claims.
    D.SetWindowBounds(Main, gfx::Rect::FromSize(100, 50, 20, 10));
    D.Present(Main, gfx::Surface(20, 10, Blue), {gfx::Rect{0, 0, 1, 1}});
    EXPECT_EQ(D.WindowPixels(Main), gfx::Surface(20, 10, Blue));
}

TEST_F(HeadlessTest, ScreenShotShowsWindowPixelsAtTheirBoundsOverTheDesktop) {
    D.SetScreenSize({320, 200});
    gfx::Surface Pattern(40, 30, 0x123456);
    Pattern.Set(0, 0, 0xFF0000);
    Pattern.Set(39, 29, 0x00FF00);
    D.Present(Main, Pattern, {});
    // Created and given pixels but never shown, so it is absent from the shot.
    WindowId Hidden = D.CreateWindow({.Bounds = gfx::Rect::FromSize(10, 150, 20, 20)});
    D.Present(Hidden, gfx::Surface(20, 20, 0xFFFFFF), {});
    WindowId Hint = Open({.Kind = WindowKind::Popup, .Bounds = gfx::Rect::FromSize(130, 70, 8, 8)});
    D.Present(Hint, gfx::Surface(8, 8, 0xFFFFE1), {});
    WindowId Clipped = Open({.Bounds = gfx::Rect::FromSize(300, 190, 50, 50)});  // runs off the screen
    D.Present(Clipped, gfx::Surface(50, 50, 0xABCDEF), {});

    // 0x008080 is where no shown window lies. Main's pattern corners land at its client origin
    // (100, 50) and at (139, 79). The popup at (130, 70) covers Main at (135, 75), and the window
    // at (300, 190) is clipped to the 320x200 screen.
    gfx::Surface S = D.ScreenShot();
    ASSERT_EQ(S.Width(), 320);
    ASSERT_EQ(S.Height(), 200);
    EXPECT_EQ(S.At(0, 0), 0x008080u);
    EXPECT_EQ(S.At(20, 160), 0x008080u);  // hidden windows do not show
    EXPECT_EQ(S.At(100, 50), 0xFF0000u);
    EXPECT_EQ(S.At(120, 60), 0x123456u);
    EXPECT_EQ(S.At(139, 79), 0x00FF00u);
    EXPECT_EQ(S.At(135, 75), 0xFFFFE1u);  // the popup lies above
    EXPECT_EQ(S.At(319, 199), 0xABCDEFu);
    // A frame and a caption surround the decorated window; its client pixels stay put.
    EXPECT_NE(S.At(99, 60), 0x008080u);
    EXPECT_NE(S.At(120, 40), 0x008080u);
    // Main's client area ends at row 80, so row 110 lies below any frame and shows the desktop.
    EXPECT_EQ(S.At(120, 110), 0x008080u);
    // Clipped at the screen's edge without harm.
    EXPECT_EQ(S.At(318, 198), 0xABCDEFu);
}

TEST_F(HeadlessTest, ActiveCaptionIsDrawnDifferentlyFromAnInactiveOne) {
    D.SetScreenSize({320, 200});
    WindowId Other = Open({.Bounds = gfx::Rect::FromSize(200, 50, 40, 30)});
    gfx::Surface S = D.ScreenShot();
    // Caption rows sit just above the client area; sample past the title text.
    gfx::Pixel ActiveCaption = S.At(200 + 1, 50 - 3), InactiveCaption = S.At(100 + 1, 50 - 3);
    EXPECT_NE(ActiveCaption, InactiveCaption);
    D.Activate(Main);
    gfx::Surface T = D.ScreenShot();
    EXPECT_EQ(T.At(100 + 1, 50 - 3), ActiveCaption);
    EXPECT_EQ(T.At(200 + 1, 50 - 3), InactiveCaption);
    EXPECT_EQ(D.ActiveWindow(), Main);
    (void)Other;
}

} // namespace
