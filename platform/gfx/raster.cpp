// SPDX-License-Identifier: MIT
#include "platform/gfx/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gfx {

namespace {

// The 24 colour bits; masking with it drops a Pixel's top byte.
constexpr Pixel White = 0xFFFFFF;

// Brush and fill colours reaching a monochrome surface: white is bit 1, everything else 0.
Pixel ForMono(Pixel P) { return (P & White) == White ? White : 0; }
Pixel ForSurface(const Surface& S, Pixel P) { return S.Monochrome() ? ForMono(P) : P & White; }

Rect Visible(const Surface& Dst, const Rect& R, const Rect& Clip) { return R.Intersect(Clip).Intersect(Dst.Bounds()); }

// Never negative: Mod(-1, 8) = 7, so patterns tile across negative coordinates.
int Mod(int A, int N) { const int M = A % N; return M < 0 ? M + N : M; }

// A rop3 index bit is numbered P * 4 + S * 2 + D. The source matters when a bit with S set differs
// from its partner two places lower; the pattern, four places lower. For 0xCC, 0xCC ^ 0x33 = 0xFF
// uses the source, while 0xCC ^ 0x0C = 0xC0 has an empty low nibble, so no pattern.
bool UsesSource(uint8_t Rop) { return ((Rop ^ (Rop >> 2)) & 0x33) != 0; }
bool UsesPattern(uint8_t Rop) { return ((Rop ^ (Rop >> 4)) & 0x0F) != 0; }

// Out-of-range codes draw as a plain copy.
bool Copies(uint8_t Rop2) { return Rop2 == r2CopyPen || Rop2 < r2Black || Rop2 > r2White; }

// Mixes a colour already converted for the surface into the pixel: Rop2 keeps a monochrome
// pixel 0 or white because both of its inputs are.
Pixel Mix(uint8_t Rop2, Pixel D, Pixel C) { return Copies(Rop2) ? C : ApplyRop2(Rop2, D, C); }

void MixSpan(Pixel* Row, int From, int To, Pixel C, uint8_t Rop2)
{
    if (Copies(Rop2)) return std::fill(Row + From, Row + To, C);
    for (int X = From; X < To; ++X) Row[X] = ApplyRop2(Rop2, Row[X], C);
}

// Checks both the clip and the surface, as a line's pixels may lie outside either.
void PutClipped(Surface& Dst, int X, int Y, Pixel Color, const Rect& Clip, uint8_t Rop2 = r2CopyPen)
{
    if (Clip.Contains(X, Y) && Dst.Bounds().Contains(X, Y)) Dst.Set(X, Y, Mix(Rop2, Dst.At(X, Y), Color));
}

void InvertClipped(Surface& Dst, int X, int Y, const Rect& Clip)
{
    if (Clip.Contains(X, Y) && Dst.Bounds().Contains(X, Y)) Dst.Set(X, Y, Dst.At(X, Y) ^ White);
}

} // namespace

Pixel Brush::At(int X, int Y) const
{
    // Tiled from the surface origin, not from the filled rectangle's corner.
    if (Pattern && !Pattern->Empty()) return Pattern->At(Mod(X, Pattern->Width()), Mod(Y, Pattern->Height()));
    return Color;
}

// Sum of the minterms the rop selects; each minterm is the AND of P, S, D or their complements,
// so all 24 bits are computed at once.
Pixel ApplyRop3(uint8_t Rop, Pixel D, Pixel S, Pixel P)
{
    // Index 0xCC sets bits 2, 3, 6 and 7, exactly the minterms with S set, so their sum is S.
    Pixel Result = 0;
    for (int Bit = 0; Bit < 8; ++Bit) {
        if (!(Rop & (1u << Bit))) continue;
        const Pixel MP = (Bit & 4) ? P : ~P;
        const Pixel MS = (Bit & 2) ? S : ~S;
        const Pixel MD = (Bit & 1) ? D : ~D;
        Result |= MP & MS & MD;
    }
    return Result & White;
}

Pixel ApplyRop2(uint8_t Rop2, Pixel D, Pixel P)
{
    // Rop2 codes 1 to 16 become a 4-bit table indexed by P * 2 + D; code 13 gives 12, bits 2 and
    // 3, the terms with P set, so the result is P.
    const unsigned Table = unsigned(Rop2 - 1) & 15u;
    Pixel Result = 0;
    for (int Bit = 0; Bit < 4; ++Bit) {
        if (!(Table & (1u << Bit))) continue;
        Result |= ((Bit & 2) ? P : ~P) & ((Bit & 1) ? D : ~D);
    }
    return Result & White;
}

// ---- Fills and lines --------------------------------------------------------------------

