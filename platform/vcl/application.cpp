// SPDX-License-Identifier: MIT
// The application object: the message loop, input routing, timers and hints.
#include "platform/vcl/forms.h"

#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/hintwindow.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

TApplication* Application = nullptr;

namespace {
std::function<std::unique_ptr<drv::Driver>()>& DriverFactory()
{
    static std::function<std::unique_ptr<drv::Driver>()> Factory;
    return Factory;
}

constexpr uint64_t NoDeadline = UINT64_MAX;

UINT ButtonMessage(uint8_t Button, bool Down, bool Double)
{
    switch (Button) {
    case drv::mbRightButton: return Down ? (Double ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case drv::mbMiddleButton: return Down ? (Double ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default: return Down ? (Double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    }
}

drv::CursorShape ShapeOf(TCursor C)
{
    switch (C) {
    case crIBeam: return drv::CursorShape::IBeam;
    case crHandPoint: return drv::CursorShape::Hand;
    case crHourGlass: return drv::CursorShape::Wait;
    case crCross: return drv::CursorShape::Cross;
    case crSizeWE: case crHSplit: return drv::CursorShape::SizeWE;
    case crSizeNS: case crVSplit: return drv::CursorShape::SizeNS;
    case crNo: case crNoDrop: return drv::CursorShape::No;
    default: return drv::CursorShape::Arrow;
    }
}
} // namespace

void InitApplication()
{
    if (!Application) Application = new TApplication(nullptr);
}

void DoneApplication()
{
    delete Application;
    Application = nullptr;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    FHandleObject = std::make_unique<WindowHandle>();
}

TApplication::~TApplication()
{
    SetComponentStateItem(TComponentStateItem::csDestroying, true);
    CancelHint();
    // Forms and popups go before the driver their windows live in.
    DestroyComponents();
    for (TCustomForm* F : std::vector<TCustomForm*>(FForms)) delete F;
    FHintWindow.reset();
    auto& Hooks = GetUserHooks();
    Hooks = UserHooks{};
    FDriver.reset();
}

namespace {
bool& DriverStartedElsewhere()
{
    static bool Started = false;
    return Started;
}
} // namespace

void TApplication::SetDriverFactory(std::function<std::unique_ptr<drv::Driver>()> Factory, bool Started)
{
    DriverFactory() = std::move(Factory);
    DriverStartedElsewhere() = Started;
    // A message shown before Initialize waits for that driver too.
    if (Started && Application) Application->Initialize();
}

void TApplication::SetDriver(std::unique_ptr<drv::Driver> ADriver)
{
    FDriver = std::move(ADriver);
    auto& Hooks = GetUserHooks();
    Hooks.MessageBox = [](HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type) {
        return ShowMessageBox(Owner, Text, Caption, Type);
    };
    Hooks.GetCursorPos = [this](POINT* P) {
        gfx::Point C = FDriver->CursorPos();
        P->x = C.X;
        P->y = C.Y;
        return TRUE;
    };
    Hooks.SysColorsChanged = [this]() {
        // Every control of every form hears of it, then everything is painted anew.
        std::function<void(TControl*)> Tell = [&](TControl* C) {
            C->Perform(CM_SYSCOLORCHANGE);
            if (auto* W = dynamic_cast<TWinControl*>(C))
                for (int I = 0; I < W->ControlCount(); ++I) Tell(W->GetControl(I));
        };
        for (TCustomForm* F : std::vector<TCustomForm*>(FForms)) {
            Tell(F);
            F->Invalidate();
        }
    };
    Hooks.GetCapture = [this]() -> HWND {
        for (TControl* C = FCaptureControl; C; C = C->GetParent())
            if (auto* W = dynamic_cast<TWinControl*>(C)) return W->GetHandle();
        return nullptr;
    };
}

void TApplication::Initialize()
{
    if (FDriver || FAwaitingDriver) return;
    auto& Factory = DriverFactory();
    if (!Factory) throw Exception("No display driver is installed");
    if (DriverStartedElsewhere() && !FStartTaken) {
        // Taken once; after a failure the next Driver() asks the factory here, which says why.
        FAwaitingDriver = true;
        // A message before the driver is there waits for it, to show in a window if it can.
        GetUserHooks().MessageBox = [this](HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type) {
            if (Ready()) return ShowMessageBox(Owner, Text, Caption, Type);
            // Without a display, why there is none comes first.
            if (!FDriverFailure.empty()) MessageBoxToConsole(FDriverFailure.c_str(), FTitle.c_str());
            FDriverFailure.clear();
            return MessageBoxToConsole(Text, Caption);
        };
        return;
    }
    std::unique_ptr<drv::Driver> D;
    try {
        D = Factory();
    } catch (const std::exception& E) {
        // The driver's own words (which display it could not open) reach the user as any
        // other failure does.
        throw Exception(E.what());
    }
    SetDriver(std::move(D));
}

drv::Driver& TApplication::Driver()
{
    AwaitDriver();
    if (!FDriver) Initialize();
    AwaitDriver();
    return *FDriver;
}

void TApplication::AwaitDriver()
{
    if (!FAwaitingDriver) return;
    FAwaitingDriver = false;
    FStartTaken = true;
    std::unique_ptr<drv::Driver> D;
    try {
        D = DriverFactory()();
    } catch (const std::exception& E) {
        GetUserHooks().MessageBox = nullptr;
        throw Exception(E.what());
    }
    SetDriver(std::move(D));
}

drv::Driver* TApplication::Ready() const
{
    auto* Self = const_cast<TApplication*>(this);
    try {
        Self->AwaitDriver();
    } catch (const Exception& E) {
        Self->FDriverFailure = E.Message();
    }
    return FDriver.get();
}

bool TApplication::HasDriver() const
{
    return Ready() != nullptr;
}

AnsiString TApplication::GetExeName() const
{
    if (!FExeName.empty()) return FExeName;
    char Buf[4096];
    ssize_t N = readlink("/proc/self/exe", Buf, sizeof(Buf) - 1);
    return N > 0 ? AnsiString(Buf, size_t(N)) : AnsiString();
}

HWND TApplication::GetHandle()
{
    return FHandleObject.get();
}

// ---- Forms, timers, capture ----------------------------------------------------------------

void TApplication::AddForm(TCustomForm* Form)
{
    FForms.push_back(Form);
}

void TApplication::RemoveForm(TCustomForm* Form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), Form), FReleased.end());
    if (FMainForm == Form) FMainForm = nullptr;
    if (FActiveForm == Form) FActiveForm = nullptr;
    EndModal(Form);
}

