// SPDX-License-Identifier: MIT
// The combo box: its edit part, its button and its drop-down list.
#include "platform/vcl/stdctrls.h"

#include "platform/vcl/forms.h"
#include "platform/vcl/itemdraw.h"
#include "platform/vcl/popupwindow.h"

#include <algorithm>
#include <optional>

// ---- The edit part ---------------------------------------------------------------------------------

// An edit box without a border inside the combo box. It never has the focus itself: the combo box
// has it and hands it the keys it does not use, and it shows its caret while the combo box is
// focused. A press on it focuses the combo box (it is no tab stop and cannot be focused).
class ComboEdit final : public TCustomEdit {
public:
    explicit ComboEdit(TCustomComboBox* ABox) : TCustomEdit(ABox), FBox(ABox)
    {
        SetBorderStyle(bsNone);
        SetAutoSize(false);
        SetTabStop(false);
        SetParent(ABox);
    }
    // Refusing focus keeps the focus on the combo box, which forwards keys through the two methods
    // below.
    bool CanFocus() const override { return false; }
    // KeyDown and DoKeyPress are protected, so these wrappers let the box hand over the keys it
    // does not use.
    void TakeKeyDown(WORD& Key, TShiftState Shift) { KeyDown(Key, Shift); }
    void TakeKeyPress(char& Key) { DoKeyPress(Key); }

protected:
    bool ShowsFocus() const override { return FBox->Focused(); }
    void Change() override
    {
        TCustomEdit::Change();
        // The box sets FSettingText while it pushes text itself, so only typed changes reach
        // EditChanged and reset the index.
        if (!FBox->FSettingText) FBox->EditChanged();
    }

private:
    TCustomComboBox* FBox;
};

// ---- csSimple's list ----------------------------------------------------------------------------------

// A list box of the combo box's own lines below its edit part. Like the edit part it never has
// the focus: a press focuses the combo box, and a line chosen here is chosen in the combo box.
class ComboSimpleList final : public TCustomListBox {
public:
    // The list shows the box's own FItems, which is why the box's destructor deletes it before
    // those strings go.
    explicit ComboSimpleList(TCustomComboBox* ABox) : TCustomListBox(ABox, ABox->FItems.get()), FBox(ABox)
    {
        SetTabStop(false);
        SetParent(ABox);
    }
    bool CanFocus() const override { return false; }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        // A press first moves the focus to the box, since this list refuses focus itself.
        if (FBox->CanFocus() && !FBox->Focused()) FBox->SetFocus();
        TCustomListBox::MouseDown(Button, Shift, X, Y);
    }
    void Click() override
    {
        TCustomListBox::Click();
        // A click on a line goes to Choose, which fires the box's Click and Select unless that
        // line is already shown.
        if (GetItemIndex() >= 0) FBox->Choose(GetItemIndex());
    }

private:
    TCustomComboBox* FBox;
};

// ---- The drop-down list ---------------------------------------------------------------------------

// DropDownCount lines below the box (above it where the screen has no room), with a scroll bar
// when there are more. The pointer highlights, a release chooses; keys move the highlight until
// Enter chooses or Escape closes. Only the shown lines are drawn.
class ComboListWindow final : public PopupWindow {
public:
    explicit ComboListWindow(TCustomComboBox& ABox)
        : PopupWindow(drv::WindowKind::Menu), FBox(ABox),
          FScrollBar(ScrollBarTracker::Owner{
              .Parts = [this] { return ScrollParts(); },
              .Position = [this] { return FTop; },
              .Range = [this] { return MaxTop(); },
              .SetPosition = [this](int Pos) { SetTop(Pos); },
              .Step = [this](int Code) { SetTop(FTop + (Code < 0 ? -1 : 1) * (Code == -2 || Code == 2 ? Rows() : 1)); },
              .Invalidate = [this] { Invalidate(); },
          })
    {
    }

    void Open()
    {
        // An edit part's text highlights the line that holds it, whatever its case, as typed.
        FHot = FBox.FEdit ? FBox.FItems->FindExact(FBox.FText) : FBox.FItemIndex;
        FTop = 0;
        int Frame = ScreenPixelFactor();
        // DropDownCount lines high: the first ones' heights where they differ.
        int Shown = std::max(1, std::min(FBox.FItems->Count(), FBox.FDropDownCount));
        FSpan = 0;
        for (int I = 0; I < Shown; ++I) FSpan += FBox.RowHeight(I);
        int H = FSpan + 2 * Frame;
        // This is the box's outer bottom-left corner on screen. ClientToScreen takes client
        // coordinates, so the client offset is subtracted first.
        TPoint Corner = FBox.ClientToScreen({-FBox.ClientOffset().X, FBox.GetHeight() - FBox.ClientOffset().Y});
        TRect Screen = Application->Driver().ScreenBounds();
        // Above the box where there is no room below it.
        if (Corner.Y + H > Screen.Bottom) Corner.Y -= FBox.GetHeight() + H;
        // The hot line is scrolled into view before the window shows, so the first paint already
        // holds it.
        ScrollIntoView(FHot);
        ShowAt(TRect::FromSize(Corner.X, Corner.Y, FBox.GetWidth(), H));
    }

    int Hot() const { return FHot; }
    bool TakesInput() const override { return true; }

