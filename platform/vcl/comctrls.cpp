// SPDX-License-Identifier: MIT
// The report-view list: columns, rows, selection, scrolling and sorting. Painting lives in
// comctrls_paint.cpp, mouse and keyboard in comctrls_input.cpp.
#include "platform/vcl/comctrls.h"

#include "platform/gfx/text.h"
#include "platform/vcl/extctrls.h"

#include <algorithm>
#include <climits>

// ---- TListColumn ------------------------------------------------------------------------

// The base constructor announces the new item to the collection before this class's fields
// exist, so the list hears of the column only once it is complete.
TListColumn::TListColumn(TCollection* ACollection) : TCollectionItem(BeginAdd(ACollection))
{
    // BeginAdd set FAdding before the base constructor ran; clearing it here lets the Changed call
    // below reach the list view once, after caption, width and alignment hold their initial
    // values.
    if (auto* Columns = dynamic_cast<TListColumns*>(ACollection)) Columns->FAdding = false;
    Changed();
}

// Runs as the argument to the TCollectionItem base constructor, so FAdding is set before that
// constructor inserts the item. TListColumns::Update then skips ItemsChanged during the insert. A
// collection that is not a TListColumns passes through untouched.
TCollection* TListColumn::BeginAdd(TCollection* ACollection)
{
    if (auto* Columns = dynamic_cast<TListColumns*>(ACollection)) Columns->FAdding = true;
    return ACollection;
}

void TListColumn::SetCaption(const AnsiString& AValue)
{
    // Equal values return early, so assigning the same caption causes no repaint; the other
    // setters follow the same pattern.
    if (FCaption == AValue) return;
    FCaption = AValue;
    Changed();
}

void TListColumn::SetWidth(int AValue)
{
    // Widths are pixel coordinates (16-bit in mouse messages); the bound keeps their sum in range.
    AValue = std::clamp(AValue, 0, 0x7FFF);
    // The comparison comes after clamping, so setting 40000 on a column already at 32767 does
    // nothing.
    if (FWidth == AValue) return;
    FWidth = AValue;
    Changed();
}

void TListColumn::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    Changed();
}

void TListColumn::Assign(TPersistent* Source)
{
    // Copies the three fields directly instead of through the setters, so one Changed call
    // replaces up to three. A Source of any other class goes to the base Assign.
    if (auto* Other = dynamic_cast<TListColumn*>(Source)) {
        FCaption = Other->FCaption;
        FWidth = Other->FWidth;
        FAlignment = Other->FAlignment;
        Changed();
        return;
    }
    TCollectionItem::Assign(Source);
}

// The collection's Update override is where a column change reaches the list view.
void TListColumn::Changed() { TCollectionItem::Changed(false); }

