// SPDX-License-Identifier: MIT
// The memo: the edit box over lines (LineText), laid out in rows. Each line keeps its width and,
// when wrapping, the columns where its rows begin; the first row of each line is known for the
// lines before the last change and found on demand after it, so typing costs one line's layout
// and the rows on screen, whatever the length of the text.
#include "platform/vcl/stdctrls.h"

#include "platform/vcl/forms.h"

#include <algorithm>

namespace {

// Gap between the text area's edge and the text, on the left and on the right; every width of room
// below subtracts it twice.
int TextMargin() { return ScaleToScreen(2); }
// Space above the first row; VisibleRows, CaretPoint, PaintWindow and the hit tests all offset
// rows by it.
int TextTop() { return ScaleToScreen(1); }
// The caret is one border wide; MaxScrollX and ScrollCaretIntoView add this width so a caret after
// a line's last character still fits in the room.
int CaretWidth() { return GetSystemMetrics(SM_CXBORDER); }

} // namespace

namespace vclprops {
// Names for the TScrollStyle values, used by the ScrollBars property in TMemo's class information.
const IdentMap& ScrollStyleIdents()
{
    return IdentsOf<ScrollStyleNames>();
}
} // namespace vclprops

// ---- TMemoStrings --------------------------------------------------------------------------------

void TMemoStrings::CheckIndex(int Index, bool AllowEnd) const
{
    // Index may equal Count() only when AllowEnd is set, as Insert does to append; anything
    // outside that range goes to ListIndexError.
    if (Index < 0 || Index > Count() || (Index == Count() && !AllowEnd)) ListIndexError(Index);
}

int TMemoStrings::Count() const
{
    // The empty line after a final break is not a string of its own, so a text that ends in a
    // break has one string fewer than LineText has lines.
    const LineText& L = FMemo->Lines();
    int N = L.LineCount();
    return L.Line(N - 1).empty() ? N - 1 : N;
}

AnsiString TMemoStrings::Get(int Index) const
{
    CheckIndex(Index);
    return FMemo->Lines().Line(Index);
}

void TMemoStrings::Put(int Index, const AnsiString& S)
{
    CheckIndex(Index);
    LineText& L = FMemo->Lines();
    // Only the line's characters are replaced; the break that ends it stays where it is.
    L.Replace(L.LineStart(Index), int(L.Line(Index).size()), S);
    FMemo->LinesChanged();
}

TObject* TMemoStrings::GetObject(int Index) const
{
    // No objects are stored, but the index is still checked, so a bad index fails here as it does
    // in Get and Put.
    CheckIndex(Index);
    return nullptr;
}

void TMemoStrings::PutObject(int Index, TObject*)
{
    // The object is dropped; GetObject always answers null.
    CheckIndex(Index);
}

void TMemoStrings::Insert(int Index, const AnsiString& S)
{
    CheckIndex(Index, true);
    LineText& L = FMemo->Lines();
    // Before an existing line (including the empty one after a final break), S and a break go in
    // at its start. Past a last line with no break, a break goes in first: "a" with Insert(1, "b")
    // becomes "a\r\nb\r\n".
    if (Index < L.LineCount())
        L.Replace(L.LineStart(Index), 0, S + "\r\n");
    else  // after a last line that has no break
        L.Replace(L.Length(), 0, "\r\n" + S + "\r\n");
    FMemo->LinesChanged();
}

void TMemoStrings::Delete(int Index)
{
    CheckIndex(Index);
    LineText& L = FMemo->Lines();
    // A line with a line after it goes from its start to the next line's start, taking its own
    // break: "a\r\nb\r\n" with Delete(1) becomes "a\r\n". The last line instead takes the two
    // break characters before it: "a\r\nb" with Delete(1) becomes "a".
    if (Index + 1 < L.LineCount())
        L.Replace(L.LineStart(Index), L.LineStart(Index + 1) - L.LineStart(Index), {});
    else if (Index > 0)  // the last line: the break before it goes with it
        L.Replace(L.LineStart(Index) - 2, int(L.Line(Index).size()) + 2, {});
    else
        L.SetText({});
    FMemo->LinesChanged();
}

void TMemoStrings::Clear()
{
    // An empty text is left alone, so clearing it costs no undo step, no scroll and no change
    // notice.
    if (FMemo->Lines().Length() == 0) return;
    FMemo->Lines().SetText({});
    FMemo->LinesChanged();
}

