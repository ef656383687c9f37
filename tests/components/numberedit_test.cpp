// SPDX-License-Identifier: MIT
#include "components/NumberEdit.h"
#include "components/Register.h"
#include "platform/rtl/streaming.h"
#include "tests/vcl/vcl_fixture.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Sets the process's decimal separator for one test and puts the old one back.
class SeparatorScope {
public:
    // The current global separator is saved before it is overwritten. The destructor restores it
    // on every exit from the scope, including between loop iterations.
    explicit SeparatorScope(char Sep) : FSaved(DecimalSeparator) { DecimalSeparator = Sep; }
    ~SeparatorScope() { DecimalSeparator = FSaved; }

private:
    char FSaved;
};

class NumberEditTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        // The edit is owned by the fixture's form and sized 100 by 21. OnChange counts every
        // change notification, so tests can tell whether the text was replaced.
        Edit = new TNumberEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 100, 21);
        Edit->OnChange = [this](TObject*) { ++Changes; };
    }
    void TearDown() override
    {
        // The point separator is restored in case a test changed it outside a SeparatorScope. This
        // happens before the base fixture tears the form down.
        DecimalSeparator = '.';
        VclTest::TearDown();
    }
    // Columns of the edit's client area that hold anything but the window colour.
    std::pair<int, int> InkColumns() const
    {
        // Compares every client column over the rows from 2 to the height less 3 (skipping the
        // border rows) against the system window colour. Returns the first and last columns that
        // hold ink, or -1 for both when nothing is drawn.
        const gfx::Pixel Window = ColorRefToPixel(GetSysColor(COLOR_WINDOW));
        const TPoint O = Edit->ClientToForm({0, 0});
        int First = -1, Last = -1;
        for (int X = 0; X < Edit->GetClientWidth(); ++X)
            for (int Y = 2; Y < Edit->GetClientHeight() - 2; ++Y)
                if (PixelAt(O.X + X, O.Y + Y) != Window) {
                    if (First < 0) First = X;
                    Last = X;
                }
        return {First, Last};
    }

    TNumberEdit* Edit = nullptr;
    int Changes = 0;
};

} // namespace

TEST_F(NumberEditTest, IsAStandardEditWithRightAlignedText)
{
    Show();
    ASSERT_TRUE(Edit->HandleAllocated());
    EXPECT_EQ(Edit->GetHandle()->Params.WinClassName, "EDIT");
    EXPECT_TRUE(Edit->GetHandle()->Params.Style & ES_RIGHT);
    EXPECT_TRUE(Edit->GetTabStop());
    EXPECT_TRUE(Edit->GetAutoSize());
    EXPECT_EQ(Edit->GetNumberType(), ntInteger);
    EXPECT_EQ(Edit->GetText(), "");

    Edit->SetFocus();
    Type("42");
    // A first ink column past half the client width, and a last one within 4 pixels of the right
    // edge, together show right alignment.
    auto [First, Last] = InkColumns();
    // The digits and the caret after them sit against the right edge.
    EXPECT_GT(First, Edit->GetClientWidth() / 2);
    EXPECT_GE(Last, Edit->GetClientWidth() - 4);
}

TEST_F(NumberEditTest, TextWiderThanTheBoxScrollsAndStaysEditable)
{
    Show();
    Edit->SetFocus();
    // Forty digits are far wider than a 100-pixel box, so the control has to scroll its text to
    // keep the caret visible.
    const std::string Long = "1234567890123456789012345678901234567890";
    Type(Long);
    EXPECT_EQ(Edit->GetText(), Long);
    // The end with the caret is in view (the box scrolls the caret back a quarter of its width).
    EXPECT_GT(InkColumns().second, Edit->GetClientWidth() / 2);
    // Home scrolls the text back so its first ink is within 3 pixels of the left. Typing then
    // inserts at the start.
    Key(VK_HOME);
    EXPECT_LE(InkColumns().first, 3);  // the start scrolled back in at the left
    Type("-");
    EXPECT_EQ(Edit->GetText(), "-" + Long);
    Key(VK_END);
    Type("5");
    EXPECT_EQ(Edit->GetText(), "-" + Long + "5");
    EXPECT_EQ(Edit->GetValue(), -std::numeric_limits<float>::infinity());  // -1.2E40 is beyond a single
}

