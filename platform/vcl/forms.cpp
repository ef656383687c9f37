// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"

#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/gfx/raster.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace {
PropInfo IconProp()
{
    PropInfo P = ClassProp<TCustomForm, TIcon>("Icon", &TCustomForm::GetIcon);
    P.Stored = [](TPersistent* O) { return !static_cast<TCustomForm*>(O)->GetIcon()->GetEmpty(); };
    return P;
}

drv::ShowState ShowStateOf(TWindowState S)
{
    switch (S) {
    case wsMinimized: return drv::ShowState::Minimized;
    case wsMaximized: return drv::ShowState::Maximized;
    default: return drv::ShowState::Normal;
    }
}

} // namespace

// ---- TCustomForm ----------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), FIcon(std::make_unique<TIcon>())
{
    FVisible = false;
    FColor = clBtnFace;
    FParentColor = false;
    FParentFont = false;
    FParentShowHint = false;
    FControlStyle << csAcceptsControls;
    FWidth = 320;
    FHeight = 240;
    FIcon->OnChange = [this](TObject*) { ApplyIcon(); };
    if (Application) Application->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    SetComponentStateItem(TComponentStateItem::csDestroying, true);
    if (FMenu) {
        FMenu->SetForm(nullptr);
        FMenu = nullptr;
    }
    if (Application) {
        Application->EndModal(this);
        Application->RemoveForm(this);
    }
    // Children first (TWinControl does it too, but the window must outlive them).
    while (!FControls.empty()) {
        TControl* C = FControls.back();
        RemoveControl(C);
        delete C;
    }
    DestroyWnd();
}

void TCustomForm::SetBorderStyle(TBorderStyle AValue)
{
    if (FBorderStyle == AValue) return;
    TRect Client = WindowClientRect();
    FBorderStyle = AValue;
    // The client area keeps its size; the frame changes around it.
    TRect I = FrameInsets();
    FWidth = Client.Width() + I.Left + I.Right;
    FHeight = Client.Height() + I.Top + I.Bottom;
}

void TCustomForm::SetMenu(TMainMenu* AValue)
{
    if (FMenu == AValue) return;
    const int Client = GetClientHeight();
    if (FMenu) FMenu->SetForm(nullptr);
    // One bar per menu: a menu another form shows leaves that form.
    if (AValue && AValue->GetForm()) AValue->GetForm()->SetMenu(nullptr);
    FMenu = AValue;
    if (FMenu) FMenu->SetForm(this);
    // A file's ClientHeight is the area below the bar, whichever of the two it names first.
    if (IsLoading() && FClientHeightRead) SetClientHeight(Client);
    MenuBarChanged();
    // A file's positions are the designer's, below the bar it showed: whatever the bar took from
    // a stored Height, the anchored children keep their places.
    if (IsLoading())
        for (TControl* C : FControls) C->RecordAnchorOrigin();
}

int TCustomForm::MenuBarHeight() const
{
    return FMenu ? FMenu->BarHeight() : 0;
}

void TCustomForm::SetClientHeight(int AValue)
{
    if (IsLoading()) FClientHeightRead = true;
    // From the frame and the bar, not from the client height now: a bar taller than the window
    // leaves that at 0.
    const TRect I = FrameInsets();
    SetHeight(ClampCoord(static_cast<long long>(AValue) + I.Top + I.Bottom + MenuBarHeight()));
}

void TCustomForm::MenuBarChanged()
{
    Realign();
    UpdateWindowFromBounds();
    InvalidateFormRect(SurfaceRect());
}

void TCustomForm::SetIcon(TIcon* AValue)
{
    FIcon->Assign(AValue);
}

bool TCustomForm::Active() const
{
    return Application && Application->ActiveForm() == this;
}

void TCustomForm::SetActiveControl(TWinControl* AValue)
{
    if (FActiveControl == AValue) return;
    if (IsShowing() && !IsLoading())
        FocusControl(AValue);
    else
        FActiveControl = AValue;
}

TRect TCustomForm::FrameInsets() const
{
    switch (FBorderStyle) {
    case bsNone: return {0, 0, 0, 0};
    case bsSizeable: case bsSizeToolWin: return {4, 30, 4, 4};
    default: return {3, 29, 3, 3};
    }
}

TRect TCustomForm::WindowClientRect() const
{
    TRect I = FrameInsets();
    return {0, 0, std::max(0, FWidth - I.Left - I.Right), std::max(0, FHeight - I.Top - I.Bottom)};
}

