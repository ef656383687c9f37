// SPDX-License-Identifier: MIT
// The pen's Mode and psInsideFrame: how shapes and canvases mix with what is below, where a wide
// outline lies, and both in form files.
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/extctrls.h"

#include <string>

namespace {

// The pen's colour in each channel against the background's: 0xCC over 0xAA gives every pair
// of bits, so the red channel spells out the mode's truth table.
constexpr TColor PenColor = TColor(0x0000FFCC);        // red CC, green FF, blue 00
constexpr TColor BackgroundColor = TColor(0x00FF00AA); // red AA, green 00, blue FF

struct ModeCase {
    TPenMode Mode;
    const char* Name;
    uint8_t R, G, B;
};
constexpr ModeCase ModeCases[] = {
    {pmBlack,         "pmBlack", 0x00, 0x00, 0x00},
    {pmWhite,         "pmWhite", 0xFF, 0xFF, 0xFF},
    {pmNop,           "pmNop", 0xAA, 0x00, 0xFF},
    {pmNot,           "pmNot", 0x55, 0xFF, 0x00},
    {pmCopy,          "pmCopy", 0xCC, 0xFF, 0x00},
    {pmNotCopy,       "pmNotCopy", 0x33, 0x00, 0xFF},
    {pmMergePenNot,   "pmMergePenNot", 0xDD, 0xFF, 0x00},
    {pmMaskPenNot,    "pmMaskPenNot", 0x44, 0xFF, 0x00},
    {pmMergeNotPen,   "pmMergeNotPen", 0xBB, 0x00, 0xFF},
    {pmMaskNotPen,    "pmMaskNotPen", 0x22, 0x00, 0xFF},
    {pmMerge,         "pmMerge", 0xEE, 0xFF, 0xFF},
    {pmNotMerge,      "pmNotMerge", 0x11, 0x00, 0x00},
    {pmMask,          "pmMask", 0x88, 0x00, 0x00},
    {pmNotMask,       "pmNotMask", 0x77, 0xFF, 0xFF},
    {pmXor,           "pmXor", 0x66, 0xFF, 0xFF},
    {pmNotXor,        "pmNotXor", 0x99, 0x00, 0x00},
};

} // namespace

// Sixteen shapes in a row over a known background, each outline and fill mixed by its mode.
TEST_F(VclTest, ShapesMixOutlineAndFillByThePenMode)
{
    Form->SetColor(BackgroundColor);
    for (int I = 0; I < 16; ++I) {
        auto* S = new TShape(Form);
        S->SetParent(Form);
        S->SetBounds(I * 18, 10, 16, 16);
        S->GetPen()->SetColor(PenColor);
        S->GetPen()->SetMode(ModeCases[I].Mode);
        S->GetBrush()->SetColor(PenColor);
    }
    Show();
    for (int I = 0; I < 16; ++I) {
        const ModeCase& K = ModeCases[I];
        const gfx::Pixel Want = gfx::Rgb(K.R, K.G, K.B);
        EXPECT_EQ(PixelAt(I * 18, 10), Want) << K.Name << ": outline";
        EXPECT_EQ(PixelAt(I * 18 + 8, 18), Want) << K.Name << ": fill";
        EXPECT_EQ(PixelAt(I * 18 + 16, 18), gfx::Rgb(0xAA, 0x00, 0xFF)) << K.Name << ": beside the shape";
    }
}

// A canvas selects the mode with its pen, and again when only the mode changed.
TEST_F(VclTest, CanvasDrawsWithThePenMode)
{
    TBitmap B;
    B.SetSize(10, 10);
    TCanvas* C = B.GetCanvas();
    C->GetBrush()->SetColor(BackgroundColor);
    C->FillRect({0, 0, 10, 10});
    C->GetPen()->SetColor(PenColor);
    C->GetPen()->SetMode(pmXor);
    C->MoveTo(0, 2);
    C->LineTo(9, 2);
    EXPECT_EQ(C->GetPixel(3, 2), TColor(0x00FFFF66));
    C->GetPen()->SetMode(pmNotCopy);
    C->LineTo(9, 9);
    EXPECT_EQ(C->GetPixel(9, 5), TColor(0x00FF0033));
    C->GetPen()->SetMode(pmCopy);
    C->GetBrush()->SetStyle(bsClear);
    C->Rectangle(0, 4, 5, 8);
    EXPECT_EQ(C->GetPixel(0, 5), PenColor);
    EXPECT_EQ(C->GetPixel(2, 5), BackgroundColor) << "a clear brush leaves the inside";
}

// TShape keeps a wide outline inside its bounds in every style; psInsideFrame is that without
// the shape's help, so both look the same, and a dashed wide pen draws solid.
TEST_F(VclTest, WideShapeOutlinesStayInsideTheControl)
{
    Form->SetColor(clWhite);
    const TPenStyle Styles[] = {psSolid, psInsideFrame, psDash};
    for (int I = 0; I < 3; ++I) {
        auto* S = new TShape(Form);
        S->SetParent(Form);
        S->SetBounds(10 + I * 40, 10, 30, 20);
        S->GetPen()->SetWidth(5);
        S->GetPen()->SetStyle(Styles[I]);
        S->GetPen()->SetColor(clRed);
        S->GetBrush()->SetColor(clBlue);
    }
    Show();
    const gfx::Pixel Red = gfx::Rgb(255, 0, 0), Blue = gfx::Rgb(0, 0, 255), White = gfx::Rgb(255, 255, 255);
    for (int I = 0; I < 3; ++I) {
        const int L = 10 + I * 40;
        SCOPED_TRACE(I);
        EXPECT_EQ(PixelAt(L - 1, 20), White);
        EXPECT_EQ(PixelAt(L, 20), Red);
        EXPECT_EQ(PixelAt(L + 4, 20), Red);
        EXPECT_EQ(PixelAt(L + 5, 20), Blue);
        EXPECT_EQ(PixelAt(L + 24, 20), Blue);
        EXPECT_EQ(PixelAt(L + 29, 20), Red);
        EXPECT_EQ(PixelAt(L + 30, 20), White);
        EXPECT_EQ(PixelAt(L + 15, 10), Red);
        EXPECT_EQ(PixelAt(L + 15, 29), Red);
        EXPECT_EQ(PixelAt(L + 15, 30), White);
    }
}

TEST_F(VclTest, PenModeAndInsideFrameReadAndWriteBack)
{
    const char* Text = R"(object Form1: TForm
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  object Marked: TShape
    Left = 8
    Top = 8
    Width = 65
    Height = 65
    Pen.Mode = pmNotXor
    Pen.Style = psInsideFrame
    Pen.Width = 3
  end
  object Plain: TShape
    Left = 80
    Top = 8
    Width = 65
    Height = 65
  end
end)";
    TReader(Form).ReadRootComponent(ParseFormText(Text));
    auto* Marked = dynamic_cast<TShape*>(Form->FindComponent("Marked"));
    auto* Plain = dynamic_cast<TShape*>(Form->FindComponent("Plain"));
    ASSERT_TRUE(Marked && Plain);
    EXPECT_EQ(Marked->GetPen()->GetMode(), pmNotXor);
    EXPECT_EQ(Marked->GetPen()->GetStyle(), psInsideFrame);
    EXPECT_EQ(Plain->GetPen()->GetMode(), pmCopy);
    const std::string Written = WriteFormText(WriteComponent(Form)), Read = std::string(Text) + "\n";
    const std::string Children = "  object Marked";
    ASSERT_NE(Written.find(Children), std::string::npos) << Written;
    EXPECT_EQ(Written.substr(Written.find(Children)), Read.substr(Read.find(Children)));
}
