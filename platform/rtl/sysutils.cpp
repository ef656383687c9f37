// SPDX-License-Identifier: MIT
#include "platform/rtl/sysutils.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

// ---- Format ----------------------------------------------------------------------------

namespace {

[[noreturn]] void FormatError(const char* Fmt)
{
    throw EConvertError("Format '" + AnsiString(Fmt) + "' invalid or incompatible with argument");
}

void Pad(AnsiString& Out, const AnsiString& Text, size_t Width, bool Left, char Fill)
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

} // namespace

AnsiString Format(const char* Fmt, std::initializer_list<AnsiString> Args)
{
    AnsiString Out;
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
            FormatError(Fmt);
        const AnsiString& Value = *Arg++;
        switch (*P) {
        case 's':
            Pad(Out, Value, Width, Left, ' ');
            break;
        case 'd': {
            int64_t N = 0;
            auto [End, Ec] = std::from_chars(Value.data(), Value.data() + Value.size(), N);
            if (Ec != std::errc() || End != Value.data() + Value.size())
                FormatError(Fmt);
            Pad(Out, IntToStr(N), Width, Left, Fill);
            break;
        }
        case 'x': {
            int64_t N = 0;
            auto [End, Ec] = std::from_chars(Value.data(), Value.data() + Value.size(), N);
            if (Ec != std::errc() || End != Value.data() + Value.size())
                FormatError(Fmt);
            char Buf[24];
            std::snprintf(Buf, sizeof Buf, "%llX", static_cast<unsigned long long>(N));
            Pad(Out, Buf, Width, Left, Fill);
            break;
        }
        default:
            FormatError(Fmt);
        }
    }
    return Out;
}

// ---- Integers --------------------------------------------------------------------------------

AnsiString IntToStr(int64_t Value)
{
    return std::to_string(Value);
}

// Accepts what the platform's StrToInt does: leading blanks, a sign, decimal or $hex / 0x hex.
bool TryStrToInt(const AnsiString& S, int& Value)
{
    size_t I = 0;
    while (I < S.size() && S[I] == ' ')
        ++I;
    bool Negative = false;
    if (I < S.size() && (S[I] == '-' || S[I] == '+'))
        Negative = S[I++] == '-';
    int Base = 10;
    if (I < S.size() && S[I] == '$') {
        Base = 16;
        ++I;
    } else if (I + 1 < S.size() && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
        Base = 16;
        I += 2;
    }
    if (I == S.size())
        return false;
    uint64_t N = 0;
    auto [End, Ec] = std::from_chars(S.data() + I, S.data() + S.size(), N, Base);
    if (Ec != std::errc() || End != S.data() + S.size())
        return false;
    // Hex spells bit patterns: $FFFFFFFF is -1, as on the platform.
    if (Base == 16 && !Negative) {
        if (N > 0xFFFFFFFFu)
            return false;
        Value = static_cast<int32_t>(static_cast<uint32_t>(N));
        return true;
    }
    const uint64_t Limit = Negative ? uint64_t(std::numeric_limits<int>::max()) + 1 : uint64_t(std::numeric_limits<int>::max());
    if (N > Limit)
        return false;
    Value = Negative ? static_cast<int>(-static_cast<int64_t>(N)) : static_cast<int>(N);
    return true;
}

int StrToInt(const AnsiString& S)
{
    int Value = 0;
    if (!TryStrToInt(S, Value))
        throw EConvertError(Format(RtlText::SInvalidInteger, {S}));
    return Value;
}

// ---- Case -----------------------------------------------------------------------------------------

