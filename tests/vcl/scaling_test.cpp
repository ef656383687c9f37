// SPDX-License-Identifier: MIT
// Forms read at other pixels per inch than the screen's.
#include "tests/main/screen_ppi_guard.h"
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/stdctrls.h"

#include <string>

namespace {

// A sizeable form like the lookup window: fixed width through its limits, client 270 x 271.
std::string FormText(const std::string& Extra)
{
    // Width 278 with client 270 leaves an 8-pixel frame, which the width-limit checks below rely
    // on. Extra is spliced in after the form's own properties, so each case can add PixelsPerInch,
    // Scaled, or nothing.
    return R"(object Scaled1: TForm
  Left = 100
  Top = 50
  Width = 278
  Height = 305
  Constraints.MaxWidth = 278
  Constraints.MinWidth = 278
  Font.Height = -11
)" + Extra + R"(
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
  end
  object Label1: TLabel
    Left = 137
    Top = 11
    Width = 30
    Height = 13
    Caption = 'Plaats'
    ParentFont = False
    Font.Height = -14
  end
  object Panel1: TPanel
    Left = 0
    Top = 230
    Width = 270
    Height = 41
    Align = alBottom
    BorderWidth = 3
  end
  object List1: TListView
    Left = 8
    Top = 40
    Width = 253
    Height = 185
    Columns = <
      item
        Caption = 'Plaats'
        Width = 150
      end
      item
        Caption = 'Code'
        Width = 0
      end>
    ViewStyle = vsReport
  end
end)";
}

// One expectation row holds the screen's pixels per inch, the form properties to add, and the
// expected pixel values after reading. The 96-DPI values are the ones written in FormText.
struct ScaleCase {
    const char* Name;
    int Screen;
    std::string Extra;  // form properties
    int ClientW, ClientH, EditLeft, EditWidth, FontHeight, LabelFontHeight, PanelTop, Column0, BorderWidth;
};

} // namespace

TEST_F(VclTest, FormsAreScaledFromTheirPixelsPerInchToTheScreens)
{
    // Scaled = False, a zero and a negative PixelsPerInch each leave the file's pixels as they
    // stand, even on a 192 screen. A file without the property is taken as 96.
    const ScaleCase Cases[] = {
        {"96 on 96", 96, "  PixelsPerInch = 96", 270, 271, 8, 121, -11, -14, 230, 150, 3},
        {"96 on 192", 192, "  PixelsPerInch = 96", 540, 542, 16, 242, -22, -28, 460, 300, 6},
        {"unsaid is 96", 192, "", 540, 542, 16, 242, -22, -28, 460, 300, 6},
        {"96 on 144", 144, "  PixelsPerInch = 96", 405, 407, 12, 182, -17, -21, 345, 225, 5},
        {"120 on 96", 96, "  PixelsPerInch = 120", 216, 217, 6, 97, -9, -11, 184, 120, 2},
        {"not scaled", 192, "  Scaled = False\n  PixelsPerInch = 96", 270, 271, 8, 121, -11, -14, 230, 150, 3},
        {"zero", 192, "  PixelsPerInch = 0", 270, 271, 8, 121, -11, -14, 230, 150, 3},
        {"negative", 192, "  PixelsPerInch = -120", 270, 271, 8, 121, -11, -14, 230, 150, 3},
    };
    for (const ScaleCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The screen's pixels per inch is set before the form is read, because reading scales
        // against it.
        ScreenPpiGuard Dpi(C.Screen);
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(FormText(C.Extra)));
        // These casts are unchecked. FormText always declares these four names with these classes.
        auto* Edit = static_cast<TEdit*>(F->FindComponent("Edit1"));
        auto* Label = static_cast<TLabel*>(F->FindComponent("Label1"));
        auto* Panel = static_cast<TPanel*>(F->FindComponent("Panel1"));
        auto* List = static_cast<TListView*>(F->FindComponent("List1"));
        EXPECT_EQ(F->GetClientWidth(), C.ClientW);
        EXPECT_EQ(F->GetClientHeight(), C.ClientH);
        EXPECT_EQ(F->GetLeft(), 100) << "the place on the screen stays";
        EXPECT_EQ(F->GetTop(), 50);
        EXPECT_EQ(Edit->GetLeft(), C.EditLeft);
        EXPECT_EQ(Edit->GetWidth(), C.EditWidth);
        EXPECT_EQ(F->GetFont()->GetHeight(), C.FontHeight);
        // The edit has no font of its own in the file, so it takes the form's scaled height. The
        // label sets ParentFont False and scales its own -14 instead.
        EXPECT_EQ(Edit->GetFont()->GetHeight(), C.FontHeight) << "a child with its parent's font follows it";
        EXPECT_EQ(Label->GetFont()->GetHeight(), C.LabelFontHeight);
        // The panel's height of 41 scales too, so its top is the client height minus that height:
        // at 192, 542 - 82 = 460, and at 144, 407 - 62 = 345.
        EXPECT_EQ(Panel->GetTop(), C.PanelTop) << "aligned to the scaled client's bottom";
        EXPECT_EQ(Panel->GetWidth(), C.ClientW);
        EXPECT_EQ(Panel->GetBorderWidth(), C.BorderWidth);
        EXPECT_EQ(List->Column(0)->GetWidth(), C.Column0);
        EXPECT_EQ(List->Column(1)->GetWidth(), 0) << "a hidden column stays hidden";
        // The limits keep the width fixed at the scaled client width plus the unscaled frame.
        EXPECT_EQ(F->GetConstraints()->GetMaxWidth(), C.ClientW + 8);
        // Asking for 50 more pixels is held back by the width limits, so the client width does not
        // move.
        F->SetWidth(F->GetWidth() + 50);
        EXPECT_EQ(F->GetClientWidth(), C.ClientW);
        delete F;
    }
}