TRect TCustomForm::GetClientRect() const
{
    const TRect W = WindowClientRect();
    return {0, 0, W.Right, std::max(0, W.Bottom - MenuBarHeight())};
}

TPoint TCustomForm::ClientOffset() const
{
    TRect I = FrameInsets();
    return {I.Left, I.Top};
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    UpdateWindowFromBounds();
}

TRect TCustomForm::SurfaceRect() const
{
    const TRect C = WindowClientRect();
    return Rect(0, 0, std::max(C.Width(), FWindowClient.Width), std::max(C.Height(), FWindowClient.Height));
}

void TCustomForm::UpdateWindowFromBounds()
{
    TRect C = WindowClientRect();
    if (FWindow && Application && Application->HasDriver()) {
        TRect I = FrameInsets();
        TRect Screen = Bounds(FLeft + I.Left, FTop + I.Top, C.Width(), C.Height());
        if (!(Application->Driver().GetWindowBounds(FWindow) == Screen)) {
            Application->Driver().SetWindowBounds(FWindow, Screen);
            // The window manager says so if it keeps another size.
            FWindowClient = {};
        }
    }
    // A form gets its back buffer with its window: a hidden one (the About box) holds none.
    if (FWindow && FitBackBuffer()) InvalidateFormRect(SurfaceRect());
}

bool TCustomForm::FitBackBuffer()
{
    const TRect S = SurfaceRect();
    if (FBackBuffer.Width() == S.Width() && FBackBuffer.Height() == S.Height()) return false;
    FBackBuffer.Resize(S.Width(), S.Height(), ColorRefToPixel(ColorToRGB(FColor)));
    return true;
}

void TCustomForm::WindowResized(int ClientWidth, int ClientHeight)
{
    TRect I = FrameInsets();
    // The form keeps to its limits; asking the window back to them would only start a quarrel
    // with a manager that tiles, so the size it gave is taken as it is.
    FWindowClient = {ClientWidth, ClientHeight};
    TWinControl::SetBounds(FLeft, FTop, ClientWidth + I.Left + I.Right, ClientHeight + I.Top + I.Bottom);
    if (FWindow) FitBackBuffer();
    InvalidateFormRect(SurfaceRect());
}

void TCustomForm::SetWindowState(TWindowState AValue)
{
    if (FWindowState == AValue) return;
    WindowStateChanged(AValue);
    if (FWindow && Application && Application->HasDriver()) Application->Driver().SetShowState(FWindow, ShowStateOf(AValue));
}

void TCustomForm::WindowStateChanged(TWindowState AValue)
{
    if (FWindowState == AValue) return;
    FWindowState = AValue;
    InvalidateFormRect(SurfaceRect());
}

void TCustomForm::InvalidateFormRect(const TRect& R)
{
    TRect C = R.Intersect(SurfaceRect());
    if (C.IsEmpty()) return;
    FInvalid = FInvalid.Union(C);
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    CreateFormWindow();
}

drv::WindowKind TCustomForm::WindowKind() const
{
    if (FBorderStyle == bsNone) return drv::WindowKind::Popup;
    // A modal form is a dialog of the window it was shown from, whatever its border.
    return FBorderStyle == bsDialog || FModal ? drv::WindowKind::Dialog : drv::WindowKind::Normal;
}

drv::WindowId TCustomForm::OwnerWindow() const
{
    if (FModal) return FModalOwner;
    TCustomForm* Main = Application ? Application->GetMainForm() : nullptr;
    return Main && Main != this ? Main->FWindow : 0;
}

