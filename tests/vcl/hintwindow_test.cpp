// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/vcl/hintwindow.h"
#include "platform/vcl/stdctrls.h"

namespace {

// A fixture with helpers for hint tests: buttons with hints on the fixture's form, a finder for
// the hint's popup window, and a way to let time pass.
class HintTest : public VclTest {
protected:
    // A 75 x 25 button on Form whose hint shows, since ShowHint is set on the button itself.
    TButton* MakeButton(int X, int Y, const char* Hint)
    {
        auto* B = new TButton(Form);
        B->SetParent(Form);
        B->SetBounds(X, Y, 75, 25);
        B->SetHint(Hint);
        B->SetShowHint(true);
        return B;
    }
    // The one popup window on the screen, or null.
    const drv::HeadlessWindow* Popup() const
    {
        // Besides finding the popup, the scan flags a second popup as a failure, so each call also
        // proves that at most one hint window is up.
        const drv::HeadlessWindow* Found = nullptr;
        for (const drv::HeadlessWindow* W : Driver->VisibleWindows())
            if (drv::IsPopupKind(W->Desc.Kind)) {
                EXPECT_EQ(Found, nullptr) << "more than one popup window";
                Found = W;
            }
        return Found;
    }
    // Timers run on the driver's clock rather than real time; advancing the clock and then pumping
    // lets whatever fell due take effect.
    void Wait(uint64_t Ms)
    {
        Driver->AdvanceClock(Ms);
        Pump();
    }
    // Converts a system colour to a surface pixel, for comparing with drawn pixels.
    static gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }
};

} // namespace

