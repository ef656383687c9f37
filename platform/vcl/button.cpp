// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

const ClassInfo& TButtonControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TButtonControl";
        I.Parent = &TWinControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TButtonControl::GetClassInfo() const { return &StaticClassInfo(); }

// A left press starts tracking and shows the button down. Other mouse buttons only reach the base
// handler.
void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FTracking = true;
        FPressed = true;
        Invalidate();
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

// While tracking, the pressed look follows the pointer. Leaving the client area raises the button
// and coming back lowers it again, with a repaint only when the state flips.
void TButtonControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FTracking) {
        bool Inside = GetClientRect().Contains(X, Y);
        if (Inside != FPressed) {
            FPressed = Inside;
            Invalidate();
        }
    }
    TWinControl::MouseMove(Shift, X, Y);
}

// The click fires only if the left button is released inside the control while still shown
// pressed. Released runs after the base MouseUp, so the mouse-up handling comes before the click.
void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    bool Fire = false;
    if (Button == mbLeft && FTracking) {
        FTracking = false;
        Fire = FPressed && GetClientRect().Contains(X, Y);
        FPressed = false;
        Invalidate();
    }
    TWinControl::MouseUp(Button, Shift, X, Y);
    if (Fire) Released();
}

void TButtonControl::KeyDown(WORD& Key, TShiftState Shift)
{
    // FSpaceDown makes auto-repeat harmless: holding space sets the pressed state once.
    if (Key == VK_SPACE && !FSpaceDown) {
        FSpaceDown = true;
        FPressed = true;
        Invalidate();
    }
    TWinControl::KeyDown(Key, Shift);
}

void TButtonControl::KeyUp(WORD& Key, TShiftState Shift)
{
    // A space release that follows a press fires Released wherever the mouse is. A release with no
    // matching press is ignored.
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        FPressed = false;
        Invalidate();
        Released();
    }
    TWinControl::KeyUp(Key, Shift);
}

void TButtonControl::DoEnter()
{
    Invalidate();
    TWinControl::DoEnter();
}

void TButtonControl::DoExit()
{
    // Losing focus cancels a space press without firing. A later space release therefore finds
    // FSpaceDown false and does nothing.
    FSpaceDown = false;
    FPressed = false;
    Invalidate();
    TWinControl::DoExit();
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    // The button tracks its own press; a click comes from a release over it or from the keyboard.
    FControlStyle >> csClickEvents;
    FControlStyle << csSetCaption << csDoubleClicks;
    SetDefaultSize(75, 25);
    FTabStop = true;
    FColor = clBtnFace;
    FParentColor = false;
}

// FActive marks the button that Enter will click. That is the focused button itself, or the
// default button when focus is on anything that is not a TButton, including no focus at all. For
// example, a default button is active while an edit has focus, but not while another button does.
void TButton::SetDefault(bool AValue)
{
    if (FDefault == AValue) return;
    FDefault = AValue;
    TCustomForm* F = GetParentForm();
    TWinControl* Focus = F ? F->GetActiveControl() : nullptr;
    FActive = Focus == this || (FDefault && !dynamic_cast<TButton*>(Focus));
    Invalidate();
}

void TButton::Click()
{
    // The form's modal result is set before the base Click runs.
    if (TCustomForm* F = GetParentForm()) F->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::CMDialogKey(TWMKey Message)
{
    // Enter belongs to the active button and Escape to a Cancel button. Either one is taken only
    // if the button can take focus.
    bool Mine = (Message.CharCode == VK_RETURN && FActive) || (Message.CharCode == VK_ESCAPE && FCancel);
    if (Mine && CanFocus()) {
        Click();
        Message.Result = 1;
    }
}

void TButton::CMDialogChar(TWMKey Message)
{
    // A character matching the accelerator in the caption clicks the button, under the same focus
    // condition.
    if (IsAccel(WORD(Message.CharCode), FText) && CanFocus()) {
        Click();
        Message.Result = 1;
    }
}

void TButton::CMFocusChanged(TMessage& Message)
{
    // LParam carries the newly focused control. The rule is the same one SetDefault uses, so the
    // default frame moves with focus, repainting only when FActive changes.
    auto* Focus = reinterpret_cast<TWinControl*>(Message.LParam);
    bool Active = Focus == this || (FDefault && !dynamic_cast<TButton*>(Focus));
    if (Active != FActive) {
        FActive = Active;
        Invalidate();
    }
}

void TButton::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_DIALOGKEY: CMDialogKey(TWMKey(M)); break;
    case CM_DIALOGCHAR: CMDialogChar(TWMKey(M)); break;
    case CM_FOCUSCHANGED: CMFocusChanged(M); break;
    // Messages other than the three handled above go to the base class.
    default: TButtonControl::Dispatch(Message);
    }
}

