// SPDX-License-Identifier: MIT
// Ellipses and the classic check box and radio button of DrawFrameControl, pixel by pixel at 96 DPI.
#include "platform/win/windows.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// Every pixel starts as Rgb(1, 2, 3), a colour none of these tests draw with, so untouched pixels
// show as '.' in the expected rows. Pixels is declared before DC, so the surface exists when the
// DC is made over it.
struct Canvas {
    explicit Canvas(int W, int H) : Pixels(W, H, gfx::Rgb(1, 2, 3)), DC(CreateSurfaceDC(&Pixels)) {}
    ~Canvas() { DeleteDC(DC); }
    gfx::Surface Pixels;
    HDC DC;
};

// Several keys may name one colour (the dark shadow and the text are both black): the expected
// picture is made from the rows and compared, the rows drawn shown when they differ.
void ExpectPixels(const gfx::Surface& Got, const std::vector<std::string>& Want, const std::map<char, gfx::Pixel>& P)
{
    // Comparing surfaces rather than row strings keeps the test independent of which key ToRows
    // picks when two keys share a colour; the printed rows only serve to read a failure.
    const gfx::Surface Expected = gfx::test::FromRows(Want, P);
    EXPECT_TRUE(Got == Expected) << testing::PrintToString(gfx::test::ToRows(Got, P));
}

} // namespace

// An 8x8 box gives a one-pixel black outline with corners of two or three pixels left at the
// background, and a white interior from the brush.
TEST(GdiFrame, EllipseOutlinesWithThePenAndFillsWithTheBrush)
{
    Canvas C(8, 8);
    HPEN Pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH Brush = CreateSolidBrush(RGB(255, 255, 255));
    SelectObject(C.DC, Pen);
    SelectObject(C.DC, Brush);
    Ellipse(C.DC, 0, 0, 8, 8);
    const std::map<char, gfx::Pixel> P{{'.', gfx::Rgb(1, 2, 3)}, {'#', 0}, {'o', 0xFFFFFF}};
    const std::vector<std::string> Want{
        "..####..",
        ".#oooo#.",
        "#oooooo#",
        "#oooooo#",
        "#oooooo#",
        "#oooooo#",
        ".#oooo#.",
        "..####..",
    };
    ExpectPixels(C.Pixels, Want, P);
    // Clipped: nothing outside the DC's clip.
    Canvas D(8, 8);
    SelectObject(D.DC, Pen);
    SelectObject(D.DC, Brush);
    // The clip keeps rows 0..3 only, so row 5, which the unclipped ellipse paints, must stay at
    // the background.
    IntersectClipRect(D.DC, 0, 0, 8, 4);
    Ellipse(D.DC, 0, 0, 8, 8);
    for (int X = 0; X < 8; ++X) EXPECT_EQ(D.Pixels.At(X, 5), gfx::Rgb(1, 2, 3));
    DeleteObject(Pen);
    DeleteObject(Brush);
}

TEST(GdiFrame, ClassicCheckBoxesAtNinetySixDpi)
{
    // The frame pictures are drawn for 96 DPI, so the screen resolution is pinned before drawing.
    SetScreenLogPixels(96);
    // 'g' is the same colour as 'S', and 'f' is the button face: the three-state box uses face and
    // shadow where the two-state box uses window and text.
    const std::map<char, gfx::Pixel> P{
        {'S', Sys(COLOR_BTNSHADOW)}, {'H', Sys(COLOR_BTNHIGHLIGHT)}, {'D', Sys(COLOR_3DDKSHADOW)},
        {'L', Sys(COLOR_3DLIGHT)}, {'w', Sys(COLOR_WINDOW)}, {'#', Sys(COLOR_WINDOWTEXT)},
        {'f', Sys(COLOR_BTNFACE)}, {'g', Sys(COLOR_BTNSHADOW)},
    };
    struct Case {
        UINT State;
        std::vector<std::string> Want;
    };
    // Both boxes fill the 13x13 rect. Shadow and highlight form the outer ring, and dark shadow
    // and light form the inner ring. The check mark spans columns 3..9 over rows 3..9.
    const Case Cases[] = {
        {DFCS_BUTTONCHECK | DFCS_CHECKED,
         {"SSSSSSSSSSSSH",
          "SDDDDDDDDDDLH",
          "SDwwwwwwwwwLH",
          "SDwwwwwww#wLH",
          "SDwwwwww##wLH",
          "SDw#www###wLH",
          "SDw##w###wwLH",
          "SDw#####wwwLH",
          "SDww###wwwwLH",
          "SDwww#wwwwwLH",
          "SDwwwwwwwwwLH",
          "SLLLLLLLLLLLH",
          "HHHHHHHHHHHHH"}},
        {DFCS_BUTTON3STATE | DFCS_CHECKED,
         {"SSSSSSSSSSSSH",
          "SDDDDDDDDDDLH",
          "SDfffffffffLH",
          "SDfffffffSfLH",
          "SDffffffSSfLH",
          "SDfSfffSSSfLH",
          "SDfSSfSSSffLH",
          "SDfSSSSSfffLH",
          "SDffSSSffffLH",
          "SDfffSfffffLH",
          "SDfffffffffLH",
          "SLLLLLLLLLLLH",
          "HHHHHHHHHHHHH"}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.State);
        Canvas C(13, 13);
        RECT R{0, 0, 13, 13};
        EXPECT_TRUE(DrawFrameControl(C.DC, &R, DFC_BUTTON, K.State));
        ExpectPixels(C.Pixels, K.Want, P);
    }
    SetScreenLogPixels(0);
}

