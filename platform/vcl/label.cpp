// SPDX-License-Identifier: MIT
#include "platform/vcl/stdctrls.h"

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // csReplicatable is added to the graphic control's style flags.
    FControlStyle << csReplicatable;
    // A new label starts at 65 by 17 until AutoSize or the form changes it.
    SetDefaultSize(65, 17);
}

void TCustomLabel::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    // Alignment only repaints; AdjustBounds is not called here.
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool AValue)
{
    if (FAutoSize == AValue) return;
    FAutoSize = AValue;
    // Turning AutoSize on resizes the label to its text at once; turning it off keeps the current
    // size.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool AValue)
{
    if (FWordWrap == AValue) return;
    FWordWrap = AValue;
    // Wrapping changes the measured height, so the bounds are adjusted before the repaint.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool AValue)
{
    if (FTransparent == AValue) return;
    FTransparent = AValue;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool AValue)
{
    if (FShowAccelChar == AValue) return;
    FShowAccelChar = AValue;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout AValue)
{
    if (FLayout == AValue) return;
    FLayout = AValue;
    Invalidate();
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while loading, so the measuring happens here, once every property
    // is read.
    AdjustBounds();
}

void TCustomLabel::DoDrawText(TRect& R, UINT Flags)
{
    AnsiString Text = FText;
    // When measuring, empty text or a lone "&" (which draws nothing as an accelerator prefix) gets
    // a space, so the measured rectangle is still one line high.
    if ((Flags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
    // With ShowAccelChar off, "&" is drawn literally.
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    HDC DC = FCanvas->GetHandle();
    SelectObject(DC, FFont->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    RECT WR = FromGfx(R);
    if (Flags & DT_CALCRECT) {
        // With DT_CALCRECT, DrawTextA only measures; the resulting rectangle is copied back into R
        // and nothing is drawn.
        DrawTextA(DC, Text.c_str(), int(Text.size()), &WR, Flags);
        R = ToGfx(WR);
        return;
    }
    if (!FEnabled) {
        // A disabled label is drawn engraved and ignores the font colour.
        DrawEngravedTextA(DC, Text.c_str(), int(Text.size()), &WR, Flags);
        return;
    }
    SetTextColor(DC, ColorToRGB(FFont->GetColor()));
    DrawTextA(DC, Text.c_str(), int(Text.size()), &WR, Flags);
}

void TCustomLabel::Paint()
{
    FCanvas->SetFont(FFont.get());
    TRect R = GetClientRect();
    // A transparent label leaves whatever is behind it and paints only the text.
    if (!FTransparent) {
        FCanvas->GetBrush()->SetColor(FColor);
        FCanvas->FillRect(R);
    }
    UINT Flags = DT_EXPANDTABS | (FWordWrap ? UINT(DT_WORDBREAK) : 0u) |
                 (FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT);
    // For a bottom or centre layout the text is measured first and the rectangle shifted down;
    // with a 40-pixel client and 16-pixel text, bottom gives Dy = 24 and centre gives Dy = 12.
    if (FLayout != tlTop) {
        TRect Calc = R;
        DoDrawText(Calc, Flags | DT_CALCRECT);
        int Dy = FLayout == tlBottom ? R.Height() - Calc.Height() : (R.Height() - Calc.Height()) / 2;
        R = R.Offset(0, Dy);
    }
    DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds()
{
    // Without AutoSize, or while loading, the bounds stay as they are.
    if (!FAutoSize || IsLoading()) return;
    // Measure on a scratch surface: a label has no DC of its own outside painting.
    gfx::Surface Scratch(1, 1);
    HDC DC = CreateSurfaceDC(&Scratch);
    TRect R = GetClientRect();
    {
        // The scope lends the scratch DC to the canvas and gives the canvas its own handle back at
        // the closing brace, before DeleteDC runs.
        TCanvasHandleScope Lent(*FCanvas, DC);
        // Alignment flags are left out because only the size of the text matters here.
        UINT Flags = DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? UINT(DT_WORDBREAK) : 0u);
        DoDrawText(R, Flags);
    }
    DeleteDC(DC);
    int X = FLeft;
    // A right-justified label keeps its right edge; with Left 10, Width 65 and a new width of 40,
    // X becomes 35.
    if (FAlignment == taRightJustify) X = FLeft + FWidth - R.Width();
    SetBounds(X, FTop, R.Width(), R.Height());
}

void TCustomLabel::CMTextChanged(TMessage&)
{
    // The repaint is queued before the size changes, because the text may redraw at the same size.
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message)
{
    // The base class handles the font change first, so the new font is in place before measuring.
    TGraphicControl::Dispatch(&Message);
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* AValue)
{
    if (FFocusControl == AValue) return;
    // Free notification is moved from the old control to the new one, so Notification below can
    // clear the pointer.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = AValue;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, bool Removing)
{
    TGraphicControl::Notification(AComponent, Removing);
    // A destroyed focus control leaves no dangling pointer behind.
    if (Removing && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::CMDialogChar(TWMKey Message)
{
    // The accelerator only works while the label is enabled, shows accelerators, matches the key
    // against its text, and has a focusable target.
    if (FFocusControl && FEnabled && FShowAccelChar && IsAccel(WORD(Message.CharCode), FText) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        // A result of 1 marks the dialog character as handled.
        Message.Result = 1;
    }
}

void TCustomLabel::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_DIALOGCHAR: CMDialogChar(TWMKey(M)); break;
    default: TGraphicControl::Dispatch(Message);
    }
}

const ClassInfo& TCustomLabel::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomLabel";
        I.Parent = &TGraphicControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomLabel::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TLabel::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TLabel";
        I.Parent = &TCustomLabel::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TLabel(Owner); };
        using L = TCustomLabel;
        // These defaults are the values a form file may leave out.
        I.Properties = {
            vclprops::Align(),
            EnumProp<L, TAlignment>("Alignment", &L::GetAlignment, &L::SetAlignment, taLeftJustify, &vclprops::AlignmentIdents()),
            vclprops::Anchors(),
            BoolProp<L>("AutoSize", &L::GetAutoSize, &L::SetAutoSize, true),
            vclprops::BiDiMode(),
            vclprops::Caption(),
            vclprops::Color(clBtnFace),
            vclprops::Constraints(),
            vclprops::DragMode(),
            vclprops::Enabled(),
            ComponentProp<L, TWinControl>("FocusControl", &L::GetFocusControl, &L::SetFocusControl),
            vclprops::Font(),
            EnumProp<L, TTextLayout>("Layout", &L::GetLayout, &L::SetLayout, tlTop, &IdentsOf<TextLayoutNames>()),
            vclprops::ParentColor(true),
            vclprops::ParentFont(),
            vclprops::ParentShowHint(),
            BoolProp<L>("ShowAccelChar", &L::GetShowAccelChar, &L::SetShowAccelChar, true),
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            BoolProp<L>("Transparent", &L::GetTransparent, &L::SetTransparent, false),
            vclprops::Visible(),
            BoolProp<L>("WordWrap", &L::GetWordWrap, &L::SetWordWrap, false),
            vclprops::OnClick(),
            vclprops::OnDblClick(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
            vclprops::OnMouseEnter(),
            vclprops::OnMouseLeave(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TLabel::GetClassInfo() const { return &StaticClassInfo(); }
