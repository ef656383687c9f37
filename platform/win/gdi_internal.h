// SPDX-License-Identifier: MIT
// Shared by the GDI sources only: coordinate mapping and brush/font resolution.
#pragma once

#include "platform/win/windows.h"

#include <algorithm>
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

// Where a closed shape's outline of pen Pen lies for the rectangle R: R itself for a one-pixel
// or PS_INSIDEFRAME pen, else R grown so the pen's width straddles R's edge pixels.
inline gfx::Rect OutlineBounds(HPEN Pen, const gfx::Rect& R)
{
    const int W = Pen ? std::max(Pen->Width, 1) : 1;
    if (W == 1 || Pen->Style == PS_INSIDEFRAME) return R;
    return {R.Left - W / 2, R.Top - W / 2, R.Right + (W - 1) / 2, R.Bottom + (W - 1) / 2};
}

// The DC's font face (the stock system font when none is selected).
const gfx::Font& FaceOf(HDC DC);

// DrawFrameControl's DFC_SCROLL kind (gdi_draw.cpp); the function itself is in gdi_frame.cpp.
BOOL DrawScrollFrameControl(HDC DC, RECT* R, UINT State);
// Its DFCS_SCROLLSIZEGRIP kind (gdi_parts.cpp).
BOOL DrawSizeGrip(HDC DC, RECT* R);
BOOL DrawMenuArrow(HDC DC, RECT* R);

} // namespace gdi
