// SPDX-License-Identifier: MIT
// Curved outlines (Ellipse, RoundRect) and the classic parts of controls (DrawFrameControl):
// check boxes and radio buttons, drawn row by row through gfx fills, clipped to the DC.
#include "platform/win/gdi_internal.h"

#include <algorithm>
#include <cmath>

using gdi::DeviceRect;

namespace {

gfx::Pixel SysPixel(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// The pixel columns [First, Last) of row Y whose centres lie inside R with its corners rounded
// by an ellipse of radii RX, RY (both 0: a plain rectangle; half the size: an ellipse).
struct Span {
    int First = 0, Last = 0;
    bool Empty() const { return Last <= First; }
};

Span RoundedSpan(const gfx::Rect& R, double RX, double RY, int Y)
{
    const double CY = Y + 0.5;
    if (R.IsEmpty() || CY < R.Top || CY > R.Bottom) return {};
    double Inset = 0;
    if (RX > 0 && RY > 0) {
        double D = 0;
        if (CY < R.Top + RY) D = R.Top + RY - CY;
        else if (CY > R.Bottom - RY) D = CY - (R.Bottom - RY);
        if (D > RY) return {};
        Inset = RX - RX * std::sqrt(std::max(0.0, 1 - (D / RY) * (D / RY)));
    }
    const int First = int(std::ceil(R.Left + Inset - 0.5));
    const int Last = int(std::floor(R.Right - Inset - 0.5)) + 1;
    return {First, Last};
}

// A rounded shape: the pen's ring of its width at OutlineBounds, the brush inside the ring, both
// mixed by the DC's binary raster operation (the spans never overlap).
BOOL DrawRoundedShape(HDC DC, gfx::Rect R, double RX, double RY)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S) return FALSE;
    R = DeviceRect(DC, R);
    if (R.IsEmpty()) return TRUE;
    const HPEN Pen = DC->Pen;
    const bool Outline = Pen && Pen->Style != PS_NULL;
    if (Outline) {
        const gfx::Rect Out = gdi::OutlineBounds(Pen, R);
        RX = std::min(RX + (R.Left - Out.Left), Out.Width() / 2.0);
        RY = std::min(RY + (R.Top - Out.Top), Out.Height() / 2.0);
        R = Out;
    }
    const auto Mix = uint8_t(DC->Rop2);
    const int W = Outline ? std::max(Pen->Width, 1) : 0;
    const gfx::Pixel PenColor = Outline ? ColorRefToPixel(Pen->Color) : 0;
    const gdi::ResolvedBrush Fill = gdi::ResolveBrush(DC, DC->Brush, *S);
    const gfx::Rect Inner = R.Inflate(-W, -W);
    const double IRX = std::max(0.0, RX - W), IRY = std::max(0.0, RY - W);
    for (int Y = std::max(R.Top, DC->Clip.Top); Y < std::min(R.Bottom, DC->Clip.Bottom); ++Y) {
        const Span Out = RoundedSpan(R, RX, RY, Y);
        if (Out.Empty()) continue;
        Span In = RoundedSpan(Inner, IRX, IRY, Y);
        In.First = std::max(In.First, Out.First);
        In.Last = std::min(In.Last, Out.Last);
        if (In.Empty()) {
            if (W) gfx::FillRect(*S, {Out.First, Y, Out.Last, Y + 1}, PenColor, DC->Clip, Mix);
            continue;
        }
        if (W) {
            gfx::FillRect(*S, {Out.First, Y, In.First, Y + 1}, PenColor, DC->Clip, Mix);
            gfx::FillRect(*S, {In.Last, Y, Out.Last, Y + 1}, PenColor, DC->Clip, Mix);
        }
        gfx::FillRect(*S, {In.First, Y, In.Last, Y + 1}, Fill.Brush, DC->Clip, Mix);
    }
    return TRUE;
}

// One ring of a sunken or raised edge, Width pixels wide: top and left in one colour, bottom
// and right in the other (which owns the top-right and bottom-left corners).
gfx::Rect Ring(gfx::Surface& S, gfx::Rect R, gfx::Pixel TopLeft, gfx::Pixel BottomRight, int Width, const gfx::Rect& Clip)
{
    for (int I = 0; I < Width && !R.IsEmpty(); ++I) {
        gfx::FillRect(S, {R.Left, R.Top, R.Right - 1, R.Top + 1}, TopLeft, Clip);
        gfx::FillRect(S, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopLeft, Clip);
        gfx::FillRect(S, {R.Right - 1, R.Top, R.Right, R.Bottom}, BottomRight, Clip);
        gfx::FillRect(S, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomRight, Clip);
        R = R.Inflate(-1, -1);
    }
    return R;
}

