// SPDX-License-Identifier: MIT
// The list box, and the lines it shares with the combo box.
#include "platform/vcl/stdctrls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/itemdraw.h"

#include <algorithm>

namespace {

// The line with the focus frame: the selected one, or the top line while none is.
int FocusLine(int ItemIndex, int TopIndex) { return ItemIndex >= 0 ? ItemIndex : TopIndex; }

} // namespace

// ---- TListBoxStrings -----------------------------------------------------------------------------

void TListBoxStrings::CheckIndex(int Index, bool AllowEnd) const
{
    // Valid indexes run from 0 to Count - 1; Count itself is allowed only with AllowEnd, as an
    // insert at the end. With 3 lines, index 3 passes only for Insert.
    if (Index < 0 || Index > Count() || (Index == Count() && !AllowEnd)) ListIndexError(Index);
}

const AnsiString& TListBoxStrings::Text(int Index) const
{
    CheckIndex(Index);
    return FItems[size_t(Index)].Text;
}

void TListBoxStrings::Put(int Index, const AnsiString& S)
{
    CheckIndex(Index);
    FItems[size_t(Index)].Text = S;
    // A zero height clears the cached measurement, so RowHeight measures the new text again.
    FItems[size_t(Index)].Height = 0;
    // A delta of zero tells the owner a line changed in place, and the selection does not move.
    FOwner->ListChanged(Index, 0);
}

TObject* TListBoxStrings::GetObject(int Index) const
{
    CheckIndex(Index);
    return FItems[size_t(Index)].Object;
}

void TListBoxStrings::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    // Attaching an object changes nothing shown, so the owner is not told.
    FItems[size_t(Index)].Object = AObject;
}

void TListBoxStrings::Insert(int Index, const AnsiString& S)
{
    CheckIndex(Index, true);
    FItems.insert(FItems.begin() + Index, Entry{S});
    // A delta of +1 shifts the selection and anchor past the new line.
    FOwner->ListChanged(Index, +1);
}

int TListBoxStrings::Add(const AnsiString& S)
{
    // An unsorted list appends. A sorted one compares without case; for example, adding "B" to a,
    // B, b, c lands at index 3, after both existing Bs.
    int Index = Count();
    // After the last line that does not sort after S, so equal lines keep their order.
    if (FSorted)
        Index = int(std::upper_bound(FItems.begin(), FItems.end(), S, [](const AnsiString& A, const Entry& B) {
                        return lstrcmpiA(A.c_str(), B.Text.c_str()) < 0;
                    }) - FItems.begin());
    // Add goes through Insert, so it checks the index and notifies the owner.
    Insert(Index, S);
    return Index;
}

void TListBoxStrings::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    // A delta of -1 clears the selection on the removed line and pulls later ones up.
    FOwner->ListChanged(Index, -1);
}

void TListBoxStrings::Clear()
{
    // Clearing an empty list does not notify the owner.
    if (FItems.empty()) return;
    FItems.clear();
    // A negative index reports a whole-list change.
    FOwner->ListChanged(-1, 0);
}

void TListBoxStrings::SetSorted(bool AValue)
{
    if (FSorted == AValue) return;
    FSorted = AValue;
    // Turning sorting off keeps the present order; only turning it on reorders.
    if (!FSorted) return;
    // A stable sort keeps lines that differ only in case in their previous order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const Entry& A, const Entry& B) { return lstrcmpiA(A.Text.c_str(), B.Text.c_str()) < 0; });
    FOwner->ListChanged(-1, 0);
}

void TListBoxStrings::ForgetHeights() const
{
    // Heights form a cache that can be cleared even through a const list.
    for (const Entry& E : FItems) E.Height = 0;
}

int TListBoxStrings::FindExact(const AnsiString& S, int Start) const
{
    int N = Count();
    for (int Step = 0; Step < N; ++Step) {
        // The search wraps around from Start, and the double modulo also folds a negative Start.
        // With 5 lines, Start -1 begins at 4 and Start 7 at 2; an empty list returns -1 at once.
        int I = ((Start + Step) % N + N) % N;
        if (SameText(FItems[size_t(I)].Text, S)) return I;
    }
    return -1;
}

// ---- TCustomListBox -------------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomListBox(AOwner, nullptr) {}

