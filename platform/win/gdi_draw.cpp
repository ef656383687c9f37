// SPDX-License-Identifier: MIT
// GDI drawing: pixels, blits, fills, lines and classic 3D edges, all clipped to the DC.
#include "platform/win/gdi_internal.h"

#include <algorithm>
#include <cstdint>

using gdi::DevicePoint;
using gdi::DeviceRect;

namespace gdi {

// Turns a brush handle into what the gfx fills take: a null marker, a plain colour, or a pattern
// already shifted to the DC's brush origin and turned into colour when needed. Owned keeps that
// pattern alive, so the result must outlive the fill that uses it.
ResolvedBrush ResolveBrush(HDC DC, HBRUSH B, const gfx::Surface& Dst)
{
    ResolvedBrush R;
    // Win32 lets (HBRUSH)(COLOR_xxx + 1) stand for a system colour brush.
    if (const auto Value = reinterpret_cast<uintptr_t>(B); Value > 0 && Value <= 31) B = GetSysColorBrush(int(Value) - 1);
    if (!B || B->Style == BS_NULL) {
        R.Brush.Null = true;
        return R;
    }
    R.Brush.Color = ColorRefToPixel(B->Color);
    // Solid brushes, and patterns that are missing or empty, stop here with just their colour.
    if (B->Style != BS_PATTERN || !B->Pattern || B->Pattern->Empty()) return R;

    const gfx::Surface& P = *B->Pattern;
    // A monochrome pattern on a colour surface must be expanded into the DC's text and background
    // colours; on a monochrome surface it is used bit for bit.
    const bool Expand = P.Monochrome() && !Dst.Monochrome();
    const gfx::Point Org = DC->BrushOrigin;
    // With nothing to expand or shift, the brush's own shared pattern is used without a copy.
    if (!Expand && Org.X == 0 && Org.Y == 0) {
        R.Owned = B->Pattern;
        R.Brush.Pattern = R.Owned.get();
        return R;
    }
    const int W = P.Width(), H = P.Height();
    // The copy stays monochrome only when the pattern is monochrome and is not being expanded.
    auto Shifted = std::make_shared<gfx::Surface>(W, H, 0, P.Monochrome() && !Expand);
    const gfx::Pixel Text = ColorRefToPixel(DC->TextColor), Bk = ColorRefToPixel(DC->BkColor);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            // The double modulo keeps the index in range for negative values: with W = 8 and
            // origin X 3, device column 0 reads pattern column 5 and column 3 reads column 0, so
            // the pattern starts at the origin.
            const gfx::Pixel V = P.At(((X - Org.X) % W + W) % W, ((Y - Org.Y) % H + H) % H);
            // Set pattern bits take the background colour and clear ones the text colour.
            Shifted->Set(X, Y, Expand ? (V ? Bk : Text) : V);
        }
    R.Owned = Shifted;
    R.Brush.Pattern = R.Owned.get();
    return R;
}

} // namespace gdi

