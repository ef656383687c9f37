// SPDX-License-Identifier: MIT
// Page controls and tab sheets: form files both ways, switching pages by keys, clicks and
// accelerators, OnChanging's veto, hidden tabs, the scrolling strip, and the classic tab look.
#include "tests/main/screen_ppi_guard.h"
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/stdctrls.h"

#include <string>
#include <vector>

namespace {

// Converts a system colour index into the surface's pixel form, so a screen pixel can be compared
// with it directly.
gfx::Pixel Sys(int Index) { return ColorRefToPixel(GetSysColor(Index)); }

// As the writer writes it: ActivePage names a sheet that comes later in the file, the first
// tab is hidden, the sheet listed first is the last page (so every sheet says where it goes).
constexpr const char* PagesText = R"(object Form1: TForm1
  Left = 100
  Top = 100
  Width = 308
  Height = 234
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 289
    Height = 193
    ActivePage = Sheet2
    HotTrack = True
    TabOrder = 0
    TabWidth = 70
    object Sheet3: TTabSheet
      Left = 4
      Top = 24
      Width = 281
      Height = 165
      Caption = '&Derde'
      ImageIndex = 2
      PageIndex = 2
    end
    object Sheet1: TTabSheet
      Left = 4
      Top = 24
      Width = 281
      Height = 165
      Caption = '&Eerste'
      PageIndex = 0
      TabVisible = False
    end
    object Sheet2: TTabSheet
      Left = 4
      Top = 24
      Width = 281
      Height = 165
      Caption = '&Tweede'
      Highlighted = True
      PageIndex = 1
      object Edit2: TEdit
        Left = 8
        Top = 8
        Width = 121
        Height = 21
        TabOrder = 0
      end
    end
  end
end
)";

} // namespace

