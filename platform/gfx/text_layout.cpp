// SPDX-License-Identifier: MIT
// DrawText's layout rules: prefixes, paragraphs, word breaks, alignment.
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

namespace gfx {

namespace {

// UnderlineIndex is a byte index into Text after the prefixes are removed, or -1 when the
// paragraph has no accelerator.
struct Paragraph {
    std::string Text;
    int UnderlineIndex = -1;
};

// Tab stops every eight columns.
std::string ExpandTabs(std::string_view Text)
{
    std::string Out;
    int Column = 0;
    for (char C : Text) {
        if (C == '\t') {
            // The do-while always adds at least one space, so "ab\tc" gets six spaces (columns 2
            // to 8), and a tab at column 8 gets eight; CR and LF reset the column so each line
            // counts from its own start.
            do {
                Out += ' ';
                ++Column;
            } while (Column % 8);
        } else {
            Out += C;
            Column = (C == '\r' || C == '\n') ? 0 : Column + 1;
        }
    }
    return Out;
}

std::vector<std::string_view> SplitParagraphs(std::string_view Text, bool SingleLine)
{
    std::vector<std::string_view> Result;
    if (SingleLine) {
        Result.push_back(Text);
        return Result;
    }
    // CR LF is one break, a lone CR or LF is one each, so "a\r\n\nb" gives "a", "", "b"; empty
    // text gives no paragraphs and therefore no lines.
    size_t Start = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '\r' && Text[I] != '\n') continue;
        Result.push_back(Text.substr(Start, I - Start));
        if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
        Start = I + 1;
    }
    // A final line break does not open another line.
    if (Start < Text.size()) Result.push_back(Text.substr(Start));
    return Result;
}

// '&x' marks x as the accelerator (only the first one in the text is underlined), '&&' is a
// literal '&', a lone '&' at the end vanishes.
Paragraph StripPrefixes(std::string_view Text, uint32_t Flags, bool& Underlined)
{
    Paragraph P;
    if (Flags & tfNoPrefix) {
        P.Text = Text;
        return P;
    }
    // Underlined comes by reference from LayoutText and is shared by all paragraphs; any later
    // '&x' only loses its '&'. With tfHidePrefix the first accelerator still sets the flag, but no
    // index is recorded.
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '&') {
            P.Text += Text[I];
            continue;
        }
        if (I + 1 >= Text.size()) break;
        if (Text[I + 1] == '&') {
            P.Text += '&';
            ++I;
        } else if (!Underlined) {
            Underlined = true;
            // The index is the current length, which is where x lands when the next pass appends
            // it: "&File" gives 0.
            if (!(Flags & tfHidePrefix)) P.UnderlineIndex = int(P.Text.size());
        }
    }
    return P;
}

struct Span {
    size_t Begin = 0;
    size_t End = 0;
};

// Greedy breaking at spaces; the spaces at a break are dropped. A word that does not fit on
// a line of its own breaks at the character that overflows (at least one per line).
std::vector<Span> BreakWords(const std::string& Text, const std::vector<int>& Adv, int BoxWidth)
{
    std::vector<Span> Lines;
    const size_t N = Text.size();
    size_t Pos = 0;
    do {
        int Width = 0;
        size_t I = Pos;
        size_t LastSpace = std::string::npos;
        // Spaces add their advance but never trigger the overflow test. With a box of 50 and
        // 10-pixel characters, "aaa bbb" runs to width 50 and stops at the second b (I = 5),
        // giving {0,3} "aaa", then {4,7} "bbb".
        while (I < N) {
            if (Text[I] == ' ') LastSpace = I;
            else if (Width + Adv[I] > BoxWidth) break;
            Width += Adv[I];
            ++I;
        }
        // The do-while runs at least once, so an empty paragraph still yields one empty span and
        // therefore one line.
        if (I >= N) {
            Lines.push_back({Pos, N});
            break;
        }
        size_t End = LastSpace;
        if (End != std::string::npos)
            while (End > Pos && Text[End - 1] == ' ') --End;
        size_t Next;
        if (LastSpace != std::string::npos && End > Pos) {
            Next = LastSpace + 1;
        } else {
            // This is a forced break: it cuts at the overflowing character, or keeps a single
            // character when even the first one is too wide, so Pos always moves forward.
            End = I > Pos ? I : Pos + 1;
            Next = End;
        }
        Lines.push_back({Pos, End});
        Pos = Next;
        while (Pos < N && Text[Pos] == ' ') ++Pos;
    } while (Pos < N);
    return Lines;
}

int SumOf(const std::vector<int>& Adv, size_t Begin, size_t End)
{
    int W = 0;
    for (size_t I = Begin; I < End; ++I) W += Adv[I];
    return W;
}