namespace {

gfx::Rect Normalized(int X, int Y, int W, int H)
{
    // A negative extent moves the start to the far side: X 10 with W -4 becomes the span from 6 to
    // 10.
    if (W < 0) { X += W; W = -W; }
    if (H < 0) { Y += H; H = -H; }
    return gfx::Rect::FromSize(X, Y, W, H);
}

// The default Rop2 copies the brush; Rectangle passes the DC's own mode instead.
void FillWithBrush(HDC DC, gfx::Surface& S, const gfx::Rect& DevR, HBRUSH B, uint8_t Rop2 = gfx::r2CopyPen)
{
    const gdi::ResolvedBrush RB = gdi::ResolveBrush(DC, B, S);
    gfx::FillRect(S, DevR, RB.Brush, DC->Clip, Rop2);
}

gfx::Pixel SysPixel(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// Dashes and dots belong to one-pixel pens; a wider pen of those styles draws solid, as in Win32.
bool IsDashed(HPEN Pen) { return Pen->Width <= 1 && (Pen->Style == PS_DASH || Pen->Style == PS_DOT); }

// Pen strokes: PS_DASH and PS_DOT use the classic cosmetic dash lengths; wider pens repeat
// the stroke across the minor axis.
void StrokeLine(HDC DC, gfx::Surface& S, gfx::Point From, gfx::Point To)
{
    const HPEN Pen = DC->Pen;
    if (!Pen || Pen->Style == PS_NULL) return;
    const gfx::Pixel C = ColorRefToPixel(Pen->Color);
    // On and Off are dash and gap lengths in pixels; Off 0 selects a solid line.
    int On = 1, Off = 0;
    if (IsDashed(Pen)) {
        if (Pen->Style == PS_DASH) { On = 18; Off = 6; }
        else { On = 3; Off = 3; }
    }
    const int W = std::max(Pen->Width, 1);
    const auto Mix = uint8_t(DC->Rop2);
    const bool Steep = std::abs(To.Y - From.Y) > std::abs(To.X - From.X);
    // Copies are spread around the line: W 3 uses K -1 to 1 and W 4 uses -1 to 2, so an even width
    // leans one pixel to the positive side.
    for (int K = -(W - 1) / 2; K <= W / 2; ++K) {
        // Steep lines are offset sideways and shallow ones vertically, so each copy runs parallel
        // to the stroke.
        const gfx::Point A = Steep ? gfx::Point{From.X + K, From.Y} : gfx::Point{From.X, From.Y + K};
        const gfx::Point B = Steep ? gfx::Point{To.X + K, To.Y} : gfx::Point{To.X, To.Y + K};
        if (Off) gfx::DashedLine(S, A, B, C, On, Off, DC->Clip, Mix);
        else gfx::Line(S, A, B, C, DC->Clip, Mix);
    }
}

} // namespace

// ---- Pixels --------------------------------------------------------------------------------

COLORREF GetPixel(HDC DC, int X, int Y)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S) return CLR_INVALID;
    const gfx::Point P = DevicePoint(DC, X, Y);
    // Points outside the surface or outside the clip read as CLR_INVALID rather than a colour.
    if (!S->Bounds().Contains(P) || !DC->Clip.Contains(P)) return CLR_INVALID;
    return PixelToColorRef(S->At(P.X, P.Y));
}

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S) return CLR_INVALID;
    const gfx::Point P = DevicePoint(DC, X, Y);
    if (!S->Bounds().Contains(P) || !DC->Clip.Contains(P)) return CLR_INVALID;
    gfx::Pixel V = ColorRefToPixel(Color);
    // On a monochrome surface only pure white stays white and every other colour becomes black;
    // the colour returned is the one actually stored.
    if (S->Monochrome()) V = V == 0xFFFFFF ? 0xFFFFFF : 0;
    S->Set(P.X, P.Y, V);
    return PixelToColorRef(V);
}

// ---- Blits -----------------------------------------------------------------------------------

BOOL BitBlt(HDC Dst, int X, int Y, int W, int H, HDC Src, int SX, int SY, DWORD Rop)
{
    gfx::Surface* D = Dst ? Dst->Surface() : nullptr;
    if (!D) return FALSE;
    const gfx::Surface* S = Src ? Src->Surface() : nullptr;
    // The brush is resolved on every call because the rop decides, inside gfx::BitBlt, whether the
    // pattern takes part.
    const gdi::ResolvedBrush RB = gdi::ResolveBrush(Dst, Dst->Brush, *D);
    gfx::BlitColors Colors;
    Colors.Text = ColorRefToPixel(Dst->TextColor);
    Colors.Bk = ColorRefToPixel(Dst->BkColor);
    // With no source DC the destination's background colour is used for SourceBk.
    Colors.SourceBk = ColorRefToPixel(Src ? Src->BkColor : Dst->BkColor);
    const gfx::Point DP = DevicePoint(Dst, X, Y);
    // With no source DC the coordinates pass through unchanged, as there is no origin to apply.
    const gfx::Point SP = Src ? DevicePoint(Src, SX, SY) : gfx::Point{SX, SY};
    gfx::BitBlt(*D, DP.X, DP.Y, W, H, S, SP.X, SP.Y, Rop, RB.Brush, Colors, Dst->Clip);
    return TRUE;
}