    void MouseInput(const drv::InputEvent& E) override
    {
        TPoint P{E.X, E.Y};
        switch (E.Kind) {
        case drv::InputKind::MouseDown:
            // A left press only starts a scroll bar drag; a line is chosen on release, not on
            // press.
            if (E.Button == drv::mbLeftButton) FScrollBar.Press(P);
            break;
        case drv::InputKind::MouseMove:
            if (FScrollBar.Held()) FScrollBar.Move(P);
            else if (int At = LineAt(P); At >= 0) SetHot(At);
            break;
        case drv::InputKind::MouseUp:
            if (FScrollBar.Held()) FScrollBar.Release();
            else if (int At = LineAt(P); At >= 0) FBox.CloseList(At);
            break;
        case drv::InputKind::MouseWheel:
            // A positive wheel delta scrolls towards the top, listparts::WheelRowsPerNotch lines
            // per notch.
            SetTop(FTop - E.WheelDelta * listparts::WheelRowsPerNotch);
            break;
        default: break;
        }
    }

    bool KeyDown(uint32_t Key, uint32_t Modifiers) override
    {
        int Count = FBox.FItems->Count();
        // A page is one line less than the rows shown, and at least one, so a page step keeps one
        // line in view.
        int Page = std::max(1, Rows() - 1);
        switch (Key) {
        case VK_UP:
        case VK_DOWN:
            // Alt with an arrow closes the list choosing the hot line, as F4 does.
            if (Modifiers & drv::modAlt) {
                FBox.CloseList(FHot);
                return true;
            }
            // With no hot line, either arrow goes to the first line.
            ChooseHot(FHot < 0 ? 0 : FHot + (Key == VK_UP ? -1 : 1));
            return true;
        case VK_PRIOR: ChooseHot(FHot - Page); return true;
        case VK_NEXT: ChooseHot(FHot < 0 ? Page : FHot + Page); return true;
        case VK_HOME: ChooseHot(0); return true;
        case VK_END: ChooseHot(Count - 1); return true;
        // These keys close the list choosing the hot line. A hot of -1 chooses nothing, since
        // CloseList chooses only indexes of 0 or more.
        case VK_RETURN: case VK_F4: case VK_TAB: FBox.CloseList(FHot); return true;
        case VK_ESCAPE: FBox.CloseList(-1); return true;
        default: return false;
        }
    }

    bool KeyChar(char Ch) override
    {
        // Control characters and the space are not searched. Without a driver there is no clock
        // for the search, so the key is left unhandled.
        if (static_cast<unsigned char>(Ch) <= 32 || !Application->HasDriver()) return false;
        FBox.FSearch.Add(Ch, Application->Driver().Now());
        int Count = FBox.FItems->Count();
        if (Count == 0) return true;
        // A one-character prefix starts after the hot line, so pressing the same letter again
        // steps to its next line. A longer prefix starts at the hot line, so it stays while it
        // still matches. Start % Count wraps: hot 4 of 5 lines gives 5 % 5 = 0.
        int Start = std::max(0, FHot) + (FBox.FSearch.Prefix().size() == 1 && FHot >= 0 ? 1 : 0);
        int Found = FBox.FSearch.Find(Count, Start % Count, [&](int I) -> const AnsiString& { return FBox.FItems->Text(I); });
        if (Found >= 0) ChooseHot(Found);
        return true;
    }

    // The keys choose as they move, as the classic list does (its selection changes with the
    // arrows); the pointer only highlights.
    void ChooseHot(int Index)
    {
        MoveHot(Index);
        if (FHot >= 0) FBox.Choose(FHot);
    }

    // Dismissal from outside closes the list without choosing.
    void Dismiss() override { FBox.CloseList(-1); }

