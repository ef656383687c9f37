// SPDX-License-Identifier: MIT
#include "platform/rtl/sysutils.h"

#include "platform/base/format_text.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <langinfo.h>
#include <locale.h>

// ---- Format ----------------------------------------------------------------------------

AnsiString Format(const char* Fmt, std::initializer_list<AnsiString> Args)
{
    // Any failure in the base formatter, whether a bad directive or an argument it cannot take,
    // becomes an EConvertError that quotes the format string, and the partly built Out is dropped.
    AnsiString Out;
    if (!base::TryFormatText(Out, Fmt, Args))
        throw EConvertError("Format '" + AnsiString(Fmt) + "' invalid or incompatible with argument");
    return Out;
}

// ---- Integers --------------------------------------------------------------------------------

AnsiString IntToStr(int64_t Value)
{
    // Prints decimal with a leading '-' for negatives and covers the whole int64 range, its
    // minimum included.
    return std::to_string(Value);
}

// Accepts what the platform's StrToInt does: leading blanks, a sign, decimal or $hex / 0x hex.
bool TryStrToInt(const AnsiString& S, int& Value)
{
    // Only spaces are skipped, not tabs, and trailing blanks are refused because from_chars must
    // end exactly at the string's end.
    size_t I = 0;
    while (I < S.size() && S[I] == ' ')
        ++I;
    bool Negative = false;
    // The sign comes before any hex prefix, so "-$10" parses as -16, while "$-10" fails because
    // from_chars on an unsigned value reads no sign.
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
    // An empty or all-blank string, or a sign or prefix with no digits after it, fails here.
    if (I == S.size())
        return false;
    uint64_t N = 0;
    // from_chars stops at the first byte that is not a digit of Base, so End must reach the
    // string's end; a magnitude beyond uint64 gives result_out_of_range and fails.
    auto [End, Ec] = std::from_chars(S.data() + I, S.data() + S.size(), N, Base);
    if (Ec != std::errc() || End != S.data() + S.size())
        return false;
    // Hex spells bit patterns: $FFFFFFFF is -1, as on the platform.
    if (Base == 16 && !Negative) {
        // Example: "$FFFFFFFF" gives N = 0xFFFFFFFF, cast through uint32 to -1; "$80000000" gives
        // INT_MIN; "$100000000" is refused.
        if (N > 0xFFFFFFFFu)
            return false;
        Value = static_cast<int32_t>(static_cast<uint32_t>(N));
        return true;
    }
    // A negative magnitude may be one more than INT_MAX: "-2147483648" gives N = 2147483648 =
    // Limit and becomes INT_MIN, while "2147483648" fails. Negative hex such as "-$10" also takes
    // this path.
    const uint64_t Limit = Negative ? uint64_t(std::numeric_limits<int>::max()) + 1 : uint64_t(std::numeric_limits<int>::max());
    if (N > Limit)
        return false;
    // Negating in int64 keeps N = 2^31 from overflowing int; the result then fits int exactly.
    Value = Negative ? static_cast<int>(-static_cast<int64_t>(N)) : static_cast<int>(N);
    return true;
}

int StrToInt(const AnsiString& S)
{
    int Value = 0;
    if (!TryStrToInt(S, Value))
        throw EConvertError(Format(PlatformText::SInvalidInteger, {S}));
    return Value;
}

// ---- Floating point ------------------------------------------------------------------------

namespace {

// Takes char directly and accepts only the ASCII digits, so bytes above 0x7F need no unsigned cast
// before the test.
bool IsDigitChar(char C) { return C >= '0' && C <= '9'; }

// The "C" locale as an object, so conversions never depend on the process's own locale.
locale_t CLocale()
{
    // Made on the first call under the language's guard for function-local statics, and kept for
    // the life of the process.
    static const locale_t L = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return L;
}

} // namespace

