// SPDX-License-Identifier: MIT
#include "components/ButtonGlyph.h"
#include "components/GlyphList.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Rows = std::vector<std::string>;
// Picture colours 0-4, t the transparent corner, x the ground drawn on; w s k f o for white,
// gray, black, the standard face and olive; y b g are what the tests make the highlight,
// shadow and face system colours.
const std::map<char, gfx::Pixel> Pal = {
    {'0', 0xFF0000}, {'1', 0x00FF00}, {'2', 0x0000FF}, {'3', 0xFF8000}, {'4', 0x8000FF}, {'t', 0x008080},
    {'x', 0xFF00FF}, {'w', 0xFFFFFF}, {'s', 0x808080}, {'k', 0x000000}, {'o', 0x808000}, {'y', 0xFFFF00},
    {'b', 0x000080}, {'g', 0x00C000}};

std::unique_ptr<TBitmap> FromRows(const Rows& R)
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::test::FromRows(R, Pal);
    return B;
}

// System colours made distinct from the fixed ones, and put back afterwards.
class ButtonGlyphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int I = 0; I < 3; ++I) Saved[size_t(I)] = GetSysColor(Indexes[size_t(I)]);
        const COLORREF Test[] = {RGB(255, 255, 0), RGB(0, 0, 128), RGB(0, 192, 0)};
        SetSysColors(3, Indexes.data(), Test);
    }
    void TearDown() override
    {
        SetSysColors(3, Indexes.data(), Saved.data());
        EXPECT_EQ(TheGlyphCache, nullptr);
    }
    // The state's look drawn on an x ground of the image's size, no caption.
    Rows Look(TButtonGlyph& G, TFancyButtonState State)
    {
        const int W = G.SourceBitmap()->GetWidth() / G.GlyphCount(), H = G.SourceBitmap()->GetHeight();
        TBitmap Target;
        Target.Pixels() = gfx::Surface(W, H, Pal.at('x'));
        G.Draw(Target.GetCanvas(), Rect(0, 0, W, H), Point(0, 0), "", State, clNone, 0);
        return gfx::test::ToRows(Target.Pixels(), Pal);
    }
    std::array<int, 3> Indexes{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE};
    std::array<COLORREF, 3> Saved{};
};

// Picture n of a strip: solid n with a transparent bottom-left corner.
std::unique_ptr<TBitmap> Strip(int Count)
{
    Rows R(2);
    for (int N = 0; N < Count; ++N) {
        const char C = char('0' + N);
        R[0] += std::string{C, C};
        R[1] += std::string{'t', C};
    }
    return FromRows(R);
}

TEST_F(ButtonGlyphTest, EachLookShowsThePictureOfTheTable)
{
    const std::map<TFancyButtonState, const char*> Names = {
        {fbsUp, "up"}, {fbsDown, "down"}, {fbsMouseOut, "out"}, {fbsExclusive, "exclusive"}};
    // Columns for up, down, mouse out, exclusive.
    const std::vector<std::array<char, 4>> Table = {
        {'0', '0', '0', '0'}, {'0', '0', '0', '0'}, {'0', '1', '2', '0'}, {'0', '1', '2', '1'}, {'0', '1', '2', '1'}};
    for (int Count = 1; Count <= 5; ++Count) {
        TButtonGlyph G;
        auto S = Strip(Count);
        G.AssignSource(S.get());
        ASSERT_EQ(G.GlyphCount(), Count);
        int I = 0;
        for (const auto& [State, Name] : Names) {
            const char C = Table[size_t(Count - 1)][size_t(I++)];
            EXPECT_EQ(Look(G, State), (Rows{{C, C}, {'x', C}})) << Count << " pictures, " << Name;
        }
    }
}