// ---- Construction and properties -------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner, std::make_unique<LineText>()), FLinesView(std::make_unique<TMemoStrings>(this))
{
    // The base edit owns the text object; this memo built it as a LineText, so the cast is kept
    // here for the line-based calls.
    FLineText = static_cast<LineText*>(FOwnText.get());
    SetAutoSize(false);
    SetAutoSelect(false);  // a memo keeps its caret where it was when focus comes back
    SetDefaultSize(185, 89);
    // The vertical bar works in rows: position FTopRow, range MaxTopRow. Step codes -2 and 2 move
    // a page of VisibleRows and the others one row, with negative codes moving back.
    FVScroll = std::make_unique<ScrollBarTracker>(ScrollBarTracker::Owner{
        .Parts = [this] { return VerticalParts(); },
        .Position = [this] { return FTopRow; },
        .Range = [this] { return MaxTopRow(); },
        .SetPosition = [this](int Pos) { SetTopRow(Pos); },
        .Step = [this](int Code) { SetTopRow(FTopRow + (Code == -2 || Code == 2 ? VisibleRows() : 1) * (Code < 0 ? -1 : 1)); },
        .Invalidate = [this] { Invalidate(); },
    });
    // The horizontal bar works in pixels of FScrollX, kept within 0..MaxScrollX.
    FHScroll = std::make_unique<ScrollBarTracker>(ScrollBarTracker::Owner{
        .Parts = [this] { return HorizontalParts(); },
        .Position = [this] { return FScrollX; },
        .Range = [this] { return MaxScrollX(); },
        .SetPosition = [this](int Pos) {
            FScrollX = std::clamp(Pos, 0, MaxScrollX());
            Invalidate();
        },
        .Step = [this](int Code) {
            // A line step is one average character width and a page is the text room's width, each
            // at least 1 so a step always moves.
            int Line = std::max(1, gfx::Font::Get(GetFont()->Description())->Metrics().AveCharWidth);
            int Page = std::max(1, TextArea().Width() - 2 * TextMargin());
            FScrollX = std::clamp(FScrollX + (Code == -2 || Code == 2 ? Page : Line) * (Code < 0 ? -1 : 1), 0,
                                  MaxScrollX());
            Invalidate();
        },
        .Invalidate = [this] { Invalidate(); },
    });
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetLines(TStrings* AValue)
{
    // Assigning the memo's own Lines to itself is skipped; any other list is assigned through
    // TMemoStrings into the text.
    if (AValue != FLinesView.get()) FLinesView->Assign(AValue);
}

void TCustomMemo::SetScrollBars(TScrollStyle AValue)
{
    if (FScrollBars == AValue) return;
    FScrollBars = AValue;
    // Bars change the text area's width and so WrapWidth; -1 never equals a width WrapWidth gives
    // (0 or more), so the next Sync lays out every line again.
    FLayoutWidth = -1;
    Invalidate();
}

void TCustomMemo::SetWordWrap(bool AValue)
{
    if (FWordWrap == AValue) return;
    FWordWrap = AValue;
    FLayoutWidth = -1;
    // A wrapped text has no horizontal scroll, so the offset is reset.
    FScrollX = 0;
    Invalidate();
}

void TCustomMemo::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    Invalidate();
}

TPoint TCustomMemo::GetCaretPos() const
{
    // The point is column first, then line, so X is the column and Y the line.
    auto [Line, Column] = Lines().LineColumn(FEditor.Caret());
    return {Column, Line};
}

AnsiString TCustomMemo::GetText() const
{
    return Lines().Text();
}

int TCustomMemo::GetTextLen() const
{
    return Lines().Length();
}

void TCustomMemo::StoreText(const AnsiString& S)
{
    Lines().SetText(S);
}

void TCustomMemo::LinesChanged()
{
    // Offsets the undo step holds may no longer be where they were.
    FEditor.ClearUndo();
    // The text may now be shorter than the selection's end, so the selection is clamped before the
    // caret is scrolled into view.
    FEditor.ClampSelection();
    ScrollCaretIntoView();
    Invalidate();
    Change();
}

// ---- Layout ------------------------------------------------------------------------------------------

TRect TCustomMemo::TextArea() const
{
    // The client rect less the bars the ScrollBars property asks for; std::max keeps Right and
    // Bottom from crossing Left and Top on a small control.
    TRect R = GetClientRect();
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) R.Right = std::max(R.Left, R.Right - GetSystemMetrics(SM_CXVSCROLL));
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) R.Bottom = std::max(R.Top, R.Bottom - GetSystemMetrics(SM_CYHSCROLL));
    return R;
}

int TCustomMemo::WrapWidth() const
{
    // 0 means no wrapping: LayOut breaks rows only when the width is above 0.
    return FWordWrap ? std::max(1, TextArea().Width() - 2 * TextMargin()) : 0;
}

int TCustomMemo::RowHeight() const
{
    // At least 1, so the row divisions in VisibleRows and PositionAt never divide by zero.
    return std::max(1, TextHeight());
}

int TCustomMemo::TabStop() const
{
    // Eight average characters, the classic default of 32 dialog units.
    return std::max(1, 8 * gfx::Font::Get(GetFont()->Description())->Metrics().AveCharWidth);
}

