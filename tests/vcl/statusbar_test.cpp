// SPDX-License-Identifier: MIT
// Status bars: panels in form files both ways, their layout, the simple panel, the size grip,
// owner-drawn panels, scaling, and the bevels as drawn.
#include "tests/main/screen_ppi_guard.h"
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/comctrls.h"

#include <string>
#include <vector>

namespace {

// Expected colours are read through the system-colour table, so the assertions follow the scheme
// in force rather than fixed RGB values.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// The third panel has no Width line and reads back as 50, and Align is absent though the bar comes
// out alBottom. The write-back test compares everything from "  object Bar" to the end byte for
// byte, so each default left out here must also be left out when written.
constexpr const char* BarText = R"(object Form1: TForm1
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  object Bar: TStatusBar
    Left = 0
    Top = 181
    Width = 300
    Height = 19
    Panels = <
      item
        Text = 'Klaar'
        Width = 120
      end
      item
        Alignment = taCenter
        Bevel = pbRaised
        Text = '12 plaatsen'
        Width = 90
      end
      item
        Bevel = pbNone
        Style = psOwnerDraw
      end>
    SimpleText = 'Bezig...'
    SizeGrip = False
  end
end
)";

} // namespace

class StatusTest : public VclTest {
protected:
    // Builds a bar with Form as both the constructor argument and the parent, adding one panel per
    // entry of Widths in order; an empty list gives a bar with no panels.
    TStatusBar* Make(std::vector<int> Widths)
    {
        auto* Bar = new TStatusBar(Form);
        Bar->SetParent(Form);
        for (int W : Widths) Bar->GetPanels()->Add()->SetWidth(W);
        return Bar;
    }
};

TEST_F(StatusTest, PanelsReadAndWriteBackAsTheDesignerWritesThem)
{
    TReader(Form).ReadRootComponent(ParseFormText(BarText));
    auto* Bar = dynamic_cast<TStatusBar*>(Form->FindComponent("Bar"));
    ASSERT_NE(Bar, nullptr);
    ASSERT_EQ(Bar->GetPanels()->Count(), 3);
    EXPECT_EQ(Bar->GetPanels()->GetItem(0)->GetText(), "Klaar");
    EXPECT_EQ(Bar->GetPanels()->GetItem(1)->GetBevel(), pbRaised);
    EXPECT_EQ(Bar->GetPanels()->GetItem(1)->GetAlignment(), taCenter);
    EXPECT_EQ(Bar->GetPanels()->GetItem(2)->GetStyle(), psOwnerDraw);
    EXPECT_EQ(Bar->GetPanels()->GetItem(2)->GetWidth(), 50);
    EXPECT_EQ(Bar->GetAlign(), alBottom);
    EXPECT_EQ(Bar->GetSimpleText(), "Bezig...");
    // Only the text from the bar's object line onward is compared, so the form's own header and
    // properties take no part in the check.
    Form->SetName("Form1");
    const std::string Text = WriteFormText(WriteComponent(Form));
    const std::string Read = BarText;
    const std::string From = "  object Bar";
    ASSERT_NE(Text.find(From), std::string::npos) << Text;
    EXPECT_EQ(Text.substr(Text.find(From)), Read.substr(Read.find(From)));
}

TEST_F(StatusTest, ABarMadeInCodeIsClassicAndAtTheBottom)
{
    auto* Bar = Make({});
    Show();
    // The fixture's client is 300 by 200, so a 19-pixel bar docked at the bottom spans 0..300
    // across and 181..200 down.
    EXPECT_EQ(Bar->GetHeight(), 19);
    EXPECT_EQ(Bar->GetBoundsRect(), (TRect{0, 181, 300, 200}));
    Form->SetName("F");
    const std::string All = WriteFormText(WriteComponent(Form));
    // The form holds no other component, so the text from the class name on is the bar's block
    // alone; none of the listed properties may appear while at their defaults.
    const std::string Written = All.substr(All.find("TStatusBar"));
    for (const char* Absent : {"Align", "Panels", "SimplePanel", "SizeGrip", "AutoHint", "UseSystemFont", "Color"})
        EXPECT_EQ(Written.find(Absent), std::string::npos) << Absent << " in\n" << Written;
}