// The classic check mark, 7 by 7 at 96 DPI: a bar of three pixels stepping down to the
// third column and up to the last.
constexpr const char* CheckMark[7] = {
    "......#",
    ".....##",
    "#...###",
    "##.###.",
    "#####..",
    ".###...",
    "..#....",
};

void DrawCheckBox(gfx::Surface& S, const gfx::Rect& Box, UINT State, const gfx::Rect& Clip)
{
    const int F = ScreenPixelFactor();
    gfx::Rect R = Ring(S, Box, SysPixel(COLOR_BTNSHADOW), SysPixel(COLOR_BTNHIGHLIGHT), F, Clip);
    R = Ring(S, R, SysPixel(COLOR_3DDKSHADOW), SysPixel(COLOR_3DLIGHT), F, Clip);
    const bool Checked = State & DFCS_CHECKED;
    const bool Grayed = Checked && (State & DFCS_BUTTON3STATE);
    const bool Face = State & (DFCS_INACTIVE | DFCS_PUSHED) || Grayed;
    gfx::FillRect(S, R, SysPixel(Face ? COLOR_BTNFACE : COLOR_WINDOW), Clip);
    if (!Checked) return;
    // The mark fills the inside less a margin of one line width, each of its pixels a block.
    const gfx::Rect G = R.Inflate(-F, -F);
    if (G.IsEmpty()) return;
    const gfx::Pixel Ink = SysPixel(Grayed || (State & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    for (int Y = 0; Y < G.Height(); ++Y)
        for (int X = 0; X < G.Width(); ++X)
            if (CheckMark[Y * 7 / G.Height()][X * 7 / G.Width()] == '#')
                gfx::FillRect(S, {G.Left + X, G.Top + Y, G.Left + X + 1, G.Top + Y + 1}, Ink, Clip);
}

// The classic radio button of diameter D: an outer rim (shadow above-left, highlight below-right),
// an inner rim (dark shadow, light), the inside and, when checked, a dot of a third of D. The
// rims are the screen's line width; pixels count by their centres.
void DrawRadio(gfx::Surface& S, const gfx::Rect& Box, UINT State, const gfx::Rect& Clip)
{
    const int F = ScreenPixelFactor();
    const int D = std::min(Box.Width(), Box.Height()) & ~1;
    if (D <= 0) return;
    const double Radius = D / 2.0, Dot = D / 6.0;
    const bool Face = State & (DFCS_INACTIVE | DFCS_PUSHED);
    const gfx::Pixel Inside = SysPixel(Face ? COLOR_BTNFACE : COLOR_WINDOW);
    const gfx::Pixel Mark = SysPixel(State & DFCS_INACTIVE ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    const bool Checked = State & DFCS_CHECKED;
    for (int Y = 0; Y < D; ++Y)
        for (int X = 0; X < D; ++X) {
            const double DX = X + 0.5 - Radius, DY = Y + 0.5 - Radius;
            const double Dist = std::sqrt(DX * DX + DY * DY);
            if (Dist > Radius) continue;
            const bool UpperLeft = DX + DY < 0;
            gfx::Pixel P;
            if (Dist > Radius - F) P = SysPixel(UpperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            else if (Dist > Radius - 2 * F) P = SysPixel(UpperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            else if (Checked && Dist < Dot) P = Mark;
            else P = Inside;
            gfx::FillRect(S, {Box.Left + X, Box.Top + Y, Box.Left + X + 1, Box.Top + Y + 1}, P, Clip);
        }
}

} // namespace

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom)
{
    const gfx::Rect R{std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    return DrawRoundedShape(DC, R, R.Width() / 2.0, R.Height() / 2.0);
}

BOOL RoundRect(HDC DC, int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    const gfx::Rect R{std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    const double RX = std::min(std::abs(EllipseWidth), R.Width()) / 2.0;
    const double RY = std::min(std::abs(EllipseHeight), R.Height()) / 2.0;
    return DrawRoundedShape(DC, R, RX, RY);
}

BOOL DrawFrameControl(HDC DC, RECT* R, UINT Type, UINT State)
{
    if (Type == DFC_SCROLL) return gdi::DrawScrollFrameControl(DC, R, State);
    if (Type == DFC_MENU) return gdi::DrawMenuArrow(DC, R);
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R || Type != DFC_BUTTON) return FALSE;
    const gfx::Rect Dev = DeviceRect(DC, ToGfx(*R));
    if (State & DFCS_BUTTONPUSH) {
        RECT E = *R;
        return DrawEdge(DC, &E, State & DFCS_PUSHED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    }
    const int Side = std::min(Dev.Width(), Dev.Height());
    if (Side <= 0) return TRUE;
    const gfx::Rect Box = gfx::Rect::FromSize(Dev.Left, Dev.Top, Side, Side);
    if (State & DFCS_BUTTONRADIO) DrawRadio(*S, Box, State, DC->Clip);
    else DrawCheckBox(*S, Box, State, DC->Clip);
    return TRUE;
}

// ---- Track bar thumb ---------------------------------------------------------------------------

// Each pixel of the thumb takes the colour of the nearest edge (by distance along a row or
// column, so the 45-degree sides step one pixel a line), lit when the edge faces up or left,
// shaded otherwise; a side of the point is coloured as the straight side it continues. A tie
// goes to the shaded edge, which owns the corners as DrawEdge's do.
BOOL DrawTrackThumb(HDC DC, const RECT* R, UINT State)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return FALSE;
    const gfx::Rect Dev = DeviceRect(DC, ToGfx(*R));
    if (Dev.IsEmpty()) return TRUE;
    const UINT Point = State & 7u;
    // Canonical frame: U across the thumb (0..Breadth), V along it toward the point (0..Length).
    const bool AlongY = Point == TTS_POINTDOWN || Point == TTS_POINTUP || Point == TTS_BOX;
    const bool Reversed = Point == TTS_POINTUP || Point == TTS_POINTLEFT;
    const int Breadth = AlongY ? Dev.Width() : Dev.Height();
    const int Length = AlongY ? Dev.Height() : Dev.Width();
    const int Tip = Point == TTS_BOX ? 0 : std::min(Breadth / 2, Length);
    const int F = ScreenPixelFactor();
    // Outward normals of the edges in the canonical frame, mapped to the device's.
    auto Lit = [&](int NU, int NV) {
        int NX = AlongY ? NU : NV, NY = AlongY ? NV : NU;
        if (Reversed) (AlongY ? NY : NX) *= -1;
        return NX + NY < 0;
    };
    const gfx::Pixel Light[2] = {SysPixel(COLOR_BTNHIGHLIGHT), SysPixel(COLOR_3DLIGHT)};
    const gfx::Pixel Dark[2] = {SysPixel(COLOR_3DDKSHADOW), SysPixel(COLOR_BTNSHADOW)};
    const bool Checker = State & (DFCS_PUSHED | DFCS_INACTIVE);
    const gfx::Pixel Face = SysPixel(COLOR_BTNFACE), Hi = SysPixel(COLOR_BTNHIGHLIGHT);
    for (int V = 0; V < Length; ++V) {
        // The row's span across: full in the body, narrowing by one a line in the point.
        const int Inset = V >= Length - Tip ? V - (Length - Tip) + 1 : 0;
        const int First = Inset, Last = Breadth - Inset;
        if (Last <= First) continue;
        for (int U = First; U < Last; ++U) {
            struct Edge { int Dist, NU, NV; };
            const Edge Edges[] = {
                {V, 0, -1},
                {U - First, -1, 0},
                {Last - 1 - U, 1, 0},
                {Tip > 0 ? 1 << 30 : Length - 1 - V, 0, 1},
            };
            const Edge* Near = &Edges[0];
            bool NearLit = Lit(Near->NU, Near->NV);
            for (const Edge& E : Edges) {
                const bool L = Lit(E.NU, E.NV);
                if (E.Dist < Near->Dist || (E.Dist == Near->Dist && NearLit && !L)) {
                    Near = &E;
                    NearLit = L;
                }
            }
            gfx::Pixel P;
            if (Near->Dist < 2 * F) P = NearLit ? Light[Near->Dist / F] : Dark[Near->Dist / F];
            else P = Checker && (U + V) % 2 ? Hi : Face;
            int X = AlongY ? U : V, Y = AlongY ? V : U;
            if (Reversed) (AlongY ? Y : X) = Length - 1 - (AlongY ? Y : X);
            gfx::FillRect(*S, {Dev.Left + X, Dev.Top + Y, Dev.Left + X + 1, Dev.Top + Y + 1}, P, DC->Clip);
        }
    }
    return TRUE;
}
