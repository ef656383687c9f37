// SPDX-License-Identifier: MIT
#include "platform/vcl/controls.h"

#include "platform/vcl/actnlist.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

#include <algorithm>

// ---- TSizeConstraints ------------------------------------------------------------------

void TSizeConstraints::Apply(int& Width, int& Height) const
{
    // A limit of zero or less means no limit. The minimum is applied before the maximum, so when
    // they conflict the maximum wins. For example, MinWidth 100 and MaxWidth 80 turn a width of 30
    // into 100, then into 80.
    if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

void TSizeConstraints::ChangeScale(int M, int D, int FrameWidth, int FrameHeight)
{
    // Only the part of a limit beyond the frame is scaled; the frame itself is kept. For example,
    // MinWidth 100 with frame 10, M 3 and D 2 gives MulDiv(90, 3, 2) + 10 = 145. The floor of 1
    // stops a positive limit from becoming 0, which would mean no limit.
    auto Scale = [&](int& Limit, int Frame) {
        if (Limit > 0) Limit = std::max(1, MulDiv(Limit - Frame, M, D) + Frame);
    };
    Scale(FMinWidth, FrameWidth);
    Scale(FMaxWidth, FrameWidth);
    Scale(FMinHeight, FrameHeight);
    Scale(FMaxHeight, FrameHeight);
    // Not applied to the present size here: its owner sets the scaled size next, which the old
    // size clamped by the new limits would throw off.
}

void TSizeConstraints::Assign(TPersistent* Source)
{
    // The four limits are copied directly and Changed fires once. For a control's constraints,
    // that reaches the OnChange set in the TControl constructor, which clamps the size. Sources of
    // any other type go to TPersistent::Assign.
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
    // The class info is built once by an immediately invoked lambda and chained to TPersistent's
    // info. Each limit's default is 0, the value Apply treats as no limit.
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
    // The lambdas capture this. The font and constraints are owned by the control through
    // unique_ptr, so neither outlives it.
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    // After any limit changes, the present size is clamped. SetBounds is called only when the size
    // actually changes, and the position is kept as it is.
    FConstraints->OnChange = [this](TObject*) {
        int W = FWidth, H = FHeight;
        FConstraints->Apply(W, H);
        if (W != FWidth || H != FHeight) SetBounds(FLeft, FTop, W, H);
    };
}

TControl::~TControl()
{
    FActionLink.reset();
    if (FPopupMenu) FPopupMenu->RemoveUser(this);
    if (Application) Application->ControlDestroying(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Constraints and coordinate clamping run first, so the early return below compares the final
    // values.
    FConstraints->Apply(AWidth, AHeight);
    ALeft = ClampCoord(ALeft);
    ATop = ClampCoord(ATop);
    AWidth = ClampCoord(AWidth);
    AHeight = ClampCoord(AHeight);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool Sized = AWidth != FWidth || AHeight != FHeight;
    // Invalidating before and after the change repaints both the old area and the new one.
    Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
    // The origin is not re-recorded while the parent aligns its children. The origin and parent
    // size FollowAnchors measures from therefore stay those of the last move made outside
    // alignment.
    if (!FParent || !FParent->FAligning) RecordAnchorOrigin();
    // A parent being scaled aligns its children once it has its own scaled size.
    if (FParent && FAlign != alNone && !FParent->FAligning && !FParent->FScaling) FParent->Realign();
    // Resize fires only for a real size change, and never while the control is loading.
    if (Sized && !IsLoading()) Resize();
}

void TControl::SetAnchors(TAnchors AValue)
{
    // Changing the anchors restarts the measurement from the present bounds.
    if (FAnchors == AValue) return;
    FAnchors = AValue;
    RecordAnchorOrigin();
}

void TControl::RecordAnchorOrigin()
{
    // Without a parent nothing is recorded, and any earlier origin stays in place.
    if (!FParent) return;
    FAnchorOrigin = Bounds(FLeft, FTop, FWidth, FHeight);
    const TRect P = FParent->GetClientRect();
    FAnchorParentSize = {P.Width(), P.Height()};
}

namespace {

// One axis of an anchored control. Anchored to both edges it stretches; to the far edge only it
// keeps its distance to it; to neither its centre keeps its place in proportion.
void FollowAxis(bool Near, bool Far, int Start, int Size, int Before, int Now, int& OutStart, int& OutSize)
{
    // For example, with Before 400 and Now 800: a far-only start of 300 becomes 700. A stretched
    // size of 200 becomes 600 (floored at 0 when shrinking). An unanchored start of 100 with size
    // 50 becomes (MulDiv(250, 800, 400) - 50) / 2 = 225, so its centre moves from 125 to 250.
    // Before 0 leaves the unanchored case unmoved.
    OutStart = Start;
    OutSize = Size;
    if (Near && Far)
        OutSize = std::max(0, Size + Now - Before);
    else if (Far)
        OutStart = Start + Now - Before;
    else if (!Near && Before > 0)
        OutStart = (MulDiv(2 * Start + Size, Now, Before) - Size) / 2;
}

} // namespace

void TControl::FollowAnchors(TPoint ParentSize)
{
    // Aligned controls are skipped, and so are plain left/top ones; both keep their place as the
    // parent resizes.
    if (FAlign != alNone || FAnchors == TAnchors{akLeft, akTop}) return;
    int X, Y, W, H;
    FollowAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FAnchorOrigin.Left, FAnchorOrigin.Width(),
               FAnchorParentSize.X, ParentSize.X, X, W);
    FollowAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FAnchorOrigin.Top, FAnchorOrigin.Height(),
               FAnchorParentSize.Y, ParentSize.Y, Y, H);
    // The result goes through SetBounds, so constraints still clamp a stretched size.
    SetBounds(X, Y, W, H);
}

