// SPDX-License-Identifier: MIT
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

// A clip far larger than any surface here, so that only surface bounds limit drawing.
const Rect All{0, 0, 10000, 10000};

// A negative height asks for an em of 11 pixels rather than a cell height.
std::shared_ptr<Font> Arial11() { return Font::Get({"Arial", -11}); }

// Dark means all three channels are below 128, which accepts antialiased ink of any strength past
// the midpoint.
bool Dark(Pixel P) { return RedOf(P) < 128 && GreenOf(P) < 128 && BlueOf(P) < 128; }

int DarkCount(const Surface& S, const Rect& R)
{
    int N = 0;
    // Intersecting with the surface bounds first means callers may pass rectangles that reach
    // beyond the surface.
    const Rect V = R.Intersect(S.Bounds());
    for (int Y = V.Top; Y < V.Bottom; ++Y)
        for (int X = V.Left; X < V.Right; ++X) N += Dark(S.At(X, Y));
    return N;
}

// For a negative height the em is -Height. For example, with Em 11 the cell height must lie in
// 11..16, because 11/2 truncates to 5, and InternalLeading is exactly Height minus 11.
TEST(FontMetrics, AreConsistentForRegularAndBold)
{
    for (const FontSpec& Description : {FontSpec{"Arial", -11}, FontSpec{"Arial", -13, true}}) {
        const FontMetrics& M = Font::Get(Description)->Metrics();
        const int Em = -Description.Height;
        EXPECT_EQ(M.Ascent + M.Descent, M.Height) << Description.Height;
        EXPECT_GE(M.Height, Em);
        EXPECT_LE(M.Height, Em + Em / 2);
        EXPECT_EQ(M.InternalLeading, M.Height - Em);
        EXPECT_GT(M.Descent, 0);
        EXPECT_GT(M.AveCharWidth, 0);
        EXPECT_GE(M.MaxCharWidth, M.AveCharWidth);
    }
    // The bold 13-pixel font must be wider than the regular 13-pixel font and also wider than the
    // regular 11-pixel one.
    const int Regular = Arial11()->TextWidth("Tavendor");
    EXPECT_GT(Regular, 0);
    EXPECT_GT(Font::Get({"Arial", -13, true})->TextWidth("Tavendor"), Font::Get({"Arial", -13})->TextWidth("Tavendor"));
    EXPECT_GT(Font::Get({"Arial", -13, true})->TextWidth("Tavendor"), Regular);
}

// A positive height names the cell: within one pixel of 20, with the em strictly inside it.
TEST(FontMetrics, PositiveHeightIsTheCellHeight)
{
    const FontMetrics& M = Font::Get({"Arial", 20})->Metrics();
    EXPECT_LE(std::abs(M.Height - 20), 1);
    EXPECT_LT(M.Height - M.InternalLeading, 20);  // the em is smaller than the cell
}

// Get returns shared pointers, so equality here means the same cached object. A height of 0 gives
// the same object as -11.
TEST(Font, GetCachesBySpecAndDefaultsTheHeight)
{
    EXPECT_EQ(Font::Get({"Arial", -11}), Font::Get({"Arial", -11}));
    EXPECT_EQ(Font::Get({"Arial", 0}), Font::Get({"Arial", -11}));
    EXPECT_NE(Font::Get({"Arial", -11}), Font::Get({"Arial", -11, true}));
    EXPECT_NE(Font::Get({"Arial", -11}), Font::Get({"Arial", -12}));
}

TEST(Font, WindowsFamiliesResolveToLiberationFaces)
{
    // Arial and MS Sans Serif share Liberation Sans; Courier New is monospaced; Times is not Sans.
    EXPECT_EQ(Font::Get({"MS Sans Serif", -11})->TextWidth("Wilhelmina"), Arial11()->TextWidth("Wilhelmina"));
    // In a monospaced face, four narrow and four wide letters have the same width.
    const auto Mono = Font::Get({"Courier New", -13});
    EXPECT_EQ(Mono->TextWidth("iiii"), Mono->TextWidth("MMMM"));
    EXPECT_NE(Arial11()->TextWidth("iiii"), Arial11()->TextWidth("MMMM"));
    EXPECT_NE(Font::Get({"Times New Roman", -30})->TextWidth("Wilhelmina"),
              Font::Get({"Arial", -30})->TextWidth("Wilhelmina"));
    // Unknown families fall back to Liberation Sans rather than failing.
    EXPECT_EQ(Font::Get({"No Such Family", -11})->TextWidth("abc"), Arial11()->TextWidth("abc"));
}

