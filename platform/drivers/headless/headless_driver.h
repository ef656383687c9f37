// SPDX-License-Identifier: MIT
// The display driver for tests: a virtual screen, windows kept as records, input that the
// test injects into a FIFO queue, and a clock that moves only when the test moves it (or when
// WaitEvent jumps to the next deadline). Single-threaded, except that Wake may come from any
// thread.
#pragma once

#include "platform/drivers/driver.h"
#include "platform/gfx/surface.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace drv {

// What the headless screen knows of one top-level window.
struct HeadlessWindow {
    WindowId Id = 0;
    WindowDesc Desc;
    bool Visible = false;
    gfx::Rect Bounds;      // client area, screen coordinates
    std::string Title;     // UTF-8
    gfx::IconImage Icon;
    gfx::Surface Pixels;   // the client area as presented so far (window-sized)
    int PresentCount = 0;
    std::vector<gfx::Rect> LastDirty;  // what the last Present asked to update (empty = all)
    bool Lost = false;     // destroyed by another client; the record stays until DestroyWindow
    ShowState State = ShowState::Normal;
    gfx::Rect NormalBounds;  // where a maximised window goes back to
};

class HeadlessDriver : public Driver {
public:
    static constexpr uint64_t Infinite = UINT64_MAX;

    HeadlessDriver() = default;
    explicit HeadlessDriver(gfx::Size AScreen) : FScreen(AScreen) {}

    // ---- Driver -----------------------------------------------------------------------
    WindowId CreateWindow(const WindowDesc& Desc) override;
    void DestroyWindow(WindowId W) override;
    // Showing a decorated window makes it the active one, as a window manager would; focus
    // changes are reported as FocusOut/FocusIn, and a shown window gets an Exposed.
    void ShowWindow(WindowId W, bool Visible) override;
    void SetWindowBounds(WindowId W, const gfx::Rect& Bounds) override;
    gfx::Rect GetWindowBounds(WindowId W) const override;
    void SetTitle(WindowId W, const std::string& Utf8) override;
    void SetIcon(WindowId W, const gfx::IconImage& Icon) override;
    void Activate(WindowId W) override;
    // As a window manager does: maximised, the frame fills the screen; minimised, the window
    // stays where it is; each change is reported.
    void SetShowState(WindowId W, ShowState S) override;
    // Copies only the dirty rectangles (everything on the first present, after a resize, or
    // when Dirty is empty), as the real screen would: a wrong dirty list shows up as stale
    // pixels in WindowPixels.
    void Present(WindowId W, const gfx::Surface& Pixels, const std::vector<gfx::Rect>& Dirty) override;

    // Pops the oldest queued record. With the queue empty: calls the idle hook and looks
    // again; then returns false if woken or at/after Deadline; otherwise with AutoAdvance the
    // clock jumps to Deadline and false is returned. An Infinite wait with nothing to deliver
    // throws std::runtime_error, so a test that forgot its input fails instead of hanging.
    bool WaitEvent(InputEvent& Out, uint64_t Deadline) override;
    void Wake() override { FWoken = true; }
    uint64_t Now() const override { return FNow; }

    void SetCursor(PointerShape Shape) override { FPointerShape = Shape; }
    gfx::Point CursorPos() const override { return FCursor; }
    void CaptureMouse(WindowId W, bool On) override;

    std::string GetClipboardText() override { return FClipboard; }
    void SetClipboardText(const std::string& Utf8) override { FClipboard = Utf8; }

    gfx::Rect ScreenBounds() const override { return {0, 0, FScreen.Width, FScreen.Height}; }
    int DoubleClickTime() const override { return FDoubleClickTime; }

    // ---- Test side: settings and the clock ----------------------------------------------
    void SetScreenSize(gfx::Size AValue) { FScreen = AValue; }
    bool GetAutoAdvance() const { return FAutoAdvance; }
    void SetAutoAdvance(bool AValue) { FAutoAdvance = AValue; }
    void SetDoubleClickTime(int AValue) { FDoubleClickTime = AValue; }
    void AdvanceClock(uint64_t Ms) { FNow += Ms; }
    // Called by WaitEvent whenever the queue is empty: the place to script a modal loop.
    // A hook that changes state without injecting input should call Wake() or move the clock.
    void SetIdleHook(std::function<void()> AHook) { FIdleHook = std::move(AHook); }