TEST_F(NumberEditTest, ValueReadsTheTextWithTheUsersSeparator)
{
    struct Case { const char* Text; char Sep; bool Valid; float Value; };
    const float Inf = std::numeric_limits<float>::infinity();
    // Each row sets the separator, assigns the text, and checks Validate and GetValue; invalid
    // text reads as 0. The rows show that outer blanks pass but inner ones fail. The other
    // separator is rejected, not treated as a thousands mark. A lone separator reads as 0, and
    // either exponent letter is accepted.
    const Case Cases[] = {
        {"", '.', false, 0},
        {"12,5", ',', true, 12.5f},
        {"12.5", ',', false, 0},
        {"12.5", '.', true, 12.5f},
        {"  42  ", '.', true, 42},
        {"4 2", '.', false, 0},
        {"+7", '.', true, 7},
        {"-", '.', false, 0},
        {"1e3", '.', true, 1000},
        {"1E3", ',', true, 1000},
        {".", '.', true, 0},
        {",", ',', true, 0},
        {"1.000", '.', true, 1},
        {"1.000", ',', false, 0},
        {"1.234568E7", '.', true, 12345680},
        {"abc", '.', false, 0},
        {"INF", '.', false, 0},
        {"1e39", '.', true, Inf},      // converts; beyond the single range it is an infinity
        {"-1e39", '.', true, -Inf},
        {"1e5000", '.', false, 0},     // beyond Extended: no number at all
        {"1e-50", '.', true, 0},
    };
    // The scope is rebuilt on each iteration, so every case runs with its own separator and the
    // previous one is restored afterwards.
    for (const Case& C : Cases) {
        SeparatorScope Sep(C.Sep);
        Edit->SetText(C.Text);
        EXPECT_EQ(Edit->Validate(), C.Valid) << C.Text;
        EXPECT_EQ(Edit->GetValue(), C.Value) << C.Text;
        // Reading must not rewrite the text, so the text is compared again after Validate and
        // GetValue.
        EXPECT_EQ(Edit->GetText(), C.Text) << "reading changes nothing";
    }
}

TEST_F(NumberEditTest, ValueWritesTheGeneralFormatWithSevenDigits)
{
    struct Case { float Value; char Sep; const char* Text; float ReadBack; };
    const float Inf = std::numeric_limits<float>::infinity();
    // SetValue writes at most seven significant digits and uses the E form in the cases shown:
    // 12345678 becomes 1.234568E7 (which reads back as 12345680), and 0.00001 becomes 1E-5. The
    // separator follows the global setting. Infinities and NaN are written as words that read back
    // as 0.
    const Case Cases[] = {
        {0, '.', "0", 0},
        {12345678, '.', "1.234568E7", 12345680},
        {0.1f, '.', "0.1", 0.1f},
        {0.5f, ',', "0,5", 0.5f},
        {-2.5f, ',', "-2,5", -2.5f},
        {1.0f / 3.0f, '.', "0.3333333", 0.3333333f},
        {0.00001f, '.', "1E-5", 0.00001f},
        {Inf, '.', "INF", 0},
        {-Inf, '.', "-INF", 0},
        {std::numeric_limits<float>::quiet_NaN(), '.', "NAN", 0},
        {-std::numeric_limits<float>::quiet_NaN(), ',', "-NAN", 0},
    };
    for (const Case& C : Cases) {
        SeparatorScope Sep(C.Sep);
        Edit->SetValue(C.Value);
        EXPECT_EQ(Edit->GetText(), C.Text);
        EXPECT_EQ(Edit->GetValue(), C.ReadBack) << C.Text;
    }
}

TEST_F(NumberEditTest, WritingTheSameValueReplacesTheTextAgain)
{
    // SetValue replaces the text even when it is unchanged, so each call fires OnChange and the
    // count reaches 2. SetText with identical text fires nothing.
    Edit->SetValue(5);
    Edit->SetValue(5);
    EXPECT_EQ(Changes, 2);
    Edit->SetText("5");  // the text property compares first
    EXPECT_EQ(Changes, 2);
}

TEST_F(NumberEditTest, NumberTypeChangesNothing)
{
    // The number type is only stored. It does not round 2.5 under ntInteger, and it does not
    // change how text is read.
    for (TNumberType T : {ntInteger, ntFloat}) {
        Edit->SetNumberType(T);
        Edit->SetValue(2.5f);
        EXPECT_EQ(Edit->GetText(), "2.5");
        Edit->SetText("2.5");
        EXPECT_EQ(Edit->GetValue(), 2.5f);
    }
}