const ClassInfo& TListColumn::StaticClassInfo()
{
    // Built by a lambda on the first call and kept in a function-local static. Parent chains to
    // TCollectionItem so inherited properties resolve there. The last argument of each property
    // helper is its listed default: empty caption, width 50, left justified.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TListColumn";
        I.Parent = &TCollectionItem::StaticClassInfo();
        I.Properties = {
            StringProp<TListColumn>("Caption", &TListColumn::GetCaption, &TListColumn::SetCaption, AnsiString()),
            IntProp<TListColumn, int>("Width", &TListColumn::GetWidth, &TListColumn::SetWidth, 50),
            EnumProp<TListColumn, TAlignment>("Alignment", &TListColumn::GetAlignment, &TListColumn::SetAlignment,
                                              taLeftJustify, &vclprops::AlignmentIdents()),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TListColumn::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TListColumns ------------------------------------------------------------------------

TListColumn* TListColumns::Add() { return new TListColumn(this); }

TListColumn* TListColumns::GetItem(int Index) const
{
    // An out-of-range index gives nullptr rather than raising, so callers must test the result.
    if (Index < 0 || Index >= Count()) return nullptr;
    return static_cast<TListColumn*>(Items(Index));
}

void TListColumns::Update(TCollectionItem*)
{
    // Which item changed is ignored: any column edit re-clamps the scroll positions and repaints
    // the whole view. Nothing happens without an owner, or while a column is being added.
    if (FOwner && !FAdding) FOwner->ItemsChanged();
}

// ---- TListSubItems ------------------------------------------------------------------------

void TListSubItems::CheckIndex(int Index, bool AllowEnd) const
{
    // Valid indices are 0 to FCount-1. AllowEnd also admits FCount, for Insert. With 3 strings,
    // Insert(3) passes but Text(3) reaches ListIndexError.
    if (Index < 0 || Index > FCount || (Index == FCount && !AllowEnd)) ListIndexError(Index);
}

TListSubItems::TMore& TListSubItems::More()
{
    // The overflow storage is created on first need. FFirst holds index 0, FMore->Rest holds
    // indices 1 to FCount-1, and FMore->Objects is either empty or kept index-aligned with the
    // strings.
    if (!FMore) FMore = std::make_unique<TMore>();
    return *FMore;
}

const AnsiString& TListSubItems::Text(int Index) const
{
    CheckIndex(Index);
    // Index 0 reads FFirst and index k reads Rest[k-1], so Text(2) is Rest[1].
    return Index == 0 ? FFirst : FMore->Rest[size_t(Index - 1)];
}

void TListSubItems::Put(int Index, const AnsiString& S)
{
    CheckIndex(Index);
    At(Index) = S;
    Changed();
}

TObject* TListSubItems::GetObject(int Index) const
{
    CheckIndex(Index);
    // Objects stays empty until a non-null object is stored, so every index reads nullptr until
    // then.
    return FMore && size_t(Index) < FMore->Objects.size() ? FMore->Objects[size_t(Index)] : nullptr;
}

void TListSubItems::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    // Storing nullptr while no objects exist is a no-op that allocates nothing.
    if ((!FMore || FMore->Objects.empty()) && !AObject) return;
    std::vector<TObject*>& Objects = More().Objects;
    // Sizes the vector to FCount so each string has a slot. Insert and Delete then shift the slots
    // with the strings.
    Objects.resize(size_t(FCount));
    Objects[size_t(Index)] = AObject;
    Changed();
}

void TListSubItems::Insert(int Index, const AnsiString& S)
{
    CheckIndex(Index, true);
    // Example with FFirst=a and Rest=[b]. Insert(0,x) moves a to the front of Rest, giving
    // [x,a,b]. Insert(1,x) puts x at Rest[0], giving [a,x,b]. With FCount 0 only FFirst is set.
    if (FCount > 0) {
        // The first string moves into the rest when one comes before it.
        std::vector<AnsiString>& Rest = More().Rest;
        if (Index == 0) Rest.insert(Rest.begin(), std::move(FFirst));
        else Rest.insert(Rest.begin() + (Index - 1), S);
    }
    if (Index == 0) FFirst = S;
    // The new string gets an empty object slot at the same index, keeping objects aligned.
    if (FMore && !FMore->Objects.empty()) FMore->Objects.insert(FMore->Objects.begin() + Index, nullptr);
    ++FCount;
    Changed();
}

void TListSubItems::Delete(int Index)
{
    CheckIndex(Index);
    std::vector<AnsiString>* Rest = FMore ? &FMore->Rest : nullptr;
    if (Index == 0) {
        // Deleting index 0 promotes the first string of Rest into FFirst, or empties FFirst when
        // it was the only string.
        FFirst = Rest && !Rest->empty() ? std::move(Rest->front()) : AnsiString();
        if (Rest && !Rest->empty()) Rest->erase(Rest->begin());
    } else {
        Rest->erase(Rest->begin() + (Index - 1));
    }
    // The object slot at the same index goes too, so later objects stay paired with their strings.
    if (FMore && !FMore->Objects.empty()) FMore->Objects.erase(FMore->Objects.begin() + Index);
    --FCount;
    Changed();
}

void TListSubItems::Clear()
{
    // An already empty list returns without notifying the item.
    if (FCount == 0) return;
    FFirst.clear();
    // Dropping FMore discards the remaining strings and all objects together.
    FMore.reset();
    FCount = 0;
    Changed();
}

void TListSubItems::Changed()
{
    // While Updating() is true, no notification reaches the owning item.
    if (!Updating()) FItem->Changed();
}

// ---- TListItem ----------------------------------------------------------------------------

TListItem::TListItem(TListItems* AOwner) : FOwner(AOwner) {}

TListItem::~TListItem() = default;

void TListItem::SetCaption(const AnsiString& AValue)
{
    if (FCaption == AValue) return;
    FCaption = AValue;
    Changed();
}

void TListItem::Changed()
{
    TCustomListView* LV = ListView();
    // Nothing is repainted without a list view, inside a BeginUpdate batch, during destruction or
    // while hidden.
    if (!LV || FOwner->FUpdateCount > 0 || LV->FDestroying || !LV->IsShowing()) return;
    TRect Rows = LV->GetLayout().Rows;
    // Row 12 with FTopIndex 10, RowHeight 18 and Rows.Top 20 gives 20 + 2*18 = 56. Rows scrolled
    // above the view get negative offsets.
    int Top = Rows.Top + (FIndex - LV->FTopIndex) * LV->RowHeight();
    // Clipping to Rows gives an empty rect for off-screen rows and keeps the header and scroll
    // bars from being invalidated.
    TRect R = TRect{Rows.Left, Top, Rows.Right, Top + LV->RowHeight()}.Intersect(Rows);
    if (!R.IsEmpty()) LV->InvalidateRect(R);
}

int TListItem::GetIndex() const { return FIndex; }

void TListItem::SetSelected(bool AValue)
{
    // The early return keeps FSelCount from counting the same row twice.
    if (FSelected == AValue) return;
    TCustomListView* LV = ListView();
    // A single-selection list never holds two selected rows.
    if (AValue && LV && !LV->FMultiSelect)
        for (auto& Other : FOwner->FItems) {
            // Once FSelCount reaches zero, no other row is selected and the rest of the scan is
            // skipped. The recursive SetSelected(false) never enters this loop, because AValue is
            // false there.
            if (FOwner->FSelCount == 0) break;
            if (Other.get() != this) Other->SetSelected(false);
        }
    FSelected = AValue;
    // FSelCount is updated after the loop, so the break above only counts other rows.
    FOwner->FSelCount += AValue ? 1 : -1;
    // The view is told only once the flag and count agree.
    if (LV) LV->SelectionChanged(this, AValue);
}

bool TListItem::GetFocused() const
{
    TCustomListView* LV = ListView();
    // A focus index of -1 means no row has focus.
    return LV && LV->FFocusedIndex >= 0 && LV->FFocusedIndex == FIndex;
}

void TListItem::SetFocused(bool AValue)
{
    TCustomListView* LV = ListView();
    if (!LV || GetFocused() == AValue) return;
    // Clearing focus sets -1 rather than moving it to another row. The whole control is
    // invalidated so both old and new focus rows repaint.
    LV->FFocusedIndex = AValue ? FIndex : -1;
    LV->Invalidate();
}

TPoint TListItem::GetPosition() const
{
    TCustomListView* LV = ListView();
    if (!LV) return {};
    // Uses the same vertical formula as Changed, since Rows.Top equals the header height; x is
    // offset by the label indent and by horizontal scrolling.
    return {TCustomListView::LabelIndent() - LV->FScrollX, LV->GetLayout().HeaderHeight + (FIndex - LV->FTopIndex) * LV->RowHeight()};
}

TRect TListItem::DisplayRect(TDisplayCode Code) const
{
    TCustomListView* LV = ListView();
    if (!LV) return {};
    TCustomListView::Layout L = LV->GetLayout();
    int Top = L.HeaderHeight + (FIndex - LV->FTopIndex) * LV->RowHeight();
    int Left = -LV->FScrollX;
    // The row spans the total column width, not the client width, and shifts left by FScrollX.
    TRect Row{Left, Top, Left + L.ColumnsWidth, Top + LV->RowHeight()};
    TListColumn* First = LV->Column(0);
    const int Indent = TCustomListView::LabelIndent();
    // The label runs from the indent to the end of the first column. With no columns it spans the
    // total column width, which is then zero.
    TRect Label{Left + Indent, Top, Left + (First ? First->GetWidth() : L.ColumnsWidth), Row.Bottom};
    switch (Code) {
    case drBounds: return Row;
    // drIcon is the indent strip at the left edge of the row.
    case drIcon: return {Left, Top, Left + Indent, Row.Bottom};
    case drLabel: return Label;
    // Follows RowSelect, matching the hit area that IndexAt uses.
    case drSelectBounds: return LV->FRowSelect ? Row : Label;
    }
    // Reached only by a code outside the four handled values.
    return Row;
}

void TListItem::MakeVisible(bool PartialOK)
{
    TCustomListView* LV = ListView();
    if (!LV) return;
    if (PartialOK) {
        TCustomListView::Layout L = LV->GetLayout();
        // Rounds up so a partly shown last row counts. With Rows 100 high and RowHeight 18,
        // (100+17)/18 = 6, though only 5 rows fit whole.
        int Partial = (L.Rows.Height() + LV->RowHeight() - 1) / LV->RowHeight();
        if (FIndex >= LV->FTopIndex && FIndex < LV->FTopIndex + Partial) return;
    }
    // EnsureVisible scrolls by the smallest amount that shows the whole row.
    LV->EnsureVisible(FIndex);
}

// The item's owner is the TListItems, whose own owner is the view. An item without an owner has no
// view.
TCustomListView* TListItem::ListView() const { return FOwner ? FOwner->FOwner : nullptr; }

// ---- TListItems -----------------------------------------------------------------------------

TListItems::~TListItems() = default;

TListItem* TListItems::Add()
{
    FItems.push_back(std::make_unique<TListItem>(this));
    // Appending needs no renumbering; the new row's cached index is simply the last position.
    FItems.back()->FIndex = Count() - 1;
    // A row added only widens the scroll ranges, so a list no one can see yet (its form still
    // being built) needs nothing per row: showing it paints it whole.
    if (FOwner && FOwner->IsShowing()) FOwner->ItemsChanged();
    return FItems.back().get();
}

TListItem* TListItems::Insert(int Index)
{
    // An out-of-range index is clamped: -5 inserts at the front and a large index appends.
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, std::make_unique<TListItem>(this));
    // Renumbers every row from the insertion point on, keeping FIndex equal to the vector
    // position, which IndexOf and GetFocused rely on.
    for (int I = Index; I < Count(); ++I) FItems[size_t(I)]->FIndex = I;
    if (FOwner) {
        // Focus and anchor are stored as indices, so they shift with their rows. Focus on row 4
        // becomes 5 after an insert at 2, and an insert exactly at the focus index also shifts it.
        if (FOwner->FFocusedIndex >= Index) ++FOwner->FFocusedIndex;
        if (FOwner->FAnchorIndex >= Index) ++FOwner->FAnchorIndex;
        FOwner->ItemsChanged();
    }
    return FItems[size_t(Index)].get();
}

