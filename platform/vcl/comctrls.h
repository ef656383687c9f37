// SPDX-License-Identifier: MIT
// The report-style list view: columns with a clickable header, rows of a caption and
// sub-items, single or multiple selection, scrolling by whole rows, custom sort.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/listparts.h"

#include <memory>
#include <vector>

class TCustomListView;
class TListItems;
class TTimer;

enum class TViewStyle : uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };
using enum TViewStyle;
inline constexpr EnumIdent<TViewStyle> ViewStyleNames[] = {
    {vsIcon, "vsIcon"}, {vsSmallIcon, "vsSmallIcon"}, {vsList, "vsList"}, {vsReport, "vsReport"},
};
static_assert(NamesEveryEnumerator(ViewStyleNames));
enum class TDisplayCode : uint8_t { drBounds, drIcon, drLabel, drSelectBounds };
using enum TDisplayCode;
enum class TSortType : uint8_t { stNone, stData, stText, stBoth };
using enum TSortType;
inline constexpr EnumIdent<TSortType> SortTypeNames[] = {
    {stNone, "stNone"}, {stData, "stData"}, {stText, "stText"}, {stBoth, "stBoth"},
};
static_assert(NamesEveryEnumerator(SortTypeNames));

class TListColumn : public TCollectionItem {
public:
    explicit TListColumn(TCollection* ACollection);
    AnsiString GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue);
    int GetWidth() const { return FWidth; }
    void SetWidth(int AValue);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    static TCollection* BeginAdd(TCollection* ACollection);
    void Changed();
    AnsiString FCaption;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
};

