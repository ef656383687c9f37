// SPDX-License-Identifier: MIT
#include "tests/vcl/vcl_fixture.h"

#include "platform/rtl/streaming.h"
#include "platform/vcl/comctrls.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Resolves a TColor, system colours included, through ColorToRGB into the pixel form the presented
// image uses, so pixel checks follow the current system palette rather than fixed RGB values.
gfx::Pixel Sys(TColor C) { return ColorRefToPixel(ColorToRGB(C)); }

// A report list as the program has it: 270 x 205, 8-pt Arial, columns "Gemeente" (160) and
// "Tavendor" (70), whole-row selection. Client 266 x 201: a 17-px header and 11 whole rows.
class ListViewTest : public VclTest {
protected:
    // Builds the same list for every test: columns are added after the report style is set, and no
    // items exist yet, so each test fills only the rows it needs.
    void SetUp() override
    {
        VclTest::SetUp();
        // A 290 x 225 client leaves a 10-px margin around the 270 x 205 list placed at (10, 10).
        // The list's 2-px border on each side leaves the 266 x 201 client the tests rely on.
        Form->SetClientWidth(290);
        Form->SetClientHeight(225);
        List = new TListView(Form);
        List->SetParent(Form);
        List->SetBounds(10, 10, 270, 205);
        List->GetFont()->SetName("Arial");
        List->GetFont()->SetSize(8);
        List->SetViewStyle(vsReport);
        List->SetRowSelect(true);
        AddColumn("Gemeente", 160);
        AddColumn("Tavendor", 70);
    }

    // Columns are appended in call order, so the first call becomes Column(0). The column is
    // returned so a test can change it further.
    TListColumn* AddColumn(const char* Caption, int Width)
    {
        TListColumn* C = List->GetColumns()->Add();
        C->SetCaption(Caption);
        C->SetWidth(Width);
        return C;
    }

    // Every row gets a distinct caption and a distinct sub-item, so both columns differ from row
    // to row: row 3 holds "Row 3" and "1003".
    void Fill(int Count)
    {
        for (int I = 0; I < Count; ++I) {
            TListItem* Item = List->GetItems()->Add();
            Item->SetCaption("Row " + std::to_string(I));
            Item->GetSubItems()->Add(std::to_string(1000 + I));
        }
    }

    // Client point in the middle of the given row's first column (rows on screen only).
    TPoint RowPoint(int Index) const
    {
        // GetPosition is the item's top-left in list client coordinates and moves with scrolling.
        // For row 0 unscrolled this is (2, 17), so the point is (42, 25), well inside the 160-px
        // first column.
        TPoint P = List->GetItems()->GetItem(Index)->GetPosition();
        return {P.X + 40, P.Y + List->RowHeight() / 2};
    }

    void Press(int X, int Y)
    {
        // The point is given in list client coordinates and mapped through At before it reaches
        // the driver. Pump lets the press be handled before the test checks anything.
        TPoint P = At(List, X, Y);
        Driver->Press(Window(), P.X, P.Y);
        Pump();
    }
    void Release(int X, int Y)
    {
        TPoint P = At(List, X, Y);
        Driver->Release(Window(), P.X, P.Y);
        Pump();
    }
    void Wheel(int Notches)
    {
        TPoint P = At(List, 100, 100);
        Driver->Wheel(Window(), P.X, P.Y, Notches);
        Pump();
    }
    // Reports -1 when there is no top item, as in an empty list, so scroll checks can compare
    // plain indexes.
    int TopIndex() const { return List->GetTopItem() ? List->GetTopItem()->GetIndex() : -1; }
    // The list's client pixel, as presented.
    gfx::Pixel ListPixel(int X, int Y) const
    {
        TPoint P = At(List, X, Y);
        return PixelAt(P.X, P.Y);
    }

    TListView* List = nullptr;
};

// ---- Geometry and scrolling ------------------------------------------------------------------

TEST_F(ListViewTest, RowAndHeaderHeightsFollowTheFont)
{
    // For 8-pt Arial the header is 17 px and a row is 16 px. The client is the 270 x 205 bounds
    // less a 2-px border on each side.
    EXPECT_EQ(List->HeaderHeight(), 17);
    EXPECT_EQ(List->RowHeight(), 16);
    EXPECT_EQ(List->GetClientRect(), Rect(0, 0, 266, 201));
    Fill(30);
    // Only whole rows count: (201 - 17) / 16 = 11.5, so 11.
    EXPECT_EQ(List->VisibleRowCount(), 11);
}

TEST_F(ListViewTest, PositionsStepByRowHeightBelowTheHeader)
{
    Fill(30);
    TListItems* Items = List->GetItems();
    // Rows start 2 px in from the left edge and directly below the 17-px header. The bounds span
    // both columns (160 + 70 = 230) and one row height (17 to 33).
    EXPECT_EQ(Items->GetItem(0)->GetPosition(), Point(2, 17));
    EXPECT_EQ(Items->GetItem(1)->GetPosition().Y - Items->GetItem(0)->GetPosition().Y, List->RowHeight());
    EXPECT_EQ(Items->GetItem(0)->DisplayRect(drBounds), Rect(0, 17, 230, 33));

    // Scrolling by 80 px, exactly five rows, puts row 5 at the top of the row area.
    List->Scroll(0, 5 * List->RowHeight());
    EXPECT_EQ(Items->GetItem(5)->GetPosition().Y, 17);
    EXPECT_EQ(Items->GetItem(4)->GetPosition().Y, 17 - 16);  // scrolled off: above the rows
    // y = 36 lies 19 px into the row area, which is inside the second visible row, row 6.
    EXPECT_EQ(List->GetItemAt(50, 17 + 16 + 3), Items->GetItem(6));

    // With the header hidden the row area starts at y 0, so the top row moves up by the header's
    // 17 px.
    List->SetShowColumnHeaders(false);
    EXPECT_EQ(Items->GetItem(5)->GetPosition().Y, 0);
}