// Build must run before TabCentre, ClickTab or Active, which all use Pages; the tests reset
// Changes and Changings before they check them, and Veto decides every OnChanging answer.
class PageTest : public VclTest {
protected:
    // A page control at (8, 8) of 289 x 193 with sheets of these captions, each holding an edit
    // box, and an edit box on the form beside it.
    void Build(const std::vector<const char*>& Captions)
    {
        Pages = new TPageControl(Form);
        Pages->SetParent(Form);
        Pages->SetBounds(8, 8, 240, 150);
        for (const char* Caption : Captions) {
            auto* Sheet = new TTabSheet(Form);
            Sheet->SetPageControl(Pages);
            Sheet->SetCaption(Caption);
            auto* Edit = new TEdit(Form);
            Edit->SetParent(Sheet);
            Edit->SetBounds(8, 8, 100, 21);
            Sheets.push_back(Sheet);
            Edits.push_back(Edit);
        }
        // At y 170 this box lies below the page control, which ends at 8 + 150 = 158, so focusing
        // it puts the focus outside every page.
        Outside = new TEdit(Form);
        Outside->SetParent(Form);
        Outside->SetBounds(8, 170, 100, 21);
        Pages->OnChange = TNotifyEvent([this](TObject*) { ++Changes; });
        // OnChanging counts each call and refuses whenever Veto is set, which lets a test tell
        // refused switches from switches that never asked.
        Pages->OnChanging = TTabChangingEvent([this](TObject*, bool& Allow) {
            ++Changings;
            Allow = !Veto;
        });
    }
    // The middle of a page's tab, in the page control's coordinates.
    TPoint TabCentre(int Page) const
    {
        // TabRect is empty for a hidden or scrolled-away tab, so the tests pass only pages whose
        // tab is shown.
        TRect R = Pages->TabRect(Page);
        // Integer halving: a tab spanning 10 to 80 gives a centre x of 45.
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    void ClickTab(int Page)
    {
        TPoint P = TabCentre(Page);
        // A real press through the driver takes the user's path, where OnChanging may refuse,
        // unlike setting the page by the program.
        Click(Pages, P.X, P.Y);
    }
    int Active() const { return Pages->GetActivePageIndex(); }

    TPageControl* Pages = nullptr;
    std::vector<TTabSheet*> Sheets;
    std::vector<TEdit*> Edits;
    TEdit* Outside = nullptr;
    int Changes = 0, Changings = 0;
    bool Veto = false;
};

TEST_F(PageTest, AFileReadsWithActivePageOrderAndHiddenTabsAndWritesBackAsRead)
{
    // The file is read into the fixture's form without Build, so Pages, Sheets and Edits stay
    // empty in this test.
    TReader(Form).ReadRootComponent(ParseFormText(PagesText));
    auto* P = dynamic_cast<TPageControl*>(Form->FindComponent("Pages"));
    auto* S1 = dynamic_cast<TTabSheet*>(Form->FindComponent("Sheet1"));
    auto* S2 = dynamic_cast<TTabSheet*>(Form->FindComponent("Sheet2"));
    auto* S3 = dynamic_cast<TTabSheet*>(Form->FindComponent("Sheet3"));
    ASSERT_TRUE(P && S1 && S2 && S3);
    ASSERT_EQ(P->PageCount(), 3);
    // The file lists Sheet3, Sheet1 and Sheet2 with PageIndex 2, 0 and 1, which puts S1, S2 and S3
    // at pages 0, 1 and 2.
    EXPECT_EQ(P->GetPage(0), S1);
    EXPECT_EQ(P->GetPage(1), S2);
    EXPECT_EQ(P->GetPage(2), S3) << "PageIndex moved the first sheet of the file to the end";
    EXPECT_EQ(P->GetActivePage(), S2);
    // Tab indexes count only shown tabs: S1's tab is hidden, so S2 is tab 0 and S3 is tab 1.
    EXPECT_EQ(P->GetTabIndex(), 0) << "the first tab is hidden";
    EXPECT_EQ(S3->GetTabIndex(), 1);
    EXPECT_TRUE(S2->GetVisible());
    EXPECT_FALSE(S1->GetVisible());
    EXPECT_FALSE(S3->GetVisible());
    // The active sheet fills the display area, and the other sheets are hidden.
    EXPECT_EQ(S2->GetBoundsRect(), P->DisplayRect());
    EXPECT_TRUE(P->TabRect(0).IsEmpty());

    Form->SetName("Form1");
    const std::string Text = WriteFormText(WriteComponent(Form));
    const std::string Read = PagesText;
    // The comparison starts at the page control's line, so the root's header and position, which
    // the test form writes its own way, play no part.
    const std::string From = "  object Pages";
    ASSERT_NE(Text.find(From), std::string::npos) << Text;
    // Equal text means ActivePage, the PageIndex order, TabVisible, Highlighted and ImageIndex are
    // all written back exactly as they were read.
    EXPECT_EQ(Text.substr(Text.find(From)), Read.substr(Read.find(From)));
}

TEST_F(PageTest, DefaultsAndTheSheetOrderAreNotWrittenAndTheFirstSheetIsShown)
{
    auto* Second = new TForm(Application);
    TReader(Second).ReadRootComponent(ParseFormText(R"(object F: TForm
  object P: TPageControl
    object A: TTabSheet
      Caption = 'A'
    end
    object B: TTabSheet
      Caption = 'B'
    end
  end
end
)"));
    auto* P = dynamic_cast<TPageControl*>(Second->FindComponent("P"));
    ASSERT_NE(P, nullptr);
    // With no ActivePage in the file, the first sheet read becomes active.
    EXPECT_EQ(P->GetActivePage(), Second->FindComponent("A"));
    const std::string All = WriteFormText(WriteComponent(Second));
    const std::string Written = All.substr(All.find("object P:"));
    // Each property is searched for in the text from the page control onwards; finding none shows
    // that defaults, and a sheet order that needs no PageIndex, are left out.
    for (const char* Absent : {"TabIndex", "PageIndex", "TabPosition", "Style", "MultiLine", "TabWidth", "TabHeight",
                               "HotTrack", "TabVisible", "ImageIndex", "Highlighted"})
        EXPECT_EQ(Written.find(Absent), std::string::npos) << Absent << " in\n" << Written;
    // ActivePage is still written, even though it names the first sheet.
    EXPECT_NE(Written.find("ActivePage = A"), std::string::npos) << Written;
}

TEST_F(PageTest, KeysSwitchPagesAndMoveTheFocusAsUsersExpect)
{
    enum Where { Tabs, InPage, OnForm };
    struct Case {
        const char* Name;
        int Start;
        Where FocusAt;
        uint32_t Key, Mods;
        int Expected;
        Where FocusAfter;  // InPage: the new page's edit box
    };
    // Sheet 2, "&Cavia", is hidden, so only pages 0, 1 and 3 can be reached; for example, Down
    // from 1 lands on 3.
    const Case Cases[] = {
        {"Right on the tabs", 0, Tabs, VK_RIGHT, 0, 1, Tabs},
        {"Down on the tabs", 1, Tabs, VK_DOWN, 0, 3, Tabs},
        {"Left at the first tab stays", 0, Tabs, VK_LEFT, 0, 0, Tabs},
        {"Right at the last tab stays", 3, Tabs, VK_RIGHT, 0, 3, Tabs},
        {"Left skips the hidden tab", 3, Tabs, VK_LEFT, 0, 1, Tabs},
        {"End", 0, Tabs, VK_END, 0, 3, Tabs},
        {"Home", 3, Tabs, VK_HOME, 0, 0, Tabs},
        {"Ctrl+Tab from inside a page", 0, InPage, VK_TAB, drv::modCtrl, 1, InPage},
        {"Ctrl+Tab skips the hidden tab", 1, InPage, VK_TAB, drv::modCtrl, 3, InPage},
        {"Ctrl+Tab wraps", 3, InPage, VK_TAB, drv::modCtrl, 0, InPage},
        {"Ctrl+Shift+Tab wraps back", 0, InPage, VK_TAB, drv::modCtrl | drv::modShift, 3, InPage},
        {"Ctrl+Tab on the tabs keeps them focused", 0, Tabs, VK_TAB, drv::modCtrl, 1, Tabs},
        {"Ctrl+PageDown", 0, InPage, VK_NEXT, drv::modCtrl, 1, InPage},
        {"Ctrl+PageUp", 1, Tabs, VK_PRIOR, drv::modCtrl, 0, Tabs},
        {"Ctrl+Tab outside the page control", 0, OnForm, VK_TAB, drv::modCtrl, 0, OnForm},
        {"Alt+accelerator", 0, InPage, 'V', drv::modAlt, 3, Tabs},
        {"Alt+accelerator of a hidden tab", 0, OnForm, 'C', drv::modAlt, 0, OnForm},
    };
    Build({"&Aap", "&Beer", "&Cavia", "&Vos"});
    Sheets[2]->SetTabVisible(false);
    Show();
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Pages->SetActivePageIndex(K.Start);
        // InPage focuses the start page's own edit box, which is showing because that page was
        // just made active.
        TWinControl* Focus = K.FocusAt == Tabs ? static_cast<TWinControl*>(Pages)
                             : K.FocusAt == InPage ? Edits[size_t(K.Start)] : Outside;
        Focus->SetFocus();
        Pump();
        // Asserting the focus first keeps a failed SetFocus from being blamed on the key.
        ASSERT_EQ(Form->GetActiveControl(), Focus);
        Changes = Changings = 0;
        Key(K.Key, K.Mods);
        EXPECT_EQ(Active(), K.Expected);
        // After any key, exactly one sheet is visible: the active one.
        for (int I = 0; I < Pages->PageCount(); ++I) EXPECT_EQ(Sheets[size_t(I)]->GetVisible(), I == K.Expected) << I;
        TWinControl* After = K.FocusAfter == Tabs ? static_cast<TWinControl*>(Pages)
                             : K.FocusAfter == InPage ? Edits[size_t(K.Expected)] : Outside;
        EXPECT_EQ(Form->GetActiveControl(), After);
        // Both events fire once, and only when the page actually changed; "Left at the first tab
        // stays" starts and ends at 0, so it expects none.
        const int Switched = K.Expected != K.Start ? 1 : 0;
        EXPECT_EQ(Changes, Switched);
        EXPECT_EQ(Changings, Switched);
    }
}

TEST_F(PageTest, TheInnermostPageControlAroundTheFocusTakesCtrlTab)
{
    Build({"Buiten 1", "Buiten 2"});
    // The inner control sits on the outer control's first page, so a focus in the inner pages lies
    // inside both controls.
    auto* Inner = new TPageControl(Form);
    Inner->SetParent(Sheets[0]);
    Inner->SetBounds(8, 40, 200, 80);
    std::vector<TEdit*> InnerEdits;
    for (const char* Caption : {"Binnen 1", "Binnen 2"}) {
        auto* S = new TTabSheet(Form);
        S->SetPageControl(Inner);
        S->SetCaption(Caption);
        auto* E = new TEdit(Form);
        E->SetParent(S);
        InnerEdits.push_back(E);
    }
    Show();
    InnerEdits[0]->SetFocus();
    Pump();
    // Only the inner control switches; the outer one stays at page 0, and the focus moves to the
    // inner second page's box.
    Key(VK_TAB, drv::modCtrl);
    EXPECT_EQ(Inner->GetActivePageIndex(), 1);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(Form->GetActiveControl(), InnerEdits[1]);
}

TEST_F(PageTest, AClickOnATabShowsItsPageAndFocusesTheTabs)
{
    Build({"Een", "Twee", "Drie"});
    Show();
    Edits[0]->SetFocus();
    Pump();
    struct Case { int Tab; int Changes; };
    // Each case gives a tab and the OnChange calls it causes, starting from page 0: clicking tab 1
    // while it is already active causes none.
    const Case Cases[] = {{2, 1}, {1, 1}, {1, 0}, {0, 1}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Tab);
        Changes = 0;
        ClickTab(K.Tab);
        EXPECT_EQ(Active(), K.Tab);
        EXPECT_TRUE(Sheets[size_t(K.Tab)]->IsShowing());
        EXPECT_TRUE(Pages->Focused());
        EXPECT_EQ(Changes, K.Changes);
    }
    // Below the tabs, on the page, is no tab.
    const TRect D = Pages->DisplayRect();
    // A point inside the display area hits no tab and gives -1.
    EXPECT_EQ(Pages->IndexOfTabAt(D.Left + 60, D.Top + 40), -1);
}

