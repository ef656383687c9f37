// SPDX-License-Identifier: MIT
// Painting of the report-view list in the classic unthemed look: sunken border, raised
// header buttons, rows with highlight and focus rectangle, classic scroll bars.
#include "platform/vcl/comctrls.h"

#include <algorithm>
#include <vector>

namespace {

// Each call creates a solid brush and deletes it again, so no brush outlives the call; an empty
// rectangle draws nothing.
void FillColor(HDC DC, const TRect& R, TColor Color)
{
    if (R.IsEmpty()) return;
    HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
    RECT Win = FromGfx(R);
    FillRect(DC, &Win, Brush);
    DeleteObject(Brush);
}

void FrameColor(HDC DC, const TRect& R, TColor Color)
{
    // FrameRect draws a border one unit wide just inside R, using the brush colour.
    HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
    RECT Win = FromGfx(R);
    FrameRect(DC, &Win, Brush);
    DeleteObject(Brush);
}

// A classic push-button face: raised, or (Pressed) flat with a shadow frame.
void DrawButtonFace(HDC DC, const TRect& R, bool Pressed)
{
    if (R.IsEmpty()) return;
    // The face colour is filled first, then either the shadow frame or the raised edge is drawn
    // over it.
    FillColor(DC, R, clBtnFace);
    if (Pressed) {
        FrameColor(DC, R, clBtnShadow);
    } else {
        RECT Win = FromGfx(R);
        DrawEdge(DC, &Win, EDGE_RAISED, BF_RECT);
    }
}

void DrawCellText(HDC DC, const AnsiString& Text, TRect R, TAlignment Alignment, TColor Color)
{
    if (Text.empty() || R.IsEmpty()) return;
    // Text is drawn on one line, centred vertically, with & shown as is and an ellipsis when it is
    // too wide. Left alignment is the default when neither the right nor the centre flag is added.
    UINT Format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (Alignment == taRightJustify) Format |= DT_RIGHT;
    else if (Alignment == taCenter) Format |= DT_CENTER;
    SetTextColor(DC, ColorToRGB(Color));
    RECT Win = FromGfx(R);
    DrawTextA(DC, Text.c_str(), int(Text.size()), &Win, Format);
}

} // namespace

void TCustomListView::PaintNonClient(HDC DC)
{
    if (FBorderStyle == bsNone) return;
    RECT R{0, 0, FWidth, FHeight};
    // Ctl3D gives a sunken double edge; otherwise the border is a single frame in clWindowFrame.
    if (FCtl3D) DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT);
    else FrameColor(DC, ToGfx(R), clWindowFrame);
}