void TCustomMemo::LayOut(int Line, LineLayout& L) const
{
    const AnsiString& S = Lines().Line(Line);
    L.Breaks.clear();
    std::vector<int> Adv = gfx::Font::Get(GetFont()->Description())->Advances(S);
    const int Tab = TabStop(), Width = WrapWidth(), N = int(S.size());
    // A tab reaches the next multiple of Tab from the row's start: at X 10 with Tab 64 it advances
    // 54.
    auto Advance = [&](int I, int X) { return S[size_t(I)] == '\t' ? Tab - X % Tab : Adv[size_t(I)]; };
    int Start = 0, X = 0, Space = -1, Widest = 0;
    for (int I = 0; I < N; ++I) {
        // Spaces hang past the edge; a row breaks after its last space, or inside a long word.
        if (S[size_t(I)] == ' ') {
            Space = I;
            X += Adv[size_t(I)];
            continue;
        }
        // I > Start keeps at least one character on each row, so a character wider than the room
        // still moves on.
        if (Width > 0 && I > Start && X + Advance(I, X) > Width) {
            Widest = std::max(Widest, X);
            Start = Space >= Start ? Space + 1 : I;
            L.Breaks.push_back(Start);
            Space = -1;
            X = 0;
            // The characters carried onto the new row are measured again from X 0, since a tab's
            // advance depends on where it starts.
            for (int J = Start; J < I; ++J) X += Advance(J, X);
        }
        X += Advance(I, X);
    }
    L.Width = std::max(Widest, X);
}

void TCustomMemo::Sync()
{
    const LineText& T = Lines();
    int Width = WrapWidth();
    int Changes = T.ChangeCount();
    // Nothing to do while the wrap width and the text's change count are those of the last layout.
    if (Width == FLayoutWidth && Changes == FSyncedChanges) return;
    const LineText::Change& C = T.LastChange();
    // LastChange describes only the latest change, so everything is laid out again when the width
    // changed, nothing was laid out yet, more than one change happened since, or the line counts
    // do not match that change.
    bool Whole = Width != FLayoutWidth || FSyncedChanges < 0 || Changes - FSyncedChanges > 1 ||
                 int(FLayout.size()) - C.Removed + C.Added != T.LineCount();
    if (Whole) {
        FLayout.assign(size_t(T.LineCount()), {});
        FRowCount = 0;
        FMaxWidth = 0;
        for (int I = 0; I < T.LineCount(); ++I) {
            LayOut(I, FLayout[size_t(I)]);
            FRowCount += int(FLayout[size_t(I)].Breaks.size()) + 1;
            FMaxWidth = std::max(FMaxWidth, FLayout[size_t(I)].Width);
        }
        FMaxWidthStale = false;
        FRowStarts.assign(1, 0);
        FLayoutWidth = Width;
    } else {
        // Rows of the replaced lines leave the count; if one of them was as wide as the widest,
        // the widest is found again later in MaxScrollX.
        for (int I = C.First; I < C.First + C.Removed; ++I) {
            FRowCount -= int(FLayout[size_t(I)].Breaks.size()) + 1;
            FMaxWidthStale = FMaxWidthStale || FLayout[size_t(I)].Width >= FMaxWidth;
        }
        if (C.Added > C.Removed)
            FLayout.insert(FLayout.begin() + C.First + C.Removed, size_t(C.Added - C.Removed), {});
        else if (C.Removed > C.Added)
            FLayout.erase(FLayout.begin() + C.First + C.Added, FLayout.begin() + C.First + C.Removed);
        // Only the new lines are measured, so typing on one line costs that line's layout.
        for (int I = C.First; I < C.First + C.Added; ++I) {
            LayOut(I, FLayout[size_t(I)]);
            FRowCount += int(FLayout[size_t(I)].Breaks.size()) + 1;
            FMaxWidth = std::max(FMaxWidth, FLayout[size_t(I)].Width);
        }
        // Row starts up to the changed line's own are unaffected; later ones are dropped and found
        // again on demand.
        if (int(FRowStarts.size()) > C.First + 1) FRowStarts.resize(size_t(C.First + 1));
    }
    FSyncedChanges = Changes;
}

int TCustomMemo::RowOfLine(int Line)
{
    Sync();
    // Line may be FLayout.size(), which gives the row after the last one, the total.
    Line = std::clamp(Line, 0, int(FLayout.size()));
    while (int(FRowStarts.size()) <= Line) {
        size_t Last = FRowStarts.size() - 1;
        FRowStarts.push_back(FRowStarts[Last] + int(FLayout[Last].Breaks.size()) + 1);
    }
    return FRowStarts[size_t(Line)];
}

TCustomMemo::RowSpan TCustomMemo::RowAt(int Row)
{
    Sync();
    Row = std::clamp(Row, 0, FRowCount - 1);
    const int Lines = int(FLayout.size());
    while (int(FRowStarts.size()) < Lines && FRowStarts.back() <= Row) RowOfLine(int(FRowStarts.size()));
    // The last line whose first row is at or before Row.
    int Line = int(std::upper_bound(FRowStarts.begin(), FRowStarts.end(), Row) - FRowStarts.begin()) - 1;
    Line = std::clamp(Line, 0, Lines - 1);
    const LineLayout& L = FLayout[size_t(Line)];
    int Sub = Row - FRowStarts[size_t(Line)];
    RowSpan S;
    S.Line = Line;
    // With Breaks {6, 12}, a length of 15 and a first row of 4, row 5 spans columns 6 to 12 and is
    // not the line's last row.
    S.Start = Sub == 0 ? 0 : L.Breaks[size_t(Sub - 1)];
    S.Last = Sub == int(L.Breaks.size());
    S.End = S.Last ? int(this->Lines().Line(Line).size()) : L.Breaks[size_t(Sub)];
    return S;
}

