// SPDX-License-Identifier: MIT
#include "platform/gfx/surface.h"
#include "tests/gfx/pixels.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

// 'x' names the fill colour used by the Resize test.
const std::map<char, Pixel> Pal = {{'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'x', 0x123456}};

// Only a white fill stays white on a monochrome surface, while a colour surface keeps its fill. A
// zero or negative width gives an empty surface.
TEST(Surface, MonochromeFillIsBlackOrWhite)
{
    EXPECT_EQ(Surface(2, 1, 0xFFFFFF, true).At(1, 0), 0xFFFFFFu);
    EXPECT_EQ(Surface(2, 1, 0xFF0000, true).At(1, 0), 0x000000u);
    EXPECT_EQ(Surface(2, 1, 0xFF0000, false).At(1, 0), 0xFF0000u);
    EXPECT_TRUE(Surface(0, 5).Empty());
    EXPECT_TRUE(Surface(-3, 5).Empty());
}

// With a key, only pixels equal to it turn white. Without a key, only pure white does.
TEST(Surface, SetMonochromeKeepsOnlyTheWhiteKey)
{
    Surface S = test::FromRows({"rgwk"}, Pal);
    S.SetMonochrome(true, 0x00FF00);
    EXPECT_TRUE(S.Monochrome());
    EXPECT_EQ(test::ToRows(S, Pal), std::vector<std::string>{"kwkk"});

    Surface T = test::FromRows({"rgwk"}, Pal);
    T.SetMonochrome(true);
    EXPECT_EQ(test::ToRows(T, Pal), std::vector<std::string>{"kkwk"});
}

// Growing keeps the old pixels at the top-left and fills the new area. Shrinking crops to the
// top-left.
TEST(Surface, ResizeKeepsTopLeftAndFillsTheRest)
{
    Surface S = test::FromRows({"rg", "gr"}, Pal);
    S.Resize(3, 3, 0x123456);
    EXPECT_EQ(test::ToRows(S, Pal), (std::vector<std::string>{"rgx", "grx", "xxx"}));
    S.Resize(1, 2);
    EXPECT_EQ(test::ToRows(S, Pal), (std::vector<std::string>{"r", "g"}));
}

} // namespace
} // namespace gfx
