// SPDX-License-Identifier: MIT
// The application's input routing: driver input records become the messages the original
// platform sends (capture from press to release, enter/leave, double clicks, focus on press,
// keys, dialog keys and accelerators), and pointer records of popup windows go to the popup.
#include "platform/vcl/forms.h"

#include "platform/vcl/menus.h"
#include "platform/vcl/popupwindow.h"

#include <functional>
#include <vector>

namespace {

UINT ButtonMessage(uint8_t Button, bool Down, bool Double)
{
    switch (Button) {
    case drv::mbRightButton: return Down ? (Double ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case drv::mbMiddleButton: return Down ? (Double ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default: return Down ? (Double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    }
}

drv::PointerShape ShapeOf(TCursor C)
{
    switch (C) {
    case crIBeam: return drv::PointerShape::IBeam;
    case crHandPoint: return drv::PointerShape::Hand;
    case crHourGlass: return drv::PointerShape::Wait;
    case crCross: return drv::PointerShape::Cross;
    case crSizeWE: case crHSplit: return drv::PointerShape::SizeWE;
    case crSizeNS: case crVSplit: return drv::PointerShape::SizeNS;
    case crNo: case crNoDrop: return drv::PointerShape::No;
    default: return drv::PointerShape::Arrow;
    }
}

} // namespace

void TApplication::HandleInput(const drv::InputEvent& E)
{
    if (E.Kind == drv::InputKind::Quit) {
        Terminate();
        return;
    }
    PopupWindow* Under = FindPopup(E.Window);
    // Keys go to the open menu whichever window the server gave them to: a popup that got the
    // focus anyway (another client's doing) still hears Escape.
    const bool Keys = E.Kind == drv::InputKind::KeyDown || E.Kind == drv::InputKind::KeyUp ||
                      E.Kind == drv::InputKind::Text;
    if (Under && !(Keys && InputPopup())) {
        HandlePopupInput(Under, E);
        return;
    }
    TCustomForm* Form = Under ? nullptr : FindForm(E.Window);
    // Keys the server gave no window of ours (the focus follows the pointer) still reach an open
    // menu, and a press outside all of them (the desktop, where no manager runs) closes it.
    if (!Form && !Under && !((Keys || E.Kind == drv::InputKind::MouseDown) && InputPopup())) return;
    // Alt pressed and released with nothing between selects the menu bar.
    if (E.Kind == drv::InputKind::KeyDown) FAltTapped = E.Key == VK_MENU && (E.Repeat ? FAltTapped : !InputPopup());
    if (E.Kind == drv::InputKind::MouseDown) FAltTapped = false;
    // The menu bar hears the pointer over it first, a drop-down of its own open or not.
    const bool Mouse = E.Kind == drv::InputKind::MouseMove || E.Kind == drv::InputKind::MouseDown ||
                       E.Kind == drv::InputKind::MouseUp || E.Kind == drv::InputKind::MouseLeave;
    if (Mouse && Form && Form->GetMenu() && !FCaptureControl && InputAllowed(Form) && Form->GetMenu()->BarMouse(E)) {
        FModifiers = E.Modifiers;
        UpdateMouseControl(nullptr);
        return;
    }
    // An open menu takes the keyboard; a press anywhere else closes it and goes no further.
    if (PopupWindow* P = InputPopup()) {
        switch (E.Kind) {
        case drv::InputKind::KeyDown:
            FModifiers = E.Modifiers;
            P->KeyDown(E.Key, E.Modifiers);
            return;
        case drv::InputKind::KeyUp:
            FModifiers = E.Modifiers;
            return;
        case drv::InputKind::Text:
            for (char Ch : Utf8ToCp1252(E.Text))
                if (P->IsVisible()) P->KeyChar(Ch);
            return;
        case drv::InputKind::MouseDown: case drv::InputKind::MouseWheel:
            DismissPopups();
            return;
        case drv::InputKind::FocusLost: case drv::InputKind::Minimized:
            DismissPopups();
            break;
        default: break;
        }
    }
    switch (E.Kind) {
    case drv::InputKind::MouseMove: case drv::InputKind::MouseDown: case drv::InputKind::MouseUp:
    case drv::InputKind::MouseWheel: case drv::InputKind::MouseLeave:
        FModifiers = E.Modifiers;
        if (E.Kind == drv::InputKind::MouseLeave) {
            if (!FCaptureControl) UpdateMouseControl(nullptr);
            return;
        }
        if (!InputAllowed(Form)) {
            if (E.Kind == drv::InputKind::MouseDown) MessageBeep(0);
            return;
        }
        HandleMouse(Form, E);
        break;
    case drv::InputKind::KeyDown: case drv::InputKind::KeyUp:
        FModifiers = E.Modifiers;
        if (TCustomForm* A = ActiveForm()) Form = A;
        HandleKey(Form, E);
        break;
    case drv::InputKind::Text:
        if (TCustomForm* A = ActiveForm()) Form = A;
        HandleText(Form, E);
        break;
    case drv::InputKind::CloseRequest:
        if (InputAllowed(Form)) Form->Perform(WM_CLOSE);
        break;
    case drv::InputKind::Resized:
        Form->WindowResized(E.Width, E.Height);
        break;
    case drv::InputKind::Moved: {
        TRect I = Form->FrameInsets();
        Form->FLeft = E.X - I.Left;
        Form->FTop = E.Y - I.Top;
        break;
    }
    case drv::InputKind::Exposed:
        Form->InvalidateFormRect(Form->SurfaceRect());
        break;
    case drv::InputKind::Restored:
        Form->InvalidateFormRect(Form->SurfaceRect());
        Form->WindowStateChanged(wsNormal);
        break;
    case drv::InputKind::Minimized: Form->WindowStateChanged(wsMinimized); break;
    case drv::InputKind::Maximized: Form->WindowStateChanged(wsMaximized); break;
    case drv::InputKind::FocusGained:
        if (InputAllowed(Form)) ActivateForm(Form);
        else if (Ready() && !FModalStack.empty() && FModalStack.back()->FWindow) FDriver->Activate(FModalStack.back()->FWindow);
        break;
    case drv::InputKind::FocusLost:
        CancelHint();
        if (Form->GetMenu()) Form->GetMenu()->CancelMenu();
        break;
    case drv::InputKind::Destroyed:
        FormHidden(Form);
        Form->WindowLost();
        break;
    default: break;
    }
}

void TApplication::HandlePopupInput(PopupWindow* Popup, const drv::InputEvent& E)
{
    switch (E.Kind) {
    case drv::InputKind::Exposed:
        Popup->Invalidate();
        break;
    case drv::InputKind::MouseMove: case drv::InputKind::MouseDown: case drv::InputKind::MouseUp:
    case drv::InputKind::MouseLeave: case drv::InputKind::MouseWheel:
        FModifiers = E.Modifiers;
        if (E.Kind == drv::InputKind::MouseDown) FMouseButtons |= 1u << E.Button;
        if (E.Kind == drv::InputKind::MouseUp) FMouseButtons &= ~(1u << E.Button);
        // The pointer is over no control of a form now.
        if (!FCaptureControl) UpdateMouseControl(nullptr);
        Popup->MouseInput(E);
        break;
    default: break;
    }
}

void TApplication::UpdateMouseControl(TControl* Target)
{
    if (FMouseControl == Target) return;
    TControl* Old = FMouseControl;
    FMouseControl = Target;
    if (Old) Old->Perform(CM_MOUSELEAVE);
    if (Target && FMouseControl == Target) Target->Perform(CM_MOUSEENTER);
}

void TApplication::HandleMouse(TCustomForm* Form, const drv::InputEvent& E)
{
    TPoint P{E.X, E.Y};
    TControl* Under = Form->DeepControlAtPos(Form->FormToClient(P), false);
    if (!Under) Under = Form;
    // While a control holds the mouse, no other is entered; the one under the pointer is
    // entered when the capture ends.
    UpdateMouseControl(FCaptureControl && FCaptureControl != Under ? nullptr : Under);
    if (FMouseControl) FDriver->SetCursor(ShapeOf(FMouseControl->GetCursor()));

    TControl* Target = FCaptureControl && FCaptureControl->GetParentForm() == Form ? FCaptureControl : Under;
    WPARAM Keys = 0;
    if (FModifiers & drv::modShift) Keys |= MK_SHIFT;
    if (FModifiers & drv::modCtrl) Keys |= MK_CONTROL;

    if (E.Kind == drv::InputKind::MouseWheel) {
        CancelHint();
        WPARAM W = Keys | (WPARAM(uint16_t(int16_t(E.WheelDelta * 120))) << 16);
        for (TControl* C = Under; C; C = C->GetParent())
            if (C->Perform(WM_MOUSEWHEEL, W, MakeMousePos(E.X, E.Y)) != 0) break;
        return;
    }

    uint32_t Bit = 1u << E.Button;
    if (E.Kind == drv::InputKind::MouseDown) {
        CancelHint();
        FHintDue = 0;
        bool First = FMouseButtons == 0;
        FMouseButtons |= Bit;
        if (First) Target = Under;
        // A press focuses the first focusable windowed control at or above the pointer.
        for (TControl* C = Target; C; C = C->GetParent()) {
            auto* W = dynamic_cast<TWinControl*>(C);
            if (!W || W == Form) continue;
            if (W->GetTabStop() && W->CanFocus()) {
                if (E.Button == drv::mbLeftButton) {
                    W->FControlState << csLButtonDown;
                    FLButtonDownControl = W;
                }
                if (!W->Focused()) {
                    ActivateForm(Form);
                    W->SetFocus();
                }
                break;
            }
        }
        if (FCaptureControl == nullptr && First) SetCaptureControl(Target);
    } else if (E.Kind == drv::InputKind::MouseUp) {
        FMouseButtons &= ~Bit;
        // Cleared here, not with the capture: a control that releases its capture itself on
        // WM_LBUTTONUP would keep the mark, and a later Tab into it would count as a click.
        if (E.Button == drv::mbLeftButton && FLButtonDownControl) {
            FLButtonDownControl->FControlState >> csLButtonDown;
            FLButtonDownControl = nullptr;
        }
    }
    for (uint8_t B = drv::mbLeftButton; B <= drv::mbRightButton; ++B)
        if (FMouseButtons & (1u << B))
            Keys |= B == drv::mbLeftButton ? MK_LBUTTON : B == drv::mbRightButton ? MK_RBUTTON : MK_MBUTTON;

    TPoint L = Target->FormToClient(P);
    LPARAM Pos = MakeMousePos(L.X, L.Y);
    switch (E.Kind) {
    case drv::InputKind::MouseMove:
        Target->Perform(WM_MOUSEMOVE, Keys, Pos);
        // The move may have changed the shape the control asks for (a divider under the pointer).
        if (FMouseControl) FDriver->SetCursor(ShapeOf(FMouseControl->GetCursor()));
        UpdateHint();
        break;
    case drv::InputKind::MouseDown: {
        bool Double = E.Clicks >= 2 && Target->GetControlStyle().Contains(csDoubleClicks);
        Target->Perform(ButtonMessage(E.Button, true, Double), Keys, Pos);
        break;
    }
    case drv::InputKind::MouseUp: {
        TControl* T = Target;
        T->Perform(ButtonMessage(E.Button, false, false), Keys, Pos);
        if (FMouseButtons == 0) {
            // The target may be gone by now; only touch it through the application's records.
            if (FCaptureControl) SetCaptureControl(nullptr);
            // The release may have been over another control: it is entered now. The one
            // under the pointer is looked up again, as the handlers may have changed the form.
            TControl* Now = Form->DeepControlAtPos(Form->FormToClient(P), false);
            UpdateMouseControl(Now ? Now : Form);
        }
        break;
    }
    default: break;
    }
}

void TApplication::HandleKey(TCustomForm* Form, const drv::InputEvent& E)
{
    CancelHint();
    FHintDue = 0;
    TWinControl* Focus = Form->GetActiveControl();
    TWinControl* Target = Focus ? Focus : Form;
    WPARAM Key = E.Key;
    TMainMenu* Bar = Form->GetMenu();
    if (E.Kind == drv::InputKind::KeyUp) {
        if (Key == VK_MENU && FAltTapped && Bar) {
            FAltTapped = false;
            Bar->ToggleSelected();
            return;
        }
        Target->Perform(WM_KEYUP, Key);
        return;
    }
    bool Alt = E.Modifiers & drv::modAlt;
    bool Ctrl = E.Modifiers & drv::modCtrl;
    bool Shift = E.Modifiers & drv::modShift;
    if (Alt && Key == VK_F4) {
        Form->Perform(WM_CLOSE);
        return;
    }
    // The selected bar's keys and F10, before any control's.
    if (Bar && Bar->BarKeyDown(WORD(Key), CurrentShiftState())) return;
    // Shortcuts of the form's menu come before the focused control sees the key, as the classic
    // form's IsShortCut runs ahead of the key events.
    if (Bar && Bar->IsShortCut(ShortCut(WORD(Key), CurrentShiftState()))) return;
    if (Alt && !Ctrl && ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z'))) {
        // The controls' accelerators first (a label's focus control, a button's caption); only
        // a letter that no enabled, showing control claims goes to the menu bar, as the window
        // system's menu hears a system character only when the window passes it on.
        TMessage M{CM_DIALOGCHAR, WPARAM(AnsiLowerChar(char(Key))), 0x20000000, 0};
        std::vector<TControl*> All;
        std::function<void(TWinControl*)> Collect = [&](TWinControl* W) {
            for (int I = 0; I < W->ControlCount(); ++I) {
                TControl* C = W->GetControl(I);
                // What lies in a hidden or disabled container is neither shown nor usable.
                if (!C->GetVisible() || !C->GetEnabled()) continue;
                All.push_back(C);
                if (auto* Inner = dynamic_cast<TWinControl*>(C)) Collect(Inner);
            }
        };
        Collect(Form);
        for (TControl* C : All)
            if (C->IsShowing() && C->GetEnabled()) {
                C->WndProc(M);
                if (M.Result) return;
            }
        if (Bar) Bar->OpenAccel(char(Key));
        return;
    }
    // The Menu key and Shift+F10 ask the focused control for its context menu.
    if ((Key == VK_APPS && !Alt && !Ctrl) || (Key == VK_F10 && Shift && !Alt && !Ctrl)) {
        Target->Perform(WM_CONTEXTMENU, 0, MakeMousePos(-1, -1));
        return;
    }
    LRESULT Code = Target->Perform(WM_GETDLGCODE, Key);
    if (Key == VK_TAB && !Ctrl && !(Code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
        Form->SelectNext(Focus, !Shift, true);
        return;
    }
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && !(Code & DLGC_WANTALLKEYS)) {
        if (Form->Perform(CM_DIALOGKEY, Key)) return;
    }
    // Ctrl+Tab and Ctrl+PageDown/PageUp switch the pages around the focus.
    if (Ctrl && (Key == VK_TAB || Key == VK_NEXT || Key == VK_PRIOR) && !(Code & DLGC_WANTALLKEYS)) {
        if (Form->Perform(CM_DIALOGKEY, Key)) return;
    }
    TMessage M{WM_KEYDOWN, Key, 0, 0};
    Target->WndProc(M);
    if (M.Result != 0 || M.WParam == 0) return;
    // Keys that the original platform also turns into characters.
    char Ch = Key == VK_RETURN ? 13 : Key == VK_BACK ? 8 : Key == VK_ESCAPE ? 27 : Key == VK_TAB ? 9 : 0;
    if (Ch && !Ctrl && !Alt && Form->GetActiveControl() == Focus) Target->Perform(WM_CHAR, WPARAM(uint8_t(Ch)));
}

void TApplication::HandleText(TCustomForm* Form, const drv::InputEvent& E)
{
    CancelHint();
    FHintDue = 0;
    AnsiString Bytes = Utf8ToCp1252(E.Text);
    if (TMainMenu* Bar = Form->GetMenu(); Bar && Bar->IsActive()) {
        for (char Ch : Bytes) Bar->BarChar(Ch);
        return;
    }
    for (char Ch : Bytes) {
        TWinControl* Focus = Form->GetActiveControl();
        TWinControl* Target = Focus ? Focus : Form;
        Target->Perform(WM_CHAR, WPARAM(uint8_t(Ch)));
    }
}