int TCustomMemo::RowOfPos(int Pos)
{
    auto [Line, Column] = Lines().LineColumn(Pos);
    int Row = RowOfLine(Line);
    // A column at a soft break shows at the start of the next row.
    for (int B : FLayout[size_t(Line)].Breaks)
        if (Column >= B) ++Row;
    return Row;
}

int TCustomMemo::CaretRow()
{
    int Pos = FEditor.Caret();
    int Row = RowOfPos(Pos);
    if (!FCaretAtRowEnd) return Row;
    // At a soft break the caret End left there shows at the end of the row before it.
    auto [Line, Column] = Lines().LineColumn(Pos);
    const std::vector<int>& Breaks = FLayout[size_t(Line)].Breaks;
    // FCaretAtRowEnd is kept only by End (see MoveKey); elsewhere a caret at a break belongs to
    // the next row.
    return std::find(Breaks.begin(), Breaks.end(), Column) != Breaks.end() ? Row - 1 : Row;
}

int TCustomMemo::RowCount()
{
    Sync();
    return FRowCount;
}

int TCustomMemo::VisibleRows()
{
    // Whole rows below the top gap only, at least 1.
    return std::max(1, (TextArea().Height() - TextTop()) / RowHeight());
}

int TCustomMemo::MaxTopRow()
{
    return std::max(0, RowCount() - VisibleRows());
}

int TCustomMemo::MaxScrollX()
{
    Sync();
    if (FWordWrap) return 0;
    // The widest line is searched again only after Sync marked it stale, so removing a narrow line
    // costs nothing here.
    if (FMaxWidthStale) {
        FMaxWidth = 0;
        for (const LineLayout& L : FLayout) FMaxWidth = std::max(FMaxWidth, L.Width);
        FMaxWidthStale = false;
    }
    int Room = TextArea().Width() - 2 * TextMargin();
    // The caret's width is added so a caret after the widest line's end can be scrolled into view.
    return std::max(0, FMaxWidth + CaretWidth() - Room);
}

void TCustomMemo::SetTopRow(int AValue)
{
    // Clamped first, so scroll bars, wheel and keys can ask for any row.
    AValue = std::clamp(AValue, 0, MaxTopRow());
    if (AValue == FTopRow) return;
    FTopRow = AValue;
    Invalidate();
}

std::vector<int> TCustomMemo::ColumnXs(const RowSpan& Span, const std::vector<int>& Advances) const
{
    const AnsiString& S = Lines().Line(Span.Line);
    const int Tab = TabStop();
    // Xs[k] is the x of column Span.Start + k from the row's left, so Xs.back() is the row's
    // width; tabs are measured from the row's start, as LayOut measures them after a break.
    std::vector<int> Xs(size_t(Span.End - Span.Start + 1), 0);
    int X = 0;
    for (int I = Span.Start; I < Span.End; ++I) {
        X += S[size_t(I)] == '\t' ? Tab - X % Tab : Advances[size_t(I)];
        Xs[size_t(I - Span.Start + 1)] = X;
    }
    return Xs;
}

int TCustomMemo::RowLeft(const RowSpan& Span, int RowWidth) const
{
    (void)Span;
    int Left = TextArea().Left + TextMargin() - FScrollX;
    int Room = TextArea().Width() - 2 * TextMargin();
    // A row as wide as the room or wider is not shifted: with a room of 100, a centred row 40 wide
    // starts 30 to the right.
    if (RowWidth >= Room || FAlignment == taLeftJustify) return Left;
    return Left + (FAlignment == taRightJustify ? Room - RowWidth : (Room - RowWidth) / 2);
}

// With Under false, a point goes to the nearest column boundary, for the caret; with Under true,
// to the character under it. With Xs {0, 10, 20}, X 7 gives column 1 in the first case and column
// 0 in the second.
int TCustomMemo::ColumnAtX(const RowSpan& Span, int X, bool Under)
{
    std::vector<int> Adv = gfx::Font::Get(GetFont()->Description())->Advances(Lines().Line(Span.Line));
    std::vector<int> Xs = ColumnXs(Span, Adv);
    int Left = RowLeft(Span, Xs.back());
    // A row that wraps ends before its break: the caret there would show on the next row.
    int LastColumn = Span.Last ? Span.End : std::max(Span.Start, Span.End - 1);
    for (int C = Span.Start; C < LastColumn; ++C) {
        int Mid = Left + (Under ? Xs[size_t(C - Span.Start + 1)] : (Xs[size_t(C - Span.Start)] + Xs[size_t(C - Span.Start + 1)]) / 2);
        if (X < Mid) return C;
    }
    return LastColumn;
}