void TListItems::Delete(int Index)
{
    // Unlike GetItem, Delete raises on a bad index.
    if (Index < 0 || Index >= Count()) throw EListError(Format(PlatformText::SListIndexError, {IntToStr(Index)}));
    // The count is corrected before the item is destroyed. No selection events fire for the
    // deleted row.
    if (FItems[size_t(Index)]->FSelected) --FSelCount;
    FItems.erase(FItems.begin() + Index);
    for (int I = Index; I < Count(); ++I) FItems[size_t(I)]->FIndex = I;
    if (FOwner) {
        // A deleted focus or anchor row becomes -1; indices after it move down by one.
        auto Shift = [Index](int& Ref) {
            if (Ref == Index) Ref = -1;
            else if (Ref > Index) --Ref;
        };
        Shift(FOwner->FFocusedIndex);
        Shift(FOwner->FAnchorIndex);
        FOwner->ItemsChanged();
    }
}

void TListItems::Clear()
{
    FItems.clear();
    // The count is reset directly because no items remain. No OnSelectItem events are raised.
    FSelCount = 0;
    if (FOwner) {
        FOwner->FFocusedIndex = -1;
        FOwner->FAnchorIndex = -1;
        // The top index returns to 0 before ItemsChanged re-clamps.
        FOwner->FTopIndex = 0;
        FOwner->ItemsChanged();
    }
}