void TControl::SetDefaultSize(int Width96, int Height96)
{
    const TComponent* Owner = GetOwner();
    // While the owner is loading, the sizes are kept exactly as given. Otherwise ScaleToScreen
    // converts them.
    const bool Read = Owner && Owner->GetComponentState().Contains(TComponentStateItem::csLoading);
    FWidth = Read ? Width96 : ScaleToScreen(Width96);
    FHeight = Read ? Height96 : ScaleToScreen(Height96);
}

void TControl::ChangeScale(int M, int D)
{
    // Equal factors change nothing, and a zero or negative factor is ignored, so MulDiv never
    // divides by zero.
    if (M == D || M <= 0 || D <= 0) return;
    FConstraints->ChangeScale(M, D);
    // A font taken from the parent is not scaled here.
    if (!FParentFont) FFont->ChangeScale(M, D);
    // Edges are scaled, not sizes, so that neighbours that touched still touch.
    const int X = MulDiv(FLeft, M, D), Y = MulDiv(FTop, M, D);
    // For example, Left 10 and Width 20 with M 3 and D 2 give X 15 and right edge 45, so the width
    // is 30. A neighbour starting at 30 moves to 45 and still touches.
    SetBounds(X, Y, MulDiv(FLeft + FWidth, M, D) - X, MulDiv(FTop + FHeight, M, D) - Y);
}

