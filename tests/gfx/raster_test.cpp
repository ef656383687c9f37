// SPDX-License-Identifier: MIT
#include "platform/gfx/raster.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace gfx {
namespace {

using Rows = std::vector<std::string>;

// k black, w white, r g b primaries, y = r|g, c = g|b, m = r|b.
const std::map<char, Pixel> Pal = {{'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00},
                                   {'b', 0x0000FF}, {'y', 0xFFFF00}, {'c', 0x00FFFF}, {'m', 0xFF00FF}};
// A clip far larger than any surface in these tests, so that only the surface bounds limit
// drawing.
const Rect All{0, 0, 1000, 1000};

// The destination each blit case starts from: 8×8, columns 0–3 red and 4–7 blue. A new copy is
// made for every case, so the cases cannot affect one another.
Surface Fixture() { return test::FromRows(Rows(8, "rrrrbbbb"), Pal); }
// The 8×8 source: rows 0–3 green and rows 4–7 blue. Vertical halves here and horizontal halves in
// the destination mean a full-surface blit meets all four pairings.
Surface Source()
{
    Rows R(4, "gggggggg");
    R.insert(R.end(), 4, "bbbbbbbb");
    return test::FromRows(R, Pal);
}

// Reference: one bit at a time, straight from the definition of the index byte.
Pixel RopPerBit(uint8_t Rop, Pixel D, Pixel S, Pixel P)
{
    // Only the low 24 bits are computed, so bits 24–31 of the result are always zero. This is why
    // the named-code test masks its lambdas to 0xFFFFFF.
    Pixel R = 0;
    for (int I = 0; I < 24; ++I) {
        const unsigned Idx = (((P >> I) & 1) << 2) | (((S >> I) & 1) << 1) | ((D >> I) & 1);
        R |= Pixel((Rop >> Idx) & 1) << I;
    }
    return R;
}

// All 256 index bytes are tried against 7³ (D, S, P) triples. ASSERT_EQ stops at the first
// mismatch, so one failure does not flood the output.
TEST(Rop3, EveryIndexMatchesThePerBitDefinition)
{
    // These include all-zero, all-one, the complementary nibble patterns and mixed values, so
    // every bit of every channel sees both 0 and 1.
    const Pixel Values[] = {0x000000, 0xFFFFFF, 0xF0F0F0, 0x0F0F0F, 0x123456, 0xA5C3E1, 0x5A3C1E};
    for (int Rop = 0; Rop < 256; ++Rop)
        for (Pixel D : Values)
            for (Pixel S : Values)
                for (Pixel P : Values)
                    ASSERT_EQ(ApplyRop3(uint8_t(Rop), D, S, P), RopPerBit(uint8_t(Rop), D, S, P))
                        << "rop " << Rop << " D " << D << " S " << S << " P " << P;
}

// Each named 32-bit code keeps its index byte in bits 16–23, which the check extracts with >> 16
// and the uint8_t cast.
TEST(Rop3, NamedCodesCarryTheirBooleanFunction)
{
    struct Case {
        uint32_t Code;
        // Lambdas using ~ set bits above 23. The comparison masks them off to match ApplyRop3's
        // 24-bit pixels.
        std::function<Pixel(Pixel, Pixel, Pixel)> F;  // (D, S, P)
    };
    const Case Cases[] = {
        {ropBlackness, [](Pixel, Pixel, Pixel) { return Pixel(0); }},
        {ropWhiteness, [](Pixel, Pixel, Pixel) { return Pixel(~0u); }},
        {ropSrcCopy, [](Pixel, Pixel S, Pixel) { return S; }},
        {ropSrcPaint, [](Pixel D, Pixel S, Pixel) { return S | D; }},
        {ropSrcAnd, [](Pixel D, Pixel S, Pixel) { return S & D; }},
        {ropSrcInvert, [](Pixel D, Pixel S, Pixel) { return S ^ D; }},
        {ropSrcErase, [](Pixel D, Pixel S, Pixel) { return S & ~D; }},
        {ropNotSrcCopy, [](Pixel, Pixel S, Pixel) { return ~S; }},
        {ropNotSrcErase, [](Pixel D, Pixel S, Pixel) { return ~(S | D); }},
        {ropMergeCopy, [](Pixel, Pixel S, Pixel P) { return S & P; }},
        {ropMergePaint, [](Pixel D, Pixel S, Pixel) { return ~S | D; }},
        {ropPatCopy, [](Pixel, Pixel, Pixel P) { return P; }},
        {ropPatPaint, [](Pixel D, Pixel S, Pixel P) { return P | ~S | D; }},
        {ropPatInvert, [](Pixel D, Pixel, Pixel P) { return P ^ D; }},
        {ropDstInvert, [](Pixel D, Pixel, Pixel) { return ~D; }},
        {ropPSDPxax, [](Pixel D, Pixel S, Pixel P) { return ((D ^ P) & S) ^ P; }},
        {ropDSPDxax, [](Pixel D, Pixel S, Pixel P) { return ((P ^ D) & S) ^ D; }},
    };
    // In the low eight bits these three values give all eight (P, S, D) bit combinations: bit 0 is
    // 000, bit 1 001, bit 2 100, bit 3 101, bit 4 011, bit 5 010, bit 6 111 and bit 7 110. One
    // triple therefore tells apart any two index bytes.
    const Pixel D = 0x5A3C1E, S = 0x0FF00F, P = 0x336699;
    for (const Case& C : Cases)
        EXPECT_EQ(ApplyRop3(uint8_t(C.Code >> 16), D, S, P), C.F(D, S, P) & 0xFFFFFF) << std::hex << C.Code;
}

// DX, DY, W, H give the destination rectangle as origin and extent, and SX, SY give the source
// origin. Rop is the full 32-bit code, and Clip limits the pixels written.
struct BlitCase {
    const char* Name;
    uint32_t Rop;
    int DX, DY, W, H, SX, SY;
    Rect Clip;
    Rows Expected;
};

// Destination: red left half, blue right half. Source: green top half, blue bottom half.
// Brush: solid green. Conversion Bk (for source pixels outside the source): white.
TEST(BitBlt, RasterOperationsAndClippingOnAnEightByEightFixture)
{
    // Worked example, "copy a 3x2 block": destination (1,1)–(3,2) reads source rows 3 and 4. Row 3
    // is green and row 4 is blue, so destination row 1 becomes "rgggbbbb" and row 2 becomes
    // "rbbbbbbb". In "source beyond its surface", source columns 8 and 9 lie outside the 8-wide
    // source, so they read as white.
    const BlitCase Cases[] = {
        {"copy a 3x2 block", ropSrcCopy, 1, 1, 3, 2, 0, 3, All,
         {"rrrrbbbb", "rgggbbbb", "rbbbbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb"}},
        {"copy clipped to a rectangle", ropSrcCopy, 0, 0, 8, 8, 0, 0, {2, 2, 5, 4},
         {"rrrrbbbb", "rrrrbbbb", "rrgggbbb", "rrgggbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb"}},
        {"source paint (or)", ropSrcPaint, 0, 0, 8, 8, 0, 0, All,
         {"yyyycccc", "yyyycccc", "yyyycccc", "yyyycccc", "mmmmbbbb", "mmmmbbbb", "mmmmbbbb", "mmmmbbbb"}},
        {"source and", ropSrcAnd, 0, 0, 8, 8, 0, 0, All,
         {"kkkkkkkk", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk", "kkkkbbbb", "kkkkbbbb", "kkkkbbbb", "kkkkbbbb"}},
        {"source invert (xor)", ropSrcInvert, 0, 0, 8, 8, 0, 0, All,
         {"yyyycccc", "yyyycccc", "yyyycccc", "yyyycccc", "mmmmkkkk", "mmmmkkkk", "mmmmkkkk", "mmmmkkkk"}},
        {"pattern copy partly off the surface", ropPatCopy, 6, 6, 4, 4, 0, 0, All,
         {"rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbgg", "rrrrbbgg"}},
        {"pattern invert", ropPatInvert, 0, 0, 8, 2, 0, 0, All,
         {"yyyycccc", "yyyycccc", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb"}},
        {"destination invert at a negative origin", ropDstInvert, -1, -1, 2, 2, 0, 0, All,
         {"crrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb"}},
        {"blackness and clip outside the surface", ropBlackness, 3, 0, 2, 1, 0, 0, {4, 0, 100, 100},
         {"rrrrkbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb"}},
        {"whiteness", ropWhiteness, 0, 7, 8, 1, 0, 0, All,
         {"rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "wwwwwwww"}},
        {"source beyond its surface reads as Bk", ropSrcCopy, 0, 0, 4, 1, 6, 0, All,
         {"ggwwbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb", "rrrrbbbb"}},
        {"empty clip changes nothing", ropSrcCopy, 0, 0, 8, 8, 0, 0, {3, 3, 3, 9}, Rows(8, "rrrrbbbb")},
        {"negative extent changes nothing", ropPatCopy, 4, 4, -2, 2, 0, 0, All, Rows(8, "rrrrbbbb")},
    };
    // One source is shared by all cases because BitBlt only reads it.
    const Surface Src = Source();
    Brush Green;
    Green.Color = 0x00FF00;
    for (const BlitCase& C : Cases) {
        Surface Dst = Fixture();
        // A default BlitColors is passed, so the "beyond its surface" case depends on its default
        // Bk being white.
        BitBlt(Dst, C.DX, C.DY, C.W, C.H, &Src, C.SX, C.SY, C.Rop, Green, {}, C.Clip);
        EXPECT_EQ(test::ToRows(Dst, Pal), C.Expected) << C.Name;
    }
}

// The first blit shifts right by one. If pixels were read after being overwritten, row 0 would
// become "rrrr"; reading the original gives "rrgb".
TEST(BitBlt, OverlappingBlitOntoItselfReadsTheOriginal)
{
    Surface S = test::FromRows({"rgbk", "wrgb"}, Pal);
    BitBlt(S, 1, 0, 3, 2, &S, 0, 0, ropSrcCopy, {}, {}, All);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"rrgb", "wwrg"}));
    // The second blit shifts left with XOR. Row 0: the source r,g,b XOR the destination r,r,g
    // gives k,y,c, and column 3 keeps b.
    BitBlt(S, 0, 0, 3, 2, &S, 1, 0, ropSrcInvert, {}, {}, All);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"kycb", "kcyg"}));
}

// No source surface is passed, because none of these three operations reads the source.
TEST(BitBlt, NullBrushLeavesPatternOperationsUndone)
{
    Surface Dst = Fixture();
    Brush Hollow;
    Hollow.Null = true;
    // With a null brush, operations that use the pattern leave the destination untouched. The
    // combined check follows both calls.
    BitBlt(Dst, 0, 0, 8, 8, nullptr, 0, 0, ropPatCopy, Hollow, {}, All);
    BitBlt(Dst, 0, 0, 8, 8, nullptr, 0, 0, ropPatInvert, Hollow, {}, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), Rows(8, "rrrrbbbb"));
    // DstInvert does not use the pattern, so it still runs: red at (0,0) becomes cyan.
    BitBlt(Dst, 0, 0, 1, 1, nullptr, 0, 0, ropDstInvert, Hollow, {}, All);
    EXPECT_EQ(Dst.At(0, 0), 0x00FFFFu);
}

// Mapping check: a black source pixel becomes Text (red) and a white one becomes Bk (blue).
TEST(BitBlt, MonochromeSourceIntoColourUsesTextAndBk)
{
    const Surface Mono = test::FromRows({"kw", "wk"}, Pal, true);
    Surface Dst(2, 2, 0x00FF00);
    BlitColors Colors;
    Colors.Text = 0xFF0000;
    Colors.Bk = 0x0000FF;
    BitBlt(Dst, 0, 0, 2, 2, &Mono, 0, 0, ropSrcCopy, {}, Colors, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), (Rows{"rb", "br"}));
}