// A form is written with the pixels per inch its lengths are now in. That is the screen's value if
// it was scaled, or the file's value if Scaled is False. A form read without the property writes
// none.
TEST_F(VclTest, PixelsPerInchIsWrittenBackAsRead)
{
    struct Case {
        const char* Name;
        int Screen;
        std::string Extra;
        const char* Written;  // the line written, or null for none
    } Cases[] = {
        {"said and same", 96, "  PixelsPerInch = 96", "PixelsPerInch = 96"},
        {"unsaid", 96, "", nullptr},
        {"scaled to the screen", 192, "  PixelsPerInch = 96", "PixelsPerInch = 192"},
        {"kept when not scaled", 192, "  Scaled = False\n  PixelsPerInch = 120", "PixelsPerInch = 120"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        ScreenPpiGuard Dpi(C.Screen);
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(FormText(C.Extra)));
        // Text is the whole form written out, and it is searched below for the single property
        // line.
        const std::string Text = WriteFormText(WriteComponent(F));
        if (C.Written)
            EXPECT_NE(Text.find(C.Written), std::string::npos) << Text;
        else
            EXPECT_EQ(Text.find("PixelsPerInch"), std::string::npos) << Text;
        // What was written reads back to the same pixels, at the same screen.
        auto* Again = new TForm(Application);
        // Reading the written text at the same screen must not scale a second time. In the scaled
        // case the text now says 192, which matches the screen.
        TReader(Again).ReadRootComponent(ParseFormText(Text));
        EXPECT_EQ(Again->GetClientWidth(), F->GetClientWidth());
        // The conditional turns a missing Edit1 in the reread form into a mismatch against 0
        // instead of a null dereference.
        EXPECT_EQ(Again->FindComponent("Edit1") ? static_cast<TControl*>(Again->FindComponent("Edit1"))->GetWidth() : 0,
                  static_cast<TControl*>(F->FindComponent("Edit1"))->GetWidth());
        delete Again;
        delete F;
    }
}

// Font.Size = 8 at 192 pixels per inch is 8 * 192 / 72 = 21.33, held as height -21, while Size
// still reads 8. Label1's -11 is in 96-DPI pixels and doubles to -22. Label2 sets only a style, so
// it keeps the -21 that the form's points gave it.
TEST_F(VclTest, FontSizesInPointsFollowTheScreenOnce)
{
    ScreenPpiGuard Dpi(192);
    auto* F = new TForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(R"(object Points1: TForm
  Width = 200
  Height = 100
  Font.Size = 8
  PixelsPerInch = 96
  object Label1: TLabel
    ParentFont = False
    Font.Height = -11
  end
  object Label2: TLabel
    ParentFont = False
    Font.Style = [fsBold]
  end
end)"));
    // 8 points at 192 pixels per inch: 21.33 pixels; not doubled again with the form.
    EXPECT_EQ(F->GetFont()->GetHeight(), -21);
    EXPECT_EQ(F->GetFont()->GetSize(), 8);
    EXPECT_EQ(static_cast<TLabel*>(F->FindComponent("Label1"))->GetFont()->GetHeight(), -22);
    EXPECT_EQ(static_cast<TLabel*>(F->FindComponent("Label2"))->GetFont()->GetHeight(), -21)
        << "the points it had from its form are not scaled again";
    auto* Plain = new TForm(Application);
    TReader(Plain).ReadRootComponent(ParseFormText("object Plain1: TForm\n  PixelsPerInch = 96\nend"));
    EXPECT_EQ(Plain->GetFont()->GetHeight(), -22) << "a default height is the screen's already, not scaled again";
    // The screen is still at 192 here, so the default font below is measured at that scale.
    EXPECT_EQ(Screen->GetPixelsPerInch(), 192);
    TFont Fresh;
    EXPECT_EQ(Fresh.GetHeight(), -22) << "the default font is the 96-DPI one scaled";
    delete F;
}