// DY is in pixels and is truncated toward zero to whole rows: 47 / 16 gives 2 rows and -31 / 16
// gives -1. The top is clamped to 0 .. 30 - 11 = 19, including at INT_MAX and INT_MIN.
TEST_F(ListViewTest, ScrollMovesWholeRowsTowardZeroAndClamps)
{
    Fill(30);  // 11 rows visible: the last page starts at row 19
    struct Case { int From; int DY; int Top; };
    const Case Cases[] = {
        {0, 15, 0},     {0, 16, 1},   {0, 47, 2},     {5, -15, 5},    {5, -16, 4},
        {5, -31, 4},    {0, 10000, 19}, {19, 16, 19}, {10, -10000, 0}, {3, 0, 3},
        {7, INT_MAX, 19}, {7, INT_MIN, 0},
    };
    for (const Case& C : Cases) {
        // Resets to row 0 before each case so that From is reached by a known whole-row scroll.
        List->Scroll(0, -100000);
        List->Scroll(0, C.From * List->RowHeight());
        ASSERT_EQ(TopIndex(), C.From);
        List->Scroll(0, C.DY);
        EXPECT_EQ(TopIndex(), C.Top) << "from " << C.From << " by " << C.DY;
    }
    // At the end the last row is whole and the first visible one is not row 0.
    List->Scroll(0, 100000);
    // With top 19, row 29 starts at 17 + 10 * 16 = 177 and ends at 193, inside the 201-px client.
    TRect Last = List->GetItems()->GetItem(29)->DisplayRect(drBounds);
    EXPECT_LE(Last.Bottom, List->GetClientHeight());
    EXPECT_EQ(TopIndex(), 30 - List->VisibleRowCount());
}

TEST_F(ListViewTest, TopItemFollowsScrollingAndItemChanges)
{
    // An empty list has no top item.
    EXPECT_EQ(List->GetTopItem(), nullptr);
    Fill(30);
    EXPECT_EQ(List->GetTopItem(), List->GetItems()->GetItem(0));
    List->Scroll(0, 7 * 16);
    EXPECT_EQ(List->GetTopItem(), List->GetItems()->GetItem(7));
    // Deleting rows from the end pulls the top back so the last page stays full.
    while (List->GetItems()->Count() > 12) List->GetItems()->Delete(List->GetItems()->Count() - 1);
    EXPECT_EQ(TopIndex(), 1);
    List->GetItems()->Clear();
    EXPECT_EQ(List->GetTopItem(), nullptr);
}

TEST_F(ListViewTest, ShortListNeedsNoScrollBarAndCannotScroll)
{
    Fill(5);
    // Five rows fit in the eleven-row page, so even a large scroll leaves the top at 0.
    List->Scroll(0, 1000);
    EXPECT_EQ(TopIndex(), 0);
    // Show presents the list so that pixel checks can read it.
    Show();
    // The full width belongs to the rows: no scroll bar at the right edge.
    EXPECT_EQ(ListPixel(260, 150), Sys(clWindow));
}

// ---- Selection ----------------------------------------------------------------------------------

TEST_F(ListViewTest, SetItemIndexSelectsOneRowWithoutScrolling)
{
    Fill(30);
    std::vector<std::pair<int, bool>> Events;
    // Records each selection change as an (index, selected) pair, so the test can check both the
    // order and the deselection of the old row.
    List->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) { Events.push_back({Item->GetIndex(), Selected}); };
    int Changes = 0;
    List->OnChange = [&](TObject*) { ++Changes; };

    // Selecting 3 and then 25 produces three events: 3 selected, 3 deselected, 25 selected.
    // OnChange fires once for each of them.
    List->SetItemIndex(3);
    List->SetItemIndex(25);
    EXPECT_EQ(List->GetItemIndex(), 25);
    EXPECT_EQ(List->GetSelCount(), 1);
    EXPECT_TRUE(List->GetItems()->GetItem(25)->GetFocused());
    EXPECT_EQ(List->GetSelected(), List->GetItems()->GetItem(25));
    // Row 25 is off the eleven-row page, yet SetItemIndex leaves the top at row 0.
    EXPECT_EQ(TopIndex(), 0);
    EXPECT_EQ(Events, (std::vector<std::pair<int, bool>>{{3, true}, {3, false}, {25, true}}));
    EXPECT_EQ(Changes, 3);

    List->SetItemIndex(25);  // no change, no events
    EXPECT_EQ(Changes, 3);

    // Both -1 and an index one past the last row clear the selection rather than throwing.
    for (int Clear : {-1, 30}) {
        List->SetItemIndex(7);
        List->SetItemIndex(Clear);
        EXPECT_EQ(List->GetItemIndex(), -1) << Clear;
        EXPECT_EQ(List->GetSelected(), nullptr);
    }
}

TEST_F(ListViewTest, SingleSelectionHoldsOneRowWhateverSelectsIt)
{
    Fill(10);
    // In single-selection mode, selecting an item through its own setter deselects the previous
    // row, so only row 6 stays selected.
    List->GetItems()->GetItem(2)->SetSelected(true);
    List->GetItems()->GetItem(6)->SetSelected(true);
    EXPECT_EQ(List->GetSelCount(), 1);
    EXPECT_EQ(List->GetItemIndex(), 6);

    // In multi-select mode several rows can be selected, and ItemIndex reports the lowest selected
    // row, not the latest one.
    List->SetMultiSelect(true);
    List->GetItems()->GetItem(2)->SetSelected(true);
    EXPECT_EQ(List->GetSelCount(), 2);
    EXPECT_EQ(List->GetItemIndex(), 2);  // the first selected
    List->SetItemIndex(4);
    EXPECT_EQ(List->GetSelCount(), 1);
    List->GetItems()->GetItem(8)->SetSelected(true);
    // Rows 4 and 8 are selected when multi-select is turned off. The selection collapses to one
    // row, and the test expects row 4 to remain.
    List->SetMultiSelect(false);
    EXPECT_EQ(List->GetSelCount(), 1);
    EXPECT_EQ(List->GetItemIndex(), 4);
}