    void MoveHot(int Index)
    {
        int Count = FBox.FItems->Count();
        if (Count == 0) return;
        // A move past either end stops at the first or last line; an empty list ignores it.
        Index = std::clamp(Index, 0, Count - 1);
        ScrollIntoView(Index);
        SetHot(Index);
    }

protected:
    void Paint(HDC DC, const TRect& Client) override
    {
        RECT All = FromGfx(Client);
        // The whole window is filled in the frame colour, then the inner part in the box's colour,
        // which leaves a frame of one screen pixel factor.
        FillRect(DC, &All, GetSysColorBrush(COLOR_WINDOWFRAME));
        int Frame = ScreenPixelFactor();
        TRect Inner = Client.Inflate(-Frame, -Frame);
        TRect Lines = LinesRect();
        HBRUSH Back = CreateSolidBrush(ColorToRGB(FBox.GetColor()));
        RECT InnerWin = FromGfx(Inner);
        FillRect(DC, &InnerWin, Back);
        DeleteObject(Back);
        int Saved = SaveDC(DC);
        // Clipping to the lines' area keeps a partly shown last line, and any owner drawing, off
        // the frame and the scroll bar.
        IntersectClipRect(DC, Lines.Left, Lines.Top, Lines.Right, Lines.Bottom);
        SelectObject(DC, FBox.GetFont()->GetHandle());
        SetBkMode(DC, TRANSPARENT);
        const int Margin = ScaleToScreen(2);
        const int Count = FBox.FItems->Count();
        std::optional<TCanvasHandleScope> OnCanvas;
        // For owner drawing, the box's canvas works on this popup's DC only while the scope lives.
        if (FBox.IsOwnerDraw()) OnCanvas.emplace(*FBox.GetCanvas(), DC);
        // Lines are drawn from FTop until the lines run out or the area is full; Row is set in the
        // body before Y advances by it.
        for (int I = FTop, Y = Lines.Top, Row = 0; I < Count && Y < Lines.Bottom; ++I, Y += Row) {
            Row = FBox.RowHeight(I);
            RECT R{Lines.Left, Y, Lines.Right, Y + Row};
            bool Hot = I == FHot;
            if (OnCanvas) {
                // The hot line is drawn as selected and focused.
                FBox.PaintLine(I, ToGfx(R), Hot ? TOwnerDrawState{odSelected, odFocused} : TOwnerDrawState{});
                continue;
            }
            if (Hot) FillRect(DC, &R, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(DC, Hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorToRGB(FBox.GetFont()->GetColor()));
            const AnsiString& S = FBox.FItems->Text(I);
            TextOutA(DC, R.left + Margin, Y, S.data(), int(S.size()));
        }
        RestoreDC(DC, Saved);
        // The scroll bar is painted after RestoreDC, so the lines' clip does not cut it off.
        if (HasScrollBar()) PaintScrollBar(DC, ScrollParts(), FScrollBar.HeldCode(), FScrollBar.Pointer());
    }

private:
    // Whole lines shown from the top one.
    int Rows() const
    {
        // Rows() counts the lines from FTop that fit in FSpan, and is never below 1, so page steps
        // always move.
        return std::max(1, listparts::RowsFitting(FTop, FSpan, [this](int I) { return FBox.RowHeight(I); }));
    }
    bool HasScrollBar() const { return MaxTop() > 0; }
    int MaxTop() const
    {
        // MaxTop is the top line at which the last line just shows. It is 0 when every line fits,
        // and then there is no scroll bar.
        return listparts::TopShowing(FBox.FItems->Count() - 1, FSpan, [this](int I) { return FBox.RowHeight(I); });
    }
    TRect Inner() const
    {
        int Frame = ScreenPixelFactor();
        TRect B = BoundsRect();
        return {Frame, Frame, B.Width() - Frame, B.Height() - Frame};
    }
    TRect LinesRect() const
    {
        TRect R = Inner();
        // When there is a scroll bar, its width is taken off the right of the lines' area.
        if (HasScrollBar()) R.Right -= GetSystemMetrics(SM_CXVSCROLL);
        return R;
    }
    ScrollBarParts ScrollParts() const
    {
        if (!HasScrollBar()) return {};
        TRect R = Inner();
        return LayoutScrollBar({R.Right - GetSystemMetrics(SM_CXVSCROLL), R.Top, R.Right, R.Bottom}, true,
                               FBox.FItems->Count(), Rows(), FTop, MaxTop());
    }
    int LineAt(TPoint P) const
    {
        TRect Lines = LinesRect();
        if (!Lines.Contains(P)) return -1;
        int Count = FBox.FItems->Count();
        // Each line's bottom is added up until one lies below the point; that line holds it.
        for (int I = FTop, Y = Lines.Top; I < Count && Y < Lines.Bottom; ++I) {
            Y += FBox.RowHeight(I);
            if (P.Y < Y) return I;
        }
        return -1;
    }
    void SetTop(int AValue)
    {
        // The top is clamped to 0..MaxTop, and the window is repainted only when the top changes.
        AValue = std::clamp(AValue, 0, MaxTop());
        if (AValue == FTop) return;
        FTop = AValue;
        Invalidate();
    }
    void ScrollIntoView(int Index)
    {
        if (Index < 0) return;
        // A line above the view becomes the top one; a line below it becomes the last line shown.
        if (Index < FTop) SetTop(Index);
        else if (Index >= FTop + Rows())
            SetTop(listparts::TopShowing(Index, FSpan, [this](int I) { return FBox.RowHeight(I); }));
    }
    void SetHot(int Index)
    {
        if (Index == FHot) return;
        FHot = Index;
        Invalidate();
    }

    TCustomComboBox& FBox;
    ScrollBarTracker FScrollBar;
    int FHot = -1;
    int FTop = 0;
    int FSpan = 0;  // height of the lines' area, set when the list opens
};

// ---- TCustomComboBox --------------------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListBoxStrings>(this))
{
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    // A height of 0 is raised by SetBounds to the edit part's height.
    SetBounds(0, 0, ScaleToScreen(145), 0);
    // The default style has an edit part, so it is made here.
    UpdateEdit();
}

TCustomComboBox::~TCustomComboBox()
{
    // The list window holds a reference to the box, so it goes first.
    FList.reset();
    delete FSimpleList;  // it shows FItems: gone before them
}

TCustomEdit* TCustomComboBox::EditPart() const { return FEdit; }

int TCustomComboBox::DropDownHotIndex() const { return FList && FList->IsVisible() ? FList->Hot() : -1; }

const PopupWindow* TCustomComboBox::DropDownWindow() const { return FList && FList->IsVisible() ? FList.get() : nullptr; }

TCustomListBox* TCustomComboBox::SimpleList() const { return FSimpleList; }

void TCustomComboBox::SetItems(TStrings* AValue)
{
    // Assigning the box's own strings to themselves is skipped.
    if (AValue != FItems.get()) FItems->Assign(AValue);
}

int TCustomComboBox::GetItemHeight() const
{
    // An owner-drawn box uses ItemHeight. Otherwise the height is the font's, taken from the
    // handle's face when it has one and else looked up by description, and at least 1.
    if (IsOwnerDraw()) return FItemHeight;
    HFONT Handle = GetFont()->GetHandle();
    if (Handle && Handle->Face) return std::max(1, Handle->Face->Metrics().Height);
    return std::max(1, gfx::Font::Get(GetFont()->Description())->Metrics().Height);
}

void TCustomComboBox::SetItemHeight(int AValue)
{
    // Heights of zero or less are ignored.
    if (AValue <= 0 || AValue == FItemHeight) return;
    FItemHeight = AValue;
    // Measured heights start from ItemHeight, so they are all measured again.
    FItems->ForgetHeights();
    if (IsOwnerDraw()) UpdateHeight();
}

int TCustomComboBox::RowHeight(int Index) const
{
    // Only csOwnerDrawVariable measures each line; indexes out of range get ItemHeight.
    if (FStyle != csOwnerDrawVariable || Index < 0 || Index >= FItems->Count()) return GetItemHeight();
    // A cached height above 0 is used as is.
    if (int H = FItems->MeasuredHeight(Index); H > 0) return H;
    int H = GetItemHeight();
    // While loading, OnMeasureItem is not called and nothing is cached, so lines are measured once
    // loading ends.
    if (IsLoading()) return H;
    // Measuring fills a cache: the list itself does not change.
    const_cast<TCustomComboBox*>(this)->MeasureItem(Index, H);
    // A height below 1 from the handler becomes 1 before it is cached, so no line has zero height.
    H = std::max(1, H);
    FItems->SetMeasuredHeight(Index, H);
    return H;
}

// ---- Geometry ------------------------------------------------------------------------------------

// csSimple has no frame of its own: its edit part and its list each have one.
TPoint TCustomComboBox::ClientOffset() const
{
    // The sunken edge is two screen pixels on each side.
    int B = FStyle == csSimple ? 0 : 2 * ScreenPixelFactor();
    return {B, B};
}

// The font's height and a margin, in the frame (21 pixels for the default font at 96 DPI); an
// owner-drawn box holds a line of ItemHeight.
int TCustomComboBox::EditHeight() const
{
    int Frame = 2 * 2 * ScreenPixelFactor();
    // The frame is 2 pixels on each side, four in all. An owner-drawn box adds only 2 more pixels
    // of margin, where a text box adds 4 scaled pixels.
    return GetItemHeight() + Frame + (IsOwnerDraw() ? 2 * ScreenPixelFactor() : ScaleToScreen(4));
}

TRect TCustomComboBox::GetClientRect() const
{
    TPoint Off = ClientOffset();
    // The client is the box less its frame on both sides, never below 0.
    return {0, 0, std::max(0, FWidth - 2 * Off.X), std::max(0, FHeight - 2 * Off.Y)};
}

TRect TCustomComboBox::ButtonRect() const
{
    if (FStyle == csSimple) return {};
    TRect C = GetClientRect();
    // The button is a strip as wide as a vertical scroll bar at the client's right, as high as the
    // client.
    return {std::max(0, C.Right - GetSystemMetrics(SM_CXVSCROLL)), 0, C.Right, C.Bottom};
}

TRect TCustomComboBox::TextRect() const
{
    int One = ScreenPixelFactor();
    if (FStyle == csSimple) {
        // In csSimple, the text sits 3 pixels inside the edit part's frame (at factor 1), within
        // EditHeight and not within the whole control.
        int In = 2 * One + One;
        return {In, In, std::max(In, FWidth - In), std::max(In, EditHeight() - In)};
    }
    TRect C = GetClientRect();
    // In the drop-down styles, the text lies 1 pixel inside the client and ends 1 pixel before the
    // button.
    return {One, One, std::max(One, ButtonRect().Left - One), std::max(One, C.Bottom - One)};
}

// A drop-down box is as high as its line makes it; csSimple takes the height it is given (kept
// whatever the style, as a form file gives it before the style), at least its edit part's.
void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The asked height is kept so that UpdateHeight can apply it again after a style or font
    // change.
    FAskedHeight = AHeight;
    AHeight = FStyle == csSimple ? std::max(AHeight, EditHeight()) : EditHeight();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    PlaceEdit();
}