class TListColumns : public TCollection {
public:
    explicit TListColumns(TCustomListView* AOwner) : FOwner(AOwner) {}
    TListColumn* Add();
    TListColumn* GetItem(int Index) const;
    TListColumn* operator[](int Index) const { return GetItem(Index); }
    TCollectionItem* AddItem() override { return Add(); }
    TCustomListView* Owner() const { return FOwner; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    friend class TListColumn;
    TCustomListView* FOwner;
    bool FAdding = false;  // a column is being constructed: its fields are not there yet
};

// One row: Caption in column 0, SubItems in the following columns.
class TListItem;

// A row's sub-items. Most rows of a list have one: it is kept in place, the rest in a vector,
// and each change repaints the row (a list of thousands of rows pays no list object, change
// event or allocation per row for it).
class TListSubItems final : public TStrings {
public:
    explicit TListSubItems(TListItem* AItem) : FItem(AItem) {}
    int Count() const override { return FCount; }
    AnsiString Get(int Index) const override { return Text(Index); }
    const AnsiString& Text(int Index) const;
    void Put(int Index, const AnsiString& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    void Clear() override;
    using TStrings::Add;

protected:
    void Changed() override;

private:
    // What few rows need: strings after the first, and objects (empty until one is put).
    struct TMore {
        std::vector<AnsiString> Rest;
        std::vector<TObject*> Objects;
    };
    void CheckIndex(int Index, bool AllowEnd = false) const;
    AnsiString& At(int Index) { return Index == 0 ? FFirst : FMore->Rest[size_t(Index - 1)]; }
    TMore& More();
    TListItem* FItem;
    int FCount = 0;
    AnsiString FFirst;
    std::unique_ptr<TMore> FMore;
};

class TListItem : public TPersistent {
public:
    explicit TListItem(TListItems* AOwner);
    ~TListItem() override;
    const AnsiString& GetCaption() const { return FCaption; }
    void SetCaption(const AnsiString& AValue);
    // As the list's own items are, the row's strings stay changeable through a const row.
    TStrings* GetSubItems() const { return const_cast<TListSubItems*>(&FSubItems); }
    const TListSubItems& SubItems() const { return FSubItems; }
    int GetIndex() const;
    bool GetSelected() const { return FSelected; }
    void SetSelected(bool AValue);
    bool GetFocused() const;
    void SetFocused(bool AValue);
    void* GetData() const { return FData; }
    void SetData(void* AValue) { FData = AValue; }
    // Top-left of the row in the list's client coordinates (rows scrolled off have y < header).
    TPoint GetPosition() const;
    TRect DisplayRect(TDisplayCode Code) const;
    void MakeVisible(bool PartialOK);
    TListItems* Owner() const { return FOwner; }
    TCustomListView* ListView() const;

private:
    friend class TListItems;
    friend class TCustomListView;
    friend class TListSubItems;
    void Changed();  // repaints the row unless the list is updating
    TListItems* FOwner;
    AnsiString FCaption;
    TListSubItems FSubItems{this};
    bool FSelected = false;
    void* FData = nullptr;
    int FIndex = -1;  // kept current by TListItems on every reorder
};

class TListItems : public TPersistent {
public:
    explicit TListItems(TCustomListView* AOwner) : FOwner(AOwner) {}
    ~TListItems() override;
    TListItem* Add();
    TListItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return int(FItems.size()); }
    // Null when out of range. Inline: the program's search calls it once per row.
    TListItem* GetItem(int Index) const { return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr; }
    TListItem* operator[](int Index) const { return GetItem(Index); }
    int IndexOf(const TListItem* Item) const;
    void BeginUpdate();
    void EndUpdate();
    TCustomListView* Owner() const { return FOwner; }

private:
    friend class TCustomListView;
    friend class TListItem;
    TCustomListView* FOwner;
    std::vector<std::unique_ptr<TListItem>> FItems;
    int FUpdateCount = 0;
    int FSelCount = 0;  // rows with Selected on: selection changes stop once all are seen
};

// The compare callback of CustomSort: the two rows (as TListItem pointers) and the user value.
using TLVCompare = int (*)(intptr_t Item1, intptr_t Item2, intptr_t ParamSort);
using TLVColumnClickEvent = TEvent<TObject*, TListColumn*>;
using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;
using TLVCompareEvent = TEvent<TObject*, TListItem*, TListItem*, int, int&>;

class TCustomListView : public TCustomControl {
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    TListColumns* GetColumns() const { return FColumns.get(); }
    TListColumn* Column(int Index) const { return FColumns->GetItem(Index); }
    TListItems* GetItems() const { return FItems.get(); }
    TViewStyle GetViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle AValue);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    bool GetRowSelect() const { return FRowSelect; }
    void SetRowSelect(bool AValue);
    bool GetMultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue);
    bool GetHideSelection() const { return FHideSelection; }
    void SetHideSelection(bool AValue);
    bool GetShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool AValue);
    bool GetColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool AValue) { FColumnClick = AValue; }
    TSortType GetSortType() const { return FSortType; }
    void SetSortType(TSortType AValue) { FSortType = AValue; }
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);

    // Index of the selected row (the first one with multiple selection), -1 when none.
    int GetItemIndex() const;
    // Selects that row alone (-1 clears the selection) and makes it the focused row.
    void SetItemIndex(int AValue);
    TListItem* GetSelected() const;
    void SetSelected(TListItem* AValue);
    TListItem* GetItemFocused() const;
    void SetItemFocused(TListItem* AValue);
    int GetSelCount() const;
    // The first row at least partly visible, null when the list is empty.
    TListItem* GetTopItem() const;
    int VisibleRowCount() const;  // whole rows that fit below the header
    // Scrolls by pixels; in report view vertically by whole rows (DY / row height, toward zero),
    // clamped to the range, as the original control does.
    void Scroll(int DX, int DY);
    TListItem* GetItemAt(int X, int Y) const;
    // Reorders the rows with the callback; returns true. A null callback sorts by caption.
    bool CustomSort(TLVCompare SortProc, intptr_t ParamSort);
    void AlphaSort();
    int RowHeight() const;
    int HeaderHeight() const;
    // The scroll bars' thickness and the first column's text indent, at the screen's scale.
    static int ScrollBarSize();
    static int LabelIndent();
    TRect GetClientRect() const override;
    TPoint ClientOffset() const override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TLVColumnClickEvent OnColumnClick;
    TLVSelectItemEvent OnSelectItem;
    TNotifyEvent OnChange;