TEST_F(NumberEditTest, AnyKeyIsTakenAndCopiedAsTyped)
{
    Show();
    Edit->SetFocus();
    // Letters, blanks and the comma are all taken as typed, so the text can be invalid and then
    // reads as 0. Ctrl+A and Ctrl+C still select and copy it.
    Type("12a,5 x");
    EXPECT_EQ(Edit->GetText(), "12a,5 x");
    EXPECT_FALSE(Edit->Validate());
    EXPECT_EQ(Edit->GetValue(), 0);
    // The clipboard is emptied first, so a match proves the copy came from this edit.
    Driver->SetClipboardText("");
    Key('A', drv::modCtrl);
    Key('C', drv::modCtrl);
    EXPECT_EQ(Driver->GetClipboardText(), "12a,5 x");
}

TEST_F(NumberEditTest, FormFilesCarryTheValueWithAPointNotTheText)
{
    RegisterComponentClasses();
    // With a comma separator, the file still holds Value with a point, while the displayed text
    // uses the comma.
    SeparatorScope Sep(',');
    const std::string Text =
        "object Form1: TForm\n"
        "  object Zero: TNumberEdit\n"
        "    Left = 8\n"
        "    Top = 8\n"
        "    Width = 80\n"
        "    Height = 21\n"
        "    TabOrder = 0\n"
        "  end\n"
        "  object Price: TNumberEdit\n"
        "    Left = 8\n"
        "    Top = 40\n"
        "    Width = 80\n"
        "    Height = 21\n"
        "    Value = 0.1\n"
        "    NumberType = ntFloat\n"
        "    DragCursor = crNo\n"
        "    DragKind = dkDock\n"
        "    ImeMode = imClose\n"
        "    ImeName = 'Latin'\n"
        "    OEMConvert = True\n"
        "    ParentBiDiMode = False\n"
        "    TabOrder = 1\n"
        "  end\n"
        "end\n";
    // The text is read into a fresh form. Zero stores no Value, so its text stays empty, and no
    // Text line exists to fill it.
    auto* Copy = new TForm(Application);
    TReader(Copy).ReadRootComponent(ParseFormText(Text));
    auto* Zero = dynamic_cast<TNumberEdit*>(Copy->FindComponent("Zero"));
    auto* Price = dynamic_cast<TNumberEdit*>(Copy->FindComponent("Price"));
    ASSERT_TRUE(Zero && Price);
    EXPECT_EQ(Zero->GetText(), "") << "a value of 0 is not stored, and the text is not published";
    EXPECT_EQ(Price->GetText(), "0,1");
    EXPECT_EQ(Price->GetValue(), 0.1f);
    EXPECT_EQ(Price->GetNumberType(), ntFloat);
    EXPECT_EQ(Price->GetImeMode(), imClose);
    EXPECT_EQ(Price->GetImeName(), "Latin");
    // The root's own properties are cleared, and writing back must then give the identical text.
    // Every child property line, including the drag, IME and conversion ones, must round-trip in
    // the same order.
    FormObject Written = WriteComponent(Copy);
    Written.Properties.clear();
    EXPECT_EQ(WriteFormText(Written), Text);
    // No Text property is registered for the class, so Value is the only way a number reaches a
    // form file.
    EXPECT_EQ(TNumberEdit::StaticClassInfo().FindProperty("Text"), nullptr);
}

// A text beyond the single range reads as an infinity, which no form file holds: the form is
// written with the nearest finite single instead, and reads back.
TEST_F(NumberEditTest, AFormWithATextBeyondTheSingleRangeIsWrittenWithTheNearestFiniteSingle)
{
    RegisterComponentClasses();
    struct Case {
        const char* Text;
        const char* Written;  // the Value line, or "" for none
        const char* TextRead;
    };
    // Texts beyond the single range are written as the largest finite single, 3.4028235e+38, which
    // reads back shown with seven digits as 3.402823E38. 3e38 is in range and is kept. 1e-50 reads
    // as 0, which is not stored, so no Value line and no text come back.
    const Case Cases[] = {
        {"1e39", "Value = 3.4028235e+38", "3.402823E38"},
        {"-1e39", "Value = -3.4028235e+38", "-3.402823E38"},
        {"-1.2e40", "Value = -3.4028235e+38", "-3.402823E38"},
        {"3e38", "Value = 3e+38", "3E38"},
        {"1e-50", "", ""},
    };
    // The edit needs a name both for the writer and for FindComponent on each copy.
    Edit->SetName("Box");
    for (const Case& C : Cases) {
        Edit->SetText(C.Text);
        std::string Text;
        ASSERT_NO_THROW(Text = WriteFormText(WriteComponent(Form))) << C.Text;
        const size_t At = Text.find("Value = ");
        // Cuts the Value line from its start up to the line break, or yields an empty string when
        // no Value line was written.
        EXPECT_EQ(At == std::string::npos ? "" : Text.substr(At, Text.find('\n', At) - At), C.Written) << C.Text;
        auto* Copy = new TForm(Application);
        TReader(Copy).ReadRootComponent(ParseFormText(Text));
        auto* Read = dynamic_cast<TNumberEdit*>(Copy->FindComponent("Box"));
        ASSERT_NE(Read, nullptr);
        EXPECT_EQ(Read->GetText(), C.TextRead) << C.Text;
        // Each copy is freed before the next case sets new text on the same fixture edit and
        // writes the form again.
        delete Copy;
    }
}