void FillRect(Surface& Dst, const Rect& R, Pixel Color, const Rect& Clip, uint8_t Rop2)
{
    const Rect V = Visible(Dst, R, Clip);
    const Pixel C = ForSurface(Dst, Color);
    for (int Y = V.Top; Y < V.Bottom; ++Y) MixSpan(Dst.Row(Y), V.Left, V.Right, C, Rop2);
}

void FillRect(Surface& Dst, const Rect& R, const Brush& B, const Rect& Clip, uint8_t Rop2)
{
    // A null brush draws nothing; a solid one takes the single-colour fill.
    if (B.Null) return;
    if (!B.Pattern || B.Pattern->Empty()) return FillRect(Dst, R, B.Color, Clip, Rop2);
    const Rect V = Visible(Dst, R, Clip);
    for (int Y = V.Top; Y < V.Bottom; ++Y) {
        Pixel* Row = Dst.Row(Y);
        for (int X = V.Left; X < V.Right; ++X) Row[X] = Mix(Rop2, Row[X], ForSurface(Dst, B.At(X, Y)));
    }
}

void InvertRect(Surface& Dst, const Rect& R, const Rect& Clip)
{
    const Rect V = Visible(Dst, R, Clip);
    for (int Y = V.Top; Y < V.Bottom; ++Y) {
        Pixel* Row = Dst.Row(Y);
        // XOR with white keeps a monochrome pixel 0 or white.
        for (int X = V.Left; X < V.Right; ++X) Row[X] ^= White;
    }
}

// X1 = 5, X2 = 2 covers 5, 4 and 3, the rectangle 3 to 6; VLine follows the same rule.
void HLine(Surface& Dst, int X1, int X2, int Y, Pixel Color, const Rect& Clip, uint8_t Rop2)
{
    // Drawn from X1 towards X2, X2 itself excluded.
    const Rect R = X1 <= X2 ? Rect{X1, Y, X2, Y + 1} : Rect{X2 + 1, Y, X1 + 1, Y + 1};
    FillRect(Dst, R, Color, Clip, Rop2);
}

void VLine(Surface& Dst, int X, int Y1, int Y2, Pixel Color, const Rect& Clip, uint8_t Rop2)
{
    const Rect R = Y1 <= Y2 ? Rect{X, Y1, X + 1, Y2} : Rect{X, Y2 + 1, X + 1, Y1 + 1};
    FillRect(Dst, R, Color, Clip, Rop2);
}

// Bresenham steps from From to To, To itself excluded; Step counts pixels, so On = 2, Off = 3
// draws steps 0 and 1 of every 5. Off of 0 or less draws solid and never reaches the modulo.
void DashedLine(Surface& Dst, Point From, Point To, Pixel Color, int On, int Off, const Rect& Clip, uint8_t Rop2)
{
    const Pixel C = ForSurface(Dst, Color);
    const int DX = std::abs(To.X - From.X), SX = From.X < To.X ? 1 : -1;
    const int DY = -std::abs(To.Y - From.Y), SY = From.Y < To.Y ? 1 : -1;
    const int Period = On + Off;
    int Err = DX + DY;
    int X = From.X, Y = From.Y;
    for (int Step = 0; X != To.X || Y != To.Y; ++Step) {
        if (Off <= 0 || Step % Period < On) PutClipped(Dst, X, Y, C, Clip, Rop2);
        const int E2 = 2 * Err;
        if (E2 >= DY) { Err += DY; X += SX; }
        if (E2 <= DX) { Err += DX; Y += SY; }
    }
}

void Line(Surface& Dst, Point From, Point To, Pixel Color, const Rect& Clip, uint8_t Rop2)
{
    // Straight lines go through span fills; a diagonal is a dash with no gap.
    if (From.Y == To.Y) return HLine(Dst, From.X, To.X, From.Y, Color, Clip, Rop2);
    if (From.X == To.X) return VLine(Dst, From.X, From.Y, To.Y, Color, Clip, Rop2);
    DashedLine(Dst, From, To, Color, 1, 0, Clip, Rop2);
}

// The top-right and bottom-left corner squares belong to the bottom/right colour, as in the
// classic bevels.
void Frame3D(Surface& Dst, const Rect& R, Pixel TopLeft, Pixel BottomRight, const Rect& Clip, int Width)
{
    if (R.IsEmpty() || Width < 1) return;
    const int W = Width;
    // Top and left edges stop W short of the far side: a 10-pixel-wide frame of width 1 gets top
    // pixels 0 to 8, and the right column runs the full height.
    FillRect(Dst, {R.Left, R.Top, R.Right - W, R.Top + W}, TopLeft, Clip);
    FillRect(Dst, {R.Left, R.Top, R.Left + W, R.Bottom - W}, TopLeft, Clip);
    FillRect(Dst, {R.Right - W, R.Top, R.Right, R.Bottom}, BottomRight, Clip);
    FillRect(Dst, {R.Left, R.Bottom - W, R.Right, R.Bottom}, BottomRight, Clip);
}

