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
    bool RepeatStillApplies() const;
    void RepeatTimerFired(TObject* Sender);
    void StopScrollBarTracking();
    void SelectOnly(int Index);
    void SelectRange(int From, int To);
    void ClearSelection();
    void FocusAndSelect(int Index, TShiftState Shift, bool Toggle);
    void RowMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void InvalidateHeader();
    void Resize() override;
    void PaintHeader(HDC DC, const Layout& L);
    void PaintRows(HDC DC, const Layout& L);
    void PaintScrollBar(HDC DC, const ScrollParts& P);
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
    void ScrollBarMouse(int X, int Y, bool Down);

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
    int FScrollDrag = -1;           // thumb drag: pointer offset within the thumb, -1 = none
    int FScrollRepeat = 0;          // arrow/page button held: -2 page up, -1 line up, +1, +2
    int FScrollBarHeld = 0;         // scroll bar being pressed: 0 none, 1 vertical, 2 horizontal
    TPoint FMousePos;               // last pointer position while a button is held
    int FScrollX = 0;               // horizontal scroll in pixels
    int FAnchorIndex = -1;          // start of a Shift range in multi-select
    int FWheelDelta = 0;            // wheel movement not yet turned into whole notches
    bool FDestroying = false;
    TypeAheadSearch FSearch;
    int FSizingColumn = -1;         // column whose divider is being dragged, -1 = none
    int FSizingOffset = 0;          // pointer x minus the column's width at the press
    int FScrollDragStart = 0;       // position a thumb drag began at: the thumb returns there
    std::unique_ptr<TTimer> FRepeatTimer;  // auto-repeat of held scroll-bar arrows and track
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
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    int GetMin() const { return FMin; }
    void SetMin(int AValue);
    int GetMax() const { return FMax; }
    void SetMax(int AValue);
    int GetPosition() const { return FPosition; }
    void SetPosition(int AValue);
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

    void Loaded() override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void PaintWindow(HDC DC) override;

private:
    void Normalize(bool MinWins);
    TRect Inside() const;  // within the frame and its gap

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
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
// always at Min and Max. SelStart..SelEnd, when not empty, widens the channel and fills that
// part with the highlight colour. The thumb is dragged; a press in the channel pages toward
// it, repeating while held until the thumb reaches the pointer. The arrows step by LineSize,
// PageUp/PageDown by PageSize, Home and End go to Min and Max (Up and Left toward Min, as
// the classic control does). OnChange fires for the user's changes only, as the classic
// control notifies. Min, Max and Position are kept in order as the scroll bar keeps them.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    ~TTrackBar() override;

    int GetMin() const { return FMin; }
    void SetMin(int AValue);
    int GetMax() const { return FMax; }
    void SetMax(int AValue);
    int GetPosition() const { return FPosition; }
    void SetPosition(int AValue);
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

    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;

protected:
    void Changed() override { OnChange(this); }
    void ChangeScale(int M, int D) override;
    void PaintWindow(HDC DC) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void WMGetDlgCode(TMessage& Message);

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
    // The user moves the thumb to Value (clamped): Position, then OnChange when it moved.
    void UserMove(int64_t Value);
    void Normalize(bool MinWins);

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    int FSelStart = 0;
    int FSelEnd = 0;
    bool FSliderVisible = true;
    int FThumbLength = 20;
    std::vector<int> FTicks;  // SetTick's values
    std::unique_ptr<ScrollBarTracker> FTracker;
};
