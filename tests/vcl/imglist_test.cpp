// SPDX-License-Identifier: MIT
#include "platform/vcl/imglist.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;
const std::map<char, gfx::Pixel> Pal = {{'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}, {'x', 0xFF00FF}, {'k', 0}};

std::unique_ptr<TBitmap> FromRows(const Rows& R)
{
    auto B = std::make_unique<TBitmap>();
    B->Pixels() = gfx::test::FromRows(R, Pal);
    return B;
}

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
    EXPECT_EQ(L.Add(nullptr, nullptr), 0);
    EXPECT_EQ(L.Add(nullptr, nullptr), 1);
    EXPECT_EQ(L.GetCount(), 2);
    EXPECT_EQ(Drawn(L, 0), (Rows{"kkk", "kkk"}));
    auto Pic = FromRows({"rgb", "grr"});
    // clDefault: the bottom-left pixel's colour (green) is transparent.
    L.ReplaceMasked(1, Pic.get(), clDefault);
    EXPECT_EQ(Drawn(L, 1), (Rows{"rxb", "xrr"}));
    L.ReplaceMasked(0, Pic.get(), clRed);
    EXPECT_EQ(Drawn(L, 0), (Rows{"xgb", "gxx"}));
    EXPECT_EQ(Drawn(L, 0, 1, 1), (Rows{"xxx", "xxg"}));  // clipped to the target
    EXPECT_THROW(L.ReplaceMasked(2, Pic.get(), clDefault), EInvalidOperation);
    EXPECT_FALSE(ImageList_DrawEx(L.GetHandle(), 5, nullptr, 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT));
}

} // namespace