void TCustomComboBox::PlaceEdit()
{
    if (FEdit) {
        TRect T = TextRect();
        FEdit->SetBounds(T.Left, T.Top, T.Width(), T.Height());
    }
    if (FSimpleList) {
        int Top = EditHeight();
        FSimpleList->SetBounds(0, Top, FWidth, std::max(0, FHeight - Top));
    }
}

// Any change that alters EditHeight re-applies the asked height through SetBounds.
void TCustomComboBox::UpdateHeight() { SetBounds(FLeft, FTop, FWidth, FAskedHeight); }

void TCustomComboBox::Resize()
{
    // The children are placed again before the resize handlers run.
    PlaceEdit();
    TCustomControl::Resize();
}

void TCustomComboBox::UpdateEdit()
{
    bool Wanted = HasEditPart();
    // Only csSimple has the list. A new list takes the box's colour, enabled state and index.
    if (FStyle == csSimple && !FSimpleList) {
        FSimpleList = new ComboSimpleList(this);
        FSimpleList->SetColor(FColor);
        FSimpleList->SetEnabled(GetEnabled());
        FSimpleList->SetItemIndex(FItemIndex);
    } else if (FStyle != csSimple && FSimpleList) {
        delete FSimpleList;
        FSimpleList = nullptr;
    }
    if (Wanted && !FEdit) {
        FEdit = new ComboEdit(this);
        FEdit->SetColor(GetEnabled() ? FColor : clBtnFace);
        FEdit->SetEnabled(GetEnabled());
        FEdit->SetMaxLength(FMaxLength);
        FEdit->SetCharCase(FCharCase);
        // FSettingText stops the edit part's Change from treating the text copied in as typing.
        FSettingText = true;
        FEdit->SetText(FText);
        FSettingText = false;
    } else if (!Wanted && FEdit) {
        delete FEdit;
        FEdit = nullptr;
    }
    PlaceEdit();
}

