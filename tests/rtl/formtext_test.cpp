// SPDX-License-Identifier: MIT
#include "platform/rtl/streaming.h"

#include <gtest/gtest.h>

namespace {

// Holds every value kind: decimal and $-hex integers, strings with #codes, doubled quotes and '+'
// joins, dotted names, sets, identifiers, booleans, reals, string lists, binary data, collections,
// nested and inherited children.
const char* const Sample = R"(object TavendorForm: TTavendorForm
  Left = 358
  Top = -$10
  Caption = 'Tavendor'#233'n'
  Hint = 'It''s ' +
    'joined'
  Font.Height = -11
  Font.Style = [fsBold, fsItalic]
  Color = clBtnFace
  Visible = True
  Value = 1.5
  Big = 1.5E3
  Lines.Strings = (
    'a'
    'b')
  Icon.Data = {
    0000010001002020
    FF}
  Columns = <
    item
      Caption = 'Gemeente'
      Width = 160
    end
    item
    end>
  Empty = []
  OnClick = AboutClick
  object In: TEdit
    Text = ''
    object Inner: TPanel
    end
  end
  inherited Base: TBase
  end
end
)";

const FormProperty* Find(const FormObject& O, const std::string& Name)
{
    // Returns the first property with exactly this name, or nullptr. The tests dereference it
    // where the text is known to hold it.
    for (const FormProperty& P : O.Properties)
        if (P.Name == Name)
            return &P;
    return nullptr;
}

std::string ErrorOf(std::string_view Text)
{
    // Returns the EReadError message, or "no error" when parsing succeeds; other exception types
    // propagate.
    try {
        ParseFormText(Text);
    } catch (const EReadError& E) {
        return E.Message();
    }
    return "no error";
}

} // namespace

TEST(FormText, ParsesEveryKindOfValue)
{
    const FormObject F = ParseFormText(Sample);
    EXPECT_EQ(F.Name, "TavendorForm");
    EXPECT_EQ(F.ClassName, "TTavendorForm");
    EXPECT_FALSE(F.Inherited);

    EXPECT_EQ(Find(F, "Left")->Value, FormValue::Integer(358));
    // "-$10" is a signed hex integer: -16.
    EXPECT_EQ(Find(F, "Top")->Value, FormValue::Integer(-16));
    EXPECT_EQ(Find(F, "Caption")->Value, FormValue::String("Tavendor\xE9n"));
    // A doubled quote gives one quote, and '+' joins the pieces, so "It's " plus "joined".
    EXPECT_EQ(Find(F, "Hint")->Value, FormValue::String("It's joined"));
    EXPECT_EQ(Find(F, "Font.Height")->Value, FormValue::Integer(-11));
    const FormValue& Style = Find(F, "Font.Style")->Value;
    EXPECT_EQ(Style.Type, FormValue::Kind::Set);
    EXPECT_EQ(Style.Items, (std::vector<FormValue>{FormValue::Ident("fsBold"), FormValue::Ident("fsItalic")}));
    EXPECT_EQ(Find(F, "Color")->Value, FormValue::Ident("clBtnFace"));
    EXPECT_EQ(Find(F, "Visible")->Value, FormValue::Boolean(true));
    EXPECT_EQ(Find(F, "Value")->Value, FormValue::Real(1.5));
    EXPECT_EQ(Find(F, "Big")->Value, FormValue::Real(1500));
    const FormValue& Lines = Find(F, "Lines.Strings")->Value;
    EXPECT_EQ(Lines.Type, FormValue::Kind::List);
    EXPECT_EQ(Lines.Items, (std::vector<FormValue>{FormValue::String("a"), FormValue::String("b")}));
    const FormValue& Icon = Find(F, "Icon.Data")->Value;
    EXPECT_EQ(Icon.Type, FormValue::Kind::Binary);
    // Hex digit pairs from both lines run together: 8 bytes from the first line and 1 from "FF",
    // giving 9.
    EXPECT_EQ(Icon.Bytes, (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 0x20, 0x20, 0xFF}));
    const FormValue& Columns = Find(F, "Columns")->Value;
    ASSERT_EQ(Columns.Type, FormValue::Kind::Collection);
    ASSERT_EQ(Columns.Collection.size(), 2u);
    EXPECT_EQ(Columns.Collection[0],
              (std::vector<FormProperty>{{"Caption", FormValue::String("Gemeente")}, {"Width", FormValue::Integer(160)}}));
    // An item with no properties is kept as an empty list.
    EXPECT_TRUE(Columns.Collection[1].empty());
    // "[]" is still a set, just with no items.
    EXPECT_EQ(Find(F, "Empty")->Value.Type, FormValue::Kind::Set);
    EXPECT_EQ(Find(F, "OnClick")->Value, FormValue::Ident("AboutClick"));

    ASSERT_EQ(F.Children.size(), 2u);
    EXPECT_EQ(F.Children[0].Name, "In");
    EXPECT_EQ(F.Children[0].ClassName, "TEdit");
    EXPECT_EQ(Find(F.Children[0], "Text")->Value, FormValue::String(""));
    ASSERT_EQ(F.Children[0].Children.size(), 1u);
    EXPECT_EQ(F.Children[0].Children[0].Name, "Inner");
    // Children keep their source order. The "inherited" keyword sets Inherited on the second one.
    EXPECT_TRUE(F.Children[1].Inherited);
}

