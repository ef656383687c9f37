// SPDX-License-Identifier: MIT
// Forms (top-level windows with a back buffer) and the application object that owns them,
// runs the message loop, turns driver input into messages, fires timers and shows hints.
#pragma once

#include "platform/drivers/driver.h"
#include "platform/vcl/controls.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TTimer;
class PopupWindow;
class THintWindow;
class TMainMenu;

enum class TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
inline constexpr EnumIdent<TBorderIcon> BorderIconNames[] = {
    {biSystemMenu, "biSystemMenu"}, {biMinimize, "biMinimize"}, {biMaximize, "biMaximize"}, {biHelp, "biHelp"},
};
static_assert(NamesEveryEnumerator(BorderIconNames));
using TBorderIcons = TSet<TBorderIcon>;
enum class TPosition : uint8_t { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
using enum TPosition;
inline constexpr EnumIdent<TPosition> PositionNames[] = {
    {poDesigned, "poDesigned"}, {poDefault, "poDefault"}, {poDefaultPosOnly, "poDefaultPosOnly"},
    {poDefaultSizeOnly, "poDefaultSizeOnly"}, {poScreenCenter, "poScreenCenter"},
    {poDesktopCenter, "poDesktopCenter"}, {poMainFormCenter, "poMainFormCenter"},
    {poOwnerFormCenter, "poOwnerFormCenter"},
};
static_assert(NamesEveryEnumerator(PositionNames));
enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
inline constexpr EnumIdent<TWindowState> WindowStateNames[] = {
    {wsNormal, "wsNormal"}, {wsMinimized, "wsMinimized"}, {wsMaximized, "wsMaximized"}};
static_assert(NamesEveryEnumerator(WindowStateNames));
enum class TScrollBarStyle : uint8_t { ssRegular, ssFlat, ssHotTrack };
using enum TScrollBarStyle;
inline constexpr EnumIdent<TScrollBarStyle> ScrollBarStyleNames[] = {
    {ssRegular, "ssRegular"}, {ssFlat, "ssFlat"}, {ssHotTrack, "ssHotTrack"},
};
static_assert(NamesEveryEnumerator(ScrollBarStyleNames));

// A form's scroll bar settings as the designer writes them ("VertScrollBar.Range = 400"), read
// and written back. Forms here never scroll: nothing else uses them.
class TControlScrollBar : public TPersistent {
public:
    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int AValue) { FIncrement = AValue; }
    int GetMargin() const { return FMargin; }
    void SetMargin(int AValue) { FMargin = AValue; }
    int GetRange() const { return FRange; }
    void SetRange(int AValue) { FRange = AValue; }
    int GetPosition() const { return FPosition; }
    void SetPosition(int AValue) { FPosition = AValue; }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    bool GetTracking() const { return FTracking; }
    void SetTracking(bool AValue) { FTracking = AValue; }
    bool GetSmooth() const { return FSmooth; }
    void SetSmooth(bool AValue) { FSmooth = AValue; }
    int GetSize() const { return FSize; }
    void SetSize(int AValue) { FSize = AValue; }
    TScrollBarStyle GetStyle() const { return FStyle; }
    void SetStyle(TScrollBarStyle AValue) { FStyle = AValue; }
    int GetButtonSize() const { return FButtonSize; }
    void SetButtonSize(int AValue) { FButtonSize = AValue; }
    int GetThumbSize() const { return FThumbSize; }
    void SetThumbSize(int AValue) { FThumbSize = AValue; }
    bool GetParentColor() const { return FParentColor; }
    void SetParentColor(bool AValue) { FParentColor = AValue; }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    int FIncrement = 8, FMargin = 0, FRange = 0, FPosition = 0, FSize = 0, FButtonSize = 0, FThumbSize = 0;
    bool FVisible = true, FTracking = false, FSmooth = false, FParentColor = true;
    TScrollBarStyle FStyle = ssRegular;
    TColor FColor = clBtnHighlight;
};

