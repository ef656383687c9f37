// SPDX-License-Identifier: MIT
#include "platform/gfx/dib.h"
#include "platform/gfx/image.h"

namespace gfx {

namespace detail {

namespace {

// Compression codes accepted: uncompressed, and channel masks, the latter only at 32 bits per
// pixel.
constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;

// Extract scales a masked field to 0..255: mask 0x7C00 has Shift 10 and Max 31, so field 16 gives
// 16 * 255 / 31 = 131.
struct ChannelMask {
    uint32_t Mask = 0;
    int Shift = 0;
    uint8_t Extract(uint32_t V) const
    {
        const uint32_t Max = Mask >> Shift;
        return uint8_t(uint64_t((V & Mask) >> Shift) * 255 / Max);
    }
};

// A zero mask is refused: the shift loop would never end and Extract would divide by zero.
std::optional<ChannelMask> MakeChannel(uint32_t Mask)
{
    if (!Mask) return std::nullopt;
    ChannelMask C{Mask, 0};
    while (!(Mask & 1)) {
        Mask >>= 1;
        ++C.Shift;
    }
    return C;
}

} // namespace

// A 12-byte core header has 16-bit sizes and 3-byte palette entries; 40 bytes or more mean 32-bit
// signed sizes and 4-byte entries. Rows sit at PixelOffset from the header, else right after the
// palette. IconHeight halves the stored height, which counts colour rows and AND mask together,
// and refuses top-down rows. End is the first byte past the rows.
std::optional<Dib> ReadDib(std::span<const uint8_t> Bytes, std::optional<size_t> PixelOffset, bool IconHeight)
{
    const ByteReader In(Bytes);
    const auto HeaderSize = In.U32(0);
    if (!HeaderSize) return std::nullopt;

    int64_t Width = 0, Height = 0;
    uint32_t BitCount = 0, Compression = BiRgb, ClrUsed = 0;
    size_t EntrySize = 4;
    if (*HeaderSize == 12) {  // BITMAPCOREHEADER
        auto W = In.U16(4), H = In.U16(6), Bpp = In.U16(10);
        if (!W || !H || !Bpp) return std::nullopt;
        Width = *W;
        Height = *H;
        BitCount = *Bpp;
        EntrySize = 3;
    } else if (*HeaderSize >= 40 && In.Has(0, *HeaderSize)) {
        auto W = In.I32(4), H = In.I32(8);
        auto Bpp = In.U16(14);
        auto Comp = In.U32(16), Used = In.U32(32);
        if (!W || !H || !Bpp || !Comp || !Used) return std::nullopt;
        Width = *W;
        Height = *H;
        BitCount = *Bpp;
        Compression = *Comp;
        ClrUsed = *Used;
    } else {
        return std::nullopt;
    }

    // A negative height means the top row is stored first; a positive one, the bottom row first.
    const bool TopDown = Height < 0 && !IconHeight;
    if (Height < 0) {
        if (IconHeight) return std::nullopt;
        Height = -Height;
    }
    // A 32-pixel icon stores height 64; an odd stored height drops a row.
    if (IconHeight) Height /= 2;
    if (Width <= 0 || Height <= 0 || Width > MaxImageSide || Height > MaxImageSide) return std::nullopt;
    if (BitCount != 1 && BitCount != 4 && BitCount != 8 && BitCount != 24 && BitCount != 32) return std::nullopt;
    if (Compression != BiRgb && !(Compression == BiBitfields && BitCount == 32)) return std::nullopt;
    // Counts larger than an index can reach are refused, e.g. over 16 at 4 bits.
    if (ClrUsed > 256 || (BitCount <= 8 && ClrUsed > (1u << BitCount))) return std::nullopt;

    size_t PaletteOffset = *HeaderSize;
    ChannelMask Red{0xFF0000, 16}, Green{0xFF00, 8}, Blue{0xFF, 0};
    if (Compression == BiBitfields) {
        // The masks follow a 40-byte header, moving the palette 12 bytes on; a missing mask reads
        // as 0 and is refused.
        const size_t MaskOffset = 40;
        auto R = MakeChannel(In.U32(MaskOffset).value_or(0));
        auto G = MakeChannel(In.U32(MaskOffset + 4).value_or(0));
        auto B = MakeChannel(In.U32(MaskOffset + 8).value_or(0));
        if (!R || !G || !B) return std::nullopt;
        Red = *R;
        Green = *G;
        Blue = *B;
        if (*HeaderSize == 40) PaletteOffset += 12;
    }

    // ClrUsed 0 means a full palette below 9 bits: 256 entries, 1024 bytes, at 8 bits. Above 8
    // bits its entries are skipped, not read.
    const size_t PaletteCount = BitCount <= 8 ? (ClrUsed ? ClrUsed : 1u << BitCount) : ClrUsed;
    if (!In.Has(PaletteOffset, PaletteCount * EntrySize)) return std::nullopt;
    // Every index the pixel width can hold is in range; entries the file does not list stay black.
    std::vector<Pixel> Palette(size_t(1) << std::min<uint32_t>(BitCount, 8), 0);
    for (size_t I = 0; I < PaletteCount && BitCount <= 8; ++I) {
        const uint8_t* E = Bytes.data() + PaletteOffset + I * EntrySize;
        Palette[I] = Rgb(E[2], E[1], E[0]);
    }

    const size_t Start = PixelOffset.value_or(PaletteOffset + PaletteCount * EntrySize);
    // 10 pixels at 4 bits: (40 + 31) / 32 = 2 words, 8 bytes per row.
    const size_t Stride = ((size_t(Width) * BitCount + 31) / 32) * 4;
    if (!In.Has(Start, Stride * size_t(Height))) return std::nullopt;

    Dib Result;
    Result.BitCount = int(BitCount);
    Result.Pixels = Surface(int(Width), int(Height));
    Result.End = Start + Stride * size_t(Height);
    const bool WithAlpha = BitCount == 32 && Compression == BiRgb;
    if (WithAlpha) Result.Alpha.assign(size_t(Width) * size_t(Height), 0);
    // Monochrome only when each palette entry is pure black or pure white.
    if (BitCount == 1) {
        Result.BlackAndWhite = true;
        for (size_t I = 0; I < 2; ++I)
            if (Palette[I] != 0 && Palette[I] != 0xFFFFFF) Result.BlackAndWhite = false;
    }

    for (int64_t R = 0; R < Height; ++R) {
        const int Y = int(TopDown ? R : Height - 1 - R);
        const uint8_t* Row = Bytes.data() + Start + size_t(R) * Stride;
        Pixel* Out = Result.Pixels.Row(Y);
        for (int X = 0; X < int(Width); ++X) {
            switch (BitCount) {
            // The high bit is the leftmost pixel: X = 10 reads byte 1, bit 5.
            case 1: Out[X] = Palette[(Row[X >> 3] >> (7 - (X & 7))) & 1]; break;
            case 4: Out[X] = Palette[(Row[X >> 1] >> ((X & 1) ? 0 : 4)) & 0xF]; break;
            case 8: Out[X] = Palette[Row[X]]; break;
            case 24: Out[X] = Rgb(Row[X * 3 + 2], Row[X * 3 + 1], Row[X * 3]); break;
            default: {
                const uint8_t* P = Row + X * 4;
                const uint32_t V = uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
                Out[X] = Rgb(Red.Extract(V), Green.Extract(V), Blue.Extract(V));
                if (WithAlpha) Result.Alpha[size_t(Y) * size_t(Width) + size_t(X)] = P[3];
            }
            }
        }
    }
    return Result;
}

} // namespace detail

// The stored pixel offset counts from the file start, so 14 is taken off; offsets under 14 are
// refused so that subtraction cannot wrap. A readable word at byte 10 proves the two signature
// bytes exist.
std::optional<Surface> DecodeBmp(std::span<const uint8_t> Bytes, bool HasFileHeader)
{
    std::optional<size_t> PixelOffset;
    if (HasFileHeader) {
        const detail::ByteReader In(Bytes);
        const auto Offset = In.U32(10);
        if (!Offset || Bytes[0] != 'B' || Bytes[1] != 'M' || *Offset < 14) return std::nullopt;
        PixelOffset = *Offset - 14;
        Bytes = Bytes.subspan(14);
    }
    auto D = detail::ReadDib(Bytes, PixelOffset, false);
    if (!D) return std::nullopt;
    if (D->BlackAndWhite) D->Pixels.SetMonochrome(true);
    return std::move(D->Pixels);
}

std::vector<uint8_t> EncodeBmp(const Surface& S)
{
    const size_t Stride = ((size_t(S.Width()) * 3 + 3) / 4) * 4;
    const size_t ImageSize = Stride * size_t(S.Height());
    const size_t FileSize = 14 + 40 + ImageSize;
    std::vector<uint8_t> Out(FileSize, 0);
    auto Put16 = [&](size_t At, uint32_t V) {
        Out[At] = uint8_t(V);
        Out[At + 1] = uint8_t(V >> 8);
    };
    auto Put32 = [&](size_t At, uint32_t V) {
        Put16(At, V & 0xFFFF);
        Put16(At + 2, V >> 16);
    };
    Out[0] = 'B';
    Out[1] = 'M';
    Put32(2, uint32_t(FileSize));
    // 54 = 14-byte file header plus 40-byte info header; the zero fill leaves compression and
    // palette counts 0.
    Put32(10, 14 + 40);
    Put32(14, 40);
    Put32(18, uint32_t(S.Width()));
    // A positive height means bottom-up rows, hence the flipped row index below.
    Put32(22, uint32_t(S.Height()));
    Put16(26, 1);
    Put16(28, 24);
    Put32(34, uint32_t(ImageSize));
    Put32(38, 3780);  // 96 DPI in pixels per metre
    Put32(42, 3780);
    for (int Y = 0; Y < S.Height(); ++Y) {
        uint8_t* Row = Out.data() + 54 + size_t(S.Height() - 1 - Y) * Stride;
        for (int X = 0; X < S.Width(); ++X) {
            const Pixel P = S.At(X, Y);
            Row[X * 3] = BlueOf(P);
            Row[X * 3 + 1] = GreenOf(P);
            Row[X * 3 + 2] = RedOf(P);
        }
    }
    return Out;
}

} // namespace gfx
