// SPDX-License-Identifier: MIT
#include "platform/win/windows.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

// A null string becomes an empty view, so both comparisons treat a null argument like "".
std::string_view View(LPCSTR S)
{
    return S ? std::string_view(S) : std::string_view();
}

} // namespace

int lstrcmpA(LPCSTR A, LPCSTR B)
{
    return AnsiCompareStr(View(A), View(B));
}

int lstrcmpiA(LPCSTR A, LPCSTR B)
{
    return AnsiCompareText(View(A), View(B));
}

LPSTR lstrcpyA(LPSTR Dst, LPCSTR Src)
{
    if (!Dst || !Src)
        return nullptr;
    return std::strcpy(Dst, Src);
}

LPSTR lstrcpynA(LPSTR Dst, LPCSTR Src, int MaxCount)
{
    if (!Dst || !Src)
        return nullptr;
    // With no room at all, Dst is left as it is, without even a terminator.
    if (MaxCount <= 0)
        return Dst;
    int I = 0;
    // At most MaxCount - 1 characters are copied before the terminator: MaxCount 4 with "hello"
    // gives "hel" and a NUL, 4 bytes.
    for (; I < MaxCount - 1 && Src[I]; ++I)
        Dst[I] = Src[I];
    Dst[I] = '\0';
    return Dst;
}

int lstrlenA(LPCSTR S)
{
    return S ? static_cast<int>(std::strlen(S)) : 0;
}

// ---- wsprintfA ---------------------------------------------------------------------------

namespace {

// Characters stored before the terminator; Finish writes the NUL at index FCount, which can reach
// 1024, so the buffer needs MaxOutput + 1 bytes.
constexpr size_t MaxOutput = 1024;

class Output {
public:
    explicit Output(LPSTR Buffer) : FBuffer(Buffer) {}
    void Put(char C)
    {
        // Characters past the limit are dropped without notice, and the count stops at MaxOutput.
        if (FCount < MaxOutput)
            FBuffer[FCount++] = C;
    }
    void Put(std::string_view S)
    {
        for (char C : S)
            Put(C);
    }
    void Repeat(char C, size_t N)
    {
        for (size_t I = 0; I < N && FCount < MaxOutput; ++I)
            Put(C);
    }
    int Finish()
    {
        FBuffer[FCount] = '\0';
        return static_cast<int>(FCount);
    }

private:
    LPSTR FBuffer;
    size_t FCount = 0;
};

// Flags, width and precision of one conversion; Precision -1 means no precision was given.
struct Conversion {
    bool Left = false;
    bool Zero = false;
    bool Alternate = false;
    size_t Width = 0;
    int Precision = -1;
};

void PutField(Output& Out, const Conversion& S, std::string_view Sign, std::string_view Body)
{
    const size_t Length = Sign.size() + Body.size();
    // Sign and body together count toward the width: width 5 with "-" and "42" gives a Pad of 2.
    const size_t Pad = S.Width > Length ? S.Width - Length : 0;
    if (S.Left) {
        Out.Put(Sign);
        Out.Put(Body);
        Out.Repeat(' ', Pad);
    } else if (S.Zero) {
        Out.Put(Sign);
        Out.Repeat('0', Pad);
        Out.Put(Body);
    } else {
        Out.Repeat(' ', Pad);
        Out.Put(Sign);
        Out.Put(Body);
    }
}

// Digits are built most significant first by prepending remainders. A zero value yields no digits,
// and the minimum then pads it to "0", except with an explicit precision of 0, where "%.0d" of 0
// prints nothing.
std::string Digits(uint32_t V, unsigned Base, bool Upper, int Precision)
{
    const char* Set = Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string R;
    while (V) {
        R.insert(R.begin(), Set[V % Base]);
        V /= Base;
    }
    const size_t Min = Precision < 0 ? 1 : size_t(Precision);
    if (R.size() < Min)
        R.insert(0, Min - R.size(), '0');
    return R;
}

} // namespace

// 'l' and 'h' only say how wide the argument is on Win32, where long has 32 bits: every integer
// argument is read as 32 bits here too, as callers written for that platform pass them.
int wsprintfA(LPSTR Buffer, LPCSTR Format, ...)
{
    if (!Buffer)
        return 0;
    Output Out(Buffer);
    if (!Format)
        return Out.Finish();
    va_list Args;
    va_start(Args, Format);
    for (const char* P = Format; *P; ++P) {
        if (*P != '%') {
            Out.Put(*P);
            continue;
        }
        // Start keeps the '%' so that a conversion cut off by the end of the format can be printed
        // as it stands.
        const char* Start = P++;
        Conversion S;
        for (;; ++P) {
            if (*P == '-')
                S.Left = true;
            else if (*P == '0')
                S.Zero = true;
            else if (*P == '#')
                S.Alternate = true;
            else
                break;
        }
        for (; *P >= '0' && *P <= '9'; ++P)
            S.Width = std::min<size_t>(S.Width * 10 + size_t(*P - '0'), MaxOutput);
        if (*P == '.') {
            S.Precision = 0;
            for (++P; *P >= '0' && *P <= '9'; ++P)
                S.Precision = std::min(S.Precision * 10 + (*P - '0'), int(MaxOutput));
        }
        // At most one 'l' or 'h' is skipped; a second one falls through to the default case and is
        // printed.
        if (*P == 'l' || *P == 'h')
            ++P;
        switch (*P) {
        case 's': {
            LPCSTR Text = va_arg(Args, LPCSTR);
            std::string_view V = Text ? std::string_view(Text) : std::string_view("(null)");
            if (S.Precision >= 0 && V.size() > size_t(S.Precision))
                V = V.substr(0, size_t(S.Precision));
            // The '0' flag is dropped for text, so strings and characters always pad with spaces.
            Conversion Plain = S;
            Plain.Zero = false;
            PutField(Out, Plain, {}, V);
            break;
        }
        case 'c': {
            const char C = static_cast<char>(va_arg(Args, int));
            Conversion Plain = S;
            Plain.Zero = false;
            PutField(Out, Plain, {}, std::string_view(&C, 1));
            break;
        }
        case 'd':
        case 'i': {
            const int32_t V = va_arg(Args, int32_t);
            // The magnitude is taken in unsigned arithmetic so that INT32_MIN negates without
            // overflow: 0u - 0x80000000 is 0x80000000, printed as "2147483648".
            const uint32_t Magnitude = V < 0 ? 0u - uint32_t(V) : uint32_t(V);
            PutField(Out, S, V < 0 ? "-" : "", Digits(Magnitude, 10, false, S.Precision));
            break;
        }
        case 'u':
            PutField(Out, S, {}, Digits(va_arg(Args, uint32_t), 10, false, S.Precision));
            break;
        case 'x':
        case 'X': {
            const uint32_t V = va_arg(Args, uint32_t);
            const bool Upper = *P == 'X';
            // '#' adds the prefix only to a nonzero value; it is passed as the sign, so zero
            // padding comes after it, as in "0x00ff".
            PutField(Out, S, S.Alternate && V ? (Upper ? "0X" : "0x") : "", Digits(V, 16, Upper, S.Precision));
            break;
        }
        case '\0':
            // A lone '%' at the end is printed as it stands.
            Out.Put(std::string_view(Start, size_t(P - Start)));
            // Stepping back lets the loop's ++P land on the terminator, so the loop ends instead
            // of reading past the string.
            --P;
            break;
        default:
            // Unknown conversions print the character itself, as the platform does ("%%" too).
            Out.Put(*P);
            break;
        }
    }
    va_end(Args);
    return Out.Finish();
}
