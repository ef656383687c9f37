// SPDX-License-Identifier: MIT
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"

#include <algorithm>

// ---- TSizeConstraints ------------------------------------------------------------------

void TSizeConstraints::Apply(int& Width, int& Height) const
{
    if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

void TSizeConstraints::Assign(TPersistent* Source)
{
    if (auto* C = dynamic_cast<TSizeConstraints*>(Source)) {
        FMinWidth = C->FMinWidth;
        FMinHeight = C->FMinHeight;
        FMaxWidth = C->FMaxWidth;
        FMaxHeight = C->FMaxHeight;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

const ClassInfo& TSizeConstraints::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TSizeConstraints";
        I.Parent = &TPersistent::StaticClassInfo();
        using C = TSizeConstraints;
        I.Properties = {
            IntProp<C, int>("MaxHeight", &C::GetMaxHeight, &C::SetMaxHeight, 0),
            IntProp<C, int>("MaxWidth", &C::GetMaxWidth, &C::SetMaxWidth, 0),
            IntProp<C, int>("MinHeight", &C::GetMinHeight, &C::SetMinHeight, 0),
            IntProp<C, int>("MinWidth", &C::GetMinWidth, &C::SetMinWidth, 0),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TSizeConstraints::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TControl --------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>()), FFont(std::make_unique<TFont>())
{
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    FConstraints->OnChange = [this](TObject*) {
        int W = FWidth, H = FHeight;
        FConstraints->Apply(W, H);
        if (W != FWidth || H != FHeight) SetBounds(FLeft, FTop, W, H);
    };
}

TControl::~TControl()
{
    if (Application) Application->ControlDestroying(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FConstraints->Apply(AWidth, AHeight);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool Sized = AWidth != FWidth || AHeight != FHeight;
    Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
    if (FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign();
    if (Sized && !IsLoading()) Resize();
}

TRect TControl::GetClientRect() const
{
    return {0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int AValue)
{
    SetWidth(AValue + (FWidth - GetClientWidth()));
}

void TControl::SetClientHeight(int AValue)
{
    SetHeight(AValue + (FHeight - GetClientHeight()));
}

TPoint TControl::ClientToForm(TPoint P) const
{
    for (const TControl* C = this; C && !dynamic_cast<const TCustomForm*>(C); C = C->FParent) {
        TPoint O = C->ClientOffset();
        P.X += O.X + C->FLeft;
        P.Y += O.Y + C->FTop;
    }
    return P;
}

TPoint TControl::FormToClient(TPoint P) const
{
    TPoint Zero = ClientToForm({0, 0});
    return {P.X - Zero.X, P.Y - Zero.Y};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    P = ClientToForm(P);
    if (TCustomForm* F = GetParentForm()) {
        TPoint O = F->ClientOffset();
        P.X += F->FLeft + O.X;
        P.Y += F->FTop + O.Y;
    }
    return P;
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    TPoint Zero = ClientToScreen({0, 0});
    return {P.X - Zero.X, P.Y - Zero.Y};
}

void TControl::SetParent(TWinControl* AValue)
{
    if (FParent == AValue) return;
    if (AValue == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AValue) AValue->InsertControl(this);
}

void TControl::SetAlign(TAlign AValue)
{
    if (FAlign == AValue) return;
    FAlign = AValue;
    if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool AValue)
{
    if (FVisible == AValue) return;
    Invalidate();
    FVisible = AValue;
    Perform(CM_VISIBLECHANGED, AValue);
    Invalidate();
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::Show()
{
    SetVisible(true);
}

bool TControl::IsShowing() const
{
    const TControl* C = this;
    for (; C; C = C->FParent) {
        if (!C->FVisible) return false;
        if (!C->FParent) return dynamic_cast<const TCustomForm*>(C) != nullptr;
    }
    return false;
}

void TControl::SetEnabled(bool AValue)
{
    if (FEnabled == AValue) return;
    FEnabled = AValue;
    Perform(CM_ENABLEDCHANGED);
}

AnsiString TControl::GetText() const
{
    return FText;
}

void TControl::SetText(const AnsiString& AValue)
{
    if (AValue == FText) return;
    SetTextBuf(AValue.c_str());
}

void TControl::SetTextBuf(const char* Buffer)
{
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Buffer ? Buffer : ""));
}

int TControl::GetTextBuf(char* Buffer, int BufSize) const
{
    if (!Buffer || BufSize <= 0) return 0;
    int N = std::min(int(FText.size()), BufSize - 1);
    std::copy_n(FText.data(), N, Buffer);
    Buffer[N] = 0;
    return N;
}

void TControl::SetColor(TColor AValue)
{
    if (FColor == AValue && !FParentColor) return;
    FColor = AValue;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool AValue)
{
    if (FParentColor == AValue) return;
    FParentColor = AValue;
    if (AValue && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool AValue)
{
    if (FParentFont == AValue) return;
    FParentFont = AValue;
    if (AValue && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged(TObject*)
{
    if (!FApplyingParent) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetShowHint(bool AValue)
{
    if (FShowHint == AValue && !FParentShowHint) return;
    FShowHint = AValue;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool AValue)
{
    if (FParentShowHint == AValue) return;
    FParentShowHint = AValue;
    if (AValue && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor AValue)
{
    if (FCursor == AValue) return;
    FCursor = AValue;
    Perform(CM_CURSORCHANGED);
}

bool TControl::GetMouseCapture() const
{
    return Application && Application->GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool AValue)
{
    if (!Application || GetMouseCapture() == AValue) return;
    Application->SetCaptureControl(AValue ? this : nullptr);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage M{Msg, WParam, LParam, 0};
    WndProc(M);
    return M.Result;
}

void TControl::WndProc(TMessage& Message)
{
    Dispatch(&Message);
}

void TControl::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_LBUTTONUP: WMLButtonUp(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: WMRButtonDown(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_RBUTTONUP: WMRButtonUp(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: WMMButtonDown(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_MBUTTONUP: WMMButtonUp(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_MOUSEMOVE: WMMouseMove(reinterpret_cast<TWMMouse&>(M)); break;
    case WM_SETTEXT: WMSetText(M); break;
    case WM_GETTEXT: WMGetText(M); break;
    case WM_GETTEXTLENGTH: M.Result = LRESULT(FText.size()); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(M); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(M); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_HITTEST: CMHitTest(M); break;
    default: TComponent::Dispatch(Message);
    }
}

TShiftState TControl::KeysToShiftState(WPARAM Keys)
{
    TShiftState S;
    if (Keys & MK_SHIFT) S << ssShift;
    if (Keys & MK_CONTROL) S << ssCtrl;
    if (Keys & MK_LBUTTON) S << ssLeft;
    if (Keys & MK_RBUTTON) S << ssRight;
    if (Keys & MK_MBUTTON) S << ssMiddle;
    if (Application && Application->GetTerminated() == false) {
        // Alt is not part of the mouse key state; the application tracks it.
    }
    return S;
}

void TControl::WMLButtonDown(TWMMouse& Message)
{
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) FControlState << csClicked;
    MouseDown(mbLeft, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonDblClk(TWMMouse& Message)
{
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    MouseDown(mbLeft, KeysToShiftState(Message.Keys) + TShiftState{ssDouble}, Message.XPos(), Message.YPos());
}

void TControl::WMLButtonUp(TWMMouse& Message)
{
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        FControlState >> csClicked;
        if (GetClientRect().Contains(Message.XPos(), Message.YPos())) Click();
    }
    MouseUp(mbLeft, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMRButtonDown(TWMMouse& Message)
{
    MouseDown(mbRight, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMRButtonUp(TWMMouse& Message)
{
    MouseUp(mbRight, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMMButtonDown(TWMMouse& Message)
{
    MouseDown(mbMiddle, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMMButtonUp(TWMMouse& Message)
{
    MouseUp(mbMiddle, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMMouseMove(TWMMouse& Message)
{
    MouseMove(KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::WMSetText(TMessage& Message)
{
    FText = reinterpret_cast<const char*>(Message.LParam);
    Message.Result = 1;
    Perform(CM_TEXTCHANGED);
}

void TControl::WMGetText(TMessage& Message)
{
    Message.Result = GetTextBuf(reinterpret_cast<char*>(Message.LParam), int(Message.WParam));
}

void TControl::CMMouseEnter(TMessage&)
{
    OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&)
{
    OnMouseLeave(this);
}

void TControl::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMColorChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&)
{
    if (!FParentFont || !FParent) return;
    FApplyingParent = true;
    FFont->Assign(FParent->GetFont());
    FApplyingParent = false;
}

void TControl::CMParentColorChanged(TMessage&)
{
    if (!FParentColor || !FParent) return;
    if (FColor != FParent->GetColor()) {
        FColor = FParent->GetColor();
        Perform(CM_COLORCHANGED);
        FParentColor = true;
    }
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (!FParentShowHint || !FParent) return;
    FShowHint = FParent->GetShowHint();
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TControl::CMVisibleChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMEnabledChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMHitTest(TMessage& Message)
{
    Message.Result = 1;  // HTCLIENT
}

void TControl::Invalidate()
{
    TCustomForm* F = GetParentForm();
    if (!F || F == this) {
        if (auto* Form = dynamic_cast<TCustomForm*>(this)) Form->InvalidateFormRect(Form->GetClientRect());
        return;
    }
    TPoint O = ClientToForm({0, 0});
    TPoint Off = ClientOffset();
    F->InvalidateFormRect(Bounds(O.X - Off.X, O.Y - Off.Y, FWidth, FHeight));
}

void TControl::InvalidateRect(const TRect& ClientR)
{
    TCustomForm* F = GetParentForm();
    if (!F) return;
    TPoint O = ClientToForm({0, 0});
    F->InvalidateFormRect(ClientR.Offset(O.X, O.Y));
}

void TControl::Update()
{
    if (TCustomForm* F = GetParentForm()) F->PaintPending();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (!FParent) return;
    auto& V = FParent->FControls;
    V.erase(std::remove(V.begin(), V.end(), this), V.end());
    V.push_back(this);
    Invalidate();
}

void TControl::SendToBack()
{
    if (!FParent) return;
    auto& V = FParent->FControls;
    V.erase(std::remove(V.begin(), V.end(), this), V.end());
    V.insert(V.begin(), this);
    Invalidate();
}

TCustomForm* TControl::GetParentForm() const
{
    const TControl* C = this;
    while (C->FParent) C = C->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

void TControl::Click()
{
    OnClick(this);
}

void TControl::DblClick()
{
    OnDblClick(this);
}

void TControl::SetParentComponent(TComponent* AValue)
{
    if (auto* W = dynamic_cast<TWinControl*>(AValue)) SetParent(W);
}

TComponent* TControl::GetParentComponent() const
{
    return FParent;
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (FParent) {
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
}

void TControl::PaintTo(HDC, const TRect&) {}

const ClassInfo& TControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TControl";
        I.Parent = &TComponent::StaticClassInfo();
        using C = TControl;
        I.Properties = {
            IntProp<C, int>("Left", &C::GetLeft, &C::SetLeft, std::nullopt),
            IntProp<C, int>("Top", &C::GetTop, &C::SetTop, std::nullopt),
            IntProp<C, int>("Width", &C::GetWidth, &C::SetWidth, std::nullopt),
            IntProp<C, int>("Height", &C::GetHeight, &C::SetHeight, std::nullopt),
            vclprops::Cursor(),
            vclprops::Hint(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TControl::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TWinControl ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children go first, whoever owns them, so none outlives its parent's lists.
    while (!FControls.empty()) {
        TControl* C = FControls.back();
        RemoveControl(C);
        delete C;
    }
    if (TCustomForm* F = GetParentForm(); F && F != this && F->GetActiveControl() == this) F->FActiveControl = nullptr;
    DestroyHandle();
}

void TWinControl::InsertControl(TControl* AControl)
{
    AControl->FParent = this;
    FControls.push_back(AControl);
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(W);
    if (AControl->FParentColor) AControl->Perform(CM_PARENTCOLORCHANGED);
    if (AControl->FParentFont) AControl->Perform(CM_PARENTFONTCHANGED);
    if (AControl->FParentShowHint) AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    if (AControl->FAlign != alNone) Realign();
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    AControl->Invalidate();
    if (Application) Application->ControlDestroying(AControl);
    FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
    if (TCustomForm* F = GetParentForm(); F && F->FActiveControl) {
        for (TWinControl* C = F->FActiveControl; C; C = C->FParent)
            if (C == AControl) {
                F->FActiveControl = nullptr;
                break;
            }
    }
    AControl->FParent = nullptr;
    if (AControl->FAlign != alNone) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) const
{
    auto Hit = [&](TControl* C) {
        return C->FVisible && (AllowDisabled || C->FEnabled) && C->GetBoundsRect().Contains(P) &&
               C->Perform(CM_HITTEST, 0, MakeMousePos(P.X - C->FLeft, P.Y - C->FTop)) != 0;
    };
    if (AllowWinControls)
        for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
            if (dynamic_cast<TWinControl*>(*It) && Hit(*It)) return *It;
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
        if (!dynamic_cast<TWinControl*>(*It) && Hit(*It)) return *It;
    return nullptr;
}

TControl* TWinControl::DeepControlAtPos(TPoint P, bool AllowDisabled) const
{
    TControl* C = ControlAtPos(P, AllowDisabled, true);
    if (auto* W = dynamic_cast<TWinControl*>(C)) {
        TPoint O = W->ClientOffset();
        TPoint Inner{P.X - W->FLeft - O.X, P.Y - W->FTop - O.Y};
        if (W->GetClientRect().Contains(Inner))
            if (TControl* D = W->DeepControlAtPos(Inner, AllowDisabled)) return D;
    }
    return C;
}

void TWinControl::Broadcast(TMessage& Message)
{
    for (size_t I = 0; I < FControls.size(); ++I) {
        FControls[I]->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    std::vector<TControl*> Copy = FControls;
    for (TControl* C : Copy) C->Perform(Msg);
}

HWND TWinControl::GetHandle()
{
    if (!FHandle) {
        if (FParent) FParent->HandleNeeded();
        CreateHandle();
    }
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPCHILDREN;
    if (FVisible) Params.Style |= WS_VISIBLE;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    Params.WndParent = FParent && FParent->HandleAllocated() ? FParent->FHandle : nullptr;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ClassName)
{
    Params.WinClassName = ClassName;
}

void TWinControl::CreateWnd()
{
    TCreateParams Params;
    CreateParams(Params);
    FHandleObject = std::make_unique<WindowHandle>();
    FHandleObject->Control = this;
    FHandleObject->Params = Params;
    FHandle = FHandleObject.get();
}

void TWinControl::CreateHandle()
{
    if (!FHandle) CreateWnd();
}

void TWinControl::DestroyHandle()
{
    if (!FHandle) return;
    for (TWinControl* W : FTabList) W->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    FHandle = nullptr;
    FHandleObject.reset();
}

void TWinControl::RecreateWnd()
{
    if (!FHandle) return;
    DestroyWnd();
    CreateHandle();
    Invalidate();
}

void TWinControl::UpdateControlState()
{
    // Windows of showing controls exist, as on the original platform after a form is shown.
    if (!IsShowing()) return;
    HandleNeeded();
    std::vector<TWinControl*> Copy = FTabList;
    for (TWinControl* W : Copy) W->UpdateControlState();
}

bool TWinControl::Focused() const
{
    TCustomForm* F = GetParentForm();
    return F && F->GetActiveControl() == this && F->Active();
}

bool TWinControl::CanFocus() const
{
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FVisible || !C->FEnabled) return false;
    return GetParentForm() != nullptr;
}

void TWinControl::SetFocus()
{
    TCustomForm* F = GetParentForm();
    if (!F) return;
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    F->FocusControl(this == F ? nullptr : this);
}

int TWinControl::GetTabOrder() const
{
    if (!FParent) return FTabOrderHint;
    auto& L = FParent->FTabList;
    return int(std::find(L.begin(), L.end(), this) - L.begin());
}

void TWinControl::SetTabOrder(int AValue)
{
    if (!FParent) {
        FTabOrderHint = AValue;
        return;
    }
    auto& L = FParent->FTabList;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    int Pos = std::clamp(AValue, 0, int(L.size()));
    L.insert(L.begin() + Pos, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* W : FTabList) {
        List.push_back(W);
        W->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop, bool CheckParent) const
{
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    int N = int(List.size());
    int Start = int(std::find(List.begin(), List.end(), Current) - List.begin());
    if (Start == N) Start = GoForward ? N - 1 : 0;
    for (int Step = 1; Step <= N; ++Step) {
        int I = ((Start + (GoForward ? Step : -Step)) % N + N) % N;
        TWinControl* W = List[size_t(I)];
        if (W == Current && Step < N) continue;
        if (CheckTabStop && !W->FTabStop) continue;
        if (CheckParent && W->FParent != this) continue;
        if (W->CanFocus()) return W;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop)
{
    if (TWinControl* W = FindNextControl(Current, GoForward, CheckTabStop, false)) W->SetFocus();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    int OldW = FWidth, OldH = FHeight;
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FWidth != OldW || FHeight != OldH) Realign();
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}

void TWinControl::AlignControls(TControl*)
{
    AlignWithin(GetClientRect());
}

void TWinControl::AlignWithin(TRect R)
{
    if (FAligning || IsLoading()) return;
    FAligning = true;
    auto Take = [&](TAlign A) {
        std::vector<TControl*> L;
        for (TControl* C : FControls)
            if (C->FAlign == A && C->FVisible) L.push_back(C);
        auto Key = [&](TControl* C) {
            switch (A) {
            case alTop: return C->FTop;
            case alBottom: return -(C->FTop + C->FHeight);
            case alLeft: return C->FLeft;
            case alRight: return -(C->FLeft + C->FWidth);
            default: return 0;
            }
        };
        std::stable_sort(L.begin(), L.end(), [&](TControl* X, TControl* Y) { return Key(X) < Key(Y); });
        return L;
    };
    for (TControl* C : Take(alTop)) {
        C->SetBounds(R.Left, R.Top, R.Width(), C->FHeight);
        R.Top += C->FHeight;
    }
    for (TControl* C : Take(alBottom)) {
        C->SetBounds(R.Left, R.Bottom - C->FHeight, R.Width(), C->FHeight);
        R.Bottom -= C->FHeight;
    }
    for (TControl* C : Take(alLeft)) {
        C->SetBounds(R.Left, R.Top, C->FWidth, std::max(0, R.Height()));
        R.Left += C->FWidth;
    }
    for (TControl* C : Take(alRight)) {
        C->SetBounds(R.Right - C->FWidth, R.Top, C->FWidth, std::max(0, R.Height()));
        R.Right -= C->FWidth;
    }
    for (TControl* C : Take(alClient)) C->SetBounds(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
    FAligning = false;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    OnKeyPress(this, Key);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    OnKeyUp(this, Key, Shift);
}

void TWinControl::WndProc(TMessage& Message)
{
    TControl::WndProc(Message);
}

void TWinControl::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_PAINT: WMPaint(M); break;
    case WM_ERASEBKGND: WMEraseBkgnd(M); break;
    case WM_SETFOCUS: WMSetFocus(M); break;
    case WM_KILLFOCUS: WMKillFocus(M); break;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: WMKeyDown(reinterpret_cast<TWMKey&>(M)); break;
    case WM_KEYUP: case WM_SYSKEYUP: WMKeyUp(reinterpret_cast<TWMKey&>(M)); break;
    case WM_CHAR: WMChar(reinterpret_cast<TWMKey&>(M)); break;
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case CM_ENTER: CMEnter(M); break;
    case CM_EXIT: CMExit(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    default: TControl::Dispatch(Message);
    }
}

void TWinControl::WMPaint(TMessage& Message)
{
    HDC DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC) return;
    PaintWindow(DC);
}

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    HDC DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC) return;
    HBRUSH B = CreateSolidBrush(ColorToRGB(FColor));
    RECT R = FromGfx(GetClientRect());
    ::FillRect(DC, &R, B);
    DeleteObject(B);
    Message.Result = 1;
}

void TWinControl::WMSetFocus(TMessage&)
{
    Invalidate();
}

void TWinControl::WMKillFocus(TMessage&)
{
    Invalidate();
}

void TWinControl::WMKeyDown(TWMKey& Message)
{
    WORD Key = WORD(Message.CharCode);
    TShiftState Shift = Application ? Application->CurrentShiftState() : TShiftState{};
    // A form with KeyPreview sees the key before the focused control does.
    TWinControl* Form = GetParentForm();
    if (Form && Form != this && static_cast<TCustomForm*>(Form)->GetKeyPreview()) {
        Form->KeyDown(Key, Shift);
        if (Key == 0) {
            Message.CharCode = 0;
            Message.Result = 1;
            return;
        }
    }
    KeyDown(Key, Shift);
    Message.CharCode = Key;
    if (Key == 0) Message.Result = 1;
}

void TWinControl::WMKeyUp(TWMKey& Message)
{
    WORD Key = WORD(Message.CharCode);
    KeyUp(Key, Application ? Application->CurrentShiftState() : TShiftState{});
    Message.CharCode = Key;
}

void TWinControl::WMChar(TWMKey& Message)
{
    char C = char(Message.CharCode);
    KeyPress(C);
    Message.CharCode = WPARAM(uint8_t(C));
    if (C == 0) Message.Result = 1;
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TControl::CMFontChanged(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    TControl::CMColorChanged(Message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&)
{
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMVisibleChanged(TMessage& Message)
{
    TControl::CMVisibleChanged(Message);
    if (FVisible) UpdateControlState();
    if (!FVisible) {
        if (TCustomForm* F = GetParentForm(); F && F != this)
            for (TWinControl* C = F->GetActiveControl(); C; C = C->FParent)
                if (C == this) {
                    F->FocusControl(nullptr);
                    break;
                }
    }
}

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    TControl::CMEnabledChanged(Message);
    if (!FEnabled)
        if (TCustomForm* F = GetParentForm(); F && F != this && F->GetActiveControl() == this) F->FocusControl(nullptr);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintNonClient(HDC) {}

void TWinControl::PaintTo(HDC DC, const TRect& FormClip)
{
    TPoint Origin = ClientToForm({0, 0});
    TPoint Off = ClientOffset();
    TRect Outer = Bounds(Origin.X - Off.X, Origin.Y - Off.Y, FWidth, FHeight);
    TRect Clip = Outer.Intersect(FormClip);
    if (Clip.IsEmpty()) return;

    int Saved = SaveDC(DC);
    DC->Origin = {Outer.Left, Outer.Top};
    DC->Clip = Clip;
    if (Off.X != 0 || Off.Y != 0) PaintNonClient(DC);
    TRect Client = GetClientRect().Offset(Origin.X, Origin.Y);
    TRect Inner = Client.Intersect(Clip);
    if (!Inner.IsEmpty()) {
        DC->Origin = Origin;
        DC->Clip = Inner;
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC));
        Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
        RestoreDC(DC, Saved);
        Saved = SaveDC(DC);
        PaintControls(DC, Inner);
    }
    RestoreDC(DC, Saved);
}

void TWinControl::PaintControls(HDC DC, const TRect& FormClip)
{
    std::vector<TControl*> Copy = FControls;
    for (TControl* C : Copy)
        if (C->FVisible && !dynamic_cast<TWinControl*>(C)) C->PaintTo(DC, FormClip);
    for (TControl* C : Copy)
        if (C->FVisible && dynamic_cast<TWinControl*>(C)) C->PaintTo(DC, FormClip);
}

const ClassInfo& TWinControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TWinControl";
        I.Parent = &TControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TWinControl::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TCustomControl / TGraphicControl ------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC)
{
    FCanvas->FreeHandle();
    // Patterns line up with the control's own top-left, as in a window of its own.
    SetBrushOrgEx(DC, DC->Origin.X, DC->Origin.Y, nullptr);
    FCanvas->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

const ClassInfo& TCustomControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomControl";
        I.Parent = &TWinControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomControl::GetClassInfo() const { return &StaticClassInfo(); }

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_PAINT: WMPaint(M); break;
    default: TControl::Dispatch(Message);
    }
}

void TGraphicControl::WMPaint(TMessage& Message)
{
    HDC DC = reinterpret_cast<HDC>(Message.WParam);
    if (!DC) return;
    FCanvas->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

void TGraphicControl::PaintTo(HDC DC, const TRect& FormClip)
{
    TPoint Origin = ClientToForm({0, 0});
    TRect Clip = Bounds(Origin.X, Origin.Y, FWidth, FHeight).Intersect(FormClip);
    if (Clip.IsEmpty()) return;
    int Saved = SaveDC(DC);
    DC->Origin = Origin;
    DC->Clip = Clip;
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
    RestoreDC(DC, Saved);
}

const ClassInfo& TGraphicControl::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TGraphicControl";
        I.Parent = &TControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TGraphicControl::GetClassInfo() const { return &StaticClassInfo(); }

TWinControl* FindControl(HWND Handle)
{
    return Handle ? Handle->Control : nullptr;
}

bool IsAccel(WORD Key, const AnsiString& Caption)
{
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        return AnsiLowerChar(Caption[I + 1]) == AnsiLowerChar(char(Key));
    }
    return false;
}

// ---- Published-property descriptors --------------------------------------------------------

namespace vclprops {

const IdentMap& AlignIdents()
{
    static const IdentMap M{{{0, "alNone"}, {1, "alTop"}, {2, "alBottom"}, {3, "alLeft"}, {4, "alRight"}, {5, "alClient"}, {6, "alCustom"}}};
    return M;
}
const IdentMap& AlignmentIdents()
{
    static const IdentMap M{{{0, "taLeftJustify"}, {1, "taRightJustify"}, {2, "taCenter"}}};
    return M;
}
const IdentMap& AnchorIdents()
{
    static const IdentMap M{{{0, "akLeft"}, {1, "akTop"}, {2, "akRight"}, {3, "akBottom"}}};
    return M;
}
const IdentMap& FontStyleIdents()
{
    static const IdentMap M{{{0, "fsBold"}, {1, "fsItalic"}, {2, "fsUnderline"}, {3, "fsStrikeOut"}}};
    return M;
}
const IdentMap& BorderStyleIdents()
{
    static const IdentMap M{{{0, "bsNone"}, {1, "bsSingle"}, {2, "bsSizeable"}, {3, "bsDialog"}, {4, "bsToolWindow"}, {5, "bsSizeToolWin"}}};
    return M;
}
const IdentMap& BiDiModeIdents()
{
    static const IdentMap M{{{0, "bdLeftToRight"}, {1, "bdRightToLeft"}, {2, "bdRightToLeftNoAlign"}, {3, "bdRightToLeftReadingOnly"}}};
    return M;
}
const IdentMap& DragModeIdents()
{
    static const IdentMap M{{{0, "dmManual"}, {1, "dmAutomatic"}}};
    return M;
}
const IdentMap& DragKindIdents()
{
    static const IdentMap M{{{0, "dkDrag"}, {1, "dkDock"}}};
    return M;
}

using C = TControl;
using W = TWinControl;

PropInfo Align() { return EnumProp<C, TAlign>("Align", &C::GetAlign, &C::SetAlign, alNone, &AlignIdents()); }
PropInfo Anchors()
{
    return SetProp<C>("Anchors", &C::GetAnchorsMask, &C::SetAnchorsMask, TAnchors{akLeft, akTop}.Mask(), &AnchorIdents());
}
PropInfo BiDiMode() { return EnumProp<C, TBiDiMode>("BiDiMode", &C::GetBiDiMode, &C::SetBiDiMode, bdLeftToRight, &BiDiModeIdents()); }
PropInfo Caption()
{
    PropInfo P = StringProp<C>("Caption", &C::GetCaption, &C::SetCaption, std::nullopt);
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetCaption().empty(); };
    return P;
}
PropInfo Text()
{
    PropInfo P = StringProp<C>("Text", &C::GetText, &C::SetText, std::nullopt);
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetText().empty(); };
    return P;
}
PropInfo Color(TColor Default)
{
    PropInfo P = IntProp<C, TColor>("Color", &C::GetColor, &C::SetColor, int64_t(Default), &ColorIdents());
    P.Stored = [Default](TPersistent* O) {
        auto* Ctl = static_cast<C*>(O);
        return !Ctl->GetParentColor() && Ctl->GetColor() != Default;
    };
    return P;
}
PropInfo Constraints() { return ClassProp<C, TSizeConstraints>("Constraints", &C::GetConstraints); }
PropInfo Cursor() { return IntProp<C, TCursor>("Cursor", &C::GetCursor, &C::SetCursor, crDefault, &CursorIdents()); }
PropInfo DragMode() { return EnumProp<C, TDragMode>("DragMode", &C::GetDragMode, &C::SetDragMode, dmManual, &DragModeIdents()); }
PropInfo Enabled() { return BoolProp<C>("Enabled", &C::GetEnabled, &C::SetEnabled, true); }
PropInfo Font()
{
    PropInfo P = ClassProp<C, TFont>("Font", &C::GetFont);
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetParentFont(); };
    return P;
}
PropInfo Hint() { return StringProp<C>("Hint", &C::GetHint, &C::SetHint, AnsiString()); }
PropInfo ParentColor(bool Default) { return BoolProp<C>("ParentColor", &C::GetParentColor, &C::SetParentColor, Default); }
PropInfo ParentFont() { return BoolProp<C>("ParentFont", &C::GetParentFont, &C::SetParentFont, true); }
PropInfo ParentShowHint() { return BoolProp<C>("ParentShowHint", &C::GetParentShowHint, &C::SetParentShowHint, true); }
PropInfo ShowHint()
{
    PropInfo P = BoolProp<C>("ShowHint", &C::GetShowHint, &C::SetShowHint, false);
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetParentShowHint(); };
    return P;
}
PropInfo Visible() { return BoolProp<C>("Visible", &C::GetVisible, &C::SetVisible, true); }
PropInfo Ctl3D() { return BoolProp<W>("Ctl3D", &W::GetCtl3D, &W::SetCtl3D, true); }
PropInfo ParentCtl3D() { return BoolProp<W>("ParentCtl3D", &W::GetParentCtl3D, &W::SetParentCtl3D, true); }
PropInfo TabOrder() { return IntProp<W, int>("TabOrder", &W::GetTabOrder, &W::SetTabOrder, -1); }
PropInfo TabStop(bool Default) { return BoolProp<W>("TabStop", &W::GetTabStop, &W::SetTabStop, Default); }
PropInfo OnClick() { return EventProp<C, TNotifyEvent>("OnClick", &C::OnClick); }
PropInfo OnDblClick() { return EventProp<C, TNotifyEvent>("OnDblClick", &C::OnDblClick); }
PropInfo OnMouseDown() { return EventProp<C, TMouseEvent>("OnMouseDown", &C::OnMouseDown); }
PropInfo OnMouseMove() { return EventProp<C, TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove); }
PropInfo OnMouseUp() { return EventProp<C, TMouseEvent>("OnMouseUp", &C::OnMouseUp); }
PropInfo OnMouseEnter() { return EventProp<C, TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter); }
PropInfo OnMouseLeave() { return EventProp<C, TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave); }
PropInfo OnResize() { return EventProp<C, TNotifyEvent>("OnResize", &C::OnResize); }
PropInfo OnEnter() { return EventProp<W, TNotifyEvent>("OnEnter", &W::OnEnter); }
PropInfo OnExit() { return EventProp<W, TNotifyEvent>("OnExit", &W::OnExit); }
PropInfo OnKeyDown() { return EventProp<W, TKeyEvent>("OnKeyDown", &W::OnKeyDown); }
PropInfo OnKeyPress() { return EventProp<W, TKeyPressEvent>("OnKeyPress", &W::OnKeyPress); }
PropInfo OnKeyUp() { return EventProp<W, TKeyEvent>("OnKeyUp", &W::OnKeyUp); }

} // namespace vclprops