char LocaleDecimalSeparator()
{
    // An empty locale name takes the numeric locale from the environment; newlocale returns null
    // when that locale is not available, and then the point is used.
    locale_t L = newlocale(LC_NUMERIC_MASK, "", locale_t(nullptr));
    if (!L)
        return '.';
    const char* Radix = nl_langinfo_l(RADIXCHAR, L);
    char Sep = '.';
    // A separator of more than one byte (or one our grammar uses otherwise) cannot be typed
    // as one cp1252 character; the point stands in for it.
    if (Radix && Radix[0] && !Radix[1]) {
        // Copied out before freelocale, since Radix points into L's own data.
        const char C = Radix[0];
        // Example: a comma is taken; a digit, sign or 'e' would make the TryStrToFloat grammar
        // ambiguous and is refused, as are a space, a control byte and bytes above 0x7E.
        if (C > ' ' && C < 0x7F && !IsDigitChar(C) && C != '+' && C != '-' && C != 'e' && C != 'E')
            Sep = C;
    }
    freelocale(L);
    return Sep;
}

// Set during this file's dynamic initialization from the environment at start-up; later changes to
// the environment do not update it.
char DecimalSeparator = LocaleDecimalSeparator();

bool TryStrToFloat(const AnsiString& S, Extended& Value, char Separator)
{
    const size_t N = S.size();
    size_t I = 0;
    while (I < N && S[I] == ' ')
        ++I;
    // Rebuilt in the C library's own spelling, which the locale object reads.
    std::string Text;
    // Only pieces checked by this grammar reach strtold_l, so forms it would accept on its own,
    // such as hex, "inf" or "nan", never convert.
    if (I < N && (S[I] == '+' || S[I] == '-'))
        Text += S[I++];
    const size_t IntStart = I;
    while (I < N && IsDigitChar(S[I]))
        ++I;
    const size_t IntDigits = I - IntStart;
    Text.append(S, IntStart, IntDigits);
    // A text such as ",5" with Separator ',' has no integer digits; the added '0' makes the
    // rebuilt text "0.5".
    if (IntDigits == 0)
        Text += '0';
    bool HasSeparator = false;
    size_t FracDigits = 0;
    // The separator is compared as given: with Separator ',' a point is not part of the number and
    // makes the text fail at the final I != N check.
    if (I < N && S[I] == Separator) {
        HasSeparator = true;
        ++I;
        const size_t FracStart = I;
        while (I < N && IsDigitChar(S[I]))
            ++I;
        FracDigits = I - FracStart;
        Text += '.';
        Text.append(S, FracStart, FracDigits);
    }
    // Only a sign, or nothing, fails here; a lone separator passes, e.g. "," rebuilds as "0." and
    // reads as zero.
    if (IntDigits == 0 && FracDigits == 0 && !HasSeparator)
        return false;
    if (I < N && (S[I] == 'E' || S[I] == 'e')) {
        Text += 'e';
        ++I;
        if (I < N && (S[I] == '+' || S[I] == '-'))
            Text += S[I++];
        const size_t ExpStart = I;
        while (I < N && IsDigitChar(S[I]))
            ++I;
        // An exponent marker needs at least one digit: "1e" and "1e+" fail.
        if (I == ExpStart)
            return false;
        Text.append(S, ExpStart, I - ExpStart);
    }
    while (I < N && S[I] == ' ')
        ++I;
    // Any byte left over, such as a tab, a second separator or a grouping mark, makes the whole
    // text fail.
    if (I != N)
        return false;
    char* End = nullptr;
    // Parsed under the fixed "C" locale, so '.' is the radix whatever locale the process has.
    const Extended V = strtold_l(Text.c_str(), &End, CLocale());
    // Overflow to infinity is refused; errno is not consulted, so an underflow to zero or a
    // denormal is accepted as strtold_l returns it.
    if (End != Text.c_str() + Text.size() || std::isinf(V))
        return false;
    Value = V;
    return true;
}

Extended StrToFloat(const AnsiString& S, char Separator)
{
    Extended Value = 0;
    if (!TryStrToFloat(S, Value, Separator))
        throw EConvertError(Format(PlatformText::SInvalidFloat, {S}));
    return Value;
}

