// SPDX-License-Identifier: MIT
// The screen's pixels per inch as the desktop sets it on X11: the resource Xft.dpi, which
// desktops (and `xrdb`) keep in the root window's RESOURCE_MANAGER property, where GTK and Qt
// read it too.
#pragma once

#include <string_view>

namespace drv {

// The Xft.dpi of a RESOURCE_MANAGER text: the value of its last `Xft.dpi:` line (lines as the
// resource manager reads them: a backslash before the newline continues a line, blanks may
// stand before the name, around the colon and after the value), a decimal number rounded to
// the nearest whole. 96 where there is none, or it is no number or outside 48..480.
int XftDpiOf(std::string_view Resources);

// Xft.dpi of the X display DisplayName (null: $DISPLAY), read over a short connection of its
// own; 96 without libX11, without a display, or when the display does not set it.
int ReadXftDpi(const char* DisplayName = nullptr);

} // namespace drv
