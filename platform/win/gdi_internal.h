// SPDX-License-Identifier: MIT
// Shared by the GDI sources only: coordinate mapping and brush/font resolution.
#pragma once

#include "platform/win/windows.h"

#include <memory>

namespace gdi {

// Logical coordinates of DC to surface pixels.
inline gfx::Rect DeviceRect(HDC DC, const gfx::Rect& R) { return R.Offset(DC->Origin.X, DC->Origin.Y); }
inline gfx::Point DevicePoint(HDC DC, int X, int Y) { return {X + DC->Origin.X, Y + DC->Origin.Y}; }

// A brush ready for gfx: a monochrome pattern is expanded with the DC's text colour (bit 0)
// and background colour (bit 1) for a colour surface, and the pattern is shifted to the
// brush origin. Owned keeps a converted pattern alive while Brush points at it.
struct ResolvedBrush {
    gfx::Brush Brush;
    std::shared_ptr<const gfx::Surface> Owned;
};
ResolvedBrush ResolveBrush(HDC DC, HBRUSH B, const gfx::Surface& Dst);

// The DC's font face (the stock system font when none is selected).
const gfx::Font& FaceOf(HDC DC);

// DrawFrameControl's DFC_SCROLL kind (gdi_draw.cpp); the function itself is in gdi_frame.cpp.
BOOL DrawScrollFrameControl(HDC DC, RECT* R, UINT State);
// Its DFCS_SCROLLSIZEGRIP kind (gdi_parts.cpp).
BOOL DrawSizeGrip(HDC DC, RECT* R);
BOOL DrawMenuArrow(HDC DC, RECT* R);

} // namespace gdi