namespace {

// A form class with handlers of every drag and dock event's shape.
class TDragForm : public TForm {
public:
    explicit TDragForm(TComponent* AOwner) : TForm(AOwner) {}
    void BoxDragDrop(TObject*, TObject*, int, int) {}
    // Setting Accept lets the test tell whether OnDragOver was bound to this form's method.
    void BoxDragOver(TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; }
    void BoxEndDrag(TObject*, TObject*, int, int) {}
    void BoxStartDrag(TObject*, TDragObject*&) {}
    void BoxStartDock(TObject*, TDragDockObject*&) {}
    // Registers the five handlers by name so the reader can resolve the On lines. The static
    // record is built once, on the first call.
    const ClassInfo* GetClassInfo() const override
    {
        static const ClassInfo Info = [] {
            ClassInfo I;
            I.Name = "TDragForm";
            I.Parent = &TForm::StaticClassInfo();
            I.Methods = {Method("BoxDragDrop", &TDragForm::BoxDragDrop), Method("BoxDragOver", &TDragForm::BoxDragOver),
                         Method("BoxEndDrag", &TDragForm::BoxEndDrag), Method("BoxStartDrag", &TDragForm::BoxStartDrag),
                         Method("BoxStartDock", &TDragForm::BoxStartDock)};
            return I;
        }();
        return &Info;
    }
};

} // namespace

TEST_F(NumberEditTest, FormFilesNamingDragAndDockEventsLoadAndBind)
{
    RegisterComponentClasses();
    const std::string Text =
        "object Form1: TDragForm\n"
        "  object Box: TNumberEdit\n"
        "    Left = 8\n"
        "    Top = 8\n"
        "    Width = 80\n"
        "    Height = 21\n"
        "    TabOrder = 0\n"
        "    OnDragDrop = BoxDragDrop\n"
        "    OnDragOver = BoxDragOver\n"
        "    OnEndDock = BoxEndDrag\n"
        "    OnEndDrag = BoxEndDrag\n"
        "    OnStartDock = BoxStartDock\n"
        "    OnStartDrag = BoxStartDrag\n"
        "  end\n"
        "end\n";
    auto* Copy = new TDragForm(Application);
    TReader(Copy).ReadRootComponent(ParseFormText(Text));
    auto* Box = dynamic_cast<TNumberEdit*>(Copy->FindComponent("Box"));
    ASSERT_NE(Box, nullptr);
    bool Accept = false;
    // Calling the event directly with Accept false shows whether it reached BoxDragOver.
    Box->OnDragOver(Box, nullptr, 1, 2, dsDragMove, Accept);
    EXPECT_TRUE(Accept) << "bound to the form's handler";
    FormObject Written = WriteComponent(Copy);
    Written.Properties.clear();
    EXPECT_EQ(WriteFormText(Written), Text);
    // A handler of the wrong shape is refused.
    auto* Wrong = new TDragForm(Application);
    std::string Bad = Text;
    // Swaps in BoxDragDrop, whose parameters differ from the start-drag event's, so reading must
    // raise EReadError. The 26 is the length of "OnStartDrag = BoxStartDrag".
    Bad.replace(Bad.find("OnStartDrag = BoxStartDrag"), 26, "OnStartDrag = BoxDragDrop");
    EXPECT_THROW(TReader(Wrong).ReadRootComponent(ParseFormText(Bad)), EReadError);
}