enum class TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
enum class TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    TBorderIcons GetBorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons AValue) { FBorderIcons = AValue; }
    uint32_t GetBorderIconsMask() const { return FBorderIcons.Mask(); }
    void SetBorderIconsMask(uint32_t AValue) { FBorderIcons = TBorderIcons::FromMask(AValue); }
    TPosition GetPosition() const { return FPosition; }
    void SetPosition(TPosition AValue) { FPosition = AValue; }
    TIcon* GetIcon() const { return FIcon.get(); }
    void SetIcon(TIcon* AValue);
    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult AValue) { FModalResult = AValue; }
    TWinControl* GetActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* AValue);
    bool GetKeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool AValue) { FKeyPreview = AValue; }
    // The pixels per inch the form's lengths are in: as read from its file (and the screen's
    // once a scaled form was scaled to it), the screen's for a form made in code.
    int GetPixelsPerInch() const;
    void SetPixelsPerInch(int AValue);
    bool PixelsPerInchStored() const { return FPixelsPerInchSet; }
    // Whether a form read at other pixels per inch than the screen's is scaled to it.
    bool GetScaled() const { return FScaled; }
    void SetScaled(bool AValue) { FScaled = AValue; }
    TControlScrollBar* GetHorzScrollBar() const { return FHorzScrollBar.get(); }
    TControlScrollBar* GetVertScrollBar() const { return FVertScrollBar.get(); }
    // The menu bar across the top of the window. Height stays as it is; the client area below
    // the bar gives way, except while loading, where a ClientHeight read means the area below it.
    TMainMenu* GetMenu() const { return FMenu; }
    void SetMenu(TMainMenu* AValue);
    // The bar's height, 0 without a menu; the client area starts this far down the window.
    int MenuBarHeight() const;
    void SetClientHeight(int AValue);
    bool Active() const;
    // What the window manager made of the window, as it last said, or what was asked of it
    // since; a form not shown yet is shown so.
    TWindowState GetWindowState() const { return FWindowState; }
    void SetWindowState(TWindowState AValue);

    // The frame around the client area that the window manager draws, as the original
    // platform counts it in Width and Height.
    TRect FrameInsets() const;
    TRect GetClientRect() const override;
    TPoint ClientOffset() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    void Show();
    void Close();
    // Shows the form modally; returns when ModalResult is set or the form is closed.
    TModalResult ShowModal();
    void Release();
    void Loaded() override;
    bool CloseQuery();
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    // The form's pixels and its pending repaint area (form client coordinates). The pixels
    // cover the window's whole client area, which a window manager may make larger than the
    // form's limits allow (a tiling one does): the form's colour fills what lies beyond.
    const gfx::Surface& BackBuffer() const { return FBackBuffer; }
    TRect SurfaceRect() const;
    void InvalidateFormRect(const TRect& R);
    // The window manager gave the window this client size.
    void WindowResized(int ClientWidth, int ClientHeight);
    bool NeedsPaint() const { return !FInvalid.IsEmpty(); }
    // Paints the pending area into the back buffer and presents it.
    void PaintPending();
    // For drawing outside painting (a control's canvas): the back buffer while the window
    // exists, and presenting a part of it as it is now.
    gfx::Surface* DrawingBuffer() { return FWindow && !FBackBuffer.Empty() ? &FBackBuffer : nullptr; }
    void PresentRect(const TRect& R);
    drv::WindowId WindowId() const { return FWindow; }
    // Focus moves from the current active control to Control (null: to none).
    void FocusControl(TWinControl* Control);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    // The client area, not the frame the window manager draws, is what scales.
    void ChangeScale(int M, int D) override;
    virtual void DoShow() { OnShow(this); }
    virtual void DoHide() { OnHide(this); }
    void PaintWindow(HDC DC) override;
    void CMVisibleChanged(TMessage& Message);
    void CMDialogKey(TWMKey Message);
    void WMClose(TMessage& Message);
    void UpdateWindowFromBounds();
    // Places the form by its Position as it is shown (stored bounds, a default place or size,
    // or centred over the screen, the main form or its owner).
    void PlaceOnShow();
    void ApplyIcon();
    // The driver window: what it is and who owns it follow the form's border and modality.
    drv::WindowKind WindowKind() const;
    drv::WindowId OwnerWindow() const;
    void CreateFormWindow();
    // What showing needs that is not the driver's, the back buffer: TApplication has the main
    // form make it while the driver may still be starting.
    void PrepareWindow();
    void EnsureBackBuffer();
    // Sizes the back buffer to the surface, keeping what it holds; true when it changed.
    bool FitBackBuffer();
    // Paints the part of the window beyond the form's client area, within Clip.
    void FillBeyondClient(const TRect& Clip);
    // The window system destroyed the window: the form counts as closed.
    void WindowLost();
    // The window's client area: the menu bar and the form's client area below it.
    TRect WindowClientRect() const;
    // The bar came or went: the client area below it changed.
    void MenuBarChanged();
    // The window manager minimised, maximised or restored the window: what depends on it (a
    // status bar's size grip) is drawn again.
    void WindowStateChanged(TWindowState AValue);

    friend class TApplication;
    friend class TWinControl;
    friend class TMainMenu;
    TBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    std::unique_ptr<TIcon> FIcon;
    TModalResult FModalResult = mrNone;
    TWinControl* FActiveControl = nullptr;
    bool FKeyPreview = false;
    bool FScaled = true;
    bool FPixelsPerInchSet = false;
    int FPixelsPerInch = 0;
    std::unique_ptr<TControlScrollBar> FHorzScrollBar = std::make_unique<TControlScrollBar>();
    std::unique_ptr<TControlScrollBar> FVertScrollBar = std::make_unique<TControlScrollBar>();
    bool FModal = false;
    drv::WindowId FWindow = 0;
    drv::WindowKind FWindowKind = drv::WindowKind::Normal;  // as FWindow was made
    drv::WindowId FWindowOwner = 0;
    drv::WindowId FModalOwner = 0;  // the window a modal showing belongs to
    gfx::Surface FBackBuffer;
    gfx::Size FWindowClient{};  // the client size the window manager gave, beyond the form's own
    TRect FInvalid;
    bool FPlaced = false;  // position applied (poScreenCenter etc.) for the current showing
    TMainMenu* FMenu = nullptr;
    bool FClientHeightRead = false;  // a ClientHeight came from the form file being read
    TWindowState FWindowState = wsNormal;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- TApplication -----------------------------------------------------------------------

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Creates the display driver through the program's factory, unless a driver was installed
    // with SetDriver (tests install the headless one). With Started, the factory hands over a
    // driver that is being started elsewhere (drv::Sdl2Start) and waits for it: the program
    // builds its forms meanwhile, and the application takes the driver where something first
    // needs it, at the latest in Run. A driver that could not start throws there.
    void Initialize();
    static void SetDriverFactory(std::function<std::unique_ptr<drv::Driver>()> Factory, bool Started = false);
    void SetDriver(std::unique_ptr<drv::Driver> ADriver);
    drv::Driver& Driver();
    bool HasDriver() const;

    AnsiString GetTitle() const { return FTitle; }
    void SetTitle(const AnsiString& AValue) { FTitle = AValue; }
    AnsiString GetExeName() const;
    void SetExeName(const AnsiString& AValue) { FExeName = AValue; }
    HWND GetHandle();
    TCustomForm* GetMainForm() const { return FMainForm; }
    bool GetTerminated() const { return FTerminated; }
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool AValue) { FShowHint = AValue; }
    int GetHintPause() const { return FHintPause; }
    int GetHintShortPause() const { return FHintShortPause; }
    int GetHintHidePause() const { return FHintHidePause; }
    // The hint shown now, or null.
    THintWindow* GetHintWindow() const;

    // Constructs a form owned by the application and stores it in Reference before its
    // constructor body runs is not possible in C++: Reference is set once construction
    // succeeds, and stays null when the constructor raises.
    template <class T>
    void CreateForm(T** Reference) {
        *Reference = nullptr;
        T* Form = new T(this);
        *Reference = Form;
        if (!FMainForm) FMainForm = Form;
    }

    void Run();
    void Terminate() { FTerminated = true; }
    // Handles every pending input record and due timer, then paints; returns at once.
    void ProcessMessages();
    // Waits for and handles one batch of input (or timers), then paints.
    void HandleMessage();
    // While held, the loop handles input, timers and posted messages but paints nothing; what
    // became invalid meanwhile is painted by the first loop step after the release.
    bool GetPaintingHeld() const { return FPaintingHeld; }
    void SetPaintingHeld(bool AValue) { FPaintingHeld = AValue; }
    void ShowException(const Exception& E);
    // The form whose window is active (modal forms first).
    TCustomForm* ActiveForm() const;
    void CancelHint();
    // Modifier keys and mouse buttons held now.
    TShiftState CurrentShiftState() const;

    // Registry of forms and timers (used by the library itself).
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    TCustomForm* FindForm(drv::WindowId Window) const;
    // Hints and popup menus register themselves while they exist.
    void AddPopup(PopupWindow* Popup);
    void RemovePopup(PopupWindow* Popup);
    PopupWindow* FindPopup(drv::WindowId Window) const;
    // The shown popup that takes the keyboard (an open menu), or null.
    PopupWindow* InputPopup() const;
    // Closes every popup that takes input (menus), as a press outside them does.
    void DismissPopups();
    const std::vector<TCustomForm*>& Forms() const { return FForms; }
    void AddTimer(TTimer* Timer);
    void RemoveTimer(TTimer* Timer);
    void TimerChanged(TTimer* Timer);
    // The control that holds the mouse capture, and the control under the pointer.
    TControl* GetCaptureControl() const { return FCaptureControl; }
    void SetCaptureControl(TControl* AValue);
    TControl* GetMouseControl() const { return FMouseControl; }
    void ControlDestroying(TControl* Control);
    void PostMessage(TControl* Target, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    // Modal-loop depth bookkeeping.
    void BeginModal(TCustomForm* Form);
    void EndModal(TCustomForm* Form);
    // Window activation as the forms show and hide.
    void ActivateForm(TCustomForm* Form);
    void FormHidden(TCustomForm* Form);
    // Destroys the form once the messages being handled now are done.
    void PostRelease(TCustomForm* Form);

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnIdle;

private:
    void HandleInput(const drv::InputEvent& E);
    void HandlePopupInput(PopupWindow* Popup, const drv::InputEvent& E);
    void HandleMouse(TCustomForm* Form, const drv::InputEvent& E);
    void HandleKey(TCustomForm* Form, const drv::InputEvent& E);
    void HandleText(TCustomForm* Form, const drv::InputEvent& E);
    void UpdateMouseControl(TControl* Target);
    void FireTimers();
    void DeliverPosted();
    void PaintAll();
    void UpdateHint();
    uint64_t NextDeadline() const;
    bool InputAllowed(TCustomForm* Form) const;
    void SafeCall(const std::function<void()>& Fn);

    // Takes a driver started elsewhere: AwaitDriver passes its failure on, Ready keeps quiet
    // about it (the next Driver() asks the factory again) and gives the driver or none.
    void AwaitDriver();
    drv::Driver* Ready() const;
    std::unique_ptr<drv::Driver> FDriver;
    AnsiString FDriverFailure;  // kept quiet by Ready, said with the next message
    AnsiString FTitle;
    AnsiString FExeName;
    std::unique_ptr<WindowHandle> FHandleObject;
    TCustomForm* FMainForm = nullptr;
    bool FAwaitingDriver = false;  // a driver started elsewhere is still to be taken
    bool FStartTaken = false;
    bool FTerminated = false;
    bool FPaintingHeld = false;
    bool FShowHint = true;
    int FHintPause = 500;
    int FHintShortPause = 50;  // moving on from a shown hint to the next control's
    int FHintHidePause = 2500;
    std::vector<TCustomForm*> FForms;
    std::vector<TCustomForm*> FModalStack;
    std::vector<TCustomForm*> FReleased;
    TCustomForm* FActiveForm = nullptr;
    std::vector<TTimer*> FTimers;
    TControl* FCaptureControl = nullptr;
    TControl* FMouseControl = nullptr;
    TWinControl* FLButtonDownControl = nullptr;  // marked csLButtonDown by the press in progress
    uint32_t FMouseButtons = 0;
    uint32_t FModifiers = 0;
    bool FAltTapped = false;  // Alt is down with no other key or press since
    struct Posted { TControl* Target; TMessage Msg; };
    std::deque<Posted> FPosted;
    // Hints.
    TControl* FHintControl = nullptr;
    uint64_t FHintDue = 0;      // when to show the hint for FHintControl (0 = not pending)
    uint64_t FHintHideAt = 0;   // when to hide the shown hint
    bool FHintActive = false;   // a hint has shown since the pointer came into the window
    std::unique_ptr<THintWindow> FHintWindow;
    std::vector<PopupWindow*> FPopups;
};