TEST(GdiFrame, ClassicRadioButtonAtNinetySixDpi)
{
    SetScreenLogPixels(96);
    const std::map<char, gfx::Pixel> P{
        {'.', gfx::Rgb(1, 2, 3)}, {'S', Sys(COLOR_BTNSHADOW)}, {'H', Sys(COLOR_BTNHIGHLIGHT)},
        {'D', Sys(COLOR_3DDKSHADOW)}, {'L', Sys(COLOR_3DLIGHT)}, {'w', Sys(COLOR_WINDOW)}, {'#', Sys(COLOR_WINDOWTEXT)},
    };
    Canvas C(13, 13);
    RECT R{0, 0, 13, 13};
    // The radio button draws only inside its circle, so the corners, the bottom row and the right
    // column keep the background.
    DrawFrameControl(C.DC, &R, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    const std::vector<std::string> Want{
        "....SSSS.....",
        "..SSDDDDSS...",
        ".SDDwwwwDLH..",
        ".SDwwwwwwLH..",
        "SDwww##wwwLH.",
        "SDww####wwLH.",
        "SDww####wwLH.",
        "SDwww##wwwLH.",
        ".SDwwwwwwLH..",
        ".SLLwwwwLLH..",
        "..HHLLLLHH...",
        "....HHHH.....",
        ".............",
    };
    ExpectPixels(C.Pixels, Want, P);
    SetScreenLogPixels(0);
}

// Every shape writes each of its pixels once whatever the pen: drawn twice with R2_XORPEN, the
// picture is back as it was, and drawn once, every changed pixel is the pen or brush mixed in.
// A solid rectangle changes every pixel of its outline's bounds (Area) and nothing beyond.
TEST(GdiFrame, XorShapesTouchEachPixelOnce)
{
    // Shape selects the call: 0 is Rectangle, 1 is Ellipse, 2 is RoundRect, and any other value is
    // a polyline of two segments. An empty Area skips the exact-bounds check and keeps only the
    // XOR checks.
    struct Case { const char* Name; int Style, Width; int Shape; gfx::Rect Area; };
    // The 4-pixel pen around the 4,3..19,16 outline reaches two pixels further out on the left and
    // top and one on the right and bottom, giving 2,1..20,17. PS_INSIDEFRAME keeps a 3-pixel pen
    // within the plain bounds.
    const Case Cases[] = {
        {"rectangle", PS_SOLID, 1, 0, {4, 3, 19, 16}},
        {"rectangle, wide", PS_SOLID, 4, 0, {2, 1, 20, 17}},
        {"rectangle, inside", PS_INSIDEFRAME, 3, 0, {4, 3, 19, 16}},
        {"rectangle, dotted", PS_DOT, 1, 0, {}},
        {"ellipse", PS_SOLID, 1, 1, {}},
        {"ellipse, wide", PS_SOLID, 5, 1, {}},
        {"round rect, wide", PS_SOLID, 3, 2, {}},
        {"lines, wide", PS_SOLID, 3, 3, {}},
    };
    for (const Case& K : Cases) {
        Canvas C(24, 20);
        // The gradient gives neighbouring pixels different values, so each pixel is checked
        // against its own starting value rather than a shared background.
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 24; ++X) C.Pixels.Set(X, Y, gfx::Rgb(uint8_t(X * 10), uint8_t(Y * 12), 0x5A));
        const gfx::Surface Before = C.Pixels;
        HPEN Pen = CreatePen(K.Style, K.Width, RGB(0x0F, 0xF0, 0x33));
        HBRUSH Brush = CreateSolidBrush(RGB(0x80, 0x01, 0xC0));
        SelectObject(C.DC, Pen);
        SelectObject(C.DC, Brush);
        // SetROP2 returns the previous mode, which must be the copy mode a fresh DC starts with.
        EXPECT_EQ(SetROP2(C.DC, R2_XORPEN), R2_COPYPEN);
        auto Draw = [&] {
            switch (K.Shape) {
            case 0: Rectangle(C.DC, 4, 3, 19, 16); break;
            case 1: Ellipse(C.DC, 4, 3, 19, 16); break;
            case 2: RoundRect(C.DC, 4, 3, 19, 16, 8, 8); break;
            default:
                MoveToEx(C.DC, 2, 2, nullptr);
                LineTo(C.DC, 20, 2);
                LineTo(C.DC, 12, 17);
                break;
            }
        };
        Draw();
        int Changed = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 24; ++X) {
                const gfx::Pixel Was = Before.At(X, Y), Now = C.Pixels.At(X, Y);
                if (!K.Area.IsEmpty()) {
                    EXPECT_EQ(Now != Was, K.Area.Contains(X, Y)) << K.Name << " at " << X << "," << Y;
                }
                if (Now == Was) continue;
                ++Changed;
                // A pixel written once with XOR differs from its old value by exactly the pen
                // colour or the brush colour; a pixel written by both would match neither.
                EXPECT_TRUE(Now == (Was ^ 0x0FF033) || Now == (Was ^ 0x8001C0)) << K.Name << " at " << X << "," << Y;
            }
        // Requiring more than 20 changes catches a draw that does nothing, which would pass the
        // other checks.
        EXPECT_GT(Changed, 20) << K.Name;
        Draw();
        // Two XOR draws return each pixel to its start only if both draws touched exactly the same
        // pixels the same way.
        EXPECT_TRUE(C.Pixels == Before) << K.Name;
        // The stock objects go back into the DC before the pen and brush are deleted, so neither
        // is deleted while selected.
        SelectObject(C.DC, GetStockObject(BLACK_PEN));
        SelectObject(C.DC, GetStockObject(WHITE_BRUSH));
        DeleteObject(Pen);
        DeleteObject(Brush);
    }
}

