// SPDX-License-Identifier: MIT
#include "platform/win/windows.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// f btnface / 3dlight, s btnshadow, h btnhighlight, d 3ddkshadow, k black, w white, r g b.
const std::map<char, gfx::Pixel> Pal = {{'f', 0xC0C0C0}, {'s', 0x808080}, {'h', 0xFFFFFF}, {'d', 0x404040},
                                        {'k', 0x000000}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}};

// A surface DC that cleans up after itself.
struct SurfaceDC {
    // Pixels is declared before DC so the surface exists when CreateSurfaceDC gets its address.
    // The destructor deletes the DC while Pixels is still alive.
    gfx::Surface Pixels;
    HDC DC;
    explicit SurfaceDC(int W, int H, gfx::Pixel Fill = 0) : Pixels(W, H, Fill), DC(CreateSurfaceDC(&Pixels)) {}
    ~SurfaceDC() { DeleteDC(DC); }
    // Read maps each pixel through Pal, whose 'f' stands for both button face and 3D light, since
    // the classic scheme gives them one value.
    Rows Read() const { return gfx::test::ToRows(Pixels, Pal); }
};

TEST(SysColors, ClassicStandardScheme)
{
    // Each colour of the classic scheme is listed first, then indices the table does not hold,
    // which read as 0.
    const std::pair<int, COLORREF> Cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},   {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
        {COLOR_3DLIGHT, RGB(192, 192, 192)},   {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},         {COLOR_INFOBK, RGB(255, 255, 225)},
        {COLOR_INFOTEXT, RGB(0, 0, 0)},        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)}, {COLOR_BACKGROUND, RGB(0, 128, 128)},
        {COLOR_MENU, RGB(192, 192, 192)},      {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_SCROLLBAR, RGB(192, 192, 192)}, {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_HOTLIGHT, RGB(0, 0, 255)},      {COLOR_APPWORKSPACE, RGB(128, 128, 128)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)},
        {-1, 0}, {25, 0}, {31, 0}, {1000, 0},
    };
    for (const auto& [Index, Color] : Cases) EXPECT_EQ(GetSysColor(Index), Color) << Index;
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE)->Color, RGB(192, 192, 192));
}

TEST(Rects, HelpersFollowWin32)
{
    // SetRect and then OffsetRect by (1, -1) give 2,1..6,5, and InflateRect by (1, 2) grows each
    // side to 1,-1..7,7. PtInRect counts the left and top edges but not the right, so (7, 0) is
    // out.
    RECT R;
    SetRect(&R, 1, 2, 5, 6);
    OffsetRect(&R, 1, -1);
    EXPECT_EQ(ToGfx(R), (gfx::Rect{2, 1, 6, 5}));
    InflateRect(&R, 1, 2);
    EXPECT_EQ(ToGfx(R), (gfx::Rect{1, -1, 7, 7}));
    EXPECT_TRUE(PtInRect(&R, {1, -1}));
    EXPECT_FALSE(PtInRect(&R, {7, 0}));
    RECT A{0, 0, 4, 4}, B{2, 2, 8, 8}, C{5, 5, 6, 6}, Out{9, 9, 9, 9};
    EXPECT_TRUE(IntersectRect(&Out, &A, &B));
    EXPECT_EQ(ToGfx(Out), (gfx::Rect{2, 2, 4, 4}));
    // A failed intersection still writes Out, leaving it all zero, which IsRectEmpty reports; a
    // rect whose left lies past its right is empty too.
    EXPECT_FALSE(IntersectRect(&Out, &A, &C));
    EXPECT_EQ(ToGfx(Out), (gfx::Rect{0, 0, 0, 0}));
    EXPECT_TRUE(IsRectEmpty(&Out));
    RECT Inverted{3, 0, 1, 5};
    EXPECT_TRUE(IsRectEmpty(&Inverted));
}