TCustomForm* TApplication::FindForm(drv::WindowId Window) const
{
    for (TCustomForm* F : FForms)
        if (F->FWindow == Window) return F;
    return nullptr;
}

void TApplication::AddPopup(PopupWindow* Popup)
{
    FPopups.push_back(Popup);
}

void TApplication::RemovePopup(PopupWindow* Popup)
{
    FPopups.erase(std::remove(FPopups.begin(), FPopups.end(), Popup), FPopups.end());
}

PopupWindow* TApplication::FindPopup(drv::WindowId Window) const
{
    if (!Window) return nullptr;
    for (PopupWindow* P : FPopups)
        if (P->WindowId() == Window) return P;
    return nullptr;
}

PopupWindow* TApplication::InputPopup() const
{
    for (auto It = FPopups.rbegin(); It != FPopups.rend(); ++It)
        if ((*It)->IsVisible() && (*It)->TakesInput()) return *It;
    return nullptr;
}

void TApplication::DismissPopups()
{
    while (PopupWindow* P = InputPopup()) {
        P->Dismiss();
        if (P->IsVisible()) P->Hide();
    }
}

void TApplication::AddTimer(TTimer* Timer)
{
    if (std::find(FTimers.begin(), FTimers.end(), Timer) == FTimers.end()) FTimers.push_back(Timer);
}

void TApplication::RemoveTimer(TTimer* Timer)
{
    FTimers.erase(std::remove(FTimers.begin(), FTimers.end(), Timer), FTimers.end());
}