// Scales the source into a scratch surface of the source's kind, then blits it with the rop so
// the colour conversions and raster operations are those of BitBlt. Negative extents mirror.
BOOL StretchBlt(HDC Dst, int X, int Y, int W, int H, HDC Src, int SX, int SY, int SW, int SH, DWORD Rop)
{
    // Equal positive extents need no scaling; equal negative extents take the scaled path below,
    // where the matching signs cause no mirroring.
    if (W == SW && H == SH && W > 0 && H > 0) return BitBlt(Dst, X, Y, W, H, Src, SX, SY, Rop);
    gfx::Surface* D = Dst ? Dst->Surface() : nullptr;
    const gfx::Surface* S = Src ? Src->Surface() : nullptr;
    // A zero extent on either side fails rather than drawing nothing.
    if (!D || !S || W == 0 || H == 0 || SW == 0 || SH == 0) return FALSE;
    // Only a sign difference mirrors: W -10 with SW 10 flips horizontally, W -10 with SW -10 does
    // not.
    const bool FlipX = (W < 0) != (SW < 0), FlipY = (H < 0) != (SH < 0);
    const gfx::Rect DR = Normalized(X, Y, W, H);
    // The source rectangle goes into device space through Src's origin here; the destination is
    // shifted later by DeviceRect.
    const gfx::Rect SR = Normalized(SX, SY, SW, SH).Offset(Src->Origin.X, Src->Origin.Y);
    // The scratch surface keeps the source's monochrome kind, so gfx::BitBlt converts between mono
    // and colour exactly as for an unscaled blit.
    gfx::Surface Scaled(DR.Width(), DR.Height(), 0xFFFFFF, S->Monochrome());
    // The whole source rectangle is scaled into the whole scratch surface; the last rectangle
    // limits writes to that surface.
    gfx::StretchCopy(Scaled, Scaled.Bounds(), *S, SR, Scaled.Bounds());
    if (FlipX || FlipY) {
        gfx::Surface Flipped(Scaled.Width(), Scaled.Height(), 0, Scaled.Monochrome());
        for (int Yi = 0; Yi < Scaled.Height(); ++Yi)
            for (int Xi = 0; Xi < Scaled.Width(); ++Xi)
                Flipped.Set(Xi, Yi, Scaled.At(FlipX ? Scaled.Width() - 1 - Xi : Xi, FlipY ? Scaled.Height() - 1 - Yi : Yi));
        Scaled = std::move(Flipped);
    }
    const gdi::ResolvedBrush RB = gdi::ResolveBrush(Dst, Dst->Brush, *D);
    gfx::BlitColors Colors;
    Colors.Text = ColorRefToPixel(Dst->TextColor);
    Colors.Bk = ColorRefToPixel(Dst->BkColor);
    Colors.SourceBk = ColorRefToPixel(Src->BkColor);
    const gfx::Rect Dev = DeviceRect(Dst, DR);
    // The scaled copy sits at (0, 0), so the source coordinates passed are zero.
    gfx::BitBlt(*D, Dev.Left, Dev.Top, Dev.Width(), Dev.Height(), &Scaled, 0, 0, Rop, RB.Brush, Colors, Dst->Clip);
    return TRUE;
}

