// SPDX-License-Identifier: MIT
#include "platform/drivers/headless/headless_driver.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace drv {

namespace {

constexpr gfx::Pixel DesktopColor = 0x008080;
constexpr gfx::Pixel FaceColor = 0xC0C0C0;
constexpr gfx::Pixel HighlightColor = 0xFFFFFF;
constexpr gfx::Pixel ShadowColor = 0x808080;
constexpr gfx::Pixel DarkShadowColor = 0x404040;
constexpr gfx::Pixel ActiveCaptionColor = 0x000080;
constexpr gfx::Pixel InactiveCaptionColor = 0x808080;
constexpr int CaptionHeight = 18;

// Resizable normal windows get a 4-pixel border and all others 3; DrawFrame and the maximised
// bounds in ApplyShowState both use this, so the drawn frame and the maximised placement agree.
int FrameWidth(const WindowDesc& D) { return D.Kind == WindowKind::Normal && D.Resizable ? 4 : 3; }

// Titles arrive as UTF-8; the font engine takes cp1252. Latin-1 is enough for a title bar.
std::string TitleBytes(const std::string& Utf8) {
    // Each lead byte sets the sequence length and its payload bits, and each continuation byte
    // shifts in 6 more bits. For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, which
    // fits in a byte and is kept. E2 82 AC builds up to 0x20AC, which is above 0xFF and becomes
    // '?'.
    std::string Out;
    for (size_t I = 0; I < Utf8.size();) {
        auto C = uint8_t(Utf8[I]);
        uint32_t Cp = C;
        size_t Len = 1;
        if (C >= 0xF0) { Len = 4; Cp = C & 0x07; }
        else if (C >= 0xE0) { Len = 3; Cp = C & 0x0F; }
        else if (C >= 0xC0) { Len = 2; Cp = C & 0x1F; }
        else if (C >= 0x80) Cp = '?';
        for (size_t K = 1; K < Len && I + K < Utf8.size(); ++K) Cp = (Cp << 6) | (uint8_t(Utf8[I + K]) & 0x3F);
        Out += Cp <= 0xFF ? char(Cp) : '?';
        I += Len;
    }
    return Out;
}

// Places the From rectangle of Src with its top-left at (DX, DY) in Dst, clipped only against Dst.
// Callers pass a From that lies inside Src.
void CopyRect(gfx::Surface& Dst, int DX, int DY, const gfx::Surface& Src, gfx::Rect From) {
    gfx::Rect To = From.Offset(DX - From.Left, DY - From.Top).Intersect(Dst.Bounds());
    // Moves From to the source point matching the clipped target's top-left; only Left and Top are
    // read after this. For example, From {0,0,100,50} placed at (-10, 5) clips to To {0,5,90,55},
    // so copying starts at source column 10, row 0.
    From = {To.Left - DX + From.Left, To.Top - DY + From.Top, 0, 0};
    for (int Y = 0; Y < To.Height(); ++Y) {
        const gfx::Pixel* S = Src.Row(From.Top + Y) + From.Left;
        std::copy(S, S + To.Width(), Dst.Row(To.Top + Y) + To.Left);
    }
}

} // namespace

// ---- Windows ----------------------------------------------------------------------------

HeadlessWindow* HeadlessDriver::Find(WindowId W) {
    // This is the writable twin of Window(). The returned pointer into the std::map stays valid
    // until that id is erased.
    auto It = FWindows.find(W);
    return It == FWindows.end() ? nullptr : &It->second;
}

const HeadlessWindow* HeadlessDriver::Window(WindowId W) const {
    auto It = FWindows.find(W);
    return It == FWindows.end() ? nullptr : &It->second;
}