TPoint TCustomMemo::CaretPoint()
{
    int Pos = FEditor.Caret();
    int Row = CaretRow();
    RowSpan Span = RowAt(Row);
    int Column = Lines().LineColumn(Pos).second;
    std::vector<int> Adv = gfx::Font::Get(GetFont()->Description())->Advances(Lines().Line(Span.Line));
    std::vector<int> Xs = ColumnXs(Span, Adv);
    // The column is clamped into the row's span, since a caret at a break may be counted on either
    // row.
    int X = RowLeft(Span, Xs.back()) + Xs[size_t(std::clamp(Column - Span.Start, 0, int(Xs.size()) - 1))];
    // Row is taken relative to FTopRow, so the point can lie outside the text area when the caret
    // is scrolled away.
    return {X, TextArea().Top + TextTop() + (Row - FTopRow) * RowHeight()};
}

void TCustomMemo::ScrollCaretIntoView()
{
    // MoveKey sets these flags only around its own SetCaret calls; any other call here forgets the
    // goal x and the row-end placement.
    if (!FKeepGoal) FGoalX = -1;
    if (!FKeepRowEnd) FCaretAtRowEnd = false;
    Sync();
    int Row = CaretRow();
    int Visible = VisibleRows();
    // The view moves as little as it must: a caret below the view puts its row at the bottom.
    if (Row < FTopRow) FTopRow = Row;
    else if (Row >= FTopRow + Visible) FTopRow = Row - Visible + 1;
    FTopRow = std::clamp(FTopRow, 0, MaxTopRow());
    if (FWordWrap) {
        FScrollX = 0;
        return;
    }
    // Horizontally as the edit box does: back in steps of a quarter of the room.
    int Room = std::max(1, TextArea().Width() - 2 * TextMargin());
    // The caret's x in the text's own pixels, not counting the scroll.
    int CaretX = CaretPoint().X - (TextArea().Left + TextMargin() - FScrollX);
    FScrollX = std::clamp(FScrollX, 0, MaxScrollX());
    // With a room of 200, no scroll and a caret at 210 one pixel wide, 211 passes 200 and the
    // scroll becomes 211 - 200 + 50 = 61.
    if (CaretX < FScrollX)
        FScrollX = std::max(0, CaretX - Room / 4);
    else if (CaretX + CaretWidth() > FScrollX + Room)
        FScrollX = CaretX + CaretWidth() - Room + Room / 4;
}

ScrollBarParts TCustomMemo::VerticalParts()
{
    if (FScrollBars != ssVertical && FScrollBars != ssBoth) return {};
    TRect Client = GetClientRect(), Text = TextArea();
    // The bar stands right of the text, from the client's top to the text's bottom, leaving the
    // corner to a horizontal bar.
    return LayoutScrollBar({Text.Right, Client.Top, Client.Right, Text.Bottom}, true, RowCount(), VisibleRows(),
                           FTopRow, MaxTopRow());
}

ScrollBarParts TCustomMemo::HorizontalParts()
{
    if (FScrollBars != ssHorizontal && FScrollBars != ssBoth) return {};
    TRect Client = GetClientRect(), Text = TextArea();
    int Room = std::max(1, Text.Width() - 2 * TextMargin());
    // The range is the room plus what lies beyond it, so the thumb's size is the room's share of
    // the widest line.
    return LayoutScrollBar({Client.Left, Text.Bottom, Text.Right, Client.Bottom}, false, Room + MaxScrollX(), Room,
                           FScrollX, MaxScrollX());
}

// ---- Painting -------------------------------------------------------------------------------------

