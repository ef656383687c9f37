// SPDX-License-Identifier: MIT
// Decoding UTF-8, for every layer: the run-time library's conversions and the display driver's
// window titles read text the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Reads the UTF-8 character at Pos (< S.size()) into C and moves past it. False for what is not
// a character: a sequence cut short (Pos moves one byte), or an overlong form, a surrogate or a
// value beyond U+10FFFF (Pos moves past the sequence).
inline bool DecodeUtf8(std::string_view S, size_t& Pos, char32_t& C)
{
    const unsigned char Lead = static_cast<unsigned char>(S[Pos]);
    size_t Len = 0;
    char32_t Min = 0;
    if (Lead < 0x80) {
        Len = 1; C = Lead;
    } else if ((Lead & 0xE0) == 0xC0) {
        Len = 2; C = Lead & 0x1F; Min = 0x80;
    } else if ((Lead & 0xF0) == 0xE0) {
        Len = 3; C = Lead & 0x0F; Min = 0x800;
    } else if ((Lead & 0xF8) == 0xF0) {
        Len = 4; C = Lead & 0x07; Min = 0x10000;
    }
    bool Valid = Len != 0 && Pos + Len <= S.size();
    for (size_t K = 1; Valid && K < Len; ++K) {
        const unsigned char Next = static_cast<unsigned char>(S[Pos + K]);
        if ((Next & 0xC0) != 0x80)
            Valid = false;
        else
            C = (C << 6) | (Next & 0x3F);
    }
    if (!Valid) {
        // A broken sequence costs one byte, so the next lead byte is still seen.
        ++Pos;
        return false;
    }
    Pos += Len;
    return C >= Min && C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
}

// Latin-1 (ICCCM's STRING) of UTF-8 text: characters it cannot hold, and bytes that are no
// UTF-8, become '?'.
inline std::string Latin1OfUtf8(std::string_view Utf8)
{
    std::string Out;
    Out.reserve(Utf8.size());
    for (size_t Pos = 0; Pos < Utf8.size();) {
        char32_t C = 0;
        Out += DecodeUtf8(Utf8, Pos, C) && C < 0x100 ? static_cast<char>(C) : '?';
    }
    return Out;
}

// UTF-8 of Latin-1 text (what an X client offers as STRING): every byte is its own character.
inline std::string Utf8OfLatin1(std::string_view Latin1)
{
    std::string Out;
    Out.reserve(Latin1.size());
    for (char Ch : Latin1) {
        const unsigned char B = static_cast<unsigned char>(Ch);
        if (B < 0x80) {
            Out += Ch;
        } else {
            Out += static_cast<char>(0xC0 | (B >> 6));
            Out += static_cast<char>(0x80 | (B & 0x3F));
        }
    }
    return Out;
}

} // namespace base
