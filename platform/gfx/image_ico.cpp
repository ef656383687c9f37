// SPDX-License-Identifier: MIT
#include "platform/gfx/dib.h"
#include "platform/gfx/image.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

// Entries opening with these eight bytes are read as PNG, all others as DIBs.
constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Alpha below half counts as transparent in the AND mask.
Surface MaskFromAlpha(const Surface& Color, const std::vector<uint8_t>& Alpha)
{
    // Set (white) mask bits mean transparent; alpha 127 is transparent, 128 opaque. Alpha holds
    // one byte per pixel, row by row.
    Surface Mask(Color.Width(), Color.Height(), 0, true);
    for (int Y = 0; Y < Color.Height(); ++Y)
        for (int X = 0; X < Color.Width(); ++X)
            if (Alpha[size_t(Y) * size_t(Color.Width()) + size_t(X)] < 128) Mask.Set(X, Y, 0xFFFFFF);
    return Mask;
}

std::optional<IconImage> ReadPngEntry(std::span<const uint8_t> Data)
{
    auto Image = detail::ReadPng(Data);
    if (!Image) return std::nullopt;
    IconImage Icon;
    Icon.Mask = MaskFromAlpha(Image->Pixels, Image->Alpha);
    Icon.Color = std::move(Image->Pixels);
    // BitCount 32 ranks a PNG entry with the most colourful images in PickIcon.
    Icon.BitCount = 32;
    return Icon;
}

std::optional<IconImage> ReadDibEntry(std::span<const uint8_t> Data)
{
    auto D = detail::ReadDib(Data, std::nullopt, true);
    if (!D) return std::nullopt;
    IconImage Icon;
    Icon.BitCount = D->BitCount;
    const int W = D->Pixels.Width(), H = D->Pixels.Height();
    // The AND mask is 1 bit per pixel with rows padded to 4 bytes: 48 pixels take 8 bytes.
    const size_t Stride = ((size_t(W) + 31) / 32) * 4;
    // Compared by subtraction so a large End cannot wrap the sum.
    const bool HasMask = D->End <= Data.size() && Stride * size_t(H) <= Data.size() - D->End;
    // 32-bit images carry their transparency in alpha; their AND mask is then redundant.
    const bool UsesAlpha = !D->Alpha.empty() && std::any_of(D->Alpha.begin(), D->Alpha.end(), [](uint8_t A) { return A; });
    // All-zero alpha counts as no alpha and falls back on the AND mask; with neither, the entry,
    // and so the whole file, is refused.
    if (UsesAlpha) {
        Icon.Mask = MaskFromAlpha(D->Pixels, D->Alpha);
    } else if (HasMask) {
        Icon.Mask = Surface(W, H, 0, true);
        // Mask rows are stored bottom-up like the colour rows, hence H - 1 - R.
        for (int R = 0; R < H; ++R) {
            const uint8_t* Row = Data.data() + D->End + size_t(R) * Stride;
            for (int X = 0; X < W; ++X)
                if ((Row[X >> 3] >> (7 - (X & 7))) & 1) Icon.Mask.Set(X, H - 1 - R, 0xFFFFFF);
        }
    } else {
        return std::nullopt;
    }
    Icon.Color = std::move(D->Pixels);
    return Icon;
}

} // namespace

// Header: reserved 0, type 1 or 2, at least one 16-byte directory entry. Sizes come from each
// image, not from the directory; one unreadable entry fails the whole file.
std::optional<std::vector<IconImage>> DecodeIco(std::span<const uint8_t> Bytes)
{
    const detail::ByteReader In(Bytes);
    const auto Reserved = In.U16(0), Type = In.U16(2), Count = In.U16(4);
    if (!Reserved || !Type || !Count || *Reserved != 0 || (*Type != 1 && *Type != 2) || *Count == 0)
        return std::nullopt;
    if (!In.Has(6, size_t(*Count) * 16)) return std::nullopt;

    std::vector<IconImage> Images;
    for (size_t I = 0; I < *Count; ++I) {
        const size_t Entry = 6 + I * 16;
        const auto Size = In.U32(Entry + 8), Offset = In.U32(Entry + 12);
        // Checking the range first keeps subspan within Bytes.
        if (!Size || !Offset || !In.Has(*Offset, *Size)) return std::nullopt;
        const auto Data = Bytes.subspan(*Offset, *Size);
        const bool IsPng = Data.size() >= sizeof PngSignature && std::memcmp(Data.data(), PngSignature, sizeof PngSignature) == 0;
        auto Icon = IsPng ? ReadPngEntry(Data) : ReadDibEntry(Data);
        if (!Icon) return std::nullopt;
        Images.push_back(std::move(*Icon));
    }
    return Images;
}

// Ties keep the earlier image. For 16x16 at 8 bits and 32x32 at 4 and 32 bits, Size 24 has no
// exact match, so the 32-bit 32x32 wins; an empty list gives null.
const IconImage* PickIcon(const std::vector<IconImage>& Images, int Size)
{
    const IconImage* Best = nullptr;
    for (const IconImage& I : Images)
        if (I.Color.Width() == Size && I.Color.Height() == Size && (!Best || I.BitCount > Best->BitCount)) Best = &I;
    if (Best) return Best;
    auto Area = [](const IconImage& I) { return int64_t(I.Color.Width()) * I.Color.Height(); };
    for (const IconImage& I : Images)
        if (!Best || Area(I) > Area(*Best) || (Area(I) == Area(*Best) && I.BitCount > Best->BitCount)) Best = &I;
    return Best;
}

} // namespace gfx
