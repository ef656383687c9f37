// SPDX-License-Identifier: MIT
#include "platform/gfx/image.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace gfx {
namespace {

using Rows = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Maps letters to 0xRRGGBB pixels for test::ToRows and test::FromRows; 'x' has three different
// channel bytes, so a red/blue swap or a byte-order slip shows.
const std::map<char, Pixel> Pal = {{'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00},
                                   {'b', 0x0000FF}, {'x', 0x102030}};

// Little-endian byte fixture builder.
struct Builder {
    Bytes B;
    Builder& U8(uint8_t V) { B.push_back(V); return *this; }
    // Low byte first, and U32 writes its low half first, so U32(0x11223344) emits 44 33 22 11.
    Builder& U16(uint16_t V) { return U8(uint8_t(V)).U8(uint8_t(V >> 8)); }
    Builder& U32(uint32_t V) { return U16(uint16_t(V)).U16(uint16_t(V >> 16)); }
    Builder& Raw(std::initializer_list<uint8_t> V) { B.insert(B.end(), V); return *this; }
    Builder& Append(const Bytes& V) { B.insert(B.end(), V.begin(), V.end()); return *this; }
};

// BITMAPINFOHEADER (40 bytes).
Builder& InfoHeader(Builder& B, int32_t W, int32_t H, uint16_t Bpp, uint32_t Compression = 0, uint32_t ClrUsed = 0)
{
    // Writes size 40, width, height, planes 1, bit count, compression, then zero image size and
    // resolutions, colours used and zero important colours; the uint32_t cast keeps a negative
    // height as its two's-complement bits.
    return B.U32(40).U32(uint32_t(W)).U32(uint32_t(H)).U16(1).U16(Bpp).U32(Compression).U32(0).U32(0).U32(0).U32(ClrUsed).U32(0);
}

Bytes FileHeaderFor(const Bytes& Dib, uint32_t PixelOffsetInDib)
{
    Builder F;
    // The pixel offset counts from the file start, so the 14-byte file header is added; a DIB
    // whose pixels follow its 40-byte header gets 54.
    F.Raw({'B', 'M'}).U32(uint32_t(14 + Dib.size())).U32(0).U32(14 + PixelOffsetInDib);
    return F.Append(Dib).B;
}

// 2x2, 24 bits, bottom-up: the first stored row is the bottom one. Rows pad to 8 bytes.
Bytes Bmp24()
{
    Builder D;
    InfoHeader(D, 2, 2, 24);
    // 24-bit pixels are stored blue, green, red; each row of 2 * 3 = 6 bytes is padded to a
    // multiple of 4, here 8.
    D.Raw({0xFF, 0, 0, /**/ 0xFF, 0xFF, 0xFF, /**/ 0, 0});  // bottom: blue, white
    D.Raw({0, 0, 0xFF, /**/ 0, 0xFF, 0, /**/ 0, 0});        // top: red, green
    return FileHeaderFor(D.B, 40);
}

TEST(Bmp, Decodes24BitBottomUpWithRowPadding)
{
    const auto S = DecodeBmp(Bmp24());
    ASSERT_TRUE(S);
    EXPECT_FALSE(S->Monochrome());
    EXPECT_EQ(test::ToRows(*S, Pal), (Rows{"rg", "bw"}));
}

TEST(Bmp, DecodesBareDibsOfEachDepthAndRowOrder)
{
    struct Case {
        const char* Name;
        Bytes Dib;
        Rows Expected;
        bool Mono;
    };
    std::vector<Case> Cases;
    {   // 1 bit, black/white palette: a monochrome surface. 3 pixels wide, rows pad to 4 bytes.
        Builder D;
        InfoHeader(D, 3, 2, 1);
        D.U32(0x000000).U32(0xFFFFFF);
        // Pixels are packed from the high bit; the bottom row is stored first, so 010 reads k w k
        // at the bottom and 101 reads w k w on top.
        D.Raw({0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0});
        Cases.push_back({"1 bit black and white", D.B, {"wkw", "kwk"}, true});
    }
    {   // 1 bit with a coloured palette stays colour.
        Builder D;
        InfoHeader(D, 2, 1, 1);
        D.U32(0xFF0000).U32(0x0000FF);  // RGBQUAD read as a dword is 0x00RRGGBB: red, blue
        D.Raw({0b01000000, 0, 0, 0});
        Cases.push_back({"1 bit coloured", D.B, {"rb"}, false});
    }
    {   // 4 bits with a short palette (ClrUsed 3); index 5 is outside it and reads black.
        Builder D;
        InfoHeader(D, 4, 1, 4, 0, 3);
        D.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
        // The high nibble comes first: 0x01 gives indices 0 and 1 (red, green), 0x25 gives 2
        // (blue) and 5.
        D.Raw({0x01, 0x25, 0, 0});
        Cases.push_back({"4 bit", D.B, {"rgbk"}, false});
    }
    {   // 8 bits, top-down (negative height).
        Builder D;
        InfoHeader(D, 1, -3, 8, 0, 2);
        D.U32(0x00102030).U32(0x00FFFFFF);
        // Each one-pixel row pads to 4 bytes; with a negative height the first stored row is the
        // top, so indices 1, 0, 1 read w, x, w.
        D.Raw({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
        Cases.push_back({"8 bit top-down", D.B, {"w", "x", "w"}, false});
    }
    {   // 32 bits, alpha byte ignored.
        Builder D;
        InfoHeader(D, 2, 1, 32);
        // Bytes are blue, green, red, alpha: the first pixel is red with alpha 0x80, the second is
        // 0x102030 with alpha 0.
        D.Raw({0, 0, 0xFF, 0x80, 0x30, 0x20, 0x10, 0x00});
        Cases.push_back({"32 bit", D.B, {"rx"}, false});
    }
    {   // 32 bits with bitfields: red in the low byte, blue in the third.
        Builder D;
        InfoHeader(D, 1, 1, 32, 3);
        // Compression 3 reads three masks after the header; the stored dword 0x00302010 gives red
        // 0x10, green 0x20, blue 0x30, which is 'x'.
        D.U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000);
        D.Raw({0x10, 0x20, 0x30, 0});
        Cases.push_back({"32 bit bitfields", D.B, {"x"}, false});
    }
    {   // OS/2 core header with RGBTRIPLE palette.
        Builder D;
        // Core header: size 12, then 16-bit width 2, height 1, planes 1 and 8 bits per pixel.
        D.U32(12).U16(2).U16(1).U16(1).U16(8);
        // Palette entries are 3-byte blue, green, red triples: entry 0 is 0x102030, entry 1 is
        // green; the loop below fills the other 254 of the 256 entries this test writes for 8
        // bits.
        D.Raw({0x30, 0x20, 0x10, 0, 0xFF, 0});
        for (int I = 2; I < 256; ++I) D.Raw({0, 0, 0});
        // Indices 0 and 1 plus two padding bytes give "xg".
        D.Raw({0, 1, 0, 0});
        Cases.push_back({"core header", D.B, {"xg"}, false});
    }
    for (const Case& C : Cases) {
        // The false argument goes with bytes that have no BITMAPFILEHEADER in front.
        const auto S = DecodeBmp(C.Dib, false);
        ASSERT_TRUE(S) << C.Name;
        EXPECT_EQ(S->Monochrome(), C.Mono) << C.Name;
        EXPECT_EQ(test::ToRows(*S, Pal), C.Expected) << C.Name;
    }
}

TEST(Bmp, FileHeaderOffsetLocatesThePixels)
{
    // Pixels placed after a gap that only the offset field explains.
    Builder D;
    InfoHeader(D, 1, 1, 24);
    D.Raw({0xEE, 0xEE, 0xEE, 0xEE});  // gap
    D.Raw({0, 0xFF, 0, 0});
    // Header 40 plus a 4-byte gap puts the pixels at 44 in the DIB, 58 from the file start.
    const auto S = DecodeBmp(FileHeaderFor(D.B, 44));
    ASSERT_TRUE(S);
    EXPECT_EQ(S->At(0, 0), 0x00FF00u);
}

TEST(Bmp, RejectsMalformedInput)
{
    const Bytes Good = Bmp24();
    // Overwrites bytes of a copy of Good at a file offset: 10 is the pixel offset, 14 the header
    // size, 18 width, 22 height, 28 bit count, 30 compression, 46 colours used.
    auto Patched = [&](size_t At, std::initializer_list<uint8_t> V) {
        Bytes B = Good;
        std::copy(V.begin(), V.end(), B.begin() + long(At));
        return B;
    };
    struct Case {
        const char* Name;
        Bytes In;
    };
    const Case Cases[] = {
        {"empty", {}},
        {"bad magic", Patched(0, {'X', 'M'})},
        {"pixel offset past the end", Patched(10, {0xFF, 0xFF, 0, 0})},
        {"pixel offset inside the file header", Patched(10, {4, 0, 0, 0})},
        {"header size 20", Patched(14, {20})},
        {"header size past the end", Patched(14, {0xFF, 0xFF})},
        {"zero width", Patched(18, {0, 0, 0, 0})},
        {"width beyond the cap", Patched(18, {0x01, 0x20, 0, 0})},
        {"height beyond the cap", Patched(22, {0x01, 0x20, 0, 0})},
        {"most negative height", Patched(22, {0, 0, 0, 0x80})},
        {"16 bits per pixel", Patched(28, {16})},
        {"RLE compression", Patched(30, {1})},
        {"palette larger than 256", Patched(46, {0x01, 0x01})},
        {"huge width times rows", Patched(18, {0xFF, 0x0F, 0, 0})},
    };
    for (const Case& C : Cases) EXPECT_FALSE(DecodeBmp(C.In)) << C.Name;
    // Every prefix shorter than the whole file must fail, including the empty one.
    for (size_t N = 0; N < Good.size(); ++N)
        EXPECT_FALSE(DecodeBmp(std::span(Good.data(), N))) << "truncated to " << N;
    EXPECT_TRUE(DecodeBmp(Good));
}

TEST(Bmp, EncodeRoundTripsThroughDecode)
{
    const Surface S = test::FromRows({"rgb", "wkx"}, Pal);
    const Bytes B = EncodeBmp(S);
    EXPECT_EQ(B.size(), 14u + 40u + 2u * 12u);  // 3 pixels = 9 bytes, padded to 12
    const auto Back = DecodeBmp(B);
    ASSERT_TRUE(Back);
    EXPECT_EQ(*Back, S);
}

TEST(Png, EncodeDecodeAndSave)
{
    const Surface S = test::FromRows({"rgbw", "kxrg"}, Pal);
    const Bytes B = EncodePng(S);
    ASSERT_GT(B.size(), 8u);
    // The PNG signature has 'P' as its second byte.
    EXPECT_EQ(B[1], 'P');
    const auto Back = DecodePng(B);
    ASSERT_TRUE(Back);
    EXPECT_EQ(test::ToRows(*Back, Pal), (Rows{"rgbw", "kxrg"}));

    const auto Path = std::filesystem::temp_directory_path() / "tav_gfx_png_test.png";
    ASSERT_TRUE(SavePng(S, Path.string()));
    std::ifstream F(Path, std::ios::binary);
    const Bytes OnDisk((std::istreambuf_iterator<char>(F)), {});
    EXPECT_EQ(OnDisk, B);
    std::filesystem::remove(Path);

    EXPECT_FALSE(DecodePng(Bytes{1, 2, 3}));
    // The first half of a valid PNG must fail to decode.
    EXPECT_FALSE(DecodePng(std::span(B.data(), B.size() / 2)));
    EXPECT_FALSE(SavePng(S, "/nonexistent-dir/x.png"));
}

// ---- Icons --------------------------------------------------------------------------------

struct IconEntry {
    uint8_t Size;
    uint16_t BitCount;
    Bytes Data;
};

// Writes reserved 0, type 1 and the count, then one 16-byte entry each; data starts after the 6 +
// 16 * n directory bytes and each entry's offset grows by the previous sizes.
Bytes IcoFile(const std::vector<IconEntry>& Entries)
{
    Builder F;
    F.U16(0).U16(1).U16(uint16_t(Entries.size()));
    uint32_t Offset = uint32_t(6 + 16 * Entries.size());
    for (const IconEntry& E : Entries) {
        // Width, height, colour count 0, reserved 0, planes 1, bit count, data size, data offset.
        F.U8(E.Size).U8(E.Size).U8(0).U8(0).U16(1).U16(E.BitCount).U32(uint32_t(E.Data.size())).U32(Offset);
        Offset += uint32_t(E.Data.size());
    }
    for (const IconEntry& E : Entries) F.Append(E.Data);
    return F.B;
}

// 2x2, 4 bits: colour rows then the AND mask, both bottom-up; DIB height is doubled.
Bytes Icon4Bit()
{
    Builder D;
    // Height 4 is twice the image's 2 rows, because the DIB height counts the colour rows and the
    // mask rows together.
    InfoHeader(D, 2, 4, 4, 0, 16);
    D.U32(0x000000).U32(0xFF0000).U32(0x00FF00).U32(0x0000FF);
    for (int I = 4; I < 16; ++I) D.U32(0);
    // Nibbles 3 and 0 are blue and black.
    D.Raw({0x30, 0, 0, 0});         // bottom row: blue, black
    D.Raw({0x12, 0, 0, 0});         // top row: red, green
    D.Raw({0b01000000, 0, 0, 0});   // bottom mask: right pixel transparent
    D.Raw({0b00000000, 0, 0, 0});   // top mask: opaque
    return D.B;
}

// 2x1, 32 bits with alpha: the alpha decides transparency.
Bytes Icon32Bit()
{
    Builder D;
    InfoHeader(D, 2, 2, 32);
    // A red pixel with alpha 0xFF and a green one with alpha 0x10; the test expects the mask to
    // mark only the green one transparent.
    D.Raw({0, 0, 0xFF, 0xFF, /**/ 0, 0xFF, 0, 0x10});
    D.Raw({0, 0, 0, 0});  // AND mask, unused when alpha is present
    return D.B;
}

TEST(Ico, DecodesDibAndPngEntriesInOrder)
{
    const Surface PngSurface = test::FromRows({"gg", "gb"}, Pal);
    // The third entry holds PNG bytes rather than a DIB.
    const Bytes File = IcoFile({{2, 4, Icon4Bit()}, {2, 32, Icon32Bit()}, {2, 32, EncodePng(PngSurface)}});
    const auto Icons = DecodeIco(File);
    ASSERT_TRUE(Icons);
    ASSERT_EQ(Icons->size(), 3u);

    const IconImage& A = (*Icons)[0];
    EXPECT_EQ(A.BitCount, 4);
    EXPECT_EQ(test::ToRows(A.Color, Pal), (Rows{"rg", "bk"}));
    EXPECT_TRUE(A.Mask.Monochrome());
    // Mask rows are top first: an opaque top row, then the bottom row with its right pixel
    // transparent.
    EXPECT_EQ(test::ToRows(A.Mask, Pal), (Rows{"kk", "kw"}));

    const IconImage& B = (*Icons)[1];
    EXPECT_EQ(B.BitCount, 32);
    EXPECT_EQ(test::ToRows(B.Color, Pal), Rows{"rg"});
    EXPECT_EQ(test::ToRows(B.Mask, Pal), Rows{"kw"});

    const IconImage& C = (*Icons)[2];
    EXPECT_EQ(test::ToRows(C.Color, Pal), (Rows{"gg", "gb"}));
    // A PNG entry's mask is all black, all opaque here.
    EXPECT_EQ(test::ToRows(C.Mask, Pal), (Rows{"kk", "kk"}));
}

TEST(Ico, RejectsMalformedInput)
{
    const Bytes Good = IcoFile({{2, 4, Icon4Bit()}});
    auto Patched = [&](size_t At, std::initializer_list<uint8_t> V) {
        Bytes B = Good;
        std::copy(V.begin(), V.end(), B.begin() + long(At));
        return B;
    };
    Bytes NoMask = Icon4Bit();
    // Cuts off the last 8 bytes, the two 4-byte mask rows.
    NoMask.resize(NoMask.size() - 8);
    Bytes OddHeight = Icon4Bit();
    // Byte 8 of the DIB is the low byte of its height, so the height becomes 1, which cannot split
    // into colour and mask halves.
    OddHeight[8] = 1;
    struct Case {
        const char* Name;
        Bytes In;
    };
    const Case Cases[] = {
        {"reserved not zero", Patched(0, {1})},
        {"unknown type", Patched(2, {3})},
        {"no images", Patched(4, {0, 0})},
        {"more entries than the directory holds", Patched(4, {2, 0})},
        {"entry size past the end", Patched(6 + 8, {0xFF, 0xFF, 0, 0})},
        {"entry offset past the end", Patched(6 + 12, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"4-bit image without its mask", IcoFile({{2, 4, NoMask}})},
        {"DIB height of one row", IcoFile({{2, 4, OddHeight}})},
        {"PNG entry that is not a PNG", IcoFile({{2, 32, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}}})},
    };
    for (const Case& C : Cases) EXPECT_FALSE(DecodeIco(C.In)) << C.Name;
    for (size_t N = 0; N < Good.size(); ++N)
        EXPECT_FALSE(DecodeIco(std::span(Good.data(), N))) << "truncated to " << N;
    EXPECT_TRUE(DecodeIco(Good));
}

TEST(Ico, PickIconPrefersExactSizeWithMostColoursElseTheLargest)
{
    auto Make = [](int Size, int Bits) {
        IconImage I;
        I.Color = Surface(Size, Size);
        I.Mask = Surface(Size, Size, 0, true);
        I.BitCount = Bits;
        return I;
    };
    const std::vector<IconImage> Set = {Make(16, 4), Make(32, 4), Make(16, 32), Make(48, 8), Make(32, 8)};
    // For 16 the 4-bit and 32-bit images match, and 32 bits wins; for 32 the 8-bit one beats the
    // 4-bit one; 24 matches nothing, so the 48-pixel image is picked; an empty set gives nullptr.
    EXPECT_EQ(PickIcon(Set, 16), &Set[2]);
    EXPECT_EQ(PickIcon(Set, 32), &Set[4]);
    EXPECT_EQ(PickIcon(Set, 24), &Set[3]);
    EXPECT_EQ(PickIcon({}, 16), nullptr);
}

} // namespace
} // namespace gfx