// Only source pixels equal to SourceBk become white. Even a white source pixel becomes black
// because it is not the key, so "rgbw" gives "kwkk".
TEST(BitBlt, ColourSourceIntoMonochromeKeysOnSourceBk)
{
    const Surface Src = test::FromRows({"rgbw"}, Pal);
    Surface Dst(4, 1, 0, true);
    BlitColors Colors;
    Colors.SourceBk = 0x00FF00;
    BitBlt(Dst, 0, 0, 4, 1, &Src, 0, 0, ropSrcCopy, {}, Colors, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), Rows{"kwkk"});
}

// On a monochrome target, only a brush of exactly 0xFFFFFF is white. 0xFEFFFF becomes black. Pixel
// 1 is set white first so that the black write can be seen.
TEST(BitBlt, BrushColourOnMonochromeIsWhiteOrBlack)
{
    Surface Dst(2, 1, 0, true);
    Brush B;
    B.Color = 0xFFFFFF;
    BitBlt(Dst, 0, 0, 1, 1, nullptr, 0, 0, ropPatCopy, B, {}, All);
    B.Color = 0xFEFFFF;
    Dst.Set(1, 0, 0xFFFFFF);
    BitBlt(Dst, 1, 0, 1, 1, nullptr, 0, 0, ropPatCopy, B, {}, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), Rows{"wk"});
}