TEST_F(PageTest, OnChangingRefusesUsersButNotThePrograms)
{
    Build({"&Een", "&Twee", "&Drie"});
    Show();
    // From here on, every switch the user attempts is refused.
    Veto = true;
    Pages->SetFocus();
    Pump();
    // A click, Right, Ctrl+Tab and Alt+D each ask OnChanging once, which accounts for the four
    // calls and no OnChange.
    ClickTab(1);
    Key(VK_RIGHT);
    Key(VK_TAB, drv::modCtrl);
    Key('D', drv::modAlt);
    EXPECT_EQ(Active(), 0);
    EXPECT_TRUE(Sheets[0]->GetVisible());
    EXPECT_FALSE(Sheets[1]->GetVisible());
    EXPECT_EQ(Changings, 4);
    EXPECT_EQ(Changes, 0);
    Changings = 0;
    // The program's setters skip both events; SetTabIndex(1) wins because all three tabs are
    // shown.
    Pages->SetActivePage(Sheets[2]);
    Pages->SetTabIndex(1);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(Changings, 0);
    EXPECT_EQ(Changes, 0);
}

TEST_F(PageTest, HiddenTabsLeaveTheStripAndTheActivePageMovesOnWhenItGoes)
{
    Build({"Een", "Twee", "Drie"});
    Show();
    // This is recorded before hiding the first tab, to show that the strip closes up after it.
    const int SecondLeft = Pages->TabRect(1).Left;
    Sheets[0]->SetTabVisible(false);
    EXPECT_TRUE(Pages->TabRect(0).IsEmpty());
    EXPECT_LT(Pages->TabRect(1).Left, SecondLeft);
    // The active page is still Sheets[0], whose tab is now hidden, so no tab is selected.
    EXPECT_EQ(Pages->GetTabIndex(), -1) << "the active page's tab is hidden";
    // With tab 0 hidden, shown tab 1 is the third sheet.
    Pages->SetTabIndex(1);
    EXPECT_EQ(Pages->GetActivePage(), Sheets[2]);
    // Deleting the active sheet; after pumping, the control has moved on to another page, which is
    // visible.
    delete Sheets[2];
    Pump();
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_NE(Pages->GetActivePage(), nullptr);
    EXPECT_TRUE(Pages->GetActivePage()->GetVisible());
}