TEST_F(ListViewTest, ClickSelectsTheRowBeforeOnClickWhichFiresOnce)
{
    Fill(30);
    Show();
    // After scrolling by 64 px row 4 is at the top. RowPoint reads the live position, so row 9 is
    // hit where it now shows.
    List->Scroll(0, 4 * 16);
    std::vector<int> SeenInClick;
    List->OnClick = [&](TObject*) { SeenInClick.push_back(List->GetItemIndex()); };

    TPoint P = RowPoint(9);
    Press(P.X, P.Y);
    EXPECT_EQ(List->GetItemIndex(), 9);  // already on the press
    EXPECT_TRUE(SeenInClick.empty());
    EXPECT_TRUE(List->Focused());
    // OnClick fires on the release, once, and sees the selection the press already made.
    Release(P.X, P.Y);
    EXPECT_EQ(SeenInClick, std::vector<int>{9});

    // With RowSelect the second column selects too.
    P = RowPoint(12);
    // x = 200 lies in the second column (160 to 230); whole-row selection makes it hit row 12.
    Click(List, 200, P.Y);
    EXPECT_EQ(SeenInClick, (std::vector<int>{9, 12}));
    EXPECT_TRUE(List->GetItems()->GetItem(12)->GetFocused());
}

TEST_F(ListViewTest, ClickBelowTheLastRowClearsTheSelection)
{
    Fill(3);
    Show();
    List->SetItemIndex(1);
    int Clicks = 0;
    List->OnClick = [&](TObject*) { ++Clicks; };
    // Three rows end at 17 + 3 * 16 = 65, so y = 85 is empty space. The click clears the selection
    // and still counts as one OnClick.
    Click(List, 50, 17 + 3 * 16 + 20);
    EXPECT_EQ(List->GetItemIndex(), -1);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ListViewTest, DoubleClickOnARowFiresDblClickButOnTheHeaderOrBarIsAPress)
{
    Fill(30);
    Show();
    int DblClicks = 0;
    List->OnDblClick = [&](TObject*) { ++DblClicks; };
    std::vector<TListColumn*> Clicked;
    List->OnColumnClick = [&](TObject*, TListColumn* C) { Clicked.push_back(C); };

    // The row point is mapped to window coordinates because DoubleClick is a driver call, not one
    // of the fixture's list helpers.
    TPoint P = At(List, RowPoint(3).X, RowPoint(3).Y);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    EXPECT_EQ(DblClicks, 1);
    EXPECT_EQ(List->GetItemIndex(), 3);

    // y = 8 lies in the 17-px header. A double click there gives two separate column clicks and no
    // OnDblClick.
    P = At(List, 50, 8);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    EXPECT_EQ(Clicked.size(), 2u);  // two header clicks
    // (258, 193) lies in the down arrow of the vertical scroll bar at the bottom-right of the
    // client.
    P = At(List, 266 - 8, 201 - 8);
    Driver->DoubleClick(Window(), P.X, P.Y);
    Pump();
    EXPECT_EQ(TopIndex(), 2);  // two arrow steps
    EXPECT_EQ(DblClicks, 1);
}

TEST_F(ListViewTest, WithoutRowSelectOnlyTheFirstColumnHitsARow)
{
    Fill(5);
    List->SetRowSelect(false);
    Show();
    // Without whole-row selection, x = 200 in the second column hits no row, for a click and for
    // GetItemAt alike.
    Click(List, 200, RowPoint(2).Y);
    EXPECT_EQ(List->GetItemIndex(), -1);
    EXPECT_EQ(List->GetItemAt(200, RowPoint(2).Y), nullptr);
    // x = 100 lies inside the 160-px first column, so row 2 is hit.
    Click(List, 100, RowPoint(2).Y);
    EXPECT_EQ(List->GetItemIndex(), 2);
}

TEST_F(ListViewTest, RightPressSelectsTheRow)
{
    Fill(5);
    Show();
    TPoint P = At(List, RowPoint(3).X, RowPoint(3).Y);
    // A right-button click also selects the row under the pointer.
    Driver->Click(Window(), P.X, P.Y, drv::mbRightButton);
    Pump();
    EXPECT_EQ(List->GetItemIndex(), 3);
}

TEST_F(ListViewTest, MultiSelectExtendsWithShiftAndTogglesWithCtrl)
{
    Fill(10);
    List->SetMultiSelect(true);
    Show();
    // The plain click on row 2 sets the anchor that the following Shift-click extends from.
    Click(List, RowPoint(2).X, RowPoint(2).Y);
    TPoint P = At(List, RowPoint(5).X, RowPoint(5).Y);
    // Shift extends the selection from the anchor at row 2 to row 5, inclusive: four rows.
    Driver->Click(Window(), P.X, P.Y, drv::mbLeftButton, drv::modShift);
    Pump();
    EXPECT_EQ(List->GetSelCount(), 4);
    P = At(List, RowPoint(3).X, RowPoint(3).Y);
    // Ctrl toggles row 3 off and leaves the others alone. ItemIndex stays 2, the lowest row still
    // selected.
    Driver->Click(Window(), P.X, P.Y, drv::mbLeftButton, drv::modCtrl);
    Pump();
    EXPECT_EQ(List->GetSelCount(), 3);
    EXPECT_FALSE(List->GetItems()->GetItem(3)->GetSelected());
    EXPECT_EQ(List->GetItemIndex(), 2);
}

// ---- Header --------------------------------------------------------------------------------------

TEST_F(ListViewTest, HeaderClickRaisesColumnClickOnlyWhenReleasedOverTheSameColumn)
{
    Fill(3);
    Show();
    std::vector<TListColumn*> Clicked;
    List->OnColumnClick = [&](TObject*, TListColumn* C) { Clicked.push_back(C); };
    int ListClicks = 0;
    List->OnClick = [&](TObject*) { ++ListClicks; };
    TListColumn* Gemeente = List->Column(0);
    TListColumn* Tavendor = List->Column(1);

    // x = 190 lies in "Tavendor", which spans 160 to 230, so that column is reported.
    Click(List, 190, 8);
    EXPECT_EQ(Clicked, std::vector<TListColumn*>{Tavendor});

    // A column click needs the release over the pressed column. Releasing over another column or
    // over the rows reports nothing.
    Press(50, 8);
    Release(190, 8);  // released over another column
    Press(50, 8);
    Release(50, 60);  // released over the rows
    EXPECT_EQ(Clicked.size(), 1u);

    // Leaving the pressed column and coming back before the release still counts as a click on it.
    Press(50, 8);
    Move(List, 50, 60);
    Move(List, 60, 8);  // back over the pressed column
    Release(60, 8);
    EXPECT_EQ(Clicked, (std::vector<TListColumn*>{Tavendor, Gemeente}));

    Click(List, 245, 8);  // the empty button after the last column
    // x = 245 is past the last column (230), where no column is reported. With column clicks
    // turned off, headers report nothing at all.
    List->SetColumnClick(false);
    Click(List, 50, 8);
    EXPECT_EQ(Clicked.size(), 2u);
    EXPECT_EQ(ListClicks, 0);  // header presses are not clicks of the list
    EXPECT_EQ(List->GetItemIndex(), -1);
}