BOOL PatBlt(HDC DC, int X, int Y, int W, int H, DWORD Rop)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S) return FALSE;
    // Normalized lets a negative width or height fill to the left or upward.
    const gfx::Rect Dev = DeviceRect(DC, Normalized(X, Y, W, H));
    const gdi::ResolvedBrush RB = gdi::ResolveBrush(DC, DC->Brush, *S);
    gfx::BlitColors Colors;
    Colors.Text = ColorRefToPixel(DC->TextColor);
    Colors.Bk = ColorRefToPixel(DC->BkColor);
    // A null source means only the brush and the destination take part in the rop.
    gfx::BitBlt(*S, Dev.Left, Dev.Top, Dev.Width(), Dev.Height(), nullptr, 0, 0, Rop, RB.Brush, Colors, DC->Clip);
    return TRUE;
}

// ---- Fills and frames ------------------------------------------------------------------------

int FillRect(HDC DC, const RECT* R, HBRUSH Brush)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return 0;
    // Fills with the Brush argument, not the DC's selected brush; the brush may also be a system
    // colour index plus one, as ResolveBrush accepts.
    FillWithBrush(DC, *S, DeviceRect(DC, ToGfx(*R)), Brush);
    return 1;
}

int FrameRect(HDC DC, const RECT* R, HBRUSH Brush)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return 0;
    const gfx::Rect D = DeviceRect(DC, ToGfx(*R));
    if (D.IsEmpty()) return 0;
    // The frame is one device pixel factor thick: one pixel in a bitmap, scaled on the screen.
    const int W = DevicePixelFactor(DC);
    // The top and bottom bands span the full width and the side bands fit between them, so no
    // pixel is filled twice.
    FillWithBrush(DC, *S, {D.Left, D.Top, D.Right, D.Top + W}, Brush);
    FillWithBrush(DC, *S, {D.Left, D.Bottom - W, D.Right, D.Bottom}, Brush);
    FillWithBrush(DC, *S, {D.Left, D.Top + W, D.Left + W, D.Bottom - W}, Brush);
    FillWithBrush(DC, *S, {D.Right - W, D.Top + W, D.Right, D.Bottom - W}, Brush);
    return 1;
}

BOOL InvertRect(HDC DC, const RECT* R)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return FALSE;
    gfx::InvertRect(*S, DeviceRect(DC, ToGfx(*R)), DC->Clip);
    return TRUE;
}

BOOL DrawFocusRect(HDC DC, const RECT* R)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return FALSE;
    gfx::DrawFocusRect(*S, DeviceRect(DC, ToGfx(*R)), DC->Clip, DevicePixelFactor(DC));
    return TRUE;
}

