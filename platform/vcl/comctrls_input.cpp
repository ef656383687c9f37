// SPDX-License-Identifier: MIT
// Mouse, wheel and keyboard handling of the report-view list: row selection, header
// buttons, and the classic scroll bars (tracked by listparts).
#include "platform/vcl/comctrls.h"

#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"

#include <algorithm>

namespace {
constexpr int WheelRowsPerNotch = 3;
constexpr int WheelDeltaPerNotch = 120;
int HorizontalLineStep() { return ScaleToScreen(16); }  // pixels per arrow click or Left/Right key
int DividerReach() { return ScaleToScreen(4); }  // pixels either side of a header divider
} // namespace

void TCustomListView::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case WM_LBUTTONDOWN: WMLButtonDown(TWMMouse(M)); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(TWMMouse(M)); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

// Asking for arrows and characters keeps dialog navigation from taking them, so KeyDown and
// DoKeyPress receive arrow keys and typed characters.
void TCustomListView::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListView::WMMouseWheel(TMessage& Message)
{
    // The high word of WParam is the signed wheel delta, and casting through int16_t keeps a
    // backward turn negative, so 0xFF88 becomes -120.
    int Delta = int16_t((Message.WParam >> 16) & 0xFFFF);
    if ((Delta > 0) != (FWheelDelta > 0)) FWheelDelta = 0;  // a turn the other way starts afresh
    FWheelDelta += Delta;
    // Part notches are kept in FWheelDelta: a delta of 200 gives one notch and leaves 80, and two
    // turns of 60 add up to one notch. Forward turns lower the top index, so the list scrolls
    // toward its first row by three rows a notch.
    int Notches = FWheelDelta / WheelDeltaPerNotch;
    FWheelDelta -= Notches * WheelDeltaPerNotch;
    if (Notches != 0) SetTopIndex(FTopIndex - Notches * WheelRowsPerNotch);
    Message.Result = 1;
}

// The press focuses the list; header and scroll-bar presses are not clicks of the list.
void TCustomListView::WMLButtonDown(TWMMouse Message)
{
    // The part is read before focusing and before the base handler, which sets csClicked. Removing
    // that flag afterwards means a press on anything but the rows, the corner included, fires no
    // OnClick on release.
    HitPart Part = HitTestPart(Message.XPos(), Message.YPos());
    if (CanFocus() && !Focused()) SetFocus();
    TCustomControl::WMLButtonDown(Message);
    if (Part != HitPart::Rows) FControlState >> csClicked;
}

void TCustomListView::WMLButtonDblClk(TWMMouse Message)
{
    // A double click outside the rows is handled as one more single press, so quick clicks on a
    // scroll arrow or a header button each act.
    if (HitTestPart(Message.XPos(), Message.YPos()) != HitPart::Rows) {
        WMLButtonDown(Message);
        return;
    }
    TCustomControl::WMLButtonDblClk(Message);
}

void TCustomListView::CMFontChanged(TMessage& Message)
{
    TCustomControl::CMFontChanged(Message);
    // ItemsChanged runs after the base handler, so the new font is already in place when the list
    // reacts to it.
    ItemsChanged();
}

void TCustomListView::DoEnter()
{
    TCustomControl::DoEnter();
    // PaintRows picks its highlight colours and focus rectangle from Focused(), so the whole
    // control is repainted on entering and on leaving.
    Invalidate();
}

void TCustomListView::DoExit()
{
    TCustomControl::DoExit();
    Invalidate();
}

void TCustomListView::InvalidateHeader()
{
    // The band runs from the left edge to the client's right edge, so it also covers the header
    // area above the vertical scroll bar.
    InvalidateRect({0, 0, GetClientRect().Right, GetLayout().HeaderHeight});
}