void TCustomForm::CreateFormWindow()
{
    if (!Application || FWindow) return;
    drv::WindowDesc D;
    D.Kind = WindowKind();
    D.Title = Cp1252ToUtf8(FText);
    TRect I = FrameInsets();
    TRect C = WindowClientRect();
    D.Bounds = Bounds(FLeft + I.Left, FTop + I.Top, C.Width(), C.Height());
    D.Resizable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    auto* K = FConstraints.get();
    int HI = I.Left + I.Right, VI = I.Top + I.Bottom;
    D.MinSize = {K->GetMinWidth() ? K->GetMinWidth() - HI : 0, K->GetMinHeight() ? K->GetMinHeight() - VI : 0};
    D.MaxSize = {K->GetMaxWidth() ? K->GetMaxWidth() - HI : 0, K->GetMaxHeight() ? K->GetMaxHeight() - VI : 0};
    // A dialog goes with its owner: minimised alone it would leave the owner waiting for it.
    bool Dialog = D.Kind == drv::WindowKind::Dialog;
    D.Minimizable = FBorderIcons.Contains(biMinimize) && !Dialog;
    D.Maximizable = FBorderIcons.Contains(biMaximize) && D.Resizable && FBorderStyle != bsDialog;
    D.Owner = OwnerWindow();
    // What needs no window is made before the driver is asked for one: at start-up it may
    // still be opening the display.
    EnsureBackBuffer();
    FWindow = Application->Driver().CreateWindow(D);
    FWindowKind = D.Kind;
    FWindowOwner = D.Owner;
    InvalidateFormRect(SurfaceRect());
    ApplyIcon();
}

void TCustomForm::EnsureBackBuffer()
{
    const TRect C = SurfaceRect();
    if (FBackBuffer.Width() != C.Width() || FBackBuffer.Height() != C.Height())
        FBackBuffer = gfx::Surface(C.Width(), C.Height(), ColorRefToPixel(ColorToRGB(FColor)));
}

void TCustomForm::PrepareWindow()
{
    if (!FWindow) EnsureBackBuffer();
}

void TCustomForm::WindowLost()
{
    if (FWindow && Application && Application->HasDriver()) Application->Driver().DestroyWindow(FWindow);
    FWindow = 0;
    if (!Application) return;
    // Gone is closed, whatever the close handlers would say: the main form ends the program.
    if (Application->GetMainForm() == this) {
        Application->Terminate();
        return;
    }
    if (FModal) FModalResult = mrCancel;
    else Hide();
}

void TCustomForm::DestroyWnd()
{
    if (FWindow && Application && Application->HasDriver()) Application->Driver().DestroyWindow(FWindow);
    FWindow = 0;
    TWinControl::DestroyWnd();
}

void TCustomForm::ApplyIcon()
{
    if (!FWindow || !Application || !Application->HasDriver()) return;
    // The decoded image goes as it is, mask and all: the window manager draws it on its own title.
    // A form without an icon of its own shows the program's, which is the main form's.
    auto Of = [](const TCustomForm* F) -> const gfx::IconImage* {
        const gfx::IconImage* I = F ? F->FIcon->ImageFor(32) : nullptr;
        return I && !I->Color.Empty() ? I : nullptr;
    };
    const gfx::IconImage* Icon = Of(this);
    if (!Icon) Icon = Of(Application->GetMainForm());
    if (Icon) Application->Driver().SetIcon(FWindow, *Icon);
}

void TCustomForm::Show()
{
    SetVisible(true);
    if (Application) Application->ActivateForm(this);
}

void TCustomForm::CMVisibleChanged(TMessage& Message)
{
    if (FVisible) {
        HandleNeeded();
        // The window is made anew when its role changed since it was made (a form shown
        // modally from another window) or the window system took it away.
        if (FWindow && (FWindowKind != WindowKind() || FWindowOwner != OwnerWindow())) {
            if (Application && Application->HasDriver()) Application->Driver().DestroyWindow(FWindow);
            FWindow = 0;
        }
        CreateFormWindow();
        UpdateControlState();
        PlaceOnShow();
        UpdateWindowFromBounds();
        InvalidateFormRect(SurfaceRect());
        if (Application && FWindow) {
            Application->Driver().SetTitle(FWindow, Cp1252ToUtf8(FText));
            if (FWindowState != wsNormal) Application->Driver().SetShowState(FWindow, ShowStateOf(FWindowState));
            Application->Driver().ShowWindow(FWindow, true);
        }
        // The control the form file names gets the focus, unless it cannot take it now.
        if (!FActiveControl || !FActiveControl->CanFocus())
            FActiveControl = FindNextControl(nullptr, true, true, false);
        if (FActiveControl) {
            TWinControl* A = FActiveControl;
            FActiveControl = nullptr;
            FocusControl(A);
        }
        DoShow();
    } else {
        if (Application && FWindow) Application->Driver().ShowWindow(FWindow, false);
        if (FMenu) FMenu->CancelMenu();
        FPlaced = false;
        if (Application) Application->FormHidden(this);
        DoHide();
    }
    (void)Message;
}