TEST_F(PageTest, ARowTooNarrowScrollsByItsArrowsAndFollowsTheKeys)
{
    Build({"Eerste blad", "Tweede blad", "Derde blad", "Vierde blad", "Vijfde blad", "Zesde blad"});
    // At 200 pixels the six tabs do not fit, so scroll arrows appear at the right end of the row.
    Pages->SetWidth(200);
    Show();
    ASSERT_GT(Pages->TabRect(0).Width(), 0);
    EXPECT_TRUE(Pages->TabRect(5).IsEmpty()) << "beyond the arrows";
    // S is the arrow size: the smaller of the tab height and the scroll bar width.
    const int S = std::min(Pages->TabRect(0).Height(), GetSystemMetrics(SM_CXHSCROLL));
    // The right arrow scrolls by one tab; the left one back.
    Click(Pages, 200 - S / 2, 2 + S / 2);
    EXPECT_EQ(Pages->GetFirstVisibleTab(), 1);
    EXPECT_TRUE(Pages->TabRect(0).IsEmpty());
    EXPECT_EQ(Active(), 0) << "scrolling does not switch";
    Click(Pages, 200 - S - S / 2, 2 + S / 2);
    EXPECT_EQ(Pages->GetFirstVisibleTab(), 0);
    Pages->SetFocus();
    Key(VK_END);
    EXPECT_EQ(Active(), 5);
    const TRect Last = Pages->TabRect(5);
    EXPECT_GT(Last.Width(), 0);
    // End scrolls until the last tab ends at least 2 * S from the right edge, clear of both
    // arrows.
    EXPECT_LE(Last.Right, 200 - 2 * S) << "the active tab is scrolled clear of the arrows";
    Key(VK_HOME);
    EXPECT_EQ(Pages->GetFirstVisibleTab(), 0);
}