TEST_F(ListViewTest, PressedHeaderButtonLooksPressedOnlyWhileThePointerIsOverIt)
{
    Show();
    // Raised: the outer top-left bevel is the light 3D colour; pressed: a shadow frame.
    gfx::Pixel Raised = ListPixel(160, 0);
    // (160, 0) is the top-left corner of the second header button, which begins where the 160-px
    // first column ends.
    EXPECT_EQ(Raised, Sys(cl3DLight));
    Press(190, 8);
    // While pressed, that corner shows the shadow colour, but only while the pointer stays over
    // the pressed button.
    EXPECT_EQ(ListPixel(160, 0), Sys(clBtnShadow));
    Move(List, 100, 8);
    EXPECT_EQ(ListPixel(160, 0), Raised);
    Move(List, 200, 8);
    EXPECT_EQ(ListPixel(160, 0), Sys(clBtnShadow));
    Release(200, 8);
    EXPECT_EQ(ListPixel(160, 0), Raised);
}

// ---- Keyboard and wheel ------------------------------------------------------------------------

TEST_F(ListViewTest, KeysMoveTheSelectionAndScrollJustEnoughToShowIt)
{
    Fill(30);
    Show();
    List->SetFocus();
    int Clicks = 0;
    List->OnClick = [&](TObject*) { ++Clicks; };

    // With no focused row, Down starts at row 0 instead of moving.
    Key(VK_DOWN);  // no focused row yet: the first
    EXPECT_EQ(List->GetItemIndex(), 0);
    struct Step { uint32_t Vk; int Index; int Top; };
    // Page keys move by one page less one row (10 rows) and scroll only as far as needed. From row
    // 1, Next goes to 11 and the top becomes 1. From row 0, Next goes to 10, the last visible row,
    // so the top stays at 0.
    const Step Steps[] = {
        {VK_DOWN, 1, 0},   {VK_NEXT, 11, 1},  {VK_DOWN, 12, 2},  {VK_UP, 11, 2},   {VK_END, 29, 19},
        {VK_PRIOR, 19, 19}, {VK_PRIOR, 9, 9}, {VK_UP, 8, 8},     {VK_HOME, 0, 0},  {VK_UP, 0, 0},
        {VK_NEXT, 10, 0},
    };
    for (const Step& S : Steps) {
        Key(S.Vk);
        EXPECT_EQ(List->GetItemIndex(), S.Index) << "key " << S.Vk;
        EXPECT_EQ(TopIndex(), S.Top) << "key " << S.Vk;
        EXPECT_TRUE(List->GetItems()->GetItem(S.Index)->GetFocused());
        EXPECT_EQ(List->GetSelCount(), 1);
    }
    // Keyboard navigation never raises OnClick.
    EXPECT_EQ(Clicks, 0);
}

TEST_F(ListViewTest, SpaceSelectsTheFocusedRow)
{
    Fill(5);
    Show();
    List->SetFocus();
    // Focusing a row does not select it; ItemIndex stays -1 until Space.
    List->SetItemFocused(List->GetItems()->GetItem(3));
    EXPECT_EQ(List->GetItemIndex(), -1);
    Key(VK_SPACE);
    EXPECT_EQ(List->GetItemIndex(), 3);
}

TEST_F(ListViewTest, WheelScrollsThreeRowsPerNotch)
{
    Fill(30);
    Show();
    List->SetFocus();
    Wheel(-1);  // toward the user: down the list
    EXPECT_EQ(TopIndex(), 3);
    Wheel(-2);
    EXPECT_EQ(TopIndex(), 9);
    // Five notches would move 15 rows to 24, which is clamped to the last page at 19.
    Wheel(-5);
    EXPECT_EQ(TopIndex(), 19);
    Wheel(1);
    EXPECT_EQ(TopIndex(), 16);
    // Ten notches up ask for 30 rows but stop at row 0.
    Wheel(10);
    EXPECT_EQ(TopIndex(), 0);
    EXPECT_EQ(List->GetItemIndex(), -1);  // the wheel does not select
}

// ---- Scroll bar ------------------------------------------------------------------------------------

TEST_F(ListViewTest, ScrollBarArrowsTrackAndThumbScroll)
{
    Fill(30);
    Show();
    // The vertical bar occupies the rightmost 16 px (250 to 266), so x = 258 is its middle.
    const int BarX = 266 - 8;
    Click(List, BarX, 201 - 8);  // down arrow
    EXPECT_EQ(TopIndex(), 1);
    Click(List, BarX, 8);  // up arrow
    EXPECT_EQ(TopIndex(), 0);
    // A track click moves by a whole page of 11 rows: 0 becomes 11 below the thumb, and 11 returns
    // to 0 above it.
    Click(List, BarX, 170);  // track below the thumb: a page
    EXPECT_EQ(TopIndex(), 11);
    Click(List, BarX, 20);  // track above the thumb
    EXPECT_EQ(TopIndex(), 0);

    // Dragging the thumb from the top of its track to the bottom reaches the end.
    Press(BarX, 20);
    // Pressing the thumb itself does not scroll; only the following moves do.
    EXPECT_EQ(TopIndex(), 0);
    Move(List, BarX, 60);
    EXPECT_GT(TopIndex(), 0);
    EXPECT_LT(TopIndex(), 19);
    // A pointer far below the track clamps at the last page, row 19.
    Move(List, BarX, 400);
    EXPECT_EQ(TopIndex(), 19);
    Release(BarX, 400);
    EXPECT_EQ(List->GetItemIndex(), -1);
}