// The transparent-mask idiom: a monochrome mask through DSPDxax paints the brush where the
// mask is 1, when text is black and background white.
TEST(BitBlt, DSPDxaxPaintsTheBrushThroughAMonochromeMask)
{
    // The mask maps white to Bk (all ones) and black to Text (zero). ((P^D)&S)^D then yields P
    // where S is one and D where S is zero, so row 0 "kwwk" turns "rrbb" into "rggb".
    const Surface Mask = test::FromRows({"kwwk", "wkkw", "kkkk", "wwww"}, Pal, true);
    Surface Dst = test::FromRows({"rrbb", "rrbb", "rrbb", "rrbb"}, Pal);
    Brush B;
    B.Color = 0x00FF00;
    BlitColors Colors;
    Colors.Text = 0x000000;
    Colors.Bk = 0xFFFFFF;
    BitBlt(Dst, 0, 0, 4, 4, &Mask, 0, 0, ropDSPDxax, B, Colors, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), (Rows{"rggb", "grbg", "rrbb", "gggg"}));
}

// The fill starts at x=1, yet (1,0) is blue, which is Checker(1,0). The tiling is therefore
// anchored at the surface's (0,0), not at the rectangle. Column 0 stays black.
TEST(Fill, PatternIsTiledFromTheSurfaceOrigin)
{
    const Surface Checker = test::FromRows({"rb", "br"}, Pal);
    Brush B;
    B.Pattern = &Checker;
    Surface Dst(5, 3, 0);
    FillRect(Dst, {1, 0, 5, 3}, B, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), (Rows{"kbrbr", "krbrb", "kbrbr"}));
    Surface Mono(3, 1, 0, true);
    // On a monochrome surface a red fill becomes black, and a white fill becomes white.
    FillRect(Mono, {0, 0, 3, 1}, 0xFF0000, All);
    EXPECT_EQ(test::ToRows(Mono, Pal), Rows{"kkk"});
    FillRect(Mono, {1, 0, 2, 1}, 0xFFFFFF, All);
    EXPECT_EQ(test::ToRows(Mono, Pal), Rows{"kwk"});
}

