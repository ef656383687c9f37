// SPDX-License-Identifier: MIT
// For the driver's X11 files only (it includes Xlib): a wait for one event that takes it alone
// from the queue and leaves every other to SDL.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace drv {

// Takes the first event Match accepts, waiting Ms milliseconds at most; false when none came.
inline bool WaitForX11Event(Display* D, XEvent& Out, Bool (*Match)(Display*, XEvent*, XPointer), XPointer Arg, int Ms)
{
    using Clock = std::chrono::steady_clock;
    const auto Deadline = Clock::now() + std::chrono::milliseconds(Ms);
    for (;;) {
        if (XCheckIfEvent(D, &Out, Match, Arg)) return true;
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
        if (Left <= 0) return false;
        pollfd P{ConnectionNumber(D), POLLIN, 0};
        poll(&P, 1, int(Left));
    }
}

} // namespace drv
