// SPDX-License-Identifier: MIT
// The Dutch locale's word sort over cp1252, as the platform's CompareString does it: texts are
// compared level by level, and a later level only decides between texts equal on all earlier
// ones: (1) base letters, digits and symbols, (2) accents, (3) case, (4) the hyphens,
// apostrophes and control characters that the first three levels skip, (5) the bytes.
#include "platform/rtl/sysutils.h"

#include <array>
#include <cstring>

namespace {

// The enumerator order is the level-2 key: Mark compares as a number, so an unaccented letter
// (None, 0) sorts before Acute, Acute before Grave, and so on. Reordering these values changes how
// accented words sort.
enum Accent : uint8_t {
    None, Acute, Grave, Circumflex, Diaeresis, Tilde, Ring, Cedilla, Caron, Stroke, Ligature, Raised, Other
};

// Primary holds one key per collation element. Count says how many elements the byte gives: 1, or
// 2 when a second primary is set. Upper is 1 for a capital, so lower case wins a tie on level 3.
struct Weight {
    uint16_t Primary[2] = {0, 0};
    uint8_t Count = 0;  // 0: ignored on levels 1-3
    uint8_t Mark = None;
    uint8_t Upper = 0;
};

// Symbols take ranks counting up from 1, so they stay below every digit only while the symbol
// string holds fewer than 199 bytes. Digits 200-209 stay below letters from 300.
constexpr uint16_t DigitBase = 200;
constexpr uint16_t LetterBase = 300;  // 'a'; then 'b' ... 'z', thorn, micro sign

class Table {
public:
    Table()
    {
        // Symbols in their sort order; every byte not named here nor set below stays ignorable.
        static const char* const Symbols =
            " \xA0_,;:!\xA1?\xBF.\x85\xB7\"\x93\x94\x84\x91\x82\xAB\xBB\x8B\x9B()[]{}\xA7\xB6@*/\\&#%\x89\x86\x87\x95"
            "`\xB4\x98^\x88\xAF\xA8\xB0\xB8\xA9\xAE\x99+\xB1<=>\xAC\xD7\xF7|\xA6~\x96\x97\xA4\xA2$\xA3\xA5\x80\xBC\xBD\xBE";
        // Each symbol's rank is its position in the string plus one, so the string's order is the
        // symbols' level-1 order.
        uint16_t Rank = 1;
        for (const char* P = Symbols; *P; ++P)
            Set(static_cast<unsigned char>(*P), Rank++, 0, None, 0);
        for (int D = 0; D < 10; ++D)
            Set(static_cast<unsigned char>('0' + D), uint16_t(DigitBase + D), 0, None, 0);
        // These three bytes share the primaries of the digits 1, 2 and 3 and differ only by the
        // Raised mark. They tie with the plain digit on level 1 and sort after it on level 2.
        Set(0xB9, DigitBase + 1, 0, Raised, 0);
        Set(0xB2, DigitBase + 2, 0, Raised, 0);
        Set(0xB3, DigitBase + 3, 0, Raised, 0);
        // Both cases get the same primary, and only Upper differs: "a" against "A" ties on levels
        // 1 and 2, then 0 < 1 on level 3 puts "a" first.
        for (int L = 0; L < 26; ++L) {
            Set(static_cast<unsigned char>('a' + L), Letter(char('a' + L)), 0, None, 0);
            Set(static_cast<unsigned char>('A' + L), Letter(char('a' + L)), 0, None, 1);
        }
        // Accented letters: lower-case byte, upper-case byte (0: none), base letter, accent.
        struct Accented { unsigned char Lower, Upper; char Base; Accent Mark; };
        static const Accented Letters[] = {
            {0xE0, 0xC0, 'a', Grave}, {0xE1, 0xC1, 'a', Acute}, {0xE2, 0xC2, 'a', Circumflex},
            {0xE3, 0xC3, 'a', Tilde}, {0xE4, 0xC4, 'a', Diaeresis}, {0xE5, 0xC5, 'a', Ring},
            {0xE7, 0xC7, 'c', Cedilla}, {0xE8, 0xC8, 'e', Grave}, {0xE9, 0xC9, 'e', Acute},
            {0xEA, 0xCA, 'e', Circumflex}, {0xEB, 0xCB, 'e', Diaeresis}, {0xEC, 0xCC, 'i', Grave},
            {0xED, 0xCD, 'i', Acute}, {0xEE, 0xCE, 'i', Circumflex}, {0xEF, 0xCF, 'i', Diaeresis},
            {0xF0, 0xD0, 'd', Other}, {0xF1, 0xD1, 'n', Tilde}, {0xF2, 0xD2, 'o', Grave},
            {0xF3, 0xD3, 'o', Acute}, {0xF4, 0xD4, 'o', Circumflex}, {0xF5, 0xD5, 'o', Tilde},
            {0xF6, 0xD6, 'o', Diaeresis}, {0xF8, 0xD8, 'o', Stroke}, {0xF9, 0xD9, 'u', Grave},
            {0xFA, 0xDA, 'u', Acute}, {0xFB, 0xDB, 'u', Circumflex}, {0xFC, 0xDC, 'u', Diaeresis},
            {0xFD, 0xDD, 'y', Acute}, {0xFF, 0x9F, 'y', Diaeresis}, {0x9A, 0x8A, 's', Caron},
            {0x9E, 0x8E, 'z', Caron}, {0x83, 0, 'f', Other}, {0xAA, 0, 'a', Raised}, {0xBA, 0, 'o', Raised},
        };
        // An entry's lower and upper byte share the base letter's primary and the accent. An entry
        // with Upper 0 sets only its lower byte.
        for (const Accented& A : Letters) {
            Set(A.Lower, Letter(A.Base), 0, A.Mark, 0);
            if (A.Upper)
                Set(A.Upper, Letter(A.Base), 0, A.Mark, 1);
        }
        // A second primary makes Count 2, so these bytes walk as two elements and compare on level
        // 1 like the two-letter sequence. The level-2 key ignores Sub, so the Ligature mark is
        // compared for both elements.
        Set(0xE6, Letter('a'), Letter('e'), Ligature, 0);  // æ
        Set(0xC6, Letter('a'), Letter('e'), Ligature, 1);  // Æ
        Set(0x9C, Letter('o'), Letter('e'), Ligature, 0);  // œ
        Set(0x8C, Letter('o'), Letter('e'), Ligature, 1);  // Œ
        Set(0xDF, Letter('s'), Letter('s'), Ligature, 0);  // ß
        // LetterBase + 26 and + 27 come right after 'z' (LetterBase + 25), so these sort after
        // every z.
        Set(0xFE, LetterBase + 26, 0, None, 0);            // þ
        Set(0xDE, LetterBase + 26, 0, None, 1);            // Þ
        Set(0xB5, LetterBase + 27, 0, None, 0);            // µ
    }

