// SPDX-License-Identifier: MIT
#include "platform/win/windows.h"

// The rectangle goes through gfx::Rect for the move and is written back; a null R returns FALSE
// and changes nothing.
BOOL OffsetRect(RECT* R, int DX, int DY)
{
    if (!R) return FALSE;
    *R = FromGfx(ToGfx(*R).Offset(DX, DY));
    return TRUE;
}

BOOL InflateRect(RECT* R, int DX, int DY)
{
    if (!R) return FALSE;
    *R = FromGfx(ToGfx(*R).Inflate(DX, DY));
    return TRUE;
}

BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom)
{
    if (!R) return FALSE;
    *R = {Left, Top, Right, Bottom};
    return TRUE;
}

BOOL PtInRect(const RECT* R, POINT P)
{
    // A null rectangle contains no point; the test itself is gfx::Rect::Contains on the point's
    // coordinates.
    return R && ToGfx(*R).Contains(P.x, P.y) ? TRUE : FALSE;
}

// An empty intersection is stored as all zeros, as Win32 does.
BOOL IntersectRect(RECT* Dst, const RECT* A, const RECT* B)
{
    if (!Dst || !A || !B) return FALSE;
    *Dst = FromGfx(ToGfx(*A).Intersect(ToGfx(*B)));
    // Dst is written in every case, and the result is read back from it, so an empty intersection
    // returns FALSE.
    return IsRectEmpty(Dst) ? FALSE : TRUE;
}

BOOL IsRectEmpty(const RECT* R)
{
    // A null rectangle counts as empty.
    return !R || ToGfx(*R).IsEmpty() ? TRUE : FALSE;
}