// The outline is the pen's (see OutlineBounds), the fill the brush's, both mixed by the DC's
// binary raster operation; each pixel is written once, so an inverting mode inverts it once.
// With a null pen the filled area loses its right column and bottom row, as in Win32.
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S) return FALSE;
    // The corners are ordered first, so swapped coordinates draw the same box.
    const gfx::Rect Box = DeviceRect(DC, {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)});
    const auto Mix = uint8_t(DC->Rop2);
    const HPEN Pen = DC->Pen;
    if (!Pen || Pen->Style == PS_NULL) {
        FillWithBrush(DC, *S, {Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1}, DC->Brush, Mix);
        return TRUE;
    }
    const gfx::Rect R = gdi::OutlineBounds(Pen, Box);
    if (R.IsEmpty()) return TRUE;
    const int W = std::max(Pen->Width, 1);
    // The fill lies inside the outline by the pen width, so the fill and the outline never
    // overlap.
    FillWithBrush(DC, *S, R.Inflate(-W, -W), DC->Brush, Mix);
    if (!IsDashed(Pen)) {
        // Full rows above and below, the columns between them: no pixel twice.
        const gfx::Pixel C = ColorRefToPixel(Pen->Color);
        // Clamping keeps the bands inside R when it is thinner than two pen widths: with Top 0,
        // Bottom 3 and W 2, TopEnd is 2 and BottomStart is max(1, 2) = 2, so the bottom band
        // covers row 2 only.
        const int TopEnd = R.Top + std::min(W, R.Height()), BottomStart = std::max(R.Bottom - W, TopEnd);
        const int LeftEnd = R.Left + std::min(W, R.Width()), RightStart = std::max(R.Right - W, LeftEnd);
        gfx::FillRect(*S, {R.Left, R.Top, R.Right, TopEnd}, C, DC->Clip, Mix);
        gfx::FillRect(*S, {R.Left, BottomStart, R.Right, R.Bottom}, C, DC->Clip, Mix);
        gfx::FillRect(*S, {R.Left, TopEnd, LeftEnd, BottomStart}, C, DC->Clip, Mix);
        gfx::FillRect(*S, {RightStart, TopEnd, R.Right, BottomStart}, C, DC->Clip, Mix);
        return TRUE;
    }
    // Dashed pens stroke the four sides through the last pixels inside R; each corner is on two
    // sides and so is drawn by both.
    const gfx::Point TL{R.Left, R.Top}, TR{R.Right - 1, R.Top}, BR{R.Right - 1, R.Bottom - 1}, BL{R.Left, R.Bottom - 1};
    StrokeLine(DC, *S, TL, TR);
    StrokeLine(DC, *S, TR, BR);
    StrokeLine(DC, *S, BR, BL);
    StrokeLine(DC, *S, BL, TL);
    return TRUE;
}

BOOL MoveToEx(HDC DC, int X, int Y, POINT* Old)
{
    if (!DC) return FALSE;
    if (Old) *Old = {DC->PenPos.X, DC->PenPos.Y};
    // The position is kept in logical coordinates; LineTo converts it when it draws.
    DC->PenPos = {X, Y};
    return TRUE;
}

BOOL LineTo(HDC DC, int X, int Y)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S) return FALSE;
    // Both ends are converted with the origin in force now, and the stored position stays logical,
    // so changing the origin between calls shifts the next line.
    StrokeLine(DC, *S, DevicePoint(DC, DC->PenPos.X, DC->PenPos.Y), DevicePoint(DC, X, Y));
    DC->PenPos = {X, Y};
    return TRUE;
}

// ---- DrawEdge --------------------------------------------------------------------------------

namespace {

struct EdgeColors {
    gfx::Pixel TopLeft;
    gfx::Pixel BottomRight;
};

// One ring W pixels thick on the sides Flags names; the bottom/right colour owns the
// top-right and bottom-left corners.
gfx::Rect DrawRing(gfx::Surface& S, gfx::Rect R, EdgeColors C, UINT Flags, int W, const gfx::Rect& Clip)
{
    // The right and bottom bands run full length, so the top and left bands stop W short of them
    // and the bottom/right colour takes those two corners.
    const int RightCut = (Flags & BF_RIGHT) ? W : 0, BottomCut = (Flags & BF_BOTTOM) ? W : 0;
    if (Flags & BF_TOP) gfx::FillRect(S, {R.Left, R.Top, R.Right - RightCut, R.Top + W}, C.TopLeft, Clip);
    if (Flags & BF_LEFT) gfx::FillRect(S, {R.Left, R.Top, R.Left + W, R.Bottom - BottomCut}, C.TopLeft, Clip);
    if (Flags & BF_RIGHT) gfx::FillRect(S, {R.Right - W, R.Top, R.Right, R.Bottom}, C.BottomRight, Clip);
    if (Flags & BF_BOTTOM) gfx::FillRect(S, {R.Left, R.Bottom - W, R.Right, R.Bottom}, C.BottomRight, Clip);
    // Returns the area inside the ring, shrunk only on the sides drawn, ready for the next ring or
    // the middle fill.
    return {R.Left + ((Flags & BF_LEFT) ? W : 0), R.Top + ((Flags & BF_TOP) ? W : 0), R.Right - RightCut, R.Bottom - BottomCut};
}

} // namespace