void TApplication::TimerChanged(TTimer*)
{
    if (FDriver) FDriver->Wake();
}

void TApplication::SetCaptureControl(TControl* AValue)
{
    if (FCaptureControl == AValue) return;
    TControl* Old = FCaptureControl;
    FCaptureControl = AValue;
    if (Ready()) {
        TCustomForm* F = AValue ? AValue->GetParentForm() : Old ? Old->GetParentForm() : nullptr;
        if (F && F->FWindow) FDriver->CaptureMouse(F->FWindow, AValue != nullptr);
    }
    if (Old) Old->Perform(WM_CAPTURECHANGED);
}

void TApplication::ControlDestroying(TControl* Control)
{
    if (FCaptureControl == Control) FCaptureControl = nullptr;
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FLButtonDownControl == Control) FLButtonDownControl = nullptr;
    if (FHintControl == Control) CancelHint();
    FPosted.erase(std::remove_if(FPosted.begin(), FPosted.end(), [&](const Posted& P) { return P.Target == Control; }),
                  FPosted.end());
}

void TApplication::PostMessage(TControl* Target, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    FPosted.push_back({Target, TMessage{Msg, WParam, LParam, 0}});
    if (FDriver) FDriver->Wake();
}

void TApplication::BeginModal(TCustomForm* Form)
{
    FModalStack.push_back(Form);
}

void TApplication::EndModal(TCustomForm* Form)
{
    auto It = std::find(FModalStack.begin(), FModalStack.end(), Form);
    if (It == FModalStack.end()) return;
    FModalStack.erase(It);
}

void TApplication::ActivateForm(TCustomForm* Form)
{
    if (FActiveForm == Form) return;
    TCustomForm* Old = FActiveForm;
    FActiveForm = Form;
    if (Old) {
        Old->OnDeactivate(Old);
        if (Old->FActiveControl) Old->FActiveControl->Invalidate();
    }
    if (Form) {
        if (Ready() && Form->FWindow) FDriver->Activate(Form->FWindow);
        Form->OnActivate(Form);
        if (Form->FActiveControl) Form->FActiveControl->Invalidate();
    }
}

void TApplication::FormHidden(TCustomForm* Form)
{
    DismissPopups();
    if (FHintControl && FHintControl->GetParentForm() == Form) CancelHint();
    if (FMouseControl && FMouseControl->GetParentForm() == Form) FMouseControl = nullptr;
    if (FCaptureControl && FCaptureControl->GetParentForm() == Form) SetCaptureControl(nullptr);
    if (FActiveForm != Form) return;
    // The window below takes over: the modal form underneath, or the main form.
    TCustomForm* Next = nullptr;
    for (auto It = FModalStack.rbegin(); It != FModalStack.rend(); ++It)
        if (*It != Form && (*It)->GetVisible()) {
            Next = *It;
            break;
        }
    if (!Next && FMainForm && FMainForm != Form && FMainForm->GetVisible()) Next = FMainForm;
    FActiveForm = nullptr;
    if (Next) ActivateForm(Next);
}

void TApplication::PostRelease(TCustomForm* Form)
{
    if (std::find(FReleased.begin(), FReleased.end(), Form) == FReleased.end()) FReleased.push_back(Form);
    if (FDriver) FDriver->Wake();
}

TCustomForm* TApplication::ActiveForm() const
{
    if (!FModalStack.empty()) return FModalStack.back();
    return FActiveForm;
}

bool TApplication::InputAllowed(TCustomForm* Form) const
{
    return FModalStack.empty() || Form == FModalStack.back();
}

TShiftState TApplication::CurrentShiftState() const
{
    TShiftState S;
    if (FModifiers & drv::modShift) S << ssShift;
    if (FModifiers & drv::modCtrl) S << ssCtrl;
    if (FModifiers & drv::modAlt) S << ssAlt;
    if (FMouseButtons & (1u << drv::mbLeftButton)) S << ssLeft;
    if (FMouseButtons & (1u << drv::mbRightButton)) S << ssRight;
    if (FMouseButtons & (1u << drv::mbMiddleButton)) S << ssMiddle;
    return S;
}