// ---- Properties ----------------------------------------------------------------------------------

void TCustomComboBox::SetStyle(TComboBoxStyle AValue)
{
    if (FStyle == AValue) return;
    FStyle = AValue;
    // An open list is closed without a choice, and measured heights are dropped because the style
    // decides whether lines are measured.
    CloseList(-1);
    FItems->ForgetHeights();
    UpdateEdit();
    UpdateHeight();
    // A list without an edit part shows only what its lines hold.
    if (!HasEditPart() && !IsLoading()) ShowItem(FItems->FindExact(FText));
    Invalidate();
}

void TCustomComboBox::SetSorted(bool AValue)
{
    // The shown line's text is kept across the sort, so the index follows that text to its new
    // place.
    AnsiString Shown = FItemIndex >= 0 ? FItems->Text(FItemIndex) : AnsiString();
    FItems->SetSorted(AValue);
    if (!Shown.empty()) FItemIndex = FItems->FindExact(Shown);
}

void TCustomComboBox::SetCharCase(TEditCharCase AValue)
{
    FCharCase = AValue;
    if (FEdit) FEdit->SetCharCase(AValue);
}

void TCustomComboBox::SetMaxLength(int AValue)
{
    FMaxLength = std::max(0, AValue);
    if (FEdit) FEdit->SetMaxLength(FMaxLength);
}

void TCustomComboBox::SetItemIndex(int AValue)
{
    if (IsLoading()) {
        // While loading, the index waits for Loaded, where the lines are all present.
        FPendingIndex = AValue;
        return;
    }
    // An index out of range becomes -1, which clears the text.
    if (AValue < -1 || AValue >= FItems->Count()) AValue = -1;
    if (AValue == FItemIndex) return;
    ShowItem(AValue);
}

void TCustomComboBox::ShowItem(int Index)
{
    // ShowItem fires no Change, Click or Select. FSettingText keeps CMTextChanged from looking the
    // index up again.
    FItemIndex = Index;
    if (FSimpleList) FSimpleList->SetItemIndex(Index);
    AnsiString S = Index >= 0 ? FItems->Text(Index) : AnsiString();
    if (FText != S) {
        FSettingText = true;
        SetText(S);
        FSettingText = false;
    }
    // With the focus, the new text is all selected, so typing replaces it.
    if (FEdit && Focused()) FEdit->SelectAll();
    Invalidate();
}

int TCustomComboBox::GetSelStart() const { return FEdit ? FEdit->GetSelStart() : 0; }
void TCustomComboBox::SetSelStart(int AValue) { if (FEdit) FEdit->SetSelStart(AValue); }
int TCustomComboBox::GetSelLength() const { return FEdit ? FEdit->GetSelLength() : 0; }
void TCustomComboBox::SetSelLength(int AValue) { if (FEdit) FEdit->SetSelLength(AValue); }
AnsiString TCustomComboBox::GetSelText() const { return FEdit ? FEdit->GetSelText() : AnsiString(); }
void TCustomComboBox::SelectAll() { if (FEdit) FEdit->SelectAll(); }

void TCustomComboBox::Clear()
{
    FItems->Clear();
    SetText("");
}

void TCustomComboBox::ChangeScale(int M, int D)
{
    // ItemHeight is scaled only for a real change of scale: 16 at 96 to 144 gives 24.
    if (M != D && M > 0 && D > 0) {
        FItemHeight = std::max(1, MulDiv(FItemHeight, M, D));
        FItems->ForgetHeights();
    }
    TCustomControl::ChangeScale(M, D);
}

void TCustomComboBox::Loaded()
{
    TCustomControl::Loaded();
    // FPendingIndex of -2 means no index was read. A pending index out of range is dropped, and
    // the loaded text stays.
    if (FPendingIndex != -2) {
        int Index = FPendingIndex;
        FPendingIndex = -2;
        if (Index >= 0 && Index < FItems->Count()) ShowItem(Index);
    } else if (!HasEditPart()) {
        ShowItem(FItems->FindExact(FText));
    } else {
        // The file may give the text before the lines that hold it.
        FItemIndex = LineOfText();
        if (FSimpleList) FSimpleList->SetItemIndex(FItemIndex);
    }
}

int TCustomComboBox::LineOfText() const
{
    int Index = FItems->FindExact(FText);
    // The line found must also equal the text byte for byte, or the result is -1.
    return Index >= 0 && FItems->Text(Index) == FText ? Index : -1;
}

void TCustomComboBox::ListChanged(int Index, int Delta)
{
    if (Index < 0 && FItems->Count() == 0) FItemIndex = -1;
    else if (Index >= 0 && Delta > 0 && FItemIndex >= Index) ++FItemIndex;
    else if (Index >= 0 && Delta < 0 && FItemIndex == Index) FItemIndex = -1;
    else if (Index >= 0 && Delta < 0 && FItemIndex > Index) --FItemIndex;
    // An index still past the end becomes -1.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (FSimpleList) {
        FSimpleList->ListChanged(Index, Delta);
        FSimpleList->SetItemIndex(FItemIndex);
    }
    if (FList && FList->IsVisible()) FList->Invalidate();
    if (IsShowing()) Invalidate();
}

