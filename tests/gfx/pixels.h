// SPDX-License-Identifier: MIT
// Test helpers: surfaces written and compared as rows of characters, one per pixel.
#pragma once

#include "platform/gfx/surface.h"

#include <map>
#include <string>
#include <vector>

namespace gfx::test {

// Each character names a colour through Palette; the rows give the size.
inline Surface FromRows(const std::vector<std::string>& Rows, const std::map<char, Pixel>& Palette, bool Mono = false)
{
    Surface S(int(Rows.empty() ? 0 : Rows[0].size()), int(Rows.size()), 0, Mono);
    for (int Y = 0; Y < S.Height(); ++Y)
        for (int X = 0; X < S.Width(); ++X) S.Set(X, Y, Palette.at(Rows[size_t(Y)][size_t(X)]));
    return S;
}

// The inverse of FromRows; colours missing from the palette show as '?'.
inline std::vector<std::string> ToRows(const Surface& S, const std::map<char, Pixel>& Palette)
{
    std::vector<std::string> Rows;
    for (int Y = 0; Y < S.Height(); ++Y) {
        std::string Row;
        for (int X = 0; X < S.Width(); ++X) {
            char C = '?';
            for (const auto& [Key, Value] : Palette)
                if (Value == S.At(X, Y)) C = Key;
            Row += C;
        }
        Rows.push_back(Row);
    }
    return Rows;
}

} // namespace gfx::test
