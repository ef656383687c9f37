// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "tests/gfx/pixels.h"

namespace {

using Rows = std::vector<std::string>;
// Letters used in row strings for FromRows and ToRows, each standing for one 24-bit pixel.
const std::map<char, gfx::Pixel> Pal = {{'w', 0xFFFFFF}, {'s', 0x808080}, {'k', 0x000000}, {'f', 0xC0C0C0},
                                        {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}};
// Reads a monochrome mask as 1 for white and 0 for black.
const std::map<char, gfx::Pixel> MonoPal = {{'1', 0xFFFFFF}, {'0', 0x000000}};

std::unique_ptr<TBitmap> MakeBitmap(const Rows& R)
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::test::FromRows(R, Pal);
    return B;
}

TEST(BitmapCanvas, CopyIntoMonochromeKeysOnTheSourceBrushColour)
{
    // Source white, gray, black, gray; brush gray: the mask is set where the source is gray.
    const std::pair<TColor, Rows> Cases[] = {{clGray, {"0101"}}, {clWhite, {"1000"}}, {clBlack, {"0010"}}};
    for (const auto& [Brush, Expected] : Cases) {
        auto Src = MakeBitmap({"wsks"});
        TBitmap Mask;
        Mask.SetSize(4, 1);
        Mask.SetMonochrome(true);
        // The key colour comes from the brush of the source canvas, not of the mask.
        Src->GetCanvas()->GetBrush()->SetColor(Brush);
        Mask.GetCanvas()->CopyRect(Rect(0, 0, 4, 1), Src->GetCanvas(), Rect(0, 0, 4, 1));
        EXPECT_EQ(gfx::test::ToRows(Mask.Pixels(), MonoPal), Expected) << std::hex << Brush;
    }
}

TEST(BitmapCanvas, DrawingRaisesTheCanvasAndTheBitmapOnChange)
{
    TBitmap B;
    B.SetSize(4, 4);
    int BitmapChanges = 0, CanvasChanges = 0;
    B.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &B);
        ++BitmapChanges;
    };
    B.GetCanvas()->OnChange = [&](TObject*) { ++CanvasChanges; };
    B.GetCanvas()->GetBrush()->SetColor(clRed);
    // Changing the brush colour does not count as drawing, so it raises no change.
    EXPECT_EQ(BitmapChanges, 0);
    B.GetCanvas()->FillRect(Rect(0, 0, 2, 2));
    B.GetCanvas()->SetPixel(3, 3, clBlue);
    auto Src = MakeBitmap({"rg", "bw"});
    B.GetCanvas()->CopyRect(Rect(2, 0, 4, 2), Src->GetCanvas(), Rect(0, 0, 2, 2));
    B.GetCanvas()->Draw(0, 2, Src.get());
    // FillRect, SetPixel, CopyRect and Draw each raise exactly one change on the bitmap and one on
    // its canvas.
    EXPECT_EQ(BitmapChanges, 4);
    EXPECT_EQ(CanvasChanges, 4);
    // FillRect reds the top-left 2 x 2, CopyRect puts rg/bw in columns 2 and 3 of rows 0 and 1,
    // and Draw puts them in columns 0 and 1 of rows 2 and 3. SetPixel leaves (3, 3) blue. The rest
    // stays black as the fresh bitmap was.
    EXPECT_EQ(gfx::test::ToRows(B.Pixels(), Pal), (Rows{"rrrg", "rrbw", "rgkk", "bwkb"}));
    // The source only gave pixels: it did not change.
    int SourceChanges = 0;
    Src->OnChange = [&](TObject*) { ++SourceChanges; };
    B.GetCanvas()->CopyRect(Rect(0, 0, 2, 2), Src->GetCanvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(SourceChanges, 0);
}

TEST(BitmapCanvas, DrawingABitmapLeavesNoGdiObjectBehind)
{
    auto Src = MakeBitmap({"rg", "bw"});
    TBitmap Dst;
    Dst.SetSize(2, 2);
    // This first Draw stays out of the count, so only objects made by later draws are compared.
    Dst.GetCanvas()->Draw(0, 0, Src.get());  // canvas, DC and brushes made once
    const size_t Before = GdiObjectCount();
    for (int I = 0; I < 10; ++I) Dst.GetCanvas()->Draw(0, 0, Src.get());
    EXPECT_EQ(GdiObjectCount(), Before);
    EXPECT_EQ(gfx::test::ToRows(Dst.Pixels(), Pal), (Rows{"rg", "bw"}));
}