    // Every byte has an entry; a byte never passed to Set keeps the zeroed Weight, whose Count 0
    // makes it ignorable.
    const Weight& operator[](unsigned char C) const { return FWeights[C]; }

private:
    static uint16_t Letter(char C) { return uint16_t(LetterBase + (C - 'a')); }
    // Count comes from P1 alone. This works because every primary a caller passes as P1 is a
    // letter value of 300 or more, never 0.
    void Set(unsigned char C, uint16_t P0, uint16_t P1, Accent Mark, uint8_t Upper)
    {
        Weight& W = FWeights[C];
        W.Primary[0] = P0;
        W.Primary[1] = P1;
        W.Count = P1 ? 2 : 1;
        W.Mark = Mark;
        W.Upper = Upper;
    }
    std::array<Weight, 256> FWeights{};
};

// A function-local static: the table is built once, on first use, with thread-safe initialisation.
const Table& Weights()
{
    static const Table T;
    return T;
}

// Walks the collation elements of a text (a ligature gives two), skipping ignorable bytes.
class Elements {
public:
    // Skipping in the constructor ensures Current never refers to an ignorable byte, including
    // when the text starts with one.
    explicit Elements(std::string_view S) : FText(S) { Skip(); }
    bool AtEnd() const { return FIndex >= FText.size(); }
    const Weight& Current() const { return Weights()[static_cast<unsigned char>(FText[FIndex])]; }
    int Sub() const { return FSub; }
    // Within a two-element byte, Next only moves Sub from 0 to 1. The following call resets Sub,
    // moves to the next byte and skips any ignorable bytes.
    void Next()
    {
        if (++FSub >= Current().Count) {
            FSub = 0;
            ++FIndex;
            Skip();
        }
    }

private:
    void Skip()
    {
        while (FIndex < FText.size() && Weights()[static_cast<unsigned char>(FText[FIndex])].Count == 0)
            ++FIndex;
    }
    std::string_view FText;
    size_t FIndex = 0;
    int FSub = 0;
};

// Both texts are walked in step, and the first differing key decides. If one runs out first, it
// sorts first: "ab" against "abc" gives -1 once the two shared elements tie.
template <class KeyFn>
int CompareLevel(std::string_view A, std::string_view B, KeyFn Key)
{
    Elements EA(A), EB(B);
    for (;; EA.Next(), EB.Next()) {
        if (EA.AtEnd() || EB.AtEnd())
            return EA.AtEnd() == EB.AtEnd() ? 0 : (EA.AtEnd() ? -1 : 1);
        const int KA = Key(EA.Current(), EA.Sub());
        const int KB = Key(EB.Current(), EB.Sub());
        if (KA != KB)
            return KA < KB ? -1 : 1;
    }
}

// The skipped characters, each with the number of elements before it: fewer skipped
// characters sort first, so "coop" comes just before "co-op".
struct Skipped {
    // Position counts collation elements, not bytes, so a ligature before a hyphen counts as two.
    std::string_view Text;
    size_t Index = 0;
    int Position = 0;
    // Index and Position persist between calls, so each call resumes after the last skipped byte
    // it returned and keeps counting elements from there.
    bool Next(int& Pos, unsigned char& C)
    {
        for (; Index < Text.size(); ++Index) {
            const unsigned char B = static_cast<unsigned char>(Text[Index]);
            const int N = Weights()[B].Count;
            if (N == 0) {
                Pos = Position;
                C = B;
                ++Index;
                return true;
            }
            Position += N;
        }
        return false;
    }
};

// A text with fewer skipped bytes sorts first. Otherwise the earlier position decides, then the
// byte: "-ab" (position 0) sorts before "a-b" (position 1).
int CompareSkipped(std::string_view A, std::string_view B)
{
    Skipped SA{A}, SB{B};
    for (;;) {
        int PA = 0, PB = 0;
        unsigned char CA = 0, CB = 0;
        const bool HA = SA.Next(PA, CA);
        const bool HB = SB.Next(PB, CB);
        if (!HA || !HB)
            return HA == HB ? 0 : (HA ? 1 : -1);
        if (PA != PB)
            return PA < PB ? -1 : 1;
        if (CA != CB)
            return CA < CB ? -1 : 1;
    }
}

// Each level runs only when every earlier level returned 0. With IgnoreCase the case level is left
// out, and the byte level compares lowered bytes.
int Collate(std::string_view A, std::string_view B, bool IgnoreCase)
{
    if (int R = CompareLevel(A, B, [](const Weight& W, int Sub) { return int(W.Primary[Sub]); }))
        return R;
    if (int R = CompareLevel(A, B, [](const Weight& W, int) { return int(W.Mark); }))
        return R;
    if (!IgnoreCase)
        if (int R = CompareLevel(A, B, [](const Weight& W, int) { return int(W.Upper); }))
            return R;
    if (int R = CompareSkipped(A, B))
        return R;
    // The byte level makes the result 0 only for texts whose bytes are identical, or identical
    // after AnsiLowerChar when case is ignored. A shorter text that is a prefix of the other sorts
    // first.
    const size_t N = A.size() < B.size() ? A.size() : B.size();
    for (size_t I = 0; I < N; ++I) {
        unsigned char CA = static_cast<unsigned char>(A[I]);
        unsigned char CB = static_cast<unsigned char>(B[I]);
        if (IgnoreCase) {
            CA = static_cast<unsigned char>(AnsiLowerChar(static_cast<char>(CA)));
            CB = static_cast<unsigned char>(AnsiLowerChar(static_cast<char>(CB)));
        }
        if (CA != CB)
            return CA < CB ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

} // namespace

// Returns -1, 0 or 1, and takes case into account on level 3 and on the byte level.
int AnsiCompareStr(std::string_view A, std::string_view B)
{
    return Collate(A, B, false);
}

// Case-insensitive: the level-3 case key is skipped, and bytes are lowered with AnsiLowerChar
// before the final comparison.
int AnsiCompareText(std::string_view A, std::string_view B)
{
    return Collate(A, B, true);
}