namespace {

struct CaseTables {
    std::array<unsigned char, 256> Lower{};
    std::array<unsigned char, 256> Upper{};
    constexpr CaseTables()
    {
        for (int C = 0; C < 256; ++C)
            Lower[size_t(C)] = Upper[size_t(C)] = static_cast<unsigned char>(C);
        auto Pair = [this](int U, int L) {
            Lower[size_t(U)] = static_cast<unsigned char>(L);
            Upper[size_t(L)] = static_cast<unsigned char>(U);
        };
        for (int C = 'A'; C <= 'Z'; ++C)
            Pair(C, C + 32);
        for (int C = 0xC0; C <= 0xDE; ++C)
            if (C != 0xD7)  // multiplication sign; its partner slot holds the division sign
                Pair(C, C + 32);
        Pair(0x8A, 0x9A);  // Š š
        Pair(0x8C, 0x9C);  // Œ œ
        Pair(0x8E, 0x9E);  // Ž ž
        Pair(0x9F, 0xFF);  // Ÿ ÿ
    }
};

// Built by the compiler: a lookup per character with no first-use guard.
constexpr CaseTables Tables;

const CaseTables& Cases()
{
    return Tables;
}

} // namespace

char AnsiLowerChar(char C)
{
    return static_cast<char>(Cases().Lower[static_cast<unsigned char>(C)]);
}

char AnsiUpperChar(char C)
{
    return static_cast<char>(Cases().Upper[static_cast<unsigned char>(C)]);
}

AnsiString AnsiLowerCase(std::string_view S)
{
    AnsiString R(S);
    for (char& C : R)
        C = AnsiLowerChar(C);
    return R;
}

AnsiString AnsiUpperCase(std::string_view S)
{
    AnsiString R(S);
    for (char& C : R)
        C = AnsiUpperChar(C);
    return R;
}

// Equal under AnsiCompareText exactly when equal after lower-casing, which is much cheaper.
bool SameText(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (AnsiLowerChar(A[I]) != AnsiLowerChar(B[I]))
            return false;
    return true;
}

AnsiString Trim(std::string_view S)
{
    size_t B = 0, E = S.size();
    while (B < E && static_cast<unsigned char>(S[B]) <= ' ')
        ++B;
    while (E > B && static_cast<unsigned char>(S[E - 1]) <= ' ')
        --E;
    return AnsiString(S.substr(B, E - B));
}

// ---- cp1252 <-> Unicode ------------------------------------------------------------------------------

namespace {

// 0x80-0x9F as Windows-1252 defines them; its five holes stand for themselves.
constexpr char32_t HighBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& Out, char32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

} // namespace

char32_t Cp1252ToCodePoint(unsigned char C)
{
    return C >= 0x80 && C < 0xA0 ? HighBlock[C - 0x80] : char32_t(C);
}

unsigned char CodePointToCp1252(char32_t C)
{
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
        return static_cast<unsigned char>(C);
    for (unsigned I = 0; I < 32; ++I)
        if (HighBlock[I] == C)
            return static_cast<unsigned char>(0x80 + I);
    return 0;
}

std::string Cp1252ToUtf8(std::string_view S)
{
    std::string Out;
    Out.reserve(S.size());
    for (char C : S)
        AppendUtf8(Out, Cp1252ToCodePoint(static_cast<unsigned char>(C)));
    return Out;
}

AnsiString Utf8ToCp1252(std::string_view S)
{
    AnsiString Out;
    Out.reserve(S.size());
    size_t I = 0;
    while (I < S.size()) {
        const unsigned char Lead = static_cast<unsigned char>(S[I]);
        size_t Len = 0;
        char32_t C = 0;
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
        bool Valid = Len != 0 && I + Len <= S.size();
        for (size_t K = 1; Valid && K < Len; ++K) {
            const unsigned char Next = static_cast<unsigned char>(S[I + K]);
            if ((Next & 0xC0) != 0x80)
                Valid = false;
            else
                C = (C << 6) | (Next & 0x3F);
        }
        if (!Valid) {
            // A broken sequence costs one byte, so the next lead byte is still seen.
            Out += '?';
            ++I;
            continue;
        }
        I += Len;
        if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) {
            Out += '?';
            continue;
        }
        const unsigned char B = CodePointToCp1252(C);
        Out += (B != 0 || C == 0) ? static_cast<char>(B) : '?';
    }
    return Out;
}
