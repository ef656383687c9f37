// SPDX-License-Identifier: MIT
#include "platform/vcl/imglist.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;
// Letters for pictures written as rows; 'x' is the draw target's background, so a transparent
// pixel reads as 'x' after drawing.
const std::map<char, gfx::Pixel> Pal = {{'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}, {'x', 0xFF00FF}, {'k', 0}};

std::unique_ptr<TBitmap> FromRows(const Rows& R)
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::test::FromRows(R, Pal);
    return B;
}

// Draws image Index transparently at (X, Y) into a 3 x 2 target filled with 'x' and returns the
// target as rows; pixels the mask leaves out keep 'x'.
Rows Drawn(TImageList& L, int Index, int X = 0, int Y = 0)
{
    TBitmap Target;
    Target.Pixels() = gfx::Surface(3, 2, Pal.at('x'));
    ImageList_DrawEx(L.GetHandle(), Index, Target.GetCanvas()->GetHandle(), X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    return gfx::test::ToRows(Target.Pixels(), Pal);
}

TEST(ImageList, BlankImagesAreAddedAndReplacedWithAMaskColour)
{
    TImageList L(3, 2);
    EXPECT_EQ(L.GetWidth(), 3);
    EXPECT_EQ(L.GetHeight(), 2);
    // Add returns the new image's index, counting from 0.
    EXPECT_EQ(L.Add(nullptr, nullptr), 0);
    EXPECT_EQ(L.Add(nullptr, nullptr), 1);
    EXPECT_EQ(L.GetCount(), 2);
    // A blank image draws as opaque black.
    EXPECT_EQ(Drawn(L, 0), (Rows{"kkk", "kkk"}));
    auto Pic = FromRows({"rgb", "grr"});
    // clDefault: the bottom-left pixel's colour (green) is transparent.
    L.ReplaceMasked(1, Pic.get(), clDefault);
    // The green pixels at (1, 0) and (0, 1) are masked out, so "rgb" becomes "rxb" and "grr"
    // becomes "xrr".
    EXPECT_EQ(Drawn(L, 1), (Rows{"rxb", "xrr"}));
    // With red as the mask colour, the three red pixels drop out instead.
    L.ReplaceMasked(0, Pic.get(), clRed);
    EXPECT_EQ(Drawn(L, 0), (Rows{"xgb", "gxx"}));
    EXPECT_EQ(Drawn(L, 0, 1, 1), (Rows{"xxx", "xxg"}));  // clipped to the target
    // Only indexes 0 and 1 exist.
    EXPECT_THROW(L.ReplaceMasked(2, Pic.get(), clDefault), EInvalidOperation);
    // Drawing an index past the count reports failure.
    EXPECT_FALSE(ImageList_DrawEx(L.GetHandle(), 5, nullptr, 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT));
}

// Images and masks of a list, as rows.
std::vector<Rows> Contents(TImageList& L)
{
    std::vector<Rows> Out;
    // In a mask, white ('#') marks a transparent pixel and black ('.') an opaque one.
    const std::map<char, gfx::Pixel> Mask = {{'.', 0}, {'#', 0xFFFFFF}};
    for (int I = 0; I < L.GetCount(); ++I) {
        Out.push_back(gfx::test::ToRows(L.GetHandle()->Images[size_t(I)], Pal));
        Out.push_back(gfx::test::ToRows(L.GetHandle()->Masks[size_t(I)], Mask));
    }
    return Out;
}

TEST(ImageList, DataKeepsImagesAndMasksExactly)
{
    TImageList L(3, 2);
    auto A = FromRows({"rgb", "grr"}), B = FromRows({"kbk", "bbx"});
    L.AddMasked(A.get(), clDefault);  // green transparent
    L.AddMasked(B.get(), clBlack);
    // With no mask given, every pixel is opaque.
    L.Add(B.get(), nullptr);          // opaque
    const std::vector<Rows> Expected = {{"rgb", "grr"}, {".#.", "#.."}, {"kbk", "bbx"}, {"#.#", "..."},
                                        {"kbk", "bbx"}, {"...", "..."}};
    ASSERT_EQ(Contents(L), Expected);

    const std::vector<uint8_t> Data = L.WriteData();
    TImageList Copy(16, 16);
    // Copy starts at 16 x 16; reading takes the size from the data, 3 x 2.
    Copy.ReadData(Data);
    EXPECT_EQ(Copy.GetWidth(), 3);
    EXPECT_EQ(Copy.GetHeight(), 2);
    EXPECT_EQ(Contents(Copy), Expected);
    // Writing the copy gives the same bytes again.
    EXPECT_EQ(Copy.WriteData(), Data);

    // Wide images wrap into rows: 3 images of 1500 pixels are 2 columns, 2 rows.
    TImageList Wide(1500, 1);
    TBitmap Row;
    for (gfx::Pixel P : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        Row.Pixels() = gfx::Surface(1500, 1, P);
        // One fuchsia pixel per image gives each mask a single transparent pixel, which must come
        // through the round trip in its place.
        Row.Pixels().Set(7, 0, 0xFF00FF);
        Wide.AddMasked(&Row, clFuchsia);
    }
    TImageList WideCopy(1, 1);
    WideCopy.ReadData(Wide.WriteData());
    ASSERT_EQ(WideCopy.GetCount(), 3);
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(WideCopy.GetHandle()->Images[size_t(I)], Wide.GetHandle()->Images[size_t(I)]) << I;
        EXPECT_EQ(WideCopy.GetHandle()->Masks[size_t(I)], Wide.GetHandle()->Masks[size_t(I)]) << I;
    }

    TImageList Empty(3, 2);
    EXPECT_TRUE(Empty.WriteData().empty());
    // Reading empty data empties the list.
    Copy.ReadData({});
    EXPECT_EQ(Copy.GetCount(), 0);
}

TEST(ImageList, BadDataIsAReadErrorAndChangesNothing)
{
    TImageList Source(3, 2);
    auto A = FromRows({"rgb", "grr"});
    Source.AddMasked(A.get(), clDefault);
    Source.AddMasked(A.get(), clRed);
    const std::vector<uint8_t> Good = Source.WriteData();
    // Returns a copy of Good with one byte changed; each case's label names what that byte breaks.
    auto Patched = [&](size_t At, uint8_t Value) {
        auto D = Good;
        D[At] = Value;
        return D;
    };
    const std::pair<const char*, std::vector<uint8_t>> Cases[] = {
        {"short header", {1, 0, 0, 0, 3, 0}},
        {"no images", Patched(0, 0)},
        {"more images than the picture holds", Patched(0, 3)},
        {"another image width", Patched(4, 2)},
        {"zero height", Patched(8, 0)},
        {"huge width", Patched(7, 0x80)},
        {"not a BMP", Patched(12, 'X')},
        {"cut short", std::vector<uint8_t>(Good.begin(), Good.end() - 7)},
    };
    // Each case reads into a list already holding one 5 x 5 image, then checks that the count and
    // width are unchanged.
    for (const auto& [What, Data] : Cases) {
        TImageList L(5, 5);
        auto Pic = FromRows({"rrrrr", "rrrrr", "rrrrr", "rrrrr", "rrrrr"});
        L.Add(Pic.get(), nullptr);
        EXPECT_THROW(L.ReadData(Data), EReadError) << What;
        EXPECT_EQ(L.GetCount(), 1) << What;
        EXPECT_EQ(L.GetWidth(), 5) << What;
    }

    // One image as tall as the widest BMP cannot be stored with its mask below it.
    TImageList Tall(1, 4096);
    Tall.Add(nullptr, nullptr);
    // Writing throws rather than producing data.
    EXPECT_THROW(Tall.WriteData(), EInvalidOperation);
}

} // namespace
