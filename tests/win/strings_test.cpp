// SPDX-License-Identifier: MIT
#include "platform/win/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Maps a comparison result to -1, 0 or 1, since only its sign is specified: Sign(-7) = 0 − 1 = −1.
int Sign(int V)
{
    return (V > 0) - (V < 0);
}

} // namespace

TEST(lstrcmpA, WordSortOfTheDutchLocale)
{
    // Expected is the sign of A compared with B.
    struct Case { const char* A; const char* B; int Expected; };
    const Case Cases[] = {
        {"a", "B", -1},
        {"b", "A", 1},
        {"abc", "abd", -1},
        {"abc", "abc", 0},
        {"", "", 0},
        {"", "a", -1},
        {"Den Haag", "Denekamp", -1},           // a space sorts before letters
        {"Een", "\xC9\xE9n", -1},                // Één: accents only after the letters tie
        {"Ee", "\xC9\xE9n", -1},
        {"\xE9\xE9n", "eens", -1},               // ...and the letters come first
        {"e", "\xE9", -1},
        {"\xE9", "f", -1},
        {"1011", "9999", -1},
        {"12", "9", -1},                         // texts, not numbers
        {"9", "a", -1},                          // digits before letters
        {"!", "0", -1},                          // punctuation before digits
        {"a", "A", -1},                          // lower case first
        {"A", "b", -1},
        {"Aa", "aB", -1},                        // letters decide before case
        {"coop", "co-op", -1},                   // a hyphen only breaks a tie...
        {"co-op", "coopa", -1},                  // ...so the two stay neighbours
        {"co-op", "cop", -1},
        {"co-op", "co-op", 0},
        {"it's", "its", 1},
        {"it\x92s", "its", 1},                   // the typographic apostrophe weighs the same
        {"\xE6", "ae", 1},                       // æ sorts as "ae", after it
        {"\xE6", "af", -1},
        {"stra\xDF" "e", "strasse", 1},
        {"stra\xDF" "e", "strast", -1},
        {"\x8A" "a", "Sa", 1},                      // Š after S
        {"\x9A" "a", "ta", -1},
        {"\xD8", "P", -1},                       // Ø among the O's
        {"z", "\xFE", -1},                       // þ after z
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Sign(lstrcmpA(C.A, C.B)), C.Expected) << C.A << " vs " << C.B;
        // Every case is also checked reversed, so the order must be antisymmetric.
        EXPECT_EQ(Sign(lstrcmpA(C.B, C.A)), -C.Expected) << C.B << " vs " << C.A;
    }
}

TEST(lstrcmpA, SortsPlaceNamesLikeTheLookupList)
{
    // Names starting with an apostrophe sort by their letters: "'s-Gravenhage" falls between
    // Schiedam and Sneek, as the apostrophe and hyphen only matter on a tie.
    std::vector<std::string> Names = {"Tiel", "'s-Gravenhage", "Rotterdam", "Den Haag", "Denekamp", "'t Zandt",
                                      "Sneek", "Den Helder", "Zwolle", "Amsterdam", "\xC9\xE9nrum", "Eenrum", "Schiedam"};
    // std::sort needs a strict weak ordering, which holds only if lstrcmpA is consistent; the next
    // test checks that for single bytes.
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) { return lstrcmpA(A.c_str(), B.c_str()) < 0; });
    EXPECT_EQ(Names, (std::vector<std::string>{"Amsterdam", "Den Haag", "Den Helder", "Denekamp", "Eenrum", "\xC9\xE9nrum",
                                               "Rotterdam", "Schiedam", "'s-Gravenhage", "Sneek", "'t Zandt", "Tiel", "Zwolle"}));
}

TEST(lstrcmpA, ZeroOnlyForEqualTexts)
{
    // Every pair of distinct single bytes is ordered, consistently in both directions.
    for (int A = 1; A < 256; ++A) {
        for (int B = 1; B < 256; ++B) {
            // Byte 0 is left out because it would end the string: 255 × 255 = 65025 pairs, and
            // ASSERT stops at the first bad one instead of reporting thousands.
            const char SA[2] = {static_cast<char>(A), 0};
            const char SB[2] = {static_cast<char>(B), 0};
            const int R = Sign(lstrcmpA(SA, SB));
            ASSERT_EQ(R == 0, A == B) << A << " " << B;
            ASSERT_EQ(R, -Sign(lstrcmpA(SB, SA))) << A << " " << B;
        }
    }
    // A null string compares as the empty string.
    EXPECT_EQ(lstrcmpA(nullptr, ""), 0);
    EXPECT_LT(lstrcmpA(nullptr, "a"), 0);
}