AnsiString FloatToStrF(Extended Value, TFloatFormat, int Precision, int Digits, char Separator)
{
    // The sign is read before the special cases so that -INF and -NAN keep it; a negative zero
    // still prints as "0" below.
    const bool Negative = std::signbit(Value);
    if (std::isnan(Value))
        return Negative ? "-NAN" : "NAN";
    if (std::isinf(Value))
        return Negative ? "-INF" : "INF";
    if (Value == 0)
        return "0";
    // Arguments out of range are clamped, not refused: Precision 0 acts as 1, and Digits 7 acts as
    // 4.
    Precision = std::clamp(Precision, 1, 18);
    Digits = std::clamp(Digits, 0, 4);

    // Forty digits hold the value closely enough to see whether it lies on a half.
    char Buf[80];
    // Scientific form with one digit before the point and 39 after; the loop keeps those 40 digits
    // and skips the point, e.g. 12345.678 gives "12345678000..." and exponent 4.
    std::snprintf(Buf, sizeof Buf, "%.39Le", std::fabs(Value));
    std::string Mantissa;
    const char* P = Buf;
    for (; *P && *P != 'e'; ++P)
        if (IsDigitChar(*P))
            Mantissa += *P;
    // atoi reads the signed exponent after 'e': "+04" is 4 and "-05" is -5.
    int Exponent = *P ? std::atoi(P + 1) : 0;

    std::string Sig = Mantissa.substr(0, size_t(Precision));
    // Mantissa has 40 digits and Precision is at most 18, so Mantissa[Precision] is the first
    // digit dropped; 5 or more rounds up, which on the absolute value means halves away from zero.
    if (Mantissa[size_t(Precision)] >= '5') {
        int K = Precision - 1;
        // Trailing 9s carry: with Precision 3 and mantissa "9996...", Sig "999" becomes "000", K
        // falls to -1, and the else branch makes "100" with the exponent one higher.
        for (; K >= 0 && Sig[size_t(K)] == '9'; --K)
            Sig[size_t(K)] = '0';
        if (K >= 0) {
            ++Sig[size_t(K)];
        } else {
            Sig.insert(Sig.begin(), '1');
            Sig.pop_back();
            ++Exponent;
        }
    }
    // Trailing zeros go, but one digit always stays, so Sig is never empty.
    while (Sig.size() > 1 && Sig.back() == '0')
        Sig.pop_back();

    AnsiString Out = Negative ? "-" : "";
    // Fixed notation when the exponent lies in -4 to Precision-1: with Precision 7, 1234567
    // (exponent 6) prints fixed, while 12345678 (exponent 7) rounds to Sig "1234568" and prints
    // "1.234568E7".
    if (Exponent >= -4 && Exponent < Precision) {
        if (Exponent >= 0) {
            const size_t IntLen = size_t(Exponent) + 1;
            // Every significant digit falls before the separator, so zeros pad the rest and no
            // separator is written: Sig "12" at exponent 3 gives "1200".
            if (Sig.size() <= IntLen) {
                Out += Sig;
                Out.append(IntLen - Sig.size(), '0');
            } else {
                Out.append(Sig, 0, IntLen);
                Out += Separator;
                Out.append(Sig, IntLen);
            }
        } else {
            // Below one: exponent -3 and Sig "25" give "0", the separator, then -Exponent-1 = 2
            // zeros and "25", i.e. "0.0025".
            Out += '0';
            Out += Separator;
            Out.append(size_t(-Exponent - 1), '0');
            Out += Sig;
        }
    } else {
        Out += Sig[0];
        if (Sig.size() > 1) {
            Out += Separator;
            Out.append(Sig, 1);
        }
        Out += 'E';
        if (Exponent < 0)
            Out += '-';
        const std::string E = std::to_string(std::abs(Exponent));
        // The exponent's digits, without its sign, are padded to Digits places: with Digits 2,
        // exponent 5 gives "E05" and exponent -5 gives "E-05".
        if (int(E.size()) < Digits)
            Out.append(size_t(Digits) - E.size(), '0');
        Out += E;
    }
    return Out;
}