void TCustomForm::PlaceOnShow()
{
    if (FPlaced || !Application || !Application->HasDriver()) return;
    FPlaced = true;
    const TRect S = Application->Driver().ScreenBounds();
    int L = FLeft, T = FTop, W = FWidth, H = FHeight;
    // The window system's size for a window that names none: three quarters of the screen.
    if (FPosition == poDefault || FPosition == poDefaultSizeOnly) {
        W = S.Width() * 3 / 4;
        H = S.Height() * 3 / 4;
        FConstraints->Apply(W, H);
    }
    // Cascaded from the screen's top-left, a step on for each form shown so and still showing.
    if (FPosition == poDefault || FPosition == poDefaultPosOnly) {
        constexpr int Step = 24, Steps = 8;
        int Cascaded = 0;
        for (const TCustomForm* F : Application->Forms())
            if (F != this && F->FPlaced && F->FVisible && (F->FPosition == poDefault || F->FPosition == poDefaultPosOnly))
                ++Cascaded;
        L = S.Left + Step * (1 + Cascaded % Steps);
        T = S.Top + Step * (1 + Cascaded % Steps);
    }
    // Centred over the screen, the main form, or the form that owns this one; kept on the screen.
    const TCustomForm* Over = nullptr;
    if (FPosition == poOwnerFormCenter) Over = dynamic_cast<const TCustomForm*>(GetOwner());
    if (FPosition == poMainFormCenter || (FPosition == poOwnerFormCenter && !Over)) Over = Application->GetMainForm();
    if (Over == this) Over = nullptr;
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter ||
        FPosition == poOwnerFormCenter) {
        const TRect R = Over ? Over->GetBoundsRect() : S;
        L = std::max<int>(S.Left, std::min<int>(R.Left + (R.Width() - W) / 2, S.Right - W));
        T = std::max<int>(S.Top, std::min<int>(R.Top + (R.Height() - H) / 2, S.Bottom - H));
    }
    TControl::SetBounds(L, T, W, H);
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    if (Control == this) Control = nullptr;
    if (FActiveControl == Control) return;
    TWinControl* Old = FActiveControl;
    FActiveControl = Control;
    if (Old) {
        Old->Perform(WM_KILLFOCUS);
        Old->Perform(CM_EXIT);
    }
    if (Control && FActiveControl == Control) {
        Control->Perform(WM_SETFOCUS);
        Control->Perform(CM_ENTER);
    }
    std::vector<TWinControl*> All;
    GetTabOrderList(All);
    for (TWinControl* W : All) W->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(FActiveControl));
}

void TCustomForm::Close()
{
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction Action = caHide;
    OnClose(this, Action);
    if (Action == caNone) return;
    if (Application && Application->GetMainForm() == this) {
        Application->Terminate();
        return;
    }
    if (Action == caHide || Action == caMinimize) Hide();
    else if (Action == caFree) Release();
}

bool TCustomForm::CloseQuery()
{
    bool CanClose = true;
    OnCloseQuery(this, CanClose);
    return CanClose;
}