void TCustomMemo::PaintWindow(HDC DC)
{
    // The text or the size may have changed since the last scroll, so the layout and the top row
    // are brought up to date before painting.
    Sync();
    FTopRow = std::clamp(FTopRow, 0, MaxTopRow());
    TRect Area = TextArea();
    RECT R = FromGfx(Area);
    HBRUSH Back = CreateSolidBrush(ColorToRGB(GetColor()));
    FillRect(DC, &R, Back);
    DeleteObject(Back);

    // Saved so the clip to the text area ends before the scroll bars are painted outside it.
    int Saved = SaveDC(DC);
    IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
    HGDIOBJ OldFont = SelectObject(DC, GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    const COLORREF Ink = GetEnabled() ? ColorToRGB(GetFont()->GetColor()) : GetSysColor(COLOR_GRAYTEXT);
    const int H = RowHeight();
    // A selection shows while focused, or always when HideSelection is off.
    const bool ShowSelection = HasSelection() && (ShowsFocus() || !GetHideSelection());
    const int SelFrom = GetSelStart(), SelTo = SelFrom + GetSelLength();
    auto Font = gfx::Font::Get(GetFont()->Description());
    // One row past those VisibleRows counts, for the partly visible row at the bottom.
    const int Last = std::min(FRowCount, FTopRow + VisibleRows() + 1);
    // Advances are measured once per line and reused by all of its wrapped rows.
    int AdvLine = -1;
    std::vector<int> Adv;
    for (int Row = FTopRow; Row < Last; ++Row) {
        RowSpan Span = RowAt(Row);
        const AnsiString& S = Lines().Line(Span.Line);
        if (Span.Line != AdvLine) {
            Adv = Font->Advances(S);
            AdvLine = Span.Line;
        }
        std::vector<int> Xs = ColumnXs(Span, Adv);
        const int Left = RowLeft(Span, Xs.back()), Top = Area.Top + TextTop() + (Row - FTopRow) * H;
        // Runs between tabs, each at its place.
        auto DrawRuns = [&](COLORREF Color) {
            SetTextColor(DC, Color);
            for (int From = Span.Start; From < Span.End;) {
                int To = From;
                while (To < Span.End && S[size_t(To)] != '\t') ++To;
                if (To > From) TextOutA(DC, Left + Xs[size_t(From - Span.Start)], Top, S.data() + From, To - From);
                From = To + 1;
            }
        };
        DrawRuns(Ink);
        // The highlight is filled over the text drawn in ink, then the same runs are drawn again
        // in highlight text colour, clipped to the highlight.
        if (ShowSelection) {
            int LineStart = Lines().LineStart(Span.Line);
            // The selection is cut to this row's columns; rows outside it give A equal to B and
            // draw nothing.
            int A = std::clamp(SelFrom - LineStart, Span.Start, Span.End);
            int B = std::clamp(SelTo - LineStart, Span.Start, Span.End);
            if (A < B) {
                RECT Sel{Left + Xs[size_t(A - Span.Start)], Top, Left + Xs[size_t(B - Span.Start)], Top + H};
                FillRect(DC, &Sel, GetSysColorBrush(COLOR_HIGHLIGHT));
                int Inner = SaveDC(DC);
                IntersectClipRect(DC, Sel.left, Sel.top, Sel.right, Sel.bottom);
                DrawRuns(GetSysColor(COLOR_HIGHLIGHTTEXT));
                RestoreDC(DC, Inner);
            }
        }
    }
    // A steady caret: inverting keeps it visible on the highlight as on the window colour.
    if (ShowsFocus()) {
        TPoint P = CaretPoint();
        // The caret does not blink; DSTINVERT inverts whatever lies under it.
        PatBlt(DC, P.X, P.Y, CaretWidth(), H, DSTINVERT);
    }
    SelectObject(DC, OldFont);
    RestoreDC(DC, Saved);

    // Painted after RestoreDC, outside the text area's clip.
    ScrollBarParts V = VerticalParts(), Hz = HorizontalParts();
    // A bar asked for shows even with nothing to scroll, then disabled, as the classic memo's.
    if (!V.Bar.IsEmpty()) ::PaintScrollBar(DC, V, FVScroll->HeldCode(), FVScroll->Pointer(), GetEnabled() && MaxTopRow() > 0);
    if (!Hz.Bar.IsEmpty())
        ::PaintScrollBar(DC, Hz, FHScroll->HeldCode(), FHScroll->Pointer(), GetEnabled() && MaxScrollX() > 0);
    // The square where both bars meet gets the button face.
    if (!V.Bar.IsEmpty() && !Hz.Bar.IsEmpty()) {
        RECT Corner{V.Bar.Left, Hz.Bar.Top, V.Bar.Right, Hz.Bar.Bottom};
        FillRect(DC, &Corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// ---- Input ---------------------------------------------------------------------------------------------

int TCustomMemo::PositionAt(TPoint P, bool Drag)
{
    (void)Drag;  // past an edge the row (and column) beyond is what the point reaches
    TRect Area = TextArea();
    int Y = P.Y - Area.Top - TextTop();
    // Floor division, so a point above the text reaches the row above: Y of -1 is one row up, Y of
    // minus a row height minus 1 is two rows up; the row is then clamped to the text.
    int Row = FTopRow + (Y >= 0 ? Y / RowHeight() : -1 - (-Y - 1) / RowHeight());
    RowSpan Span = RowAt(std::clamp(Row, 0, RowCount() - 1));
    return Lines().LineStart(Span.Line) + ColumnAtX(Span, P.X, false);
}

int TCustomMemo::CharAt(TPoint P)
{
    TRect Area = TextArea();
    // Points above the text count as the top visible row; Under picks the character under the
    // point, not the nearest gap.
    int Row = FTopRow + std::max(0, P.Y - Area.Top - TextTop()) / RowHeight();
    RowSpan Span = RowAt(std::clamp(Row, 0, RowCount() - 1));
    return Lines().LineStart(Span.Line) + ColumnAtX(Span, P.X, true);
}

TPoint TCustomMemo::ContextMenuPoint()
{
    TPoint P = CaretPoint();
    // Half a row below the caret's top, in screen coordinates.
    return ClientToScreen({P.X, P.Y + RowHeight() / 2});
}

bool TCustomMemo::MoveKey(WORD Key, TShiftState Shift)
{
    bool Sh = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
    // The goal x survives a run of vertical moves: from x 120 on a long line, Down to a short line
    // puts the caret at its end, and another Down to a long line returns it to x 120.
    auto Vertical = [&](int Rows) {
        int Row = CaretRow();
        int X = FGoalX >= 0 ? FGoalX : CaretPoint().X;
        int Target = std::clamp(Row + Rows, 0, RowCount() - 1);
        RowSpan Span = RowAt(Target);
        int Pos = Lines().LineStart(Span.Line) + ColumnAtX(Span, X, false);
        FKeepGoal = true;
        SetCaret(Pos, Sh);
        FKeepGoal = false;
        FGoalX = X;
    };
    switch (Key) {
    case VK_UP:
        // Ctrl+Up and Ctrl+Down scroll the view by a row and leave the caret.
        if (Ctrl) SetTopRow(FTopRow - 1);
        else Vertical(-1);
        return true;
    case VK_DOWN:
        if (Ctrl) SetTopRow(FTopRow + 1);
        else Vertical(1);
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        // The view and the caret move the same number of rows, so the caret keeps its place on
        // screen.
        int Page = VisibleRows() * (Key == VK_PRIOR ? -1 : 1);
        SetTopRow(FTopRow + Page);
        Vertical(Page);
        return true;
    }
    case VK_HOME:
    case VK_END: {
        if (Ctrl) {
            // Ctrl+Home and Ctrl+End go to the start and end of the whole text.
            SetCaret(Key == VK_HOME ? 0 : TextLength(), Sh);
            return true;
        }
        RowSpan Span = RowAt(CaretRow());
        // End goes past the row's last character, to the soft break, and the caret stays on
        // this row rather than showing at the start of the next.
        FKeepRowEnd = true;
        FCaretAtRowEnd = Key == VK_END && !Span.Last;
        SetCaret(Lines().LineStart(Span.Line) + (Key == VK_HOME ? Span.Start : Span.End), Sh);
        FKeepRowEnd = false;
        return true;
    }
    // Left, Right and the rest are the edit box's.
    default: return TCustomEdit::MoveKey(Key, Shift);
    }
}

void TCustomMemo::InsertTyped(const AnsiString& S, EditKind Kind)
{
    if (GetReadOnly()) return (void)MessageBeep(0);
    // The limit counts the text as it will be: its length, less the selection replaced, plus what
    // is typed.
    if (GetMaxLength() > 0 && TextLength() - GetSelLength() + int(S.size()) > GetMaxLength()) return (void)MessageBeep(0);
    ReplaceSelection(S, Kind);
}

void TCustomMemo::KeyDown(WORD& Key, TShiftState Shift)
{
    // The base class handles the key first; Key 0 afterwards stops Ctrl+Enter from being handled
    // again.
    TCustomEdit::KeyDown(Key, Shift);
    // Ctrl+Enter breaks the line even where Enter belongs to the form.
    if (Key == VK_RETURN && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        InsertTyped("\r\n", EditKind::Other);
        Key = 0;
    }
}

void TCustomMemo::DoKeyPress(char& Key)
{
    if ((Key == '\r' && FWantReturns) || (Key == '\t' && FWantTabs)) {
        // The OnKeyPress handlers may change or clear the key; a key changed to another character
        // goes to the edit box, and a cleared one inserts nothing.
        TWinControl::DoKeyPress(Key);
        if (Key == '\r') InsertTyped("\r\n", EditKind::Other);
        else if (Key == '\t') InsertTyped("\t", EditKind::Typing);
        else if (Key != 0) return TCustomEdit::DoKeyPress(Key);
        Key = 0;
        return;
    }
    TCustomEdit::DoKeyPress(Key);
}

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A left press that a bar's tracker takes focuses the memo and skips the edit's selection
    // handling; double clicks always go to the edit.
    if (Button == mbLeft && !Shift.Contains(ssDouble) && (FVScroll->Press({X, Y}) || FHScroll->Press({X, Y}))) {
        if (!Focused() && CanFocus()) SetFocus();
        return TWinControl::MouseDown(Button, Shift, X, Y);
    }
    TCustomEdit::MouseDown(Button, Shift, X, Y);
}

void TCustomMemo::MouseMove(TShiftState Shift, int X, int Y)
{
    // While a bar's thumb or arrow is held, moves scroll rather than select.
    if (FVScroll->Held() || FHScroll->Held()) {
        FVScroll->Move({X, Y});
        FHScroll->Move({X, Y});
        return TWinControl::MouseMove(Shift, X, Y);
    }
    TCustomEdit::MouseMove(Shift, X, Y);
}

void TCustomMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // Both trackers let go, whichever one held the press.
        FVScroll->Release();
        FHScroll->Release();
    }
    TCustomEdit::MouseUp(Button, Shift, X, Y);
}

