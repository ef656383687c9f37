// SPDX-License-Identifier: MIT
#include "app/LineReader.h"

#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One recorded message box call: its text, caption and style flags.
struct Warning { std::string Text, Caption; UINT Type; };

// Runs a TLineIterator over an in-memory stream of Bytes and collects each line it yields, while a
// hook records any message box instead of showing it; when Warnings is null the recorded boxes are
// dropped.
std::vector<std::string> ReadLines(const std::string& Bytes, std::vector<Warning>* Warnings = nullptr)
{
    std::vector<Warning> Seen;
    GetUserHooks().MessageBox = [&](HWND, LPCSTR Text, LPCSTR Caption, UINT Type) {
        Seen.push_back({Text, Caption, Type});
        return IDOK;
    };
    TMemoryStream Stream(Bytes);
    auto It = std::make_unique<TLineIterator>(Stream);
    std::vector<std::string> Lines;
    // Line is copied before the iterator is advanced, and reading stops at the first position
    // where Valid is false.
    for (; It->Valid; ++*It) Lines.emplace_back(It->Line);
    // The hook captures the local Seen by reference, so it is cleared before Seen goes out of
    // scope.
    GetUserHooks().MessageBox = nullptr;
    if (Warnings) *Warnings = Seen;
    return Lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(LineReader, CutsLinesAsTheFileFormatSays)
{
    struct Case { const char* Name; std::string Bytes; Lines Expected; };
    const std::vector<Case> Cases = {
        {"CR LF lines, no extra line after the last", "Amsterdam\t1011\r\nUtrecht\t3511\r\n",
         {"Amsterdam\t1011", "Utrecht\t3511"}},
        {"last line without a line end is whole", "Amsterdam\t1011\r\nUtrecht\t3511", {"Amsterdam\t1011", "Utrecht\t3511"}},
        {"a CR followed by another byte loses that byte", "a\t1\rXb\t2", {"a\t1", "b\t2"}},
        {"a NUL ends a line like a CR", std::string("a\t1\0Xb\t2", 8), {"a\t1", "b\t2"}},
        {"a lone LF is not a line end", "a\nb\t1\r\n", {"a\nb\t1"}},
        {"a line made of a tab", "\t\r\n", {"\t"}},
        {"an empty line", "\r\na\t1\r\n", {"", "a\t1"}},
        {"a final lone CR", "a\t1\r", {"a\t1"}},
        {"empty file", "", {}},
    };
    // The case name is streamed so a failure says which case broke.
    for (const Case& C : Cases) EXPECT_EQ(ReadLines(C.Bytes), C.Expected) << C.Name;
}

TEST(LineReader, ReadsAFileOfExactlyTheLimitWhole)
{
    // 50000 bytes, the last line without a line end: its terminator goes in the spare byte.
    std::string Line = std::string(44, 'x') + "\t1234\r\n";  // 51 bytes with CR LF
    std::string Bytes;
    while (Bytes.size() + Line.size() <= 50000) Bytes += Line;
    // 980 lines of 51 bytes make 49980 bytes (a 981st would reach 50031), so Last is "Laatste\t"
    // plus 12 nines: 20 bytes, 50000 in all.
    std::string Last = "Laatste\t" + std::string(50000 - Bytes.size() - 8, '9');
    Bytes += Last;
    ASSERT_EQ(Bytes.size(), 50000u);
    std::vector<Warning> Warnings;
    Lines Read = ReadLines(Bytes, &Warnings);
    EXPECT_TRUE(Warnings.empty());
    ASSERT_FALSE(Read.empty());
    EXPECT_EQ(Read.back(), Last);
    // 50000 / 51 is 980 full lines, plus the unterminated last one: 981.
    EXPECT_EQ(Read.size(), Bytes.size() / Line.size() + 1);
}

TEST(LineReader, RefusesAFileOneByteOverTheLimitWithOneWarning)
{
    std::vector<Warning> Warnings;
    // 50001 bytes is one over the 50000 limit: nothing is read and exactly one warning is given.
    Lines Read = ReadLines(std::string(50001, 'a'), &Warnings);
    EXPECT_TRUE(Read.empty());
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(Warnings[0].Text, "File too large for buffer");
    EXPECT_EQ(Warnings[0].Caption, "Error");
    EXPECT_EQ(Warnings[0].Type, UINT(MB_OK | MB_ICONWARNING));
}

TEST(LineReader, TrustsOnlyTheBytesActuallyRead)
{
    // A stream that claims more than it delivers (a file that shrank after it was measured).
    struct ShrinkingStream : TMemoryStream {
        using TMemoryStream::TMemoryStream;
        // Each Read delivers at most 5 bytes, whatever the stream says its size is.
        int32_t Read(void* Buffer, int32_t Count) override { return TMemoryStream::Read(Buffer, std::min(Count, 5)); }
    } Stream(std::string("ab\t1\r\ncd\t2\r\n"));
    auto It = std::make_unique<TLineIterator>(Stream);
    // Size is the count Read returned, 5, and the bytes "ab\t1\r" hold one whole line and nothing
    // after it.
    EXPECT_EQ(It->Size, 5);
    ASSERT_TRUE(It->Valid);
    EXPECT_STREQ(It->Line, "ab\t1");
    ++*It;
    EXPECT_FALSE(It->Valid);
}

TEST(LineReader, SplitsAtTheFirstTab)
{
    struct Case { const char* Line; bool Ok; const char* Name; const char* Code; };
    const Case Cases[] = {
        {"Amsterdam\t1011", true, "Amsterdam", "1011"},
        {"a\tb\tc", true, "a", "b\tc"},
        {"\t", true, "", ""},
        {" Bergen (NH) \t 1861 ", true, " Bergen (NH) ", " 1861 "},
        {"no tab", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& C : Cases) {
        AnsiString Name, Code;
        // Everything after the first tab is the code, further tabs included; spaces on either side
        // are kept, and a line without a tab fails.
        EXPECT_EQ(SplitPlaceLine(C.Line, Name, Code), C.Ok) << C.Line;
        // Name and Code are only checked when the split succeeds.
        if (!C.Ok) continue;
        EXPECT_EQ(Name, C.Name);
        EXPECT_EQ(Code, C.Code);
    }
}
