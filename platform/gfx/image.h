// SPDX-License-Identifier: MIT
// Image files: PNG out (screenshots, test pictures), BMP and ICO in (form-file pictures).
// The decoders take outside bytes: they reject what they cannot read and never overrun.
#pragma once

#include "platform/gfx/surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gfx {

bool SavePng(const Surface& S, const std::string& Path);
std::vector<uint8_t> EncodePng(const Surface& S);
std::optional<Surface> DecodePng(std::span<const uint8_t> Bytes);
// The same with every pixel less than half opaque made Key (pictures whose transparency is
// one colour, as a button glyph's is).
std::optional<Surface> DecodePng(std::span<const uint8_t> Bytes, Pixel Key);

// A device-independent bitmap as a .bmp file holds it (BITMAPFILEHEADER first), or the bare
// DIB (BITMAPINFOHEADER first) when HasFileHeader is false. 1, 4, 8, 24 and 32 bits per pixel,
// uncompressed. Monochrome sources give a monochrome surface.
std::optional<Surface> DecodeBmp(std::span<const uint8_t> Bytes, bool HasFileHeader = true);
std::vector<uint8_t> EncodeBmp(const Surface& S);  // 24-bit, with file header

struct IconImage {
    Surface Color;  // the XOR image
    Surface Mask;   // monochrome AND mask: 1 = transparent
    int BitCount = 0;
};
// All images of a .ico file, in directory order (BMP-style entries; PNG entries too).
std::optional<std::vector<IconImage>> DecodeIco(std::span<const uint8_t> Bytes);
// The best image for a size: exact size with the most colours, else the largest.
const IconImage* PickIcon(const std::vector<IconImage>& Images, int Size);

} // namespace gfx