// A wide pen's outline straddles the rectangle's edge; PS_INSIDEFRAME keeps it inside. Rows of
// Rectangle(2, 1, 9, 6) with a 3-pixel pen (p) and a white brush (w) over black (k).
TEST(GdiFrame, InsideFramePenKeepsTheOutlineInside)
{
    // No brush is selected, so the DC's starting white brush fills. The solid 3-pixel pen is
    // centred on the outline, covering columns 1..9 and rows 0..6 and leaving white only at row 3,
    // columns 4..6. The inside-frame pen stays within 2..8 by 1..5, and five rows leave no room
    // for fill.
    const std::map<char, gfx::Pixel> P{{'k', 0}, {'p', gfx::Rgb(255, 0, 0)}, {'w', 0xFFFFFF}};
    struct Case { int Style; std::vector<std::string> Want; };
    const Case Cases[] = {
        {PS_SOLID, {"kpppppppppk", "kpppppppppk", "kpppppppppk", "kpppwwwpppk", "kpppppppppk", "kpppppppppk",
                    "kpppppppppk", "kkkkkkkkkkk"}},
        {PS_INSIDEFRAME, {"kkkkkkkkkkk", "kkpppppppkk", "kkpppppppkk", "kkpppppppkk", "kkpppppppkk", "kkpppppppkk",
                          "kkkkkkkkkkk", "kkkkkkkkkkk"}},
    };
    for (const Case& K : Cases) {
        gfx::Surface Pixels(11, 8, 0);
        HDC DC = CreateSurfaceDC(&Pixels);
        HPEN Pen = CreatePen(K.Style, 3, RGB(255, 0, 0));
        SelectObject(DC, Pen);
        Rectangle(DC, 2, 1, 9, 6);
        ExpectPixels(Pixels, K.Want, P);
        SelectObject(DC, GetStockObject(BLACK_PEN));
        DeleteObject(Pen);
        DeleteDC(DC);
    }
}