// ---- Mouse ---------------------------------------------------------------------------------

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    HitPart Part = HitTestPart(X, Y);
    if (Button == mbLeft) {
        switch (Part) {
        case HitPart::Header:
            // The divider test comes before the column test, so a press within DividerReach of a
            // border starts a resize. With a column 100 wide pressed at X 102 the offset is 2, and
            // MouseMove at X 150 then sets a width of 148.
            if (int Div = DividerAtX(X); Div >= 0) {
                FSizingColumn = Div;
                FSizingOffset = X - FColumns->GetItem(Div)->GetWidth();
            } else if (int Col = ColumnAtX(X); Col >= 0 && FColumnClick) {
                FPressedColumn = Col;
                FPressedColumnDown = true;
                InvalidateHeader();
            }
            break;
        case HitPart::VScroll:
        case HitPart::HScroll:
            // The horizontal tracker gets the point only when the vertical tracker's Press does
            // not take it.
            if (!FVScroll->Press({X, Y})) FHScroll->Press({X, Y});
            break;
        case HitPart::Rows: RowMouseDown(Button, Shift, X, Y); break;
        case HitPart::Corner: break;
        }
    } else if (Button == mbRight && Part == HitPart::Rows) {
        // WMLButtonDown focuses the list only for left presses, so a right press on a row takes
        // focus itself.
        if (CanFocus() && !Focused()) SetFocus();
        RowMouseDown(Button, Shift, X, Y);
    }
    // The base handler runs for every button and part, after the list's own handling.
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Selects on the press, so OnClick (on the release) already sees the new selection.
void TCustomListView::RowMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    int Index = IndexAt(X, Y);
    // Ctrl or Shift extends the selection only in multi-select lists.
    bool Extending = FMultiSelect && (Shift.Contains(ssCtrl) || Shift.Contains(ssShift));
    if (Index < 0) {
        // A press below the last row clears the selection unless Ctrl or Shift is extending it.
        if (!Extending) ClearSelection();
        return;
    }
    // A right press keeps an existing (multiple) selection that includes the row.
    if (Button == mbRight && FItems->FItems[size_t(Index)]->FSelected) {
        SetItemFocused(FItems->GetItem(Index));
        return;
    }
    FocusAndSelect(Index, Shift, true);
}

int TCustomListView::DividerAtX(int X) const
{
    const int Reach = DividerReach();
    // Right starts at -FScrollX so dividers come out in client coordinates: with a scroll of 30
    // and columns of 100 and 50, the dividers lie at 70 and 120.
    int Right = -FScrollX, Found = -1;
    for (int I = 0; I < FColumns->Count(); ++I) {
        Right += FColumns->GetItem(I)->GetWidth();
        // The last divider within reach wins, so a column dragged to nothing can be widened.
        if (X >= Right - Reach && X <= Right + Reach) Found = I;
    }
    return Found;
}

void TCustomListView::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FSizingColumn >= 0) {
        // Resizing follows every move until MouseUp resets FSizingColumn, and the width stops at 0
        // when the pointer passes left of the column's start.
        FColumns->GetItem(FSizingColumn)->SetWidth(std::max(0, X - FSizingOffset));
    } else if (!Shift.Contains(ssLeft)) {
        // The resize cursor over a divider, the control's own elsewhere.
        bool OnDivider = FShowColumnHeaders && HitTestPart(X, Y) == HitPart::Header && DividerAtX(X) >= 0;
        // FCursor is assigned only when it has to change between the split cursor and the default.
        if (OnDivider != (FCursor == crHSplit)) FCursor = OnDivider ? crHSplit : crDefault;
    }
    if (FPressedColumn >= 0) {
        // Dragging off the pressed column shows its button raised, and dragging back shows it
        // pressed again; the header is repainted only when that state flips.
        bool Down = HitTestPart(X, Y) == HitPart::Header && ColumnAtX(X) == FPressedColumn;
        if (Down != FPressedColumnDown) {
            FPressedColumnDown = Down;
            InvalidateHeader();
        }
    }
    FVScroll->Move({X, Y});
    FHScroll->Move({X, Y});
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FSizingColumn = -1;
        if (FPressedColumn >= 0) {
            int Col = FPressedColumn;
            // A column click needs the press and the release on the same column with its button
            // still shown down, so releasing anywhere else cancels it.
            bool Released = FPressedColumnDown && HitTestPart(X, Y) == HitPart::Header && ColumnAtX(X) == Col;
            FPressedColumn = -1;
            FPressedColumnDown = false;
            InvalidateHeader();
            // The column is looked up again by index at release, and ColClick runs only when that
            // lookup yields a column.
            if (Released && FColumnClick)
                if (TListColumn* Column = FColumns->GetItem(Col)) ColClick(Column);
        }
        // Both trackers are released on any left release, wherever the pointer is.
        FVScroll->Release();
        FHScroll->Release();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- Scroll bars ------------------------------------------------------------------------------