WindowId HeadlessDriver::CreateWindow(const WindowDesc& Desc) {
    // Ids start at 1 and are never reused, because 0 means "none" for FActive, FCapture and
    // FPointerWindow. A new window starts hidden, on top of the stacking order, and owes a full
    // present.
    WindowId Id = FNextId++;
    HeadlessWindow& Win = FWindows[Id];
    Win.Id = Id;
    Win.Desc = Desc;
    Win.Bounds = Desc.Bounds;
    Win.Title = Desc.Title;
    Win.Pixels = gfx::Surface(std::max(0, Desc.Bounds.Width()), std::max(0, Desc.Bounds.Height()));
    FStacking.push_back(Id);
    FNeedFullPresent.insert(Id);
    return Id;
}

void HeadlessDriver::DestroyWindow(WindowId W) {
    // An unknown or already destroyed id erases nothing, so a repeated destroy does nothing.
    if (!FWindows.erase(W)) return;
    std::erase(FStacking, W);
    FNeedFullPresent.erase(W);
    // Records for a window that no longer exists would only confuse the receiver.
    std::erase_if(FQueue, [W](const InputEvent& E) { return E.Window == W; });
    if (FCapture == W) FCapture = 0;
    if (FPointerWindow == W) FPointerWindow = 0;
    if (FActive == W) {
        // FActive is cleared first so that SetActive queues no FocusLost for the window whose
        // records were just purged. Focus then passes to the topmost visible non-popup window, or
        // to none.
        FActive = 0;
        SetActive(TopFocusable());
    }
}

void HeadlessDriver::ShowWindow(WindowId W, bool Visible) {
    HeadlessWindow* Win = Find(W);
    // Lost windows can never be shown again, and a call that changes nothing queues nothing.
    if (!Win || Win->Lost || Win->Visible == Visible) return;
    Win->Visible = Visible;
    if (Visible) {
        Raise(W);
        Queue({.Kind = InputKind::Exposed, .Window = W});
        // Popups never take focus.
        if (!IsPopupKind(Win->Desc.Kind)) SetActive(W);
        if (Win->Desc.Kind == WindowKind::Menu) FCapture = 0;
        // SetShowState on a hidden window only records the state; it is applied here, as a change
        // from Normal.
        if (Win->State != ShowState::Normal) ApplyShowState(*Win, ShowState::Normal);
        return;
    }
    if (FCapture == W) FCapture = 0;
    if (FPointerWindow == W) {
        FPointerWindow = 0;
        Queue({.Kind = InputKind::MouseLeave, .Window = W});
    }
    // Focus passes to the next focusable window below, since this one is no longer Visible.
    if (FActive == W) SetActive(TopFocusable());
}

void HeadlessDriver::SetWindowBounds(WindowId W, const gfx::Rect& Bounds) {
    HeadlessWindow* Win = Find(W);
    if (!Win) return;
    // A pure move keeps the pixels and the partial-present path. A size change resizes the backing
    // surface and forces the next Present to copy everything. No events are queued here;
    // UserSetBounds does that.
    bool Resized = Bounds.Width() != Win->Bounds.Width() || Bounds.Height() != Win->Bounds.Height();
    Win->Bounds = Bounds;
    if (!Resized) return;
    Win->Pixels.Resize(std::max(0, Bounds.Width()), std::max(0, Bounds.Height()));
    FNeedFullPresent.insert(W);
}

gfx::Rect HeadlessDriver::GetWindowBounds(WindowId W) const {
    const HeadlessWindow* Win = Window(W);
    return Win ? Win->Bounds : gfx::Rect{};
}

void HeadlessDriver::SetTitle(WindowId W, const std::string& Utf8) {
    if (HeadlessWindow* Win = Find(W)) Win->Title = Utf8;
}

void HeadlessDriver::SetIcon(WindowId W, const gfx::IconImage& Icon) {
    if (HeadlessWindow* Win = Find(W)) Win->Icon = Icon;
}

void HeadlessDriver::Activate(WindowId W) {
    HeadlessWindow* Win = Find(W);
    // Hidden windows and popups cannot be activated; any other window is raised and, if it is not
    // already active, gets FocusGained.
    if (!Win || !Win->Visible || IsPopupKind(Win->Desc.Kind)) return;
    Raise(W);
    SetActive(W);
}

