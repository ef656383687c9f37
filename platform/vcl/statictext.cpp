// SPDX-License-Identifier: MIT
// The static text: a windowed label (the platform's STATIC control). Left/centre/right text
// that wraps at spaces, '&' accelerators unless ShowAccelChar is off, a 1-pixel frame for
// sbsSingle or a 1-pixel sunken edge for sbsSunken; AutoSize fits the box to the text.
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <cstdint>

namespace {


} // namespace

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TWinControl(AOwner)
{
    // The base constructor has already set a style; these two flags are added to it, and 65 by 17
    // holds until a form file or program sets bounds.
    SetDefaultSize(65, 17);
    FControlStyle << csSetCaption << csReplicatable;
}

void TCustomStaticText::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue) return;
    // Alignment moves the text within the box but not its unwrapped extent, so only a repaint
    // follows, with no AdjustBounds.
    FAlignment = AValue;
    Invalidate();
}

void TCustomStaticText::SetAutoSize(bool AValue)
{
    if (FAutoSize == AValue) return;
    FAutoSize = AValue;
    // Turning AutoSize off leaves the box at its current size, since AdjustBounds returns at once
    // when FAutoSize is false.
    AdjustBounds();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle AValue)
{
    if (FBorderStyle == AValue) return;
    // The border style decides BorderWidth, which both the client area and the fitted size depend
    // on, so it needs a repaint and a refit.
    FBorderStyle = AValue;
    Invalidate();
    AdjustBounds();
}

void TCustomStaticText::SetShowAccelChar(bool AValue)
{
    if (FShowAccelChar == AValue) return;
    // ShowAccelChar toggles DT_NOPREFIX, which changes what is measured: with prefixes on, "&File"
    // is measured without its '&', and with them off the '&' is drawn and counted.
    FShowAccelChar = AValue;
    Invalidate();
    AdjustBounds();
}