TEST_F(ListViewTest, HeldArrowRepeatsUntilReleasedOrLeft)
{
    Fill(30);
    Show();
    const int BarX = 266 - 8;
    Press(BarX, 201 - 8);
    EXPECT_EQ(TopIndex(), 1);
    // The first repeat comes 400 ms after the press: none at 399 ms, one at 400 ms. After that the
    // arrow repeats every 50 ms.
    Driver->AdvanceClock(399);
    Pump();
    EXPECT_EQ(TopIndex(), 1);
    Driver->AdvanceClock(1);
    Pump();
    EXPECT_EQ(TopIndex(), 2);
    Driver->AdvanceClock(50);
    Pump();
    EXPECT_EQ(TopIndex(), 3);
    Move(List, 100, 100);  // off the arrow: the repeat pauses
    Driver->AdvanceClock(200);
    Pump();
    EXPECT_EQ(TopIndex(), 3);
    Move(List, BarX, 201 - 8);
    Driver->AdvanceClock(50);
    Pump();
    EXPECT_EQ(TopIndex(), 4);
    // Releasing the button stops the repeat for good, however much time passes.
    Release(BarX, 201 - 8);
    Driver->AdvanceClock(500);
    Pump();
    EXPECT_EQ(TopIndex(), 4);
}

TEST_F(ListViewTest, ColumnsWiderThanTheListGetAHorizontalScrollBar)
{
    Fill(30);
    List->Column(0)->SetWidth(300);  // 370 wide in all, 250 to show them
    Show();
    EXPECT_EQ(List->VisibleRowCount(), 10);  // the bar takes a row's height
    // Scrolling sideways by 50 px moves every row left by 50, so row 0's x goes from 2 to -48.
    List->Scroll(50, 0);
    EXPECT_EQ(List->GetItems()->GetItem(0)->GetPosition().X, 2 - 50);
    // The horizontal range is 370 - 250 = 120 px, so the rows end at 370 - 120 = 250 at the far
    // right, including for INT_MAX.
    List->Scroll(1000, 0);
    EXPECT_EQ(List->GetItems()->GetItem(0)->DisplayRect(drBounds).Right, 250);
    List->Scroll(INT_MAX, 0);
    EXPECT_EQ(List->GetItems()->GetItem(0)->DisplayRect(drBounds).Right, 250);
    // The left arrow of the horizontal bar scrolls back by 16 px.
    Click(List, 8, 201 - 8);  // left arrow
    EXPECT_EQ(List->GetItems()->GetItem(0)->DisplayRect(drBounds).Right, 250 + 16);
    List->Scroll(0, 100000);
    // Ten visible rows make the last page start at 30 - 10 = 20.
    EXPECT_EQ(TopIndex(), 20);
    Pump();
    SavePng("listview_hscroll.png");
    EXPECT_EQ(ListPixel(250 + 8, 201 - 8), Sys(clBtnFace));  // the corner between the bars
}

// ---- Items ----------------------------------------------------------------------------------------

TEST_F(ListViewTest, InsertAndDeleteKeepIndexesFocusAndSelection)
{
    Fill(5);
    TListItems* Items = List->GetItems();
    List->SetItemIndex(2);
    TListItem* Selected = Items->GetItem(2);
    // Inserting before the selected row shifts its index to 3. The selection and focus stay with
    // the same item, not the same index.
    TListItem* Inserted = Items->Insert(0);
    EXPECT_EQ(Inserted->GetIndex(), 0);
    EXPECT_EQ(Selected->GetIndex(), 3);
    EXPECT_EQ(List->GetItemIndex(), 3);
    EXPECT_TRUE(Selected->GetFocused());
    EXPECT_EQ(Items->IndexOf(Selected), 3);

    Items->Delete(0);
    EXPECT_EQ(List->GetItemIndex(), 2);
    EXPECT_TRUE(Selected->GetFocused());
    // Deleting the focused, selected row leaves no selection and no focused item.
    Items->Delete(2);
    EXPECT_EQ(List->GetItemIndex(), -1);
    EXPECT_EQ(List->GetItemFocused(), nullptr);
    for (int I = 0; I < Items->Count(); ++I) EXPECT_EQ(Items->GetItem(I)->GetIndex(), I);

    // Delete throws for an out-of-range index, while GetItem returns null for one.
    EXPECT_THROW(Items->Delete(Items->Count()), EListError);
    EXPECT_THROW(Items->Delete(-1), EListError);
    EXPECT_EQ(Items->GetItem(-1), nullptr);
    EXPECT_EQ(Items->GetItem(Items->Count()), nullptr);
    int Before = Items->Count();
    EXPECT_EQ(Items->Insert(100)->GetIndex(), Before);  // past the end appends
}

TEST_F(ListViewTest, CaptionChangesRepaintUnlessUpdating)
{
    Fill(3);
    Show();
    // The form must start clean so that each NeedsPaint check can be tied to the change just made.
    ASSERT_FALSE(Form->NeedsPaint());
    List->GetItems()->GetItem(1)->SetCaption("Zwolle");
    EXPECT_TRUE(Form->NeedsPaint());
    Pump();
    List->GetItems()->GetItem(1)->GetSubItems()->Put(0, "4321");
    EXPECT_TRUE(Form->NeedsPaint());
    Pump();
    // Inside BeginUpdate, caption changes and additions request no paint. EndUpdate then requests
    // one.
    List->GetItems()->BeginUpdate();
    List->GetItems()->GetItem(1)->SetCaption("Assen");
    List->GetItems()->Add()->SetCaption("Emmen");
    EXPECT_FALSE(Form->NeedsPaint());
    List->GetItems()->EndUpdate();
    EXPECT_TRUE(Form->NeedsPaint());
    // An update left by an exception still ends, and repaints.
    Pump();
    // UpdateScope ends the update as the exception unwinds, which is why the form needs a paint
    // after the throw.
    EXPECT_THROW(
        {
            UpdateScope Update(*List->GetItems());
            List->GetItems()->GetItem(1)->SetCaption("Hoorn");
            throw EListError("stop");
        },
        EListError);
    EXPECT_TRUE(Form->NeedsPaint());
    Pump();
    // A caption change after the scope must repaint at once, which holds only if the scope left no
    // update count behind.
    List->GetItems()->GetItem(1)->SetCaption("Sneek");
    EXPECT_TRUE(Form->NeedsPaint()) << "no update is left open";
}

