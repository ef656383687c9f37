// SPDX-License-Identifier: MIT
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <climits>

namespace {

// This is the upper bound for both SmallChange and LargeChange.
constexpr int MaxChange = 32767;

// The 64-bit sums below are narrowed back to int, saturating at the int limits instead of
// wrapping.
int ClampInt(int64_t V) { return int(std::clamp<int64_t>(V, INT_MIN, INT_MAX)); }

} // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TRangeControl(AOwner, 100)
{
    // Double clicks are dropped from the style, so a quick second press on an arrow counts as
    // another press.
    FControlStyle >> csDoubleClicks;
    SetDefaultSize(121, 17);
    FTabStop = true;
    // The tracker sees positions as offsets from Min, running from 0 to UserMax - Min, and every
    // change it makes goes through DoScroll. With Min 10, Max 110 and PageSize 0, its range is
    // 100, and SetPosition(40) becomes DoScroll(scTrack, 50).
    SetTracker({
        .Parts = [this] { return Parts(); },
        .Position = [this] { return int64_t(FPosition) - FMin; },
        .Range = [this] { return int64_t(UserMax()) - FMin; },
        .SetPosition = [this](int64_t Pos) { DoScroll(scTrack, FMin + Pos); },
        .Step = [this](int Code) {
            // Step codes map -2 to a page up, -1 to a line up and 1 to a line down; any other code
            // is a page down.
            DoScroll(Code == -2 ? scPageUp : Code == -1 ? scLineUp : Code == 1 ? scLineDown : scPageDown, 0);
        },
        .Invalidate = [this] { Invalidate(); },
        .Released = [this](bool Dragged) {
            // After a drag, OnScroll first hears scPosition with the final position. Every
            // release, dragged or not, ends with scEndScroll.
            if (Dragged) DoScroll(scPosition, FPosition);
            DoScroll(scEndScroll, FPosition);
        },
    });
}

void TScrollBar::SetKind(TScrollBarKind AValue)
{
    if (FKind == AValue) return;
    FKind = AValue;
    Turned();
}

void TScrollBar::SetPageSize(int AValue)
{
    if (FPageSize == AValue) return;
    FPageSize = AValue;
    Normalize(true);
}

// A value of 0 or less becomes 1, so a line step always moves.
void TScrollBar::SetSmallChange(int AValue) { FSmallChange = std::clamp(AValue, 1, MaxChange); }

void TScrollBar::SetLargeChange(int AValue) { FLargeChange = std::clamp(AValue, 1, MaxChange); }

// Both bounds are set before one normalization, and then the position is applied against the new
// range.
void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    FMin = AMin;
    FMax = AMax;
    Normalize(true);
    SetPosition(APosition);
}

void TScrollBar::RangeChanged(bool Moved)
{
    // PageSize is kept between 0 and the number of positions. For 0..99 that is at most 100.
    FPageSize = int(std::clamp<int64_t>(FPageSize, 0, int64_t(FMax) - FMin + 1));
    Invalidate();
    if (Moved) Change();
}

int TScrollBar::UserMax() const
{
    // This is the highest position the user can reach, where the thumb's far edge touches Max. For
    // 0..100 with page 10 that is 91. A page larger than the range gives Min.
    return FPageSize > 0 ? ClampInt(std::max<int64_t>(FMin, int64_t(FMax) - FPageSize + 1)) : FMax;
}

ScrollBarParts TScrollBar::Parts() const
{
    // Total counts both ends, so 0..100 is 101 positions.
    const int64_t Total = int64_t(FMax) - FMin + 1;
    return LayoutScrollBar(GetClientRect(), FKind == sbVertical, Total, FPageSize, int64_t(FPosition) - FMin,
                           int64_t(UserMax()) - FMin);
}

// Steps start from where the thumb shows the position (code may have set it past the reachable
// end) and stop at the ends the user reaches.
void TScrollBar::DoScroll(TScrollCode Code, int64_t Pos)
{
    // Steps start from the shown position. If code set Position to 100 while UserMax is 91, a line
    // down with SmallChange 1 computes 92 and clamps back to 91, and a line up gives 90.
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
    // scEndScroll keeps FPosition even beyond High. Scroll hears the new position before
    // SetPosition applies it.
    int NewPos = Code == scEndScroll ? FPosition : int(std::clamp<int64_t>(Pos, FMin, High));
    Scroll(Code, NewPos);
    SetPosition(NewPos);
}

void TScrollBar::PaintWindow(HDC DC)
{
    const ScrollBarParts P = Parts();
    PaintScrollBar(DC, P, Tracker()->HeldCode(), Tracker()->Pointer(), FEnabled);
    // The focus shows as a dotted rectangle inside the thumb's edge.
    if (Focused() && FEnabled && !P.Thumb.IsEmpty()) {
        const int Inset = 2 * ScreenPixelFactor();
        RECT R = FromGfx(P.Thumb);
        InflateRect(&R, -Inset, -Inset);
        if (R.right > R.left && R.bottom > R.top) DrawFocusRect(DC, &R);
    }
}

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift)
{
    // The base class sees the key first. Both arrow pairs scroll, whatever Kind is.
    TRangeControl::KeyDown(Key, Shift);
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
    // Key is zeroed only for handled keys, marking the key consumed. FKeyScrolled records that a
    // run of key scrolls is open.
    DoScroll(Code, 0);
    FKeyScrolled = true;
    Key = 0;
}

void TScrollBar::KeyUp(WORD& Key, TShiftState Shift)
{
    TRangeControl::KeyUp(Key, Shift);
    // However many auto-repeated KeyDowns came, the release ends the run with a single
    // scEndScroll.
    if (!FKeyScrolled) return;
    FKeyScrolled = false;
    DoScroll(scEndScroll, FPosition);
}

void TScrollBar::DoExit()
{
    TRangeControl::DoExit();
    // Losing focus clears the flag, so a key release after focus moves sends no scEndScroll.
    FKeyScrolled = false;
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
        // TabStop defaults to true, matching the constructor. LargeChange and SmallChange default
        // to 1.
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