TModalResult TCustomForm::ShowModal()
{
    if (FVisible || !FEnabled || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    if (!Application) return mrNone;
    Application->CancelHint();
    Application->SetCaptureControl(nullptr);
    // The owner is the window the user was in: the active form, or else the main form.
    TCustomForm* Owner = Application->ActiveForm();
    if (!Owner || Owner == this || !Owner->GetVisible()) Owner = Application->GetMainForm();
    FModalOwner = Owner && Owner != this && Owner->GetVisible() ? Owner->FWindow : 0;
    FModal = true;
    FModalResult = mrNone;
    Application->BeginModal(this);
    try {
        Show();
        while (FModalResult == mrNone) {
            Application->HandleMessage();
            if (Application->GetTerminated()) FModalResult = mrCancel;
            if (FModalResult != mrNone) {
                TCloseAction Action = caHide;
                if (!CloseQuery()) Action = caNone;
                else OnClose(this, Action);
                if (Action == caNone) FModalResult = mrNone;
            }
        }
    } catch (...) {
        Application->EndModal(this);
        FModal = false;
        Hide();
        throw;
    }
    Application->EndModal(this);
    FModal = false;
    Hide();
    return FModalResult;
}

void TCustomForm::Release()
{
    if (Application) Application->PostRelease(this);
}

int TCustomForm::GetPixelsPerInch() const
{
    return FPixelsPerInchSet ? FPixelsPerInch : GetScreenLogPixels();
}

void TCustomForm::SetPixelsPerInch(int AValue)
{
    FPixelsPerInch = AValue;
    FPixelsPerInchSet = true;
}

void TCustomForm::ChangeScale(int M, int D)
{
    if (M == D || M <= 0 || D <= 0) return;
    BeginScale();
    ScaleControls(M, D);
    const TRect I = FrameInsets();
    // The bar is the screen's height already, as the frame is.
    const int FrameW = I.Left + I.Right, FrameH = I.Top + I.Bottom + MenuBarHeight();
    FConstraints->ChangeScale(M, D, FrameW, FrameH);
    if (!FParentFont) FFont->ChangeScale(M, D);
    // The place on the screen stays: a designed position scaled up would put a form off a
    // screen whose pixels the desktop's scale did not multiply. The bar's rows are those of the
    // new width.
    const int Width = MulDiv(GetClientWidth(), M, D);
    const int Bar = FMenu ? FMenu->BarHeightFor(Width) : 0;
    SetBounds(FLeft, FTop, Width + FrameW, MulDiv(GetClientHeight(), M, D) + I.Top + I.Bottom + Bar);
    EndScale();
}

void TCustomForm::Loaded()
{
    // A file that does not say is taken as made at 96 pixels per inch, as every form written
    // here is; 0 or less says nothing usable and the form keeps its pixels.
    const int Designed = FPixelsPerInchSet ? FPixelsPerInch : USER_DEFAULT_SCREEN_DPI;
    const int Screen = GetScreenLogPixels();
    if (FScaled && Designed > 0 && Designed != Screen &&
        !GetComponentState().Contains(TComponentStateItem::csDesigning)) {
        ChangeScale(Screen, Designed);
        if (FPixelsPerInchSet) FPixelsPerInch = Screen;
    }
    TWinControl::Loaded();
    UpdateWindowFromBounds();
}

void TCustomForm::PaintWindow(HDC) {}

void TCustomForm::PaintPending()
{
    if (!FWindow || !FVisible || FInvalid.IsEmpty() || FBackBuffer.Empty() || !Application) {
        FInvalid = {};
        return;
    }
    TRect Clip = FInvalid.Intersect(FBackBuffer.Bounds());
    FInvalid = {};
    HDC DC = CreateSurfaceDC(&FBackBuffer);
    try {
        // The client area lies below the menu bar, and its controls are clipped to it.
        const int Bar = MenuBarHeight();
        const TRect Inner = Clip.Intersect(GetClientRect().Offset(0, Bar));
        if (!Inner.IsEmpty()) {
            DC->Origin = {0, Bar};
            DC->Clip = Inner;
            Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC));
            Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
            DC->Origin = {0, 0};
            PaintControls(DC, Inner);
        }
        const TRect BarRect = Rect(0, 0, FBackBuffer.Width(), Bar);
        if (FMenu && !BarRect.Intersect(Clip).IsEmpty()) {
            DC->Origin = {0, 0};
            DC->Clip = BarRect.Intersect(Clip);
            FMenu->PaintBar(DC, BarRect);
        }
        DC->Origin = {0, 0};
        DC->Clip = Clip;
        FillBeyondClient(Clip);
    } catch (...) {
        DeleteDC(DC);
        throw;
    }
    DeleteDC(DC);
    Application->Driver().Present(FWindow, FBackBuffer, {Clip});
}

void TCustomForm::FillBeyondClient(const TRect& Clip)
{
    const TRect C = WindowClientRect(), S = SurfaceRect();
    const uint32_t Pixel = ColorRefToPixel(ColorToRGB(FColor));
    for (const TRect& Beyond : {Rect(C.Right, 0, S.Right, S.Bottom), Rect(0, C.Bottom, C.Right, S.Bottom)})
        gfx::FillRect(FBackBuffer, Beyond, Pixel, Clip);
}

void TCustomForm::PresentRect(const TRect& R)
{
    TRect Clip = R.Intersect(FBackBuffer.Bounds());
    if (!FWindow || !FVisible || Clip.IsEmpty() || !Application || !Application->HasDriver()) return;
    Application->Driver().Present(FWindow, FBackBuffer, {Clip});
}