void TCustomMemo::WMGetDlgCode(TMessage& Message)
{
    LRESULT Code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (FWantTabs) Code |= DLGC_WANTTAB;
    bool Ctrl = Application && Application->CurrentShiftState().Contains(ssCtrl);
    // Enter is wanted when WantReturns is set or Ctrl is held, so Ctrl+Enter reaches KeyDown even
    // when Enter belongs to the form.
    if (Message.WParam == VK_RETURN && (FWantReturns || Ctrl)) Code |= DLGC_WANTALLKEYS;
    Message.Result = Code;
}

void TCustomMemo::WMMouseWheel(TMessage& Message)
{
    // The delta is the signed high word of WParam; a turn against the stored direction drops the
    // remainder first.
    int Delta = int16_t((Message.WParam >> 16) & 0xFFFF);
    if ((Delta > 0) != (FWheelDelta > 0)) FWheelDelta = 0;
    FWheelDelta += Delta;
    // Partial deltas add up until they make a whole notch; the rest stays in FWheelDelta for the
    // next message, and a positive delta scrolls up.
    int Notches = FWheelDelta / listparts::WheelDeltaPerNotch;
    FWheelDelta -= Notches * listparts::WheelDeltaPerNotch;
    if (Notches != 0) SetTopRow(FTopRow - Notches * listparts::WheelRowsPerNotch);
    Message.Result = 1;
}