// Binary raster operations of fills and lines: mixed with what is there, inside the clip, on a
// colour and a monochrome surface; codes outside 1..16 copy.
TEST(Rop2, FillsAndLinesMixWithTheDestination)
{
    // Trace: the XorPen fill is clipped to rows 2–3, where red^yellow gives green and blue^yellow
    // gives white. Not inverts row 6 to cyan and yellow, regardless of the colour given. Nop
    // changes nothing. MergePen ORs green into row 7 columns 0–1 to make yellow. MaskNotPen clears
    // blue in column 7 rows 0–1 to black. MaskPen with white leaves row 7 as it is. Rop 0 falls
    // back to copy and sets (0,0) to cyan.
    Surface S = Fixture();
    FillRect(S, {2, 2, 6, 6}, 0xFFFF00, {0, 0, 8, 4}, r2XorPen);
    Line(S, {0, 6}, {8, 6}, 0x123456, All, r2Not);
    FillRect(S, {0, 0, 8, 8}, 0x00FF00, All, r2Nop);
    HLine(S, 0, 2, 7, 0x00FF00, All, r2MergePen);
    VLine(S, 7, 0, 2, 0x0000FF, All, r2MaskNotPen);
    DashedLine(S, {2, 7}, {8, 7}, 0xFFFFFF, 1, 1, All, r2MaskPen);
    FillRect(S, {0, 0, 1, 1}, 0x00FFFF, All, 0);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"crrrbbbk", "rrrrbbbk", "rrggwwbb", "rrggwwbb", "rrrrbbbb", "rrrrbbbb",
                                        "ccccyyyy", "yyrrbbbb"}));
    Surface Mono(4, 1, 0, true);
    // Not inverts black to white across all four pixels. XorPen with white then turns columns 1–2
    // back to black.
    FillRect(Mono, {0, 0, 4, 1}, 0xFF0000, All, r2Not);
    FillRect(Mono, {1, 0, 3, 1}, 0xFFFFFF, All, r2XorPen);
    EXPECT_EQ(test::ToRows(Mono, Pal), Rows{"wkkw"});
}