ScrollBarTracker::Owner TCustomListView::ScrollBarOwner(bool Vertical)
{
    // The tracker reads position and range through these callbacks each time it asks, so it always
    // sees current values. The vertical position counts rows and the horizontal position counts
    // pixels.
    return {
        .Parts = [this, Vertical] { return GetScrollParts(Vertical); },
        .Position = [this, Vertical] { return Vertical ? FTopIndex : FScrollX; },
        .Range = [this, Vertical] { return Vertical ? MaxTopIndex() : MaxScrollX(); },
        .SetPosition = [this, Vertical](int64_t Pos) {
            if (Vertical) SetTopIndex(int(Pos));
            else SetScrollX(int(Pos));
        },
        .Step = [this, Vertical](int Code) { ScrollStep(Vertical, Code); },
        .Invalidate = [this] { Invalidate(); },
    };
}

void TCustomListView::ScrollStep(bool Vertical, int Code)
{
    // The sign of Code gives the direction and a size of 2 means a page. For example, -2 on the
    // vertical bar with 10 visible rows moves the top index up by 10, and a horizontal page is the
    // width of the rows area.
    int Sign = Code < 0 ? -1 : 1;
    bool Page = Code == -2 || Code == 2;
    if (Vertical) SetTopIndex(FTopIndex + Sign * (Page ? std::max(1, VisibleRowCount()) : 1));
    else SetScrollX(FScrollX + Sign * (Page ? std::max(1, GetLayout().Rows.Width()) : HorizontalLineStep()));
}

// ---- Keyboard -------------------------------------------------------------------------------

void TCustomListView::DoKeyPress(char& Key)
{
    TCustomControl::DoKeyPress(Key);
    // Control characters below 32 are left to the base handling. A typed character reaches the
    // search only when an application driver exists, and it is stored with the driver's current
    // time.
    if (static_cast<unsigned char>(Key) < 32 || !Application || !Application->HasDriver()) return;
    FSearch.Add(Key, Application->Driver().Now());
    Key = 0;
    // The search runs over the captions of every item, starting at index 0.
    int Found = FSearch.Find(FItems->Count(), 0, [&](int I) -> const AnsiString& { return FItems->GetItem(I)->GetCaption(); });
    if (Found >= 0) FocusAndSelect(Found, TShiftState{}, false);
}

void TCustomListView::KeyDown(WORD& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    int Count = FItems->Count();
    int Current = FFocusedIndex;
    // A page is one row less than fits, so the old edge row stays in view: with 10 visible rows,
    // Page Down from row 5 lands on row 14.
    int Page = std::max(1, VisibleRowCount() - 1);
    int Target;
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
        SetScrollX(FScrollX + (Key == VK_LEFT ? -HorizontalLineStep() : HorizontalLineStep()));
        Key = 0;
        return;
    case VK_SPACE:
        // With Ctrl in a multi-select list, Space toggles the focused row; otherwise it selects
        // that row the way a plain press would.
        if (TListItem* Item = FItems->GetItem(Current)) {
            if (FMultiSelect && Shift.Contains(ssCtrl)) Item->SetSelected(!Item->FSelected);
            else FocusAndSelect(Current, Shift, false);
        }
        Key = 0;
        return;
    // With no focused row yet, any movement key starts at the first row.
    case VK_UP: Target = Current < 0 ? 0 : Current - 1; break;
    case VK_DOWN: Target = Current < 0 ? 0 : Current + 1; break;
    case VK_PRIOR: Target = Current < 0 ? 0 : Current - Page; break;
    case VK_NEXT: Target = Current < 0 ? 0 : Current + Page; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = Count - 1; break;
    default: return;
    }
    Key = 0;
    // With no items the key is still consumed, but nothing gets focused.
    if (Count == 0) return;
    // Clamping keeps the target on a row: Up on row 0 stays at 0, End with 50 items goes to 49,
    // and Page Up from row 3 with a page of 9 goes to 0.
    FocusAndSelect(std::clamp(Target, 0, Count - 1), Shift, false);
}