void FrameRect(Surface& Dst, const Rect& R, Pixel Color, const Rect& Clip, int Width)
{
    Frame3D(Dst, R, Color, Color, Clip, Width);
}

void DrawFocusRect(Surface& Dst, const Rect& R, const Rect& Clip, int Dot)
{
    if (R.IsEmpty() || Dot < 1) return;
    // A checkerboard of Dot squares anchored at the top-left pixel; each border pixel visited once.
    const int InnerTop = std::min(R.Top + Dot, R.Bottom), InnerBottom = std::max(R.Bottom - Dot, InnerTop);
    const int LeftEnd = std::min(R.Left + Dot, R.Right), RightStart = std::max(R.Right - Dot, LeftEnd);
    // The right and bottom edges are one square thick wherever the size leaves them, so their
    // pixels count as one square across, not as the two halves of the grid's squares they straddle.
    auto Cell = [&](int V, int Start, int Far) { return V >= Far ? (Far - Start + Dot - 1) / Dot : (V - Start) / Dot; };
    // Cells whose indexes sum to an even number are inverted. With Left 0, Right 7 and Dot 2,
    // RightStart is 5, columns 0 to 4 fall in cells 0, 0, 1, 1, 2, and columns 5 and 6 both in
    // cell 3.
    auto Put = [&](int X, int Y) {
        if ((Cell(X, R.Left, RightStart) + Cell(Y, R.Top, InnerBottom)) % 2 == 0) InvertClipped(Dst, X, Y, Clip);
    };
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
        if (Y < InnerTop || Y >= InnerBottom) {
            for (int X = R.Left; X < R.Right; ++X) Put(X, Y);
            continue;
        }
        for (int X = R.Left; X < LeftEnd; ++X) Put(X, Y);
        for (int X = RightStart; X < R.Right; ++X) Put(X, Y);
    }
}

// ---- Blits ------------------------------------------------------------------------------

void BitBlt(Surface& Dst, int DX, int DY, int W, int H, const Surface* Src, int SX, int SY, uint32_t Rop,
            const Brush& B, const BlitColors& Colors, const Rect& Clip)
{
    // The rop3 index sits in bits 16 to 23 of the raster operation.
    const uint8_t Index = uint8_t(Rop >> 16);
    const bool NeedS = UsesSource(Index);
    const bool NeedP = UsesPattern(Index);
    // A needed but missing brush or source draws nothing.
    if (NeedP && B.Null) return;
    if (NeedS && !Src) return;
    if (W <= 0 || H <= 0) return;
    const Rect V = Visible(Dst, Rect::FromSize(DX, DY, W, H), Clip);
    if (V.IsEmpty()) return;

    // Blitting a surface onto itself: read from a copy so overlapping rows are not reread.
    Surface Copy;
    // A copy is made only when the source is actually read.
    if (NeedS && Src == &Dst) {
        Copy = Dst;
        Src = &Copy;
    }

    const bool MonoDst = Dst.Monochrome();
    // Source pixels outside the source read as white, or as the background colour on colour
    // surfaces.
    const Pixel Outside = MonoDst ? White : Colors.Bk & White;
    auto Source = [&](int X, int Y) -> Pixel {
        if (!Src->Bounds().Contains(X, Y)) return Outside;
        const Pixel P = Src->At(X, Y);
        // Monochrome to colour turns 0 bits into Text and set bits into Bk; colour to monochrome
        // makes pixels matching SourceBk white and all others black.
        if (Src->Monochrome() && !MonoDst) return (P ? Colors.Bk : Colors.Text) & White;
        if (!Src->Monochrome() && MonoDst) return (P & White) == (Colors.SourceBk & White) ? White : 0;
        return P & White;
    };
    const bool SolidP = !B.Pattern || B.Pattern->Empty();
    const Pixel SolidColor = ForSurface(Dst, B.Color);
    auto Pattern = [&](int X, int Y) -> Pixel { return SolidP ? SolidColor : ForSurface(Dst, B.At(X, Y)); };

    const int OffX = SX - DX, OffY = SY - DY;
    // The direct row copy needs the plain copy rop, matching monochrome settings and both corners
    // of the source rectangle inside the source.
    if (Rop == ropSrcCopy && Src->Monochrome() == MonoDst && Src->Bounds().Contains(V.Left + OffX, V.Top + OffY) &&
        Src->Bounds().Contains(V.Right - 1 + OffX, V.Bottom - 1 + OffY)) {
        for (int Y = V.Top; Y < V.Bottom; ++Y)
            std::memcpy(Dst.Row(Y) + V.Left, Src->Row(Y + OffY) + V.Left + OffX, size_t(V.Width()) * sizeof(Pixel));
        return;
    }
    // Index 0x00 and 0xFF read neither input and fill black or white.
    if (!NeedS && !NeedP && (Index == 0x00 || Index == 0xFF)) return FillRect(Dst, V, Index ? White : 0, Clip);
    // Index 0xF0 is the pattern alone, so a solid brush reduces to a fill.
    if (Index == 0xF0 && SolidP) return FillRect(Dst, V, B.Color, Clip);

    for (int Y = V.Top; Y < V.Bottom; ++Y) {
        Pixel* Row = Dst.Row(Y);
        for (int X = V.Left; X < V.Right; ++X) {
            // Inputs the rop ignores are left 0; the result does not depend on them.
            const Pixel S = NeedS ? Source(X + OffX, Y + OffY) : 0;
            const Pixel P = NeedP ? Pattern(X, Y) : 0;
            Row[X] = ApplyRop3(Index, Row[X], S, P);
        }
    }
}