// HLine(S, X0, X1, Y) and VLine(S, X, Y0, Y1) stop before their second coordinate in either
// direction: 4→1 fills x 4, 3, 2. The diagonal stops before (3,5), and a zero-length line draws
// nothing.
TEST(Lines, EndPointIsExcludedInEveryDirection)
{
    Surface S(5, 5, 0);
    HLine(S, 0, 3, 0, 0xFF0000, All);
    HLine(S, 4, 1, 1, 0x00FF00, All);
    VLine(S, 4, 2, 5, 0x0000FF, All);
    Line(S, {0, 2}, {3, 5}, 0xFFFFFF, All);
    Line(S, {3, 3}, {3, 3}, 0xFFFFFF, All);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"rrrkk", "kkggg", "wkkkb", "kwkkb", "kkwkb"}));
}

// With 2 on and 1 off over 9 pixels, the pattern repeats exactly three times.
TEST(Lines, DashedLineAlternatesRuns)
{
    Surface S(9, 1, 0);
    DashedLine(S, {0, 0}, {9, 0}, 0xFFFFFF, 2, 1, All);
    EXPECT_EQ(test::ToRows(S, Pal), Rows{"wwkwwkwwk"});
}

// The top-right corner (4,0) and the bottom-left corner (0,3) take the bottom-right colour.
TEST(Frames, Frame3DGivesTheOuterCornersToTheBottomRightColour)
{
    Surface S(5, 4, 0);
    Frame3D(S, {0, 0, 5, 4}, 0xFFFFFF, 0x0000FF, All);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"wwwwb", "wkkkb", "wkkkb", "bbbbb"}));
    Surface F(4, 3, 0);
    // The clip removes column 3, so the frame's right edge is missing.
    FrameRect(F, {0, 0, 4, 3}, 0xFF0000, {0, 0, 3, 3});
    EXPECT_EQ(test::ToRows(F, Pal), (Rows{"rrrk", "rkkk", "rrrk"}));
}

// The inverted pixels on the border are those where x+y is even: (5,1), (0,2) and (5,3) among
// them. Inversion is its own inverse, so a second draw restores the pixels.
TEST(Frames, FocusRectInvertsEveryOtherPixelFromTheTopLeft)
{
    Surface S(6, 5, 0);
    DrawFocusRect(S, {0, 0, 6, 5}, All);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"wkwkwk", "kkkkkw", "wkkkkk", "kkkkkw", "wkwkwk"}));
    // Drawing it again restores the pixels.
    DrawFocusRect(S, {0, 0, 6, 5}, All);
    EXPECT_EQ(test::ToRows(S, Pal), Rows(5, "kkkkkk"));
}

// Lines two pixels wide: the doubled picture of the one-pixel frame above, corners included.
TEST(Frames, WideFramesAndFocusDotsAreTheDoubledOnePixelPicture)
{
    // Width 2 doubles each edge, and the two right columns stay blue in every row.
    Surface S(10, 8, 0);
    Frame3D(S, {0, 0, 10, 8}, 0xFFFFFF, 0x0000FF, All, 2);
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"wwwwwwwwbb", "wwwwwwwwbb", "wwkkkkkkbb", "wwkkkkkkbb", "wwkkkkkkbb",
                                          "wwkkkkkkbb", "bbbbbbbbbb", "bbbbbbbbbb"}));
    Surface Focus(12, 10, 0);
    DrawFocusRect(Focus, {0, 0, 12, 10}, All, 2);
    Surface One(6, 5, 0);
    DrawFocusRect(One, {0, 0, 6, 5}, All);
    // The width-2 focus rectangle is compared with the one-pixel picture enlarged by 2.
    EXPECT_EQ(test::ToRows(Focus, Pal), test::ToRows(Enlarge(One, 2), Pal));
    DrawFocusRect(Focus, {0, 0, 12, 10}, All, 2);
    EXPECT_EQ(test::ToRows(Focus, Pal), Rows(10, "kkkkkkkkkkkk")) << "drawn twice, it is gone";
    // A size of an odd number of pixels: the bottom and right edges are still whole squares.
    Surface Odd(7, 7, 0);
    // At 7×7 the test checks only that the last two rows are identical and that the last two
    // columns are identical.
    DrawFocusRect(Odd, {0, 0, 7, 7}, All, 2);
    const Rows Got = test::ToRows(Odd, Pal);
    EXPECT_EQ(Got[5], Got[6]) << "the bottom edge's two rows alike";
    for (const std::string& Row : Got) EXPECT_EQ(Row[5], Row[6]) << "the right edge's two columns alike";
}