TEST(GdiObjects, StockObjectsAreSharedAndSurviveDeleteObject)
{
    // Stock objects are made once and handed out again. DeleteObject on one reports success but
    // leaves it usable, as the later read of its colour shows, and an unknown stock index gives
    // null.
    HGDIOBJ White = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(White, nullptr);
    EXPECT_EQ(White, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(White));
    EXPECT_EQ(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))->Color, RGB(255, 255, 255));
    EXPECT_EQ(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))->Style, BS_NULL);
    EXPECT_EQ(static_cast<HPEN>(GetStockObject(NULL_PEN))->Style, PS_NULL);
    EXPECT_EQ(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))->Description.Height, -11);
    EXPECT_EQ(GetStockObject(99), nullptr);

    HBRUSH Mine = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(Mine));
    EXPECT_FALSE(DeleteObject(Mine));  // already gone: refused, not freed twice
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousOfTheSameKind)
{
    SurfaceDC S(4, 4);
    HPEN Pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH Brush = CreateSolidBrush(RGB(0, 255, 0));
    // A fresh DC starts with the black stock pen and the white stock brush, and each SelectObject
    // hands back whatever object of the same kind it replaced.
    EXPECT_EQ(SelectObject(S.DC, Pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(S.DC, Brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(S.DC, GetStockObject(BLACK_PEN)), Pen);
    EXPECT_EQ(SelectObject(S.DC, Brush), Brush);  // selecting twice is harmless
    HBITMAP Bm = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(S.DC, Bm), nullptr);  // window DCs hold no bitmap
    // The stock brush goes back before Brush is deleted, so the DC never holds a deleted object.
    SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
    DeleteObject(Pen);
    DeleteObject(Brush);
    DeleteObject(Bm);
}

TEST(MemoryDC, StartsWithAMonochromeOneByOneBitmap)
{
    // A memory DC starts with a 1x1 monochrome bitmap selected, and a bitmap made compatible with
    // it while that bitmap is selected is monochrome too.
    HDC Mem = CreateCompatibleDC(nullptr);
    ASSERT_NE(Mem->Surface(), nullptr);
    EXPECT_EQ(Mem->Surface()->Width(), 1);
    EXPECT_TRUE(Mem->Surface()->Monochrome());

    HBITMAP Mono = CreateCompatibleBitmap(Mem, 3, 2);
    EXPECT_TRUE(BitmapSurface(Mono)->Monochrome());
    HBITMAP Colour = CreateBitmap(3, 2, 1, 32, nullptr);
    // Selecting a colour bitmap hands back the DC's starting bitmap, which is selected again
    // before DeleteDC. Bitmaps made compatible after that are colour and start black.
    HGDIOBJ Stock = SelectObject(Mem, Colour);
    EXPECT_EQ(Stock->ObjKind, GdiObject::Kind::Bitmap);
    EXPECT_EQ(Mem->Surface(), BitmapSurface(Colour));
    HBITMAP Compatible = CreateCompatibleBitmap(Mem, 3, 2);
    EXPECT_FALSE(BitmapSurface(Compatible)->Monochrome());
    EXPECT_EQ(BitmapSurface(Compatible)->At(2, 1), 0u);
    EXPECT_EQ(SelectObject(Mem, Stock), Colour);
    DeleteDC(Mem);
    for (HBITMAP B : {Mono, Colour, Compatible}) DeleteObject(B);
}

TEST(Bitmaps, FourAndEightBitBitmapsIndexTheDevicePalette)
{
    const uint8_t Nibbles[] = {0x9C, 0xF0};  // red, blue, white, black; row padded to 16 bits
    EXPECT_EQ(gfx::test::ToRows(*BitmapSurface(CreateBitmap(4, 1, 1, 4, Nibbles)), Pal), Rows{"rbhk"});
    const uint8_t Bytes[] = {249, 250, 251, 0, 0, 7, 255, 0};  // red, green, yellow; black, silver, white
    // At 8 bits a 3-pixel row takes 3 bytes padded to 4, so the second row starts at byte 4.
    // Yellow has no key in Pal, so it is checked as a raw pixel.
    const Rows Got = gfx::test::ToRows(*BitmapSurface(CreateBitmap(3, 2, 1, 8, Bytes)), Pal);
    EXPECT_EQ(Got[0].substr(0, 2), "rg");
    EXPECT_EQ(BitmapSurface(CreateBitmap(3, 2, 1, 8, Bytes))->At(2, 0), 0xFFFF00u);
    EXPECT_EQ(Got[1], "kfh");
}

TEST(Bitmaps, CreateBitmapReadsWordPaddedRows)
{
    const uint8_t MonoBits[] = {0b10100000, 0xFF, 0b01000000, 0x00};  // 3 wide: 2 bytes a row
    HBITMAP M = CreateBitmap(3, 2, 1, 1, MonoBits);
    EXPECT_TRUE(BitmapSurface(M)->Monochrome());
    // A set bit reads as white and a clear bit as black, so 101 gives h k h and 010 gives k h k.
    EXPECT_EQ(gfx::test::ToRows(*BitmapSurface(M), Pal), (Rows{"hkh", "khk"}));

    const uint8_t ColourBits[] = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};  // 32 bits: B, G, R, x
    HBITMAP C = CreateBitmap(2, 1, 1, 32, ColourBits);
    EXPECT_EQ(gfx::test::ToRows(*BitmapSurface(C), Pal), Rows{"rb"});
    // Null bits give a black bitmap. A negative width is refused with null, and BitmapSurface and
    // CopyPalette return null for a null handle.
    HBITMAP Black = CreateBitmap(2, 1, 1, 24, nullptr);
    EXPECT_EQ(gfx::test::ToRows(*BitmapSurface(Black), Pal), Rows{"kk"});
    EXPECT_EQ(CreateBitmap(-1, 1, 1, 1, nullptr), nullptr);
    EXPECT_EQ(BitmapSurface(nullptr), nullptr);

    HPALETTE P = CopyPalette(nullptr);
    EXPECT_EQ(P, nullptr);
    for (HBITMAP B : {M, C, Black}) DeleteObject(B);
}

