// SPDX-License-Identifier: MIT
// The text form-file format: parser and writer. The parser treats its input as hostile: it
// checks every byte it looks at against the end, bounds nesting, and reports errors with the
// line they were found on.
#include "platform/rtl/streaming.h"

#include <charconv>
#include <cmath>

// Compares every field except Line, so two trees that differ only in the source lines they were
// read from compare equal.
bool FormObject::operator==(const FormObject& O) const
{
    return Name == O.Name && ClassName == O.ClassName && Inherited == O.Inherited && Properties == O.Properties &&
           Children == O.Children;
}

namespace {

// Shared limit for objects, lists and collections in the parser. Each of them counts as one level,
// so an object holding a list uses two. Deeper input fails instead of recursing further.
constexpr int MaxDepth = 64;

bool IsAlpha(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHex(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }
// Valid only for characters IsHex accepts. OR-ing 0x20 folds 'A'..'F' onto 'a'..'f', so 'B' and
// 'b' both give 11.
int HexValue(char C) { return IsDigit(C) ? C - '0' : (C | 0x20) - 'a' + 10; }

[[noreturn]] void Fail(int Line, const std::string& Message)
{
    throw EReadError("line " + std::to_string(Line) + ": " + Message);
}

// Counts "\n", and also "\r" when no "\n" follows it. So "\r\n" advances the line once, at its
// "\n", and a lone "\r" also ends a line. Pos must lie inside Text.
bool EndsLine(std::string_view Text, size_t Pos)
{
    return Text[Pos] == '\n' || (Text[Pos] == '\r' && (Pos + 1 >= Text.size() || Text[Pos + 1] != '\n'));
}

// Characters the code page cannot hold, each shown as '?': told once for the whole text.
struct LostCharacters {
    int Count = 0;
    int FirstLine = 0;
    void Add(int Line)
    {
        // The first Add sets FirstLine; later ones can only lower it. Conversion records its lines
        // before the lexer records its own '#' codes, so a later call can carry a lower line.
        if (Count++ == 0 || Line < FirstLine)
            FirstLine = Line;
    }
};

// ---- Encoding -----------------------------------------------------------------------------
// Form files hold the code page (cp1252), or UTF-8 as other designers write them: a text with a
// byte order mark, or one that is valid UTF-8 and holds bytes beyond ASCII, is converted before
// it is parsed. Line breaks are ASCII in both, so every line keeps its number.

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Returns true only when at least one non-ASCII sequence exists and every such sequence decodes as
// UTF-8. Pure ASCII returns false because it reads the same either way. Any invalid sequence means
// the text is taken as code page bytes.
bool IsUtf8BeyondAscii(std::string_view Text)
{
    bool Beyond = false;
    for (size_t I = 0; I < Text.size();) {
        if (static_cast<unsigned char>(Text[I]) < 0x80) {
            ++I;
            continue;
        }
        char32_t C = 0;
        if (!DecodeUtf8(Text, I, C))
            return false;
        Beyond = true;
    }
    return Beyond;
}

// Converts each UTF-8 character to its single code page byte. A character with no byte, or a
// sequence that fails to decode, becomes '?' and is recorded with its line. Line breaks are copied
// unchanged, so these line numbers match what the lexer later counts.
std::string Utf8ToCodePage(std::string_view Text, LostCharacters& Lost)
{
    std::string Out;
    Out.reserve(Text.size());
    int Line = 1;
    for (size_t I = 0; I < Text.size();) {
        if (static_cast<unsigned char>(Text[I]) < 0x80) {
            if (EndsLine(Text, I))
                ++Line;
            Out += Text[I++];
            continue;
        }
        char32_t C = 0;
        // A zero result, whether from a failed decode or from the mapping, means the character has
        // no code page byte.
        const unsigned char B = DecodeUtf8(Text, I, C) ? CodePointToCp1252(C) : 0;
        if (B == 0)
            Lost.Add(Line);
        Out += B != 0 ? static_cast<char>(B) : '?';
    }
    return Out;
}

// ---- Lexer --------------------------------------------------------------------------------

struct Token {
    enum class Kind : uint8_t { End, Ident, Integer, Float, String, Binary, Symbol };
    // Only the member that matches Type is filled: Text for Ident and String, Int for Integer,
    // Float for Float, Bytes for Binary, Symbol for Symbol.
    Kind Type = Kind::End;
    std::string Text;  // Ident name, String bytes
    int64_t Int = 0;
    double Float = 0;
    std::vector<uint8_t> Bytes;
    char Symbol = 0;
    // Set after leading blanks are skipped, so it is the line of the token's first character.
    int Line = 1;

    bool Is(char C) const { return Type == Kind::Symbol && Symbol == C; }
    bool IsWord(std::string_view W) const { return Type == Kind::Ident && SameText(Text, W); }
};

class Lexer {
public:
    // Keeps only a view of Text and a reference to Lost, so both must outlive the lexer.
    Lexer(std::string_view Text, LostCharacters& Lost) : FText(Text), FLost(Lost) {}

    // Classifies the token by its first character. At the end of input it returns an End token,
    // and does so again on every later call.
    Token Next()
    {
        SkipBlanks();
        Token T;
        T.Line = FLine;
        if (AtEnd())
            return T;
        const char C = FText[FPos];
        if (IsAlpha(C)) {
            const size_t Start = FPos;
            while (!AtEnd() && (IsAlpha(FText[FPos]) || IsDigit(FText[FPos])))
                ++FPos;
            T.Type = Token::Kind::Ident;
            T.Text = std::string(FText.substr(Start, FPos - Start));
        } else if (IsDigit(C) || C == '$' || (C == '-' && FPos + 1 < FText.size() && (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$'))) {
            ReadNumber(T);
        } else if (C == '\'' || C == '#') {
            ReadString(T);
        } else if (C == '{') {
            ReadBinary(T);
        } else if (std::string_view("=:.[](),<>+").find(C) != std::string_view::npos) {
            T.Type = Token::Kind::Symbol;
            T.Symbol = C;
            ++FPos;
        } else {
            // The byte is shown as a decimal code, so unprintable bytes still give a readable
            // message.
            Fail(FLine, Format(PlatformText::SParseInvalidCharacter, {std::to_string(static_cast<unsigned char>(C))}));
        }
        return T;
    }

    // Looks Ahead tokens past the next one without consuming anything.
    Token Peek(int Ahead = 0)
    {
        const size_t Pos = FPos;
        const int Line = FLine;
        Token T = Next();
        for (int I = 0; I < Ahead && T.Type != Token::Kind::End; ++I)
            T = Next();
        FPos = Pos;
        FLine = Line;
        return T;
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }

    // Skips spaces, tabs and line breaks. The "\r" of "\r\n" is skipped as a blank without
    // counting; its "\n" advances the line.
    void SkipBlanks()
    {
        while (!AtEnd()) {
            const char C = FText[FPos];
            if (EndsLine(FText, FPos))
                ++FLine;
            else if (C != ' ' && C != '\t' && C != '\r')
                return;
            ++FPos;
        }
    }

    // Accepts decimal integers, "$" hex integers with an optional '-', and decimals with a
    // fraction, an exponent or both. For example, "-$10" gives -16 and "2.5e3" gives 2500.0.
    void ReadNumber(Token& T)
    {
        const size_t Start = FPos;
        bool Negative = false;
        if (FText[FPos] == '-') {
            Negative = true;
            ++FPos;
        }
        if (!AtEnd() && FText[FPos] == '$') {
            ++FPos;
            const size_t Digits = FPos;
            while (!AtEnd() && IsHex(FText[FPos]))
                ++FPos;
            uint64_t N = 0;
            auto [End, Ec] = std::from_chars(FText.data() + Digits, FText.data() + FPos, N, 16);
            // Fails when there are no digits, when the value overflows 64 bits, or when the
            // magnitude is above INT64_MAX. Hex values therefore range from -INT64_MAX to
            // INT64_MAX.
            if (FPos == Digits || Ec != std::errc() || N > uint64_t(INT64_MAX))
                Fail(FLine, PlatformText::SParseInvalidNumber);
            T.Type = Token::Kind::Integer;
            T.Int = Negative ? -int64_t(N) : int64_t(N);
            return;
        }
        while (!AtEnd() && IsDigit(FText[FPos]))
            ++FPos;
        bool IsFloat = false;
        // A point counts only when a digit follows it. "1." stays the integer 1 and leaves '.' as
        // the next token.
        if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
            IsFloat = true;
            for (++FPos; !AtEnd() && IsDigit(FText[FPos]);)
                ++FPos;
        }
        // An exponent is taken only when digits follow it. "1e5" becomes the float 100000.0. "2e"
        // stays the integer 2, and "e" lexes next as an identifier.
        if (!AtEnd() && (FText[FPos] == 'E' || FText[FPos] == 'e')) {
            size_t P = FPos + 1;
            if (P < FText.size() && (FText[P] == '+' || FText[P] == '-'))
                ++P;
            if (P < FText.size() && IsDigit(FText[P])) {
                IsFloat = true;
                for (FPos = P; !AtEnd() && IsDigit(FText[FPos]);)
                    ++FPos;
            }
        }
        // The span begins at Start, so a leading '-' is passed to from_chars together with the
        // digits.
        const char* First = FText.data() + Start;
        const char* Last = FText.data() + FPos;
        if (IsFloat) {
            double D = 0;
            auto [End, Ec] = std::from_chars(First, Last, D);
            // Rejects out-of-range values such as "1e999", any partial read, and non-finite
            // results.
            if (Ec != std::errc() || End != Last || !std::isfinite(D))
                Fail(FLine, PlatformText::SParseInvalidNumber);
            T.Type = Token::Kind::Float;
            T.Float = D;
        } else {
            int64_t N = 0;
            auto [End, Ec] = std::from_chars(First, Last, N);
            // Integers beyond the int64_t range make from_chars report an error, which fails here.
            if (Ec != std::errc() || End != Last)
                Fail(FLine, PlatformText::SParseInvalidNumber);
            T.Type = Token::Kind::Integer;
            T.Int = N;
        }
    }

    // Quoted runs ('' is a quote) and #nnn character codes, joined: 'a'#13#10'b'.
    void ReadString(Token& T)
    {
        T.Type = Token::Kind::String;
        while (!AtEnd() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            if (FText[FPos] == '\'') {
                for (++FPos;; ++FPos) {
                    if (AtEnd() || FText[FPos] == '\n' || FText[FPos] == '\r')
                        Fail(FLine, PlatformText::SParseUnterminatedString);
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            T.Text += '\'';
                            ++FPos;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    T.Text += FText[FPos];
                }
            } else {
                ++FPos;
                // "#$41" is the hex form and "#65" the decimal form; both give 'A'.
                const bool Hex = !AtEnd() && FText[FPos] == '$';
                if (Hex)
                    ++FPos;
                const size_t Digits = FPos;
                while (!AtEnd() && (Hex ? IsHex(FText[FPos]) : IsDigit(FText[FPos])))
                    ++FPos;
                uint32_t Code = 0;
                auto [End, Ec] = std::from_chars(FText.data() + Digits, FText.data() + FPos, Code, Hex ? 16 : 10);
                // Fails on missing digits, on a value too large for uint32_t, or on a code above
                // 0x10FFFF.
                if (FPos == Digits || Ec != std::errc() || Code > 0x10FFFF)
                    Fail(FLine, PlatformText::SParseInvalidCharCode);
                // Codes above 255 name Unicode characters; keep their cp1252 byte.
                if (Code <= 0xFF)
                    T.Text += static_cast<char>(Code);
                else if (const unsigned char B = CodePointToCp1252(Code))
                    T.Text += static_cast<char>(B);
                else {
                    // Recorded like conversion losses, so these characters join the same single
                    // warning.
                    T.Text += '?';
                    FLost.Add(FLine);
                }
            }
        }
    }

    // Reads hex digit pairs up to '}', allowing blanks and line breaks between pairs but not
    // inside one. For example, "{0A FF}" gives bytes 10 and 255. A lone digit fails.
    void ReadBinary(Token& T)
    {
        T.Type = Token::Kind::Binary;
        ++FPos;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail(FLine, PlatformText::SParseUnterminatedBinary);
            if (FText[FPos] == '}') {
                ++FPos;
                return;
            }
            if (FPos + 1 >= FText.size() || !IsHex(FText[FPos]) || !IsHex(FText[FPos + 1]))
                Fail(FLine, PlatformText::SParseInvalidBinary);
            T.Bytes.push_back(static_cast<uint8_t>(HexValue(FText[FPos]) * 16 + HexValue(FText[FPos + 1])));
            FPos += 2;
        }
    }

    std::string_view FText;
    LostCharacters& FLost;
    // FPos is a byte offset into FText; FLine is the 1-based line at FPos.
    size_t FPos = 0;
    int FLine = 1;
};

// ---- Parser ---------------------------------------------------------------------------------

class Parser {
public:
    Parser(std::string_view Text, LostCharacters& Lost) : FLex(Text, Lost) {}

    // The text must hold exactly one object block; any token after its closing end fails.
    FormObject ParseRoot()
    {
        Token Head = FLex.Next();
        if (!Head.IsWord("object") && !Head.IsWord("inherited"))
            Fail(Head.Line, Format(PlatformText::SParseExpected, {"'object'"}));
        FormObject Root = ParseObject(Head);
        Token After = FLex.Next();
        if (After.Type != Token::Kind::End)
            Fail(After.Line, PlatformText::SParseTextAfterEnd);
        return Root;
    }

private:
    // Raises FDepth on entry and lowers it in the destructor, so each level is released on return
    // or during unwinding.
    struct DepthGuard {
        DepthGuard(int& Depth, int Line) : FDepth(Depth)
        {
            if (++FDepth > MaxDepth)
                Fail(Line, PlatformText::SParseNestingTooDeep);
        }
        ~DepthGuard() { --FDepth; }
        int& FDepth;
    };

    Token Expect(Token::Kind Kind, const char* What)
    {
        Token T = FLex.Next();
        if (T.Type != Kind)
            Fail(T.Line, Format(PlatformText::SParseExpected, {What}));
        return T;
    }

    void ExpectSymbol(char C)
    {
        Token T = FLex.Next();
        if (!T.Is(C))
            Fail(T.Line, Format(PlatformText::SParseExpected, {std::string("'") + C + "'"}));
    }

    // "end" closes a block unless it begins a property named End.
    bool AtEndOfBlock()
    {
        Token T = FLex.Peek();
        // Running out of tokens inside a block is an error here, and that is what ends the object
        // and item loops on truncated text.
        if (T.Type == Token::Kind::End)
            Fail(T.Line, PlatformText::SParseUnexpectedEnd);
        if (!T.IsWord("end"))
            return false;
        // "End = 3" and "End.X = 1" are properties; "end" followed by anything else closes the
        // block.
        Token After = FLex.Peek(1);
        return !After.Is('=') && !After.Is('.');
    }

    // Head is the already consumed object or inherited token. "object Name: Class" sets both
    // names; "object Class" leaves Name empty.
    FormObject ParseObject(const Token& Head)
    {
        DepthGuard Guard(FDepth, Head.Line);
        FormObject Object;
        Object.Line = Head.Line;
        Object.Inherited = Head.IsWord("inherited");
        Token First = Expect(Token::Kind::Ident, PlatformText::SParseWhatObjectName);
        if (FLex.Peek().Is(':')) {
            FLex.Next();
            Object.Name = First.Text;
            Object.ClassName = Expect(Token::Kind::Ident, PlatformText::SParseWhatClassName).Text;
        } else {
            Object.ClassName = First.Text;
        }
        while (!AtEndOfBlock()) {
            Token T = FLex.Peek();
            // "Object = 5" is a property, because object or inherited opens a child only when an
            // identifier follows it.
            if ((T.IsWord("object") || T.IsWord("inherited")) && FLex.Peek(1).Type == Token::Kind::Ident) {
                FLex.Next();
                Object.Children.push_back(ParseObject(T));
            } else {
                Object.Properties.push_back(ParseProperty());
            }
        }
        // Consumes the "end" that AtEndOfBlock saw.
        FLex.Next();
        return Object;
    }

    // Joins First with any following ".Ident" parts, for example "Font.Style". A dot followed by
    // anything but an identifier fails.
    std::string ParseDottedName(const Token& First)
    {
        std::string Name = First.Text;
        while (FLex.Peek().Is('.')) {
            FLex.Next();
            Name += '.';
            Name += Expect(Token::Kind::Ident, PlatformText::SParseWhatIdentifier).Text;
        }
        return Name;
    }

    FormProperty ParseProperty()
    {
        FormProperty P;
        const Token First = Expect(Token::Kind::Ident, PlatformText::SParseWhatPropertyName);
        P.Line = First.Line;
        P.Name = ParseDottedName(First);
        ExpectSymbol('=');
        P.Value = ParseValue();
        return P;
    }

    // Dispatches on the value's first token. Identifiers may be dotted, as in component references
    // like "Form1.Button1".
    FormValue ParseValue()
    {
        Token T = FLex.Next();
        switch (T.Type) {
        case Token::Kind::Integer: return FormValue::Integer(T.Int);
        case Token::Kind::Float: return FormValue::Real(T.Float);
        case Token::Kind::Ident: return FormValue::Ident(ParseDottedName(T));
        case Token::Kind::Binary: {
            FormValue V;
            V.Type = FormValue::Kind::Binary;
            V.Bytes = std::move(T.Bytes);
            return V;
        }
        case Token::Kind::String: {
            std::string Text = std::move(T.Text);
            // Long strings are split into '+'-joined parts, and this joins them back. Every part
            // must be a string token, so "'a' + 5" fails.
            while (FLex.Peek().Is('+')) {
                FLex.Next();
                Text += Expect(Token::Kind::String, PlatformText::SParseWhatString).Text;
            }
            return FormValue::String(std::move(Text));
        }
        case Token::Kind::Symbol:
            if (T.Is('['))
                return ParseSet();
            if (T.Is('('))
                return ParseList(T.Line);
            if (T.Is('<'))
                return ParseCollection(T.Line);
            // Any other symbol falls through to the invalid-value failure below the switch.
            break;
        case Token::Kind::End:
            Fail(T.Line, PlatformText::SParseUnexpectedEnd);
        }
        Fail(T.Line, PlatformText::SParseInvalidValue);
    }

    // Accepts "[]" or identifiers separated by commas. A trailing comma or any other token fails.
    FormValue ParseSet()
    {
        FormValue V;
        V.Type = FormValue::Kind::Set;
        if (FLex.Peek().Is(']')) {
            FLex.Next();
            return V;
        }
        for (;;) {
            V.Items.push_back(FormValue::Ident(Expect(Token::Kind::Ident, PlatformText::SParseWhatSetMember).Text));
            Token T = FLex.Next();
            if (T.Is(']'))
                return V;
            if (!T.Is(','))
                Fail(T.Line, PlatformText::SParseListExpected);
        }
    }

    // Items have no separators and may be any value, including nested lists. Each nested list
    // counts one level of depth.
    FormValue ParseList(int Line)
    {
        DepthGuard Guard(FDepth, Line);
        FormValue V;
        V.Type = FormValue::Kind::List;
        while (!FLex.Peek().Is(')')) {
            if (FLex.Peek().Type == Token::Kind::End)
                Fail(FLex.Peek().Line, PlatformText::SParseUnexpectedEnd);
            V.Items.push_back(ParseValue());
        }
        FLex.Next();
        return V;
    }

    // Reads items such as "<item A = 1 end item B = 2 end>". Each item is a property list closed
    // by end, and "<>" gives an empty collection.
    FormValue ParseCollection(int Line)
    {
        DepthGuard Guard(FDepth, Line);
        FormValue V;
        V.Type = FormValue::Kind::Collection;
        while (!FLex.Peek().Is('>')) {
            Token Item = FLex.Next();
            if (!Item.IsWord("item"))
                Fail(Item.Line, Format(PlatformText::SParseExpected, {"'item'"}));
            std::vector<FormProperty> Props;
            while (!AtEndOfBlock())
                Props.push_back(ParseProperty());
            // Consumes the item's end.
            FLex.Next();
            V.Collection.push_back(std::move(Props));
        }
        // Consumes the closing '>'.
        FLex.Next();
        return V;
    }

    Lexer FLex;
    // Nesting now open across ParseObject, ParseList and ParseCollection.
    int FDepth = 0;
};

// ---- Writer ---------------------------------------------------------------------------------

constexpr size_t StringChunk = 64;
constexpr size_t BytesPerLine = 32;  // 64 hex digits

// Nested levels add 2 spaces each.
void Indent(std::string& Out, int N)
{
    Out.append(size_t(N), ' ');
}

// Writes bytes 0x20..0x7E inside quotes, with a quote doubled, and every other byte as #decimal.
// For example, "a'b\r" gives 'a''b'#13. ReadString keeps codes up to 255 as raw bytes, so the
// bytes read back unchanged.
void WriteStringChunk(std::string& Out, std::string_view S)
{
    if (S.empty()) {
        Out += "''";
        return;
    }
    bool Quoted = false;
    for (char C : S) {
        const auto B = static_cast<unsigned char>(C);
        if (B >= 0x20 && B < 0x7F) {
            if (!Quoted)
                Out += '\'';
            Quoted = true;
            Out += C;
            if (C == '\'')
                Out += '\'';
        } else {
            if (Quoted)
                Out += '\'';
            Quoted = false;
            Out += '#';
            Out += std::to_string(B);
        }
    }
    if (Quoted)
        Out += '\'';
}

// Non-finite values throw, because the parser rejects them. to_chars gives the shortest form that
// reads back as the same double.
void WriteFloat(std::string& Out, double D)
{
    if (!std::isfinite(D))
        throw EWriteError(PlatformText::SWriteInvalidFloat);
    char Buf[64];
    auto [End, Ec] = std::to_chars(Buf, Buf + sizeof Buf, D);
    std::string_view S(Buf, size_t(End - Buf));
    Out += S;
    // Without a point or exponent it would read back as an integer.
    if (S.find_first_of(".eE") == std::string_view::npos)
        Out += ".0";
}

void WriteProperties(std::string& Out, const std::vector<FormProperty>& Props, int Level);

// Level is the indent of the line the value starts on; continuation lines go at Level+2.
void WriteValue(std::string& Out, const FormValue& V, int Level)
{
    switch (V.Type) {
    case FormValue::Kind::Integer:
        Out += std::to_string(V.Int);
        break;
    case FormValue::Kind::Float:
        WriteFloat(Out, V.Float);
        break;
    case FormValue::Kind::Ident:
        Out += V.Text;
        break;
    case FormValue::Kind::String:
        // Splits the string into chunks of 64 bytes. A 150-byte string gives chunks 0-63, 64-127
        // and 128-149, joined by " +" and a newline. The I == 0 test still writes '' for an empty
        // string.
        for (size_t I = 0; I == 0 || I < V.Text.size(); I += StringChunk) {
            if (I > 0) {
                Out += " +\n";
                Indent(Out, Level + 2);
            }
            WriteStringChunk(Out, std::string_view(V.Text).substr(I, StringChunk));
        }
        break;
    case FormValue::Kind::Set:
        // Set members are written by their Text only.
        Out += '[';
        for (size_t I = 0; I < V.Items.size(); ++I) {
            if (I)
                Out += ", ";
            Out += V.Items[I].Text;
        }
        Out += ']';
        break;
    // Each item goes on its own line, and ')' follows the last item directly. An empty list gives
    // "()".
    case FormValue::Kind::List:
        Out += '(';
        for (const FormValue& Item : V.Items) {
            Out += '\n';
            Indent(Out, Level + 2);
            WriteValue(Out, Item, Level + 2);
        }
        Out += ')';
        break;
    // Each item is written as "item" at Level+2, its properties at Level+4, then "end" at Level+2.
    case FormValue::Kind::Collection:
        Out += '<';
        for (const auto& Item : V.Collection) {
            Out += '\n';
            Indent(Out, Level + 2);
            Out += "item\n";
            WriteProperties(Out, Item, Level + 4);
            Indent(Out, Level + 2);
            Out += "end";
        }
        Out += '>';
        break;
    // Starts a new line every 32 bytes. 40 bytes give one line of 64 hex digits and one of 16. No
    // bytes give "{}".
    case FormValue::Kind::Binary: {
        static const char Digits[] = "0123456789ABCDEF";
        Out += '{';
        for (size_t I = 0; I < V.Bytes.size(); ++I) {
            if (I % BytesPerLine == 0) {
                Out += '\n';
                Indent(Out, Level + 2);
            }
            Out += Digits[V.Bytes[I] >> 4];
            Out += Digits[V.Bytes[I] & 15];
        }
        Out += '}';
        break;
    }
    }
}

void WriteProperties(std::string& Out, const std::vector<FormProperty>& Props, int Level)
{
    for (const FormProperty& P : Props) {
        Indent(Out, Level);
        Out += P.Name;
        Out += " = ";
        WriteValue(Out, P.Value, Level);
        Out += '\n';
    }
}

// Writes the header, then properties, then children, then end, each nested 2 spaces deeper. An
// empty Name leaves just "object TClass".
void WriteObject(std::string& Out, const FormObject& O, int Level)
{
    Indent(Out, Level);
    Out += O.Inherited ? "inherited " : "object ";
    if (!O.Name.empty()) {
        Out += O.Name;
        Out += ": ";
    }
    Out += O.ClassName;
    Out += '\n';
    WriteProperties(Out, O.Properties, Level + 2);
    for (const FormObject& Child : O.Children)
        WriteObject(Out, Child, Level + 2);
    Indent(Out, Level);
    Out += "end\n";
}

} // namespace

// Converts UTF-8 input to code page bytes when needed, parses it, then reports any lost characters
// once through OnWarning, which may be empty.
FormObject ParseFormText(std::string_view Text, const FormTextWarning& OnWarning)
{
    LostCharacters Lost;
    std::string Converted;
    // A byte order mark forces conversion even for ASCII content, and the mark itself is stripped.
    const bool Marked = Text.substr(0, ByteOrderMark.size()) == ByteOrderMark;
    if (Marked || IsUtf8BeyondAscii(Text)) {
        Converted = Utf8ToCodePage(Text.substr(Marked ? ByteOrderMark.size() : 0), Lost);
        // Converted owns the bytes that Text now views, so it must live until parsing ends.
        Text = Converted;
    }
    FormObject Root = Parser(Text, Lost).ParseRoot();
    // The warning is sent only after a successful parse; if parsing throws, the losses are not
    // reported.
    if (Lost.Count > 0 && OnWarning)
        OnWarning(Lost.FirstLine, Lost.Count == 1 ? std::string(PlatformText::SParseCharacterLost)
                                                  : Format(PlatformText::SParseCharactersLost, {std::to_string(Lost.Count)}));
    return Root;
}

std::string WriteFormText(const FormObject& Object)
{
    // The root is written at indent 0, and each end is followed by a newline.
    std::string Out;
    WriteObject(Out, Object, 0);
    return Out;
}
