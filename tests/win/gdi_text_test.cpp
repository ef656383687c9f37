// SPDX-License-Identifier: MIT
#include "platform/gfx/image.h"
#include "platform/win/windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Owns a surface and a DC that draws into it; Pixels is declared before DC, so it is built first
// and CreateSurfaceDC gets the address of a finished surface.
struct SurfaceDC {
    gfx::Surface Pixels;
    HDC DC;
    explicit SurfaceDC(int W, int H, gfx::Pixel Fill = 0xFFFFFF) : Pixels(W, H, Fill), DC(CreateSurfaceDC(&Pixels)) {}
    // The destructor body deletes the DC before the members are destroyed, so the DC never
    // outlives the pixels it draws into.
    ~SurfaceDC() { DeleteDC(DC); }
    // Counts pixels equal to P inside R after clipping R to the surface, so rectangles reaching
    // past the edges are allowed; right and bottom are exclusive, so {70, 0, 80, 40} on an 80 by
    // 40 surface covers 10 × 40 = 400 pixels.
    int Count(const gfx::Rect& R, gfx::Pixel P) const
    {
        int N = 0;
        const gfx::Rect V = R.Intersect(Pixels.Bounds());
        for (int Y = V.Top; Y < V.Bottom; ++Y)
            for (int X = V.Left; X < V.Right; ++X) N += Pixels.At(X, Y) == P;
        return N;
    }
    // The clipped area minus the matching pixels: 400 − 390 = 10 for that strip if 390 pixels
    // match.
    int NotOf(const gfx::Rect& R, gfx::Pixel P) const { return R.Intersect(Pixels.Bounds()).Width() * R.Intersect(Pixels.Bounds()).Height() - Count(R, P); }
};

// A negative height asks GDI for the character height without internal leading, which the metrics
// test reads back as tmHeight − tmInternalLeading.
HFONT MakeFont(const char* Face, int Height, bool Bold = false)
{
    LOGFONTA Lf;
    Lf.lfHeight = Height;
    Lf.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
    std::strncpy(Lf.lfFaceName, Face, sizeof Lf.lfFaceName - 1);
    return CreateFontIndirectA(&Lf);
}

TEST(GdiText, MetricsComeFromTheSelectedFontOrTheSystemFont)
{
    // No font has been selected into this DC, so these metrics come from its default font.
    SurfaceDC S(10, 10);
    TEXTMETRICA Sys;
    ASSERT_TRUE(GetTextMetricsA(S.DC, &Sys));
    EXPECT_EQ(Sys.tmAscent + Sys.tmDescent, Sys.tmHeight);
    // 11 is the same height as the -11 that the gfx::Font lookups below ask for.
    EXPECT_EQ(Sys.tmHeight - Sys.tmInternalLeading, 11);
    EXPECT_EQ(Sys.tmWeight, FW_NORMAL);

    HFONT Bold = MakeFont("Arial", -13, true);
    // SelectObject hands back the default font; selecting it again before the Narrow measure makes
    // that measure use the default font.
    HGDIOBJ Old = SelectObject(S.DC, Bold);
    TEXTMETRICA B;
    GetTextMetricsA(S.DC, &B);
    EXPECT_EQ(B.tmHeight - B.tmInternalLeading, 13);
    EXPECT_EQ(B.tmWeight, FW_BOLD);
    SIZE Wide, Narrow;
    GetTextExtentPoint32A(S.DC, "Tavendor", 8, &Wide);
    SelectObject(S.DC, Old);
    GetTextExtentPoint32A(S.DC, "Tavendor", 8, &Narrow);
    EXPECT_GT(Wide.cx, Narrow.cx);
    EXPECT_EQ(Narrow.cy, Sys.tmHeight);
    // GDI measuring and the gfx font renderer must agree to the pixel for the same face and
    // height.
    EXPECT_EQ(Narrow.cx, gfx::Font::Get({"MS Sans Serif", -11})->TextWidth("Tavendor"));
    SIZE Part;
    GetTextExtentPoint32A(S.DC, "Tavendor", 3, &Part);
    EXPECT_EQ(Part.cx, gfx::Font::Get({"MS Sans Serif", -11})->TextWidth("Tav"));
    // Bold is deleted only after the default font is back in the DC.
    DeleteObject(Bold);
}

