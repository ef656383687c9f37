// SPDX-License-Identifier: MIT
// The screen forms are shown on, as the global Screen. Xlib's type Screen takes that name: a unit
// that includes <X11/Xlib.h> cannot include this header, and asks GetScreenLogPixels (windows.h)
// and the driver's ScreenBounds instead.
#pragma once

#include "platform/win/windows.h"

class TScreen {
public:
    // The desktop's pixels per inch (GetScreenLogPixels).
    int GetPixelsPerInch() const { return GetScreenLogPixels(); }
    // The driver's screen; 0 before there is a driver.
    int GetWidth() const;
    int GetHeight() const;
};
extern TScreen* const Screen;
