// SPDX-License-Identifier: MIT
// PNG through libpng's simplified interface, which reports errors by return value rather
// than by longjmp through our frames.
#include "platform/gfx/dib.h"
#include "platform/gfx/image.h"

#include "platform/gfx/libraries.h"

#include <stdexcept>

#include <fstream>

namespace gfx {

namespace detail {

// libpng is loaded with the first picture; where it cannot be, no PNG can be read or written.
const PngCalls* Library()
{
    // The throw becomes null here, so callers see an ordinary failure.
    try {
        return &Png();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

std::optional<RgbaImage> ReadPng(std::span<const uint8_t> Bytes)
{
    const PngCalls* Lib = Library();
    if (!Lib) return std::nullopt;
    png_image Image{};
    // The version must be set before any simplified-interface call.
    Image.version = PNG_IMAGE_VERSION;
    if (!Lib->png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size())) return std::nullopt;
    // Sizes are checked before the buffer is allocated; from here each failure frees what
    // begin_read allocated.
    if (Image.width == 0 || Image.height == 0 || Image.width > MaxImageSide || Image.height > MaxImageSide) {
        Lib->png_image_free(&Image);
        return std::nullopt;
    }
    // Asking for BGRA makes libpng convert any stored format to 4 bytes per pixel, blue first;
    // stride 0 below means packed rows.
    Image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> Buffer(PNG_IMAGE_SIZE(Image));
    if (!Lib->png_image_finish_read(&Image, nullptr, Buffer.data(), 0, nullptr)) {
        Lib->png_image_free(&Image);
        return std::nullopt;
    }
    const int W = int(Image.width), H = int(Image.height);
    // Alpha runs parallel to the pixels, one byte each, row by row.
    RgbaImage Result{Surface(W, H), std::vector<uint8_t>(size_t(W) * size_t(H))};
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const uint8_t* P = Buffer.data() + (size_t(Y) * size_t(W) + size_t(X)) * 4;
            Result.Pixels.Set(X, Y, Rgb(P[2], P[1], P[0]));
            Result.Alpha[size_t(Y) * size_t(W) + size_t(X)] = P[3];
        }
    return Result;
}

} // namespace detail

std::optional<Surface> DecodePng(std::span<const uint8_t> Bytes)
{
    auto Image = detail::ReadPng(Bytes);
    if (!Image) return std::nullopt;
    return std::move(Image->Pixels);
}

// Pixels at alpha 128 or more keep their colour and lose their alpha; alpha 100, for example,
// becomes Key.
std::optional<Surface> DecodePng(std::span<const uint8_t> Bytes, Pixel Key)
{
    auto Image = detail::ReadPng(Bytes);
    if (!Image) return std::nullopt;
    const int W = Image->Pixels.Width();
    for (int Y = 0; Y < Image->Pixels.Height(); ++Y)
        for (int X = 0; X < W; ++X)
            if (Image->Alpha[size_t(Y) * size_t(W) + size_t(X)] < 128) Image->Pixels.Set(X, Y, Key);
    return std::move(Image->Pixels);
}

std::vector<uint8_t> EncodePng(const Surface& S)
{
    // An empty result means failure, as SavePng reads it.
    if (S.Empty()) return {};
    std::vector<uint8_t> Rgb;
    // Packed 8-bit RGB, top row first, as PNG_FORMAT_RGB with stride 0 expects.
    Rgb.reserve(S.Pixels().size() * 3);
    for (Pixel P : S.Pixels()) {
        Rgb.push_back(RedOf(P));
        Rgb.push_back(GreenOf(P));
        Rgb.push_back(BlueOf(P));
    }
    const PngCalls* Lib = detail::Library();
    if (!Lib) return {};
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    Image.width = png_uint_32(S.Width());
    Image.height = png_uint_32(S.Height());
    Image.format = PNG_FORMAT_RGB;
    png_alloc_size_t Size = 0;
    // The first call, with no buffer, only reports the size needed; the second writes into a
    // buffer of that size.
    if (!Lib->png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgb.data(), 0, nullptr)) return {};
    std::vector<uint8_t> Out(Size);
    if (!Lib->png_image_write_to_memory(&Image, Out.data(), &Size, 0, Rgb.data(), 0, nullptr)) return {};
    // Shrinks to the size the second call reports.
    Out.resize(Size);
    return Out;
}

bool SavePng(const Surface& S, const std::string& Path)
{
    const std::vector<uint8_t> Bytes = EncodePng(S);
    if (Bytes.empty()) return false;
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    // A failed open or write leaves the stream failed, so flush's result covers all three steps.
    return bool(File.flush());
}

} // namespace gfx