// ScaleBy(3, 2) multiplies by 3/2 and rounds. The button's 10, 20, 75, 25 becomes 15, 30, then
// 112.5 to 113 and 37.5 to 38. The fixture form's client width is read before scaling so its
// growth can be checked.
TEST_F(VclTest, AFormMadeInCodeScalesWithScaleBy)
{
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 20, 75, 25);
    const int Client = Form->GetClientWidth();
    Form->ScaleBy(3, 2);
    EXPECT_EQ(Form->GetClientWidth(), Client * 3 / 2);
    EXPECT_EQ(Button->GetBoundsRect(), Bounds(15, 30, 113, 38));
}

// At 192 a button made in code is 150 by 50 straight away. A button read from a 96-DPI file
// without sizes takes the default for 96 pixels per inch and is then doubled along with its Left
// and Top of 8. It therefore ends at the same 150 by 50, not 300 by 100.
TEST_F(VclTest, DefaultSizesAreTheScreensOnceWhetherMadeInCodeOrRead)
{
    ScreenPpiGuard Dpi(192);
    TButton Code(nullptr);
    EXPECT_EQ(Code.GetWidth(), 150);
    EXPECT_EQ(Code.GetHeight(), 50);
    // A file that leaves a size out gets the default for its own pixels, scaled with the rest.
    auto* F = new TForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(R"(object Defaults1: TForm
  Width = 300
  Height = 200
  PixelsPerInch = 96
  object Button1: TButton
    Left = 8
    Top = 8
  end
end)"));
    auto* Read = static_cast<TButton*>(F->FindComponent("Button1"));
    EXPECT_EQ(Read->GetBoundsRect(), Bounds(16, 16, 150, 50));
    delete F;
}

// A file's extreme positions and sizes must neither overflow on the way in (the frame added to
// a client size, edges scaled, offsets summed through parents) nor be taken as they stand.
TEST_F(VclTest, ExtremePositionsAndSizesAreHeldAtTheCoordinateLimit)
{
    // Every coordinate is an int32 limit, and the form's client sizes include a negative one.
    // Clamping, adding the frame and nesting through parents therefore each meet both ends of the
    // range.
    const std::string Text = R"(object Huge: TForm
  Left = -2147483648
  Top = 2147483647
  ClientWidth = 2147483647
  ClientHeight = -2147483648
  object Panel1: TPanel
    Left = 2147483647
    Top = -2147483648
    Width = 2147483647
    Height = 2147483647
    object ListBox1: TListBox
      Left = -2147483648
      Top = 2147483647
      Width = -2147483648
      Height = -2147483648
    end
  end
end)";
    // Both screens are tried, since at 192 each value is also doubled before it is held.
    for (int Screen : {96, 192}) {
        SCOPED_TRACE(Screen);
        ScreenPpiGuard Dpi(Screen);
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(Text));
        auto* Panel = static_cast<TControl*>(F->FindComponent("Panel1"));
        auto* List = static_cast<TControl*>(F->FindComponent("ListBox1"));
        ASSERT_TRUE(Panel && List);
        // The form, the panel and the list box must each keep Left, Top, Width and Height within
        // plus or minus MaxCoord.
        for (const TControl* C : std::initializer_list<const TControl*>{F, Panel, List}) {
            SCOPED_TRACE(C->GetName().c_str());
            for (int V : {C->GetLeft(), C->GetTop(), C->GetWidth(), C->GetHeight()}) {
                EXPECT_LE(V, TControl::MaxCoord);
                EXPECT_GE(V, -TControl::MaxCoord);
            }
        }
        EXPECT_EQ(Panel->GetLeft(), TControl::MaxCoord);
        // The client width leaves room for the 8-pixel frame, so the form's width including its
        // frame stays within the limit.
        EXPECT_EQ(F->GetClientWidth(), TControl::MaxCoord - 8) << "the frame fits inside the limit";
        // The point must equal the sum of each level's Left and client offset, with no wrap on the
        // way.
        const TPoint P = List->ClientToForm({0, 0});
        EXPECT_EQ(P.X, List->GetLeft() + Panel->GetLeft() + Panel->ClientOffset().X + List->ClientOffset().X);
        delete F;
    }
}
