// SPDX-License-Identifier: MIT
#include "platform/vcl/controls.h"

#include "platform/vcl/forms.h"

#include <algorithm>

// ---- TWinControl ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Children go first, whoever owns them, so none outlives its parent's lists.
    while (!FControls.empty()) {
        // Each child is unlinked before it is deleted, so its own destructor runs with no parent
        // and no entry in this control's lists.
        TControl* C = FControls.back();
        RemoveControl(C);
        delete C;
    }
    // The form must not keep a pointer to this control as its active control once the control is
    // gone.
    if (TCustomForm* F = GetParentForm(); F && F != this && F->GetActiveControl() == this) F->FActiveControl = nullptr;
    // The handle goes last, after the children have dropped theirs.
    DestroyHandle();
}

void TWinControl::InsertControl(TControl* AControl)
{
    AControl->FParent = this;
    FControls.push_back(AControl);
    // The anchor origin is recorded on joining, so that later FollowAnchors calls measure from
    // this position.
    AControl->RecordAnchorOrigin();
    // Only windowed children enter the tab list.
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(W);
    // A child that inherits a property is told at once, so that it picks up this parent's value.
    if (AControl->FParentColor) AControl->Perform(CM_PARENTCOLORCHANGED);
    if (AControl->FParentFont) AControl->Perform(CM_PARENTFONTCHANGED);
    if (AControl->FParentShowHint) AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    if (AControl->FParentBiDiMode) AControl->Perform(CM_PARENTBIDIMODECHANGED);
    if (AControl->FAlign != alNone) Realign();
    // Joining a parent that is already on screen makes the window now, as showing the form
    // would have.
    if (auto* W = dynamic_cast<TWinControl*>(AControl); W && IsShowing()) W->UpdateControlState();
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    // The control is invalidated while it is still linked to this parent.
    AControl->Invalidate();
    if (Application) Application->ControlDestroying(AControl);
    // Every occurrence is removed from both lists.
    FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
    if (TCustomForm* F = GetParentForm(); F && F->FActiveControl) {
        // Focus is dropped when the active control is the removed one or lies anywhere inside it.
        for (TWinControl* C = F->FActiveControl; C; C = C->FParent)
            if (C == AControl) {
                F->FActiveControl = nullptr;
                break;
            }
    }
    AControl->FParent = nullptr;
    // The control's parent pointer is already cleared here, and the remaining aligned siblings are
    // laid out again to fill the space.
    if (AControl->FAlign != alNone) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) const
{
    auto Hit = [&](TControl* C) {
        // CM_HITTEST gets the point in the child's own coordinates; any nonzero reply counts as a
        // hit.
        return C->FVisible && (AllowDisabled || C->FEnabled) && C->GetBoundsRect().Contains(P) &&
               C->Perform(CM_HITTEST, 0, MakeMousePos(P.X - C->FLeft, P.Y - C->FTop)) != 0;
    };
    // Windowed children are searched before graphic ones. Within each group the search runs from
    // last inserted to first, which is topmost.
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
        // For example, P (50,40) over a child at (10,10) with client offset (2,2) becomes (38,28).
        TPoint Inner{P.X - W->FLeft - O.X, P.Y - W->FTop - O.Y};
        if (W->GetClientRect().Contains(Inner))
            if (TControl* D = W->DeepControlAtPos(Inner, AllowDisabled)) return D;
    }
    // A point in the child's border, or over none of its children, returns the child itself.
    return C;
}