TEST_F(PageTest, MultiLineWrapsAndKeepsTheSelectedRowNextToThePage)
{
    Build({"Eerste blad", "Tweede blad", "Derde blad", "Vierde blad", "Vijfde blad", "Zesde blad"});
    Pages->SetWidth(200);
    Pages->SetMultiLine(true);
    Show();
    // Six captions at a width of 200 need at least two rows of tabs.
    ASSERT_GE(Pages->RowCount(), 2);
    const TRect D = Pages->DisplayRect();
    for (int Page : {0, 5}) {
        SCOPED_TRACE(Page);
        ClickTab(Page);
        ASSERT_EQ(Active(), Page);
        // The row next to the page ends 2 pixels above the frame, the frame 4 above the sheet.
        EXPECT_EQ(Pages->TabRect(Page).Bottom, D.Top - 4);
        // Every row lies above the selected row, which is the one that touches the page.
        for (int Other = 0; Other < 6; ++Other) EXPECT_LE(Pages->TabRect(Other).Bottom, D.Top - 4);
    }
    EXPECT_EQ(Sheets[5]->GetBoundsRect(), D);
}

// Top tabs at 96 pixels per inch: the selected one 2 pixels higher than the others, joined to
// the page frame (whose highlight line stops under it), the others standing on that line.
TEST_F(PageTest, TheSelectedTabIsRaisedAndJoinsThePage)
{
    Build({"Een", "Twee"});
    Show();
    const TRect Sel = Pages->TabRect(0), Other = Pages->TabRect(1);
    // PixelAt reads form coordinates, so tab positions are shifted by the control's origin on the
    // form.
    const TPoint Origin = Pages->ClientToForm({0, 0});
    auto Px = [&](int X, int Y) { return PixelAt(Origin.X + X, Origin.Y + Y); };
    // The sheet sits 4 pixels inside the frame, so the frame's top line is 4 above the display
    // area.
    const int FrameTop = Pages->DisplayRect().Top - 4;
    const int SelMid = (Sel.Left + Sel.Right) / 2, OtherMid = (Other.Left + Other.Right) / 2;
    EXPECT_EQ(Sel.Bottom, FrameTop);
    EXPECT_EQ(Px(SelMid, 0), Sys(COLOR_BTNHIGHLIGHT)) << "the selected tab's top line at the very top";
    EXPECT_EQ(Px(OtherMid, 0), Sys(COLOR_BTNFACE)) << "above an unselected tab";
    EXPECT_EQ(Px(OtherMid, 2), Sys(COLOR_BTNHIGHLIGHT)) << "an unselected tab's top line";
    EXPECT_EQ(Px(OtherMid, FrameTop), Sys(COLOR_BTNHIGHLIGHT)) << "the frame under an unselected tab";
    EXPECT_EQ(Px(SelMid, FrameTop), Sys(COLOR_BTNFACE)) << "no frame line under the selected tab";
    EXPECT_EQ(Px(Other.Right - 1, 6), Sys(COLOR_3DDKSHADOW)) << "an unselected tab's right side";
    // Near the top of its right side, an unselected tab shows face colour, not the dark shadow
    // seen lower down.
    EXPECT_EQ(Px(Other.Right - 1, 2), Sys(COLOR_BTNFACE)) << "its cut corner";
    // The focused tab shows a dotted rectangle inside it, 3 pixels in from its sides.
    auto Marked = [&] {
        // Counts the pixels that differ from the face colour down the column 3 pixels inside the
        // selected tab's left side, where the dotted focus rectangle runs.
        int N = 0;
        for (int Y = 1; Y < FrameTop; ++Y) N += Px(Sel.Left + 3, Y) != Sys(COLOR_BTNFACE);
        return N;
    };
    // Focus goes elsewhere first, to get a count without the focus rectangle.
    Outside->SetFocus();
    Pump();
    const int Before = Marked();
    Pages->SetFocus();
    Pump();
    EXPECT_GT(Marked(), Before + 2);
    SavePng("pagecontrol_tabs.png");
}