// The classic push button: a raised two-pixel edge, a black frame around the default button,
// a flat shadowed face while pressed, a dotted focus rectangle inside.
void TButton::PaintWindow(HDC DC)
{
    // Steps run in order: the face fill first, then the frame of the active button. R then shrinks
    // by one border width, so the edge, content and focus rectangle all sit inside the frame.
    RECT R = FromGfx(GetClientRect());
    const int Line = GetSystemMetrics(SM_CXBORDER);
    HBRUSH Face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(DC, &R, Face);
    if (FActive) {
        HBRUSH Black = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(DC, &R, Black);
        DeleteObject(Black);
        InflateRect(&R, -Line, -Line);
    }
    // A pressed button gets a single shadow frame instead of the raised edge.
    if (FPressed) {
        HBRUSH Shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        FrameRect(DC, &R, Shadow);
        DeleteObject(Shadow);
    } else {
        // DrawEdge draws on a copy, so R stays the face rectangle handed to PaintContent.
        RECT E = R;
        DrawEdge(DC, &E, EDGE_RAISED, BF_RECT);
    }
    PaintContent(DC, R);
    if (Focused()) {
        RECT F = R;
        // Inside the raised edge, a pixel of room away from it.
        const int Inset = GetSystemMetrics(SM_CXEDGE) + ScaleToScreen(1);
        InflateRect(&F, -Inset, -Inset);
        DrawFocusRect(DC, &F);
    }
}

void TButton::PaintContent(HDC DC, const RECT& Face)
{
    SelectObject(DC, FFont->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    RECT T = Face;
    const int Line = GetSystemMetrics(SM_CXBORDER);
    // A pressed button shifts its text one border width right and down, so the caption moves with
    // the flat face.
    if (FPressed) OffsetRect(&T, Line, Line);
    UINT Flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // Disabled text is drawn engraved instead of in the font colour.
    if (FEnabled) {
        SetTextColor(DC, ColorToRGB(FFont->GetColor()));
        DrawTextA(DC, FText.c_str(), -1, &T, Flags);
    } else {
        DrawEngravedTextA(DC, FText.c_str(), -1, &T, Flags);
    }
}

const ClassInfo& TButton::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TButton";
        I.Parent = &TButtonControl::StaticClassInfo();
        // Create builds a TButton for a given owner. The property list gives Cancel and Default a
        // default of false, ModalResult 0 and TabStop true.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TButton(Owner); };
        using B = TButton;
        I.Properties = {
            vclprops::Action(),
            vclprops::Anchors(),
            vclprops::BiDiMode(),
            BoolProp<B>("Cancel", &B::GetCancel, &B::SetCancel, false),
            vclprops::Caption(),
            vclprops::Constraints(),
            BoolProp<B>("Default", &B::GetDefault, &B::SetDefault, false),
            vclprops::DragMode(),
            vclprops::Enabled(),
            vclprops::Font(),
            IntProp<B, TModalResult>("ModalResult", &B::GetModalResult, &B::SetModalResult, 0),
            vclprops::ParentFont(),
            vclprops::ParentShowHint(),
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            vclprops::TabOrder(),
            vclprops::TabStop(true),
            vclprops::Visible(),
            vclprops::OnClick(),
            vclprops::OnEnter(),
            vclprops::OnExit(),
            vclprops::OnKeyDown(),
            vclprops::OnKeyPress(),
            vclprops::OnKeyUp(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TButton::GetClassInfo() const { return &StaticClassInfo(); }