void TCustomListView::Paint()
{
    HDC DC = GetCanvas()->GetHandle();
    if (!DC) return;
    // The top index is clamped before painting, so a list that shrank or a control that grew never
    // paints with the top index past MaxTopIndex.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    Layout L = GetLayout();
    // SaveDC and RestoreDC undo the font selection and the transparent background mode, so the
    // canvas gets its DC back as it was.
    int Saved = SaveDC(DC);
    SelectObject(DC, GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    PaintRows(DC, L);
    PaintHeader(DC, L);
    if (L.VScroll) PaintScrollBar(DC, GetScrollParts(true), FVScroll->HeldCode(), FVScroll->Pointer());
    if (L.HScroll) PaintScrollBar(DC, GetScrollParts(false), FHScroll->HeldCode(), FHScroll->Pointer());
    // The square where both scroll bars meet is filled with the button face.
    if (L.VScroll && L.HScroll) FillColor(DC, {L.Rows.Right, L.Rows.Bottom, GetClientRect().Right, GetClientRect().Bottom}, clBtnFace);
    RestoreDC(DC, Saved);
}

void TCustomListView::PaintHeader(HDC DC, const Layout& L)
{
    // Nothing is drawn when the header is hidden (height 0) or the rows area has no width.
    if (L.HeaderHeight <= 0 || L.Rows.Width() <= 0) return;
    int Saved = SaveDC(DC);
    // The clip stops at the right edge of the rows area, so columns reaching further right never
    // paint over the vertical scroll bar.
    IntersectClipRect(DC, 0, 0, L.Rows.Right, L.HeaderHeight);
    const int Pad = ScaleToScreen(6), Line = ScreenPixelFactor();
    int Left = -FScrollX;
    for (int I = 0; I < FColumns->Count(); ++I) {
        TListColumn* Col = FColumns->GetItem(I);
        TRect R{Left, 0, Left + Col->GetWidth(), L.HeaderHeight};
        Left = R.Right;
        // Left is advanced before the skip, so columns that are off screen still push the later
        // columns along.
        if (R.IsEmpty() || R.Right <= 0 || R.Left >= L.Rows.Right) continue;
        bool Pressed = FPressedColumn == I && FPressedColumnDown;
        DrawButtonFace(DC, R, Pressed);
        TRect Text{R.Left + Pad, R.Top, R.Right - Pad, R.Bottom};
        // The caption of a pressed button moves down and right by one screen pixel.
        if (Pressed) Text = Text.Offset(Line, Line);
        DrawCellText(DC, Col->GetCaption(), Text, Col->GetAlignment(), GetEnabled() ? clBtnText : clGrayText);
    }
    // The space after the last column is an empty button reaching past the right edge, so
    // its own right bevel never shows.
    if (Left < L.Rows.Right) DrawButtonFace(DC, {Left, 0, L.Rows.Right + GetSystemMetrics(SM_CXEDGE), L.HeaderHeight}, false);
    RestoreDC(DC, Saved);
}

void TCustomListView::PaintRows(HDC DC, const Layout& L)
{
    if (L.Rows.IsEmpty()) return;
    // The whole rows area gets the background colour, and rows below the last item stay that
    // colour.
    FillColor(DC, L.Rows, FColor);
    int Saved = SaveDC(DC);
    IntersectClipRect(DC, L.Rows.Left, L.Rows.Top, L.Rows.Right, L.Rows.Bottom);

    struct Span { int Left, Right; TAlignment Alignment; };
    std::vector<Span> Spans;
    int Left = -FScrollX;
    for (int I = 0; I < FColumns->Count(); ++I) {
        TListColumn* Col = FColumns->GetItem(I);
        // The first column's text always starts at the left, as the original control has it.
        Spans.push_back({Left, Left + Col->GetWidth(), I == 0 ? taLeftJustify : Col->GetAlignment()});
        Left += Col->GetWidth();
    }
    // Other view styles draw as a report; without columns they still show their captions.
    if (Spans.empty() && FViewStyle != vsReport) Spans.push_back({-FScrollX, L.Rows.Right, taLeftJustify});
    // Rows end at the last span's right edge, so a report with no columns has rows that are empty.
    int RowsRight = Spans.empty() ? 0 : Spans.back().Right;

    bool HasFocus = Focused();
    TColor TextColor = GetEnabled() ? GetFont()->GetColor() : clGrayText;
    int RowH = RowHeight();
    // Gaps of the classic rows: the label's indent, room after its text, the cells' padding.
    const int Indent = LabelIndent(), TextRoom = ScaleToScreen(4), FirstPad = ScaleToScreen(4), Pad = ScaleToScreen(6);
    // Painting stops when the items run out or the next row would start below the area; the last
    // row may be cut off by the clip.
    for (int Index = FTopIndex, Y = L.Rows.Top; Index < FItems->Count() && Y < L.Rows.Bottom; ++Index, Y += RowH) {
        const TListItem* Item = FItems->FItems[size_t(Index)].get();
        TRect Row{-FScrollX, Y, RowsRight, Y + RowH};
        // Selected rows are highlighted while the list has focus. Without focus they stay
        // highlighted only when FHideSelection is off, and then in the button-face colour with
        // normal text.
        bool Highlight = Item->FSelected && (HasFocus || !FHideSelection);
        TColor Fill = HasFocus ? clHighlight : clBtnFace;
        TColor SelText = HasFocus ? clHighlightText : TextColor;

        TRect Label;
        if (!Spans.empty()) {
            int TextWidth = 0;
            // Without row select, the highlight covers the indent, the caption and TextRoom,
            // capped at the first column's right edge: an indent of 2 and text 40 wide give a
            // label from 2 to 46.
            if (!FRowSelect) {
                SIZE Extent;
                GetTextExtentPoint32A(DC, Item->FCaption.c_str(), int(Item->FCaption.size()), &Extent);
                TextWidth = Extent.cx;
            }
            Label = FRowSelect ? Row
                               : TRect{Spans[0].Left + Indent, Y, std::min(Spans[0].Right, Spans[0].Left + Indent + TextWidth + TextRoom), Y + RowH};
        }
        if (Highlight && !Label.IsEmpty()) FillColor(DC, Label, Fill);

        for (size_t C = 0; C < Spans.size(); ++C) {
            const Span& S = Spans[C];
            // Spans that lie wholly outside the rows area, or that have no width, are skipped.
            if (S.Right <= L.Rows.Left || S.Left >= L.Rows.Right || S.Right <= S.Left) continue;
            AnsiString Text;
            if (C == 0) Text = Item->FCaption;
            else if (int(C) - 1 < Item->FSubItems.Count()) Text = Item->FSubItems.Text(int(C) - 1);
            TRect Cell = C == 0 ? TRect{S.Left + FirstPad, Y, S.Right - Indent, Y + RowH} : TRect{S.Left + Pad, Y, S.Right - Pad, Y + RowH};
            // Only the caption cell uses the selected text colour, unless row select colours the
            // whole row.
            bool Selected = Highlight && (FRowSelect || C == 0);
            DrawCellText(DC, Text, Cell, S.Alignment, Selected ? SelText : TextColor);
        }
        if (HasFocus && Index == FFocusedIndex) {
            // The focus rectangle surrounds the label; when there is no label it spans the visible
            // width of the row.
            TRect Focus = Label.IsEmpty() ? TRect{-FScrollX, Y, L.Rows.Right, Y + RowH} : Label;
            RECT Win = FromGfx(Focus);
            DrawFocusRect(DC, &Win);
        }
    }
    RestoreDC(DC, Saved);
}