TEST_F(PageTest, TabSizesScaleWithTheForm)
{
    // The screen is set to 192 pixels per inch and the file was made at 96, so sizes double: 60
    // becomes 120, and 20 becomes 40.
    ScreenPpiGuard Dpi(192);
    auto* Second = new TForm(Application);
    TReader(Second).ReadRootComponent(ParseFormText(R"(object F: TForm
  PixelsPerInch = 96
  object P: TPageControl
    Width = 289
    Height = 193
    TabHeight = 20
    TabWidth = 60
    object A: TTabSheet
      Caption = 'A'
    end
  end
end
)"));
    auto* P = dynamic_cast<TPageControl*>(Second->FindComponent("P"));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->GetTabWidth(), 120);
    EXPECT_EQ(P->GetTabHeight(), 40);
    EXPECT_EQ(P->TabRect(0).Width(), 120);
    EXPECT_EQ(P->TabRect(0).Height(), 40);
    // Frame top under the 40-pixel row raised by 4, the sheet 8 inside the frame.
    EXPECT_EQ(P->DisplayRect().Top, 4 + 40 + 8);
    // The only sheet fills the display area, which has been scaled along with the tabs.
    EXPECT_EQ(P->GetPage(0)->GetBoundsRect(), P->DisplayRect());
}