protected:
    void ChangeScale(int M, int D) override;
    void Paint() override;
    void PaintNonClient(HDC DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // Letters select the first row whose caption begins with what was typed; a pause of a
    // second starts a new search.
    void DoKeyPress(char& Key) override;
    virtual void ColClick(TListColumn* Column) { OnColumnClick(this, Column); }
    void DoEnter() override;
    void DoExit() override;
    void WMGetDlgCode(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    void WMLButtonDown(TWMMouse Message);
    void WMLButtonDblClk(TWMMouse Message);
    void CMFontChanged(TMessage& Message);

private:
    friend class TListItems;
    friend class TListItem;
    friend class TListColumn;
    friend class TListColumns;

    // Where things are, in client coordinates, for the current size, font, rows and columns.
    struct Layout {
        int HeaderHeight = 0;
        int ColumnsWidth = 0;  // sum of the column widths
        bool VScroll = false, HScroll = false;
        TRect Rows;            // below the header, beside/above the scroll bars
        int VisibleRows = 0;   // whole rows in Rows
    };
    using ScrollParts = ScrollBarParts;
    enum class HitPart : uint8_t { Rows, Header, VScroll, HScroll, Corner };

    Layout GetLayout() const;
    ScrollParts GetScrollParts(bool Vertical) const;
    HitPart HitTestPart(int X, int Y) const;
    int LineHeight() const;
    int IndexAt(int X, int Y) const;  // row under a client point by the hit rules, -1 = none
    int MaxScrollX() const;
    void SetScrollX(int AValue);
    void ScrollStep(bool Vertical, int Code);  // Code: -2 page back, -1 line back, +1, +2
    ScrollBarTracker::Owner ScrollBarOwner(bool Vertical);
    void SelectOnly(int Index);
    void SelectRange(int From, int To);
    void ClearSelection();
    void FocusAndSelect(int Index, TShiftState Shift, bool Toggle);
    void RowMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void InvalidateHeader();
    void Resize() override;
    void PaintHeader(HDC DC, const Layout& L);
    void PaintRows(HDC DC, const Layout& L);
    void ItemsChanged();
    void SelectionChanged(TListItem* Item, bool Selected);
    void SetTopIndex(int AValue);
    void EnsureVisible(int Index);
    int MaxTopIndex() const;
    int ColumnAtX(int X) const;       // header hit test, -1 when none
    // The column whose right-hand divider is at header x X (a few pixels either side), or -1.
    int DividerAtX(int X) const;
    TRect ScrollBarRect() const;      // client coordinates; empty when no scroll bar is needed
    bool NeedsScrollBar() const;

    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListItems> FItems;
    TViewStyle FViewStyle = vsIcon;
    bool FReadOnly = false;
    bool FRowSelect = false;
    bool FMultiSelect = false;
    bool FHideSelection = true;
    bool FShowColumnHeaders = true;
    bool FColumnClick = true;
    TSortType FSortType = stNone;
    TBorderStyle FBorderStyle = bsSingle;
    int FTopIndex = 0;
    int FFocusedIndex = -1;
    int FPressedColumn = -1;        // header button held down
    bool FPressedColumnDown = false;
    int FScrollX = 0;               // horizontal scroll in pixels
    int FAnchorIndex = -1;          // start of a Shift range in multi-select
    int FWheelDelta = 0;            // wheel movement not yet turned into whole notches
    bool FDestroying = false;
    TypeAheadSearch FSearch;
    int FSizingColumn = -1;         // column whose divider is being dragged, -1 = none
    int FSizingOffset = 0;          // pointer x minus the column's width at the press
    std::unique_ptr<ScrollBarTracker> FVScroll, FHScroll;
};

class TListView : public TCustomListView {
public:
    explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- Progress bars and track bars ---------------------------------------------------------------

enum class TProgressBarOrientation : uint8_t { pbHorizontal, pbVertical };
using enum TProgressBarOrientation;
inline constexpr EnumIdent<TProgressBarOrientation> ProgressBarOrientationNames[] = {
    {pbHorizontal, "pbHorizontal"}, {pbVertical, "pbVertical"},
};
static_assert(NamesEveryEnumerator(ProgressBarOrientationNames));

// A progress bar: a thin sunken frame with blocks of the highlight colour (or, Smooth, one
// solid bar) filling Position's share of Min..Max, from the left or (vertical) the bottom. Max
// is never below Min and Position stays within them (a form file's values are reconciled when
// it is read). StepIt goes on by Step and starts over from Min once it passes Max (from Max once
// a negative step passes Min); StepBy stops at the ends.
class TProgressBar : public TRangeControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    int GetStep() const { return FStep; }
    void SetStep(int AValue) { FStep = AValue; }
    TProgressBarOrientation GetOrientation() const { return FOrientation; }
    // Not while loading, the width and height swap.
    void SetOrientation(TProgressBarOrientation AValue);
    bool GetSmooth() const { return FSmooth; }
    void SetSmooth(bool AValue);
    void StepIt();
    void StepBy(int Delta);
    // The part of the inside the bar fills (client coordinates), empty at Min.
    TRect FilledRect() const;

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void PaintWindow(HDC DC) override;

private:
    TRect Inside() const;  // within the frame and its gap

    int FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
};

enum class TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
using enum TTrackBarOrientation;
inline constexpr EnumIdent<TTrackBarOrientation> TrackBarOrientationNames[] = {
    {trHorizontal, "trHorizontal"}, {trVertical, "trVertical"},
};
static_assert(NamesEveryEnumerator(TrackBarOrientationNames));
enum class TTickMark : uint8_t { tmBottomRight, tmTopLeft, tmBoth };
using enum TTickMark;
inline constexpr EnumIdent<TTickMark> TickMarkNames[] = {
    {tmBottomRight, "tmBottomRight"}, {tmTopLeft, "tmTopLeft"}, {tmBoth, "tmBoth"},
};
static_assert(NamesEveryEnumerator(TickMarkNames));
enum class TTickStyle : uint8_t { tsNone, tsAuto, tsManual };
using enum TTickStyle;
inline constexpr EnumIdent<TTickStyle> TickStyleNames[] = {
    {tsNone, "tsNone"}, {tsAuto, "tsAuto"}, {tsManual, "tsManual"},
};
static_assert(NamesEveryEnumerator(TickStyleNames));

// A track bar: a sunken channel, a pointed thumb (toward the tick marks, a box with ticks on
// both sides) and tick marks at every Frequency (tsAuto) or where SetTick put them (tsManual),
// always at Min and Max. SelStart..SelEnd, when not empty and ShowSelRange, widens the channel,
// fills that part with the highlight colour and marks its ends with small triangles in place of
// the ticks there (the selection only shows; it holds the thumb nowhere). The thumb is dragged;
// a press in the channel pages toward it, repeating while held until the thumb reaches the
// pointer. The arrows step by LineSize, PageUp/PageDown by PageSize, Home and End go to Min and
// Max (Up and Left toward Min, as the classic control does). OnChange fires for the user's
// changes only, as the classic control notifies. Min, Max and Position are kept in order as the
// scroll bar keeps them.
class TTrackBar : public TRangeControl {
public:
    explicit TTrackBar(TComponent* AOwner);

    int GetFrequency() const { return FFrequency; }
    void SetFrequency(int AValue);
    int GetLineSize() const { return FLineSize; }
    void SetLineSize(int AValue) { FLineSize = AValue; }
    int GetPageSize() const { return FPageSize; }
    void SetPageSize(int AValue) { FPageSize = AValue; }
    TTrackBarOrientation GetOrientation() const { return FOrientation; }
    // Not while loading, the width and height swap.
    void SetOrientation(TTrackBarOrientation AValue);
    TTickMark GetTickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark AValue);
    TTickStyle GetTickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle AValue);
    int GetSelStart() const { return FSelStart; }
    void SetSelStart(int AValue);
    int GetSelEnd() const { return FSelEnd; }
    void SetSelEnd(int AValue);
    bool GetShowSelRange() const { return FShowSelRange; }
    void SetShowSelRange(bool AValue);
    // A selection to show: ShowSelRange and SelEnd past SelStart.
    bool ShowsSelection() const { return FShowSelRange && FSelEnd > FSelStart; }
    bool GetSliderVisible() const { return FSliderVisible; }
    void SetSliderVisible(bool AValue);
    // Across the channel, in pixels (20 at 96 DPI); the thumb is half as broad, plus one.
    int GetThumbLength() const { return FThumbLength; }
    void SetThumbLength(int AValue);
    // A tick mark at Value for tsManual.
    void SetTick(int Value);

    // Where things are, in client coordinates.
    TRect ThumbRect() const;
    TRect ChannelRect() const;
    // The centre of the thumb along the channel for Value.
    int ValueToPixel(int64_t Value) const;
    // The values a tick is drawn at, in order.
    std::vector<int> TickValues() const;

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;