TEST(PatternBitmap, IsAnEightByEightCheckerboardOfTheTwoColours)
{
    TBitmap* P = AllocPatternBitmap(clBtnFace, clBtnHighlight);
    // The same colours return the same bitmap object, and the test never frees it.
    EXPECT_EQ(P, AllocPatternBitmap(clBtnFace, clBtnHighlight));
    ASSERT_EQ(P->GetWidth(), 8);
    ASSERT_EQ(P->GetHeight(), 8);
    const Rows Top = gfx::test::ToRows(P->Pixels(), Pal);
    // Rows alternate starting colour, so row 7, being odd, matches row 1.
    EXPECT_EQ(Top[0], "wfwfwfwf");
    EXPECT_EQ(Top[1], "fwfwfwfw");
    EXPECT_EQ(Top[7], "fwfwfwfw");
}

TEST(BitmapData, FormFileDataIsALengthFollowedByABmpFile)
{
    auto B = MakeBitmap({"rgb", "kws"});
    const std::vector<uint8_t> Data = B->WriteBinaryData();
    const std::vector<uint8_t> Bmp = B->SaveToBytes();
    ASSERT_EQ(Data.size(), Bmp.size() + 4);
    // The first four bytes are the BMP's length, least significant byte first.
    EXPECT_EQ(Data[0] | Data[1] << 8 | Data[2] << 16 | Data[3] << 24, int(Bmp.size()));
    EXPECT_TRUE(std::equal(Bmp.begin(), Bmp.end(), Data.begin() + 4));

    TBitmap Back;
    Back.ReadBinaryData(Data);
    EXPECT_EQ(gfx::test::ToRows(Back.Pixels(), Pal), (Rows{"rgb", "kws"}));
    // A count past the end of the data is refused; bytes after the count are ignored.
    std::vector<uint8_t> Long = Data;
    Long.push_back(0xAA);
    EXPECT_NO_THROW(Back.ReadBinaryData(Long));
    std::vector<uint8_t> Short(Data.begin(), Data.end() - 1);
    EXPECT_THROW(Back.ReadBinaryData(Short), EReadError);
    // Two bytes cannot even hold the length. Empty data, in contrast, is read as an empty bitmap.
    EXPECT_THROW(Back.ReadBinaryData({1, 0}), EReadError);
    Back.ReadBinaryData({});
    EXPECT_TRUE(Back.GetEmpty());
}

class ControlCanvasTest : public VclTest {};

TEST_F(ControlCanvasTest, DrawsOutsidePaintingOntoTheScreenUntilTheNextPaint)
{
    auto* Panel = new TCustomControl(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 20, 20);
    Show();
    const gfx::Pixel Face = PixelAt(15, 15);
    TCanvas* C = Panel->GetCanvas();
    C->GetBrush()->SetColor(clRed);
    // In control coordinates this rect clips to (0, 0)-(4, 4), which lands on screen pixels 10 to
    // 13. Pixel 14 and pixel 9, which lies outside the control, keep the face colour.
    C->FillRect(Rect(-5, -5, 4, 4));  // clipped to the control
    EXPECT_EQ(PixelAt(10, 10), 0xFF0000u);
    EXPECT_EQ(PixelAt(13, 13), 0xFF0000u);
    EXPECT_EQ(PixelAt(14, 14), Face);
    EXPECT_EQ(PixelAt(9, 9), Face);
    Panel->Invalidate();
    // The repaint after Invalidate paints over what was drawn outside painting.
    Pump();
    EXPECT_EQ(PixelAt(10, 10), Face);
}

TEST_F(ControlCanvasTest, DrawingOnAHiddenControlDoesNothing)
{
    auto* Panel = new TCustomControl(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 20, 20);
    // The form is never shown here, so there is nothing on screen to draw on, and the fill must
    // not throw.
    EXPECT_NO_THROW(Panel->GetCanvas()->FillRect(Rect(0, 0, 5, 5)));
}

} // namespace