// Each panel's rect runs from 2 past the previous right edge to the running sum of widths (100,
// then 150), top 2 to bottom 19. The last panel is stretched to the bar's end, or to 284 when a
// 16-pixel grip is present. A panel starting beyond the bar is empty, a zero-width first panel is
// empty, and a simple bar gives panel 0 the whole row and the rest nothing.
TEST_F(StatusTest, PanelsLieSideBySideAndTheLastTakesTheRest)
{
    struct Case {
        const char* Name;
        std::vector<int> Widths;
        TBorderStyle Border;
        bool Simple;
        std::vector<TRect> Rects;
    };
    // Client 300 wide; on a sizeable form the grip takes the last 16 pixels.
    const Case Cases[] = {
        {"three on a dialog", {100, 50, 60}, bsDialog, false, {{0, 2, 100, 19}, {102, 2, 150, 19}, {152, 2, 300, 19}}},
        {"three on a sizeable form", {100, 50, 60}, bsSizeable, false,
         {{0, 2, 100, 19}, {102, 2, 150, 19}, {152, 2, 284, 19}}},
        {"wider than the bar", {200, 150, 10}, bsDialog, false, {{0, 2, 200, 19}, {202, 2, 300, 19}, {}}},
        {"zero widths", {0, 0}, bsDialog, false, {{}, {2, 2, 300, 19}}},
        {"simple", {100, 50}, bsSizeable, true, {{0, 2, 284, 19}, {}}},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        // A fresh bar is built after the border style is set for each case and is deleted at the
        // end, so no earlier bar's panels or grip affect the next case.
        Form->SetBorderStyle(K.Border);
        Form->SetClientWidth(300);
        auto* Bar = Make(K.Widths);
        Bar->SetSimplePanel(K.Simple);
        for (size_t I = 0; I < K.Rects.size(); ++I) EXPECT_EQ(Bar->PanelRect(int(I)), K.Rects[I]) << I;
        delete Bar;
    }
}

TEST_F(StatusTest, BevelsAndTheGripAreDrawnWhereTheyBelong)
{
    // Panels lie at 0..100 lowered, 102..200 raised, and 202 up to the grip with no bevel; Px
    // takes coordinates relative to the bar's top edge.
    auto* Bar = Make({100, 100, 50});
    Bar->GetPanels()->GetItem(0)->SetText("Klaar");
    Bar->GetPanels()->GetItem(1)->SetBevel(pbRaised);
    Bar->GetPanels()->GetItem(2)->SetBevel(pbNone);
    Show();
    const int Top = Bar->GetTop();
    auto Px = [&](int X, int Y) { return PixelAt(X, Top + Y); };
    struct Case { const char* Name; int X, Y; int Colour; };
    const Case Cases[] = {
        {"gap above the panels", 50, 0, COLOR_BTNFACE},
        {"lowered: top line", 50, 2, COLOR_BTNSHADOW},
        {"lowered: left line", 0, 10, COLOR_BTNSHADOW},
        {"lowered: bottom line", 50, 18, COLOR_BTNHIGHLIGHT},
        {"lowered: right line", 99, 10, COLOR_BTNHIGHLIGHT},
        {"gap between panels", 101, 10, COLOR_BTNFACE},
        {"raised: top line", 150, 2, COLOR_BTNHIGHLIGHT},
        {"raised: bottom line", 150, 18, COLOR_BTNSHADOW},
        {"none: no line", 230, 2, COLOR_BTNFACE},
        {"grip: corner line", 298, 18, COLOR_BTNSHADOW},
    };
    for (const Case& K : Cases) EXPECT_EQ(Px(K.X, K.Y), Sys(K.Colour)) << K.Name;
    // The caption is drawn inside the first panel, the second has none.
    auto Ink = [&](int From, int To) {
        // Ink counts pixels in rows 4..16 that differ from the face colour over columns
        // From..To-1, inside the bevels. Text in the first panel gives well over 20, and the
        // captionless second panel gives none.
        int N = 0;
        for (int X = From; X < To; ++X)
            for (int Y = 4; Y < 17; ++Y) N += Px(X, Y) != Sys(COLOR_BTNFACE);
        return N;
    };
    EXPECT_GT(Ink(2, 60), 20);
    EXPECT_EQ(Ink(104, 196), 0);
    // No grip on a form the user cannot resize.
    delete Bar;
    // With bsSingle the lone panel is the last one and runs to the bar's end, so (298, 18) is now
    // its bevel's bottom highlight; the form is already shown, so only Pump is called.
    Form->SetBorderStyle(bsSingle);
    Make({100});
    Pump();
    EXPECT_EQ(Px(298, 18), Sys(COLOR_BTNHIGHLIGHT)) << "the last panel's bevel runs to the end";
}