// Advances gives one entry per byte, each positive, even for bytes with no assigned character.
// Their sum is TextWidth, and TextExtent pairs that width with the cell height.
TEST(Font, AdvancesArePerByteAndSumToTheWidth)
{
    const auto F = Arial11();
    const std::string Text = "caf\xE9 \x80 \x81";  // e-acute, euro sign, an unassigned byte
    const std::vector<int> Adv = F->Advances(Text);
    ASSERT_EQ(Adv.size(), Text.size());
    int Sum = 0;
    for (int A : Adv) {
        EXPECT_GT(A, 0);
        Sum += A;
    }
    EXPECT_EQ(Sum, F->TextWidth(Text));
    EXPECT_EQ(F->TextExtent(Text), (Size{Sum, F->Metrics().Height}));
}

// All ink lies inside the W×H cell placed at (5,5). With a clip ending halfway across, some ink
// remains but none appears at or right of the clip edge.
TEST(FontDraw, GlyphsStayInsideTheirCellAndClip)
{
    const auto F = Arial11();
    const int W = F->TextWidth("HH");
    const int H = F->Metrics().Height;
    Surface S(W + 10, H + 10, 0xFFFFFF);
    F->Draw(S, 5, 5, "HH", 0x000000, All);
    EXPECT_GT(DarkCount(S, Rect::FromSize(5, 5, W, H)), 10);
    EXPECT_EQ(DarkCount(S, S.Bounds()), DarkCount(S, Rect::FromSize(5, 5, W, H)));

    Surface Clipped(W + 10, H + 10, 0xFFFFFF);
    F->Draw(Clipped, 5, 5, "HH", 0x000000, {0, 0, 5 + W / 2, 1000});
    EXPECT_GT(DarkCount(Clipped, S.Bounds()), 0);
    EXPECT_EQ(DarkCount(Clipped, {5 + W / 2, 0, 1000, 1000}), 0);
}

// On a monochrome target, every pixel must be pure black or pure white.
TEST(FontDraw, MonochromeTargetGetsThresholdedGlyphs)
{
    const auto F = Arial11();
    Surface S(40, 20, 0xFFFFFF, true);
    F->Draw(S, 2, 2, "Ab", 0x000000, All);
    int Black = 0;
    for (Pixel P : S.Pixels()) {
        ASSERT_TRUE(P == 0 || P == 0xFFFFFF);
        Black += P == 0;
    }
    EXPECT_GT(Black, 5);
}

// The underline row is the baseline (y + Ascent) plus UnderlineOffset. It is fully dark from x=2
// to 2+W-1, and it is white just outside that span.
TEST(FontDraw, UnderlineSpansTheTextBelowTheBaseline)
{
    FontSpec Description{"Arial", -11};
    Description.Underline = true;
    const auto F = Font::Get(Description);
    const FontMetrics& M = F->Metrics();
    const int W = F->TextWidth("a b");
    Surface S(W + 4, M.Height + 4, 0xFFFFFF);
    F->Draw(S, 2, 2, "a b", 0x000000, All);
    const int Row = 2 + M.Ascent + M.UnderlineOffset;
    ASSERT_LT(Row, S.Height());
    for (int X = 2; X < 2 + W; ++X) EXPECT_EQ(S.At(X, Row), 0u) << X;
    EXPECT_EQ(S.At(1, Row), 0xFFFFFFu);
    EXPECT_EQ(S.At(2 + W, Row), 0xFFFFFFu);
}