protected:
    void Changed() override { OnChange(this); }
    void ChangeScale(int M, int D) override;
    void PaintWindow(HDC DC) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    struct Geometry {
        int Breadth = 0;            // of the thumb, along the channel
        int Length = 0;             // of the thumb, across it
        int TravelStart = 0;        // along: the thumb's near edge at Min
        int Travel = 0;             // along: how far it goes to Max
        int ThumbAcross = 0;        // across: the thumb's near edge
        int BodyStart = 0, BodyEnd = 0;  // across: the thumb less its point
    };
    Geometry GetGeometry() const;
    bool Vertical() const { return FOrientation == trVertical; }
    // A rectangle from lengths along and across the channel.
    TRect Oriented(int AlongStart, int AlongEnd, int AcrossStart, int AcrossEnd) const;
    ScrollBarParts Parts() const;
    // The tick marks at Value, dashes or (Triangle -1 the selection's start, +1 its end) a
    // triangle, on the side or sides TickMarks names.
    void PaintTick(HDC DC, int Value, int Triangle) const;
    // The user moves the thumb to Value (clamped): Position, then OnChange when it moved.
    void UserMove(int64_t Value);

    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    int FSelStart = 0;
    int FSelEnd = 0;
    bool FShowSelRange = true;
    bool FSliderVisible = true;
    int FThumbLength = 20;
    std::vector<int> FTicks;  // SetTick's values
};

