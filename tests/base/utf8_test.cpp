// SPDX-License-Identifier: MIT
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What old X clients get for the clipboard and the title: one byte per character, '?' for what
// Latin-1 lacks or what is no UTF-8.
TEST(Utf8, Latin1KeepsWhatItCanHold)
{
    const std::pair<std::string, std::string> Cases[] = {
        {"1234 AB", "1234 AB"},
        {"Caf\xC3\xA9 \xC3\xBF", "Caf\xE9 \xFF"},
        {"\xE2\x82\xAC 5 \xE2\x80\x93 6", "? 5 ? 6"},
        {"\xF0\x9F\x98\x80!", "?!"},
        {"a\xFF" "b\xC3", "a?b?"},
        {"", ""},
    };
    for (const auto& [Utf8, Latin1] : Cases) EXPECT_EQ(base::Latin1OfUtf8(Utf8), Latin1) << Utf8;
}

} // namespace

TEST(Utf8, Latin1ReadsBackAsUtf8)
{
    const std::pair<std::string, std::string> Cases[] = {
        {"Caf\xe9", "Caf\xc3\xa9"},
        {"\x80\xff", "\xc2\x80\xc3\xbf"},
        {"plain ascii", "plain ascii"},
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const auto& [Latin1, Utf8] : Cases) {
        EXPECT_EQ(base::Utf8OfLatin1(Latin1), Utf8) << Utf8;
        EXPECT_EQ(base::Latin1OfUtf8(base::Utf8OfLatin1(Latin1)), Latin1) << "there and back";
    }
}