extern TApplication* Application;

// The application object's life: created before the program's entry point runs, destroyed
// (with every form it owns) after it returns.
void InitApplication();
void DoneApplication();

// A program's start-up and message loop inside the platform's exception guard: makes the
// application object, runs Start (choose the driver, register the classes, create the forms,
// Run), and destroys the application. What Start raises ends the program as an unhandled
// exception does on the original platform: its message is one line on standard error and, where
// a display can be had, a message box; the result is then 1, else 0. Returned from main.
// ScreenPixelsPerInch, when given, is where the screen's pixels per inch come from (the
// driver's start: drv::Sdl2Start::PixelsPerInch), installed before anything is scaled.
int RunApplication(const std::function<void()>& Start, std::function<int()> ScreenPixelsPerInch = {});

// Creates every embedded form once, without a display, as a program creates it, and destroys
// it again: a form class registered under the resource's class name (with Create) is made
// through it, so its constructor reads the form and binds its handlers; any other resource is
// read into a plain TForm, as InitInheritedComponent(Form, "TName") does. Each failure is one
// line on standard error ("Hello.dfm:9: ..."); returns how many failed.
int CheckFormResources();

// The message box the library shows for MessageBoxA: a modal dialog with an icon, the text,
// and buttons; Ctrl+C copies caption and text in the original platform's layout.
int ShowMessageBox(HWND Owner, const AnsiString& Text, const AnsiString& Caption, UINT Type);
void ShowMessage(const AnsiString& Text);
