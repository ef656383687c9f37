// SPDX-License-Identifier: MIT
// Opens one window through the SDL2 driver and prints every input record it receives, one a
// line, for checking the translation by hand (xdotool, a real keyboard).
// Usage: sdl2_probe [seconds]   (default 10; ends early on a close request or Quit)
#include "platform/drivers/sdl2/sdl2_driver.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Spells each input kind as its enumerator is named, for the printed line; a value that none of
// the cases match falls out of the switch and prints as "?".
const char* KindName(drv::InputKind K) {
    using drv::InputKind;
    switch (K) {
    case InputKind::MouseMove: return "MouseMove";
    case InputKind::MouseDown: return "MouseDown";
    case InputKind::MouseUp: return "MouseUp";
    case InputKind::MouseWheel: return "MouseWheel";
    case InputKind::MouseLeave: return "MouseLeave";
    case InputKind::KeyDown: return "KeyDown";
    case InputKind::KeyUp: return "KeyUp";
    case InputKind::Text: return "Text";
    case InputKind::CloseRequest: return "CloseRequest";
    case InputKind::Resized: return "Resized";
    case InputKind::Moved: return "Moved";
    case InputKind::Exposed: return "Exposed";
    case InputKind::FocusGained: return "FocusGained";
    case InputKind::FocusLost: return "FocusLost";
    case InputKind::Minimized: return "Minimized";
    case InputKind::Restored: return "Restored";
    case InputKind::Maximized: return "Maximized";
    case InputKind::Destroyed: return "Destroyed";
    case InputKind::Quit: return "Quit";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) try {
    // A first argument that is not a number gives 0 from strtoull, which makes Until equal to the
    // start time, so the loop never runs and the probe exits right after showing the window.
    uint64_t Seconds = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10;
    drv::Sdl2Driver D;
    drv::WindowId W = D.CreateWindow({.Title = "sdl2_probe", .Bounds = gfx::Rect::FromSize(100, 100, 200, 150),
                                      .Resizable = true});
    // The light grey surface is kept for the whole run so it can be resized and presented again
    // whenever the window is exposed or resized.
    gfx::Surface Pixels(200, 150, 0xC0C0C0);
    D.ShowWindow(W, true);
    D.Present(W, Pixels, {});
    // Flushed at once because stdout going to a pipe is fully buffered, and a reader watching the
    // output would otherwise see the window id only at exit.
    std::printf("window %u\n", W);
    std::fflush(stdout);

    uint64_t Until = D.Now() + Seconds * 1000;
    drv::InputEvent E;
    while (D.Now() < Until) {
        // WaitEvent returns false when Until passes with no record; continue sends control back to
        // the clock check, which then ends the loop, so no stale record is printed.
        if (!D.WaitEvent(E, Until)) continue;
        std::printf("%s win=%u x=%d y=%d w=%d h=%d button=%u clicks=%u wheel=%d key=0x%02X mods=%u repeat=%d text='%s'\n",
                    KindName(E.Kind), E.Window, E.X, E.Y, E.Width, E.Height, E.Button, E.Clicks, E.WheelDelta, E.Key,
                    E.Modifiers, int(E.Repeat), E.Text.c_str());
        std::fflush(stdout);
        if (E.Kind == drv::InputKind::Exposed || E.Kind == drv::InputKind::Resized) {
            // Exposed or Resized both resize the surface to the window's current bounds and
            // present all of it (no dirty rectangles).
            Pixels.Resize(D.GetWindowBounds(W).Width(), D.GetWindowBounds(W).Height(), 0xC0C0C0);
            D.Present(W, Pixels, {});
        }
        // Breaks only after printing, so the closing record is on the output too.
        if (E.Kind == drv::InputKind::CloseRequest || E.Kind == drv::InputKind::Quit) break;
    }
    return 0;
} catch (const std::exception& Ex) {
    // Any std::exception ends up here, including the runtime_error the driver throws when no
    // display opens; the message is printed with the program's name and the exit status is 1.
    std::fprintf(stderr, "sdl2_probe: %s\n", Ex.what());
    return 1;
}