void HeadlessDriver::Present(WindowId W, const gfx::Surface& Pixels, const std::vector<gfx::Rect>& Dirty) {
    HeadlessWindow* Win = Find(W);
    if (!Win) return;
    // Copying is limited to where the window surface and the supplied surface overlap, so a Pixels
    // of the wrong size cannot overrun either one.
    gfx::Rect Area = Win->Pixels.Bounds().Intersect(Pixels.Bounds());
    // The erase comes first so the full-present flag is cleared even when Dirty is empty. It
    // returns 1 only on the first Present after creation or a resize.
    if (FNeedFullPresent.erase(W) || Dirty.empty()) {
        CopyRect(Win->Pixels, Area.Left, Area.Top, Pixels, Area);
    } else {
        for (const gfx::Rect& R : Dirty) {
            // Dirty rectangles are in client coordinates and land at the same place in the window
            // surface.
            gfx::Rect Part = R.Intersect(Area);
            if (!Part.IsEmpty()) CopyRect(Win->Pixels, Part.Left, Part.Top, Pixels, Part);
        }
    }
    // LastDirty keeps the list as the caller sent it, not as it was clipped.
    Win->LastDirty = Dirty;
    ++Win->PresentCount;
}

void HeadlessDriver::Raise(WindowId W) {
    // Removing the id and appending it moves it to the top. An id not yet listed is simply added.
    std::erase(FStacking, W);
    FStacking.push_back(W);
}

void HeadlessDriver::SetActive(WindowId W) {
    // FocusLost for the old window is queued before FocusGained for the new one; W = 0 leaves no
    // window active.
    if (W == FActive) return;
    if (FActive) Queue({.Kind = InputKind::FocusLost, .Window = FActive});
    FActive = W;
    if (W) Queue({.Kind = InputKind::FocusGained, .Window = W});
}

WindowId HeadlessDriver::TopFocusable() const {
    // Walks from the top of the stack down. at() relies on FStacking and FWindows holding the same
    // ids, which CreateWindow and DestroyWindow keep in step.
    for (auto It = FStacking.rbegin(); It != FStacking.rend(); ++It) {
        const HeadlessWindow& Win = FWindows.at(*It);
        if (Win.Visible && !IsPopupKind(Win.Desc.Kind)) return *It;
    }
    return 0;
}

std::vector<const HeadlessWindow*> HeadlessDriver::Windows() const {
    std::vector<const HeadlessWindow*> Out;
    // std::map iterates in ascending id order, and ids only grow, so this is creation order.
    for (const auto& [Id, Win] : FWindows) Out.push_back(&Win);
    return Out;
}

std::vector<const HeadlessWindow*> HeadlessDriver::VisibleWindows() const {
    std::vector<const HeadlessWindow*> Out;
    for (WindowId Id : FStacking)
        if (const HeadlessWindow& Win = FWindows.at(Id); Win.Visible) Out.push_back(&Win);
    return Out;
}

const gfx::Surface& HeadlessDriver::WindowPixels(WindowId W) const {
    // A function-local static gives an unknown id an empty surface that can be returned by
    // reference.
    static const gfx::Surface None;
    const HeadlessWindow* Win = Window(W);
    return Win ? Win->Pixels : None;
}

// ---- Waiting and the clock ----------------------------------------------------------------