void TCustomForm::CMDialogKey(TWMKey Message)
{
    // Offered to every control of the form: default and cancel buttons answer.
    std::vector<TWinControl*> All;
    GetTabOrderList(All);
    for (TWinControl* W : All) {
        if (!W->IsShowing()) continue;
        W->WndProc(Message.Raw);
        if (Message.Result) return;
    }
}

void TCustomForm::WMClose(TMessage&)
{
    Close();
}

void TCustomForm::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_DIALOGKEY: CMDialogKey(TWMKey(M)); break;
    case WM_CLOSE: WMClose(M); break;
    case CM_TEXTCHANGED:
        if (FWindow && Application) Application->Driver().SetTitle(FWindow, Cp1252ToUtf8(FText));
        break;
    case CM_COLORCHANGED:
        TWinControl::Dispatch(Message);
        break;
    default: TWinControl::Dispatch(Message);
    }
}

const ClassInfo& TCustomForm::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomForm";
        I.Parent = &TWinControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomForm::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TForm::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TForm";
        I.Parent = &TCustomForm::StaticClassInfo();
        using F = TCustomForm;
        I.Properties = {
            IntProp<F, int>("ClientWidth", &F::GetClientWidth, &F::SetClientWidth, std::nullopt),
            IntProp<F, int>("ClientHeight", &F::GetClientHeight, &F::SetClientHeight, std::nullopt),
            ComponentProp<F, TMainMenu>("Menu", &F::GetMenu, &F::SetMenu),
            vclprops::Caption(),
            vclprops::Color(clBtnFace),
            vclprops::Constraints(),
            vclprops::Font(),
            vclprops::ParentFont(),
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            vclprops::Enabled(),
            SetProp<F>("BorderIcons", &F::GetBorderIconsMask, &F::SetBorderIconsMask,
                       TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Mask(), &IdentsOf<BorderIconNames>()),
            EnumProp<F, TBorderStyle>("BorderStyle", &F::GetBorderStyle, &F::SetBorderStyle, bsSizeable,
                                      &vclprops::BorderStyleIdents()),
            IconProp(),
            BoolProp<F>("KeyPreview", &F::GetKeyPreview, &F::SetKeyPreview, false),
            EnumProp<F, TPosition>("Position", &F::GetPosition, &F::SetPosition, poDesigned, &IdentsOf<PositionNames>()),
            EnumProp<F, TWindowState>("WindowState", &F::GetWindowState, &F::SetWindowState, wsNormal,
                                      &IdentsOf<WindowStateNames>()),
            ComponentProp<F, TWinControl>("ActiveControl", &F::GetActiveControl, &F::SetActiveControl),
            ClassProp<F, TControlScrollBar>("HorzScrollBar", &F::GetHorzScrollBar),
            ClassProp<F, TControlScrollBar>("VertScrollBar", &F::GetVertScrollBar),
            // What the designer writes of itself: kept as read, nothing uses them here.
            DesignerProp("OldCreateOrder", PropType::Boolean, FormValue::Boolean(false)),
            DesignerProp("IsControl", PropType::Boolean, FormValue::Boolean(false)),
            DesignerProp("TextHeight", PropType::Integer),
            EventProp<F, TNotifyEvent>("OnCreate", &F::OnCreate),
            EventProp<F, TNotifyEvent>("OnShow", &F::OnShow),
            EventProp<F, TNotifyEvent>("OnHide", &F::OnHide),
            EventProp<F, TCloseEvent>("OnClose", &F::OnClose),
            EventProp<F, TCloseQueryEvent>("OnCloseQuery", &F::OnCloseQuery),
            EventProp<F, TNotifyEvent>("OnActivate", &F::OnActivate),
            EventProp<F, TNotifyEvent>("OnDeactivate", &F::OnDeactivate),
            vclprops::OnResize(),
            vclprops::OnClick(),
            vclprops::OnKeyDown(),
            vclprops::OnKeyPress(),
            BoolProp<F>("Scaled", &F::GetScaled, &F::SetScaled, true),
            [] {
                // Written back as read: a form whose file did not say keeps not saying.
                PropInfo P = IntProp<F, int>("PixelsPerInch", &F::GetPixelsPerInch, &F::SetPixelsPerInch, std::nullopt);
                P.Stored = [](TPersistent* Instance) { return static_cast<F*>(Instance)->PixelsPerInchStored(); };
                return P;
            }(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TForm::GetClassInfo() const { return &StaticClassInfo(); }
