// SPDX-License-Identifier: MIT
#include "platform/gfx/surface.h"

namespace gfx {

namespace {

constexpr Pixel White = 0xFFFFFF;

// The only two values a monochrome surface may hold.
Pixel ToMono(Pixel P, Pixel WhiteKey) { return P == WhiteKey ? White : 0; }

// A zero or negative side gives an empty buffer instead of a negative count, and the product is
// taken in size_t rather than int.
size_t PixelCount(int W, int H) { return W > 0 && H > 0 ? size_t(W) * size_t(H) : 0; }

} // namespace

// A colour Fill keeps only its low 24 bits, while a monochrome Fill is white only when it equals
// 0xFFFFFF, so Fill 0x123456 gives an all-black monochrome surface.
Surface::Surface(int AWidth, int AHeight, Pixel Fill, bool AMonochrome)
    : FWidth(std::max(AWidth, 0)), FHeight(std::max(AHeight, 0)), FMonochrome(AMonochrome),
      FPixels(PixelCount(AWidth, AHeight), AMonochrome ? ToMono(Fill, White) : Fill & White)
{
}

void Surface::SetMonochrome(bool AValue, Pixel WhiteKey)
{
    // Going back to colour rewrites nothing, since the pixels are already black or white; only the
    // switch to monochrome maps WhiteKey to white and every other value to black.
    if (AValue == FMonochrome) return;
    FMonochrome = AValue;
    if (!AValue) return;
    for (Pixel& P : FPixels) P = ToMono(P, WhiteKey);
}

void Surface::Resize(int AWidth, int AHeight, Pixel Fill)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight) return;
    Fill = FMonochrome ? ToMono(Fill, White) : Fill & White;
    std::vector<Pixel> Next(PixelCount(AWidth, AHeight), Fill);
    const int KeepW = std::min(AWidth, FWidth);
    const int KeepH = std::min(AHeight, FHeight);
    // The copy goes row by row because the row length changes with the width; for 4x3 to 2x5, two
    // columns of the first three rows survive and rows 3 and 4 hold Fill.
    for (int Y = 0; Y < KeepH; ++Y)
        std::copy_n(Row(Y), KeepW, Next.data() + size_t(Y) * size_t(AWidth));
    FPixels = std::move(Next);
    FWidth = AWidth;
    FHeight = AHeight;
}

} // namespace gfx