void TCustomStaticText::SetFocusControl(TWinControl* AValue)
{
    if (FFocusControl == AValue) return;
    // The old target is unhooked so its later destruction no longer calls back here; the new one
    // is hooked so that Notification clears FFocusControl.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = AValue;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TCustomStaticText::Notification(TComponent* AComponent, bool Removing)
{
    TWinControl::Notification(AComponent, Removing);
    // The base class handles the notification first; only the focus control's own removal clears
    // the pointer, and other components are ignored.
    if (Removing && AComponent == FFocusControl) FFocusControl = nullptr;
}

TRect TCustomStaticText::GetClientRect() const
{
    int B = BorderWidth();
    // The border is taken off both sides, so a 65-pixel box with a 1-pixel border has a 63-pixel
    // client width; std::max keeps a box narrower than its frame at 0 instead of negative.
    return {0, 0, std::max(0, FWidth - 2 * B), std::max(0, FHeight - 2 * B)};
}

TPoint TCustomStaticText::ClientOffset() const
{
    int B = BorderWidth();
    return {B, B};
}

void TCustomStaticText::Loaded()
{
    TWinControl::Loaded();
    // AdjustBounds does nothing while loading, so the box is fitted once here, after every
    // property has been read.
    AdjustBounds();
}

UINT TCustomStaticText::TextFlags() const
{
    // Left alignment needs no flag of its own, so only centre and right add one.
    UINT Flags = DT_WORDBREAK | DT_EXPANDTABS;
    if (FAlignment == taCenter) Flags |= DT_CENTER;
    if (FAlignment == taRightJustify) Flags |= DT_RIGHT;
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    return Flags;
}

// Fits the box to the text's extent (without wrapping) plus the frame, keeping left and top.
void TCustomStaticText::AdjustBounds()
{
    if (IsLoading() || !FAutoSize) return;
    std::shared_ptr<gfx::Font> F = gfx::Font::Get(GetFont()->Description());
    // Empty text still gets one font line of height, so an empty auto-sized box is one line tall
    // plus its frame.
    gfx::Size Extent{0, F->Metrics().Height};
    if (!FText.empty()) {
        // DT_WORDBREAK is removed so the measurement gives the single-line width, and DT_CALCRECT
        // makes the layout measure without drawing.
        UINT Flags = (TextFlags() & ~UINT(DT_WORDBREAK)) | DT_CALCRECT;
        // The limits are so large that nothing is clipped while measuring; halving INT32_MAX keeps
        // sums based on them from overflowing.
        gfx::Rect R = gfx::LayoutText(*F, FText, INT32_MAX / 2, INT32_MAX / 2, Flags).Bounds;
        Extent = {R.Width(), R.Height()};
    }
    // B covers both sides: text measuring 40 by 13 with a 1-pixel border gives a 42 by 15 box at
    // the same left and top.
    int B = 2 * BorderWidth();
    SetBounds(FLeft, FTop, Extent.Width + B, Extent.Height + B);
}

void TCustomStaticText::PaintNonClient(HDC DC)
{
    // The frame is drawn over the whole window rectangle, in the border pixels that GetClientRect
    // leaves out.
    RECT R{0, 0, FWidth, FHeight};
    if (FBorderStyle == sbsSingle)
        FrameRect(DC, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
    else if (FBorderStyle == sbsSunken)
        DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT);
}

void TCustomStaticText::PaintWindow(HDC DC)
{
    RECT R = FromGfx(GetClientRect());
    // A new brush is made for each paint in the current colour and deleted straight after the
    // fill.
    HBRUSH Back = CreateSolidBrush(ColorToRGB(GetColor()));
    FillRect(DC, &R, Back);
    DeleteObject(Back);
    if (FText.empty()) return;

    HGDIOBJ OldFont = SelectObject(DC, GetFont()->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    UINT Flags = TextFlags();
    // A disabled box draws engraved text, and the font colour is not used in that case.
    if (GetEnabled()) {
        SetTextColor(DC, ColorToRGB(GetFont()->GetColor()));
        DrawTextA(DC, FText.c_str(), int(FText.size()), &R, Flags);
    } else {
        DrawEngravedTextA(DC, FText.c_str(), int(FText.size()), &R, Flags);
    }
    SelectObject(DC, OldFont);
}

void TCustomStaticText::CMTextChanged(TMessage& Message)
{
    // The base class handles the message first, so the text or font is already current when
    // AdjustBounds measures it.
    TWinControl::Dispatch(&Message);
    AdjustBounds();
    Invalidate();
}

void TCustomStaticText::CMFontChanged(TMessage& Message)
{
    TWinControl::Dispatch(&Message);
    AdjustBounds();
    Invalidate();
}

void TCustomStaticText::CMDialogChar(TWMKey Message)
{
    // The focus moves only when all of these hold: a focus control exists, the box is enabled,
    // accelerators are shown, the key matches the caption's accelerator, and the target can take
    // the focus.
    if (FFocusControl && FEnabled && FShowAccelChar && IsAccel(WORD(Message.CharCode), FText) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
    }
}

void TCustomStaticText::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_DIALOGCHAR: CMDialogChar(TWMKey(M)); break;
    default: TWinControl::Dispatch(Message);
    }
}

const ClassInfo& TCustomStaticText::StaticClassInfo()
{
    // The lambda runs once, on the first call; later calls return the same object.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomStaticText";
        I.Parent = &TWinControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomStaticText::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TStaticText::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TStaticText";
        I.Parent = &TCustomStaticText::StaticClassInfo();
        // Create lets a class found by name, for example through FindClass, make an instance owned
        // by Owner.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TStaticText(Owner); };
        using C = TCustomStaticText;
        namespace P = vclprops;
        // Where the field initialisers give these properties a value, the defaults here match
        // them: taLeftJustify, AutoSize true, sbsNone and ShowAccelChar true.
        I.Properties = {
            P::Align(),
            EnumProp<C, TAlignment>("Alignment", &C::GetAlignment, &C::SetAlignment, taLeftJustify, &P::AlignmentIdents()),
            P::Anchors(),
            BoolProp<C>("AutoSize", &C::GetAutoSize, &C::SetAutoSize, true),
            EnumProp<C, TStaticBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, sbsNone,
                                            &IdentsOf<StaticBorderStyleNames>()),
            P::Caption(),
            P::Color(clWindow),
            P::Enabled(),
            ComponentProp<C, TWinControl>("FocusControl", &C::GetFocusControl, &C::SetFocusControl),
            P::Font(),
            P::ParentColor(true),
            P::ParentFont(),
            P::ParentShowHint(),
            BoolProp<C>("ShowAccelChar", &C::GetShowAccelChar, &C::SetShowAccelChar, true),
            P::PopupMenu(),
            P::ShowHint(),
            P::TabOrder(),
            P::TabStop(false),
            P::Visible(),
            P::OnClick(),
            P::OnDblClick(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TStaticText::GetClassInfo() const { return &StaticClassInfo(); }
