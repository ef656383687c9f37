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
    const gfx::Surface Expected = gfx::test::FromRows(Want, P);
    EXPECT_TRUE(Got == Expected) << testing::PrintToString(gfx::test::ToRows(Got, P));
}

} // namespace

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
    IntersectClipRect(D.DC, 0, 0, 8, 4);
    Ellipse(D.DC, 0, 0, 8, 8);
    for (int X = 0; X < 8; ++X) EXPECT_EQ(D.Pixels.At(X, 5), gfx::Rgb(1, 2, 3));
    DeleteObject(Pen);
    DeleteObject(Brush);
}

TEST(GdiFrame, ClassicCheckBoxesAtNinetySixDpi)
{
    SetScreenLogPixels(96);
    const std::map<char, gfx::Pixel> P{
        {'S', Sys(COLOR_BTNSHADOW)}, {'H', Sys(COLOR_BTNHIGHLIGHT)}, {'D', Sys(COLOR_3DDKSHADOW)},
        {'L', Sys(COLOR_3DLIGHT)}, {'w', Sys(COLOR_WINDOW)}, {'#', Sys(COLOR_WINDOWTEXT)},
        {'f', Sys(COLOR_BTNFACE)}, {'g', Sys(COLOR_BTNSHADOW)},
    };
    struct Case {
        UINT State;
        std::vector<std::string> Want;
    };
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
