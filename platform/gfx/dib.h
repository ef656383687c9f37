// SPDX-License-Identifier: MIT
// Internal to gfx: the DIB and PNG readers shared by the BMP and ICO decoders.
#pragma once

#include "platform/gfx/surface.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx::detail {

// Largest width or height any decoder accepts.
inline constexpr int MaxImageSide = 4096;

struct Dib {
    Surface Pixels;              // always a colour surface
    int BitCount = 0;
    bool BlackAndWhite = false;  // 1 bpp with a palette of only black and white
    std::vector<uint8_t> Alpha;  // 32 bpp only: one byte per pixel, row-major
    size_t End = 0;              // offset in the input just past the pixel rows
};

// Reads the DIB whose header starts at Bytes[0]. The pixel rows start at PixelOffset when
// given (a .bmp file header says where), else right after the palette. Icon images store
// twice their height (colour rows, then the AND mask): IconHeight halves it.
std::optional<Dib> ReadDib(std::span<const uint8_t> Bytes, std::optional<size_t> PixelOffset, bool IconHeight);

struct RgbaImage {
    Surface Pixels;
    std::vector<uint8_t> Alpha;
};
std::optional<RgbaImage> ReadPng(std::span<const uint8_t> Bytes);

// Little-endian reads that fail instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> ABytes) : FBytes(ABytes) {}
    bool Has(size_t Offset, size_t Count) const { return Offset <= FBytes.size() && Count <= FBytes.size() - Offset; }
    std::optional<uint32_t> U32(size_t Offset) const
    {
        if (!Has(Offset, 4)) return std::nullopt;
        return uint32_t(FBytes[Offset]) | uint32_t(FBytes[Offset + 1]) << 8 | uint32_t(FBytes[Offset + 2]) << 16 |
               uint32_t(FBytes[Offset + 3]) << 24;
    }
    std::optional<uint16_t> U16(size_t Offset) const
    {
        if (!Has(Offset, 2)) return std::nullopt;
        return uint16_t(FBytes[Offset] | FBytes[Offset + 1] << 8);
    }
    std::optional<int32_t> I32(size_t Offset) const
    {
        auto V = U32(Offset);
        if (!V) return std::nullopt;
        return int32_t(*V);
    }

private:
    std::span<const uint8_t> FBytes;
};

} // namespace gfx::detail