TEST_F(ButtonGlyphTest, SlotsFollowThePictureCount)
{
    TButtonGlyph Two;
    auto S2 = Strip(2);
    Two.AssignSource(S2.get());
    EXPECT_EQ(Two.BuildStateImage(fbsDown, false), Two.BuildStateImage(fbsUp, false));
    EXPECT_EQ(Two.StateIndex(fbsDown), -1);

    TButtonGlyph Four;
    auto S4 = Strip(4);
    Four.AssignSource(S4.get());
    const int Down = Four.BuildStateImage(fbsDown, false);
    const int Exclusive = Four.BuildStateImage(fbsExclusive, false);
    EXPECT_NE(Down, Exclusive);
    EXPECT_EQ(Four.BuildStateImage(fbsDown, false), Down);  // built once
    // Rebuilding the disabled look keeps its slot.
    const int Disabled = Four.BuildStateImage(fbsDisabled, false);
    EXPECT_EQ(Four.BuildStateImage(fbsDisabled, true), Disabled);
    // Three slots of its own and the two-picture glyph's one: images of one size share a list.
    EXPECT_EQ(Four.GlyphList(), Two.GlyphList());
    EXPECT_EQ(Four.GlyphList()->UsedCount(), 4);

    // Rebuilding a picture look hands its old slot back: nothing stays used without an owner.
    for (int I = 0; I < 3; ++I) Four.BuildStateImage(fbsDown, true);
    EXPECT_EQ(Four.GlyphList()->UsedCount(), 4);
}

TEST_F(ButtonGlyphTest, AssigningCountsSquarePicturesOnly)
{
    struct Case {
        int W, H, Before, After;
    };
    const Case Cases[] = {{96, 16, 3, 1}, {64, 16, 1, 4}, {40, 16, 3, 3}, {16, 16, 3, 1}, {48, 0, 3, 3}};
    for (const Case& C : Cases) {
        TButtonGlyph G;
        G.SetGlyphCount(C.Before);
        TBitmap B;
        B.SetSize(C.W, C.H);
        G.AssignSource(&B);
        EXPECT_EQ(G.GlyphCount(), C.After) << C.W << "x" << C.H;
    }
    TButtonGlyph G;
    G.SetGlyphCount(3);
    G.AssignSource(nullptr);
    EXPECT_EQ(G.GlyphCount(), 3);
    EXPECT_TRUE(G.SourceBitmap()->GetEmpty());
    EXPECT_EQ(G.BuildStateImage(fbsUp, false), -1);
}

TEST_F(ButtonGlyphTest, AGlyphCountBelowOneChangesNothingAndAboveFiveStoresOne)
{
    struct Case {
        int Value, After;
        bool Changed;  // OnChange heard, the built images dropped
    };
    const Case Cases[] = {{0, 3, false}, {-1, 3, false}, {std::numeric_limits<int>::min(), 3, false}, {3, 3, false},
                          {6, 1, true},  {100, 1, true}, {5, 5, true},                            {1, 1, true}};
    for (const Case& C : Cases) {
        TButtonGlyph G;
        auto S = Strip(3);
        G.AssignSource(S.get());
        ASSERT_EQ(G.GlyphCount(), 3);
        ASSERT_NE(G.BuildStateImage(fbsUp, false), -1);
        int Changes = 0;
        G.OnChange = [&](TObject*) { ++Changes; };
        G.SetGlyphCount(C.Value);
        EXPECT_EQ(G.GlyphCount(), C.After) << C.Value;
        EXPECT_EQ(Changes, C.Changed ? 1 : 0) << C.Value;
        EXPECT_EQ(G.StateIndex(fbsUp) == -1, C.Changed) << C.Value;
    }
}

// A rebuild hands its old slot back before it takes a new one; when taking the new one fails,
// the look keeps no slot, so a slot another glyph takes next is never drawn as its own.
TEST_F(ButtonGlyphTest, ARebuildThatFailsLeavesTheLookWithoutASlot)
{
    TButtonGlyph Four;
    auto S4 = Strip(4);
    Four.AssignSource(S4.get());
    const int Down = Four.BuildStateImage(fbsDown, false);
    const int Used = Four.GlyphList()->UsedCount();
    Four.GlyphList()->OnChange = [](TObject*) { throw EInvalidOperation("no room"); };
    EXPECT_THROW(Four.BuildStateImage(fbsDown, true), EInvalidOperation);
    Four.GlyphList()->OnChange = {};
    EXPECT_EQ(Four.StateIndex(fbsDown), -1);
    EXPECT_FALSE(Four.GlyphList()->UsedSlots().GetBit(Down));
    EXPECT_EQ(Four.GlyphList()->UsedCount(), Used - 1);

    TButtonGlyph One;
    auto S1 = Strip(1);
    One.AssignSource(S1.get());
    EXPECT_EQ(One.BuildStateImage(fbsUp, false), Down) << "the freed slot is the lowest";
    EXPECT_EQ(Look(Four, fbsDown), (Rows{"11", "x1"}));
    EXPECT_EQ(Look(One, fbsUp), (Rows{"00", "x0"}));
    EXPECT_EQ(Four.GlyphList()->UsedCount(), Used + 1);
}

