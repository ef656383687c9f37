// SPDX-License-Identifier: MIT
#include "platform/rtl/typinfo.h"

#include <gtest/gtest.h>

namespace {

enum class TPart : uint8_t { ptOne, ptTwo, ptThree };
using enum TPart;

// Pairs each enumerator with its spelling. NamesEveryEnumerator checks the table at compile time.
inline constexpr EnumIdent<TPart> PartNames[] = {{ptOne, "ptOne"}, {ptTwo, "ptTwo"}, {ptThree, "ptThree"}};
static_assert(NamesEveryEnumerator(PartNames));

// Each way a table can drift from its enumeration fails the check.
inline constexpr EnumIdent<TPart> LeftOut[] = {{ptOne, "ptOne"}, {ptTwo, "ptTwo"}};
static_assert(!NamesEveryEnumerator(LeftOut));
inline constexpr EnumIdent<TPart> Misspelt[] = {{ptOne, "ptOne"}, {ptTwo, "ptTwoo"}, {ptThree, "ptThree"}};
static_assert(!NamesEveryEnumerator(Misspelt));
// Swapped holds right pairs in the wrong order, and Misnamed has the right order with names
// exchanged. Both fail, so table order must follow enumerator order and each name must be its own.
inline constexpr EnumIdent<TPart> Swapped[] = {{ptOne, "ptOne"}, {ptThree, "ptThree"}, {ptTwo, "ptTwo"}};
static_assert(!NamesEveryEnumerator(Swapped));
inline constexpr EnumIdent<TPart> Misnamed[] = {{ptOne, "ptOne"}, {ptTwo, "ptThree"}, {ptThree, "ptTwo"}};
static_assert(!NamesEveryEnumerator(Misnamed));

struct TOuter {
    enum class TInner : uint8_t { inA, inB };
};
// A nested enumeration is named by its unqualified enumerator spellings.
inline constexpr EnumIdent<TOuter::TInner> InnerNames[] = {{TOuter::TInner::inA, "inA"}, {TOuter::TInner::inB, "inB"}};
static_assert(NamesEveryEnumerator(InnerNames));

TEST(EnumIdents, TheMapOfATableNamesEachValueBothWays)
{
    const IdentMap& Map = IdentsOf<PartNames>();
    // IdentsOf returns the same map object on every call for one table.
    EXPECT_EQ(&Map, &IdentsOf<PartNames>());
    EXPECT_STREQ(Map.ToName(int64_t(ptThree)), "ptThree");
    // ToValue ignores case; an unknown value or name gives nullptr or nullopt.
    EXPECT_EQ(Map.ToValue("PTTWO"), int64_t(ptTwo));
    EXPECT_EQ(Map.ToName(3), nullptr);
    EXPECT_EQ(Map.ToValue("ptFour"), std::nullopt);
}

} // namespace
