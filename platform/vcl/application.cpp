// SPDX-License-Identifier: MIT
// The application object: start-up, forms and popups, the message loop, timers and hints;
// input routing is in application_input.cpp.
#include "platform/vcl/forms.h"
#include "platform/vcl/screen.h"

#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/hintwindow.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

// Created by InitApplication and deleted by DoneApplication; the screen size, the destructor's
// cleanup and the hooks all read it through this pointer.
TApplication* Application = nullptr;

namespace {
// A function-local static, so the factory exists on first use whatever the order of static
// initialisation; SetDriverFactory fills it, and Initialize and AwaitDriver call it.
std::function<std::unique_ptr<drv::Driver>()>& DriverFactory()
{
    static std::function<std::unique_ptr<drv::Driver>()> Factory;
    return Factory;
}

// The wait deadline when nothing is pending; NextDeadline only lowers it with std::min.
constexpr uint64_t NoDeadline = UINT64_MAX;
} // namespace

namespace {
TScreen TheScreen;
}
TScreen* const Screen = &TheScreen;

int TScreen::GetWidth() const
{
    // Zero with no application or driver. HasDriver goes through Ready, which may start a deferred
    // driver here; a failed start is recorded, not thrown, so the width is then 0.
    return Application && Application->HasDriver() ? Application->Driver().ScreenBounds().Width() : 0;
}

int TScreen::GetHeight() const
{
    return Application && Application->HasDriver() ? Application->Driver().ScreenBounds().Height() : 0;
}

void InitApplication()
{
    // Calling it again keeps the existing application.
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
    // The hint window's handle is released while the driver still exists.
    CancelHint();
    // Forms and popups go before the driver their windows live in.
    DestroyComponents();
    // Iterates a copy, so the loop does not depend on FForms staying unchanged while forms are
    // deleted.
    for (TCustomForm* F : std::vector<TCustomForm*>(FForms)) delete F;
    FHintWindow.reset();
    auto& Hooks = GetUserHooks();
    // The hooks capture this and read FDriver, so they are cleared before the driver and the
    // application go.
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
    // With Started, Initialize defers the factory call to AwaitDriver rather than calling it at
    // once.
    DriverStartedElsewhere() = Started;
    // A message shown before Initialize waits for that driver too.
    if (Started && Application) Application->Initialize();
}

void TApplication::SetDriver(std::unique_ptr<drv::Driver> ADriver)
{
    // Replaces the message box, cursor, colour and capture hooks with ones that use this driver.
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
        // Walks up from the capture control to the nearest windowed one; a captured graphic
        // control inside a panel yields the panel's handle.
        for (TControl* C = FCaptureControl; C; C = C->GetParent())
            if (auto* W = dynamic_cast<TWinControl*>(C)) return W->GetHandle();
        return nullptr;
    };
}