TEST(FormText, KeywordsIgnoreCaseAndEndCanBeAPropertyName)
{
    // Keywords ignore case. "End = 1" inside an object is a property because '=' follows it, not
    // the end of the object.
    const FormObject F = ParseFormText("OBJECT A: TA\r\n  End = 1\r\n  Object = 'x'\r\n  OBJECT B: TB\r\n  END\r\nEnd");
    EXPECT_EQ(Find(F, "End")->Value, FormValue::Integer(1));
    EXPECT_EQ(Find(F, "Object")->Value, FormValue::String("x"));
    ASSERT_EQ(F.Children.size(), 1u);
    // An object without a name: only the class.
    const FormObject G = ParseFormText("object TThing end");
    EXPECT_EQ(G.Name, "");
    EXPECT_EQ(G.ClassName, "TThing");
}

TEST(FormText, CharacterCodesAboveByteRangeBecomeCp1252)
{
    // A code above 255 maps to its cp1252 byte, and #$41 is a hex code. Codes and quoted parts
    // join without '+'.
    const FormObject F = ParseFormText("object A: TA\n S = #8364#$41'x'#10\nend");
    EXPECT_EQ(Find(F, "S")->Value, FormValue::String("\x80" "Ax\n"));
}

TEST(FormText, WriterOutputReadsBackTheSame)
{
    const FormObject F = ParseFormText(Sample);
    const std::string Text = WriteFormText(F);
    // Parsing the writer's text gives an equal tree, and writing that tree again gives the same
    // text.
    EXPECT_EQ(ParseFormText(Text), F);
    EXPECT_EQ(WriteFormText(ParseFormText(Text)), Text);
}

TEST(FormText, WriterFormatsLikeTheFormDesigner)
{
    FormObject F;
    F.Name = "Form1";
    F.ClassName = "TForm1";
    F.Properties.push_back({"Caption", FormValue::String("Tavendor\xE9n 'x'\r\n")});
    F.Properties.push_back({"Value", FormValue::Real(2)});
    FormValue Bytes;
    Bytes.Type = FormValue::Kind::Binary;
    Bytes.Bytes.assign(40, 0xAB);
    F.Properties.push_back({"Picture.Data", Bytes});
    FormObject Child;
    Child.Name = "Edit1";
    Child.ClassName = "TEdit";
    Child.Properties.push_back({"Tag", FormValue::Integer(-3)});
    F.Children.push_back(Child);
    // Two spaces per level and LF line ends. Unprintable bytes become decimal #codes and quotes
    // are doubled. A whole real gets ".0". Binary runs 32 bytes (64 hex digits) per line, with the
    // closing brace on the last data line.
    EXPECT_EQ(WriteFormText(F),
              "object Form1: TForm1\n"
              "  Caption = 'Tavendor'#233'n ''x'''#13#10\n"
              "  Value = 2.0\n"
              "  Picture.Data = {\n"
              "    ABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABAB\n"
              "    ABABABABABABABAB}\n"
              "  object Edit1: TEdit\n"
              "    Tag = -3\n"
              "  end\n"
              "end\n");
}

