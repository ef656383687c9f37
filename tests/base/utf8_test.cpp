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