TEST_F(ButtonGlyphTest, ADisabledStripRecoloursWhiteGrayAndTheMaskColourOfOneColumn)
{
    // Column 0 (and column 4 of five) with white, gray, olive, black and red; the corner t is
    // the mask colour. Each test looks at the unchanged column: gray is not taken for white's
    // replacement, nor the face for the mask colour.
    const Rows Picture = {"wsok", "t0ws"};
    for (int Count : {2, 5}) {
        Rows R = {"", ""};
        for (int N = 0; N < Count; ++N) {
            const bool Source = (Count == 5) ? N == 4 : N == 0;
            R[0] += Source ? Picture[0] : "1111";
            R[1] += Source ? Picture[1] : (N == 0 ? "t111" : "1111");
        }
        auto S = FromRows(R);
        TButtonGlyph G;
        G.AssignSource(S.get());
        G.SetGlyphCount(Count);
        // Recoloured: white -> y, gray -> b, t -> g; the face-coloured corner is transparent.
        EXPECT_EQ(Look(G, fbsDisabled), (Rows{"ybok", "x0yb"})) << Count;
    }
}

TEST_F(ButtonGlyphTest, AOnePictureGlyphIsEmbossedFromItsBlackPixels)
{
    auto S = FromRows({"k0kw", "0k12", "tttt"});
    TButtonGlyph G;
    G.AssignSource(S.get());
    ASSERT_EQ(G.GlyphCount(), 1);
    // Shadow where black was, a highlight echo one down and right, face elsewhere; the face
    // of the bottom-left corner is the transparent colour.
    EXPECT_EQ(Look(G, fbsDisabled), (Rows{"bxbx", "xbxy", "xxyx"}));
    // A monochrome picture is embossed from its black pixels too.
    TBitmap Mono;
    Mono.Pixels() = gfx::test::FromRows({"kwk", "wkw", "www"}, Pal, true);
    G.AssignSource(&Mono);
    EXPECT_EQ(Look(G, fbsDisabled), (Rows{"bxb", "xbx", "xxy"}));
}

TEST_F(ButtonGlyphTest, ASystemColourChangeRebuildsTheDisabledImageInPlace)
{
    auto S = Strip(3);
    S->Pixels().Set(0, 0, 0xFFFFFF);  // a white pixel to recolour
    TButtonGlyph G;
    G.AssignSource(S.get());
    EXPECT_EQ(Look(G, fbsDisabled)[0], "y0");
    const int Slot = G.StateIndex(fbsDisabled);
    const COLORREF Red = RGB(255, 0, 0);
    const int Highlight = COLOR_BTNHIGHLIGHT;
    SetSysColors(1, &Highlight, &Red);
    EXPECT_EQ(Look(G, fbsDisabled)[0], "y0");  // kept until rebuilt
    EXPECT_EQ(G.BuildStateImage(fbsDisabled, true), Slot);
    EXPECT_EQ(Look(G, fbsDisabled)[0], "00");
}

TEST_F(ButtonGlyphTest, AFixedTransparentColourMasksTheLooks)
{
    auto S = FromRows({"0110", "1001"});
    S->SetTransparentColor(0x00FF00);  // green, in Win32 order
    TButtonGlyph G;
    G.AssignSource(S.get());
    G.SetGlyphCount(1);
    EXPECT_EQ(G.MaskColor(), TColor(0x00FF00));
    EXPECT_EQ(Look(G, fbsUp), (Rows{"0xx0", "x00x"}));
}