bool HeadlessDriver::WaitEvent(InputEvent& Out, uint64_t Deadline) {
    auto Pop = [&] {
        Out = std::move(FQueue.front());
        FQueue.pop_front();
        return true;
    };
    if (!FQueue.empty()) return Pop();
    // exchange clears the flag, so one Wake ends exactly one wait.
    if (FWoken.exchange(false)) return false;

    uint64_t Before = FNow;
    // FInIdleHook stops re-entry: a hook that runs a nested loop calling WaitEvent gets plain
    // waits inside, without the hook.
    if (FIdleHook && !FInIdleHook) {
        FInIdleHook = true;
        try {
            FIdleHook();
        } catch (...) {
            // The flag is reset before rethrowing, so a later wait still calls the hook.
            FInIdleHook = false;
            throw;
        }
        FInIdleHook = false;
    }
    if (!FQueue.empty()) return Pop();
    if (FWoken.exchange(false)) return false;
    // A hook that moved the clock may have made timers due; let the caller look.
    if (Deadline <= FNow || FNow != Before) return false;
    if (Deadline == Infinite)
        throw std::runtime_error("headless driver: waiting for input that no test will send");
    // For example, with the clock at 100 and a deadline of 250 the clock jumps to 250 and false is
    // returned, so the caller's timers fall due. With AutoAdvance off the clock stays put, and the
    // caller must move it.
    if (FAutoAdvance) FNow = Deadline;
    return false;
}

// ---- Input -------------------------------------------------------------------------------

void HeadlessDriver::Queue(InputEvent E) {
    // A Time of 0 means unstamped, and such records take the current virtual clock.
    if (E.Time == 0) E.Time = FNow;
    FQueue.push_back(std::move(E));
}

void HeadlessDriver::Inject(InputEvent E) { Queue(std::move(E)); }

bool HeadlessDriver::HasPointerAt(WindowId W, int X, int Y) const {
    const HeadlessWindow* Win = Window(W);
    // Compares in screen coordinates, so it also fails when the window moved since the last
    // pointer move.
    return Win && FCursor == gfx::Point{Win->Bounds.Left + X, Win->Bounds.Top + Y};
}

void HeadlessDriver::CaptureMouse(WindowId W, bool On) {
    if (On) {
        // Capture is only granted to an existing window; releasing for a window that does not hold
        // capture is ignored.
        if (Find(W)) FCapture = W;
        return;
    }
    if (FCapture != W) return;
    FCapture = 0;
    // Released outside: the pointer left while it was held.
    const HeadlessWindow* Win = Window(W);
    if (FPointerWindow == W && !(Win && Win->Visible && Win->Bounds.Contains(FCursor))) {
        FPointerWindow = 0;
        Queue({.Kind = InputKind::MouseLeave, .Window = W});
    }
}

void HeadlessDriver::MoveMouse(WindowId W, int X, int Y, uint32_t Mods) {
    const HeadlessWindow* Win = Window(W);
    if (!Win) throw std::logic_error("headless driver: MoveMouse to an unknown window");
    FCursor = {Win->Bounds.Left + X, Win->Bounds.Top + Y};
    // While captured, every move goes to the capture window relative to its own bounds, even
    // outside it. For example, a capture window at Left 100 and a cursor at screen x 50 give X =
    // -50. The pointer window is not updated meanwhile.
    if (const HeadlessWindow* Cap = Window(FCapture)) {
        Queue({.Kind = InputKind::MouseMove, .Window = FCapture, .X = FCursor.X - Cap->Bounds.Left,
               .Y = FCursor.Y - Cap->Bounds.Top, .Modifiers = Mods});
        return;
    }
    // Only W's own bounds are tested; overlapping windows do not hide it.
    bool Inside = Win->Visible && Win->Bounds.Contains(FCursor);
    WindowId Under = Inside ? W : 0;
    // The leave for the previous window is queued before this window's move.
    if (FPointerWindow && FPointerWindow != Under) Queue({.Kind = InputKind::MouseLeave, .Window = FPointerWindow});
    FPointerWindow = Under;
    if (Inside) Queue({.Kind = InputKind::MouseMove, .Window = W, .X = X, .Y = Y, .Modifiers = Mods});
}