BOOL DrawEdge(HDC DC, RECT* R, UINT Edge, UINT Flags)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !R) return FALSE;
    gfx::Rect Dev = DeviceRect(DC, ToGfx(*R));
    // Each ring is drawn only when one of its two bits is set; a raised bit wins, and with only
    // the sunken bit the sunken colours apply.
    const UINT Outer = Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const UINT Inner = Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    const bool Soft = Flags & BF_SOFT;

    EdgeColors OuterC{}, InnerC{};
    // BF_SOFT swaps which light colour the raised outer and raised inner rings use for their top
    // and left.
    if (Outer & BDR_RAISEDOUTER) OuterC = {SysPixel(Soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), SysPixel(COLOR_3DDKSHADOW)};
    else OuterC = {SysPixel(COLOR_BTNSHADOW), SysPixel(COLOR_BTNHIGHLIGHT)};
    if (Inner & BDR_RAISEDINNER) InnerC = {SysPixel(Soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), SysPixel(COLOR_BTNSHADOW)};
    else InnerC = {SysPixel(COLOR_3DDKSHADOW), SysPixel(COLOR_3DLIGHT)};
    gfx::Pixel Middle = SysPixel(COLOR_BTNFACE);
    // BF_MONO replaces every colour and wins over BF_FLAT when both are set; BF_FLAT keeps the
    // face colour for the middle.
    if (Flags & BF_MONO) {
        OuterC = {SysPixel(COLOR_WINDOWFRAME), SysPixel(COLOR_WINDOWFRAME)};
        InnerC = {SysPixel(COLOR_WINDOW), SysPixel(COLOR_WINDOW)};
        Middle = SysPixel(COLOR_WINDOW);
    } else if (Flags & BF_FLAT) {
        OuterC = {SysPixel(COLOR_BTNSHADOW), SysPixel(COLOR_BTNSHADOW)};
        InnerC = {SysPixel(COLOR_BTNFACE), SysPixel(COLOR_BTNFACE)};
    }

    // Rings are one device pixel factor thick, like the lines of FrameRect.
    const int W = DevicePixelFactor(DC);
    if (Outer) Dev = DrawRing(*S, Dev, OuterC, Flags, W, DC->Clip);
    if (Inner) Dev = DrawRing(*S, Dev, InnerC, Flags, W, DC->Clip);
    if (Flags & BF_MIDDLE) gfx::FillRect(*S, Dev, Middle, DC->Clip);
    // The inner rectangle goes back to the caller in logical coordinates by undoing the origin
    // that DeviceRect applied.
    if (Flags & BF_ADJUST) *R = FromGfx(Dev.Offset(-DC->Origin.X, -DC->Origin.Y));
    return TRUE;
}

// ---- DrawFrameControl ------------------------------------------------------------------------