void TWinControl::Broadcast(TMessage& Message)
{
    for (size_t I = 0; I < FControls.size(); ++I) {
        FControls[I]->WndProc(Message);
        // The first child to set a nonzero result stops the broadcast.
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    // The copy keeps the loop valid if a handler adds or removes children.
    std::vector<TControl*> Copy = FControls;
    for (TControl* C : Copy) C->Perform(Msg);
}

HWND TWinControl::GetHandle()
{
    if (!FHandle) {
        // The parent's handle is made first, so that CreateParams can set it as WndParent.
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
    // When the parent has no handle yet, no parent window is given.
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
    // FHandle is a raw pointer into the object held by FHandleObject; DestroyWnd clears both
    // together.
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
    // Windowed children are taken down before this window.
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
    // A control that never had a window is left without one.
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
    // The copy keeps the loop valid while children create their windows.
    std::vector<TWinControl*> Copy = FTabList;
    for (TWinControl* W : Copy) W->UpdateControlState();
}

bool TWinControl::Focused() const
{
    TCustomForm* F = GetParentForm();
    // The control counts as focused only when it is its form's active control and the form itself
    // is active.
    return F && F->GetActiveControl() == this && F->Active();
}

bool TWinControl::CanFocus() const
{
    // The control and every ancestor must be visible and enabled, and there must be a form.
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FVisible || !C->FEnabled) return false;
    return GetParentForm() != nullptr;
}

void TWinControl::SetFocus()
{
    TCustomForm* F = GetParentForm();
    // With no form, the call does nothing. With a form but no focusable path, it throws. Focusing
    // the form itself clears its active control.
    if (!F) return;
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    F->FocusControl(this == F ? nullptr : this);
}

int TWinControl::GetTabOrder() const
{
    if (!FParent) return FTabOrderHint;
    auto& L = FParent->FTabList;
    // The result is the index in the parent's tab list.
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
    // For example, three siblings and a value of 10 leave two after removal, so the control goes
    // last at 2; a negative value puts it first.
    int Pos = std::clamp(AValue, 0, int(L.size()));
    L.insert(L.begin() + Pos, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* W : FTabList) {
        List.push_back(W);
        // The list is built depth-first, so each control is followed by all of its own descendants
        // before its next sibling.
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
    // An unknown Current starts at the end going forward, or at 0 going back, so the first step
    // wraps to the first or the last entry.
    if (Start == N) Start = GoForward ? N - 1 : 0;
    for (int Step = 1; Step <= N; ++Step) {
        // The double modulo keeps the index non-negative. For example, Start 0, one step back, N 5
        // gives (-1 % 5 + 5) % 5 = 4.
        int I = ((Start + (GoForward ? Step : -Step)) % N + N) % N;
        TWinControl* W = List[size_t(I)];
        // Current itself is considered only on the last step, after every other entry has been
        // refused.
        if (W == Current && Step < N) continue;
        if (CheckTabStop && !W->FTabStop) continue;
        // With CheckParent set, only direct children qualify.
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
    // Only a change of size realigns; a move alone does not.
    if (FWidth != OldW || FHeight != OldH) Realign();
}

void TWinControl::ScaleBy(int M, int D)
{
    ChangeScale(M, D);
    Realign();
}

void TWinControl::ScaleControls(int M, int D)
{
    for (TControl* C : std::vector<TControl*>(FControls)) C->ChangeScale(M, D);
}

void TWinControl::ChangeScale(int M, int D)
{
    // Identity and non-positive ratios are skipped. Children are scaled before this control's own
    // bounds.
    if (M == D || M <= 0 || D <= 0) return;
    BeginScale();
    ScaleControls(M, D);
    TControl::ChangeScale(M, D);
    EndScale();
}

void TWinControl::EndScale()
{
    // After scaling, the anchor origins are re-recorded, so that anchors measure from the scaled
    // positions rather than undoing the scale.
    FScaling = false;
    for (TControl* C : FControls) C->RecordAnchorOrigin();
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // AlignWithin skips while loading, so the layout is done here once loading ends.
    Realign();
}

void TWinControl::AlignControls(TControl*)
{
    AlignWithin(GetClientRect());
}

void TWinControl::AlignWithin(TRect R)
{
    // FAligning stops a nested realignment of this control while its children are being placed.
    if (FAligning || IsLoading()) return;
    FAligning = true;
    auto Take = [&](TAlign A) {
        std::vector<TControl*> L;
        for (TControl* C : FControls)
            if (C->FAlign == A && C->FVisible) L.push_back(C);
        auto Key = [&](TControl* C) {
            switch (A) {
            case alTop: return C->FTop;
            // Bottom and right controls sort by their far edge, descending, so the one nearest
            // that side is placed against it first. The stable sort keeps insertion order on ties.
            case alBottom: return -(C->FTop + C->FHeight);
            case alLeft: return C->FLeft;
            case alRight: return -(C->FLeft + C->FWidth);
            default: return 0;
            }
        };
        std::stable_sort(L.begin(), L.end(), [&](TControl* X, TControl* Y) { return Key(X) < Key(Y); });
        return L;
    };
    // Each band takes space from R in the order top, bottom, left, right, then client. For
    // example, a 200×100 client with a top control of height 20 and a left control of width 30
    // leaves the client area at (30,20) sized 170×80.
    for (TControl* C : Take(alTop)) {
        C->SetBounds(R.Left, R.Top, R.Width(), C->FHeight);
        R.Top += C->FHeight;
    }
    for (TControl* C : Take(alBottom)) {
        C->SetBounds(R.Left, R.Bottom - C->FHeight, R.Width(), C->FHeight);
        R.Bottom -= C->FHeight;
    }
    for (TControl* C : Take(alLeft)) {
        // Heights and widths are floored at 0 when the aligned controls overflow the client area.
        C->SetBounds(R.Left, R.Top, C->FWidth, std::max(0, R.Height()));
        R.Left += C->FWidth;
    }
    for (TControl* C : Take(alRight)) {
        C->SetBounds(R.Right - C->FWidth, R.Top, C->FWidth, std::max(0, R.Height()));
        R.Right -= C->FWidth;
    }
    for (TControl* C : Take(alClient)) C->SetBounds(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
    // Anchors are left alone while scaling; EndScale records new origins instead.
    if (!FScaling) {
        const TRect Client = GetClientRect();
        for (TControl* C : FControls) C->FollowAnchors({Client.Width(), Client.Height()});
    }
    FAligning = false;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    OnKeyDown(this, Key, Shift);
}

void TWinControl::DoKeyPress(char& Key)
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
    case WM_KEYDOWN: case WM_SYSKEYDOWN: WMKeyDown(TWMKey(M)); break;
    case WM_KEYUP: case WM_SYSKEYUP: WMKeyUp(TWMKey(M)); break;
    case WM_CHAR: WMChar(TWMKey(M)); break;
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
    // WParam carries the device context; with none, nothing is painted.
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
    // A result of 1 marks the background as erased.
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

void TWinControl::WMKeyDown(TWMKey Message)
{
    WORD Key = WORD(Message.CharCode);
    // With no Application object, no shift keys are reported.
    TShiftState Shift = Application ? Application->CurrentShiftState() : TShiftState{};
    // A form with KeyPreview sees the key before the focused control does.
    TWinControl* Form = GetParentForm();
    if (Form && Form != this && static_cast<TCustomForm*>(Form)->GetKeyPreview()) {
        Form->KeyDown(Key, Shift);
        // A key the form zeroes never reaches the control.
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

void TWinControl::WMKeyUp(TWMKey Message)
{
    WORD Key = WORD(Message.CharCode);
    KeyUp(Key, Application ? Application->CurrentShiftState() : TShiftState{});
    Message.CharCode = Key;
}

void TWinControl::WMChar(TWMKey Message)
{
    char C = char(Message.CharCode);
    DoKeyPress(C);
    // The byte goes through uint8_t so that characters above 127 do not sign-extend into WPARAM.
    Message.CharCode = WPARAM(uint8_t(C));
    if (C == 0) Message.Result = 1;
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TControl::CMFontChanged(Message);
    // Children that inherit the font are told after this control's own update.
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
    // Showing a control makes the windows of it and its showing children.
    if (FVisible) UpdateControlState();
    if (!FVisible) {
        // Hiding clears the form's focus when the active control is this control or lies inside
        // it.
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
    // Outer is the whole window in form coordinates: the client origin moved back by the client
    // offset.
    TRect Outer = Bounds(Origin.X - Off.X, Origin.Y - Off.Y, FWidth, FHeight);
    TRect Clip = Outer.Intersect(FormClip);
    if (Clip.IsEmpty()) return;

    int Saved = SaveDC(DC);
    DC->Origin = {Outer.Left, Outer.Top};
    DC->Clip = Clip;
    // Non-client painting happens only when there is a client offset.
    if (Off.X != 0 || Off.Y != 0) PaintNonClient(DC);
    TRect Client = GetClientRect().Offset(Origin.X, Origin.Y);
    TRect Inner = Client.Intersect(Clip);
    if (!Inner.IsEmpty()) {
        DC->Origin = Origin;
        DC->Clip = Inner;
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC));
        Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC));
        // The context is restored and saved again so that children start from the state before the
        // erase and paint.
        RestoreDC(DC, Saved);
        Saved = SaveDC(DC);
        PaintControls(DC, Inner);
    }
    RestoreDC(DC, Saved);
}

void TWinControl::PaintControls(HDC DC, const TRect& FormClip)
{
    std::vector<TControl*> Copy = FControls;
    // Graphic children are painted before windowed ones, so windowed children end up on top.
    // Iteration runs over a copy.
    for (TControl* C : Copy)
        if (C->FVisible && !dynamic_cast<TWinControl*>(C)) C->PaintTo(DC, FormClip);
    for (TControl* C : Copy)
        if (C->FVisible && dynamic_cast<TWinControl*>(C)) C->PaintTo(DC, FormClip);
}

const ClassInfo& TWinControl::StaticClassInfo()
{
    // The table is built once and shared; it holds only the name and the parent link.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TWinControl";
        I.Parent = &TControl::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TWinControl::GetClassInfo() const { return &StaticClassInfo(); }
