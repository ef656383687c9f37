// SPDX-License-Identifier: MIT
// The display-driver interface: finished pixels go in, neutral input records come out.
// Coordinates of window contents are client pixels, (0, 0) at the client area's top-left;
// window positions and the cursor are screen pixels.
#pragma once

#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drv {

using WindowId = uint32_t;  // 0 = none

enum class WindowKind : uint8_t {
    Normal,  // decorated top-level window
    Dialog,  // decorated dialog of Owner (kept above it, minimised with it); sized as the desc says
    Popup,   // undecorated, never takes focus, left alone by the window manager (hints)
    Menu,    // as Popup, and marked as a popup menu for the window system
};

inline bool IsPopupKind(WindowKind K) { return K == WindowKind::Popup || K == WindowKind::Menu; }

struct WindowDesc {
    WindowKind Kind = WindowKind::Normal;
    std::string Title;  // UTF-8
    gfx::Rect Bounds;   // client area in screen coordinates
    bool Resizable = false;
    gfx::Size MinSize, MaxSize;  // 0 = no limit
    // Which of the window manager's functions the window offers besides move and close.
    bool Minimizable = true;
    bool Maximizable = false;
    WindowId Owner = 0;
};

enum class InputKind : uint8_t {
    MouseMove, MouseDown, MouseUp, MouseWheel, MouseLeave,  // MouseLeave: left the window
    KeyDown, KeyUp, Text,                                    // Text: typed characters (UTF-8)
    CloseRequest,                                            // title-bar close, system menu, Alt+F4
    Resized, Moved, Exposed, FocusGained, FocusLost, Minimized, Restored,
    Maximized,                                               // Restored: back from either
    Destroyed,                                               // taken away by the window system
    Quit,                                                    // the session ends
};

// What the program asks the window manager to make of a window.
enum class ShowState : uint8_t { Normal, Minimized, Maximized };

enum MouseButton : uint8_t { mbLeftButton = 1, mbMiddleButton = 2, mbRightButton = 3 };
enum Modifier : uint32_t { modShift = 1, modCtrl = 2, modAlt = 4 };

struct InputEvent {
    InputKind Kind = InputKind::MouseMove;
    WindowId Window = 0;
    int X = 0, Y = 0;      // client coordinates (mouse); new client size (Resized); position (Moved)
    int Width = 0, Height = 0;  // Resized
    uint8_t Button = 0;    // MouseDown/Up: MouseButton
    uint8_t Clicks = 1;    // MouseDown: 2 for the second press of a double click
    int WheelDelta = 0;    // MouseWheel: +1 per notch away from the user
    uint32_t Key = 0;      // KeyDown/Up: Win32 virtual-key code (VK_*)
    uint32_t Modifiers = 0;
    bool Repeat = false;   // KeyDown auto-repeat
    std::string Text;      // Text: UTF-8
    uint64_t Time = 0;     // driver clock, milliseconds
};

// Cursor shapes the library asks for.
enum class PointerShape : uint8_t { Arrow, IBeam, Wait, Cross, SizeWE, SizeNS, Hand, No };

class Driver {
public:
    virtual ~Driver() = default;

    virtual WindowId CreateWindow(const WindowDesc& Desc) = 0;
    virtual void DestroyWindow(WindowId W) = 0;
    virtual void ShowWindow(WindowId W, bool Visible) = 0;
    // New client bounds in screen coordinates.
    virtual void SetWindowBounds(WindowId W, const gfx::Rect& Bounds) = 0;
    virtual gfx::Rect GetWindowBounds(WindowId W) const = 0;
    virtual void SetTitle(WindowId W, const std::string& Utf8) = 0;
    // The mask's set pixels are transparent; an empty mask leaves the icon opaque.
    virtual void SetIcon(WindowId /*W*/, const gfx::IconImage& /*Icon*/) {}
    // Make the window the active, focused one.
    virtual void Activate(WindowId /*W*/) {}
    // Asks for the window minimised, maximised or back to normal; a window not shown yet gets
    // the state as it is shown. The window manager's answer comes as Minimized, Maximized or
    // Restored (none comes where no manager maximises).
    virtual void SetShowState(WindowId /*W*/, ShowState /*S*/) {}
    // Copies finished pixels (the whole client area) to the window; Dirty lists the parts
    // that changed since the last present (all of it when empty).
    virtual void Present(WindowId W, const gfx::Surface& Pixels, const std::vector<gfx::Rect>& Dirty) = 0;

    // Waits until an input record is available or the clock reaches Deadline (milliseconds of
    // Now); returns false on reaching the deadline with nothing to report.
    virtual bool WaitEvent(InputEvent& Out, uint64_t Deadline) = 0;
    // Makes a pending or future WaitEvent return (posted work is waiting).
    virtual void Wake() {}
    virtual uint64_t Now() const = 0;

    virtual void SetCursor(PointerShape /*Shape*/) {}
    virtual gfx::Point CursorPos() const = 0;  // screen coordinates
    // Mouse capture: motion and release outside the window still come to W. Showing a Menu
    // window ends it, and the hold of a pressed button: the menu or list takes the pointer.
    virtual void CaptureMouse(WindowId /*W*/, bool /*On*/) {}

    virtual std::string GetClipboardText() = 0;  // UTF-8
    virtual void SetClipboardText(const std::string& Utf8) = 0;

    virtual gfx::Rect ScreenBounds() const = 0;
    virtual int DoubleClickTime() const { return 500; }
};

} // namespace drv