TEST(GdiText, DrawTextCalcRectKeepsLeftTopAndMeasures)
{
    SurfaceDC S(10, 10);
    TEXTMETRICA M;
    GetTextMetricsA(S.DC, &M);
    SIZE One;
    GetTextExtentPoint32A(S.DC, "Postcode", 8, &One);

    RECT R{5, 7, 6, 8};  // the box width is ignored without word breaks
    // With DT_CALCRECT nothing is drawn; the call returns the line height and rewrites R from its
    // left and top: right = 5 + width, bottom = 7 + height.
    EXPECT_EQ(DrawTextA(S.DC, "Postcode", -1, &R, DT_CALCRECT | DT_SINGLELINE), M.tmHeight);
    EXPECT_EQ(ToGfx(R), (gfx::Rect{5, 7, 5 + One.cx, 7 + M.tmHeight}));

    SIZE Two;
    GetTextExtentPoint32A(S.DC, "Postcode en", 11, &Two);
    // The box is exactly one "Postcode en" wide, so the four words break into two lines of two;
    // bottom 0 does not limit the measure.
    R = {0, 0, Two.cx, 0};
    const int H = DrawTextA(S.DC, "Postcode en Postcode en", -1, &R, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(H, 2 * M.tmHeight);
    EXPECT_EQ(ToGfx(R), (gfx::Rect{0, 0, Two.cx, H}));
    // One pixel narrower, two words no longer fit, so each word gets its own line: four lines.
    R = {0, 0, Two.cx - 1, 0};
    EXPECT_EQ(DrawTextA(S.DC, "Postcode en Postcode en", -1, &R, DT_CALCRECT | DT_WORDBREAK), 4 * M.tmHeight);

    R = {0, 0, 0, 0};
    // Without DT_SINGLELINE each CR LF starts a line: three lines, and the rectangle widens to the
    // longest one.
    EXPECT_EQ(DrawTextA(S.DC, "a\r\nbb\r\nccc", -1, &R, DT_CALCRECT), 3 * M.tmHeight);
    SIZE Ccc;
    GetTextExtentPoint32A(S.DC, "ccc", 3, &Ccc);
    EXPECT_EQ(R.right, Ccc.cx);
    R = {0, 0, 100, 100};
    EXPECT_EQ(DrawTextA(S.DC, "abc", 0, &R, DT_CALCRECT), 0);  // Count 0: nothing
    // The rectangle is rewritten even for empty text: right falls back to left.
    EXPECT_EQ(R.right, 0);
}

TEST(GdiText, DrawTextDrawsInsideItsBoxWithTheDCColours)
{
    // A green background, so any pixel touched by the text or its background stops being green.
    SurfaceDC S(80, 40, 0x00FF00);
    RECT R{10, 10, 70, 30};
    SetTextColor(S.DC, RGB(0, 0, 0));
    SetBkColor(S.DC, RGB(255, 255, 255));
    SetBkMode(S.DC, TRANSPARENT);
    DrawTextA(S.DC, "WWWWWWWWWWWWWWWWWWWW", -1, &R, DT_SINGLELINE);  // wider than the box
    // Rows above the box and columns right of it stay green: the overlong line is clipped to the
    // box.
    EXPECT_EQ(S.NotOf({0, 0, 80, 10}, 0x00FF00), 0);
    EXPECT_EQ(S.NotOf({70, 0, 80, 40}, 0x00FF00), 0);
    EXPECT_GT(S.NotOf({10, 10, 70, 30}, 0x00FF00), 20);
    EXPECT_EQ(S.Count({10, 10, 70, 30}, 0xFFFFFF), 0);  // transparent: no background

    SurfaceDC O(80, 40, 0x00FF00);
    SetBkMode(O.DC, OPAQUE);
    SetBkColor(O.DC, RGB(255, 255, 255));
    TEXTMETRICA M;
    GetTextMetricsA(O.DC, &M);
    SIZE Ext;
    GetTextExtentPoint32A(O.DC, "Ab", 2, &Ext);
    RECT Box{0, 0, 80, 40};
    // For a centred single line the call returns the bottom of the drawn line: with a 13-pixel
    // line, Top = (40 − 13) / 2 = 13 and the call returns 26.
    const int Bottom = DrawTextA(O.DC, "Ab", -1, &Box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // Integer division rounds down, so an odd leftover pixel ends up below or right of the text.
    const int Top = (40 - M.tmHeight) / 2, Left = (80 - Ext.cx) / 2;
    EXPECT_EQ(Bottom, Top + M.tmHeight);
    // The opaque cell covers exactly the line: nothing green inside it, nothing white outside.
    const gfx::Rect Cell = gfx::Rect::FromSize(Left, Top, Ext.cx, M.tmHeight);
    EXPECT_EQ(O.Count(Cell, 0x00FF00), 0);
    EXPECT_EQ(O.Count({0, 0, 80, Top}, 0xFFFFFF) + O.Count({0, Cell.Bottom, 80, 40}, 0xFFFFFF), 0);
}

TEST(GdiText, TextOutAndExtTextOutBackgrounds)
{
    SurfaceDC S(60, 20, 0x00FF00);
    SetBkColor(S.DC, RGB(255, 255, 255));
    SIZE Ext;
    GetTextExtentPoint32A(S.DC, "Hi", 2, &Ext);
    TextOutA(S.DC, 2, 2, "Hi", 2);  // default mode is OPAQUE
    // The default OPAQUE mode paints the whole extent cell, one line high, in the background
    // colour.
    EXPECT_EQ(S.Count(gfx::Rect::FromSize(2, 2, Ext.cx, Ext.cy), 0x00FF00), 0);
    EXPECT_GT(S.Count(gfx::Rect::FromSize(2, 2, Ext.cx, Ext.cy), 0x000000), 0);
    EXPECT_EQ(S.NotOf({2 + Ext.cx, 0, 60, 20}, 0x00FF00), 0);

    SurfaceDC E(60, 20, 0x00FF00);
    SetBkMode(E.DC, TRANSPARENT);
    SetBkColor(E.DC, RGB(0, 0, 255));
    RECT Fill{30, 0, 60, 20};
    // ETO_OPAQUE fills Fill with the background colour even in TRANSPARENT mode, and ETO_CLIPPED
    // keeps the sixteen characters inside Fill.
    ExtTextOutA(E.DC, 30, 2, ETO_OPAQUE | ETO_CLIPPED, &Fill, "HiHiHiHiHiHiHiHi", 16, nullptr);
    EXPECT_EQ(E.Count({30, 0, 60, 20}, 0x00FF00), 0);
    EXPECT_GT(E.Count({30, 0, 60, 20}, 0x000000), 0);
    EXPECT_EQ(E.NotOf({0, 0, 30, 20}, 0x00FF00), 0);

    // Explicit advances place each character.
    SurfaceDC D(60, 20, 0xFFFFFF);
    SetBkMode(D.DC, TRANSPARENT);
    const int Dx[] = {20, 20};
    // Each Dx entry is the advance after its character, so the second l starts at x 20 whatever
    // its natural width: ink at 0..5 and 20..25, none between.
    ExtTextOutA(D.DC, 0, 0, 0, nullptr, "ll", 2, Dx);
    EXPECT_GT(D.NotOf({0, 0, 5, 20}, 0xFFFFFF), 0);
    EXPECT_EQ(D.NotOf({5, 0, 20, 20}, 0xFFFFFF), 0);
    EXPECT_GT(D.NotOf({20, 0, 25, 20}, 0xFFFFFF), 0);
}

// A sample of the classic look: 8 pt text on button face, a bold heading and a sunken edit
// box. Set TAV_PNG_DIR to keep the picture.
TEST(GdiText, ClassicSampleRenders)
{
    SurfaceDC S(240, 80, ColorRefToPixel(GetSysColor(COLOR_BTNFACE)));
    SetBkMode(S.DC, TRANSPARENT);
    HFONT Regular = MakeFont("Arial", -11);
    HFONT Bold = MakeFont("Arial", -13, true);
    // Old is the DC's own font, selected back before either created font is deleted.
    HGDIOBJ Old = SelectObject(S.DC, Bold);
    TextOutA(S.DC, 8, 6, "Tavendor", 8);
    SelectObject(S.DC, Regular);
    RECT Label{8, 28, 80, 44};
    DrawTextA(S.DC, "&Postcode:", -1, &Label, DT_SINGLELINE | DT_VCENTER);
    RECT Edit{80, 26, 200, 47};
    // BF_ADJUST shrinks Edit by the two-pixel sunken edge, from {80, 26, 200, 47} to {82, 28, 198,
    // 45}, so the fill below leaves the edge pixels alone.
    DrawEdge(S.DC, &Edit, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(S.DC, &Edit, GetSysColorBrush(COLOR_WINDOW));
    RECT Text = Edit;
    InflateRect(&Text, -2, 0);
    DrawTextA(S.DC, "1234 AB", -1, &Text, DT_SINGLELINE | DT_VCENTER);
    RECT Note{8, 54, 232, 76};
    SetTextColor(S.DC, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(S.DC, "Amsterdam, Noord-Holland", -1, &Note, DT_SINGLELINE);
    SelectObject(S.DC, Old);

    const gfx::Surface& P = S.Pixels;
    EXPECT_EQ(P.At(80, 26), 0x808080u);   // outer top-left: shadow
    // Right and bottom are exclusive, so 199 and 46 are the last column and row of the outer edge.
    EXPECT_EQ(P.At(199, 46), 0xFFFFFFu);  // outer bottom-right: highlight
    EXPECT_EQ(P.At(81, 27), 0x404040u);   // inner top-left: dark shadow
    EXPECT_EQ(P.At(198, 45), 0xC0C0C0u);  // inner bottom-right: light
    EXPECT_EQ(ToGfx(Edit), (gfx::Rect{82, 28, 198, 45}));
    // These counts are loose lower bounds that only show ink landed in each area.
    EXPECT_GT(S.Count({8, 6, 80, 22}, 0x000000), 30);     // bold heading
    EXPECT_GT(S.Count({82, 28, 198, 45}, 0x000000), 10);  // edit text
    EXPECT_GT(S.Count({8, 54, 232, 76}, 0x808080), 10);   // grey note
    if (const char* Dir = std::getenv("TAV_PNG_DIR")) {
        EXPECT_TRUE(gfx::SavePng(P, std::string(Dir) + "/gdi_classic_sample.png"));
    }
    DeleteObject(Regular);
    DeleteObject(Bold);
}

} // namespace