// The window manager's maximise takes the grip away (the form cannot be sized by its corner
// then) and restoring brings it back; the bar is drawn again at each change.
TEST_F(StatusTest, NoGripWhileTheFormIsMaximised)
{
    auto* Bar = Make({100});
    Show();
    auto Corner = [&] { return PixelAt(298, Bar->GetTop() + 18); };
    // Before any event the form is in its normal state, and the corner shows the grip's shadow
    // line.
    EXPECT_EQ(Corner(), Sys(COLOR_BTNSHADOW)) << "the grip";
    struct Case { drv::InputKind Kind; TWindowState State; int Colour; const char* Name; };
    const Case Cases[] = {
        {drv::InputKind::Maximized, wsMaximized, COLOR_BTNHIGHLIGHT, "maximised: the panel's bevel runs to the end"},
        {drv::InputKind::Restored, wsNormal, COLOR_BTNSHADOW, "restored: the grip again"},
        {drv::InputKind::Maximized, wsMaximized, COLOR_BTNHIGHLIGHT, "maximised again"},
        {drv::InputKind::Minimized, wsMinimized, COLOR_BTNSHADOW, "minimised from maximised: the grip is back"},
    };
    // The cases run in order and each builds on the state the previous one left; the last
    // minimises straight from maximised and expects the grip to return.
    for (const Case& K : Cases) {
        drv::InputEvent E;
        E.Kind = K.Kind;
        E.Window = Window();
        Driver->Inject(E);
        Pump();
        EXPECT_EQ(Form->GetWindowState(), K.State) << K.Name;
        EXPECT_EQ(Corner(), Sys(K.Colour)) << K.Name;
    }
}

TEST_F(StatusTest, OwnerDrawnPanelsAreHandedTheirInside)
{
    auto* Bar = Make({80, 80});
    Bar->GetPanels()->GetItem(1)->SetStyle(psOwnerDraw);
    std::vector<std::pair<TStatusPanel*, TRect>> Calls;
    // Every call is recorded and the rect it gets is filled red, so the assertions can check which
    // panel was drawn last and that the handler's painting reaches the screen.
    Bar->OnDrawPanel = TDrawPanelEvent([&](TStatusBar* Sender, TStatusPanel* Panel, const TRect& R) {
        Calls.push_back({Panel, R});
        Sender->GetCanvas()->GetBrush()->SetColor(clRed);
        Sender->GetCanvas()->FillRect(R);
    });
    Show();
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back().first, Bar->GetPanels()->GetItem(1));
    // The handler gets the panel's rect shrunk by one pixel on each side, inside the bevel. A
    // panel starting at 82 with top 2 gives Left 83 and Top 3, so the pixel checked is (88, bar
    // top + 6).
    const TRect Expected = Bar->PanelRect(1).Inflate(-1, -1);
    EXPECT_EQ(Calls.back().second, Expected);
    EXPECT_EQ(PixelAt(Expected.Left + 5, Bar->GetTop() + Expected.Top + 3), ColorRefToPixel(ColorToRGB(clRed)));
}

TEST_F(StatusTest, HeightAndPanelWidthsScaleWithTheForm)
{
    // A screen at 192 PPI against a form streamed at 96 doubles every length: height 19 to 38,
    // width 120 to 240, and the gap between panels from 2 to 4, so the second panel starts at 244.
    ScreenPpiGuard Dpi(192);
    auto* Second = new TForm(Application);
    TReader(Second).ReadRootComponent(ParseFormText(R"(object F: TForm
  PixelsPerInch = 96
  object Bar: TStatusBar
    Width = 300
    Height = 19
    Panels = <
      item
        Width = 120
      end
      item
        Width = -5
      end>
  end
end
)"));
    auto* Bar = dynamic_cast<TStatusBar*>(Second->FindComponent("Bar"));
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->GetHeight(), 38);
    EXPECT_EQ(Bar->GetPanels()->GetItem(0)->GetWidth(), 240);
    EXPECT_EQ(Bar->GetPanels()->GetItem(1)->GetWidth(), 0) << "a negative width reads as none";
    EXPECT_EQ(Bar->PanelRect(1).Left, 244);
}