void HeadlessDriver::Press(WindowId W, int X, int Y, uint8_t Button, uint32_t Mods) {
    if (!HasPointerAt(W, X, Y)) MoveMouse(W, X, Y, Mods);
    // FClickCount == 1 makes a third quick press start over. For example, presses at 0 and 300 ms
    // within 2 pixels give Clicks 1 then 2, and one at 400 ms gives 1 again. A negative
    // DoubleClickTime acts as 0.
    bool Second = FHasLastPress && FClickCount == 1 && Button == FLastPressButton &&
                  FNow - FLastPressTime <= uint64_t(std::max(0, FDoubleClickTime)) &&
                  std::abs(FCursor.X - FLastPressAt.X) <= 2 && std::abs(FCursor.Y - FLastPressAt.Y) <= 2;
    FClickCount = Second ? 2 : 1;
    FHasLastPress = true;
    FLastPressTime = FNow;
    FLastPressAt = FCursor;
    FLastPressButton = Button;

    // Capture redirects the press, with coordinates relative to the capture window.
    WindowId Target = FCapture ? FCapture : W;
    const gfx::Rect& B = Window(Target)->Bounds;
    Queue({.Kind = InputKind::MouseDown, .Window = Target, .X = FCursor.X - B.Left, .Y = FCursor.Y - B.Top,
           .Button = Button, .Clicks = uint8_t(FClickCount), .Modifiers = Mods});
}

void HeadlessDriver::Release(WindowId W, int X, int Y, uint8_t Button, uint32_t Mods) {
    if (!HasPointerAt(W, X, Y)) MoveMouse(W, X, Y, Mods);
    WindowId Target = FCapture ? FCapture : W;
    const gfx::Rect& B = Window(Target)->Bounds;
    Queue({.Kind = InputKind::MouseUp, .Window = Target, .X = FCursor.X - B.Left, .Y = FCursor.Y - B.Top,
           .Button = Button, .Modifiers = Mods});
}

void HeadlessDriver::Click(WindowId W, int X, int Y, uint8_t Button, uint32_t Mods) {
    Press(W, X, Y, Button, Mods);
    Release(W, X, Y, Button, Mods);
}

void HeadlessDriver::DoubleClick(WindowId W, int X, int Y, uint8_t Button, uint32_t Mods) {
    // Clearing FHasLastPress makes the first press report Clicks 1 regardless of earlier presses.
    FHasLastPress = false;
    Click(W, X, Y, Button, Mods);
    // The pair is a double click whatever DoubleClickTime says.
    FHasLastPress = true;
    FClickCount = 1;
    // With FLastPressTime equal to FNow the time difference is 0, which passes any non-negative
    // window; the position and button are the same, so the second press reports Clicks 2.
    FLastPressTime = FNow;
    Click(W, X, Y, Button, Mods);
}

void HeadlessDriver::Wheel(WindowId W, int X, int Y, int Notches, uint32_t Mods) {
    if (!HasPointerAt(W, X, Y)) MoveMouse(W, X, Y, Mods);
    // The wheel goes to W with the given client coordinates even under capture; MoveMouse may
    // first queue a leave or a move.
    Queue({.Kind = InputKind::MouseWheel, .Window = W, .X = X, .Y = Y, .WheelDelta = Notches, .Modifiers = Mods});
}

void HeadlessDriver::KeyDown(uint32_t Vk, uint32_t Mods) {
    if (!FActive) throw std::logic_error("headless driver: key input with no active window");
    // A second KeyDown without a KeyUp is flagged Repeat and not listed twice. KeyUp of a key not
    // held still queues a KeyUp.
    bool Repeat = std::find(FKeysDown.begin(), FKeysDown.end(), Vk) != FKeysDown.end();
    if (!Repeat) FKeysDown.push_back(Vk);
    Queue({.Kind = InputKind::KeyDown, .Window = FActive, .Key = Vk, .Modifiers = Mods, .Repeat = Repeat});
}