void TCustomComboBox::Change()
{
    // No change is reported while loading.
    if (IsLoading()) return;
    Changed();
    OnChange(this);
}

void TCustomComboBox::Select()
{
    // OnSelect, when set, takes the place of Change for a choice, so only one of the two fires.
    if (OnSelect) OnSelect(this);
    else Change();
}

// In csSimple the list follows the typing: its first line that begins with the text is selected
// and shown (none for an empty text).
void TCustomComboBox::EditChanged()
{
    FText = FEdit->GetText();
    // Typing unlinks the text from any line, unless the simple list finds a line it begins.
    FItemIndex = -1;
    if (FSimpleList && !FText.empty()) {
        auto Begins = [this](const AnsiString& S) {
            // The prefix test ignores case through lstrcmpiA, so "ap" finds "Apple".
            return S.size() >= FText.size() && lstrcmpiA(S.substr(0, FText.size()).c_str(), FText.c_str()) == 0;
        };
        for (int I = 0; I < FItems->Count(); ++I)
            if (Begins(FItems->Text(I))) {
                FItemIndex = I;
                break;
            }
    }
    if (FSimpleList) FSimpleList->SetItemIndex(FItemIndex);
    Change();
}

void TCustomComboBox::Choose(int Index)
{
    int Count = FItems->Count();
    // Choosing in an empty list does nothing. Steps past the ends stop at the first or last line,
    // and choosing the line already shown, with the same text, fires nothing.
    if (Count == 0) return;
    Index = std::clamp(Index, 0, Count - 1);
    if (Index == FItemIndex && FText == FItems->Text(Index)) return;
    ShowItem(Index);
    // Click comes before Select, and both come after the text and index show the new line.
    Click();
    Select();
}

// ---- The list ------------------------------------------------------------------------------------

bool TCustomComboBox::GetDroppedDown() const { return FList && FList->IsVisible(); }

void TCustomComboBox::SetDroppedDown(bool AValue)
{
    if (AValue == GetDroppedDown()) return;
    if (AValue) OpenList();
    else CloseList(-1);
}

void TCustomComboBox::OpenList()
{
    // No list drops for csSimple, without a driver, or while the box is not showing.
    if (FStyle == csSimple) return;
    if (!Application || !Application->HasDriver() || !IsShowing()) return;
    // DropDown runs first; then other popups close and the hint is cancelled before the list
    // opens.
    DropDown();
    Application->DismissPopups();
    Application->CancelHint();
    // The window is made once and reused for each drop-down.
    if (!FList) FList = std::make_unique<ComboListWindow>(*this);
    FList->Open();
}

void TCustomComboBox::CloseList(int Choice)
{
    // Closing a closed list does nothing and fires no CloseUp.
    if (!GetDroppedDown()) return;
    FList->Hide();
    // Released in the list, the press that opened it never comes back to the button.
    if (FButtonDown) {
        FButtonDown = false;
        Invalidate();
    }
    // A choice is made before CloseUp, so CloseUp handlers see the new line.
    if (Choice >= 0) Choose(Choice);
    CloseUp();
}

// ---- Painting ------------------------------------------------------------------------------------

void TCustomComboBox::PaintNonClient(HDC DC)
{
    if (FStyle == csSimple) return;
    RECT R{0, 0, FWidth, FHeight};
    DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT);
}

void TCustomComboBox::PaintLine(int Index, const TRect& R, TOwnerDrawState State)
{
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    C->GetBrush()->SetStyle(bsSolid);
    bool Selected = State.Contains(odSelected);
    // Selected lines take the highlight colours, and a disabled box adds odDisabled for the
    // drawing code.
    C->GetBrush()->SetColor(Selected ? clHighlight : FColor);
    if (Selected) C->GetFont()->SetColor(clHighlightText);
    if (!GetEnabled()) State << odDisabled;
    // Index -1, no line, just fills the rectangle.
    if (Index >= 0) DrawItem(Index, R, State);
    else C->FillRect(R);
    // The focus frame is drawn after the line, on top of it.
    if (State.Contains(odFocused)) C->DrawFocusRect(R);
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // A handler replaces the default text drawing entirely.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    DrawItemText(GetCanvas(), Rect, FItems->Text(Index));
}

