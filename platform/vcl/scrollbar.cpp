// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int MaxChange = 32767;

int ClampInt(int64_t V) { return int(std::clamp<int64_t>(V, INT_MIN, INT_MAX)); }

} // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FControlStyle >> csDoubleClicks;
    SetDefaultSize(121, 17);
    FTabStop = true;
    FTracker = std::make_unique<ScrollBarTracker>(ScrollBarTracker::Owner{
        .Parts = [this] { return Parts(); },
        .Position = [this] { return int64_t(FPosition) - FMin; },
        .Range = [this] { return int64_t(UserMax()) - FMin; },
        .SetPosition = [this](int64_t Pos) { DoScroll(scTrack, FMin + Pos); },
        .Step = [this](int Code) {
            DoScroll(Code == -2 ? scPageUp : Code == -1 ? scLineUp : Code == 1 ? scLineDown : scPageDown, 0);
        },
        .Invalidate = [this] { Invalidate(); },
        .Released = [this](bool Dragged) {
            if (Dragged) DoScroll(scPosition, FPosition);
            DoScroll(scEndScroll, FPosition);
        },
    });
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetKind(TScrollBarKind AValue)
{
    if (FKind == AValue) return;
    FKind = AValue;
    if (!IsLoading()) SetBounds(FLeft, FTop, FHeight, FWidth);
    Invalidate();
}

void TScrollBar::SetMin(int AValue)
{
    if (FMin == AValue) return;
    FMin = AValue;
    Normalize(true);
}

void TScrollBar::SetMax(int AValue)
{
    if (FMax == AValue) return;
    FMax = AValue;
    Normalize(false);
}

void TScrollBar::SetPosition(int AValue)
{
    if (!IsLoading()) AValue = std::clamp(AValue, FMin, FMax);
    if (FPosition == AValue) return;
    FPosition = AValue;
    Invalidate();
    if (!IsLoading()) Change();
}

void TScrollBar::SetPageSize(int AValue)
{
    if (FPageSize == AValue) return;
    FPageSize = AValue;
    Normalize(true);
}

void TScrollBar::SetSmallChange(int AValue) { FSmallChange = std::clamp(AValue, 1, MaxChange); }

void TScrollBar::SetLargeChange(int AValue) { FLargeChange = std::clamp(AValue, 1, MaxChange); }

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    FMin = AMin;
    FMax = AMax;
    Normalize(true);
    SetPosition(APosition);
}

void TScrollBar::Normalize(bool MinWins)
{
    if (IsLoading()) return;
    if (FMin > FMax) {
        if (MinWins) FMax = FMin;
        else FMin = FMax;
    }
    FPageSize = int(std::clamp<int64_t>(FPageSize, 0, int64_t(FMax) - FMin + 1));
    Invalidate();
    const int Pos = std::clamp(FPosition, FMin, FMax);
    if (Pos == FPosition) return;
    FPosition = Pos;
    Change();
}

int TScrollBar::UserMax() const
{
    return FPageSize > 0 ? ClampInt(std::max<int64_t>(FMin, int64_t(FMax) - FPageSize + 1)) : FMax;
}

// A form file may give Min after Max, or Position before both: its values stand as read until
// here.
void TScrollBar::Loaded()
{
    TWinControl::Loaded();
    Normalize(true);
}

ScrollBarParts TScrollBar::Parts() const
{
    const int64_t Total = int64_t(FMax) - FMin + 1;
    return LayoutScrollBar(GetClientRect(), FKind == sbVertical, Total, FPageSize, int64_t(FPosition) - FMin,
                           int64_t(UserMax()) - FMin);
}

// Steps start from where the thumb shows the position (code may have set it past the reachable
// end) and stop at the ends the user reaches.
void TScrollBar::DoScroll(TScrollCode Code, int64_t Pos)
{
    const int64_t High = UserMax(), From = std::min(FPosition, UserMax());
    switch (Code) {
    case scLineUp: Pos = From - FSmallChange; break;
    case scLineDown: Pos = From + FSmallChange; break;
    case scPageUp: Pos = From - FLargeChange; break;
    case scPageDown: Pos = From + FLargeChange; break;
    case scTop: Pos = FMin; break;
    case scBottom: Pos = High; break;
    case scEndScroll: Pos = FPosition; break;
    case scPosition:
    case scTrack: break;
    }
    int NewPos = Code == scEndScroll ? FPosition : int(std::clamp<int64_t>(Pos, FMin, High));
    Scroll(Code, NewPos);
    SetPosition(NewPos);
}