int TListItems::IndexOf(const TListItem* Item) const
{
    // Checks both the owner and that the slot still holds this pointer. An item from another list,
    // or one whose index is out of date, gives -1.
    if (!Item || Item->FOwner != this) return -1;
    int I = Item->FIndex;
    return I >= 0 && I < Count() && FItems[size_t(I)].get() == Item ? I : -1;
}

void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate()
{
    // An unmatched EndUpdate is ignored. Nested calls nest, and only the outermost one triggers
    // ItemsChanged, covering the repaints that were skipped meanwhile.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FOwner) FOwner->ItemsChanged();
}

// ---- TCustomListView: state -----------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TCustomControl(AOwner), FColumns(std::make_unique<TListColumns>(this)), FItems(std::make_unique<TListItems>(this))
{
    // Default size is 250 by 150, drawn on the window colour and reachable with Tab.
    SetDefaultSize(250, 150);
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
    // One tracker per direction, built from ScrollBarOwner with true for the first and false for
    // the second.
    FVScroll = std::make_unique<ScrollBarTracker>(ScrollBarOwner(true));
    FHScroll = std::make_unique<ScrollBarTracker>(ScrollBarOwner(false));
}

void TCustomListView::ChangeScale(int M, int D)
{
    TCustomControl::ChangeScale(M, D);
    // An identity or non-positive scale factor leaves the column widths untouched.
    if (M == D || M <= 0 || D <= 0) return;
    // Only widths in pixels: the negative ones ask for the width of the contents.
    for (int I = 0; I < FColumns->Count(); ++I)
        if (TListColumn* C = Column(I); C->GetWidth() > 0) C->SetWidth(MulDiv(C->GetWidth(), M, D));
}

TCustomListView::~TCustomListView()
{
    // Set first, so Changed, ItemsChanged and SelectionChanged do nothing while the members below
    // are torn down. Items go before columns.
    FDestroying = true;
    FVScroll.reset();
    FHScroll.reset();
    FItems.reset();
    FColumns.reset();
}

void TCustomListView::SetViewStyle(TViewStyle AValue)
{
    if (FViewStyle == AValue) return;
    FViewStyle = AValue;
    // Re-clamps and repaints; GetLayout does not read the view style.
    ItemsChanged();
}

void TCustomListView::SetRowSelect(bool AValue)
{
    if (FRowSelect == AValue) return;
    FRowSelect = AValue;
    // RowSelect affects only hit testing and selection bounds, not scroll ranges, so a repaint is
    // enough.
    Invalidate();
}

void TCustomListView::SetMultiSelect(bool AValue)
{
    if (FMultiSelect == AValue) return;
    FMultiSelect = AValue;
    // Only switching multi-select off has work to do. Each deselection still raises
    // SelectionChanged.
    if (!FMultiSelect) {
        // Keep the first selected row only.
        bool Kept = false;
        for (auto& Item : FItems->FItems) {
            if (!Item->FSelected) continue;
            if (Kept) Item->SetSelected(false);
            Kept = true;
        }
    }
}