// ---- Page controls (pagecontrol.cpp) ----------------------------------------------------------
// A page control shows one of its TTabSheet children at a time, chosen by a strip of tabs.
// The sheets are its children and components of the form; the page control keeps their order.

class TPageControl;
class TCustomImageList;

enum class TTabPosition : uint8_t { tpTop, tpBottom, tpLeft, tpRight };
using enum TTabPosition;
inline constexpr EnumIdent<TTabPosition> TabPositionNames[] = {
    {tpTop, "tpTop"}, {tpBottom, "tpBottom"}, {tpLeft, "tpLeft"}, {tpRight, "tpRight"},
};
static_assert(NamesEveryEnumerator(TabPositionNames));
enum class TTabStyle : uint8_t { tsTabs, tsButtons, tsFlatButtons };
using enum TTabStyle;
inline constexpr EnumIdent<TTabStyle> TabStyleNames[] = {
    {tsTabs, "tsTabs"}, {tsButtons, "tsButtons"}, {tsFlatButtons, "tsFlatButtons"},
};
static_assert(NamesEveryEnumerator(TabStyleNames));
using TTabChangingEvent = TEvent<TObject*, bool&>;  // Sender, AllowChange

class TTabSheet : public TCustomControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    TPageControl* GetPageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* AValue);
    // The index among the page control's sheets, -1 without one.
    int GetPageIndex() const;
    void SetPageIndex(int AValue);
    bool GetTabVisible() const { return FTabVisible; }
    void SetTabVisible(bool AValue);
    // The index among the visible tabs, -1 when its tab is hidden.
    int GetTabIndex() const;
    int GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    bool GetHighlighted() const { return FHighlighted; }
    void SetHighlighted(bool AValue);
    void SetParent(TWinControl* AValue) override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message);

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = -1;
    bool FHighlighted = false;
    int FLoadedPageIndex = -1;  // a PageIndex read from a form file, applied by the page control's Loaded
};

