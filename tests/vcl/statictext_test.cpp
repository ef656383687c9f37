// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/stdctrls.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns a system colour index into the pixel form that screen pixels are compared in.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

} // namespace

// Fixture for static texts on the shared Form. Its helpers measure text the way the control's font
// does and read the control's pixels from the screen.
class StaticTextTest : public VclTest {
protected:
    // The text is parented first, then given its bounds. An auto-sized text keeps these bounds
    // until its caption or font changes, as the size test shows.
    TStaticText* MakeText(int X, int Y, int W, int H)
    {
        auto* T = new TStaticText(Form);
        T->SetParent(Form);
        T->SetBounds(X, Y, W, H);
        return T;
    }
    // Width and height come from the gfx font that the control's font description names. The size
    // expectations compare against this same source.
    static int TextWidth(TControl* C, const char* Text) { return gfx::Font::Get(C->GetFont()->Description())->TextWidth(Text); }
    static int LineHeight(TControl* C) { return gfx::Font::Get(C->GetFont()->Description())->Metrics().Height; }
    // At takes client coordinates, as InkSpan uses it, so the client offset is subtracted first. X
    // 0 is then the outer frame's column; for a 100-wide sunken text the edges are at 0 and 99.
    gfx::Pixel Px(TControl* C, int X, int Y) const  // control coordinates, frame included
    {
        TPoint O = C->ClientOffset();
        TPoint P = At(C, X - O.X, Y - O.Y);
        return PixelAt(P.X, P.Y);
    }
    // Leftmost and rightmost client x whose pixels are not the background.
    std::pair<int, int> InkSpan(TWinControl* C, gfx::Pixel Back)
    {
        // A control with no ink returns Lo INT32_MAX and Hi -1, so Lo greater than Hi marks an
        // empty span.
        int Lo = INT32_MAX, Hi = -1;
        for (int Y = 0; Y < C->GetClientHeight(); ++Y)
            for (int X = 0; X < C->GetClientWidth(); ++X) {
                TPoint P = At(C, X, Y);
                if (PixelAt(P.X, P.Y) != Back) {
                    Lo = std::min(Lo, X);
                    Hi = std::max(Hi, X);
                }
            }
        return {Lo, Hi};
    }
};

// With ShowAccelChar on, the ampersand is left out of what is measured, so '&Zoek' is as wide as
// 'Zoek'. With it off, the ampersand is measured as text.
TEST_F(StaticTextTest, AutoSizeFitsTheTextAndFrameKeepingLeftAndTop)
{
    struct Case {
        const char* Caption;
        TStaticBorderStyle Border;
        bool ShowAccel;
        const char* Measured;  // what the width comes from
    };
    const Case Cases[] = {
        {"kg", sbsNone, true, "kg"},
        {"Gemeente", sbsSingle, true, "Gemeente"},
        {"Postcode", sbsSunken, true, "Postcode"},
        {"&Zoek", sbsNone, true, "Zoek"},
        {"&Zoek", sbsNone, false, "&Zoek"},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Caption);
        TStaticText* T = MakeText(7, 9, 100, 40);
        T->SetBorderStyle(K.Border);
        T->SetShowAccelChar(K.ShowAccel);
        T->SetCaption(K.Caption);
        // A single or sunken frame adds one pixel on each side, 2 in all, which is why the
        // 100-wide sunken text below has client width 98. Fitting changes only Width and Height,
        // so Left 7 and Top 9 stay.
        int Frame = K.Border == sbsNone ? 0 : 2;
        EXPECT_EQ(T->GetLeft(), 7);
        EXPECT_EQ(T->GetTop(), 9);
        EXPECT_EQ(T->GetWidth(), TextWidth(T, K.Measured) + Frame);
        EXPECT_EQ(T->GetHeight(), LineHeight(T) + Frame);
        delete T;
    }
}