// Because the text is only spaces, every row must be either completely dark or completely clear.
// The dark rows number UnderlineThickness, and the first of them lies 2 to 4 pixels above the
// baseline.
TEST(FontDraw, StrikeOutCrossesNearHalfTheXHeight)
{
    FontSpec Description{"Arial", -11};
    Description.StrikeOut = true;
    const auto F = Font::Get(Description);
    const FontMetrics& M = F->Metrics();
    const int W = F->TextWidth("   ");  // spaces: only the line has ink
    Surface S(W, M.Height, 0xFFFFFF);
    F->Draw(S, 0, 0, "   ", 0x000000, All);
    std::vector<int> Struck;
    for (int Y = 0; Y < S.Height(); ++Y)
        if (DarkCount(S, {0, Y, W, Y + 1}) == W) Struck.push_back(Y);
        else EXPECT_EQ(DarkCount(S, {0, Y, W, Y + 1}), 0) << Y;
    ASSERT_EQ(int(Struck.size()), M.UnderlineThickness);
    const int Above = M.Ascent - Struck[0];  // pixels above the baseline
    EXPECT_GE(Above, 2);
    EXPECT_LE(Above, 4);
}

// ---- Layout ---------------------------------------------------------------------------------

std::vector<std::string> Texts(const TextLayout& L)
{
    std::vector<std::string> T;
    for (const TextLine& Line : L.Lines) T.push_back(Line.Text);
    return T;
}

// UnderlineIndex indexes the displayed text: in "A&&B&C", C lands at index 3 of "A&BC". Only the
// first single & marks a character, and a trailing & is dropped with no mark. NoPrefix keeps the
// text literal, while HidePrefix strips the & but reports no mark.
TEST(Layout, PrefixesMarkTheAcceleratorAndDoubleAmpersandIsLiteral)
{
    struct Case {
        const char* Text;
        uint32_t Flags;
        const char* Shown;
        int Underline;
    };
    const Case Cases[] = {
        {"&File", 0, "File", 0},
        {"Save && Exit", 0, "Save & Exit", -1},
        {"A&&B&C", 0, "A&BC", 3},
        {"&One &Two", 0, "One Two", 0},
        {"Trailing&", 0, "Trailing", -1},
        {"&File", tfNoPrefix, "&File", -1},
        {"A&&B", tfNoPrefix, "A&&B", -1},
        {"&File", tfHidePrefix, "File", -1},
    };
    for (const Case& C : Cases) {
        // tfSingleLine, together with a box wide enough, guarantees exactly one line.
        const TextLayout L = LayoutText(*Arial11(), C.Text, 200, 50, C.Flags | tfSingleLine);
        ASSERT_EQ(L.Lines.size(), 1u) << C.Text;
        EXPECT_EQ(L.Lines[0].Text, C.Shown) << C.Text;
        EXPECT_EQ(L.Lines[0].UnderlineIndex, C.Underline) << C.Text;
    }
}

// Each line's Y is its index times the cell height. A trailing "\n" adds no empty line, but an
// empty line between two breaks counts. Empty text gives no lines and empty bounds.
TEST(Layout, LineBreaksAtCrLfCrAndLfUnlessSingleLine)
{
    const auto F = Arial11();
    const int LH = F->Metrics().Height;
    const TextLayout L = LayoutText(*F, "a\r\nb\rc\nd\n", 100, 100, 0);
    EXPECT_EQ(Texts(L), (std::vector<std::string>{"a", "b", "c", "d"}));
    for (size_t I = 0; I < L.Lines.size(); ++I) EXPECT_EQ(L.Lines[I].Y, int(I) * LH);
    EXPECT_EQ(L.Bounds.Height(), 4 * LH);
    EXPECT_EQ(LayoutText(*F, "a\n\nb", 100, 100, 0).Lines.size(), 3u);
    EXPECT_EQ(LayoutText(*F, "a\r\nb", 100, 100, tfSingleLine).Lines.size(), 1u);
    EXPECT_TRUE(LayoutText(*F, "", 100, 100, 0).Lines.empty());
    EXPECT_TRUE(LayoutText(*F, "", 100, 100, 0).Bounds.IsEmpty());
}