void TScrollBar::PaintWindow(HDC DC)
{
    const ScrollBarParts P = Parts();
    PaintScrollBar(DC, P, FTracker->HeldCode(), FTracker->Pointer(), FEnabled);
    // The focus shows as a dotted rectangle inside the thumb's edge.
    if (Focused() && FEnabled && !P.Thumb.IsEmpty()) {
        const int Inset = 2 * ScreenPixelFactor();
        RECT R = FromGfx(P.Thumb);
        InflateRect(&R, -Inset, -Inset);
        if (R.right > R.left && R.bottom > R.top) DrawFocusRect(DC, &R);
    }
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FEnabled) {
        if (FTabStop && !Focused() && CanFocus()) SetFocus();
        FTracker->Press({X, Y});
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y)
{
    FTracker->Move({X, Y});
    TWinControl::MouseMove(Shift, X, Y);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) FTracker->Release();
    TWinControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift)
{
    TWinControl::KeyDown(Key, Shift);
    TScrollCode Code;
    switch (Key) {
    case VK_LEFT:
    case VK_UP: Code = scLineUp; break;
    case VK_RIGHT:
    case VK_DOWN: Code = scLineDown; break;
    case VK_PRIOR: Code = scPageUp; break;
    case VK_NEXT: Code = scPageDown; break;
    case VK_HOME: Code = scTop; break;
    case VK_END: Code = scBottom; break;
    default: return;
    }
    DoScroll(Code, 0);
    FKeyScrolled = true;
    Key = 0;
}

void TScrollBar::KeyUp(WORD& Key, TShiftState Shift)
{
    TWinControl::KeyUp(Key, Shift);
    if (!FKeyScrolled) return;
    FKeyScrolled = false;
    DoScroll(scEndScroll, FPosition);
}

void TScrollBar::DoEnter()
{
    TWinControl::DoEnter();
    Invalidate();
}

void TScrollBar::DoExit()
{
    TWinControl::DoExit();
    FKeyScrolled = false;
    Invalidate();
}

void TScrollBar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TScrollBar::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    switch (M.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    default: TWinControl::Dispatch(Message);
    }
}

const ClassInfo& TScrollBar::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TScrollBar";
        I.Parent = &TWinControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TScrollBar(Owner); };
        using C = TScrollBar;
        namespace P = vclprops;
        I.Properties = {
            P::Align(),
            P::Anchors(),
            P::BiDiMode(),
            P::Constraints(),
            P::Ctl3D(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            EnumProp<C, TScrollBarKind>("Kind", &C::GetKind, &C::SetKind, sbHorizontal, &IdentsOf<ScrollBarKindNames>()),
            IntProp<C, int>("LargeChange", &C::GetLargeChange, &C::SetLargeChange, 1),
            IntProp<C, int>("Max", &C::GetMax, &C::SetMax, 100),
            IntProp<C, int>("Min", &C::GetMin, &C::SetMin, 0),
            IntProp<C, int>("PageSize", &C::GetPageSize, &C::SetPageSize, 0),
            P::ParentBiDiMode(),
            P::ParentCtl3D(),
            P::ParentShowHint(),
            P::PopupMenu(),
            IntProp<C, int>("Position", &C::GetPosition, &C::SetPosition, 0),
            P::ShowHint(),
            IntProp<C, int>("SmallChange", &C::GetSmallChange, &C::SetSmallChange, 1),
            P::TabOrder(),
            P::TabStop(true),
            P::Visible(),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
            P::OnDragDrop(),
            P::OnDragOver(),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
            EventProp<C, TScrollEvent>("OnScroll", &C::OnScroll),
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TScrollBar::GetClassInfo() const { return &StaticClassInfo(); }