// Nearest neighbour: row Y takes source row SrcRect.Top + (Y - DstRect.Top) * SH / DH, so 4 rows
// from 2 map 0, 1 to 0 and 2, 3 to 1. The 64-bit products keep large rectangles from overflowing;
// source places outside Src leave the destination pixel unchanged.
void StretchCopy(Surface& Dst, const Rect& DstRect, const Surface& Src, const Rect& SrcRect, const Rect& Clip)
{
    if (DstRect.IsEmpty() || SrcRect.IsEmpty()) return;
    const Rect V = Visible(Dst, DstRect, Clip);
    const int64_t DW = DstRect.Width(), DH = DstRect.Height();
    const int64_t SW = SrcRect.Width(), SH = SrcRect.Height();
    for (int Y = V.Top; Y < V.Bottom; ++Y) {
        const int SYp = SrcRect.Top + int((Y - DstRect.Top) * SH / DH);
        if (SYp < 0 || SYp >= Src.Height()) continue;
        Pixel* Row = Dst.Row(Y);
        for (int X = V.Left; X < V.Right; ++X) {
            const int SXp = SrcRect.Left + int((X - DstRect.Left) * SW / DW);
            if (SXp < 0 || SXp >= Src.Width()) continue;
            const Pixel P = Src.At(SXp, SYp);
            Row[X] = Dst.Monochrome() ? ForMono(P) : P & White;
        }
    }
}

Surface Enlarge(const Surface& Src, int Factor)
{
    if (Factor <= 1 || Src.Empty()) return Src;
    Surface Out(Src.Width() * Factor, Src.Height() * Factor, 0, Src.Monochrome());
    for (int Y = 0; Y < Out.Height(); ++Y) {
        // Each source pixel becomes a Factor by Factor block; Factor 1 or less returns an
        // unchanged copy.
        const Pixel* From = Src.Row(Y / Factor);
        Pixel* Row = Out.Row(Y);
        for (int X = 0; X < Out.Width(); ++X) Row[X] = From[X / Factor];
    }
    return Out;
}

void MaskedCopy(Surface& Dst, int DX, int DY, const Surface& Src, const Surface& Mask, const Rect& Clip)
{
    const Rect V = Visible(Dst, Rect::FromSize(DX, DY, Src.Width(), Src.Height()), Clip);
    for (int Y = V.Top; Y < V.Bottom; ++Y) {
        Pixel* Row = Dst.Row(Y);
        for (int X = V.Left; X < V.Right; ++X) {
            const int SXp = X - DX, SYp = Y - DY;
            // A set mask bit keeps the destination pixel; places past the mask's size copy from
            // the source.
            if (Mask.Bounds().Contains(SXp, SYp) && Mask.At(SXp, SYp)) continue;
            const Pixel P = Src.At(SXp, SYp);
            Row[X] = Dst.Monochrome() ? ForMono(P) : P & White;
        }
    }
}

// Only exact matches of Key, top byte included, become set mask bits, the transparent ones
// MaskedCopy skips.
Surface MakeMask(const Surface& Src, Pixel Key)
{
    Surface Mask(Src.Width(), Src.Height(), 0, true);
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); ++X)
            if (Src.At(X, Y) == Key) Mask.Set(X, Y, White);
    return Mask;
}

} // namespace gfx
