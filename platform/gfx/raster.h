// SPDX-License-Identifier: MIT
// Fills, lines, bevels and blits with ternary raster operations. Every call takes a clip
// rectangle in destination surface coordinates; nothing is written outside it or the surface.
#pragma once

#include "platform/gfx/surface.h"

#include <cstdint>

namespace gfx {

// A solid colour, or an 8x8-tiled pattern surface aligned to (0, 0) of the destination.
struct Brush {
    Pixel Color = 0xFFFFFF;
    const Surface* Pattern = nullptr;
    bool Null = false;  // hollow: pattern-using operations leave the destination unchanged
    Pixel At(int X, int Y) const;
};

// Colours used to convert monochrome <-> colour during a blit:
// monochrome source into colour destination: bit 0 -> Text, bit 1 -> Bk;
// colour source into monochrome destination: pixels equal to SourceBk -> 1, others -> 0.
struct BlitColors {
    Pixel Text = 0x000000;
    Pixel Bk = 0xFFFFFF;
    Pixel SourceBk = 0xFFFFFF;
};

// Common ternary raster-operation codes (dword form, as Win32 passes them).
enum : uint32_t {
    ropBlackness = 0x00000042, ropWhiteness = 0x00FF0062,
    ropSrcCopy = 0x00CC0020, ropSrcPaint = 0x00EE0086, ropSrcAnd = 0x008800C6, ropSrcInvert = 0x00660046,
    ropSrcErase = 0x00440328, ropNotSrcCopy = 0x00330008, ropNotSrcErase = 0x001100A6,
    ropMergeCopy = 0x00C000CA, ropMergePaint = 0x00BB0226, ropPatCopy = 0x00F00021,
    ropPatPaint = 0x00FB0A09, ropPatInvert = 0x005A0049, ropDstInvert = 0x00550009,
    ropPSDPxax = 0x00B8074A, ropDSPDxax = 0x00E20746,
};
// Result bit for bits (P, S, D): bit ((P << 2) | (S << 1) | D) of the rop's index byte.
Pixel ApplyRop3(uint8_t Rop, Pixel D, Pixel S, Pixel P);

// Binary raster operations (Win32's R2_ codes): how a pen, or the brush inside a shape, mixes
// with the destination. The code less one is the truth table: bit ((P << 1) | D).
enum : uint8_t {
    r2Black = 1, r2NotMergePen, r2MaskNotPen, r2NotCopyPen, r2MaskPenNot, r2Not, r2XorPen, r2NotMaskPen,
    r2MaskPen, r2NotXorPen, r2Nop, r2MergeNotPen, r2CopyPen, r2MergePenNot, r2MergePen, r2White,
};
Pixel ApplyRop2(uint8_t Rop2, Pixel D, Pixel P);

// Fills and lines write their colour with Rop2 (a code outside 1..16 copies).
void FillRect(Surface& Dst, const Rect& R, Pixel Color, const Rect& Clip, uint8_t Rop2 = r2CopyPen);
void FillRect(Surface& Dst, const Rect& R, const Brush& B, const Rect& Clip, uint8_t Rop2 = r2CopyPen);
void InvertRect(Surface& Dst, const Rect& R, const Rect& Clip);
// 1-pixel lines, end point excluded like LineTo.
void HLine(Surface& Dst, int X1, int X2, int Y, Pixel Color, const Rect& Clip, uint8_t Rop2 = r2CopyPen);
void VLine(Surface& Dst, int X, int Y1, int Y2, Pixel Color, const Rect& Clip, uint8_t Rop2 = r2CopyPen);
void Line(Surface& Dst, Point From, Point To, Pixel Color, const Rect& Clip, uint8_t Rop2 = r2CopyPen);
// A line of On drawn and Off skipped pixels, starting with a drawn run (pens PS_DASH, PS_DOT).
void DashedLine(Surface& Dst, Point From, Point To, Pixel Color, int On, int Off, const Rect& Clip,
                uint8_t Rop2 = r2CopyPen);
// A frame of lines Width pixels thick inside R: top/left in TopLeft, bottom/right in
// BottomRight, which owns the top-right and bottom-left corner squares.
void Frame3D(Surface& Dst, const Rect& R, Pixel TopLeft, Pixel BottomRight, const Rect& Clip, int Width = 1);
void FrameRect(Surface& Dst, const Rect& R, Pixel Color, const Rect& Clip, int Width = 1);
// Dotted focus rectangle drawn by inverting every other Dot x Dot square of a border Dot
// pixels thick, as DrawFocusRect (Dot 1) draws it.
void DrawFocusRect(Surface& Dst, const Rect& R, const Rect& Clip, int Dot = 1);

// D = rop(D, S, P) over W x H at (DX, DY) of Dst, S read from (SX, SY) of Src (may be null
// when the rop does not use S). Source pixels outside Src read as the Bk conversion colour.
void BitBlt(Surface& Dst, int DX, int DY, int W, int H, const Surface* Src, int SX, int SY, uint32_t Rop,
            const Brush& B, const BlitColors& Colors, const Rect& Clip);
// Nearest-neighbour scaling of a source rectangle onto a destination rectangle (SRCCOPY).
void StretchCopy(Surface& Dst, const Rect& DstRect, const Surface& Src, const Rect& SrcRect, const Rect& Clip);
// Src with every pixel made a Factor x Factor square (nearest neighbour), of Src's kind: how
// pictures reach a screen of a whole multiple of the 96-DPI pixel.
Surface Enlarge(const Surface& Src, int Factor);
// Copy where Mask (same size as Src, monochrome) is 0; pixels where it is 1 are left alone.
void MaskedCopy(Surface& Dst, int DX, int DY, const Surface& Src, const Surface& Mask, const Rect& Clip);
// Mask of Src: 1 where the pixel equals Key, else 0 (monochrome surface of Src's size).
Surface MakeMask(const Surface& Src, Pixel Key);

} // namespace gfx