float ExtendedToSingle(Extended Value)
{
    // A NaN becomes a single-precision quiet NaN with the same sign; its payload is not carried
    // over.
    if (std::isnan(Value))
        return std::copysign(std::numeric_limits<float>::quiet_NaN(), std::signbit(Value) ? -1.0f : 1.0f);
    // Halfway between the largest single and 2^128 and beyond rounds to infinity.
    constexpr Extended Overflow = 0x1.ffffffp127L;
    constexpr float Max = std::numeric_limits<float>::max();
    // Values from halfway between the largest single and 2^128 upward round to infinity under
    // round-to-nearest, so they are mapped to it directly.
    if (Value >= Overflow)
        return std::numeric_limits<float>::infinity();
    if (Value <= -Overflow)
        return -std::numeric_limits<float>::infinity();
    // Values between the largest single and that halfway point round down to it; clamping gives
    // that result and keeps static_cast within the float range, where the conversion is defined.
    if (Value > Max)
        return Max;
    if (Value < -Max)
        return -Max;
    return static_cast<float>(Value);
}

// ---- Case -----------------------------------------------------------------------------------------

namespace {

// Two 256-entry maps built at compile time: every byte starts as itself, then each upper/lower
// pair is linked both ways, so non-letters and letters without a partner map to themselves.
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
        // Upper 0xC0 to 0xDE pair with lower 0xE0 to 0xFE, 32 apart as in ASCII; skipping 0xD7
        // leaves it and 0xF7 mapped to themselves.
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
    // The byte is read as unsigned first, so chars above 0x7F index slots 128 to 255 rather than a
    // negative one.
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
    // The mapping is one byte for one byte, so texts of different lengths can never be equal.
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
    // Every byte up to and including the space counts as blank here, tabs and line breaks
    // included, unlike the number parsers, which skip only spaces; the unsigned cast keeps bytes
    // above 0x7F.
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
    // Encodes one code point in one to four bytes by size class, e.g. 0x20AC takes three: E2 82
    // AC.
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
    // Only 0x80 to 0x9F go through the table; every other byte has the same number as its code
    // point.
    return C >= 0x80 && C < 0xA0 ? HighBlock[C - 0x80] : char32_t(C);
}

unsigned char CodePointToCp1252(char32_t C)
{
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
        return static_cast<unsigned char>(C);
    // Anything else is searched for among the 32 high-block entries; a miss returns 0, which
    // callers must tell apart from U+0000 itself.
    for (unsigned I = 0; I < 32; ++I)
        if (HighBlock[I] == C)
            return static_cast<unsigned char>(0x80 + I);
    return 0;
}

std::string Cp1252ToUtf8(std::string_view S)
{
    std::string Out;
    // Reserves one byte per input byte; bytes from 0x80 up take two or three, so the string may
    // still grow.
    Out.reserve(S.size());
    for (char C : S)
        AppendUtf8(Out, Cp1252ToCodePoint(static_cast<unsigned char>(C)));
    return Out;
}

bool DecodeUtf8(std::string_view S, size_t& Pos, char32_t& C) { return base::DecodeUtf8(S, Pos, C); }

AnsiString Utf8ToCp1252(std::string_view S)
{
    AnsiString Out;
    Out.reserve(S.size());
    size_t I = 0;
    while (I < S.size()) {
        char32_t C = 0;
        if (!DecodeUtf8(S, I, C)) {
            Out += '?';
            continue;
        }
        const unsigned char B = CodePointToCp1252(C);
        // A zero from CodePointToCp1252 means no byte, except for U+0000, which really is byte 0
        // and is kept.
        Out += (B != 0 || C == 0) ? static_cast<char>(B) : '?';
    }
    return Out;
}