TRect TControl::GetClientRect() const
{
    return {0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int AValue)
{
    // The frame, Width minus client width, is added to the requested client width. The sum is done
    // in long long before clamping. For example, Width 100 with client width 96 and a request of
    // 200 gives 204.
    SetWidth(ClampCoord(static_cast<long long>(AValue) + FWidth - GetClientWidth()));
}

void TControl::SetClientHeight(int AValue)
{
    SetHeight(ClampCoord(static_cast<long long>(AValue) + FHeight - GetClientHeight()));
}

TPoint TControl::ClientToForm(TPoint P) const
{
    const TControl* C = this;
    // Each control's position and client offset are added up to the first form, which is not
    // included. With no form in the chain, C ends as null and no menu-bar height is added.
    for (; C && !dynamic_cast<const TCustomForm*>(C); C = C->FParent) {
        TPoint O = C->ClientOffset();
        P.X += O.X + C->FLeft;
        P.Y += O.Y + C->FTop;
    }
    // Form coordinates are the window's: the form's client area starts below its menu bar.
    if (C) P.Y += static_cast<const TCustomForm*>(C)->MenuBarHeight();
    return P;
}

TPoint TControl::FormToClient(TPoint P) const
{
    // The inverse mapping subtracts the form position of this control's client origin.
    TPoint Zero = ClientToForm({0, 0});
    return {P.X - Zero.X, P.Y - Zero.Y};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    P = ClientToForm(P);
    // The parent form's position and client offset are then added. Without a parent form, the
    // point stays in the coordinates of the top of the chain.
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
    // Only direct self-parenting is rejected here.
    if (AValue == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // The control leaves its old parent before joining the new one.
    if (FParent) FParent->RemoveControl(this);
    if (AValue) AValue->InsertControl(this);
}

void TControl::SetAlign(TAlign AValue)
{
    if (FAlign == AValue) return;
    FAlign = AValue;
    // The parent realigns so that the new alignment takes effect at once.
    if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool AValue)
{
    if (FVisible == AValue) return;
    // Invalidating before and after repaints the area in both states.
    Invalidate();
    FVisible = AValue;
    Perform(CM_VISIBLECHANGED, AValue);
    Invalidate();
    // Only aligned controls make the parent realign when they are shown or hidden.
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
        // Any hidden control on the way up means the control is not showing.
        if (!C->FVisible) return false;
        // The chain must end at a form. A visible control whose topmost parent is not a form
        // counts as not showing.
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
    // Unchanged text sends no message, so CM_TEXTCHANGED and its repaint do not happen.
    if (AValue == GetText()) return;
    SetTextBuf(AValue.c_str());
}

void TControl::SetTextBuf(const char* Buffer)
{
    // Text goes through WM_SETTEXT, so an overridden WndProc sees the change. A null buffer is
    // sent as an empty string.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Buffer ? Buffer : ""));
}

int TControl::GetTextBuf(char* Buffer, int BufSize) const
{
    // A null buffer or a size of zero or less returns 0 and writes nothing.
    if (!Buffer || BufSize <= 0) return 0;
    AnsiString Text = GetText();
    // At most BufSize - 1 characters are copied, plus the terminator. For example, "Hello" into a
    // buffer of size 4 gives "Hel" and returns 3.
    int N = std::min(int(Text.size()), BufSize - 1);
    std::copy_n(Text.data(), N, Buffer);
    Buffer[N] = 0;
    return N;
}

void TControl::SetColor(TColor AValue)
{
    // Setting a colour ends inheritance. Even a colour equal to the inherited one goes on, so that
    // ParentColor is cleared.
    if (FColor == AValue && !FParentColor) return;
    FColor = AValue;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool AValue)
{
    if (FParentColor == AValue) return;
    FParentColor = AValue;
    // Turning inheritance on takes the parent's colour at once; turning it off keeps the present
    // colour.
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
    // FApplyingParent is set while CMParentFontChanged copies the parent's font. Only other font
    // changes clear ParentFont.
    if (!FApplyingParent) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetShowHint(bool AValue)
{
    // As with colour, setting the value ends inheritance even when it is unchanged.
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

void TControl::SetBiDiMode(TBiDiMode AValue)
{
    if (FBiDiMode == AValue && !FParentBiDiMode) return;
    FBiDiMode = AValue;
    FParentBiDiMode = false;
    Perform(CM_BIDIMODECHANGED);
    // Windowed controls pass the new mode on to their children, which take it only when they
    // inherit.
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool AValue)
{
    if (FParentBiDiMode == AValue) return;
    FParentBiDiMode = AValue;
    if (AValue && FParent) Perform(CM_PARENTBIDIMODECHANGED);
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
    // Capture is set to this control or cleared, and only when its state would change.
    Application->SetCaptureControl(AValue ? this : nullptr);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Result starts at 0, and handlers overwrite it.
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
    case WM_LBUTTONDOWN: WMLButtonDown(TWMMouse(M)); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(TWMMouse(M)); break;
    case WM_LBUTTONUP: WMLButtonUp(TWMMouse(M)); break;
    // A right or middle double click is treated as a plain press.
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: WMRButtonDown(TWMMouse(M)); break;
    case WM_RBUTTONUP: WMRButtonUp(TWMMouse(M)); break;
    case WM_CONTEXTMENU: WMContextMenu(M); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: WMMButtonDown(TWMMouse(M)); break;
    case WM_MBUTTONUP: WMMButtonUp(TWMMouse(M)); break;
    case WM_MOUSEMOVE: WMMouseMove(TWMMouse(M)); break;
    case WM_SETTEXT: WMSetText(M); break;
    case WM_GETTEXT: WMGetText(M); break;
    case WM_GETTEXTLENGTH: M.Result = LRESULT(GetTextLen()); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(M); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(M); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(M); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_HITTEST: CMHitTest(M); break;
    // Messages not listed here go to TComponent::Dispatch.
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

void TControl::WMLButtonDown(TWMMouse Message)
{
    // Capture lets the release reach this control even outside it. csClicked marks a press that
    // may become a Click.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) FControlState << csClicked;
    MouseDown(mbLeft, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonDblClk(TWMMouse Message)
{
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // A double click fires DblClick, not a pending Click. csClicked is not set, so the release
    // that follows gives no Click.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    MouseDown(mbLeft, KeysToShiftState(Message.Keys) + TShiftState{ssDouble}, Message.XPos(), Message.YPos());
}

void TControl::WMLButtonUp(TWMMouse Message)
{
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        FControlState >> csClicked;
        // Click fires only when the button is released inside the client rectangle; dragging off
        // cancels it.
        if (GetClientRect().Contains(Message.XPos(), Message.YPos())) Click();
    }
    MouseUp(mbLeft, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMRButtonDown(TWMMouse Message)
{
    MouseDown(mbRight, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMRButtonUp(TWMMouse Message)
{
    MouseUp(mbRight, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
    // The release of the right button asks for the context menu, as on the original.
    TPoint P = ClientToScreen({Message.XPos(), Message.YPos()});
    Perform(WM_CONTEXTMENU, 0, MakeMousePos(P.X, P.Y));
}

void TControl::SetPopupMenu(TPopupMenu* AValue)
{
    if (FPopupMenu == AValue) return;
    if (FPopupMenu) FPopupMenu->RemoveUser(this);
    FPopupMenu = AValue;
    if (FPopupMenu) FPopupMenu->AddUser(this);
}

TPoint TControl::ContextMenuPoint()
{
    return ClientToScreen({GetClientWidth() / 2, GetClientHeight() / 2});
}

void TControl::WMContextMenu(TMessage& Message)
{
    // A nonzero Result means a handler earlier in the chain has already shown a menu.
    if (Message.Result) return;
    TWMMouse M(Message);
    TPoint P{M.XPos(), M.YPos()};
    // The point -1, -1 marks a request with no mouse position, so the menu opens at the control's
    // centre.
    if (P.X == -1 && P.Y == -1) P = ContextMenuPoint();
    if (FPopupMenu && FPopupMenu->GetAutoPopup()) {
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(P.X, P.Y);
        Message.Result = 1;
        return;
    }
    // A control without a menu of its own passes the request to its parent.
    if (FParent) FParent->WndProc(Message);
}

void TControl::WMMButtonDown(TWMMouse Message)
{
    MouseDown(mbMiddle, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMMButtonUp(TWMMouse Message)
{
    MouseUp(mbMiddle, KeysToShiftState(Message.Keys), Message.XPos(), Message.YPos());
}

void TControl::WMMouseMove(TWMMouse Message)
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
    // LParam carries a pointer to a null-terminated string. The text is copied before
    // CM_TEXTCHANGED is sent.
    FText = reinterpret_cast<const char*>(Message.LParam);
    Message.Result = 1;
    Perform(CM_TEXTCHANGED);
}

void TControl::WMGetText(TMessage& Message)
{
    // WParam carries the buffer size and LParam the buffer. The result is the number of characters
    // copied.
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
    // The flag is raised around Assign, so the font change it causes keeps ParentFont on.
    FApplyingParent = true;
    FFont->Assign(FParent->GetFont());
    FApplyingParent = false;
}

void TControl::CMParentColorChanged(TMessage&)
{
    if (!FParentColor || !FParent) return;
    if (FColor != FParent->GetColor()) {
        // FColor is written directly, because SetColor would clear ParentColor.
        FColor = FParent->GetColor();
        Perform(CM_COLORCHANGED);
        FParentColor = true;
    }
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (!FParentShowHint || !FParent) return;
    FShowHint = FParent->GetShowHint();
    // Children are notified even when the value has not changed.
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TControl::CMParentBiDiModeChanged(TMessage&)
{
    // Propagation stops when the mode is already the parent's, so unchanged subtrees are not
    // walked.
    if (!FParentBiDiMode || !FParent || FBiDiMode == FParent->GetBiDiMode()) return;
    FBiDiMode = FParent->GetBiDiMode();
    Perform(CM_BIDIMODECHANGED);
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->NotifyControls(CM_PARENTBIDIMODECHANGED);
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
    // Every point of a plain control counts as client area.
    Message.Result = 1;  // HTCLIENT
}

void TControl::Invalidate()
{
    TCustomForm* F = GetParentForm();
    // A form, or a control with no form above it, does not go through the parent-form path. A form
    // invalidates its client area moved below its menu bar.
    if (!F || F == this) {
        if (auto* Form = dynamic_cast<TCustomForm*>(this))
            Form->InvalidateFormRect(Form->GetClientRect().Offset(0, Form->MenuBarHeight()));
        return;
    }
    TPoint O = ClientToForm({0, 0});
    TPoint Off = ClientOffset();
    // Subtracting ClientOffset from the client origin gives the outer corner, so the whole bounds,
    // frame included, are invalidated.
    F->InvalidateFormRect(Bounds(O.X - Off.X, O.Y - Off.Y, FWidth, FHeight));
}

void TControl::InvalidateRect(const TRect& ClientR)
{
    TCustomForm* F = GetParentForm();
    if (!F) return;
    TPoint O = ClientToForm({0, 0});
    // ClientR is in client coordinates and is moved by the client origin in form coordinates.
    F->InvalidateFormRect(ClientR.Offset(O.X, O.Y));
}

void TControl::Update()
{
    // Regions waiting to be painted are painted at once through the form.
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
    // The control is moved to the end of the parent's list; SendToBack moves it to the start
    // instead.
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

void TControl::SetHelpKeyword(const AnsiString& AValue)
{
    // While loading, HelpType keeps the value that was read; otherwise setting a keyword switches
    // the type.
    if (!IsLoading()) FHelpType = htKeyword;
    FHelpKeyword = AValue;
}

void TControl::SetHelpContext(THelpContext AValue)
{
    if (!IsLoading()) FHelpType = htContext;
    FHelpContext = AValue;
}

TBasicAction* TControl::GetAction() const
{
    return FActionLink ? FActionLink->GetAction() : nullptr;
}

void TControl::SetAction(TBasicAction* AValue)
{
    if (!AValue) {
        FActionLink.reset();
        return;
    }
    // The link is created on first use through the virtual CreateActionLink, so descendants can
    // supply their own link type.
    if (!FActionLink) FActionLink = CreateActionLink();
    FActionLink->SetAction(AValue);
    // While the form is read the stored properties win; Loaded applies the action again.
    ActionChange(AValue, AValue->GetComponentState().Contains(TComponentStateItem::csLoading) || IsLoading());
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink()
{
    return std::make_unique<TControlActionLink>(this);
}

void TControl::ActionChange(TObject* Sender, bool CheckDefaults)
{
    auto* A = dynamic_cast<TCustomAction*>(Sender);
    if (!A) return;
    // With CheckDefaults, only values still at their defaults are taken from the action. An empty
    // caption, or one equal to the component's name, counts as a default.
    if (!CheckDefaults || GetCaption().empty() || GetCaption() == GetName()) SetCaption(A->GetCaption());
    if (!CheckDefaults || GetEnabled()) SetEnabled(A->GetEnabled());
    if (!CheckDefaults || GetHint().empty()) SetHint(A->GetHint());
    if (!CheckDefaults || GetVisible()) SetVisible(A->GetVisible());
    if (!CheckDefaults || (!OnClick && OnClick.MethodName().empty())) OnClick = A->GetOnExecute();
    if (!CheckDefaults || GetHelpContext() == 0) SetHelpContext(A->GetHelpContext());
}

void TControl::Click()
{
    // A handler of the control's own runs instead of the action; the action's own handler,
    // copied into OnClick by the link, runs once, through the action.
    const bool OwnHandler = static_cast<bool>(OnClick) || !OnClick.MethodName().empty();
    // SameHandler tells apart a handler of the control's own from the action's OnExecute, which
    // the link copied into OnClick.
    if (OwnHandler && GetAction() && !OnClick.SameHandler(GetAction()->GetOnExecute()))
        OnClick(this);
    else if (GetAction())
        FActionLink->Execute(this);
    else
        OnClick(this);
}

void TControl::DblClick()
{
    OnDblClick(this);
}

void TControl::SetParentComponent(TComponent* AValue)
{
    // Parents that are not windowed controls are ignored.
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
        // After loading, the inherited values are fetched again from the parent.
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
        if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED);
    }
    // The action is applied again with CheckDefaults, so stored properties keep their values.
    if (TBasicAction* A = GetAction()) ActionChange(A, true);
}

void TControl::PaintTo(HDC, const TRect&) {}

namespace {


} // namespace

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
            EnumProp<C, THelpType>("HelpType", &C::GetHelpType, &C::SetHelpType, htContext, &IdentsOf<HelpTypeNames>()),
            StringProp<C>("HelpKeyword", &C::GetHelpKeyword, &C::SetHelpKeyword, AnsiString()),
            vclprops::HelpContext(),
            // The designer's record of a control's size when its anchors were set, and of its
            // bounds before an alignment changed them: kept as read, nothing uses them here.
            DesignerProp("DesignSize", PropType::IntegerList),
            DesignerProp("ExplicitLeft", PropType::Integer),
            DesignerProp("ExplicitTop", PropType::Integer),
            DesignerProp("ExplicitWidth", PropType::Integer),
            DesignerProp("ExplicitHeight", PropType::Integer),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TControl::GetClassInfo() const { return &StaticClassInfo(); }

TWinControl* FindControl(HWND Handle)
{
    // A null handle gives null.
    return Handle ? Handle->Control : nullptr;
}

bool IsAccel(WORD Key, const AnsiString& Caption)
{
    // The loop stops one character before the end, so a trailing '&' is ignored.
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        // "&&" is a literal ampersand and is skipped. The first single '&' decides the result:
        // "Save &As" matches 'a', while "A&&B" matches nothing.
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        return AnsiLowerChar(Caption[I + 1]) == AnsiLowerChar(char(Key));
    }
    return false;
}