// Tab stops are counted in characters: "a\t" pads to column 8 with seven spaces, and a leading tab
// becomes eight spaces. Without the flag the tab stays in the text.
TEST(Layout, ExpandTabsToEightColumnStops)
{
    const auto F = Arial11();
    EXPECT_EQ(LayoutText(*F, "a\tb\n\tc", 500, 100, tfExpandTabs).Lines.at(0).Text, "a       b");
    EXPECT_EQ(LayoutText(*F, "a\tb\n\tc", 500, 100, tfExpandTabs).Lines.at(1).Text, "        c");
    EXPECT_EQ(LayoutText(*F, "a\tb", 500, 100, 0).Lines.at(0).Text, "a\tb");
}

// A box exactly as wide as "one two" keeps both words on one line; one pixel less pushes "two"
// down. Each line's Width equals TextWidth of its own text, so the spaces at a break are not
// counted.
TEST(Layout, WordBreakFillsLinesGreedilyAtSpaces)
{
    const auto F = Arial11();
    const int Fits = F->TextWidth("one two");
    struct Case {
        int Box;
        std::vector<std::string> Lines;
    };
    const Case Cases[] = {
        {Fits, {"one two", "three"}},
        {Fits - 1, {"one", "two", "three"}},
        {F->TextWidth("one two three"), {"one two three"}},
        {10000, {"one two three"}},
    };
    for (const Case& C : Cases) {
        const TextLayout L = LayoutText(*F, "one two three", C.Box, 100, tfWordBreak);
        EXPECT_EQ(Texts(L), C.Lines) << C.Box;
        for (const TextLine& Line : L.Lines) EXPECT_EQ(Line.Width, F->TextWidth(Line.Text));
    }
    // Several spaces at a break vanish; paragraphs break independently.
    EXPECT_EQ(Texts(LayoutText(*F, "one    two\nthree four", Fits - 1, 100, tfWordBreak)),
              (std::vector<std::string>{"one", "two", "three", "four"}));
}

