// SPDX-License-Identifier: MIT
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

// The first case expands a platform message template, and its expected text matches the message
// the file-stream tests expect from EFOpenError. The second case shows that %x prints uppercase
// hex, so 255 becomes FF, and that %% gives a single percent sign.
TEST(Format, FillsPlaceholdersInOrder)
{
    EXPECT_EQ(Format(PlatformText::SFOpenError, {"TAVENDOR.DAT"}), "Cannot open file TAVENDOR.DAT");
    EXPECT_EQ(Format("%s=%d (%x) 100%%", {"a", "-12", "255"}), "a=-12 (FF) 100%");
    // Width and flags work as in printf: "ab" is right-aligned in 5 columns, "7" is left-aligned
    // in 3, and 26 is 0x1A, so zero-filled to 4 hex digits it gives 001A.
    EXPECT_EQ(Format("[%5s|%-3d|%04x]", {"ab", "7", "26"}), "[   ab|7  |001A]");
}

TEST(Format, RejectsMissingOrMismatchedArguments)
{
    // Each fault raises EConvertError instead of yielding partial text: too few arguments, a %d
    // argument that is not an integer, and an unknown conversion letter.
    EXPECT_THROW(Format("%s %s", {"one"}), EConvertError);
    EXPECT_THROW(Format("%d", {"twelve"}), EConvertError);
    EXPECT_THROW(Format("%q", {"x"}), EConvertError);
}

TEST(IntConversion, ParsesLikeThePlatform)
{
    // Value is only compared when Ok is true.
    struct Case { const char* Text; bool Ok; int Value; };
    // Both "$" and "0x" introduce hex. Hex covers the full 32-bit unsigned range, so "$FFFFFFFF"
    // wraps to -1, while decimal stops at the int limits and "2147483648" fails. Leading blanks
    // are skipped but trailing ones are not, so "8 " fails. The lowest value is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case Cases[] = {
        {"0", true, 0}, {"42", true, 42}, {"-17", true, -17}, {"+5", true, 5}, {"  8", true, 8},
        {"$1F", true, 31}, {"0x10", true, 16}, {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"", false, 0}, {"-", false, 0}, {"12a", false, 0}, {"8 ", false, 0},
        {"$", false, 0}, {"$100000000", false, 0}, {"1.5", false, 0},
    };
    for (const Case& C : Cases) {
        // V starts at -99 so a successful parse visibly overwrites it; on failure V is not
        // checked.
        int V = -99;
        EXPECT_EQ(TryStrToInt(C.Text, V), C.Ok) << C.Text;
        if (C.Ok) {
            EXPECT_EQ(V, C.Value) << C.Text;
            // StrToInt must agree with TryStrToInt case by case: the same value on success and
            // EConvertError on failure.
            EXPECT_EQ(StrToInt(C.Text), C.Value) << C.Text;
        } else {
            EXPECT_THROW(StrToInt(C.Text), EConvertError) << C.Text;
        }
    }
    // IntToStr takes a 64-bit value, and its most negative value must print in full; it is written
    // as a subtraction because its magnitude has no signed literal.
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& E) {
        // The message quotes the rejected text exactly as it was passed.
        EXPECT_EQ(E.Message(), "'x1' is not a valid integer value");
    }
}

TEST(AnsiCase, MapsTheWholeCodePage)
{
    EXPECT_EQ(AnsiLowerCase("\xC9\xC8\xC4"), "\xE9\xE8\xE4");          // ÉÈÄ
    EXPECT_EQ(AnsiLowerCase("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");  // ŠŒŽŸ
    EXPECT_EQ(AnsiUpperCase("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");
    EXPECT_EQ(AnsiUpperCase("stra\xDF" "e \xE0\xFE"), "STRA\xDF" "E \xC0\xDE");  // ß has no capital
    EXPECT_EQ(AnsiLowerCase("\xD7\xF7\xB5"), "\xD7\xF7\xB5");  // × ÷ µ are not letters with a pair
    EXPECT_EQ(AnsiUpperCase("\xD7\xF7\xB5"), "\xD7\xF7\xB5");
    const std::string WithNul("A\0B", 3);
    // The embedded NUL shows that the length comes from the std::string, not from a terminator.
    EXPECT_EQ(AnsiLowerCase(WithNul), std::string("a\0b", 3));

    // Every byte round-trips through its partner, and only letters change.
    for (int C = 0; C < 256; ++C) {
        // The cast gives bytes 128..255 as the possibly negative char values the functions see
        // when reading strings.
        const char Ch = static_cast<char>(C);
        const char L = AnsiLowerChar(Ch), U = AnsiUpperChar(Ch);
        // Only bytes that change are checked, and each must map back, so the lower and upper
        // mappings are inverse on every letter pair.
        if (L != Ch) {
            EXPECT_EQ(AnsiUpperChar(L), Ch) << C;
        }
        if (U != Ch) {
            EXPECT_EQ(AnsiLowerChar(U), Ch) << C;
        }
    }
}

TEST(AnsiCompareText, IgnoresCaseButNotAccents)
{
    EXPECT_EQ(AnsiCompareText("\xC9\xE9n", "\xE9\xC9N"), 0);
    EXPECT_TRUE(SameText("Straat", "STRAAT"));
    EXPECT_FALSE(SameText("een", "\xE9\xE9n"));
    EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
    EXPECT_GT(AnsiCompareText("b", "A"), 0);
    // Bytes above 127 order after the ASCII letters here, so the plain word sorts first.
    EXPECT_LT(AnsiCompareText("een", "\xC9\xC9N"), 0);
}

TEST(Trim, DropsBlanksAndControlsAtBothEnds)
{
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    // Control bytes below space count as blanks, so a string made only of them trims to empty.
    EXPECT_EQ(Trim(" \x01 "), "");
    EXPECT_EQ(Trim("x"), "x");
}

TEST(Cp1252, ConvertsToAndFromUtf8)
{
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80\x99"), "caf\xC3\xA9 \xE2\x82\xAC\xE2\x84\xA2");
    EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x82\xAC\xE2\x84\xA2"), "caf\xE9 \x80\x99");
    // The five undefined bytes stand for the C1 controls of the same number.
    for (unsigned char B : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        // These bytes map to the same-numbered code point and back, which lets the 256-byte round
        // trip below succeed.
        EXPECT_EQ(Cp1252ToCodePoint(B), char32_t(B));
        EXPECT_EQ(CodePointToCp1252(B), B);
    }
    EXPECT_EQ(Cp1252ToCodePoint(0x9F), U'\u0178');
    EXPECT_EQ(CodePointToCp1252(U'\u0152'), 0x8C);
    EXPECT_EQ(CodePointToCp1252(0x80), 0);  // U+0080 has no byte: 0x80 is the euro sign
    EXPECT_EQ(CodePointToCp1252(U'\u4E2D'), 0);

    // All 256 bytes survive the trip through UTF-8.
    std::string All;
    for (int C = 0; C < 256; ++C)
        All += static_cast<char>(C);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(All)), All);
}

TEST(Cp1252, ReplacesWhatItCannotMapWithQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");          // CJK
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");    // emoji
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");               // truncated sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "?");             // overlong '/'
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "?");         // surrogate
    EXPECT_EQ(Utf8ToCp1252("\x80x"), "?x");               // stray continuation
    // After a bad continuation, only the lead byte turns into '?' and decoding restarts at the
    // next byte. An overlong form or a surrogate turns its whole sequence into a single '?'.
    EXPECT_EQ(Utf8ToCp1252("\xC3(x"), "?(x");             // bad continuation keeps the next byte
}