void TApplication::SafeCall(const std::function<void()>& Fn)
{
    try {
        Fn();
    } catch (const Exception& E) {
        ShowException(E);
    } catch (const std::exception& E) {
        ShowException(Exception(E.what()));
    }
}

void TApplication::ShowException(const Exception& E)
{
    MessageBoxA(nullptr, E.Message().c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}

// ---- The loop ----------------------------------------------------------------------------------

void TApplication::Run()
{
    if (FMainForm && FAwaitingDriver) SafeCall([this] { FMainForm->PrepareWindow(); });
    // A driver that could not start ends the program here, as it would have in Initialize.
    AwaitDriver();
    if (!FMainForm) return;
    SafeCall([this] { FMainForm->Show(); });
    while (!FTerminated) HandleMessage();
}

void TApplication::ProcessMessages()
{
    drv::InputEvent E;
    DeliverPosted();
    while (!FTerminated && Driver().WaitEvent(E, FDriver->Now())) {
        SafeCall([&] { HandleInput(E); });
        DeliverPosted();
    }
    FireTimers();
    DeliverPosted();
    PaintAll();
}

void TApplication::HandleMessage()
{
    DeliverPosted();
    PaintAll();
    drv::InputEvent E;
    if (Driver().WaitEvent(E, NextDeadline())) {
        SafeCall([&] { HandleInput(E); });
        // Take what else is waiting before painting again.
        while (!FTerminated && FDriver->WaitEvent(E, FDriver->Now())) {
            SafeCall([&] { HandleInput(E); });
            DeliverPosted();
        }
    }
    FireTimers();
    DeliverPosted();
    PaintAll();
    OnIdle(this);
}

uint64_t TApplication::NextDeadline() const
{
    uint64_t D = NoDeadline;
    for (TTimer* T : FTimers)
        if (T->Active()) D = std::min(D, T->DueAt());
    if (FHintDue) D = std::min(D, FHintDue);
    if (FHintHideAt) D = std::min(D, FHintHideAt);
    if (!FPosted.empty() || !FReleased.empty()) D = FDriver->Now();
    return D;
}

void TApplication::FireTimers()
{
    uint64_t Now = FDriver->Now();
    for (TTimer* T : std::vector<TTimer*>(FTimers)) {
        if (std::find(FTimers.begin(), FTimers.end(), T) == FTimers.end()) continue;
        if (T->Active() && T->DueAt() <= Now) SafeCall([&] { T->Fire(Now); });
    }
    UpdateHint();
}

void TApplication::DeliverPosted()
{
    while (!FPosted.empty()) {
        Posted P = FPosted.front();
        FPosted.pop_front();
        SafeCall([&] { P.Target->Perform(P.Msg.Msg, P.Msg.WParam, P.Msg.LParam); });
    }
    while (!FReleased.empty()) {
        TCustomForm* F = FReleased.back();
        FReleased.pop_back();
        delete F;
    }
}

void TApplication::PaintAll()
{
    for (TCustomForm* F : std::vector<TCustomForm*>(FForms))
        if (F->NeedsPaint()) SafeCall([&] { F->PaintPending(); });
    for (PopupWindow* P : std::vector<PopupWindow*>(FPopups))
        if (P->NeedsPaint()) SafeCall([&] { P->PaintNow(); });
}

// ---- Input ---------------------------------------------------------------------------------------

void TApplication::HandleInput(const drv::InputEvent& E)
{
    if (E.Kind == drv::InputKind::Quit) {
        Terminate();
        return;
    }
    if (PopupWindow* P = FindPopup(E.Window)) {
        HandlePopupInput(P, E);
        return;
    }
    TCustomForm* Form = FindForm(E.Window);
    if (!Form) return;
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
        case drv::InputKind::FocusOut: case drv::InputKind::Minimized:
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
    case drv::InputKind::Resized: {
        TRect I = Form->FrameInsets();
        Form->SetBounds(Form->FLeft, Form->FTop, E.Width + I.Left + I.Right, E.Height + I.Top + I.Bottom);
        Form->InvalidateFormRect(Form->GetClientRect());
        break;
    }
    case drv::InputKind::Moved: {
        TRect I = Form->FrameInsets();
        Form->FLeft = E.X - I.Left;
        Form->FTop = E.Y - I.Top;
        break;
    }
    case drv::InputKind::Exposed: case drv::InputKind::Restored:
        Form->InvalidateFormRect(Form->GetClientRect());
        break;
    case drv::InputKind::FocusIn:
        if (InputAllowed(Form)) ActivateForm(Form);
        else if (Ready() && !FModalStack.empty() && FModalStack.back()->FWindow) FDriver->Activate(FModalStack.back()->FWindow);
        break;
    case drv::InputKind::FocusOut:
        CancelHint();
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
    case drv::InputKind::MouseLeave:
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
    TControl* Under = Form->DeepControlAtPos(P, false);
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
            TControl* Now = Form->DeepControlAtPos(P, false);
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
    if (E.Kind == drv::InputKind::KeyUp) {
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
    if (Alt && !Ctrl && ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z'))) {
        TMessage M{CM_DIALOGCHAR, WPARAM(AnsiLowerChar(char(Key))), 0x20000000, 0};
        std::vector<TControl*> All;
        std::function<void(TWinControl*)> Collect = [&](TWinControl* W) {
            for (int I = 0; I < W->ControlCount(); ++I) {
                All.push_back(W->GetControl(I));
                if (auto* C = dynamic_cast<TWinControl*>(W->GetControl(I))) Collect(C);
            }
        };
        Collect(Form);
        for (TControl* C : All)
            if (C->IsShowing() && C->GetEnabled()) {
                C->WndProc(M);
                if (M.Result) return;
            }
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
    for (char Ch : Bytes) {
        TWinControl* Focus = Form->GetActiveControl();
        TWinControl* Target = Focus ? Focus : Form;
        Target->Perform(WM_CHAR, WPARAM(uint8_t(Ch)));
    }
}

// ---- Hints ------------------------------------------------------------------------------------

THintWindow* TApplication::GetHintWindow() const
{
    return FHintWindow && FHintWindow->IsVisible() ? FHintWindow.get() : nullptr;
}

void TApplication::CancelHint()
{
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintControl = nullptr;
    FHintDue = 0;
    FHintHideAt = 0;
    FHintActive = false;
}

void TApplication::UpdateHint()
{
    if (!Ready()) return;
    TControl* C = FMouseControl;
    while (C && C->GetHint().empty()) C = C->GetParent();
    if (FMouseButtons || InputPopup()) C = nullptr;
    if (C != FHintControl) {
        // Once a hint has shown, the next control's follows after the short pause.
        bool Active = FHintActive && FMouseControl;
        CancelHint();
        FHintActive = Active;
        FHintControl = C;
        if (C && FShowHint && C->GetShowHint())
            FHintDue = FDriver->Now() + uint64_t(Active ? FHintShortPause : FHintPause);
        return;
    }
    uint64_t Now = FDriver->Now();
    if (FHintHideAt && Now >= FHintHideAt) {
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintHideAt = 0;
        return;
    }
    if (!FHintDue || Now < FHintDue || !FHintControl) return;
    FHintDue = 0;
    if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>();
    AnsiString Text = FHintControl->GetHint();
    TRect R = FHintWindow->CalcHintRect(300, Text);
    // Below the pointer's arrow, or above the pointer where the screen ends.
    gfx::Point Cur = FDriver->CursorPos();
    gfx::Rect Scr = FDriver->ScreenBounds();
    int Y = Cur.Y + 20;
    if (Y + R.Height() > Scr.Bottom) Y = Cur.Y - R.Height() - 4;
    FHintWindow->ActivateHint(R.Offset(Cur.X, Y), Text);
    FHintHideAt = Now + uint64_t(FHintHidePause);
    FHintActive = true;
}

const ClassInfo& TApplication::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TApplication";
        I.Parent = &TComponent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TApplication::GetClassInfo() const { return &StaticClassInfo(); }