TEST(DeviceContext, OriginAndClipMapLogicalCoordinates)
{
    SurfaceDC S(5, 4);
    // With the viewport origin at (2, 1), logical 0,0..2,2 lands at surface columns 2..3, rows
    // 1..2.
    SetViewportOrgEx(S.DC, 2, 1, nullptr);
    RECT R{0, 0, 2, 2};
    FillRect(S.DC, &R, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(S.Read(), (Rows{"kkkkk", "kkhhk", "kkhhk", "kkkkk"}));

    EXPECT_EQ(IntersectClipRect(S.DC, -2, 0, 1, 3), SIMPLEREGION);  // surface x 0..2, y 1..3
    R = {-2, -1, 3, 3};
    // The gray fill asks for logical -2..3, but only the clipped surface block of columns 0..2 by
    // rows 1..3 changes; the split literal on the last row reads ssskk.
    FillRect(S.DC, &R, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(S.Read(), (Rows{"kkkkk", "ssshk", "ssshk", "sssk" "k"}));
    // GetPixel takes logical coordinates. (0, 0) is surface (2, 1), inside the clip. (1, 0) is
    // surface (3, 1), which is white but outside the clip, so it still gives CLR_INVALID.
    EXPECT_EQ(GetPixel(S.DC, 0, 0), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(S.DC, 1, 0), CLR_INVALID);   // outside the clip
    EXPECT_EQ(GetPixel(S.DC, -3, 0), CLR_INVALID);  // outside the surface
    // Logical (2, 2) is surface (4, 3), outside the clip, so SetPixel writes nothing. A clip rect
    // that misses the current clip leaves an empty region.
    EXPECT_EQ(SetPixel(S.DC, 2, 2, RGB(0, 0, 255)), CLR_INVALID);
    EXPECT_EQ(IntersectClipRect(S.DC, 5, 5, 6, 6), NULLREGION);
}

TEST(DeviceContext, SaveAndRestoreStates)
{
    SurfaceDC S(4, 4);
    SetTextColor(S.DC, RGB(1, 1, 1));
    // SaveDC numbers states from 1 upward, and each state holds the text colour, origin and clip
    // as they were at the call.
    const int First = SaveDC(S.DC);
    EXPECT_EQ(First, 1);
    SetTextColor(S.DC, RGB(2, 2, 2));
    SetViewportOrgEx(S.DC, 3, 3, nullptr);
    IntersectClipRect(S.DC, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(S.DC), 2);
    SetTextColor(S.DC, RGB(3, 3, 3));
    EXPECT_EQ(SaveDC(S.DC), 3);

    EXPECT_TRUE(RestoreDC(S.DC, -1));  // back to state 3
    EXPECT_EQ(GetTextColor(S.DC), RGB(3, 3, 3));
    // Restoring to the first state also drops every later one: colour, origin and clip return to
    // their values at the first SaveDC, the stack is empty, and both further restores fail.
    EXPECT_TRUE(RestoreDC(S.DC, First));
    EXPECT_EQ(GetTextColor(S.DC), RGB(1, 1, 1));
    EXPECT_EQ(S.DC->Origin, (gfx::Point{0, 0}));
    EXPECT_EQ(S.DC->Clip, S.Pixels.Bounds());
    EXPECT_TRUE(S.DC->Saved.empty());
    EXPECT_FALSE(RestoreDC(S.DC, 1));
    EXPECT_FALSE(RestoreDC(S.DC, -1));
}

TEST(BitBltAcrossDCs, MonochromeAndColourConvertWithTheDCColours)
{
    HDC Mem = CreateCompatibleDC(nullptr);
    const uint8_t Bits[] = {0b01000000, 0};  // 2x1: black, white
    HBITMAP Mask = CreateBitmap(2, 1, 1, 1, Bits);
    HGDIOBJ Old = SelectObject(Mem, Mask);

    SurfaceDC Dst(2, 1);
    SetTextColor(Dst.DC, RGB(255, 0, 0));
    SetBkColor(Dst.DC, RGB(0, 0, 255));
    SetBkColor(Mem, RGB(0, 255, 0));  // the source's colours do not matter here
    // Monochrome to colour: clear bits take the destination's text colour and set bits its
    // background colour, giving red then blue.
    BitBlt(Dst.DC, 0, 0, 2, 1, Mem, 0, 0, SRCCOPY);
    EXPECT_EQ(Dst.Read(), Rows{"rb"});

    // Colour into monochrome: pixels equal to the source DC's background become 1.
    Dst.Pixels = gfx::test::FromRows({"gr"}, Pal);
    SetBkColor(Dst.DC, RGB(0, 255, 0));
    SetBkColor(Mem, RGB(255, 255, 255));
    // The source is Dst.DC with a green background, so the green pixel becomes a set bit (white)
    // and the red one a clear bit (black).
    BitBlt(Mem, 0, 0, 2, 1, Dst.DC, 0, 0, SRCCOPY);
    EXPECT_EQ(gfx::test::ToRows(*BitmapSurface(Mask), Pal), Rows{"hk"});

    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(Mask);
}

// The transparent-drawing idiom: a monochrome mask through rop 0x00E20746 paints the
// selected brush where the mask is 1, given black text and white background colours.
TEST(BitBltAcrossDCs, MaskWithDSPDxaxPaintsTheBrush)
{
    HDC Mem = CreateCompatibleDC(nullptr);
    // The mask rows are 0110 and 1001, and the set bits mark where green replaces the destination,
    // giving rggb and grbg.
    const uint8_t Bits[] = {0b01100000, 0, 0b10010000, 0};
    HBITMAP Mask = CreateBitmap(4, 2, 1, 1, Bits);
    HGDIOBJ Old = SelectObject(Mem, Mask);

    SurfaceDC Dst(4, 2);
    Dst.Pixels = gfx::test::FromRows({"rrbb", "rrbb"}, Pal);
    HBRUSH Green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ OldBrush = SelectObject(Dst.DC, Green);
    SetTextColor(Dst.DC, RGB(0, 0, 0));
    SetBkColor(Dst.DC, RGB(255, 255, 255));
    BitBlt(Dst.DC, 0, 0, 4, 2, Mem, 0, 0, 0x00E20746);
    EXPECT_EQ(Dst.Read(), (Rows{"rggb", "grbg"}));

    SelectObject(Dst.DC, OldBrush);
    DeleteObject(Green);
    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(Mask);
}

TEST(Brushes, MonochromePatternUsesTextAndBkAndTheBrushOrigin)
{
    const uint8_t Bits[] = {0b10000000, 0, 0b01000000, 0};  // 2x2 checker: white at (0,0) and (1,1)
    HBITMAP Checker = CreateBitmap(2, 2, 1, 1, Bits);
    HBRUSH B = CreatePatternBrush(Checker);
    DeleteObject(Checker);  // the brush keeps its own copy

    SurfaceDC S(4, 2);
    SetTextColor(S.DC, RGB(255, 0, 0));
    SetBkColor(S.DC, RGB(0, 0, 255));
    RECT R{0, 0, 4, 2};
    // Clear pattern bits take the text colour and set bits the background colour, so the white
    // cell at (0, 0) comes out blue.
    FillRect(S.DC, &R, B);
    EXPECT_EQ(S.Read(), (Rows{"brbr", "rbrb"}));
    // Moving the brush origin one pixel right shifts the checker, so every pixel swaps colour.
    SetBrushOrgEx(S.DC, 1, 0, nullptr);
    FillRect(S.DC, &R, B);
    EXPECT_EQ(S.Read(), (Rows{"rbrb", "brbr"}));
    SelectObject(S.DC, B);
    PatBlt(S.DC, 0, 0, 2, 1, PATINVERT);  // r^r = k, b^b = k
    EXPECT_EQ(S.Read(), (Rows{"kkrb", "brbr"}));
    SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
    DeleteObject(B);

    // (HBRUSH)(COLOR_xxx + 1) names a system colour brush.
    FillRect(S.DC, &R, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1)));
    EXPECT_EQ(S.Read(), (Rows{"ffff", "ffff"}));
    // The null brush paints nothing, so the face colour stays.
    FillRect(S.DC, &R, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(S.Read(), (Rows{"ffff", "ffff"}));
}

TEST(DrawEdge, ClassicEdgesAndFlags)
{
    struct Case {
        const char* Name;
        int W, H;
        UINT Edge, Flags;
        Rows Expected;
        gfx::Rect After;
    };
    // Sunken puts shadow then dark shadow on the top and left, and highlight then light on the
    // bottom and right. Raised uses light then highlight on the top and left, and dark shadow then
    // shadow on the bottom and right. BF_ADJUST shrinks the rect by the drawn edges, from 5x5 to
    // the middle pixel 2,2..3,3; without it the rect stays as given.
    const Case Cases[] = {
        {"sunken", 5, 5, EDGE_SUNKEN, BF_RECT, {"ssssh", "sddfh", "sdkfh", "sfffh", "hhhhh"}, {0, 0, 5, 5}},
        {"raised, middle, adjust", 5, 5, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST,
         {"ffffd", "fhhsd", "fhfsd", "fsssd", "ddddd"}, {2, 2, 3, 3}},
        {"sunken outer only", 4, 3, BDR_SUNKENOUTER, BF_RECT, {"sssh", "skkh", "hhhh"}, {0, 0, 4, 3}},
        {"top and left only", 4, 3, EDGE_SUNKEN, BF_LEFT | BF_TOP, {"ssss", "sddd", "sdkk"}, {0, 0, 4, 3}},
        {"flat", 4, 4, EDGE_SUNKEN, BF_RECT | BF_FLAT, {"ssss", "sffs", "sffs", "ssss"}, {0, 0, 4, 4}},
        {"mono", 3, 3, BDR_RAISEDOUTER, BF_RECT | BF_MONO | BF_MIDDLE, {"kkk", "khk", "kkk"}, {0, 0, 3, 3}},
    };
    for (const Case& C : Cases) {
        SurfaceDC S(C.W, C.H);
        RECT R{0, 0, C.W, C.H};
        EXPECT_TRUE(DrawEdge(S.DC, &R, C.Edge, C.Flags));
        EXPECT_EQ(S.Read(), C.Expected) << C.Name;
        EXPECT_EQ(ToGfx(R), C.After) << C.Name;
    }
}

TEST(DrawEdge, FollowsTheOriginAndAdjustsInLogicalCoordinates)
{
    SurfaceDC S(4, 3);
    // Drawing follows the origin, so column 0 stays black, but the adjusted rect is reported in
    // logical coordinates: 0,0..3,3 shrinks to 1,1..2,2.
    SetViewportOrgEx(S.DC, 1, 0, nullptr);
    RECT R{0, 0, 3, 3};
    DrawEdge(S.DC, &R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    EXPECT_EQ(S.Read(), (Rows{"khhs", "khks", "ksss"}));
    EXPECT_EQ(ToGfx(R), (gfx::Rect{1, 1, 2, 2}));
}

TEST(Shapes, RectangleAndLines)
{
    SurfaceDC S(5, 4, 0x0000FF);
    Rectangle(S.DC, 0, 0, 5, 4);  // black pen, white brush
    EXPECT_EQ(S.Read(), (Rows{"kkkkk", "khhhk", "khhhk", "kkkkk"}));

    SelectObject(S.DC, GetStockObject(NULL_PEN));
    SelectObject(S.DC, GetStockObject(BLACK_BRUSH));
    S.Pixels = gfx::Surface(5, 4, 0x0000FF);
    Rectangle(S.DC, 0, 0, 5, 4);  // a null pen leaves the right column and bottom row
    EXPECT_EQ(S.Read(), (Rows{"kkkkb", "kkkkb", "kkkkb", "bbbbb"}));

    HPEN Red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(S.DC, Red);
    S.Pixels = gfx::Surface(5, 4, 0);
    // Lines follow the origin too, so logical x 0..3 maps to surface 1..4. Each LineTo leaves out
    // its end point and the next segment paints it, so the last end point (3, 3) stays black.
    SetViewportOrgEx(S.DC, 1, 0, nullptr);
    POINT Old;
    MoveToEx(S.DC, 0, 0, nullptr);
    LineTo(S.DC, 3, 0);
    LineTo(S.DC, 3, 3);
    // MoveToEx reports the position left by the last LineTo, which is that call's end point.
    MoveToEx(S.DC, -1, 3, &Old);
    EXPECT_EQ(Old.x, 3);
    EXPECT_EQ(Old.y, 3);
    LineTo(S.DC, 2, 0);
    EXPECT_EQ(S.Read(), (Rows{"krrrr", "kkrkr", "krkkr", "rkkkk"}));
    SelectObject(S.DC, GetStockObject(BLACK_PEN));
    DeleteObject(Red);
}

TEST(Shapes, InvertAndFocusRectFollowTheOrigin)
{
    SurfaceDC S(4, 3);
    SetViewportOrgEx(S.DC, 1, 1, nullptr);
    RECT R{0, 0, 3, 2};
    // DrawFocusRect XORs a dotted outline of every other pixel, here over surface 1..3 by 1..2.
    // Inverting logical (0, 0), which is surface (1, 1), turns its white back to black.
    DrawFocusRect(S.DC, &R);
    EXPECT_EQ(S.Read(), (Rows{"kkkk", "khkh", "kkhk"}));
    RECT One{0, 0, 1, 1};
    InvertRect(S.DC, &One);
    EXPECT_EQ(S.Read(), (Rows{"kkkk", "kkkh", "kkhk"}));
}

TEST(StretchBlt, ScalesAndMirrors)
{
    HDC Mem = CreateCompatibleDC(nullptr);
    const uint8_t Bits[] = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};  // r g / b w
    HBITMAP Src = CreateBitmap(2, 2, 1, 32, Bits);
    HGDIOBJ Old = SelectObject(Mem, Src);

    SurfaceDC Dst(4, 4);
    // Each source pixel is doubled into a 2x2 block.
    StretchBlt(Dst.DC, 0, 0, 4, 4, Mem, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(Dst.Read(), (Rows{"rrgg", "rrgg", "bbhh", "bbhh"}));
    // A negative destination width starting at x 4 mirrors the source's top row across columns 3
    // down to 0, and the one-row source is stretched over 2 rows.
    StretchBlt(Dst.DC, 4, 0, -4, 2, Mem, 0, 0, 2, 1, SRCCOPY);  // mirrored
    EXPECT_EQ(Dst.Read(), (Rows{"ggrr", "ggrr", "bbhh", "bbhh"}));
    // SRCAND over the blue rows: red or green ANDed with blue gives black, while blue or white
    // ANDed with blue stays blue.
    StretchBlt(Dst.DC, 0, 2, 2, 2, Mem, 0, 0, 2, 2, SRCAND);  // same size: plain BitBlt
    EXPECT_EQ(Dst.Read(), (Rows{"ggrr", "ggrr", "kkhh", "bbhh"}));

    SelectObject(Mem, Old);
    DeleteDC(Mem);
    DeleteObject(Src);
}

} // namespace