// A row's sub-items behave as any string list: each edit against a plain vector, objects
// riding along, indexes checked, and every change (but none inside an update) repaints.
TEST_F(ListViewTest, SubItemsKeepOrderObjectsAndRepaintLikeAStringList)
{
    Fill(1);
    Show();
    // The sub-items of row 0 start as the single string "1000" that Fill gave it.
    TStrings* Sub = List->GetItems()->GetItem(0)->GetSubItems();
    std::vector<std::string> Model = {"1000"};
    TObject Tag;
    // Each step applies the same edit to the sub-items and to a plain vector. The lambdas capture
    // nothing so that they convert to function pointers, which is why the tag object is passed in
    // as a parameter.
    struct Step {
        const char* What;
        void (*Apply)(TStrings*, std::vector<std::string>&, TObject*);
    } Steps[] = {
        {"insert before the first", [](TStrings* S, std::vector<std::string>& M, TObject*) { S->Insert(0, "a"); M.insert(M.begin(), "a"); }},
        {"append", [](TStrings* S, std::vector<std::string>& M, TObject*) { S->Add("z"); M.push_back("z"); }},
        {"insert in the middle", [](TStrings* S, std::vector<std::string>& M, TObject*) { S->Insert(2, "m"); M.insert(M.begin() + 2, "m"); }},
        {"an object on one", [](TStrings* S, std::vector<std::string>&, TObject* T) { S->PutObject(1, T); }},
        {"put", [](TStrings* S, std::vector<std::string>& M, TObject*) { S->Put(0, "b"); M[0] = "b"; }},
        {"delete the first", [](TStrings* S, std::vector<std::string>& M, TObject*) { S->Delete(0); M.erase(M.begin()); }},
        {"delete the last", [](TStrings* S, std::vector<std::string>& M, TObject*) { S->Delete(S->Count() - 1); M.pop_back(); }},
    };
    // Pumping first clears any pending paint, so NeedsPaint afterwards reflects only that step's
    // edit.
    for (const Step& St : Steps) {
        Pump();
        St.Apply(Sub, Model, &Tag);
        EXPECT_TRUE(Form->NeedsPaint()) << St.What;
        ASSERT_EQ(Sub->Count(), int(Model.size())) << St.What;
        for (int I = 0; I < Sub->Count(); ++I) EXPECT_EQ(Sub->Get(I), Model[size_t(I)]) << St.What << " " << I;
    }
    // "1000" carried the object from index 1 to index 0 when "b" went.
    EXPECT_EQ(Sub->GetObject(0), &Tag);
    EXPECT_EQ(Sub->GetObject(1), nullptr);
    // Two strings remain ("1000" and "m"), so Get(2) and Insert(4) are both out of range.
    EXPECT_THROW(Sub->Get(2), EListError);
    EXPECT_THROW(Sub->Insert(4, "x"), EListError);
    EXPECT_THROW(Sub->Delete(-1), EListError);

    Pump();
    Sub->BeginUpdate();
    // Clear and Add inside one update request no paint until EndUpdate.
    Sub->Clear();
    Sub->Add("9999");
    EXPECT_FALSE(Form->NeedsPaint());
    Sub->EndUpdate();
    EXPECT_TRUE(Form->NeedsPaint());
    // GetText ends each string with a CR LF pair.
    EXPECT_EQ(Sub->GetText(), "9999\r\n");
}

// ---- Sorting -----------------------------------------------------------------------------------------

struct SortProbe {
    // Records the Param and both item arguments of each comparison, so the test can check what
    // CustomSort passes.
    std::vector<intptr_t> Params;
    std::vector<intptr_t> Items;
};

// Orders by the first letter only, so equal keys show whether the sort is stable.
int ByFirstLetter(intptr_t A, intptr_t B, intptr_t Param)
{
    // Param carries the probe's address, and A and B carry item pointers; both are cast back from
    // intptr_t.
    auto* Probe = reinterpret_cast<SortProbe*>(Param);
    Probe->Params.push_back(Param);
    Probe->Items.push_back(A);
    Probe->Items.push_back(B);
    char KA = reinterpret_cast<TListItem*>(A)->GetCaption()[0];
    char KB = reinterpret_cast<TListItem*>(B)->GetCaption()[0];
    // Returns -1, 0 or 1 from the first bytes alone, so "b1", "b2" and "b3" compare equal.
    return KA < KB ? -1 : KA > KB ? 1 : 0;
}

std::vector<std::string> Captions(TListView* List)
{
    std::vector<std::string> R;
    // Collects the captions in current index order, for comparing whole orderings.
    for (int I = 0; I < List->GetItems()->Count(); ++I) R.push_back(List->GetItems()->GetItem(I)->GetCaption());
    return R;
}

TEST_F(ListViewTest, CustomSortIsStableAndPassesItemsAndParamUnchanged)
{
    // The equal-key runs a1 a2 a3 and b1 b2 b3 are entered out of order among themselves, so a
    // stable sort must keep each run in input order.
    for (const char* C : {"b1", "a1", "c1", "b2", "a2", "b3", "a3"}) List->GetItems()->Add()->SetCaption(C);
    std::vector<intptr_t> Known;
    for (int I = 0; I < 7; ++I) Known.push_back(reinterpret_cast<intptr_t>(List->GetItems()->GetItem(I)));
    List->SetItemIndex(3);  // "b2"
    TListItem* B2 = List->GetItems()->GetItem(3);

    SortProbe Probe;
    // CustomSort returns true here, for a populated list and for an empty one.
    EXPECT_TRUE(List->CustomSort(ByFirstLetter, reinterpret_cast<intptr_t>(&Probe)));
    EXPECT_EQ(Captions(List), (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "b3", "c1"}));
    ASSERT_FALSE(Probe.Params.empty());
    for (intptr_t P : Probe.Params) EXPECT_EQ(P, reinterpret_cast<intptr_t>(&Probe));
    // Every item argument must be one of the list's own items, not a copy or a wrapper.
    for (intptr_t I : Probe.Items) EXPECT_NE(std::find(Known.begin(), Known.end(), I), Known.end());

    EXPECT_EQ(List->GetSelected(), B2);
    // The selection follows the item B2, which moves from index 3 to index 4, and every item's
    // index is renumbered to its new place.
    EXPECT_EQ(List->GetItemIndex(), 4);
    EXPECT_TRUE(B2->GetFocused());
    for (int I = 0; I < 7; ++I) EXPECT_EQ(List->GetItems()->GetItem(I)->GetIndex(), I);
}

TEST_F(ListViewTest, SortKeepsTheScrollPosition)
{
    Fill(30);
    // 6 * 16 px puts row 6 at the top; after sorting the top index is still 6.
    List->Scroll(0, 6 * 16);
    List->AlphaSort();
    EXPECT_EQ(TopIndex(), 6);
}