void TCustomListView::SetHideSelection(bool AValue)
{
    if (FHideSelection == AValue) return;
    FHideSelection = AValue;
    // While the control has focus, repainting is skipped.
    if (!Focused()) Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool AValue)
{
    if (FShowColumnHeaders == AValue) return;
    FShowColumnHeaders = AValue;
    // Hiding or showing the header changes the row area, so the scroll limits are recomputed.
    ItemsChanged();
}

void TCustomListView::SetBorderStyle(TBorderStyle AValue)
{
    if (FBorderStyle == AValue) return;
    FBorderStyle = AValue;
    ItemsChanged();
}

TRect TCustomListView::GetClientRect() const
{
    TPoint Off = ClientOffset();
    // The client area is inset by the border on every side and never negative; 250 wide with a
    // 2-pixel edge gives 246.
    return {0, 0, std::max(0, FWidth - 2 * Off.X), std::max(0, FHeight - 2 * Off.Y)};
}

TPoint TCustomListView::ClientOffset() const
{
    if (FBorderStyle == bsNone) return {0, 0};
    // Ctl3D uses the edge metric and otherwise the thin border metric; both axes get the same
    // value.
    const int B = GetSystemMetrics(FCtl3D ? SM_CXEDGE : SM_CXBORDER);
    return {B, B};
}

void TCustomListView::Resize()
{
    // Positions are re-clamped before the base Resize so resize handlers see valid values.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    FScrollX = std::clamp(FScrollX, 0, MaxScrollX());
    TCustomControl::Resize();
}

// Keeps the scroll positions in range after rows, columns, font or size changed.
void TCustomListView::ItemsChanged()
{
    // The null check covers calls made while FItems is not set. Within a BeginUpdate batch the
    // work waits for EndUpdate.
    if (FDestroying || FItems == nullptr || FItems->FUpdateCount > 0) return;
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    FScrollX = std::clamp(FScrollX, 0, MaxScrollX());
    if (IsShowing()) Invalidate();
}

// ---- Geometry ---------------------------------------------------------------------------------

// Through the font's handle, which keeps its face: row geometry is asked for on every change.
int TCustomListView::LineHeight() const
{
    // Uses the face cached on the font handle when there is one; otherwise looks the font up by
    // its description.
    HFONT Handle = GetFont()->GetHandle();
    if (Handle && Handle->Face) return Handle->Face->Metrics().Height;
    return gfx::Font::Get(GetFont()->Description())->Metrics().Height;
}

// At least 1, so dividing by RowHeight in layout and hit testing can never divide by zero.
int TCustomListView::RowHeight() const { return std::max(1, LineHeight() + ScaleToScreen(3)); }

int TCustomListView::HeaderHeight() const { return LineHeight() + ScaleToScreen(4); }

int TCustomListView::LabelIndent() { return ScaleToScreen(2); }

int TCustomListView::ScrollBarSize() { return GetSystemMetrics(SM_CXVSCROLL); }

TCustomListView::Layout TCustomListView::GetLayout() const
{
    Layout L;
    TRect Client = GetClientRect();
    // The header is never taller than the client area.
    L.HeaderHeight = FShowColumnHeaders ? std::min(HeaderHeight(), Client.Height()) : 0;
    for (int I = 0; I < FColumns->Count(); ++I) L.ColumnsWidth += FColumns->GetItem(I)->GetWidth();
    int Row = RowHeight();
    int Count = FItems ? FItems->Count() : 0;
    // Each bar takes room from the other's direction, so settle them together.
    for (int Pass = 0; Pass < 3; ++Pass) {
        int Height = std::max(0, Client.Height() - L.HeaderHeight - (L.HScroll ? ScrollBarSize() : 0));
        L.VisibleRows = Height / Row;
        L.VScroll = Count > L.VisibleRows;
        int Width = std::max(0, Client.Width() - (L.VScroll ? ScrollBarSize() : 0));
        L.HScroll = L.ColumnsWidth > Width;
    }
    // Rows starts below the header and excludes the bar strips. Its bottom never rises above the
    // header.
    L.Rows = {0, L.HeaderHeight, std::max(0, Client.Width() - (L.VScroll ? ScrollBarSize() : 0)),
              std::max(L.HeaderHeight, Client.Height() - (L.HScroll ? ScrollBarSize() : 0))};
    return L;
}

int TCustomListView::VisibleRowCount() const { return GetLayout().VisibleRows; }

// 10 items with 4 visible rows give 6, leaving the last row at the bottom.
int TCustomListView::MaxTopIndex() const
{
    // A list too short for a single whole row still scrolls row by row.
    return std::max(0, FItems->Count() - std::max(1, VisibleRowCount()));
}

int TCustomListView::MaxScrollX() const
{
    Layout L = GetLayout();
    // Columns 400 wide in a 183-pixel row area give a limit of 217.
    return std::max(0, L.ColumnsWidth - L.Rows.Width());
}