void TCustomComboBox::MeasureItem(int Index, int& Height)
{
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::Paint()
{
    HDC DC = GetCanvas()->GetHandle();
    if (!DC) return;
    // csSimple's client is only the edit part's frame and fill; its child list paints below it.
    if (FStyle == csSimple) {
        // The edit part's frame; the list below paints itself.
        RECT Frame{0, 0, FWidth, EditHeight()};
        DrawEdge(DC, &Frame, EDGE_SUNKEN, BF_RECT);
        int B = 2 * ScreenPixelFactor();
        RECT Inner{B, B, FWidth - B, Frame.bottom - B};
        HBRUSH Back = CreateSolidBrush(ColorToRGB(GetEnabled() ? FColor : clBtnFace));
        FillRect(DC, &Inner, Back);
        DeleteObject(Back);
        return;
    }
    TRect C = GetClientRect();
    RECT All = FromGfx(C);
    HBRUSH Back = CreateSolidBrush(ColorToRGB(GetEnabled() ? FColor : clBtnFace));
    FillRect(DC, &All, Back);
    DeleteObject(Back);
    RECT Button = FromGfx(ButtonRect());
    DrawFrameControl(DC, &Button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (FButtonDown ? UINT(DFCS_PUSHED) : 0u) | (GetEnabled() ? 0u : UINT(DFCS_INACTIVE)));
    // With an edit part, the text is drawn by that child.
    if (FEdit) return;
    bool Focus = Focused();
    if (IsOwnerDraw()) {
        // An owner-drawn box draws its shown line with odComboBoxEdit, and as selected and focused
        // while it has the focus.
        PaintLine(FItemIndex, TextRect(),
                  Focus ? TOwnerDrawState{odSelected, odFocused, odComboBoxEdit} : TOwnerDrawState{odComboBoxEdit});
        return;
    }
    // The chosen line; highlighted, with the focus frame, while the box has the focus.
    RECT Text = FromGfx(TextRect());
    int Saved = SaveDC(DC);
    if (Focus) FillRect(DC, &Text, GetSysColorBrush(COLOR_HIGHLIGHT));
    SelectObject(DC, GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, !GetEnabled() ? GetSysColor(COLOR_GRAYTEXT)
                     : Focus       ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : ColorToRGB(GetFont()->GetColor()));
    IntersectClipRect(DC, Text.left, Text.top, Text.right, Text.bottom);
    // The text is centred vertically on one line's height within the text area.
    int Y = Text.top + (Text.bottom - Text.top - GetItemHeight()) / 2;
    TextOutA(DC, Text.left + ScaleToScreen(1), Y, FText.data(), int(FText.size()));
    RestoreDC(DC, Saved);
    if (Focused()) DrawFocusRect(DC, &Text);
}

// ---- Input ---------------------------------------------------------------------------------------

void TCustomComboBox::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_MOUSEWHEEL: WMMouseWheel(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_COLORCHANGED:
        TCustomControl::Dispatch(Message);
        // Colour changes reach the children; the edit part shows clBtnFace while the box is
        // disabled.
        if (FEdit) FEdit->SetColor(GetEnabled() ? FColor : clBtnFace);
        if (FSimpleList) FSimpleList->SetColor(FColor);
        break;
    default: TCustomControl::Dispatch(Message);
    }
}

// The box asks for arrows and characters, so the dialog does not take them for navigation.
void TCustomComboBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomComboBox::WMMouseWheel(TMessage& Message)
{
    // In csSimple the wheel scrolls the list instead of changing the choice.
    if (FSimpleList) {
        FSimpleList->Dispatch(&Message);
        return;
    }
    // The signed high word of WParam is the delta. A positive delta chooses the previous line (2
    // becomes 1), and no choice at all becomes the first line.
    int Delta = int16_t((Message.WParam >> 16) & 0xFFFF);
    if (Delta != 0 && FItems->Count() > 0) Choose(FItemIndex < 0 ? 0 : FItemIndex + (Delta > 0 ? -1 : 1));
    Message.Result = 1;
}

// A text set by the program: the edit part shows it; a drop-down list shows it only when a line
// holds it.
void TCustomComboBox::CMTextChanged(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    if (!FSettingText) {
        // Without an edit part, a text that no line holds is cleared, and a text that is found
        // takes the line's own spelling.
        if (!HasEditPart() && !IsLoading()) {
            int Index = FItems->FindExact(FText);
            FItemIndex = Index;
            if (Index < 0) FText.clear();
            else FText = FItems->Text(Index);
        } else {
            // With an edit part, the text stays as given, and the index is set only when a line
            // equals it exactly.
            FItemIndex = LineOfText();
        }
        if (FSimpleList) FSimpleList->SetItemIndex(FItemIndex);
    }
    // The edit part is brought to the box's text, and the earlier FSettingText is restored, since
    // this can run inside ShowItem.
    if (FEdit && FEdit->GetText() != FText) {
        bool Was = FSettingText;
        FSettingText = true;
        FEdit->SetText(FText);
        FSettingText = Was;
    }
    Invalidate();
}

void TCustomComboBox::CMFontChanged(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    // A new font changes EditHeight, so the height is applied again.
    UpdateHeight();
}

void TCustomComboBox::CMEnabledChanged(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    if (FEdit) {
        FEdit->SetEnabled(GetEnabled());
        FEdit->SetColor(GetEnabled() ? FColor : clBtnFace);
    }
    if (FSimpleList) FSimpleList->SetEnabled(GetEnabled());
    Invalidate();
}

void TCustomComboBox::DoEnter()
{
    TCustomControl::DoEnter();
    // On entry the edit part's text is all selected, and both controls repaint to show the focus.
    if (FEdit) FEdit->SelectAll();
    Invalidate();
    if (FEdit) FEdit->Invalidate();
}