TEST_F(ListViewTest, AlphaSortUsesTheLocaleOrder)
{
    for (const char* C : {"Zaandam", "almere", "Amsterdam", "\xC9\x64\x61\x6D", "Edam"}) List->GetItems()->Add()->SetCaption(C);
    // The expected order mixes upper and lower case and differs from plain byte order.
    List->AlphaSort();
    // Case and accents only break ties: not the byte order ("Amsterdam" < "Zaandam" < "almere").
    EXPECT_EQ(Captions(List), (std::vector<std::string>{"almere", "Amsterdam", "Edam", "\xC9\x64\x61\x6D", "Zaandam"}));
}

TEST_F(ListViewTest, EmptyListIsHarmless)
{
    Show();
    SortProbe Probe;
    // With no items the comparator is never called.
    EXPECT_TRUE(List->CustomSort(ByFirstLetter, reinterpret_cast<intptr_t>(&Probe)));
    EXPECT_TRUE(Probe.Params.empty());
    List->AlphaSort();
    EXPECT_EQ(List->GetTopItem(), nullptr);
    EXPECT_EQ(List->GetItemIndex(), -1);
    EXPECT_EQ(List->GetSelected(), nullptr);
    // Each call below runs on an empty list, and none may select a row or throw.
    List->Scroll(0, 100);
    List->SetItemIndex(0);
    EXPECT_EQ(List->GetItemIndex(), -1);
    List->SetFocus();
    // Every navigation key is tried with no rows, including Space, which would otherwise select
    // the focused row.
    for (uint32_t Vk : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_SPACE}) Key(Vk);
    Click(List, 50, 50);
    Wheel(-1);
    EXPECT_EQ(List->GetItemIndex(), -1);
    EXPECT_EQ(List->GetItemAt(50, 20), nullptr);
}

// ---- Form files ---------------------------------------------------------------------------------

TEST_F(ListViewTest, ReadsAndWritesItsFormFileProperties)
{
    // The text sets only non-default values, so any property it omits must come out at its
    // default.
    const char* Text = R"(object F: TForm
  object Places: TListView
    Left = 0
    Top = 33
    Width = 270
    Height = 205
    Columns = <
      item
        Caption = 'Gemeente'
        Width = 160
      end
      item
        Caption = 'Tavendor'
        Width = 70
        Alignment = taRightJustify
      end>
    ReadOnly = True
    RowSelect = True
    TabOrder = 0
    ViewStyle = vsReport
  end
end
)";
    // Reading under Form gives the list Form as owner and parent, so FindComponent finds it by
    // name.
    TReader(Form).ReadRootComponent(ParseFormText(Text));
    auto* Read = dynamic_cast<TListView*>(Form->FindComponent("Places"));
    ASSERT_NE(Read, nullptr);
    ASSERT_EQ(Read->GetColumns()->Count(), 2);
    EXPECT_EQ(Read->Column(0)->GetCaption(), "Gemeente");
    EXPECT_EQ(Read->Column(0)->GetWidth(), 160);
    EXPECT_EQ(Read->Column(1)->GetAlignment(), taRightJustify);
    EXPECT_TRUE(Read->GetReadOnly());
    EXPECT_TRUE(Read->GetRowSelect());
    EXPECT_EQ(Read->GetViewStyle(), vsReport);
    // HideSelection is not in the text, so true here is the default.
    EXPECT_TRUE(Read->GetHideSelection());
    EXPECT_EQ(Read->GetParent(), Form);

    // Writing the form back must store the properties that were read and leave out the ones at
    // their defaults.
    FormObject Written = WriteComponent(Form);
    const FormObject* Places = nullptr;
    for (const FormObject& C : Written.Children)
        if (C.Name == "Places") Places = &C;
    ASSERT_NE(Places, nullptr);
    std::vector<std::string> Names;
    for (const FormProperty& P : Places->Properties) Names.push_back(P.Name);
    for (const char* Stored : {"Columns", "ReadOnly", "RowSelect", "ViewStyle"})
        EXPECT_NE(std::find(Names.begin(), Names.end(), Stored), Names.end()) << Stored;
    // Defaults stay out: a list view has a window colour, a border and clickable headers by default.
    for (const char* Default : {"HideSelection", "ColumnClick", "BorderStyle", "Color", "ParentColor", "TabStop", "MultiSelect"})
        EXPECT_EQ(std::find(Names.begin(), Names.end(), Default), Names.end()) << Default;
}

// ---- Looks ------------------------------------------------------------------------------------------

TEST_F(ListViewTest, SelectionColoursFollowFocusAndHideSelection)
{
    Fill(30);
    Show();
    List->SetItemIndex(2);
    const int X = 225, Y = RowPoint(2).Y;  // in the second column, right of its text
    List->SetFocus();
    Pump();
    // x = 225 lies in the second column beyond its text, so the pixel shows the selection fill,
    // not a glyph.
    EXPECT_EQ(ListPixel(X, Y), Sys(clHighlight));
    Form->FocusControl(nullptr);
    Pump();
    // With the focus gone and HideSelection at its default, the selected row is drawn like any
    // other row.
    EXPECT_EQ(ListPixel(X, Y), Sys(clWindow));
    List->SetHideSelection(false);
    Pump();
    // With HideSelection off, an unfocused selection stays visible in the button-face colour.
    EXPECT_EQ(ListPixel(X, Y), Sys(clBtnFace));
}

TEST_F(ListViewTest, RendersTheClassicReportLook)
{
    Fill(30);
    // Rows 0, 7, 14, 21 and 28 get captions longer than the 160-px first column.
    for (int I = 0; I < 30; I += 7) List->GetItems()->GetItem(I)->SetCaption("Gemeente met een heel lange naam " + std::to_string(I));
    List->SetItemIndex(4);
    Show();
    List->SetFocus();
    Pump();
    SavePng("listview_report.png");

    EXPECT_EQ(ListPixel(-2, -2), Sys(clBtnShadow));  // sunken border: shadow outside
    EXPECT_EQ(ListPixel(-1, -1), Sys(cl3DDkShadow));  // and dark shadow inside
    EXPECT_EQ(ListPixel(100, 10), Sys(clBtnFace));    // header face
    // Row 4 is selected and the list has focus, so x = 200 in the second column shows the
    // highlight.
    EXPECT_EQ(ListPixel(200, RowPoint(4).Y), Sys(clHighlight));
    // Six pixels above row 5's centre is still inside unselected row 5.
    EXPECT_EQ(ListPixel(100, RowPoint(5).Y - 6), Sys(clWindow));
    // (253, 12) lies inside the bar's 16-px up arrow, near its left edge.
    EXPECT_EQ(ListPixel(253, 12), Sys(clBtnFace));  // scroll-bar up arrow face, beside its glyph
}

} // namespace