// Cuts the line so that it and "..." fit the box.
void AddEllipsis(const Font& F, TextLine& L, int BoxWidth)
{
    const std::vector<int> Adv = F.Advances(L.Text);
    const int Dots = F.TextWidth("...");
    size_t Keep = 0;
    int W = 0;
    while (Keep < L.Text.size() && W + Adv[Keep] + Dots <= BoxWidth) W += Adv[Keep++];
    L.Text = L.Text.substr(0, Keep) + "...";
    L.Width = W + Dots;
    if (L.UnderlineIndex >= int(Keep)) L.UnderlineIndex = -1;
}

} // namespace

TextLayout LayoutText(const Font& F, std::string_view Text, int BoxWidth, int BoxHeight, uint32_t Flags)
{
    TextLayout Layout;
    const bool SingleLine = Flags & tfSingleLine;
    const bool WordBreak = (Flags & tfWordBreak) && !SingleLine;
    const int LineHeight = F.Metrics().Height;
    // Expanded owns the expanded bytes, so the Text view that points at it stays valid for the
    // rest of the function.
    std::string Expanded;
    if (Flags & tfExpandTabs) {
        Expanded = ExpandTabs(Text);
        Text = Expanded;
    }

    bool Underlined = false;
    for (std::string_view Raw : SplitParagraphs(Text, SingleLine)) {
        const Paragraph P = StripPrefixes(Raw, Flags, Underlined);
        const std::vector<int> Adv = F.Advances(P.Text);
        std::vector<Span> Spans;
        if (WordBreak) Spans = BreakWords(P.Text, Adv, BoxWidth);
        else Spans.push_back({0, P.Text.size()});
        for (const Span& S : Spans) {
            TextLine L;
            L.Text = P.Text.substr(S.Begin, S.End - S.Begin);
            L.Width = SumOf(Adv, S.Begin, S.End);
            // A line gets the accelerator only if it falls inside the line's span, counted from
            // the line start; one that sits on a space dropped at a break is lost.
            if (P.UnderlineIndex >= int(S.Begin) && P.UnderlineIndex < int(S.End))
                L.UnderlineIndex = P.UnderlineIndex - int(S.Begin);
            Layout.Lines.push_back(std::move(L));
        }
    }

    int Widest = 0;
    for (size_t I = 0; I < Layout.Lines.size(); ++I) {
        TextLine& L = Layout.Lines[I];
        // tfCalcRect skips the ellipsis, so the computed bounds report the full line widths.
        if ((Flags & tfEndEllipsis) && !(Flags & tfCalcRect) && L.Width > BoxWidth) AddEllipsis(F, L, BoxWidth);
        // Integer division truncates toward zero, so an overwide centred line starts left of
        // the box by half its excess rounded toward the box.
        if (Flags & tfCenter) L.X = (BoxWidth - L.Width) / 2;
        else if (Flags & tfRight) L.X = BoxWidth - L.Width;
        // Lines stack LineHeight apart from 0; tfVCenter and tfBottom apply only to single lines,
        // so a box height of 20 with a line height of 13 centres at Y = 3.
        L.Y = int(I) * LineHeight;
        if (SingleLine && (Flags & tfVCenter)) L.Y = (BoxHeight - LineHeight) / 2;
        else if (SingleLine && (Flags & tfBottom)) L.Y = BoxHeight - LineHeight;
        Widest = std::max(Widest, L.Width);
    }
    // Bounds hold the widest line after any ellipsis, and ignore the alignment offsets; a text
    // with no lines gives an empty rectangle.
    Layout.Bounds = {0, 0, Widest, int(Layout.Lines.size()) * LineHeight};
    return Layout;
}

void DrawLayout(Surface& Dst, const Font& F, const TextLayout& L, int X, int Y, Pixel Color, const Rect& Clip)
{
    const FontMetrics& M = F.Metrics();
    for (const TextLine& Line : L.Lines) {
        const int LX = X + Line.X, LY = Y + Line.Y;
        F.Draw(Dst, LX, LY, Line.Text, Color, Clip);
        // The text is always drawn; the underline is added only when its index lies within the
        // drawn text, which may have been shortened.
        if (Line.UnderlineIndex < 0 || Line.UnderlineIndex >= int(Line.Text.size())) continue;
        const std::vector<int> Adv = F.Advances(Line.Text);
        // The underline starts after the advances of the preceding bytes, is as wide as the
        // accelerator's own advance, and has its top Ascent + UnderlineOffset below the line top.
        const int UX = LX + SumOf(Adv, 0, size_t(Line.UnderlineIndex));
        FillRect(Dst, Rect::FromSize(UX, LY + M.Ascent + M.UnderlineOffset, Adv[size_t(Line.UnderlineIndex)],
                                     M.UnderlineThickness),
                 Color, Clip);
    }
}

} // namespace gfx