void TApplication::Initialize()
{
    // Does nothing once a driver exists or its deferred start is pending.
    if (FDriver || FAwaitingDriver) return;
    auto& Factory = DriverFactory();
    if (!Factory) throw Exception("No display driver is installed");
    if (DriverStartedElsewhere() && !FStartTaken) {
        // Taken once; after a failure the next Driver() asks the factory here, which says why.
        FAwaitingDriver = true;
        // A message before the driver is there waits for it, to show in a window if it can.
        GetUserHooks().MessageBox = [this](HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type) {
            // Ready runs the pending start; on failure it stores the reason in FDriverFailure and
            // returns null.
            if (Ready()) return ShowMessageBox(Owner, Text, Caption, Type);
            // Without a display, why there is none comes first.
            if (!FDriverFailure.empty()) MessageBoxToConsole(FDriverFailure.c_str(), FTitle.c_str());
            // Cleared so the failure is printed only once, before the first message that needs it.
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
    // The first call completes a start Initialize left pending. If there is still no driver,
    // Initialize either creates one or only marks the start as pending, which the second call
    // completes; when the factory is missing or throws, an Exception leaves this method instead.
    AwaitDriver();
    if (!FDriver) Initialize();
    AwaitDriver();
    return *FDriver;
}

void TApplication::AwaitDriver()
{
    if (!FAwaitingDriver) return;
    // Cleared before the factory runs, so a throwing factory is not retried here; FStartTaken
    // makes a later Initialize call the factory directly.
    FAwaitingDriver = false;
    FStartTaken = true;
    std::unique_ptr<drv::Driver> D;
    try {
        D = DriverFactory()();
    } catch (const std::exception& E) {
        // The waiting MessageBox hook is removed, so later messages no longer go through it.
        GetUserHooks().MessageBox = nullptr;
        throw Exception(E.what());
    }
    SetDriver(std::move(D));
}

drv::Driver* TApplication::Ready() const
{
    // Ready is const but may complete the driver start, which changes members.
    auto* Self = const_cast<TApplication*>(this);
    try {
        Self->AwaitDriver();
    } catch (const Exception& E) {
        // Swallowed here: callers only learn there is no driver, and the waiting hook shows the
        // reason.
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
    // readlink does not terminate the buffer, so the string is built from its returned length; -1
    // or 0 gives an empty name.
    ssize_t N = readlink("/proc/self/exe", Buf, sizeof(Buf) - 1);
    return N > 0 ? AnsiString(Buf, size_t(N)) : AnsiString();
}

HWND TApplication::GetHandle()
{
    // The handle is the address of a WindowHandle the application owns, stable for its lifetime.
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
    // Also dropped from the release queue, so DeliverPosted only deletes forms still registered.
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
    // A null window never matches, even a popup whose WindowId is null.
    if (!Window) return nullptr;
    for (PopupWindow* P : FPopups)
        if (P->WindowId() == Window) return P;
    return nullptr;
}

PopupWindow* TApplication::InputPopup() const
{
    // Searched from the newest popup, so the topmost visible one that takes input wins.
    for (auto It = FPopups.rbegin(); It != FPopups.rend(); ++It)
        if ((*It)->IsVisible() && (*It)->TakesInput()) return *It;
    return nullptr;
}

void TApplication::DismissPopups()
{
    while (PopupWindow* P = InputPopup()) {
        P->Dismiss();
        // Hidden if Dismiss left it visible; otherwise InputPopup would return it again and the
        // loop would not end.
        if (P->IsVisible()) P->Hide();
    }
}

void TApplication::AddTimer(TTimer* Timer)
{
    // Adding a timer twice keeps one entry, so it fires once per pass.
    if (std::find(FTimers.begin(), FTimers.end(), Timer) == FTimers.end()) FTimers.push_back(Timer);
}

void TApplication::RemoveTimer(TTimer* Timer)
{
    FTimers.erase(std::remove(FTimers.begin(), FTimers.end(), Timer), FTimers.end());
}

void TApplication::TimerChanged(TTimer*)
{
    // Wakes a wait whose deadline was computed before this timer changed.
    if (FDriver) FDriver->Wake();
}

void TApplication::SetCaptureControl(TControl* AValue)
{
    if (FCaptureControl == AValue) return;
    TControl* Old = FCaptureControl;
    FCaptureControl = AValue;
    if (Ready()) {
        // The form of the new capture control or, when capture ends, of the old one; its window
        // gets or loses the driver's mouse grab.
        TCustomForm* F = AValue ? AValue->GetParentForm() : Old ? Old->GetParentForm() : nullptr;
        if (F && F->FWindow) FDriver->CaptureMouse(F->FWindow, AValue != nullptr);
    }
    // Sent after FCaptureControl changes, so the old control no longer holds the capture when it
    // hears of it.
    if (Old) Old->Perform(WM_CAPTURECHANGED);
}

void TApplication::ControlDestroying(TControl* Control)
{
    if (FCaptureControl == Control) FCaptureControl = nullptr;
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FLButtonDownControl == Control) FLButtonDownControl = nullptr;
    if (FHintControl == Control) CancelHint();
    // Messages posted to the dying control are dropped, so DeliverPosted never reaches it.
    FPosted.erase(std::remove_if(FPosted.begin(), FPosted.end(), [&](const Posted& P) { return P.Target == Control; }),
                  FPosted.end());
}

void TApplication::PostMessage(TControl* Target, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Queued, and delivered in posting order by DeliverPosted from the loop.
    FPosted.push_back({Target, TMessage{Msg, WParam, LParam, 0}});
    if (FDriver) FDriver->Wake();
}

void TApplication::BeginModal(TCustomForm* Form)
{
    FModalStack.push_back(Form);
}

void TApplication::EndModal(TCustomForm* Form)
{
    // Removes only the first entry for the form; absent forms are ignored.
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
        // The old form is deactivated before the new one is activated.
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
    // The topmost visible modal form other than the hidden one takes over.
    for (auto It = FModalStack.rbegin(); It != FModalStack.rend(); ++It)
        if (*It != Form && (*It)->GetVisible()) {
            Next = *It;
            break;
        }
    if (!Next && FMainForm && FMainForm != Form && FMainForm->GetVisible()) Next = FMainForm;
    // Cleared first so ActivateForm neither returns early nor sends OnDeactivate to the hidden
    // form.
    FActiveForm = nullptr;
    if (Next) ActivateForm(Next);
}

void TApplication::PostRelease(TCustomForm* Form)
{
    // A form released twice is queued and deleted once.
    if (std::find(FReleased.begin(), FReleased.end(), Form) == FReleased.end()) FReleased.push_back(Form);
    if (FDriver) FDriver->Wake();
}

TCustomForm* TApplication::ActiveForm() const
{
    // A shown modal form counts as active whatever FActiveForm says.
    if (!FModalStack.empty()) return FModalStack.back();
    return FActiveForm;
}

bool TApplication::InputAllowed(TCustomForm* Form) const
{
    // With modal stack [A, B], only B takes input; with an empty stack every form does.
    return FModalStack.empty() || Form == FModalStack.back();
}

TShiftState TApplication::CurrentShiftState() const
{
    TShiftState S;
    if (FModifiers & drv::modShift) S << ssShift;
    if (FModifiers & drv::modCtrl) S << ssCtrl;
    if (FModifiers & drv::modAlt) S << ssAlt;
    // FMouseButtons holds one bit per driver button number.
    if (FMouseButtons & (1u << drv::mbLeftButton)) S << ssLeft;
    if (FMouseButtons & (1u << drv::mbRightButton)) S << ssRight;
    if (FMouseButtons & (1u << drv::mbMiddleButton)) S << ssMiddle;
    return S;
}

void TApplication::SafeCall(const std::function<void()>& Fn)
{
    try {
        // Exceptions from handlers are shown and stop there, so the loop keeps running.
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
    // While the driver start is still pending, the main form's PrepareWindow runs before
    // AwaitDriver calls the factory.
    if (FMainForm && FAwaitingDriver) SafeCall([this] { FMainForm->PrepareWindow(); });
    // A driver that could not start ends the program here, as it would have in Initialize: said
    // once by whoever catches it, not shown as a handler's failure and then raised by the loop.
    AwaitDriver();
    // Without a main form there is no loop.
    if (!FMainForm) return;
    Driver();
    SafeCall([this] { FMainForm->Show(); });
    while (!FTerminated) HandleMessage();
}

void TApplication::ProcessMessages()
{
    drv::InputEvent E;
    DeliverPosted();
    // A deadline of Now polls: events already waiting are handled without blocking.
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
    // Blocks until input arrives or the next timer, hint or queued work is due.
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
    // Queued messages or releases make the wait return at once. Timers due at 500 and 300 with a
    // hint due at 400 give 300.
    if (!FPosted.empty() || !FReleased.empty()) D = FDriver->Now();
    return D;
}

void TApplication::FireTimers()
{
    uint64_t Now = FDriver->Now();
    for (TTimer* T : std::vector<TTimer*>(FTimers)) {
        // The list is a copy; a timer removed by an earlier timer's handler in this pass is
        // skipped.
        if (std::find(FTimers.begin(), FTimers.end(), T) == FTimers.end()) continue;
        if (T->Active() && T->DueAt() <= Now) SafeCall([&] { T->Fire(Now); });
    }
    UpdateHint();
}

void TApplication::DeliverPosted()
{
    while (!FPosted.empty()) {
        // Taken off the queue before Perform, so a handler that posts more messages only appends
        // and the loop delivers those too.
        Posted P = FPosted.front();
        FPosted.pop_front();
        SafeCall([&] { P.Target->Perform(P.Msg.Msg, P.Msg.WParam, P.Msg.LParam); });
    }
    while (!FReleased.empty()) {
        // Forms are deleted after the messages, newest release first.
        TCustomForm* F = FReleased.back();
        FReleased.pop_back();
        delete F;
    }
}

void TApplication::PaintAll()
{
    if (FPaintingHeld) return;
    for (TCustomForm* F : std::vector<TCustomForm*>(FForms))
        if (F->NeedsPaint()) SafeCall([&] { F->PaintPending(); });
    for (PopupWindow* P : std::vector<PopupWindow*>(FPopups))
        if (P->NeedsPaint()) SafeCall([&] { P->PaintNow(); });
}

// ---- Hints ------------------------------------------------------------------------------------

THintWindow* TApplication::GetHintWindow() const
{
    // Null while no hint is showing.
    return FHintWindow && FHintWindow->IsVisible() ? FHintWindow.get() : nullptr;
}

void TApplication::CancelHint()
{
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintControl = nullptr;
    FHintDue = 0;
    FHintHideAt = 0;
    // Resets timing too, so no hint is due or pending hide after a cancel.
    FHintActive = false;
}

void TApplication::UpdateHint()
{
    if (!Ready()) return;
    TControl* C = FMouseControl;
    while (C && C->GetHint().empty()) C = C->GetParent();
    // Nor over a menu or a modal form: a control its modal form has shut off shows none.
    if (FMouseButtons || InputPopup() || (C && !InputAllowed(C->GetParentForm()))) C = nullptr;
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
    // A shown hint is taken down at its hide time, and the control keeps no further hint until the
    // pointer moves on.
    if (FHintHideAt && Now >= FHintHideAt) {
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintHideAt = 0;
        return;
    }
    // Nothing more until the due time, and only once per entry, since FHintDue is zeroed.
    if (!FHintDue || Now < FHintDue || !FHintControl) return;
    FHintDue = 0;
    if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>();
    AnsiString Text = FHintControl->GetHint();
    // Hint text wraps at 300 pixels scaled to the screen.
    TRect R = FHintWindow->CalcHintRect(ScaleToScreen(300), Text);
    // Below the pointer's arrow, or above the pointer where the screen ends.
    gfx::Point Cur = FDriver->CursorPos();
    gfx::Rect Scr = FDriver->ScreenBounds();
    int Y = Cur.Y + ScaleToScreen(20);
    // At scale 1 with the cursor at Y 1000, hint height 40 and screen bottom 1050: 1020 + 40
    // exceeds 1050, so Y becomes 1000 - 40 - 4 = 956.
    if (Y + R.Height() > Scr.Bottom) Y = Cur.Y - R.Height() - ScaleToScreen(4);
    FHintWindow->ActivateHint(R.Offset(Cur.X, Y), Text);
    // Schedules the hide that the check above acts on.
    FHintHideAt = Now + uint64_t(FHintHidePause);
    FHintActive = true;
}

const ClassInfo& TApplication::StaticClassInfo()
{
    // Built once on first call; GetClassInfo returns this same object.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TApplication";
        I.Parent = &TComponent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TApplication::GetClassInfo() const { return &StaticClassInfo(); }