namespace {

// A scroll arrow's solid triangle, centred in Box and pointing as Kind says. Its depth follows
// the box (4 pixels in the classic 16-pixel button), its base is twice the depth less one.
void DrawScrollArrow(HDC DC, const RECT& Box, UINT Kind, HBRUSH Brush, int Shift)
{
    int W = Box.right - Box.left, H = Box.bottom - Box.top;
    // The depth follows the smaller side with rounding: 16 gives (64 + 8) / 17 = 4 and 32 gives 8,
    // never less than 1.
    int Depth = std::max(1, (std::min(W, H) * 4 + 8) / 17);
    // Shift moves the centre down and right by the same amount, which gives a pushed button its
    // sunken look.
    int CX = Box.left + (W - 1) / 2 + Shift, CY = Box.top + (H - 1) / 2 + Shift;
    bool Vertical = Kind == DFCS_SCROLLUP || Kind == DFCS_SCROLLDOWN || Kind == DFCS_SCROLLCOMBOBOX;
    // The triangle's apex row (or column) lies half its depth before the centre.
    int Apex = (Kind == DFCS_SCROLLUP || Kind == DFCS_SCROLLLEFT) ? -(Depth / 2) : (Depth - 1) / 2;
    // Up and left arrows widen as they go forward from the apex; down and right arrows widen going
    // back, so their apex sits past the centre.
    int Dir = (Kind == DFCS_SCROLLUP || Kind == DFCS_SCROLLLEFT) ? 1 : -1;
    for (int Step = 0; Step < Depth; ++Step) {
        int At = (Vertical ? CY : CX) + Apex + Dir * Step;
        // With depth 4 pointing up, Apex is -2, so rows CY-2 to CY+1 are drawn 1, 3, 5 and 7
        // pixels wide.
        RECT Line = Vertical ? RECT{CX - Step, At, CX + Step + 1, At + 1} : RECT{At, CY - Step, At + 1, CY + Step + 1};
        // Drawn through FillRect so the DC's origin and clip apply to every row.
        FillRect(DC, &Line, Brush);
    }
}

} // namespace

BOOL gdi::DrawMenuArrow(HDC DC, RECT* R)
{
    if (!DC || !R) return FALSE;
    // The box of a classic 16-pixel scroll button at the middle of R gives the arrow its size.
    const int Side = std::min<int>(std::min(R->right - R->left, R->bottom - R->top), ScaleToScreen(16));
    if (Side <= 0) return TRUE;
    const int X = R->left + (R->right - R->left - Side) / 2, Y = R->top + (R->bottom - R->top - Side) / 2;
    const RECT Box{X, Y, X + Side, Y + Side};
    // A temporary brush in the DC's text colour is made and deleted around the draw, so the arrow
    // follows SetTextColor.
    HBRUSH Brush = CreateSolidBrush(GetTextColor(DC));
    DrawScrollArrow(DC, Box, DFCS_SCROLLRIGHT, Brush, 0);
    DeleteObject(Brush);
    return TRUE;
}

BOOL gdi::DrawScrollFrameControl(HDC DC, RECT* R, UINT State)
{
    if (!DC || !R) return FALSE;
    // The low byte of State names the kind of control; the higher bits are state flags.
    if ((State & 0xFF) == DFCS_SCROLLSIZEGRIP) return gdi::DrawSizeGrip(DC, R);
    RECT Face = *R;
    if (Face.right <= Face.left || Face.bottom <= Face.top) return TRUE;
    FillRect(DC, &Face, GetSysColorBrush(COLOR_BTNFACE));
    const bool Pushed = State & DFCS_PUSHED;
    // Pushed and flat buttons get a shadow frame instead of the raised edge; neither call changes
    // Face, so the arrow is centred in the full rectangle.
    if (Pushed || (State & DFCS_FLAT)) FrameRect(DC, &Face, GetSysColorBrush(COLOR_BTNSHADOW));
    else DrawEdge(DC, &Face, EDGE_RAISED, BF_RECT);
    const UINT Kind = State & 0xFF;
    // A pushed arrow moves one device pixel factor down and right.
    const int Shift = Pushed ? ScreenPixelFactor() : 0;
    if (State & DFCS_INACTIVE) {
        // Engraved: a highlight copy one pixel down and right under a shadow one.
        RECT Low = Face;
        OffsetRect(&Low, ScreenPixelFactor(), ScreenPixelFactor());
        // Drawn first so the shadow copy on top leaves only its lower-right fringe showing.
        DrawScrollArrow(DC, Low, Kind, GetSysColorBrush(COLOR_BTNHIGHLIGHT), Shift);
        DrawScrollArrow(DC, Face, Kind, GetSysColorBrush(COLOR_BTNSHADOW), Shift);
    } else {
        DrawScrollArrow(DC, Face, Kind, GetSysColorBrush(COLOR_BTNTEXT), Shift);
    }
    return TRUE;
}