void TCustomComboBox::DoExit()
{
    TCustomControl::DoExit();
    // Losing the focus closes the list without a choice.
    CloseList(-1);
    Invalidate();
    if (FEdit) FEdit->Invalidate();
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A left press on the button, or anywhere on a box without an edit part, opens the list.
    // FButtonDown is set only for a press on the button, which then draws pushed.
    if (Button == mbLeft && FStyle != csSimple && (!HasEditPart() || ButtonRect().Contains(X, Y))) {
        if (CanFocus() && !Focused()) SetFocus();
        FButtonDown = ButtonRect().Contains(X, Y);
        Invalidate();
        OpenList();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The pushed look of the button ends on release.
    if (FButtonDown) {
        FButtonDown = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // An OnKeyDown handler that zeroes the key stops all handling here.
    if (Key == 0) return;
    bool Alt = Shift.Contains(ssAlt);
    // A page is the visible rows less one in csSimple, and DropDownCount less one otherwise, at
    // least 1: a count of 8 pages by 7.
    int Page = std::max(1, FSimpleList ? FSimpleList->VisibleRowCount() - 1 : FDropDownCount - 1);
    switch (Key) {
    case VK_F4:
        // Alt+F4 is left alone for the form.
        if (Alt) return;
        OpenList();
        break;
    case VK_UP:
    case VK_DOWN:
        if (Alt) OpenList();
        else if (FItems->Count() > 0) Choose(FItemIndex < 0 ? 0 : FItemIndex + (Key == VK_UP ? -1 : 1));
        break;
    case VK_PRIOR: if (FItems->Count() > 0) Choose(FItemIndex - Page); break;
    case VK_NEXT: if (FItems->Count() > 0) Choose(FItemIndex < 0 ? Page : FItemIndex + Page); break;
    case VK_HOME:
    case VK_END:
        // With an edit part, Home and End move its caret instead of choosing a line.
        if (FEdit) {
            FEdit->TakeKeyDown(Key, Shift);
            return;
        }
        if (FItems->Count() > 0) Choose(Key == VK_HOME ? 0 : FItems->Count() - 1);
        break;
    default:
        // Other keys go to the edit part, and the box leaves them unconsumed.
        if (FEdit) FEdit->TakeKeyDown(Key, Shift);
        return;
    }
    // Keys the box acted on are consumed.
    Key = 0;
}

void TCustomComboBox::DoKeyPress(char& Key)
{
    TCustomControl::DoKeyPress(Key);
    if (Key == 0) return;
    if (FEdit) {
        FEdit->TakeKeyPress(Key);
        return;
    }
    // This is the same search as in the open list. Once a character is taken for the search, it is
    // consumed even when no line matches.
    if (static_cast<unsigned char>(Key) <= 32 || !Application || !Application->HasDriver()) return;
    FSearch.Add(Key, Application->Driver().Now());
    Key = 0;
    int Count = FItems->Count();
    if (Count == 0) return;
    int Start = std::max(0, FItemIndex) + (FSearch.Prefix().size() == 1 && FItemIndex >= 0 ? 1 : 0);
    int Found = FSearch.Find(Count, Start % Count, [&](int I) -> const AnsiString& { return FItems->Text(I); });
    if (Found >= 0) Choose(Found);
}

// ---- Published properties ------------------------------------------------------------------------

namespace vclprops {
const IdentMap& ComboBoxStyleIdents() { return IdentsOf<ComboBoxStyleNames>(); }
} // namespace vclprops

const ClassInfo& TCustomComboBox::StaticClassInfo()
{
    // The base class has no Create and no properties, so it is never streamed by itself.
    static const ClassInfo Info{"TCustomComboBox", &TCustomControl::StaticClassInfo()};
    return Info;
}

const ClassInfo* TCustomComboBox::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TComboBox::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TComboBox";
        I.Parent = &TCustomComboBox::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TComboBox(Owner); };
        using C = TCustomComboBox;
        namespace P = vclprops;
        // Items comes last in this table; an ItemIndex read before the lines is held by
        // SetItemIndex until Loaded.
        I.Properties = {
            EnumProp<C, TComboBoxStyle>("Style", &C::GetStyle, &C::SetStyle, csDropDown, &P::ComboBoxStyleIdents()),
            P::Anchors(),
            P::BiDiMode(),
            EnumProp<C, TEditCharCase>("CharCase", &C::GetCharCase, &C::SetCharCase, ecNormal, &P::CharCaseIdents()),
            P::Color(clWindow),
            P::Constraints(),
            P::Ctl3D(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            IntProp<C, int>("DropDownCount", &C::GetDropDownCount, &C::SetDropDownCount, 8),
            P::Enabled(),
            P::Font(),
            P::ImeMode(),
            P::ImeName(),
            IntProp<C, int>("ItemHeight", &C::GetItemHeight, &C::SetItemHeight, 16),
            IntProp<C, int>("ItemIndex", &C::GetItemIndex, &C::SetItemIndex, -1),
            IntProp<C, int>("MaxLength", &C::GetMaxLength, &C::SetMaxLength, 0),
            P::ParentBiDiMode(),
            P::ParentColor(false),
            P::ParentCtl3D(),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PopupMenu(),
            P::ShowHint(),
            BoolProp<C>("Sorted", &C::GetSorted, &C::SetSorted, false),
            P::TabOrder(),
            P::TabStop(true),
            P::Text(),
            P::Visible(),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
            P::OnClick(),
            EventProp<C, TNotifyEvent>("OnCloseUp", &C::OnCloseUp),
            P::OnDblClick(),
            P::OnDragDrop(),
            P::OnDragOver(),
            EventProp<C, TDrawItemEvent>("OnDrawItem", &C::OnDrawItem),
            EventProp<C, TNotifyEvent>("OnDropDown", &C::OnDropDown),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
            EventProp<C, TMeasureItemEvent>("OnMeasureItem", &C::OnMeasureItem),
            EventProp<C, TNotifyEvent>("OnSelect", &C::OnSelect),
            P::OnStartDock(),
            P::OnStartDrag(),
            ClassProp<C, TStrings>("Items", &C::GetItems),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TComboBox::GetClassInfo() const { return &StaticClassInfo(); }