void HeadlessDriver::KeyUp(uint32_t Vk, uint32_t Mods) {
    if (!FActive) throw std::logic_error("headless driver: key input with no active window");
    std::erase(FKeysDown, Vk);
    Queue({.Kind = InputKind::KeyUp, .Window = FActive, .Key = Vk, .Modifiers = Mods});
}

void HeadlessDriver::PressKey(uint32_t Vk, uint32_t Mods) {
    KeyDown(Vk, Mods);
    KeyUp(Vk, Mods);
}

void HeadlessDriver::TypeText(const std::string& Utf8) {
    if (!FActive) throw std::logic_error("headless driver: text input with no active window");
    // The whole string is delivered as one Text record.
    Queue({.Kind = InputKind::Text, .Window = FActive, .Text = Utf8});
}

// Only queues the request; the window stays as it is.
void HeadlessDriver::RequestClose(WindowId W) { Queue({.Kind = InputKind::CloseRequest, .Window = W}); }

void HeadlessDriver::DestroyByOtherClient(WindowId W) {
    HeadlessWindow* Win = Find(W);
    if (!Win || Win->Lost) return;
    // ShowWindow runs before Lost is set, because it ignores lost windows. Leave and focus records
    // are therefore queued before Destroyed, and the record stays.
    ShowWindow(W, false);
    Win->Lost = true;
    Queue({.Kind = InputKind::Destroyed, .Window = W});
}

void HeadlessDriver::RequestQuit() { Queue({.Kind = InputKind::Quit}); }

void HeadlessDriver::SetShowState(WindowId W, ShowState S) {
    HeadlessWindow* Win = Find(W);
    if (!Win || Win->Lost || Win->State == S) return;
    // The old state is kept because ApplyShowState needs it after State is overwritten.
    const ShowState From = Win->State;
    Win->State = S;
    if (Win->Visible) ApplyShowState(*Win, From);
}

void HeadlessDriver::ApplyShowState(HeadlessWindow& Win, ShowState From) {
    const WindowId W = Win.Id;
    // Leaving Maximized restores the saved bounds first, so Maximized to Minimized reports the
    // move back before Minimized.
    if (From == ShowState::Maximized) UserSetBounds(W, Win.NormalBounds);
    switch (Win.State) {
    case ShowState::Maximized: {
        if (From == ShowState::Normal) Win.NormalBounds = Win.Bounds;
        const int B = FrameWidth(Win.Desc);
        // Places the client so that frame and caption just fit the screen. With 1024x768 and B = 4
        // the client is {4, 23, 1020, 764}, and DrawFrame's outer rectangle becomes {0, 0, 1024,
        // 768}.
        UserSetBounds(W, {B, B + CaptionHeight + 1, FScreen.Width - B, FScreen.Height - B});
        Queue({.Kind = InputKind::Maximized, .Window = W});
        break;
    }
    case ShowState::Minimized: Queue({.Kind = InputKind::Minimized, .Window = W}); break;
    case ShowState::Normal: Queue({.Kind = InputKind::Restored, .Window = W}); break;
    }
}

void HeadlessDriver::UserSetBounds(WindowId W, const gfx::Rect& Bounds) {
    const HeadlessWindow* Win = Window(W);
    if (!Win) throw std::logic_error("headless driver: UserSetBounds of an unknown window");
    // Old is copied before SetWindowBounds changes the record it refers to; Moved is queued before
    // Resized.
    gfx::Rect Old = Win->Bounds;
    SetWindowBounds(W, Bounds);
    if (Old.Left != Bounds.Left || Old.Top != Bounds.Top)
        Queue({.Kind = InputKind::Moved, .Window = W, .X = Bounds.Left, .Y = Bounds.Top});
    if (Old.Width() != Bounds.Width() || Old.Height() != Bounds.Height())
        Queue({.Kind = InputKind::Resized, .Window = W, .X = Bounds.Width(), .Y = Bounds.Height(),
               .Width = Bounds.Width(), .Height = Bounds.Height()});
}

