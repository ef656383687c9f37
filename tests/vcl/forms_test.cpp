// SPDX-License-Identifier: MIT
// Forms as the designer leaves them: where each Position places a form when shown, the control
// a form file makes active, and the designer's own properties read and written back.
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

namespace {

// The headless screen is 1024 x 768; the main form stands at (100, 100), 308 x 234.
TEST_F(VclTest, EachPositionPlacesTheFormWhenItIsShown)
{
    TForm* Main = nullptr;
    Application->CreateForm(&Main);
    ASSERT_EQ(Application->GetMainForm(), Main);
    Main->SetBounds(100, 100, 308, 234);
    auto* OwnerForm = new TForm(Application);
    OwnerForm->SetBounds(500, 300, 400, 300);
    auto* EdgeForm = new TForm(Application);
    EdgeForm->SetBounds(900, 700, 100, 50);

    struct Case { TPosition Position; TComponent* Owner; TRect Placed; const char* Why; };
    const Case Cases[] = {
        {poDesigned, Application, Bounds(10, 20, 200, 100), "as stored"},
        {poDefault, Application, Bounds(24, 24, 768, 576), "the first cascade step, three quarters of the screen"},
        {poDefaultPosOnly, Application, Bounds(24, 24, 200, 100), "the first cascade step, its own size"},
        {poDefaultSizeOnly, Application, Bounds(10, 20, 768, 576), "its own place, the default size"},
        {poScreenCenter, Application, Bounds(412, 334, 200, 100), "centred on the screen"},
        {poDesktopCenter, Application, Bounds(412, 334, 200, 100), "centred on the desktop, the screen here"},
        {poMainFormCenter, Application, Bounds(154, 167, 200, 100), "centred over the main form"},
        {poOwnerFormCenter, Application, Bounds(154, 167, 200, 100), "not owned by a form: over the main form"},
        {poOwnerFormCenter, OwnerForm, Bounds(600, 400, 200, 100), "centred over its owner"},
        {poOwnerFormCenter, EdgeForm, Bounds(824, 668, 200, 100), "over its owner, kept on the screen"},
    };
    for (const Case& C : Cases) {
        auto* F = new TForm(C.Owner);
        F->SetBounds(10, 20, 200, 100);
        F->SetPosition(C.Position);
        F->Show();
        Pump();
        EXPECT_EQ(F->GetBoundsRect(), C.Placed) << int(C.Position) << ": " << C.Why;
        F->Hide();
        Pump();
        delete F;
    }
}

TEST_F(VclTest, DefaultPlacesCascadeAndTheMainFormCentresOnTheScreen)
{
    TForm* Main = nullptr;
    Application->CreateForm(&Main);
    Main->SetBounds(0, 0, 308, 234);
    Main->SetPosition(poMainFormCenter);
    Main->Show();
    EXPECT_EQ(Main->GetBoundsRect(), Bounds(358, 267, 308, 234)) << "the main form itself: the screen";

    auto* First = new TForm(Application);
    auto* Second = new TForm(Application);
    for (TForm* F : {First, Second}) {
        F->SetBounds(0, 0, 200, 100);
        F->SetPosition(poDefaultPosOnly);
        F->Show();
    }
    EXPECT_EQ(First->GetBoundsRect(), Bounds(24, 24, 200, 100));
    EXPECT_EQ(Second->GetBoundsRect(), Bounds(48, 48, 200, 100));
    // Shown again, a form is placed again: the slot of a hidden one is free.
    First->Hide();
    Second->Hide();
    Second->Show();
    EXPECT_EQ(Second->GetBoundsRect(), Bounds(24, 24, 200, 100));
}

const char* const TwoEdits = R"(object Form1: TForm
  ActiveControl = Edit2
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
  end
  object Edit2: TEdit
    Left = 8
    Top = 40
    Width = 100
    Height = 21
    Enabled = %s
  end
end
)";

TEST_F(VclTest, TheActiveControlOfAFormFileHasTheFocusWhenTheFormIsFirstShown)
{
    for (const char* Enabled : {"True", "False"}) {
        auto* F = new TForm(Application);
        TReader(F).ReadRootComponent(ParseFormText(Format(TwoEdits, {Enabled})));
        auto* Edit2 = static_cast<TWinControl*>(F->FindComponent("Edit2"));
        EXPECT_EQ(F->GetActiveControl(), Edit2) << "set by reading, before showing";
        const std::string Written = WriteFormText(WriteComponent(F));
        EXPECT_NE(Written.find("  ActiveControl = Edit2\n"), std::string::npos) << Written;
        F->Show();
        Pump();
        // A control that cannot take the focus gives way to the first in the tab order.
        TWinControl* Want = std::string(Enabled) == "True" ? Edit2 : static_cast<TWinControl*>(F->FindComponent("Edit1"));
        EXPECT_EQ(F->GetActiveControl(), Want) << Enabled;
        EXPECT_TRUE(Want->Focused()) << Enabled;
        delete F;
    }
    EXPECT_EQ([] {
        try {
            TForm F(nullptr);
            TReader(&F).ReadRootComponent(ParseFormText("object F: TForm\n  ActiveControl = Nobody\nend"));
        } catch (const EReadError& E) {
            return E.Message();
        }
        return std::string("no error");
    }(), "line 2: ActiveControl = Nobody: Component Nobody not found");
}