bool TCustomListView::NeedsScrollBar() const { return GetLayout().VScroll; }

TRect TCustomListView::ScrollBarRect() const
{
    Layout L = GetLayout();
    if (!L.VScroll) return {};
    // The bar fills the strip right of the rows down to their bottom, leaving the corner empty.
    return {L.Rows.Right, 0, GetClientRect().Right, L.Rows.Bottom};
}

TCustomListView::ScrollParts TCustomListView::GetScrollParts(bool Vertical) const
{
    Layout L = GetLayout();
    // A hidden bar yields empty parts that still record their direction.
    if (Vertical ? !L.VScroll : !L.HScroll) return ScrollParts{.Vertical = Vertical};
    // The vertical bar counts in rows and the horizontal one in pixels. Page sizes are at least 1.
    if (Vertical)
        return LayoutScrollBar({L.Rows.Right, 0, GetClientRect().Right, L.Rows.Bottom}, true, FItems->Count(),
                               std::max(1, L.VisibleRows), FTopIndex, MaxTopIndex());
    return LayoutScrollBar({0, L.Rows.Bottom, L.Rows.Right, GetClientRect().Bottom}, false, L.ColumnsWidth,
                           std::max(1, L.Rows.Width()), FScrollX, MaxScrollX());
}

TCustomListView::HitPart TCustomListView::HitTestPart(int X, int Y) const
{
    Layout L = GetLayout();
    // The order matters: rows, then the header strip, then each bar, then the corner. Any other
    // point, even outside the client area, reports Rows.
    if (L.Rows.Contains(X, Y)) return HitPart::Rows;
    if (X < L.Rows.Right && Y >= 0 && Y < L.HeaderHeight) return HitPart::Header;
    if (GetScrollParts(true).Bar.Contains(X, Y)) return HitPart::VScroll;
    if (GetScrollParts(false).Bar.Contains(X, Y)) return HitPart::HScroll;
    if (GetClientRect().Contains(X, Y) && X >= L.Rows.Right && Y >= L.Rows.Bottom) return HitPart::Corner;
    return HitPart::Rows;
}

int TCustomListView::ColumnAtX(int X) const
{
    // Columns are laid out in scrolled coordinates. With FScrollX 30 and widths 50 and 80, column
    // 0 spans -30 to 20 and column 1 spans 20 to 100, so X 25 gives 1. X past the last column
    // gives -1.
    int Left = -FScrollX;
    for (int I = 0; I < FColumns->Count(); ++I) {
        int Right = Left + FColumns->GetItem(I)->GetWidth();
        if (X >= Left && X < Right) return I;
        Left = Right;
    }
    return -1;
}

// A row is hit anywhere across the list with RowSelect, otherwise in its first column only.
int TCustomListView::IndexAt(int X, int Y) const
{
    Layout L = GetLayout();
    if (!L.Rows.Contains(X, Y)) return -1;
    if (!FRowSelect) {
        TListColumn* First = Column(0);
        // This is the right edge of the first column in client coordinates.
        int Right = (First ? First->GetWidth() : L.ColumnsWidth) - FScrollX;
        if (X < -FScrollX || X >= Right) return -1;
    }
    // Y 56 with header 20, row 18 and top 10 gives 10 + 36/18 = 12. Empty space below the last row
    // gives -1.
    int Index = FTopIndex + (Y - L.HeaderHeight) / RowHeight();
    return Index < FItems->Count() ? Index : -1;
}

TListItem* TCustomListView::GetItemAt(int X, int Y) const { return FItems->GetItem(IndexAt(X, Y)); }

// ---- Scrolling -------------------------------------------------------------------------------

void TCustomListView::SetTopIndex(int AValue)
{
    // The target is clamped before comparing, and any real change repaints the whole control.
    AValue = std::clamp(AValue, 0, MaxTopIndex());
    if (FTopIndex == AValue) return;
    FTopIndex = AValue;
    Invalidate();
}

void TCustomListView::SetScrollX(int AValue)
{
    AValue = std::clamp(AValue, 0, MaxScrollX());
    if (FScrollX == AValue) return;
    FScrollX = AValue;
    Invalidate();
}

void TCustomListView::Scroll(int DX, int DY)
{
    // Sums in 64 bits so very large deltas cannot overflow before clamping.
    auto Clamp = [](int64_t V) { return int(std::clamp<int64_t>(V, INT_MIN, INT_MAX)); };
    // DY is in pixels and truncates toward zero to whole rows: 30 with an 18-pixel row scrolls 1
    // row, and -10 scrolls none.
    SetTopIndex(Clamp(int64_t(FTopIndex) + DY / RowHeight()));
    SetScrollX(Clamp(int64_t(FScrollX) + DX));
}