// Courier New is monospaced, so Three is exactly three characters wide. "ab" fits on its own line,
// and "cdefgh" is then split into pieces of three.
TEST(Layout, AWordWiderThanTheBoxBreaksAtTheOverflowingCharacter)
{
    const auto F = Font::Get({"Courier New", -13});
    const int Three = F->TextWidth("abc");
    EXPECT_EQ(Texts(LayoutText(*F, "abcdefgh", Three, 100, tfWordBreak)),
              (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(Texts(LayoutText(*F, "ab cdefgh", Three, 100, tfWordBreak)),
              (std::vector<std::string>{"ab", "cde", "fgh"}));
    // A box narrower than one character still takes one character per line.
    EXPECT_EQ(Texts(LayoutText(*F, "xyz", 1, 100, tfWordBreak)), (std::vector<std::string>{"x", "y", "z"}));
}

// The mark moves with its word onto the second line, so index 1 there is 'w', and the first line
// has none.
TEST(Layout, AcceleratorIndexFollowsItsWrappedLine)
{
    const auto F = Arial11();
    const TextLayout L = LayoutText(*F, "one t&wo", F->TextWidth("one"), 100, tfWordBreak);
    ASSERT_EQ(Texts(L), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(L.Lines[0].UnderlineIndex, -1);
    EXPECT_EQ(L.Lines[1].UnderlineIndex, 1);
}

// Centred X is (Box - W) / 2 in C++ integer division: +10 gives 5, +11 gives 5, -3 gives -1 and -1
// gives 0. Right alignment gives Box - W, and that can be negative.
TEST(Layout, AlignmentCentreTruncatesTowardZero)
{
    const auto F = Arial11();
    const int W = F->TextWidth("Tavendor");
    struct Case {
        int Box;
        uint32_t Flags;
        int X;
    };
    const Case Cases[] = {
        {W + 10, tfLeft, 0},     {W + 10, tfCenter, 5},    {W + 11, tfCenter, 5},
        {W - 3, tfCenter, -1},  // -3 / 2 truncates to -1, not -2
        {W - 1, tfCenter, 0},    {W + 10, tfRight, 10},    {W - 4, tfRight, -4},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(LayoutText(*F, "Tavendor", C.Box, 40, C.Flags).Lines.at(0).X, C.X) << C.Box << " " << C.Flags;
}

// With a box 9 pixels taller than a line, a single line gets Y 4 when centred and 9 at the bottom.
// Without tfSingleLine both flags are ignored and Y stays 0.
TEST(Layout, VerticalPlacementOnlyForSingleLines)
{
    const auto F = Arial11();
    const int LH = F->Metrics().Height;
    EXPECT_EQ(LayoutText(*F, "x", 50, LH + 9, tfSingleLine | tfVCenter).Lines[0].Y, 9 / 2);
    EXPECT_EQ(LayoutText(*F, "x", 50, LH + 9, tfSingleLine | tfBottom).Lines[0].Y, 9);
    EXPECT_EQ(LayoutText(*F, "x", 50, LH + 9, tfVCenter).Lines[0].Y, 0);
    EXPECT_EQ(LayoutText(*F, "x", 50, LH + 9, tfBottom).Lines[0].Y, 0);
}

// With tfCalcRect the 5×5 box does not limit the result: the bounds are the widest line by the
// line count. When wrapping, the width comes from the text, not from the box 2 pixels wider.
TEST(Layout, CalcRectBoundsTakeTheWidestLine)
{
    const auto F = Arial11();
    const int LH = F->Metrics().Height;
    const TextLayout L = LayoutText(*F, "short\nthe longest line\nmid", 5, 5, tfCalcRect);
    EXPECT_EQ(L.Bounds, (Rect{0, 0, F->TextWidth("the longest line"), 3 * LH}));
    const TextLayout Wrapped = LayoutText(*F, "aaa bbb ccc", F->TextWidth("aaa bbb") + 2, 5, tfCalcRect | tfWordBreak);
    EXPECT_EQ(Wrapped.Bounds, (Rect{0, 0, F->TextWidth("aaa bbb"), 2 * LH}));
}

// The shortened line ends in "...", fits in the box and measures exactly its own text. Text that
// already fits is left unchanged.
TEST(Layout, EndEllipsisCutsLinesToTheBox)
{
    const auto F = Arial11();
    const int Box = F->TextWidth("Tavendor");
    const TextLayout L = LayoutText(*F, "Tavendor postcode", Box, 20, tfSingleLine | tfEndEllipsis);
    const std::string& T = L.Lines.at(0).Text;
    ASSERT_GE(T.size(), 3u);
    EXPECT_EQ(T.substr(T.size() - 3), "...");
    EXPECT_LE(L.Lines[0].Width, Box);
    EXPECT_EQ(L.Lines[0].Width, F->TextWidth(T));
    EXPECT_EQ(LayoutText(*F, "Short", Box, 20, tfSingleLine | tfEndEllipsis).Lines[0].Text, "Short");
}

// The layout is drawn at (0,0), so the underline row is Ascent + UnderlineOffset. Only the span of
// 'Z', from TextWidth("o") to TextWidth("oZ"), is dark on that row.
TEST(Layout, DrawUnderlinesOnlyTheAcceleratorCharacter)
{
    const auto F = Arial11();
    const FontMetrics& M = F->Metrics();
    Surface S(60, M.Height + 2, 0xFFFFFF);
    DrawLayout(S, *F, LayoutText(*F, "o&Zo", 60, 20, tfSingleLine), 0, 0, 0x000000, All);
    const int Row = M.Ascent + M.UnderlineOffset;
    const int Z0 = F->TextWidth("o"), Z1 = F->TextWidth("oZ");
    for (int X = Z0; X < Z1; ++X) EXPECT_EQ(S.At(X, Row), 0u) << X;
    EXPECT_EQ(DarkCount(S, {0, Row, Z0, Row + 1}), 0);
    EXPECT_EQ(DarkCount(S, {Z1, Row, 60, Row + 1}), 0);
}

} // namespace
} // namespace gfx