// What the classic designer writes into every form file, in the order our writer writes it:
// read and written back, the text is the same.
const char* const Designed = R"(object Designed: TForm
  Left = 192
  Top = 114
  Width = 400
  Height = 300
  ClientWidth = 392
  ClientHeight = 266
  Caption = 'Designed'
  Font.Charset = EASTEUROPE_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentFont = False
  ShowHint = False
  ActiveControl = Panel1
  HorzScrollBar.ButtonSize = 10
  HorzScrollBar.Color = clRed
  HorzScrollBar.Increment = 16
  HorzScrollBar.Margin = 2
  HorzScrollBar.ParentColor = False
  HorzScrollBar.Position = 3
  HorzScrollBar.Range = 800
  HorzScrollBar.Smooth = True
  HorzScrollBar.Size = 12
  HorzScrollBar.Style = ssHotTrack
  HorzScrollBar.ThumbSize = 9
  HorzScrollBar.Tracking = True
  HorzScrollBar.Visible = False
  VertScrollBar.Range = 600
  VertScrollBar.Style = ssFlat
  OldCreateOrder = False
  IsControl = True
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 392
    Height = 41
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    DesignSize = (
      392
      41)
    ExplicitLeft = 8
    ExplicitTop = 4
    ExplicitWidth = 300
    ExplicitHeight = 40
    object Button1: TButton
      Left = 300
      Top = 8
      Width = 75
      Height = 25
      Caption = 'OK'
      TabOrder = 0
      ExplicitLeft = 200
    end
  end
end
)";

TEST_F(VclTest, TheDesignersPropertiesAreReadAndWrittenBackAsTheyWere)
{
    auto* F = new TForm(Application);
    TReader(F).ReadRootComponent(ParseFormText(Designed));
    EXPECT_EQ(F->GetHorzScrollBar()->GetRange(), 800);
    EXPECT_EQ(F->GetHorzScrollBar()->GetStyle(), ssHotTrack);
    EXPECT_FALSE(F->GetHorzScrollBar()->GetVisible());
    EXPECT_EQ(F->GetVertScrollBar()->GetStyle(), ssFlat);
    EXPECT_EQ(F->GetFont()->GetCharset(), 238);
    EXPECT_EQ(WriteFormText(WriteComponent(F)), Designed);
    delete F;
}

TEST_F(VclTest, EveryCharsetIsReadByNameOrNumberAndWrittenAsItsName)
{
    struct Case { const char* Text; int Value; const char* Written; };
    const Case Cases[] = {
        {"ANSI_CHARSET", 0, "ANSI_CHARSET"}, {"DEFAULT_CHARSET", 1, "DEFAULT_CHARSET"},
        {"SYMBOL_CHARSET", 2, "SYMBOL_CHARSET"}, {"MAC_CHARSET", 77, "MAC_CHARSET"},
        {"SHIFTJIS_CHARSET", 128, "SHIFTJIS_CHARSET"}, {"HANGEUL_CHARSET", 129, "HANGEUL_CHARSET"},
        {"JOHAB_CHARSET", 130, "JOHAB_CHARSET"}, {"GB2312_CHARSET", 134, "GB2312_CHARSET"},
        {"CHINESEBIG5_CHARSET", 136, "CHINESEBIG5_CHARSET"}, {"GREEK_CHARSET", 161, "GREEK_CHARSET"},
        {"TURKISH_CHARSET", 162, "TURKISH_CHARSET"}, {"VIETNAMESE_CHARSET", 163, "VIETNAMESE_CHARSET"},
        {"HEBREW_CHARSET", 177, "HEBREW_CHARSET"}, {"ARABIC_CHARSET", 178, "ARABIC_CHARSET"},
        {"BALTIC_CHARSET", 186, "BALTIC_CHARSET"}, {"RUSSIAN_CHARSET", 204, "RUSSIAN_CHARSET"},
        {"THAI_CHARSET", 222, "THAI_CHARSET"}, {"EASTEUROPE_CHARSET", 238, "EASTEUROPE_CHARSET"},
        {"OEM_CHARSET", 255, "OEM_CHARSET"}, {"oem_charset", 255, "OEM_CHARSET"},
        {"204", 204, "RUSSIAN_CHARSET"}, {"3", 3, "3"}, {"200", 200, "200"},
    };
    for (const Case& C : Cases) {
        TForm F(nullptr);
        TReader(&F).ReadRootComponent(ParseFormText(std::string("object F: TForm\n  Font.Charset = ") + C.Text + "\nend"));
        EXPECT_EQ(F.GetFont()->GetCharset(), C.Value) << C.Text;
        EXPECT_NE(WriteFormText(WriteComponent(&F)).find(std::string("  Font.Charset = ") + C.Written + "\n"), std::string::npos)
            << C.Text;
    }
}

} // namespace