class TPageControl : public TCustomControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return int(FPages.size()); }
    TTabSheet* GetPage(int Index) const;  // null when out of range
    TTabSheet* GetActivePage() const { return FActivePage; }
    // Shows the sheet (null: none) without OnChanging/OnChange, as a program's choice.
    void SetActivePage(TTabSheet* AValue);
    int GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }
    void SetActivePageIndex(int AValue) { SetActivePage(GetPage(AValue)); }
    // The active sheet's index among the visible tabs (-1: none); setting it picks that tab.
    int GetTabIndex() const;
    void SetTabIndex(int AValue);
    TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    // The next (or previous) visible tab, asking OnChanging first, as a user's switch does.
    void SelectNextPage(bool GoForward);

    TTabPosition GetTabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition AValue);
    TTabStyle GetStyle() const { return FStyle; }
    void SetStyle(TTabStyle AValue);
    bool GetMultiLine() const { return FMultiLine; }
    void SetMultiLine(bool AValue);
    int GetTabWidth() const { return FTabWidth; }
    void SetTabWidth(int AValue);
    int GetTabHeight() const { return FTabHeight; }
    void SetTabHeight(int AValue);
    bool GetHotTrack() const { return FHotTrack; }
    void SetHotTrack(bool AValue);
    TCustomImageList* GetImages() const { return FImages; }
    void SetImages(TCustomImageList* AValue);

    // Where the sheets go: inside the page frame, below (or above) the tabs; client coordinates.
    TRect DisplayRect() const;
    // The tab of a page as drawn now (empty when hidden or scrolled away); client coordinates.
    TRect TabRect(int PageIndex) const;
    // The page whose tab is at a client point, -1 when none.
    int IndexOfTabAt(int X, int Y) const;
    int RowCount() const;
    // The first tab shown in a single row that does not fit (the strip's scroll position).
    int GetFirstVisibleTab() const { return FFirstTab; }

    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    virtual bool CanChange();
    virtual void Change() { OnChange(this); }
    void ChangeScale(int M, int D) override;
    void AlignControls(TControl* AControl) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Notification(TComponent* AComponent, bool Removing) override;
    void WMGetDlgCode(TMessage& Message);
    void CMDialogKey(TWMKey Message);
    void CMDialogChar(TWMKey Message);
    void CMMouseLeave(TMessage& Message);
    void CMFontChanged(TMessage& Message);

private:
    friend class TTabSheet;
    struct Tab {
        int Page = -1;  // index in FPages
        TRect R;        // as an unselected tab, client coordinates
        int Row = 0;    // 0: the row next to the page
    };
    struct Layout {
        std::vector<Tab> Tabs;  // the visible tabs, in page order
        int Rows = 1;
        int ItemHeight = 0;
        TRect Strip;     // the band the tabs stand in
        TRect Frame;     // the page frame (tsTabs), or the area below the buttons
        bool Scrolls = false;
        TRect Arrows;    // the two scroll buttons side by side, when Scrolls
    };
    Layout GetLayout() const;
    int ItemHeight() const;
    int TabTextWidth(const TTabSheet* Page) const;
    bool Bottom() const { return FTabPosition == tpBottom; }
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, int NewIndex);
    void PagesChanged();
    void ShowActivePage();
    // A user's switch: OnChanging may refuse; then the page changes, focus follows, OnChange.
    bool ChangeActivePage(TTabSheet* Page, bool FocusIntoPage);
    void MakeTabVisible(int PageIndex);
    void PaintTab(HDC DC, const Layout& L, const Tab& T, bool Selected);
    void PaintArrows(HDC DC, const Layout& L);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    TTabPosition FTabPosition = tpTop;
    TTabStyle FStyle = tsTabs;
    bool FMultiLine = false;
    int FTabWidth = 0;
    int FTabHeight = 0;
    bool FHotTrack = false;
    TCustomImageList* FImages = nullptr;
    int FFirstTab = 0;       // index in Layout::Tabs of the first tab shown when the strip scrolls
    int FHotPage = -1;       // page whose tab is under the pointer (HotTrack)
    int FPressedArrow = 0;   // -1 left, +1 right while a scroll button is held
    bool FDestroying = false;
};