TEST_F(ButtonGlyphTest, LayoutCentresWithTruncationAndMovesOnlyTheCaption)
{
    TBitmap Canvas;
    Canvas.SetSize(40, 40);
    TButtonGlyph G;
    TBitmap Pic;
    Pic.SetSize(15, 15);
    G.AssignSource(&Pic);
    TPoint Pos;
    TRect Text;
    G.CalcLayout(Canvas.GetCanvas(), Rect(3, 4, 13, 24), Point(7, 9), "", 0, Pos, Text);
    EXPECT_EQ(Pos, Point(3 - 2, 4 + 3));  // (10 - 15 + 1) / 2 = -2; (20 - 15 + 1) / 2 = 3
    EXPECT_EQ(Text, Rect(3 + 5 + 7, 4 + 10 + 9, 3 + 5 + 7, 4 + 10 + 9));

    // A caption is measured, widened by 5 and centred the same way.
    G.CalcLayout(Canvas.GetCanvas(), Rect(0, 0, 40, 40), Point(0, 0), "Ab", 0, Pos, Text);
    RECT M{0, 0, 40, 0};
    HDC DC = Canvas.GetCanvas()->GetHandle();
    SelectObject(DC, Canvas.GetCanvas()->GetFont()->GetHandle());
    DrawTextA(DC, "Ab", 2, &M, DT_CALCRECT);
    const int TW = M.right + 5, TH = M.bottom;
    EXPECT_EQ(Text, Rect((40 - TW + 1) / 2, (40 - TH + 1) / 2, (40 - TW + 1) / 2 + TW, (40 - TH + 1) / 2 + TH));
    EXPECT_EQ(Pos, Point(13, 13));
}

// Bounding box of the pixels of exactly one colour (Not: of every other colour).
TRect InkBox(const gfx::Surface& S, gfx::Pixel P, bool Not = false)
{
    TRect R{S.Width(), S.Height(), 0, 0};
    for (int Y = 0; Y < S.Height(); ++Y)
        for (int X = 0; X < S.Width(); ++X)
            if ((S.At(X, Y) == P) != Not)
                R = {std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1), std::max(R.Bottom, Y + 1)};
    return R;
}

TEST_F(ButtonGlyphTest, CaptionsWithAShadowAndEngravedCaptions)
{
    auto Render = [&](TFancyButtonState State, TColor Shadow) {
        TBitmap B;
        B.Pixels() = gfx::Surface(60, 30, 0xFFFFFF);
        B.GetCanvas()->GetFont()->SetColor(clBlack);
        TButtonGlyph G;
        G.Draw(B.GetCanvas(), Rect(0, 0, 60, 30), Point(0, 0), "HHH", State, Shadow, 0);
        return B.Pixels();
    };
    const gfx::Surface PlainPixels = Render(fbsUp, clNone);
    const TRect Plain = InkBox(PlainPixels, 0x000000);
    const TRect PlainInk = InkBox(PlainPixels, 0xFFFFFF, true);
    ASSERT_FALSE(Plain.IsEmpty());

    // The shadow sits where the caption goes without one; the caption two up and left of it.
    const gfx::Surface Shadowed = Render(fbsUp, clRed);
    EXPECT_EQ(InkBox(Shadowed, 0x000000), Plain.Offset(-2, -2));
    EXPECT_EQ(InkBox(Shadowed, 0xFFFFFF, true), PlainInk.Union(PlainInk.Offset(-2, -2)));
    EXPECT_FALSE(InkBox(Shadowed, 0xFF0000).IsEmpty());

    // Disabled: highlight one down and right, shadow at the plain place; no shadow colour.
    const gfx::Surface Engraved = Render(fbsDisabled, clRed);
    EXPECT_EQ(InkBox(Engraved, 0x000080), Plain);
    EXPECT_EQ(InkBox(Engraved, 0xFFFFFF, true), PlainInk.Union(PlainInk.Offset(1, 1)));
    EXPECT_FALSE(InkBox(Engraved, 0xFFFF00).IsEmpty());
    EXPECT_TRUE(InkBox(Engraved, 0xFF0000).IsEmpty());
}

} // namespace