// ---- The screen --------------------------------------------------------------------------

void HeadlessDriver::DrawFrame(gfx::Surface& Screen, const HeadlessWindow& Win) const {
    const gfx::Rect Clip = Screen.Bounds();
    const gfx::Rect& C = Win.Bounds;
    int B = FrameWidth(Win.Desc);
    // The outer rectangle holds the border, the caption and one spare row. For example, with B = 3
    // and client Top 100, Outer.Top is 78, the caption runs from 81 to 99, and the client starts
    // at 100.
    gfx::Rect Outer{C.Left - B, C.Top - B - CaptionHeight - 1, C.Right + B, C.Bottom + B};
    gfx::FillRect(Screen, Outer, FaceColor, Clip);
    gfx::Frame3D(Screen, Outer, FaceColor, DarkShadowColor, Clip);
    gfx::Frame3D(Screen, Outer.Inflate(-1, -1), HighlightColor, ShadowColor, Clip);

    bool Active = Win.Id == FActive;
    gfx::Rect Caption{C.Left, Outer.Top + B, C.Right, Outer.Top + B + CaptionHeight};
    gfx::FillRect(Screen, Caption, Active ? ActiveCaptionColor : InactiveCaptionColor, Clip);

    // The close box is 16 by 14 pixels at the right end of the caption.
    gfx::Rect Close{Caption.Right - 18, Caption.Top + 2, Caption.Right - 2, Caption.Top + 16};
    gfx::FillRect(Screen, Close, FaceColor, Clip);
    gfx::Frame3D(Screen, Close, HighlightColor, DarkShadowColor, Clip);
    gfx::Frame3D(Screen, Close.Inflate(-1, -1), FaceColor, ShadowColor, Clip);
    // Each diagonal is drawn twice, one pixel apart, making a two-pixel-thick X in colour 0.
    for (int D = 0; D < 2; ++D) {
        gfx::Line(Screen, {Close.Left + 4 + D, Close.Top + 3}, {Close.Right - 5 + D, Close.Bottom - 3}, 0, Clip);
        gfx::Line(Screen, {Close.Right - 6 + D, Close.Top + 3}, {Close.Left + 3 + D, Close.Bottom - 3}, 0, Clip);
    }

    if (Win.Title.empty()) return;
    // The title is decoration: a machine without the font still gets a usable picture.
    try {
        auto Font = gfx::Font::Get({.Family = "MS Sans Serif", .Height = -11, .Bold = true});
        // Without the font the frame stays untitled.
        if (!Font) return;
        // Text is clipped to stop before the close box, and is centred vertically in the caption.
        gfx::Rect TextClip{Caption.Left + 2, Caption.Top, Close.Left - 2, Caption.Bottom};
        int Y = Caption.Top + (CaptionHeight - Font->Metrics().Height) / 2;
        Font->Draw(Screen, Caption.Left + 3, Y, TitleBytes(Win.Title), Active ? 0xFFFFFF : FaceColor,
                   TextClip.Intersect(Clip));
    } catch (const std::exception&) {
    }
}

gfx::Surface HeadlessDriver::ScreenShot() const {
    gfx::Surface Screen(FScreen.Width, FScreen.Height, DesktopColor);
    // Popups stay above every decorated window, as always-on-top windows do.
    for (bool Popups : {false, true}) {
        // Windows are drawn bottom first, so later ones cover earlier ones; each frame is drawn
        // before its own client. Popups get no frame.
        for (WindowId Id : FStacking) {
            const HeadlessWindow& Win = FWindows.at(Id);
            if (!Win.Visible || IsPopupKind(Win.Desc.Kind) != Popups) continue;
            if (!Popups) DrawFrame(Screen, Win);
            CopyRect(Screen, Win.Bounds.Left, Win.Bounds.Top, Win.Pixels, Win.Pixels.Bounds());
        }
    }
    return Screen;
}

} // namespace drv