TEST_F(StaticTextTest, SizeHoldsUntilTheTextOrFontChanges)
{
    TStaticText* Unit = MakeText(72, 2, 30, 18);
    // The caption is already empty, so nothing is refitted and the 30 by 18 from SetBounds stays.
    Unit->SetCaption("");
    EXPECT_EQ(Unit->GetWidth(), 30) << "setting the empty text again changes nothing";
    EXPECT_EQ(Unit->GetHeight(), 18);

    // A font change refits even with no text, giving width 0 and one line of height.
    Unit->GetFont()->SetHeight(-15);
    EXPECT_EQ(Unit->GetWidth(), 0) << "a font change fits the (empty) text";
    EXPECT_EQ(Unit->GetHeight(), LineHeight(Unit));
    Unit->SetCaption("cm");
    EXPECT_EQ(Unit->GetWidth(), TextWidth(Unit, "cm"));

    TStaticText* Fixed = MakeText(10, 40, 80, 20);
    // With AutoSize off, a caption longer than the box leaves it at 80 by 20. Switching AutoSize
    // back on fits the text at once, with no frame added because none is set.
    Fixed->SetAutoSize(false);
    Fixed->SetCaption("a much longer caption than fits");
    EXPECT_EQ(Fixed->GetWidth(), 80);
    EXPECT_EQ(Fixed->GetHeight(), 20);
    Fixed->SetAutoSize(true);
    EXPECT_EQ(Fixed->GetWidth(), TextWidth(Fixed, "a much longer caption than fits"));
}

TEST_F(StaticTextTest, FramesAlignmentAndDisabledText)
{
    Form->SetColor(clBtnFace);
    TStaticText* Sunken = MakeText(10, 10, 100, 20);
    TStaticText* Single = MakeText(10, 40, 100, 20);
    TStaticText* Right = MakeText(10, 70, 100, 20);
    TStaticText* Off = MakeText(10, 100, 100, 20);
    for (TStaticText* T : {Sunken, Single, Right, Off}) {
        T->SetAutoSize(false);
        T->SetCaption("Tavendor");
    }
    Sunken->SetBorderStyle(sbsSunken);
    Single->SetBorderStyle(sbsSingle);
    Right->SetAlignment(taRightJustify);
    Off->SetEnabled(false);
    Show();
    SavePng("statictext.png");

    // The sunken frame has shadow on the top row and left column, and highlight on bottom row 19
    // and right column 99.
    EXPECT_EQ(Px(Sunken, 5, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(Sunken, 0, 5), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(Sunken, 5, 19), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Px(Sunken, 99, 5), Sys(COLOR_BTNHIGHLIGHT));
    // The single frame uses the window frame colour on the outer edge, top left and bottom right
    // alike.
    EXPECT_EQ(Px(Single, 5, 0), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(Px(Single, 99, 19), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(Sunken->GetClientWidth(), 98);

    gfx::Pixel Back = Sys(COLOR_BTNFACE);
    // Single is left-aligned, so its ink starts at client x 0 or 1. Right has no frame and 100
    // client columns, so ink reaching x 97 means the text ends at the right edge.
    auto [LeftLo, LeftHi] = InkSpan(Single, Back);
    auto [RightLo, RightHi] = InkSpan(Right, Back);
    EXPECT_LE(LeftLo, 1);
    EXPECT_GE(RightHi, 97);
    EXPECT_EQ(RightHi - RightLo, LeftHi - LeftLo) << "the same text, moved to the right edge";

    // Disabled: embossed in the shadow colour over a highlight copy, never in the font colour.
    int Darkest = 255, Shadow = 0, Lit = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 100; ++X) {
            gfx::Pixel P = Px(Off, X, Y);
            Darkest = std::min<int>(Darkest, gfx::RedOf(P));
            Shadow += P == Sys(COLOR_BTNSHADOW);
            Lit += P == Sys(COLOR_BTNHIGHLIGHT);
        }
    EXPECT_EQ(Darkest, gfx::RedOf(Sys(COLOR_BTNSHADOW)));
    EXPECT_GT(Shadow, 0);
    EXPECT_GT(Lit, 0);
}

TEST_F(StaticTextTest, ReadsAndWritesItsPublishedProperties)
{
    const char* Text = R"(object Form1: TForm
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  object Unit1: TStaticText
    Left = 72
    Top = 2
    Width = 30
    Height = 18
    Alignment = taCenter
    AutoSize = False
    BorderStyle = sbsSunken
    Caption = 'kg'
    ShowAccelChar = False
  end
end)";
    // The file is read into the fixture's Form, so Unit1 is its only child.
    TReader(Form).ReadRootComponent(ParseFormText(Text));
    auto* T = dynamic_cast<TStaticText*>(Form->FindComponent("Unit1"));
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->GetAlignment(), taCenter);
    EXPECT_FALSE(T->GetAutoSize());
    EXPECT_EQ(T->GetBorderStyle(), sbsSunken);
    EXPECT_FALSE(T->GetShowAccelChar());
    EXPECT_EQ(T->GetCaption(), "kg");
    // Width 30 from the file stays because AutoSize is False.
    EXPECT_EQ(T->GetWidth(), 30);

    FormObject Written = WriteComponent(Form);
    ASSERT_EQ(Written.Children.size(), 1u);
    std::vector<std::string> Names;
    for (const FormProperty& P : Written.Children[0].Properties) Names.push_back(P.Name);
    // The properties are written in this order. TabOrder is written even though the file did not
    // give it.
    EXPECT_EQ(Names, (std::vector<std::string>{"Left", "Top", "Width", "Height", "Alignment", "AutoSize",
                                               "BorderStyle", "Caption", "ShowAccelChar", "TabOrder"}));
}