TEST(FormText, RoundTripsAwkwardValues)
{
    std::string AllBytes;
    for (int C = 1; C < 256; ++C)
        AllBytes += static_cast<char>(C);
    // Every byte from 1 to 255, a run of quotes, a NUL byte, the int64 extremes, tiny and huge
    // reals and a dotted identifier must each survive writing and reading.
    const FormValue Values[] = {
        FormValue::String(AllBytes),
        FormValue::String(std::string(200, '\'')),
        FormValue::String(std::string("\0", 1)),
        FormValue::Integer(INT64_MIN),
        FormValue::Integer(INT64_MAX),
        FormValue::Real(0.1),
        FormValue::Real(-1e-300),
        FormValue::Real(1e300),
        FormValue::Ident("Form1.Button1"),
    };
    for (const FormValue& V : Values) {
        FormObject F;
        F.Name = "A";
        F.ClassName = "TA";
        F.Properties.push_back({"P", V});
        EXPECT_EQ(ParseFormText(WriteFormText(F)), F) << WriteFormText(F);
    }
}

TEST(FormText, ErrorsNameTheLine)
{
    struct Case { const char* Text; const char* Message; };
    const Case Cases[] = {
        {"", "line 1: 'object' expected"},
        {"object A: TA\n  X = 1\n", "line 3: unexpected end of text"},
        {"object A: TA\n  X = 'abc\nend", "line 2: unterminated string"},
        {"object A: TA\n  X =\n", "line 3: unexpected end of text"},
        {"object A: TA\n  X = {0A0}\nend", "line 2: invalid binary data"},
        {"object A: TA\n  X = {0A0", "line 2: invalid binary data"},
        {"object A: TA\n  X = {0A", "line 2: unterminated binary data"},
        {"object A: TA\n  X = 99999999999999999999\nend", "line 2: invalid number"},
        {"object A: TA\n  X = 1E999\nend", "line 2: invalid number"},
        {"object A: TA\n  X = [a b]\nend", "line 2: ',' or ']' expected"},
        {"object A: TA\n  X 1\nend", "line 2: '=' expected"},
        {"object A: TA\n  X = ;\nend", "line 2: invalid character #59"},
        {"object A: TA\n  X = <\n    thing\n  >\nend", "line 3: 'item' expected"},
        {"object A: TA\nend\nend", "line 3: text after the final 'end'"},
        {"object A: TA\n  X = 'a' +\nend", "line 3: string expected"},
        {"object A: 5\nend", "line 1: class name expected"},
        {"object A: TA\n  X = #\nend", "line 2: invalid character code"},
        {"object A: TA\n  X = #1114112\nend", "line 2: invalid character code"},
        {"object A: TA\n  X = )\nend", "line 2: invalid property value"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ErrorOf(C.Text), C.Message) << C.Text;
}

TEST(FormText, DeepNestingIsRefused)
{
    // Builds one property value of Depth openers followed by Depth closers.
    auto Nested = [](int Depth, const char* Open, const char* Close) {
        std::string S = "object A: TA\n  X = ";
        for (int I = 0; I < Depth; ++I)
            S += Open;
        for (int I = 0; I < Depth; ++I)
            S += Close;
        return S + "\nend";
    };
    // 60 levels are accepted, while 100000 are refused with an error instead of being followed.
    EXPECT_NO_THROW(ParseFormText(Nested(60, "(", ")")));
    EXPECT_EQ(ErrorOf(Nested(100000, "(", ")")), "line 2: nesting too deep");
    EXPECT_EQ(ErrorOf(Nested(100000, "<item X = ", " end>")), "line 2: nesting too deep");

    std::string Objects;
    for (int I = 0; I < 100000; ++I)
        Objects += "object A: TA\n";
    EXPECT_EQ(ErrorOf(Objects), "line 65: nesting too deep");
}

// UTF-8 text (with a byte order mark, or valid UTF-8 beyond ASCII) reads as cp1252; cp1252 text
// reads as it is. What cp1252 cannot hold shows as '?' and is told once, at its first line.
TEST(FormText, Utf8TextReadsAsCp1252AndLostCharactersAreToldOnce)
{
    struct Case {
        const char* Name;
        std::string Text;
        std::string Caption;  // Caption of the top object, as read
        std::string Warning;  // "line: message", or empty
    };
    const std::string Bom = "\xEF\xBB\xBF";
    auto Form = [](const std::string& Props) { return "object F: TForm\n" + Props + "end\n"; };
    // A warning gives its count and the line of the first loss. CR, LF and CR LF each end one
    // line, so the "three ways" case counts to 4. Text that is not valid UTF-8 and has no mark is
    // read byte for byte.
    const Case Cases[] = {
        {"cp1252", Form("  Caption = 'Mijn formulier \x96 \xEB test'\n"), "Mijn formulier \x96 \xEB test", ""},
        {"UTF-8", Form("  Caption = 'Mijn formulier \xE2\x80\x93 \xC3\xAB test'\n"), "Mijn formulier \x96 \xEB test", ""},
        {"UTF-8 with a mark", Bom + Form("  Caption = '\xE2\x82\xAC 5'\n"), "\x80 5", ""},
        {"a mark, ASCII only", Bom + Form("  Caption = 'plain'\n"), "plain", ""},
        {"UTF-8 beyond cp1252", Form("  Hint = 'x'\n  Caption = 'Kalkula\xC4\x8Dka'\n"), "Kalkula?ka",
         "3: a character the code page cannot hold shows as '?'"},
        {"a code beyond cp1252", Form("  Caption = 'Kalkula'#269'ka'\n"), "Kalkula?ka",
         "2: a character the code page cannot hold shows as '?'"},
        {"a code within cp1252", Form("  Caption = #8364#$20AC\n"), "\x80\x80", ""},
        {"several, the first one told", Form("\n\n  Hint = '\xC4\x8D\xC4\x8D'\n  Caption = #$3B1\n"), "?",
         "4: 3 characters the code page cannot hold show as '?', the first here"},
        {"a code before a UTF-8 character", Form("  Caption = #269\n  Hint = '\xE2\x80\xA6\xF0\x9F\x98\x80'\n"), "?",
         "2: 2 characters the code page cannot hold show as '?', the first here"},
        {"lines ended three ways", "object F: TForm\r\n  Hint = 'a'\r  Tag = 1\n  Caption = '\xC5\x91'\r\nend", "?",
         "4: a character the code page cannot hold shows as '?'"},
        {"broken UTF-8 after a mark", Bom + Form("  Caption = 'a\xFF" "b\xC3'\n"), "a?b?",
         "2: 2 characters the code page cannot hold show as '?', the first here"},
        {"not UTF-8: read as cp1252", Form("  Caption = '\xC3\xAB \xEB'\n"), "\xC3\xAB \xEB", ""},
    };
    for (const Case& C : Cases) {
        std::vector<std::string> Warnings;
        // Collects each warning as "line: message" to compare with the case's single expected
        // entry.
        const FormObject F = ParseFormText(C.Text, [&](int Line, const std::string& Message) {
            Warnings.push_back(std::to_string(Line) + ": " + Message);
        });
        const FormProperty* Caption = Find(F, "Caption");
        ASSERT_NE(Caption, nullptr) << C.Name;
        EXPECT_EQ(Caption->Value.Text, C.Caption) << C.Name;
        // At most one warning per text, however many characters were lost.
        EXPECT_EQ(Warnings, C.Warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Warning})
            << C.Name;
    }
    // Errors in UTF-8 text keep their lines, and a failed text warns of nothing.
    bool Warned = false;
    try {
        ParseFormText("object F: TForm\n  Caption = '\xC4\x8D'\n  Left = 'x\nend\n", [&](int, const std::string&) { Warned = true; });
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "line 3: unterminated string");
    }
    EXPECT_FALSE(Warned);
}