void TCustomMemo::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case WM_SETTEXT:
        // The text goes straight into the lines, then CM_TEXTCHANGED runs through Perform as for
        // any text change.
        Lines().SetText(reinterpret_cast<const char*>(M.LParam));
        M.Result = 1;
        Perform(CM_TEXTCHANGED);
        break;
    case CM_TEXTCHANGED:
        TCustomEdit::Dispatch(Message);
        // A new text starts at the top, set after the base class's handling.
        FTopRow = 0;
        break;
    case CM_FONTCHANGED:
        // Advances and tab stops depend on the font, so the next Sync lays out every line again.
        FLayoutWidth = -1;
        TCustomEdit::Dispatch(Message);
        break;
    default: TCustomEdit::Dispatch(Message);
    }
}

// ---- Class information ------------------------------------------------------------------------------

const ClassInfo& TCustomMemo::StaticClassInfo()
{
    // No Create and no properties, so only TMemo is made and stored by name.
    static const ClassInfo Info{"TCustomMemo", &TCustomEdit::StaticClassInfo()};
    return Info;
}

const ClassInfo* TCustomMemo::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TMemo::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TMemo";
        I.Parent = &TCustomMemo::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TMemo(Owner); };
        using C = TCustomMemo;
        namespace P = vclprops;
        // Each entry pairs a name with its getter, setter and default; Lines has a getter only, so
        // the memo keeps its own TMemoStrings.
        I.Properties = {
            P::Align(),
            EnumProp<C, TAlignment>("Alignment", &C::GetAlignment, &C::SetAlignment, taLeftJustify,
                                    &P::AlignmentIdents()),
            P::Anchors(),
            P::BiDiMode(),
            EnumProp<C, TBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, bsSingle,
                                      &P::BorderStyleIdents()),
            EnumProp<C, TEditCharCase>("CharCase", &C::GetCharCase, &C::SetCharCase, ecNormal, &P::CharCaseIdents()),
            P::Color(clWindow),
            P::Constraints(),
            P::Ctl3D(),
            IntProp<TControl, TCursor>("Cursor", &TControl::GetCursor, &TControl::SetCursor, crIBeam, &CursorIdents()),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            P::Font(),
            BoolProp<C>("HideSelection", &C::GetHideSelection, &C::SetHideSelection, true),
            P::ImeMode(),
            P::ImeName(),
            ClassProp<C, TStrings>("Lines", &C::GetLines),
            IntProp<C, int>("MaxLength", &C::GetMaxLength, &C::SetMaxLength, 0),
            BoolProp<C>("OEMConvert", &C::GetOEMConvert, &C::SetOEMConvert, false),
            P::ParentBiDiMode(),
            P::ParentColor(false),
            P::ParentCtl3D(),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PopupMenu(),
            BoolProp<C>("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
            EnumProp<C, TScrollStyle>("ScrollBars", &C::GetScrollBars, &C::SetScrollBars, ssNone,
                                      &P::ScrollStyleIdents()),
            P::ShowHint(),
            P::TabOrder(),
            P::TabStop(true),
            P::Visible(),
            BoolProp<C>("WantReturns", &C::GetWantReturns, &C::SetWantReturns, true),
            BoolProp<C>("WantTabs", &C::GetWantTabs, &C::SetWantTabs, false),
            BoolProp<C>("WordWrap", &C::GetWordWrap, &C::SetWordWrap, true),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
            P::OnClick(),
            P::OnDblClick(),
            P::OnDragDrop(),
            P::OnDragOver(),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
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

const ClassInfo* TMemo::GetClassInfo() const { return &StaticClassInfo(); }