TEST_F(HintTest, HintIsDrawnBesideThePointerForTheHidePause)
{
    TButton* B = MakeButton(10, 10, "Sluit dit venster af");
    Show();
    Move(B, 20, 10);
    // The pause before the first hint is 500 ms: there is none at 499 ms, and one appears after
    // the 500th.
    Wait(499);
    EXPECT_EQ(Popup(), nullptr) << "before the pause";
    Wait(1);
    const drv::HeadlessWindow* H = Popup();
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->Desc.Kind, drv::WindowKind::Popup);
    gfx::Point Cur = Driver->CursorPos();
    // The hint's top-left corner sits at the pointer's x and 20 pixels below the pointer.
    EXPECT_EQ(H->Bounds.Left, Cur.X);
    EXPECT_EQ(H->Bounds.Top, Cur.Y + 20);
    EXPECT_GT(H->Bounds.Width(), 60);
    EXPECT_GE(H->Bounds.Height(), 15);

    // Text on the info background inside a one-pixel black frame.
    const gfx::Surface& S = H->Pixels;
    ASSERT_EQ(S.Width(), H->Bounds.Width());
    int W = S.Width(), Ht = S.Height();
    // The four corners and the middles of the top and left edges must all be black.
    for (auto [X, Y] : {std::pair{0, 0}, {W - 1, 0}, {0, Ht - 1}, {W - 1, Ht - 1}, {W / 2, 0}, {0, Ht / 2}})
        EXPECT_EQ(S.At(X, Y), 0x000000u) << "frame at " << X << "," << Y;
    EXPECT_EQ(S.At(1, 1), Sys(COLOR_INFOBK));
    EXPECT_EQ(S.At(W - 2, Ht - 2), Sys(COLOR_INFOBK));
    // Ink counts pixels inside the frame that differ from the info background; Solid counts those
    // that are exactly the info text colour.
    int Ink = 0, Solid = 0;
    for (int Y = 1; Y < Ht - 1; ++Y)
        for (int X = 1; X < W - 1; ++X) {
            Ink += S.At(X, Y) != Sys(COLOR_INFOBK);
            Solid += S.At(X, Y) == Sys(COLOR_INFOTEXT);
        }
    EXPECT_GT(Ink, 100) << "the hint's text";
    EXPECT_GT(Solid, 5) << "in the info text colour";
    EXPECT_EQ(Application->GetHintWindow()->GetCaption(), "Sluit dit venster af");

    // Shown at 500 ms, the hint stays for 2500 ms more: it is there at 2499 and gone at 2500.
    Wait(2499);
    EXPECT_NE(Popup(), nullptr) << "still shown just before the hide pause ends";
    Wait(1);
    EXPECT_EQ(Popup(), nullptr) << "hidden after 2.5 s";
    // Resting on the same control does not bring it back.
    Move(B, 22, 12);
    Wait(3000);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(HintTest, NextControlShowsItsOwnHintBesideThePointerAfterTheShortPause)
{
    TButton* A = MakeButton(10, 10, "Eerste");
    TButton* B = MakeButton(150, 120, "Tweede, langer dan de eerste");
    Show();
    Move(A, 20, 10);
    Wait(500);
    const drv::HeadlessWindow* First = Popup();
    ASSERT_NE(First, nullptr);
    gfx::Rect FirstBounds = First->Bounds;

    // Moving onto B hides the first hint at once, before any time passes.
    Move(B, 30, 5);
    EXPECT_EQ(Popup(), nullptr) << "the first hint goes when the pointer leaves its control";
    // Right after a hint, the next control's hint waits only 50 ms.
    Wait(49);
    EXPECT_EQ(Popup(), nullptr);
    Wait(1);
    const drv::HeadlessWindow* Second = Popup();
    ASSERT_NE(Second, nullptr);
    gfx::Point Cur = Driver->CursorPos();
    EXPECT_EQ(Second->Bounds.Left, Cur.X);
    EXPECT_EQ(Second->Bounds.Top, Cur.Y + 20);
    EXPECT_NE(Second->Bounds, FirstBounds);
    // The second text is longer, so its window is wider.
    EXPECT_GT(Second->Bounds.Width(), FirstBounds.Width());
    EXPECT_EQ(Application->GetHintWindow()->GetCaption(), "Tweede, langer dan de eerste");

    // A press ends the hint; the next one waits the full pause again.
    Click(B, 30, 5);
    EXPECT_EQ(Popup(), nullptr);
    Move(A, 20, 10);
    Wait(50);
    EXPECT_EQ(Popup(), nullptr);
    Wait(450);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(HintTest, HintIsPaintedAfterMappingAndAgainWhenExposed)
{
    TButton* B = MakeButton(10, 10, "Typ hier");
    Show();
    Move(B, 20, 10);
    Wait(500);
    const drv::HeadlessWindow* H = Popup();
    ASSERT_NE(H, nullptr);
    EXPECT_TRUE(H->Visible);
    // PresentCount counts the window's presents; mapping gives at least one.
    int Presents = H->PresentCount;
    EXPECT_GE(Presents, 1);
    // An Exposed event asks for exactly one more present.
    Driver->Inject({.Kind = drv::InputKind::Exposed, .Window = H->Id});
    Pump();
    EXPECT_EQ(H->PresentCount, Presents + 1);
}

TEST_F(HintTest, HintNearTheScreenEdgeStaysOnTheScreen)
{
    // The screen is shrunk to 420 x 340, so a hint below the pointer would not fit.
    Driver->SetScreenSize({420, 340});
    TButton* B = MakeButton(200, 170, "Een lange hint die bijna het scherm vult");
    Show();  // the form's client area ends at 400, 300 on the screen
    Move(B, 70, 20);
    Wait(500);
    const drv::HeadlessWindow* H = Popup();
    ASSERT_NE(H, nullptr);
    gfx::Point Cur = Driver->CursorPos();
    EXPECT_LE(H->Bounds.Right, 420);
    EXPECT_LE(H->Bounds.Bottom, 340);
    // With no room below, the hint goes above the pointer instead.
    EXPECT_LT(H->Bounds.Bottom, Cur.Y) << "above the pointer where there is no room below";
}

TEST_F(HintTest, NoHintOverAModalFormForTheControlsItShutsOff)
{
    TButton* B = MakeButton(10, 10, "Info over dit programma");
    auto* Modal = new TForm(Application);
    Modal->SetBounds(400, 300, 208, 134);
    std::vector<bool> HintWhileModal;
    // ShowModal runs inside OnClick, so the Click call returns only after the modal form closes.
    B->OnClick = [&](TObject*) { Modal->ShowModal(); };
    // The hook runs whenever the driver goes idle. While Modal is up, it records whether a hint is
    // shown, ends the modal loop on the third record, and each time moves the clock 600 ms, past
    // the 500 ms pause, then wakes the loop so it runs again.
    Driver->SetIdleHook([&] {
        // Outside the modal loop, as during the waits before the click, the hook does nothing.
        if (!Modal->GetVisible()) return;
        // The pointer rests on the button behind the modal form, pauses and all.
        HintWhileModal.push_back(Popup() != nullptr);
        if (HintWhileModal.size() == 3) Modal->SetModalResult(mrOk);
        Driver->AdvanceClock(600);
        Driver->Wake();
    });
    Show();
    Move(B, 20, 10);
    Wait(500);
    ASSERT_NE(Popup(), nullptr) << "the button's hint before the click";
    Click(B, 20, 10);
    // Three idle rounds, each past the pause, show no hint in any round.
    EXPECT_EQ(HintWhileModal, (std::vector<bool>{false, false, false}));
}
