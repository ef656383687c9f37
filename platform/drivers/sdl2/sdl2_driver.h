// SPDX-License-Identifier: MIT
// The display driver for real windows, through SDL2. The only code that talks to SDL: one
// SDL window per top-level window, pixels copied to the window surface (no GPU), SDL events
// translated to input records with Win32 virtual-key codes.
#pragma once

#include "platform/drivers/driver.h"
#include "platform/drivers/sdl2/x11_clipboard.h"
#include "platform/gfx/surface.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace drv {

class Sdl2Driver : public Driver {
public:
    // Starts SDL's video and event subsystems on the calling thread, as the process's
    // environment stands; throws std::runtime_error, naming the display that was tried, when
    // there is none to talk to. Programs start it through Sdl2Start (sdl2_start.h), which puts
    // what SDL reads as it starts in place around this.
    Sdl2Driver();
    ~Sdl2Driver() override;
    Sdl2Driver(const Sdl2Driver&) = delete;
    Sdl2Driver& operator=(const Sdl2Driver&) = delete;

    WindowId CreateWindow(const WindowDesc& Desc) override;
    void DestroyWindow(WindowId W) override;
    void ShowWindow(WindowId W, bool Visible) override;
    // Changes made here are not reported back as Moved/Resized; only the user's are.
    void SetWindowBounds(WindowId W, const gfx::Rect& Bounds) override;
    gfx::Rect GetWindowBounds(WindowId W) const override;
    void SetTitle(WindowId W, const std::string& Utf8) override;
    void SetIcon(WindowId W, const gfx::IconImage& Icon) override;
    void Activate(WindowId W) override;
    void Present(WindowId W, const gfx::Surface& Pixels, const std::vector<gfx::Rect>& Dirty) override;

    bool WaitEvent(InputEvent& Out, uint64_t Deadline) override;
    void Wake() override;
    uint64_t Now() const override;

    void SetCursor(PointerShape Shape) override;
    gfx::Point CursorPos() const override;
    void CaptureMouse(WindowId W, bool On) override;
    void SetShowState(WindowId W, ShowState S) override;

    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& Utf8) override;

    gfx::Rect ScreenBounds() const override;

    // SDL keycode -> Win32 virtual-key code; 0 for keys the library has no name for.
    static uint32_t VirtualKeyOf(int32_t SdlKeycode);

private:
    struct WindowRec {
        SDL_Window* Handle = nullptr;
        unsigned long XId = 0;  // the X window, 0 off X11
        gfx::Point Position;  // last known, to tell the user's moves from ours
        gfx::Size Size;
        bool NeedFullUpdate = true;
        bool Shown = false;
        bool PlacePending = false;  // shown, the window manager's first placement not seen yet
        bool Minimizable = true;
        bool Maximizable = false;
        bool Popup = false;  // a hint or a menu: never focused
        bool Menu = false;   // a menu or a drop-down list: takes the pointer when shown
        bool Lost = false;  // destroyed by another client; the handle waits for DestroyWindow
        ShowState Asked = ShowState::Normal;  // what the program asked for, given when shown
    };
    WindowRec* Find(WindowId W);
    const WindowRec* Find(WindowId W) const;
    // False for events that carry nothing for the library.
    bool Translate(const SDL_Event& E, InputEvent& Out);
    uint64_t EventTime(uint32_t Timestamp) const;
    void MarkLost(unsigned long XId);
    // Takes the next Destroyed record for a lost window, if there is one.
    bool ReportLost(InputEvent& Out);
    // Asks SDL for the pointer capture the library and the held buttons call for.
    void UpdateCapture();
    // A shown menu window is hidden or destroyed: with the last one, presses on the desktop
    // are no longer watched.
    void MenuGoing(const WindowRec& R);

    std::map<WindowId, WindowRec> FWindows;
    // The window that kept the keyboard while the focus followed the pointer into an open menu;
    // SDL gives the keys it then hears no window, and they are that window's.
    WindowId FFocusKept = 0;
    bool FAppCapture = false;     // the library's capture (a control holds the mouse)
    uint32_t FPressCapture = 0;   // buttons pressed in one of our windows, not yet released
    std::array<SDL_Cursor*, 8> FCursors{};
    uint32_t FWakeEvent = 0;
    std::vector<WindowId> FLostReports;
    X11Clipboard FClipboard;  // released before SDL closes the display
};

} // namespace drv