// A shared string list is borrowed and never owned. FItems reads FOwnItems, so FOwnItems must be
// declared before FItems to be initialised first.
TCustomListBox::TCustomListBox(TComponent* AOwner, TListBoxStrings* Shared)
    : TCustomControl(AOwner), FOwnItems(Shared ? nullptr : std::make_unique<TListBoxStrings>(this)),
      FItems(Shared ? Shared : FOwnItems.get())
{
    // The tracker reads its position from FTopIndex and its range from MaxTopIndex, and scrolls
    // only through SetTopIndex and ScrollStep.
    FScrollBar = std::make_unique<ScrollBarTracker>(ScrollBarTracker::Owner{
        .Parts = [this] { return GetScrollParts(); },
        .Position = [this] { return FTopIndex; },
        .Range = [this] { return MaxTopIndex(); },
        .SetPosition = [this](int Pos) { SetTopIndex(Pos); },
        .Step = [this](int Code) { ScrollStep(Code); },
        .Invalidate = [this] { Invalidate(); },
    });
    SetBounds(0, 0, ScaleToScreen(121), ScaleToScreen(97));
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::SetItems(TStrings* AValue)
{
    // Assigning the box's own list to itself is skipped, since Assign would copy the list onto
    // itself.
    if (AValue != FItems) FItems->Assign(AValue);
}

// ---- Geometry ------------------------------------------------------------------------------------

int TCustomListBox::GetItemHeight() const
{
    // An owner-drawn box uses the ItemHeight property; the other styles take the font's line
    // height, never less than 1.
    if (IsOwnerDraw()) return FItemHeight;
    HFONT Handle = GetFont()->GetHandle();
    // The font's realised face is used when it has one; otherwise the face is looked up by the
    // font's description.
    if (Handle && Handle->Face) return std::max(1, Handle->Face->Metrics().Height);
    return std::max(1, gfx::Font::Get(GetFont()->Description())->Metrics().Height);
}

void TCustomListBox::SetItemHeight(int AValue)
{
    // Zero, negative or unchanged heights are ignored; outside owner-draw the value is kept but
    // has no visible effect.
    if (AValue <= 0 || AValue == FItemHeight) return;
    FItemHeight = AValue;
    if (!IsOwnerDraw()) return;
    FItems->ForgetHeights();
    ApplyIntegralHeight();
    // The negative index makes this a whole-list change, which keeps the selection while lines
    // remain.
    ListChanged(-2, 0);
}

void TCustomListBox::SetStyle(TListBoxStyle AValue)
{
    if (FStyle == AValue) return;
    FStyle = AValue;
    // Cached heights are cleared because a new style may measure lines differently or not at all.
    FItems->ForgetHeights();
    ApplyIntegralHeight();
    ListChanged(-2, 0);
}

void TCustomListBox::SetTabWidth(int AValue)
{
    // A negative tab width is stored as 0, which turns tab expansion off.
    AValue = std::max(0, AValue);
    if (FTabWidth == AValue) return;
    FTabWidth = AValue;
    Invalidate();
}

int TCustomListBox::RowHeight(int Index) const
{
    // Fixed-height styles, and indexes outside the list, get the common height.
    if (!Varying() || Index < 0 || Index >= FItems->Count()) return GetItemHeight();
    if (int H = FItems->MeasuredHeight(Index); H > 0) return H;
    int H = GetItemHeight();
    if (IsLoading()) return H;  // the handler may not be bound yet
    // Measuring fills a cache: the list itself does not change.
    const_cast<TCustomListBox*>(this)->MeasureItem(Index, H);
    // Heights are raised to at least 1, so the walks over lines always move forward.
    H = std::max(1, H);
    FItems->SetMeasuredHeight(Index, H);
    return H;
}

int TCustomListBox::RowsFrom(int Top, int Span) const
{
    // With fixed rows, whole lines only: a 97-pixel span of 16-pixel rows holds 6.
    if (!Varying()) return Span / GetItemHeight();
    return listparts::RowsFitting(Top, Span, [this](int I) { return RowHeight(I); });
}

TPoint TCustomListBox::ClientOffset() const
{
    if (FBorderStyle == bsNone) return {0, 0};
    // The border is two pixels for the sunken 3D edge and one for a flat frame, scaled by the
    // screen factor.
    int B = (GetCtl3D() ? 2 : 1) * ScreenPixelFactor();
    return {B, B};
}

TRect TCustomListBox::GetClientRect() const
{
    TPoint Off = ClientOffset();
    // The client area is the control minus a border on each side, never negative.
    return {0, 0, std::max(0, FWidth - 2 * Off.X), std::max(0, FHeight - 2 * Off.Y)};
}

TCustomListBox::Layout TCustomListBox::GetLayout() const
{
    Layout L;
    TRect Client = GetClientRect();
    int Row = GetItemHeight();
    int Count = FItems->Count();
    if (FColumns <= 0) {
        L.RowsPerColumn = std::max(1, Client.Height() / Row);
        // One column needs a vertical bar when the last line cannot show with the first at the
        // top. With fixed rows, 97 pixels of 16-pixel rows hold 6, so 7 lines scroll.
        L.Scroll = Varying() ? Count > 0 && listparts::TopShowing(Count - 1, Client.Height(), [this](int I) { return RowHeight(I); }) > 0
                             : Count > Client.Height() / Row;
        // The scroll bar narrows the line area from the right.
        L.Rows = {0, 0, std::max(0, Client.Right - (L.Scroll ? GetSystemMetrics(SM_CXVSCROLL) : 0)), Client.Bottom};
        L.ColumnWidth = L.Rows.Width();
        return L;
    }
    // Lines run down each column, then on in the next; a horizontal bar pages by columns.
    L.VisibleColumns = FColumns;
    L.RowsPerColumn = std::max(1, Client.Height() / Row);
    L.Scroll = Count > L.RowsPerColumn * FColumns;
    // Lines beyond rows times columns need the horizontal bar, whose height then takes rows away;
    // for example, 6 rows in 2 columns hold 12, so a 13th line brings the bar.
    if (L.Scroll) L.RowsPerColumn = std::max(1, (Client.Height() - GetSystemMetrics(SM_CYHSCROLL)) / Row);
    L.Rows = {0, 0, Client.Right, std::max(0, Client.Bottom - (L.Scroll ? GetSystemMetrics(SM_CYHSCROLL) : 0))};
    L.ColumnWidth = std::max(1, Client.Width() / FColumns);
    return L;
}

int TCustomListBox::VisibleRowCount() const
{
    Layout L = GetLayout();
    // In columns, the whole grid counts as visible; in one column, only the lines that fit fully
    // from the top.
    return FColumns > 0 ? L.RowsPerColumn * FColumns : RowsFrom(FTopIndex, L.Rows.Height());
}

int TCustomListBox::MaxTopIndex() const
{
    Layout L = GetLayout();
    int Count = FItems->Count();
    // The top can go no further than the point where the last line is just shown; 10 fixed lines
    // with 6 shown give a limit of 4.
    if (FColumns <= 0)
        return Varying() ? listparts::TopShowing(Count - 1, L.Rows.Height(), [this](int I) { return RowHeight(I); })
                         : std::max(0, Count - std::max(1, L.Rows.Height() / GetItemHeight()));
    // With 13 lines in 5 rows there are 3 columns, so 2 visible columns allow a top of 1 * 5 = 5.
    int Columns = (Count + L.RowsPerColumn - 1) / L.RowsPerColumn;
    return std::max(0, Columns - FColumns) * L.RowsPerColumn;
}

ScrollBarParts TCustomListBox::GetScrollParts() const
{
    Layout L = GetLayout();
    // No bar needed means empty parts, which the tracker cannot hit.
    if (!L.Scroll) return {};
    TRect Client = GetClientRect();
    int Count = FItems->Count();
    if (FColumns <= 0)
        return LayoutScrollBar({L.Rows.Right, 0, Client.Right, Client.Bottom}, true, Count,
                               std::max(1, RowsFrom(FTopIndex, L.Rows.Height())), FTopIndex, MaxTopIndex());
    // The horizontal bar lies under the lines, with a page as long as the whole visible grid.
    return LayoutScrollBar({0, L.Rows.Bottom, Client.Right, Client.Bottom}, false, Count,
                           L.RowsPerColumn * FColumns, FTopIndex, MaxTopIndex());
}

TRect TCustomListBox::ItemRect(int Index) const
{
    Layout L = GetLayout();
    int Row = GetItemHeight();
    int Rel = Index - FTopIndex;
    if (Varying()) {
        // Walked from the top line, no further than just past the view either way.
        int Y = 0;
        for (int I = FTopIndex; I < Index && Y < L.Rows.Bottom; ++I) Y += RowHeight(I);
        for (int I = FTopIndex - 1; I >= Index && Y > -L.Rows.Bottom; --I) Y -= RowHeight(I);
        return {L.Rows.Left, Y, L.Rows.Right, Y + RowHeight(Index)};
    }
    if (FColumns <= 0) return {L.Rows.Left, Rel * Row, L.Rows.Right, Rel * Row + Row};
    // A line before the top falls in a negative column by rounding down: with 5 rows, Rel -1 is
    // column -1, row 4, and Rel 7 is column 1, row 2.
    int Column = Rel >= 0 ? Rel / L.RowsPerColumn : -((-Rel + L.RowsPerColumn - 1) / L.RowsPerColumn);
    int Line = Rel - Column * L.RowsPerColumn;
    return TRect::FromSize(Column * L.ColumnWidth, Line * Row, L.ColumnWidth, Row);
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    Layout L = GetLayout();
    // Points outside the line area, such as on the scroll bar, hit no line.
    if (!L.Rows.Contains(Pos)) return -1;
    int Row = GetItemHeight();
    int Index = Varying() ? LineAtY(Pos.Y) : FTopIndex + Pos.Y / Row;
    if (FColumns > 0) {
        // In columns, a point below the last whole row hits nothing.
        if (Pos.Y / Row >= L.RowsPerColumn) return -1;
        Index = FTopIndex + (Pos.X / L.ColumnWidth) * L.RowsPerColumn + Pos.Y / Row;
    }
    if (Index < FItems->Count()) return Index;
    // With Existing false, a point past the last line gives Count, the position after the end.
    return Existing ? -1 : FItems->Count();
}

// The line under Y (from the top line, clamped to the lines there are): the lines a drag passes.
int TCustomListBox::LineAtY(int Y) const
{
    int Count = FItems->Count();
    // With no lines, Count - 1 makes the result -1.
    if (!Varying()) return std::min(FTopIndex + Y / GetItemHeight(), Count - 1);
    int I = FTopIndex;
    // The walk stops at the last line, so any Y past the end gives that line.
    for (int Top = 0; I < Count - 1; ++I) {
        Top += RowHeight(I);
        if (Top > Y) break;
    }
    return I;
}

void TCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Whole lines only: the height drops to the last line that fits, as the classic box does.
    if (FIntegralHeight && FColumns <= 0 && !Varying() && !IsLoading()) {
        int Frame = 2 * ClientOffset().Y, Row = GetItemHeight();
        // With a 4-pixel frame and 16-pixel rows, a 97-pixel request becomes 4 + 5 * 16 = 84, and
        // never less than one row.
        AHeight = Frame + std::max(1, (AHeight - Frame) / Row) * Row;
    }
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomListBox::ApplyIntegralHeight()
{
    // The current bounds are re-applied so that the rounding in SetBounds takes effect.
    if (FIntegralHeight) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomListBox::SetIntegralHeight(bool AValue)
{
    if (FIntegralHeight == AValue) return;
    FIntegralHeight = AValue;
    ApplyIntegralHeight();
}

void TCustomListBox::SetColumns(int AValue)
{
    AValue = std::max(0, AValue);
    if (FColumns == AValue) return;
    FColumns = AValue;
    // The top is set again so that, with columns, it moves to a column's first line and stays in
    // the new range.
    SetTopIndex(FTopIndex);
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle AValue)
{
    if (FBorderStyle == AValue) return;
    FBorderStyle = AValue;
    Invalidate();
}

void TCustomListBox::Resize()
{
    // A larger box may lower the highest allowed top, so the top is clamped before the base class
    // reacts.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    TCustomControl::Resize();
}

void TCustomListBox::ChangeScale(int M, int D)
{
    TCustomControl::ChangeScale(M, D);
    if (M == D || M <= 0 || D <= 0) return;
    // A scale of 144 / 96 turns a 16-pixel item height into 24; cached measured heights are
    // cleared with it.
    FItemHeight = std::max(1, MulDiv(FItemHeight, M, D));
    FItems->ForgetHeights();
}

void TCustomListBox::Loaded()
{
    TCustomControl::Loaded();
    // -2 means no index is pending; SetItemIndex stored one while loading, and it is applied now
    // that the lines are read.
    if (FPendingIndex != -2) {
        int Index = FPendingIndex;
        FPendingIndex = -2;
        SetItemIndex(Index);
    }
    // IntegralHeight was skipped while loading and is applied once here.
    ApplyIntegralHeight();
}

// ---- Scrolling ------------------------------------------------------------------------------------

void TCustomListBox::SetTopIndex(int AValue)
{
    Layout L = GetLayout();
    // With columns, the top rounds down to a column start; with 5 rows, 7 becomes 5.
    if (FColumns > 0) AValue = AValue / L.RowsPerColumn * L.RowsPerColumn;  // a column's first line
    AValue = std::clamp(AValue, 0, MaxTopIndex());
    if (FTopIndex == AValue) return;
    FTopIndex = AValue;
    Invalidate();
}

void TCustomListBox::ScrollStep(int Code)
{
    Layout L = GetLayout();
    int Line = FColumns > 0 ? L.RowsPerColumn : 1;
    int Page = FColumns > 0 ? L.RowsPerColumn * FColumns : std::max(1, RowsFrom(FTopIndex, L.Rows.Height()));
    int Sign = Code < 0 ? -1 : 1;
    // Codes of ±2 move a page and any other code a line, in the direction of the sign; with
    // columns, a line is a whole column.
    SetTopIndex(FTopIndex + Sign * (Code == -2 || Code == 2 ? Page : Line));
}

void TCustomListBox::EnsureVisible(int Index)
{
    if (Index < 0 || Index >= FItems->Count()) return;
    int Visible = std::max(1, VisibleRowCount());
    if (Index < FTopIndex) SetTopIndex(Index);
    else if (Index >= FTopIndex + Visible && Varying())
        SetTopIndex(listparts::TopShowing(Index, GetLayout().Rows.Height(), [this](int I) { return RowHeight(I); }));
    else if (Index >= FTopIndex + Visible) SetTopIndex(Index - Visible + 1 + (FColumns > 0 ? GetLayout().RowsPerColumn - 1 : 0));
}

// ---- Selection ------------------------------------------------------------------------------------

int TCustomListBox::GetItemIndex() const { return FPendingIndex != -2 ? FPendingIndex : FItemIndex; }

void TCustomListBox::SetItemIndex(int AValue)
{
    // While loading, the value is stored unchecked, because the lines may not be read yet; Loaded
    // applies it.
    if (IsLoading()) {
        FPendingIndex = AValue;
        return;
    }
    // Any index outside the list, including below -1, means no selection.
    if (AValue < -1 || AValue >= FItems->Count()) AValue = -1;
    if (FItemIndex == AValue) return;
    // The focus lines before and after the change are both repainted, and the top line stands in
    // while nothing is selected.
    InvalidateItem(FocusLine(FItemIndex, FTopIndex));
    FItemIndex = AValue;
    // In single-select mode the anchor always follows the selection.
    if (!FMultiSelect) FAnchor = AValue;
    InvalidateItem(FocusLine(FItemIndex, FTopIndex));
    EnsureVisible(FItemIndex);
}

bool TCustomListBox::GetSelected(int Index) const
{
    // An index outside the list raises, unlike SetItemIndex, which clears the selection.
    if (Index < 0 || Index >= FItems->Count()) ListIndexError(Index);
    return FMultiSelect ? FItems->IsSelected(Index) : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool AValue)
{
    if (Index < 0 || Index >= FItems->Count()) ListIndexError(Index);
    if (!FMultiSelect) {
        if (AValue) SetItemIndex(Index);
        else if (FItemIndex == Index) SetItemIndex(-1);
        return;
    }
    if (FItems->IsSelected(Index) == AValue) return;
    // Multi-select keeps a flag on each line, which ItemIndex does not affect.
    FItems->SetSelectedFlag(Index, AValue);
    InvalidateItem(Index);
}

int TCustomListBox::GetSelCount() const
{
    // Single-select mode reports -1 instead of a count.
    if (!FMultiSelect) return -1;
    int N = 0;
    for (int I = 0; I < FItems->Count(); ++I) N += FItems->IsSelected(I);
    return N;
}

void TCustomListBox::SetMultiSelect(bool AValue)
{
    if (FMultiSelect == AValue) return;
    FMultiSelect = AValue;
    // Switching mode clears every flag; entering multi-select then flags the current line, so the
    // selection carries over.
    for (int I = 0; I < FItems->Count(); ++I) FItems->SetSelectedFlag(I, false);
    if (FMultiSelect && FItemIndex >= 0) FItems->SetSelectedFlag(FItemIndex, true);
    Invalidate();
}

void TCustomListBox::SetSorted(bool AValue)
{
    // The selected line stays selected where sorting puts it.
    bool Mark = !FMultiSelect && FItemIndex >= 0;
    // The selected line is carried through the sort by its flag, which is cleared again once the
    // line is found.
    if (Mark) FItems->SetSelectedFlag(FItemIndex, true);
    FItems->SetSorted(AValue);
    if (!Mark) return;
    for (int I = 0; I < FItems->Count(); ++I)
        if (FItems->IsSelected(I)) {
            FItems->SetSelectedFlag(I, false);
            FItemIndex = FAnchor = I;
            break;
        }
}

void TCustomListBox::ListChanged(int Index, int Delta)
{
    int Count = FItems->Count();
    auto Follow = [&](int& At) {
        if (Index < 0) At = -1;
        else if (Delta > 0 && At >= Index) ++At;
        else if (Delta < 0 && At == Index) At = -1;
        else if (Delta < 0 && At > Index) --At;
    };
    // A whole-list change keeps the selection only when sorting moved it (SetSorted finds it).
    if (Index >= 0 || Count == 0) {
        Follow(FItemIndex);
        Follow(FAnchor);
    }
    // Anything still past the end after the changes is cleared.
    if (FItemIndex >= Count) FItemIndex = -1;
    if (FAnchor >= Count) FAnchor = -1;
    if (Count == 0) FTopIndex = 0;
    // Fewer lines or a shorter list may lower the highest allowed top.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    if (IsShowing()) Invalidate();
}

void TCustomListBox::InvalidateItem(int Index)
{
    if (Index < 0 || !IsShowing()) return;
    // Only the part inside the line area is repainted; a line out of view repaints nothing.
    TRect R = ItemRect(Index).Intersect(GetLayout().Rows);
    if (!R.IsEmpty()) InvalidateRect(R);
}

void TCustomListBox::SetFocusIndex(int Index)
{
    // Only the focus line moves; multi-select flags are untouched.
    if (Index == FItemIndex) return;
    InvalidateItem(FocusLine(FItemIndex, FTopIndex));
    FItemIndex = Index;
    InvalidateItem(FocusLine(FItemIndex, FTopIndex));
}

// Selects From..To (either order); without Keep, every other line is cleared.
void TCustomListBox::SelectRange(int From, int To, bool Keep)
{
    if (From > To) std::swap(From, To);
    for (int I = 0; I < FItems->Count(); ++I) {
        bool In = I >= From && I <= To;
        // Lines in the range are selected. Without Keep every other line is cleared; with Keep the
        // lines outside the range are left alone.
        if (In || !Keep) SetSelected(I, In || (Keep && FItems->IsSelected(I)));
    }
}

void TCustomListBox::UserSelect(int Index, TShiftState Shift, bool FromMouse, bool EvenUnchanged)
{
    int Count = FItems->Count();
    if (Count == 0) return;
    // Targets past either end are clamped to the first or last line.
    Index = std::clamp(Index, 0, Count - 1);
    bool Ctrl = Shift.Contains(ssCtrl), Sh = Shift.Contains(ssShift);
    bool Changed = Index != FItemIndex;
    if (!FMultiSelect) {
        SetItemIndex(Index);
    } else if (!FExtendedSelect) {
        // Each click toggles its line; keys only move the focus (Space toggles).
        SetFocusIndex(Index);
        if (FromMouse) {
            SetSelected(Index, !FItems->IsSelected(Index));
            Changed = true;
        }
    } else {
        // The anchor moves on a plain click or key and on Ctrl+click; it stays for Shift, and for
        // Ctrl with a key, which only moves the focus.
        if (FAnchor < 0 || (!Sh && !(Ctrl && !FromMouse))) FAnchor = Index;
        SetFocusIndex(Index);
        // Shift selects from the anchor; adding Ctrl keeps the lines already selected.
        if (Sh) SelectRange(FAnchor, Index, Ctrl);
        else if (Ctrl && FromMouse) SetSelected(Index, !FItems->IsSelected(Index));
        else if (!Ctrl) SelectRange(Index, Index, false);
        // In an extended list a Ctrl key move changes no selection, so it fires no Click unless
        // the focus line moved.
        Changed = Changed || FromMouse || !Ctrl;
    }
    EnsureVisible(Index);
    // MouseDown forces this in single-select mode, so clicking the line that is already selected
    // still fires OnClick.
    if (Changed || EvenUnchanged) Click();
}

// ---- Painting --------------------------------------------------------------------------------------

void TCustomListBox::PaintNonClient(HDC DC)
{
    if (FBorderStyle == bsNone) return;
    RECT R{0, 0, FWidth, FHeight};
    // A 3D box gets a sunken edge, and a flat one a frame in the window-frame colour.
    if (GetCtl3D()) DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT);
    else FrameRect(DC, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
}

void TCustomListBox::Paint()
{
    HDC DC = GetCanvas()->GetHandle();
    if (!DC) return;
    // The lines may have changed since the last clamp, so the top is brought back into range
    // before drawing.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    Layout L = GetLayout();
    // Saving the DC lets the clip and the selected font be undone before the scroll bar, which
    // lies outside the line area, is painted.
    int Saved = SaveDC(DC);
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FColor));
    RECT Rows = FromGfx(L.Rows);
    FillRect(DC, &Rows, Back);
    DeleteObject(Back);
    SelectObject(DC, GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    IntersectClipRect(DC, L.Rows.Left, L.Rows.Top, L.Rows.Right, L.Rows.Bottom);

    const int Margin = ScaleToScreen(2);
    // A disabled box draws all unselected text in the grey-text colour.
    const COLORREF Text = GetEnabled() ? ColorToRGB(GetFont()->GetColor()) : GetSysColor(COLOR_GRAYTEXT);
    const int Count = FItems->Count();
    const bool Owner = IsOwnerDraw();
    // The focus frame shows only while the control has the focus.
    const int Focus = Focused() ? FocusLine(FItemIndex, FTopIndex) : -1;
    // Rows run down (and on across the columns) from the top line until one starts past the view.
    const int Last = FColumns > 0 ? std::min(Count, FTopIndex + L.RowsPerColumn * FColumns + 1) : Count;
    int Y = 0;
    for (int I = FTopIndex; I < Last; ++I) {
        TRect R = FColumns > 0 ? ItemRect(I) : TRect{L.Rows.Left, Y, L.Rows.Right, Y + RowHeight(I)};
        Y = R.Bottom;
        // In one column the first line starting past the bottom ends the loop; in columns, lines
        // past the edge are skipped.
        if (R.Top >= L.Rows.Bottom || R.Left >= L.Rows.Right) {
            if (FColumns <= 0) break;
            continue;
        }
        bool Selected = FMultiSelect ? FItems->IsSelected(I) : I == FItemIndex;
        if (Owner) {
            PaintOwnerItem(I, R, Selected, I == Focus);
            continue;
        }
        RECT Win = FromGfx(R);
        if (Selected) FillRect(DC, &Win, GetSysColorBrush(COLOR_HIGHLIGHT));
        // A selected line keeps the highlight background when disabled, but its text then uses the
        // disabled colour.
        SetTextColor(DC, Selected && GetEnabled() ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Text);
        TextOutTabbed(DC, R.Left + Margin, R.Top, FItems->Text(I));
    }
    // The focused line has the dotted frame, an empty box its first line's place; an owner-drawn
    // line has it after its drawing.
    if (Focus >= 0 && (!Owner || Count == 0)) {
        TRect R = ItemRect(Focus);
        RECT Win = FromGfx(R);
        // The frame is drawn only when the whole line is in view.
        if (R.Top >= 0 && R.Bottom <= L.Rows.Bottom) DrawFocusRect(DC, &Win);
    }
    RestoreDC(DC, Saved);
    // The scroll bar is painted after the DC is restored, so it is not clipped to the line area.
    if (L.Scroll) ::PaintScrollBar(DC, GetScrollParts(), FScrollBar->HeldCode(), FScrollBar->Pointer());
}

// The canvas as the classic control prepares it for a line: the control's font and colour, the
// selection colours for a selected line; the focus frame after the drawing.
void TCustomListBox::PaintOwnerItem(int Index, const TRect& R, bool Selected, bool HasFocus)
{
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    C->GetBrush()->SetStyle(bsSolid);
    C->GetBrush()->SetColor(Selected ? clHighlight : FColor);
    if (Selected) C->GetFont()->SetColor(clHighlightText);
    TOwnerDrawState State;
    if (Selected) State << odSelected;
    if (HasFocus) State << odFocused;
    if (!GetEnabled()) State << odDisabled;
    DrawItem(Index, R, State);
    if (HasFocus) C->DrawFocusRect(R);
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // A handler replaces the default drawing entirely.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    DrawItemText(GetCanvas(), Rect, FItems->Text(Index));
}

void TCustomListBox::MeasureItem(int Index, int& Height)
{
    // Height comes in as the default height and goes out as the handler leaves it; without a
    // handler it is unchanged.
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

// A line's text with its tabs at every TabWidth dialog units (a quarter of the font's average
// character width each); without TabWidth the text is drawn as it is, as the classic box does.
void TCustomListBox::TextOutTabbed(HDC DC, int X, int Y, const AnsiString& S)
{
    // Text without tabs, or a zero TabWidth, is drawn in one call.
    size_t Tab = FTabWidth > 0 ? S.find('\t') : AnsiString::npos;
    if (Tab == AnsiString::npos) {
        TextOutA(DC, X, Y, S.data(), int(S.size()));
        return;
    }
    TEXTMETRICA Metrics{};
    GetTextMetricsA(DC, &Metrics);
    // A TabWidth of 8 with an average character width of 7 gives stops every 14 pixels.
    int Stop = std::max(1, int(FTabWidth * std::max<LONG>(1, Metrics.tmAveCharWidth) / 4));
    int At = 0;
    for (size_t From = 0;;) {
        size_t End = std::min(Tab, S.size());
        int Length = int(End - From);
        TextOutA(DC, X + At, Y, S.data() + From, Length);
        if (End == S.size()) break;
        SIZE Extent{};
        GetTextExtentPoint32A(DC, S.data() + From, Length, &Extent);
        // The next segment starts at the first stop strictly past the text so far: text ending at
        // 30 with 14-pixel stops moves to 30 / 14 * 14 + 14 = 42.
        At = (At + int(Extent.cx)) / Stop * Stop + Stop;
        From = End + 1;
        Tab = S.find('\t', From);
        // Once no tab is left, the last segment runs to the end of the text.
        if (Tab == AnsiString::npos) Tab = S.size();
    }
}

// ---- Input ------------------------------------------------------------------------------------------

void TCustomListBox::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case WM_LBUTTONDOWN: WMLButtonDown(TWMMouse(M)); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

// The box asks for arrow keys and characters, so dialog navigation does not take them.
void TCustomListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::WMMouseWheel(TMessage& Message)
{
    // The wheel delta is the signed high word of WParam.
    int Delta = int16_t((Message.WParam >> 16) & 0xFFFF);
    // A change of direction discards what was gathered the other way.
    if ((Delta > 0) != (FWheelDelta > 0)) FWheelDelta = 0;
    FWheelDelta += Delta;
    // Partial notches are carried over to the next message, so small deltas add up to a whole
    // step.
    int Notches = FWheelDelta / listparts::WheelDeltaPerNotch;
    FWheelDelta -= Notches * listparts::WheelDeltaPerNotch;
    int Line = FColumns > 0 ? GetLayout().RowsPerColumn : listparts::WheelRowsPerNotch;
    // A forward turn gives a positive delta and moves the top up the list.
    if (Notches != 0) SetTopIndex(FTopIndex - Notches * Line);
    Message.Result = 1;
}

// A click is a selection: OnClick comes from the press (and keys), never from the release.
void TCustomListBox::WMLButtonDown(TWMMouse Message)
{
    if (CanFocus() && !Focused()) SetFocus();
    TCustomControl::WMLButtonDown(Message);
    // Clearing csClicked stops the base class from firing Click when the button is released.
    FControlState >> csClicked;
}

void TCustomListBox::CMFontChanged(TMessage& Message)
{
    TCustomControl::CMFontChanged(Message);
    ApplyIntegralHeight();
    // A new font changes the row height, so the height is rounded again and the top re-clamped.
    ListChanged(-2, 0);
}

void TCustomListBox::DoEnter()
{
    TCustomControl::DoEnter();
    // Entering and leaving repaint the box so the focus frame appears or goes.
    Invalidate();
}

void TCustomListBox::DoExit()
{
    TCustomControl::DoExit();
    Invalidate();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press on the scroll bar goes to the tracker, and selects no line.
    if (Button == mbLeft && !FScrollBar->Press({X, Y})) {
        int Index = ItemAtPos({X, Y}, true);
        if (Index >= 0) {
            FSelecting = true;
            // Single-select fires OnClick even when the clicked line is already selected.
            UserSelect(Index, Shift, true, !FMultiSelect);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    FScrollBar->Move({X, Y});
    // Dragging moves the selection (a range in an extended list), scrolling at the edges.
    if (FSelecting && (!FMultiSelect || FExtendedSelect) && FColumns <= 0) {
        Layout L = GetLayout();
        // Above the top, the line before it is chosen so EnsureVisible scrolls up; below, Y is
        // clamped to the bottom edge, and the line found there is scrolled into full view.
        int Index = Y < 0 ? FTopIndex - 1 : LineAtY(std::min(Y, L.Rows.Height()));
        if (Index != FItemIndex && Index >= 0) {
            // An extended drag acts as Shift, selecting from the anchor; holding Ctrl keeps the
            // other lines.
            TShiftState S = FMultiSelect ? TShiftState{ssShift} : TShiftState{};
            if (FMultiSelect && Shift.Contains(ssCtrl)) S << ssCtrl;
            UserSelect(Index, S, false, false);
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FSelecting = false;
        FScrollBar->Release();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // The base class runs first, and a handler that sets Key to 0 falls to the default case here.
    TCustomControl::KeyDown(Key, Shift);
    int Count = FItems->Count();
    int Current = FItemIndex;
    Layout L = GetLayout();
    int Visible = std::max(1, FColumns > 0 ? L.RowsPerColumn : RowsFrom(FTopIndex, L.Rows.Height()));
    // In columns, left and right jump a whole column of lines.
    int Across = FColumns > 0 ? L.RowsPerColumn : 1;
    int Target;
    switch (Key) {
    case VK_SPACE:
        // Space toggles the current line in a plain multi-select list, or with Ctrl in an extended
        // one; it is consumed even when it does nothing.
        if (FMultiSelect && Current >= 0 && (!FExtendedSelect || Shift.Contains(ssCtrl))) {
            SetSelected(Current, !FItems->IsSelected(Current));
            FAnchor = Current;
            Click();
        }
        Key = 0;
        return;
    // With nothing focused yet, any movement key starts at the first line.
    case VK_UP: Target = Current < 0 ? 0 : Current - 1; break;
    case VK_DOWN: Target = Current < 0 ? 0 : Current + 1; break;
    case VK_LEFT: Target = Current < 0 ? 0 : Current - Across; break;
    case VK_RIGHT: Target = Current < 0 ? 0 : Current + Across; break;
    // A page key goes to the last (first) whole line shown, and from there a page on.
    case VK_NEXT: {
        int Bottom = FTopIndex + Visible - 1;
        Target = Current < 0 ? 0 : Current < Bottom ? Bottom : Current + Visible - 1;
        break;
    }
    case VK_PRIOR: Target = Current < 0 ? 0 : Current > FTopIndex ? FTopIndex : Current - Visible + 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = Count - 1; break;
    default: return;
    }
    Key = 0;
    // With no lines the key is still consumed, but nothing is selected.
    if (Count == 0) return;
    UserSelect(std::clamp(Target, 0, Count - 1), Shift, false, false);
}

void TCustomListBox::DoKeyPress(char& Key)
{
    TCustomControl::DoKeyPress(Key);
    // Control characters and space are not searched, and typing needs the application's driver for
    // its clock.
    if (static_cast<unsigned char>(Key) <= 32 || !Application || !Application->HasDriver()) return;
    FSearch.Add(Key, Application->Driver().Now());
    Key = 0;
    int Count = FItems->Count();
    if (Count == 0) return;
    // A first letter looks past the current line, so pressing it again goes on to the next.
    int Start = std::max(0, FItemIndex) + (FSearch.Prefix().size() == 1 && FItemIndex >= 0 ? 1 : 0);
    // Start is wrapped into the list, since it may be one past the last line.
    int Found = FSearch.Find(Count, Start % Count, [&](int I) -> const AnsiString& { return FItems->Text(I); });
    if (Found >= 0) UserSelect(Found, TShiftState{}, false, false);
}

// ---- Published properties -------------------------------------------------------------------------

namespace vclprops {
const IdentMap& ListBoxStyleIdents() { return IdentsOf<ListBoxStyleNames>(); }
} // namespace vclprops

const ClassInfo& TCustomListBox::StaticClassInfo()
{
    static const ClassInfo Info{"TCustomListBox", &TCustomControl::StaticClassInfo()};
    return Info;
}

const ClassInfo* TCustomListBox::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TListBox::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TListBox";
        I.Parent = &TCustomListBox::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TListBox(Owner); };
        using C = TCustomListBox;
        namespace P = vclprops;
        I.Properties = {
            P::Align(),
            P::Anchors(),
            P::BiDiMode(),
            EnumProp<C, TBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, bsSingle,
                                      &P::BorderStyleIdents()),
            P::Color(clWindow),
            IntProp<C, int>("Columns", &C::GetColumns, &C::SetColumns, 0),
            P::Constraints(),
            P::Ctl3D(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            BoolProp<C>("ExtendedSelect", &C::GetExtendedSelect, &C::SetExtendedSelect, true),
            P::Font(),
            P::ImeMode(),
            P::ImeName(),
            BoolProp<C>("IntegralHeight", &C::GetIntegralHeight, &C::SetIntegralHeight, false),
            IntProp<C, int>("ItemHeight", &C::GetItemHeight, &C::SetItemHeight, 16),
            IntProp<C, int>("ItemIndex", &C::GetItemIndex, &C::SetItemIndex, -1),
            ClassProp<C, TStrings>("Items", &C::GetItems),
            BoolProp<C>("MultiSelect", &C::GetMultiSelect, &C::SetMultiSelect, false),
            P::ParentBiDiMode(),
            P::ParentColor(false),
            P::ParentCtl3D(),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PopupMenu(),
            P::ShowHint(),
            BoolProp<C>("Sorted", &C::GetSorted, &C::SetSorted, false),
            EnumProp<C, TListBoxStyle>("Style", &C::GetStyle, &C::SetStyle, lbStandard, &P::ListBoxStyleIdents()),
            P::TabOrder(),
            P::TabStop(true),
            IntProp<C, int>("TabWidth", &C::GetTabWidth, &C::SetTabWidth, 0),
            P::Visible(),
            P::OnClick(),
            P::OnDblClick(),
            P::OnDragDrop(),
            P::OnDragOver(),
            EventProp<C, TDrawItemEvent>("OnDrawItem", &C::OnDrawItem),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
            EventProp<C, TMeasureItemEvent>("OnMeasureItem", &C::OnMeasureItem),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TListBox::GetClassInfo() const { return &StaticClassInfo(); }