    // ---- Test side: input ----------------------------------------------------------------
    // Queues E as it is, stamped with Now() when its Time is 0.
    void Inject(InputEvent E);
    // Moves the pointer to client (X, Y) of W; CursorPos follows in screen coordinates.
    // Outside the client area and without capture, W gets MouseLeave (once) instead of a move;
    // moving into a window other than the one under the pointer first makes that one leave.
    void MoveMouse(WindowId W, int X, int Y, uint32_t Mods = 0);
    // Press and Release move the pointer there first when it is elsewhere. A press of the same
    // button within DoubleClickTime of the previous one and within 2 pixels of it is the second
    // press of a double click (Clicks = 2); the press after that starts over.
    void Press(WindowId W, int X, int Y, uint8_t Button = mbLeftButton, uint32_t Mods = 0);
    void Release(WindowId W, int X, int Y, uint8_t Button = mbLeftButton, uint32_t Mods = 0);
    void Click(WindowId W, int X, int Y, uint8_t Button = mbLeftButton, uint32_t Mods = 0);
    void DoubleClick(WindowId W, int X, int Y, uint8_t Button = mbLeftButton, uint32_t Mods = 0);
    void Wheel(WindowId W, int X, int Y, int Notches, uint32_t Mods = 0);
    // Keys and text go to the active window. A KeyDown of a key that is already down repeats.
    void KeyDown(uint32_t Vk, uint32_t Mods = 0);
    void KeyUp(uint32_t Vk, uint32_t Mods = 0);
    void PressKey(uint32_t Vk, uint32_t Mods = 0);
    void TypeText(const std::string& Utf8);
    void RequestClose(WindowId W);
    // Another client destroys W: it disappears from the screen and the library hears Destroyed.
    void DestroyByOtherClient(WindowId W);
    // The user moves or resizes W: new bounds, then Moved and/or Resized as they changed.
    void UserSetBounds(WindowId W, const gfx::Rect& Bounds);
    void RequestQuit();
    size_t PendingCount() const { return FQueue.size(); }
    void ClearQueue() { FQueue.clear(); }

    // ---- Test side: what the screen shows --------------------------------------------------
    const HeadlessWindow* Window(WindowId W) const;
    std::vector<const HeadlessWindow*> Windows() const;         // creation order
    std::vector<const HeadlessWindow*> VisibleWindows() const;  // stacking order, bottom first
    WindowId ActiveWindow() const { return FActive; }
    WindowId CaptureWindow() const { return FCapture; }
    PointerShape Cursor() const { return FPointerShape; }
    // The presented client pixels of W (an empty surface for an unknown window).
    const gfx::Surface& WindowPixels(WindowId W) const;
    // Visible windows over a teal desktop, with classic frames and title bars around the
    // decorated ones.
    gfx::Surface ScreenShot() const;

private:
    HeadlessWindow* Find(WindowId W);
    // Moves a shown window from the Normal state to its own, or back, and reports it.
    void ApplyShowState(HeadlessWindow& Win, ShowState From);
    void Queue(InputEvent E);
    void Raise(WindowId W);
    void SetActive(WindowId W);
    WindowId TopFocusable() const;
    bool HasPointerAt(WindowId W, int X, int Y) const;
    void DrawFrame(gfx::Surface& Screen, const HeadlessWindow& Win) const;

    gfx::Size FScreen{1024, 768};
    uint64_t FNow = 0;
    bool FAutoAdvance = true;
    int FDoubleClickTime = 500;
    std::function<void()> FIdleHook;
    bool FInIdleHook = false;
    std::atomic<bool> FWoken{false};
    std::deque<InputEvent> FQueue;

    std::map<WindowId, HeadlessWindow> FWindows;
    std::vector<WindowId> FStacking;  // bottom first
    WindowId FNextId = 1;
    std::set<WindowId> FNeedFullPresent;  // new or resized since the last present
    WindowId FActive = 0;
    WindowId FCapture = 0;
    WindowId FPointerWindow = 0;  // the window the pointer is inside, 0 = none
    gfx::Point FCursor;
    PointerShape FPointerShape = PointerShape::Arrow;
    std::string FClipboard;
    std::vector<uint32_t> FKeysDown;

    // The previous press, for double-click detection.
    bool FHasLastPress = false;
    uint64_t FLastPressTime = 0;
    gfx::Point FLastPressAt;
    WindowId FLastPressWindow = 0;
    uint8_t FLastPressButton = 0;
    int FClickCount = 0;
};

} // namespace drv
