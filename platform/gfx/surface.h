// SPDX-License-Identifier: MIT
// Pixels only: colours, rectangles, surfaces. No windows, no Win32 names.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gfx {

// 0x00RRGGBB. (Win32 colour values keep red in the low byte; the win layer converts.)
using Pixel = uint32_t;
constexpr Pixel Rgb(uint8_t R, uint8_t G, uint8_t B) { return (Pixel(R) << 16) | (Pixel(G) << 8) | Pixel(B); }
constexpr uint8_t RedOf(Pixel P) { return uint8_t(P >> 16); }
constexpr uint8_t GreenOf(Pixel P) { return uint8_t(P >> 8); }
constexpr uint8_t BlueOf(Pixel P) { return uint8_t(P); }

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};

// Left/Top inclusive, Right/Bottom exclusive, as Win32 rectangles.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static Rect FromSize(int X, int Y, int W, int H) { return {X, Y, X + W, Y + H}; }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    bool Contains(Point P) const { return Contains(P.X, P.Y); }
    Rect Intersect(const Rect& O) const {
        Rect R{std::max(Left, O.Left), std::max(Top, O.Top), std::min(Right, O.Right), std::min(Bottom, O.Bottom)};
        return R.IsEmpty() ? Rect{} : R;
    }
    Rect Union(const Rect& O) const {
        if (IsEmpty()) return O;
        if (O.IsEmpty()) return *this;
        return {std::min(Left, O.Left), std::min(Top, O.Top), std::max(Right, O.Right), std::max(Bottom, O.Bottom)};
    }
    Rect Offset(int DX, int DY) const { return {Left + DX, Top + DY, Right + DX, Bottom + DY}; }
    Rect Inflate(int DX, int DY) const { return {Left - DX, Top - DY, Right + DX, Bottom + DY}; }
    bool operator==(const Rect&) const = default;
};

// A rectangle of pixels, row-major, no padding. A monochrome surface holds only 0x000000
// (bit 0) and 0xFFFFFF (bit 1); blits convert between the two kinds as GDI does.
class Surface {
public:
    Surface() = default;
    Surface(int AWidth, int AHeight, Pixel Fill = 0, bool AMonochrome = false);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    Rect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool Monochrome() const { return FMonochrome; }
    // Converting to monochrome keeps exactly the pixels equal to White as bit 1.
    void SetMonochrome(bool AValue, Pixel White = 0xFFFFFF);
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

    // Unchecked access; callers clip first.
    Pixel At(int X, int Y) const { return FPixels[size_t(Y) * size_t(FWidth) + size_t(X)]; }
    void Set(int X, int Y, Pixel P) { FPixels[size_t(Y) * size_t(FWidth) + size_t(X)] = P; }
    Pixel* Row(int Y) { return FPixels.data() + size_t(Y) * size_t(FWidth); }
    const Pixel* Row(int Y) const { return FPixels.data() + size_t(Y) * size_t(FWidth); }
    const std::vector<Pixel>& Pixels() const { return FPixels; }

    // New size; the overlapping top-left part is kept, the rest filled.
    void Resize(int AWidth, int AHeight, Pixel Fill = 0);
    bool operator==(const Surface&) const = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    bool FMonochrome = false;
    std::vector<Pixel> FPixels;
};

} // namespace gfx