TEST(lstrcmpiA, IgnoresCaseOnly)
{
    // Case folding covers accented letters too, but the accents themselves still count, and so
    // does the hyphen.
    EXPECT_EQ(lstrcmpiA("AMSTERDAM", "amsterdam"), 0);
    EXPECT_EQ(lstrcmpiA("\xC9\xE9N", "\xE9\xC9n"), 0);
    EXPECT_LT(lstrcmpiA("een", "\xC9\xC9N"), 0);
    EXPECT_LT(lstrcmpiA("a", "B"), 0);
    EXPECT_NE(lstrcmpiA("coop", "co-op"), 0);
}

TEST(lstrcpyA, CopiesAndTruncates)
{
    char Buf[8];
    // lstrcpyA returns its destination.
    EXPECT_EQ(lstrcpyA(Buf, "abc"), Buf);
    EXPECT_STREQ(Buf, "abc");
    EXPECT_EQ(lstrlenA(Buf), 3);
    EXPECT_EQ(lstrlenA(nullptr), 0);

    std::memset(Buf, 'x', sizeof Buf);
    // Three characters and the terminator fit in 4; Buf[4] keeps its 'x', so nothing past MaxCount
    // is written, not even padding.
    EXPECT_EQ(lstrcpynA(Buf, "abcdef", 4), Buf);
    EXPECT_STREQ(Buf, "abc");  // MaxCount counts the terminator
    EXPECT_EQ(Buf[4], 'x');
    lstrcpynA(Buf, "ab", 8);
    EXPECT_STREQ(Buf, "ab");
    // MaxCount 1 leaves room only for the terminator.
    lstrcpynA(Buf, "zzz", 1);
    EXPECT_STREQ(Buf, "");
    Buf[0] = 'q';
    lstrcpynA(Buf, "zzz", 0);  // nothing to write into
    EXPECT_EQ(Buf[0], 'q');
}

TEST(wsprintfA, FormatsTheSupportedConversions)
{
    struct Case { std::string Got; const char* Expected; };
    char B[1100];
    // The return value is used as the length, so each case also checks that it counts the
    // characters written, terminator excluded.
    auto F = [&B](int N) { return std::string(B, size_t(N)); };
    // As in printf, '-' left-justifies and wins over '0', '#' adds 0x or 0X, and a precision pads
    // digits or cuts strings; a null string prints "(null)", an unknown conversion prints its
    // letter and a lone trailing '%' is kept.
    const Case Cases[] = {
        {F(wsprintfA(B, "\\StringFileInfo\\%04x%04x\\FileVersion", 0x0813, 0x04E4)), "\\StringFileInfo\\081304e4\\FileVersion"},
        {F(wsprintfA(B, "%d|%i|%u|%x|%X", -42, 7, 4294967295u, 255, 255)), "-42|7|4294967295|ff|FF"},
        {F(wsprintfA(B, "%lu %lx %ld", 3000000000u, 0xDEADBEEFu, -5)), "3000000000 deadbeef -5"},
        {F(wsprintfA(B, "[%5d|%-5d|%05d|%-05d]", 42, 42, -42, 42)), "[   42|42   |-0042|42   ]"},
        {F(wsprintfA(B, "[%s|%6s|%-6s|%.2s|%c]", "abc", "abc", "abc", "abc", 'Z')), "[abc|   abc|abc   |ab|Z]"},
        {F(wsprintfA(B, "%#x %#X %.3d", 26, 26, 5)), "0x1a 0X1A 005"},
        {F(wsprintfA(B, "100%% %s", static_cast<const char*>(nullptr))), "100% (null)"},
        {F(wsprintfA(B, "%y%")), "y%"},
        {F(wsprintfA(B, "%d", INT32_MIN)), "-2147483648"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(C.Got, C.Expected);
}

TEST(wsprintfA, NeverWritesMoreThan1024BytesAndTheTerminator)
{
    std::vector<char> Buf(2000, '#');
    const std::string Long(3000, 'x');
    // The 3000 characters are cut at 1024 and followed by a terminator; the byte after stays '#'
    // and "tail" is dropped.
    EXPECT_EQ(wsprintfA(Buf.data(), "%s%s", Long.c_str(), "tail"), 1024);
    EXPECT_EQ(Buf[1023], 'x');
    EXPECT_EQ(Buf[1024], '\0');
    EXPECT_EQ(Buf[1025], '#');
    // A width of 2000 is capped the same way.
    EXPECT_EQ(wsprintfA(Buf.data(), "%2000d", 1), 1024);
    EXPECT_EQ(Buf[1025], '#');
}