// Factor 1 returns the same picture. The mask keeps only white, at (0,1), and its 3× enlargement
// stays monochrome.
TEST(Stretch, EnlargeMakesEveryPixelASquareAndKeepsTheKind)
{
    const Surface Src = test::FromRows({"rgb", "wkm"}, Pal);
    EXPECT_EQ(test::ToRows(Enlarge(Src, 2), Pal), (Rows{"rrggbb", "rrggbb", "wwkkmm", "wwkkmm"}));
    EXPECT_EQ(test::ToRows(Enlarge(Src, 1), Pal), test::ToRows(Src, Pal));
    const Surface Mask = MakeMask(Src, 0xFFFFFF);
    const Surface Big = Enlarge(Mask, 3);
    EXPECT_TRUE(Big.Monochrome());
    EXPECT_EQ(test::ToRows(Big, Pal), (Rows{"kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "wwwkkkkkk", "wwwkkkkkk", "wwwkkkkkk"}));
}

// Only row 1, columns 1–2, lies in the clip: green inverts to magenta and blue to yellow.
TEST(Frames, InvertRectIsClipped)
{
    Surface S = test::FromRows({"rgb", "rgb"}, Pal);
    InvertRect(S, {0, 0, 3, 2}, {1, 1, 3, 2});
    EXPECT_EQ(test::ToRows(S, Pal), (Rows{"rgb", "rmy"}));
}

// Nearest neighbour mapping: going from 4 to 2 columns takes source columns 0 and 2 (r, b). The
// clip keeps only row 0, columns 2–3, which both come from source (1,0), green.
TEST(Stretch, NearestNeighbourScalesUpAndDown)
{
    const Surface Src = test::FromRows({"rg", "bw"}, Pal);
    Surface Up(4, 4, 0);
    StretchCopy(Up, Up.Bounds(), Src, Src.Bounds(), All);
    EXPECT_EQ(test::ToRows(Up, Pal), (Rows{"rrgg", "rrgg", "bbww", "bbww"}));

    const Surface Wide = test::FromRows({"rgbw"}, Pal);
    Surface Down(2, 1, 0);
    StretchCopy(Down, Down.Bounds(), Wide, Wide.Bounds(), All);
    EXPECT_EQ(test::ToRows(Down, Pal), Rows{"rb"});

    Surface Clipped(4, 4, 0);
    StretchCopy(Clipped, Clipped.Bounds(), Src, Src.Bounds(), {2, 0, 4, 1});
    EXPECT_EQ(test::ToRows(Clipped, Pal), (Rows{"kkgg", "kkkk", "kkkk", "kkkk"}));
}

// MakeMask gives white where a pixel equals the key, here red. MaskedCopy copies the source where
// the mask is black and keeps the destination where it is white. For example, destination (2,1)
// gets source (1,0), green.
TEST(Masks, MakeMaskAndMaskedCopy)
{
    const Surface Src = test::FromRows({"rgr", "grg"}, Pal);
    const Surface Mask = MakeMask(Src, 0xFF0000);
    EXPECT_TRUE(Mask.Monochrome());
    EXPECT_EQ(test::ToRows(Mask, Pal), (Rows{"wkw", "kwk"}));

    Surface Dst(4, 3, 0x0000FF);
    MaskedCopy(Dst, 1, 1, Src, Mask, All);
    EXPECT_EQ(test::ToRows(Dst, Pal), (Rows{"bbbb", "bbgb", "bgbg"}));
}

} // namespace
} // namespace gfx