TListItem* TCustomListView::GetTopItem() const
{
    // Clamped in case FTopIndex is out of range when this is read.
    return FItems->GetItem(std::clamp(FTopIndex, 0, MaxTopIndex()));
}

void TCustomListView::EnsureVisible(int Index)
{
    if (Index < 0 || Index >= FItems->Count()) return;
    // Scrolls up so the row is at the top, or down so it is the last whole row. With 5 visible
    // rows, top 0 and index 7, the new top is 3.
    int Visible = std::max(1, VisibleRowCount());
    if (Index < FTopIndex) SetTopIndex(Index);
    else if (Index >= FTopIndex + Visible) SetTopIndex(Index - Visible + 1);
}

// ---- Selection --------------------------------------------------------------------------------

void TCustomListView::SelectionChanged(TListItem* Item, bool Selected)
{
    // No events fire during destruction. Events are raised per row, so replacing a selection
    // raises one pair for each row that changed.
    if (FDestroying) return;
    OnSelectItem(this, Item, Selected);
    OnChange(this);
    Invalidate();
}

int TCustomListView::GetItemIndex() const
{
    // Gives the lowest selected index, or -1 with nothing selected.
    if (FItems->FSelCount == 0) return -1;
    for (const auto& Item : FItems->FItems)
        if (Item->FSelected) return Item->FIndex;
    return -1;
}

void TCustomListView::SetItemIndex(int AValue)
{
    // An out-of-range value clears the selection but leaves focus and anchor as they were.
    if (AValue < 0 || AValue >= FItems->Count()) {
        ClearSelection();
        return;
    }
    SelectOnly(AValue);
    if (FFocusedIndex != AValue) {
        FFocusedIndex = AValue;
        Invalidate();
    }
    // The anchor moves too, so a later Shift range starts at this row.
    FAnchorIndex = AValue;
}

TListItem* TCustomListView::GetSelected() const { return FItems->GetItem(GetItemIndex()); }

// A null or foreign item maps to -1, which clears the selection.
void TCustomListView::SetSelected(TListItem* AValue) { SetItemIndex(FItems->IndexOf(AValue)); }

TListItem* TCustomListView::GetItemFocused() const { return FItems->GetItem(FFocusedIndex); }

void TCustomListView::SetItemFocused(TListItem* AValue)
{
    // A null or foreign item maps to -1, removing the focus.
    int Index = FItems->IndexOf(AValue);
    if (FFocusedIndex == Index) return;
    FFocusedIndex = Index;
    Invalidate();
}

int TCustomListView::GetSelCount() const
{
    return FItems->FSelCount;
}

void TCustomListView::ClearSelection()
{
    for (auto& Item : FItems->FItems) {
        // The scan stops as soon as no selected rows remain.
        if (FItems->FSelCount == 0) break;
        if (Item->FSelected) Item->SetSelected(false);
    }
}

// Deselects first, so handlers see the old row leave before the new one arrives.
void TCustomListView::SelectOnly(int Index)
{
    TListItem* Target = FItems->GetItem(Index);
    for (auto& Item : FItems->FItems) {
        // Others counts selected rows besides the target. With rows 2 and 5 selected and Index 5,
        // Others is 1; row 2 is deselected, Others becomes 0 and the loop stops.
        int Others = FItems->FSelCount - (Target && Target->FSelected ? 1 : 0);
        if (Others == 0) break;
        if (Item->FSelected && Item->FIndex != Index) Item->SetSelected(false);
    }
    // With an out-of-range index, Target is null and the call acts as clearing the selection.
    if (Target) Target->SetSelected(true);
}

void TCustomListView::SelectRange(int From, int To)
{
    // The ends may come in either order. Rows outside the range are deselected first. Rows already
    // selected inside it raise no new events, because SetSelected returns early.
    if (From > To) std::swap(From, To);
    for (auto& Item : FItems->FItems)
        if (Item->FSelected && (Item->FIndex < From || Item->FIndex > To)) Item->SetSelected(false);
    // A negative start is raised to 0, and the loop stops at the last row.
    for (int I = std::max(0, From); I <= To && I < FItems->Count(); ++I) FItems->FItems[size_t(I)]->SetSelected(true);
}

// Moves the focus to a row and selects as the modifiers ask: alone, a Shift range from the
// anchor, or (Toggle, multi-select with Ctrl) flipping that row only.
void TCustomListView::FocusAndSelect(int Index, TShiftState Shift, bool Toggle)
{
    if (Index < 0 || Index >= FItems->Count()) return;
    // Shift without an anchor falls through to a plain selection. A Shift range leaves the anchor
    // unchanged, so repeated Shift clicks extend from the same row.
    if (FMultiSelect && Shift.Contains(ssShift) && FAnchorIndex >= 0) {
        SelectRange(FAnchorIndex, Index);
    } else if (FMultiSelect && Shift.Contains(ssCtrl)) {
        // Ctrl without Toggle moves the focus and anchor but leaves every selection flag as it
        // was.
        if (Toggle) FItems->FItems[size_t(Index)]->SetSelected(!FItems->FItems[size_t(Index)]->FSelected);
        FAnchorIndex = Index;
    } else {
        SelectOnly(Index);
        FAnchorIndex = Index;
    }
    if (FFocusedIndex != Index) {
        FFocusedIndex = Index;
        Invalidate();
    }
    // The newly focused row is scrolled fully into view.
    EnsureVisible(Index);
}

