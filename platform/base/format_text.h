// SPDX-License-Identifier: MIT
// Fills the texts of strconsts.h: the one formatter behind rtl's Format, header-only so that the
// layers below rtl (gfx, the drivers) fill the same texts the same way.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace base {

namespace detail {

inline void PadText(std::string& Out, const std::string& Text, size_t Width, bool Left, char Fill)
{
    if (Text.size() >= Width) {
        Out += Text;
    } else if (Left) {
        Out += Text;
        Out.append(Width - Text.size(), ' ');
    } else if (Fill == '0' && !Text.empty() && Text[0] == '-') {
        Out += '-';
        Out.append(Width - Text.size(), '0');
        Out.append(Text, 1);
    } else {
        Out.append(Width - Text.size(), Fill);
        Out += Text;
    }
}

} // namespace detail

// Fills Fmt's directives in order from Args: %s takes its argument as it is, %d and %x take a
// decimal integer and write it in decimal or upper-case hex; each may have the flags '-' (pad on
// the right) and '0' (pad with zeros) and a width. %% is a percent sign. False when Fmt is
// malformed or the arguments do not fit it; Out is then incomplete.
inline bool TryFormatText(std::string& Out, const char* Fmt, std::initializer_list<std::string> Args)
{
    Out.clear();
    auto Arg = Args.begin();
    for (const char* P = Fmt; *P; ++P) {
        if (*P != '%') {
            Out += *P;
            continue;
        }
        ++P;
        if (*P == '%') {
            Out += '%';
            continue;
        }
        bool Left = false;
        char Fill = ' ';
        for (; *P == '-' || *P == '0'; ++P) {
            if (*P == '-')
                Left = true;
            else
                Fill = '0';
        }
        size_t Width = 0;
        for (; *P >= '0' && *P <= '9'; ++P)
            Width = Width * 10 + size_t(*P - '0');
        if (Width > 4096 || Arg == Args.end())
            return false;
        const std::string& Value = *Arg++;
        if (*P == 's') {
            detail::PadText(Out, Value, Width, Left, ' ');
            continue;
        }
        if (*P != 'd' && *P != 'x')
            return false;
        int64_t N = 0;
        auto [End, Ec] = std::from_chars(Value.data(), Value.data() + Value.size(), N);
        if (Ec != std::errc() || End != Value.data() + Value.size())
            return false;
        if (*P == 'd') {
            detail::PadText(Out, std::to_string(N), Width, Left, Fill);
        } else {
            char Buf[24];
            std::snprintf(Buf, sizeof Buf, "%llX", static_cast<unsigned long long>(N));
            detail::PadText(Out, Buf, Width, Left, Fill);
        }
    }
    return true;
}

// For formats fixed in our own code: one that does not fit its arguments is a fault of ours.
inline std::string FormatText(const char* Fmt, std::initializer_list<std::string> Args)
{
    std::string Out;
    if (!TryFormatText(Out, Fmt, Args))
        throw std::logic_error(std::string("format \"") + Fmt + "\" does not fit its arguments");
    return Out;
}

} // namespace base