// A label or a static text names the control its accelerator focuses; a file gives it by name,
// and the label forgets a control that is destroyed.
TEST_F(VclTest, LabelAndStaticTextFocusControlReadUsedAndForgotten)
{
    // CLASS is replaced on each run. FocusControl names NameEdit, which is read after the label,
    // and First has tab order 0, so Alt+N has to move focus away from it.
    const char* Text = R"(object Form1: TForm
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  object NameLabel: CLASS
    Left = 8
    Top = 8
    Caption = '&Naam'
    FocusControl = NameEdit
  end
  object First: TEdit
    Left = 8
    Top = 60
    TabOrder = 0
  end
  object NameEdit: TEdit
    Left = 8
    Top = 24
    TabOrder = 1
  end
end)";
    // The focus control is asked through each class in turn, and anything that is neither class
    // fails the test.
    auto FocusOf = [](TComponent* C) -> TWinControl* {
        if (auto* L = dynamic_cast<TCustomLabel*>(C)) return L->GetFocusControl();
        if (auto* S = dynamic_cast<TCustomStaticText*>(C)) return S->GetFocusControl();
        ADD_FAILURE() << "neither a label nor a static text";
        return nullptr;
    };
    for (const std::string Class : {"TLabel", "TStaticText"}) {
        SCOPED_TRACE(Class);
        // Each class is read into a new form, so the previous run's components and focus do not
        // carry over.
        delete Form;
        Form = new TForm(Application);
        std::string Source = Text;
        // 5 is the length of CLASS.
        Source.replace(Source.find("CLASS"), 5, Class);
        TReader(Form).ReadRootComponent(ParseFormText(Source));
        TComponent* L = Form->FindComponent("NameLabel");
        auto* E = dynamic_cast<TEdit*>(Form->FindComponent("NameEdit"));
        ASSERT_TRUE(L && E);
        EXPECT_EQ(std::string(L->GetClassInfo()->Name), Class);
        EXPECT_EQ(FocusOf(L), E) << "named before the control is read";
        Show();
        dynamic_cast<TEdit*>(Form->FindComponent("First"))->SetFocus();
        // Alt+N matches the N after the ampersand in '&Naam' and focuses the label's control.
        Key('N', drv::modAlt);
        EXPECT_TRUE(E->Focused());
        std::string Written = WriteFormText(WriteComponent(Form));
        EXPECT_NE(Written.find("FocusControl = NameEdit"), std::string::npos) << Written;

        // Destroying the edit must clear the label's reference. The getter then returns null, and
        // the written form has no FocusControl line.
        delete E;
        EXPECT_EQ(FocusOf(L), nullptr);
        Key('N', drv::modAlt);  // nothing to focus: no crash, nothing happens
        EXPECT_EQ(WriteFormText(WriteComponent(Form)).find("FocusControl"), std::string::npos);
    }
}