// ---- Status bars (statusbar.cpp) ---------------------------------------------------------------

class TStatusBar;
class TStatusPanel;

enum class TStatusPanelBevel : uint8_t { pbNone, pbLowered, pbRaised };
using enum TStatusPanelBevel;
inline constexpr EnumIdent<TStatusPanelBevel> StatusPanelBevelNames[] = {
    {pbNone, "pbNone"}, {pbLowered, "pbLowered"}, {pbRaised, "pbRaised"},
};
static_assert(NamesEveryEnumerator(StatusPanelBevelNames));
enum class TStatusPanelStyle : uint8_t { psText, psOwnerDraw };
using enum TStatusPanelStyle;
inline constexpr EnumIdent<TStatusPanelStyle> StatusPanelStyleNames[] = {
    {psText, "psText"}, {psOwnerDraw, "psOwnerDraw"},
};
static_assert(NamesEveryEnumerator(StatusPanelStyleNames));
using TDrawPanelEvent = TEvent<TStatusBar*, TStatusPanel*, const TRect&>;

class TStatusPanel : public TCollectionItem {
public:
    explicit TStatusPanel(TCollection* ACollection);
    AnsiString GetText() const { return FText; }
    void SetText(const AnsiString& AValue);
    int GetWidth() const { return FWidth; }
    void SetWidth(int AValue);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    TStatusPanelBevel GetBevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel AValue);
    TStatusPanelStyle GetStyle() const { return FStyle; }
    void SetStyle(TStatusPanelStyle AValue);
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    AnsiString FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TCollection {
public:
    explicit TStatusPanels(TStatusBar* AOwner) : FOwner(AOwner) {}
    TStatusPanel* Add();
    TStatusPanel* GetItem(int Index) const;  // null when out of range
    TStatusPanel* operator[](int Index) const { return GetItem(Index); }
    TCollectionItem* AddItem() override { return Add(); }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* FOwner;
};

class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;
    TStatusPanels* GetPanels() const { return FPanels.get(); }
    bool GetSimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool AValue);
    AnsiString GetSimpleText() const { return FSimpleText; }
    void SetSimpleText(const AnsiString& AValue);
    bool GetSizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool AValue);
    bool GetAutoHint() const { return FAutoHint; }
    void SetAutoHint(bool AValue) { FAutoHint = AValue; }
    // The system's status font (the default font here); a font set in code turns it off.
    bool GetUseSystemFont() const { return FUseSystemFont; }
    void SetUseSystemFont(bool AValue);
    // The panel's rectangle as drawn (client coordinates; empty past the bar's end).
    TRect PanelRect(int Index) const;
    // Whether the grip shows: SizeGrip on a form the user can resize.
    bool ShowsSizeGrip() const;
    TRect SizeGripRect() const;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TDrawPanelEvent OnDrawPanel;

protected:
    virtual void DrawPanel(TStatusPanel* Panel, const TRect& R) { OnDrawPanel(this, Panel, R); }
    void ChangeScale(int M, int D) override;
    void Paint() override;
    void CMFontChanged(TMessage& Message);

private:
    friend class TStatusPanels;
    void PaintPanel(HDC DC, const TRect& R, const AnsiString& Text, TAlignment Alignment, TStatusPanelBevel Bevel);
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    AnsiString FSimpleText;
    bool FSizeGrip = true;
    bool FAutoHint = false;
    bool FUseSystemFont = true;
};