// Each typed character extends a search prefix that is matched against captions from the first
// row, ignoring case.
TEST_F(ListViewTest, TypingSelectsTheFirstRowBeginningWithTheLettersUntilAPause)
{
    for (const char* Name : {"Aalten", "Utrecht", "Uden", "Urk", "Utrechtse Heuvelrug", "Zwolle", "\xC9pe"}) {
        TListItem* Item = List->GetItems()->Add();
        Item->SetCaption(Name);
    }
    Show();
    List->SetFocus();
    // "u" selects the first caption beginning with that letter, row 1, though rows 2 to 4 also
    // match.
    Type("u");
    EXPECT_EQ(List->GetItemIndex(), 1);
    // 1000 ms still continues the search; the check after 1001 ms starts a new one.
    Driver->AdvanceClock(1000);
    Type("R");  // within the second: "ur"
    EXPECT_EQ(List->GetItemIndex(), 3);
    // More than a second has passed since the last key, so "z" starts a new prefix.
    Driver->AdvanceClock(1001);
    Type("z");  // after the pause: a new search
    EXPECT_EQ(List->GetItemIndex(), 5);
    // A prefix that matches no caption leaves the selection where it is.
    Type("x");  // "zx" begins no name: the selection stays
    EXPECT_EQ(List->GetItemIndex(), 5);
    Driver->AdvanceClock(1001);
    Type("\xC3\xA9");  // e-acute finds the accented name, case-insensitively
    EXPECT_EQ(List->GetItemIndex(), 6);
    EXPECT_TRUE(List->GetItems()->GetItem(6)->GetSelected());
    EXPECT_FALSE(List->GetItems()->GetItem(5)->GetSelected());
}

TEST_F(ListViewTest, HeaderDividerDragResizesTheColumnWithTheResizeCursor)
{
    Fill(5);
    Show();
    // x = 100 is inside the first header button, away from any divider, so the cursor is an arrow.
    Move(List, 100, 8);
    EXPECT_EQ(Driver->Cursor(), drv::PointerShape::Arrow);
    Move(List, 161, 8);  // the divider after "Gemeente" (160 wide)
    EXPECT_EQ(Driver->Cursor(), drv::PointerShape::SizeWE);
    int Clicks = 0;
    List->OnColumnClick = [&](TObject*, TListColumn*) { ++Clicks; };
    Press(161, 8);
    // The width follows the pointer's offset from the press: 160 + (121 - 161) = 120.
    Move(List, 121, 8);
    EXPECT_EQ(List->GetColumns()->GetItem(0)->GetWidth(), 120);
    EXPECT_EQ(Driver->Cursor(), drv::PointerShape::SizeWE) << "while dragging";
    Move(List, 100, 30);  // the pointer may leave the header while dragging
    Release(100, 30);
    // The drag keeps following the pointer below the header: 160 + (100 - 161) = 99. The second
    // column keeps its 70 px.
    EXPECT_EQ(List->GetColumns()->GetItem(0)->GetWidth(), 99);
    EXPECT_EQ(List->GetColumns()->GetItem(1)->GetWidth(), 70);
    EXPECT_EQ(Clicks, 0) << "a divider drag is no column click";
    // The second column's cells moved left with the divider.
    TListItem* Row = List->GetItems()->GetItem(0);
    // The row's bounds end where the second column now ends, 99 + 70 = 169.
    EXPECT_EQ(Row->DisplayRect(drBounds).Right, 99 + 70);
    // Dragged to nothing, the column can still be widened from its divider.
    Press(99, 8);
    // 99 + (0 - 99) = 0, so the first column ends up with no width.
    Move(List, 0, 8);
    Release(0, 8);
    EXPECT_EQ(List->GetColumns()->GetItem(0)->GetWidth(), 0);
    // The divider of the zero-width column sits at x 0, and a press at x 1 still grabs it: 0 + (51
    // - 1) = 50.
    Press(1, 8);
    Move(List, 51, 8);
    Release(51, 8);
    EXPECT_EQ(List->GetColumns()->GetItem(0)->GetWidth(), 50);
    // The divider is now at 50, so x = 85 is plain header and the cursor is an arrow again.
    Move(List, 85, 8);
    EXPECT_EQ(Driver->Cursor(), drv::PointerShape::Arrow);
}

TEST_F(ListViewTest, ThumbDraggedFarBesideTheBarSpringsBackUntilItComesNear)
{
    Fill(30);
    Show();
    const int BarX = 266 - 8;
    // y = 20 is just below the 16-px up arrow, at the thumb's resting place when the top is 0.
    Press(BarX, 20);  // the thumb, at the top of its track
    Move(List, BarX, 80);
    int Dragged = TopIndex();
    EXPECT_GT(Dragged, 3);
    // This x is 119 px left of the bar's left edge (250), close enough for the drag to keep its
    // position.
    Move(List, BarX - 16 * 8 + 1, 80);  // near enough
    EXPECT_EQ(TopIndex(), Dragged);
    // This x is 129 px left of the bar's left edge. The thumb springs back, and the top returns to
    // where the drag began.
    Move(List, BarX - 8 - 16 * 8 - 1, 80);  // too far beside it
    EXPECT_EQ(TopIndex(), 0) << "back where the drag began";
    Move(List, BarX, 80);  // near again: follows the pointer
    EXPECT_EQ(TopIndex(), Dragged);
    Move(List, BarX - 300, 80);
    Release(BarX - 300, 80);
    // Releasing while sprung back leaves the drag undone; after the release, moves near the bar no
    // longer scroll.
    EXPECT_EQ(TopIndex(), 0) << "released far away: the drag is undone";
    Move(List, BarX, 80);
    EXPECT_EQ(TopIndex(), 0) << "and over, once released";
}