// ---- Sorting --------------------------------------------------------------------------------

bool TCustomListView::CustomSort(TLVCompare SortProc, intptr_t ParamSort)
{
    auto& Items = FItems->FItems;
    // Fewer than two items need no sorting; every path returns true.
    if (Items.size() < 2) return true;
    // Focus and anchor are remembered as item pointers, because the sort changes their indices.
    TListItem* Focus = FItems->GetItem(FFocusedIndex);
    TListItem* Anchor = FItems->GetItem(FAnchorIndex);
    // stable_sort keeps equal items in their previous order. SortProc gets both item pointers cast
    // to intptr_t plus ParamSort, and a negative result puts A first. Without SortProc, captions
    // are compared with lstrcmpA.
    std::stable_sort(Items.begin(), Items.end(), [&](const auto& A, const auto& B) {
        if (SortProc) return SortProc(reinterpret_cast<intptr_t>(A.get()), reinterpret_cast<intptr_t>(B.get()), ParamSort) < 0;
        return lstrcmpA(A->FCaption.c_str(), B->FCaption.c_str()) < 0;
    });
    // Cached indices are rewritten after the sort, and focus and anchor are looked up again from
    // the remembered items.
    for (size_t I = 0; I < Items.size(); ++I) Items[I]->FIndex = int(I);
    FFocusedIndex = Focus ? Focus->FIndex : -1;
    FAnchorIndex = Anchor ? Anchor->FIndex : -1;
    Invalidate();
    return true;
}

// Passing no procedure makes CustomSort compare captions.
void TCustomListView::AlphaSort() { CustomSort(nullptr, 0); }

// ---- Class information ------------------------------------------------------------------------



const ClassInfo& TCustomListView::StaticClassInfo()
{
    // Only the name and parent are recorded here. TListView adds the factory and the published
    // properties.
    static const ClassInfo Info{"TCustomListView", &TCustomControl::StaticClassInfo()};
    return Info;
}

const ClassInfo* TCustomListView::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TListView::StaticClassInfo()
{
    using C = TCustomListView;
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TListView";
        I.Parent = &TCustomListView::StaticClassInfo();
        // The factory lets streaming code create a TListView from its class information.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TListView(Owner); };
        // Getters and setters are those of TCustomListView, so every property set here goes
        // through the same setters as code does.
        I.Properties = {
            vclprops::Align(),
            vclprops::Anchors(),
            EnumProp<C, TBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, bsSingle,
                                      &vclprops::BorderStyleIdents()),
            vclprops::Color(clWindow),
            BoolProp<C>("ColumnClick", &C::GetColumnClick, &C::SetColumnClick, true),
            ClassProp<C, TListColumns>("Columns", &C::GetColumns),
            vclprops::Constraints(),
            vclprops::Ctl3D(),
            vclprops::Enabled(),
            vclprops::Font(),
            BoolProp<C>("HideSelection", &C::GetHideSelection, &C::SetHideSelection, true),
            BoolProp<C>("MultiSelect", &C::GetMultiSelect, &C::SetMultiSelect, false),
            vclprops::ParentColor(false),
            vclprops::ParentFont(),
            vclprops::ParentShowHint(),
            BoolProp<C>("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
            BoolProp<C>("RowSelect", &C::GetRowSelect, &C::SetRowSelect, false),
            BoolProp<C>("ShowColumnHeaders", &C::GetShowColumnHeaders, &C::SetShowColumnHeaders, true),
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            EnumProp<C, TSortType>("SortType", &C::GetSortType, &C::SetSortType, stNone, &IdentsOf<SortTypeNames>()),
            vclprops::TabOrder(),
            vclprops::TabStop(true),
            EnumProp<C, TViewStyle>("ViewStyle", &C::GetViewStyle, &C::SetViewStyle, vsIcon, &IdentsOf<ViewStyleNames>()),
            vclprops::Visible(),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
            vclprops::OnClick(),
            EventProp<C, TLVColumnClickEvent>("OnColumnClick", &C::OnColumnClick),
            vclprops::OnDblClick(),
            vclprops::OnEnter(),
            vclprops::OnExit(),
            vclprops::OnKeyDown(),
            vclprops::OnKeyPress(),
            vclprops::OnKeyUp(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
            EventProp<C, TLVSelectItemEvent>("OnSelectItem", &C::OnSelectItem),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TListView::GetClassInfo() const { return &StaticClassInfo(); }
