// SPDX-License-Identifier: MIT
// Classic parts that tab strips and status bars share: the tab of a tab strip and the size grip.
#include "platform/win/gdi_internal.h"

#include <algorithm>

using gdi::DeviceRect;

namespace {

gfx::Pixel SysPixel(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

} // namespace

// Top tabs: the highlight runs up the left side and along the top, the corners are cut by one
// line, the right side is the dark shadow outside the shadow. Bottom tabs are the same turned
// over, with the dark lines along the bottom. The side toward the page stays open.
BOOL DrawTab(HDC DC, const RECT* R, BOOL UnderPage)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return FALSE;
    const gfx::Rect D = DeviceRect(DC, ToGfx(*R));
    const int F = DevicePixelFactor(DC);
    if (D.Width() < 4 * F || D.Height() < 2 * F) return TRUE;
    const gfx::Rect& Clip = DC->Clip;
    const gfx::Pixel Light = SysPixel(COLOR_BTNHIGHLIGHT), Inner = SysPixel(COLOR_3DLIGHT),
                     Shadow = SysPixel(COLOR_BTNSHADOW), Dark = SysPixel(COLOR_3DDKSHADOW),
                     Face = SysPixel(COLOR_BTNFACE);
    // Rows counted from the closed end: Edge is the outer line, Next the one inside it.
    auto Row = [&](int I) { return UnderPage ? gfx::Rect{D.Left, D.Bottom - (I + 1) * F, D.Right, D.Bottom - I * F}
                                         : gfx::Rect{D.Left, D.Top + I * F, D.Right, D.Top + (I + 1) * F}; };
    auto Cols = [](const gfx::Rect& Band, int From, int To) { return gfx::Rect{From, Band.Top, To, Band.Bottom}; };
    const gfx::Rect Edge = Row(0), Next = Row(1);
    const gfx::Rect Body = UnderPage ? gfx::Rect{D.Left, D.Top, D.Right, Next.Top} : gfx::Rect{D.Left, Next.Bottom, D.Right, D.Bottom};
    gfx::FillRect(*S, Cols(Edge, D.Left + 2 * F, D.Right - 2 * F), UnderPage ? Dark : Light, Clip);
    gfx::FillRect(*S, Cols(Next, D.Left + 2 * F, D.Right - 2 * F), UnderPage ? Shadow : Inner, Clip);
    gfx::FillRect(*S, Cols(Next, D.Left + F, D.Left + 2 * F), UnderPage ? Dark : Light, Clip);
    gfx::FillRect(*S, Cols(Next, D.Right - 2 * F, D.Right - F), Dark, Clip);
    gfx::FillRect(*S, {D.Left, Body.Top, D.Left + F, Body.Bottom}, Light, Clip);
    gfx::FillRect(*S, {D.Left + F, Body.Top, D.Left + 2 * F, Body.Bottom}, Inner, Clip);
    gfx::FillRect(*S, {D.Left + 2 * F, Body.Top, D.Right - 2 * F, Body.Bottom}, Face, Clip);
    gfx::FillRect(*S, {D.Right - 2 * F, Body.Top, D.Right - F, Body.Bottom}, Shadow, Clip);
    gfx::FillRect(*S, {D.Right - F, Body.Top, D.Right, Body.Bottom}, Dark, Clip);
    return TRUE;
}

// Three diagonal ridges toward the bottom-right corner, each a highlight line above two shadow
// lines, on the button face; each line is the screen's line width.
BOOL gdi::DrawSizeGrip(HDC DC, RECT* R)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return FALSE;
    const gfx::Rect D = DeviceRect(DC, ToGfx(*R));
    const int F = DevicePixelFactor(DC);
    gfx::FillRect(*S, D, SysPixel(COLOR_BTNFACE), DC->Clip);
    const gfx::Pixel Light = SysPixel(COLOR_BTNHIGHLIGHT), Shadow = SysPixel(COLOR_BTNSHADOW);
    const int Side = std::min(D.Width(), D.Height());
    for (int Y = D.Bottom - Side; Y < D.Bottom; ++Y)
        for (int X = D.Right - Side; X < D.Right; ++X) {
            // Diagonal distance from the corner, in lines of the screen's width.
            const int Step = ((D.Right - 1 - X) + (D.Bottom - 1 - Y)) / F;
            if (Step < 1 || Step > 12) continue;
            const int InRidge = (Step - 1) % 4;
            if (InRidge == 3) continue;
            gfx::FillRect(*S, {X, Y, X + 1, Y + 1}, InRidge == 2 ? Light : Shadow, DC->Clip);
        }
    return TRUE;
}
