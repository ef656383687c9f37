// SPDX-License-Identifier: MIT
#include "platform/vcl/comctrls.h"

#include <algorithm>

namespace {

// Each of these sizes is passed through ScaleToScreen before it is used, so the pixel result
// follows the screen's scale.
constexpr int Pad96 = 8;        // between the control's edge and the thumb's travel, and above it
constexpr int TickLength96 = 3;
constexpr int TickGap96 = 2;    // between the thumb and its ticks
constexpr int MaxThumbLength96 = 1024;

} // namespace

// Thumb length defaults to 20. Its scaling depends on whether the owner is still loading.
TTrackBar::TTrackBar(TComponent* AOwner) : TRangeControl(AOwner, 10)
{
    SetDefaultSize(150, 45);
    const TComponent* Owner = GetOwner();
    // While the owner is loading, the 20 is kept as it stands. Otherwise it is converted to screen
    // pixels at once, and ChangeScale later multiplies whatever value is held.
    const bool Read = Owner && Owner->GetComponentState().Contains(TComponentStateItem::csLoading);
    FThumbLength = Read ? 20 : ScaleToScreen(20);
    FTabStop = true;
    // The tracker works in positions relative to FMin, held in 64 bits, because FMax - FMin can
    // exceed int. For example, FMin = INT_MIN and FMax = INT_MAX gives a range of 2^32 - 1.
    // SetPosition adds FMin back, and UserMove clamps the result.
    SetTracker({
        .Parts = [this] { return Parts(); },
        .Position = [this] { return int64_t(FPosition) - FMin; },
        .Range = [this] { return int64_t(FMax) - FMin; },
        .SetPosition = [this](int64_t Pos) { UserMove(FMin + Pos); },
        .Step = [this](int Code) {
            // Codes -2 and 2 step by a page and any other code steps by a line; the sign of the
            // code gives the direction. For example, Code -2 with FPageSize 2 moves two values
            // toward FMin.
            const int64_t By = Code == -2 || Code == 2 ? FPageSize : FLineSize;
            UserMove(FPosition + (Code < 0 ? -By : By));
        },
        .Invalidate = [this] { Invalidate(); },
    });
}

// ---- Properties ----------------------------------------------------------------------------------

void TTrackBar::SetFrequency(int AValue)
{
    // Like the setters below, this returns early on an unchanged value, so nothing is repainted
    // needlessly.
    if (FFrequency == AValue) return;
    FFrequency = AValue;
    Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation AValue)
{
    if (FOrientation == AValue) return;
    FOrientation = AValue;
    // Orientation is the one setter here that calls Turned() instead of Invalidate().
    Turned();
}

void TTrackBar::SetTickMarks(TTickMark AValue)
{
    if (FTickMarks == AValue) return;
    FTickMarks = AValue;
    Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle AValue)
{
    if (FTickStyle == AValue) return;
    FTickStyle = AValue;
    Invalidate();
}

void TTrackBar::SetSelStart(int AValue)
{
    if (FSelStart == AValue) return;
    FSelStart = AValue;
    Invalidate();
}

void TTrackBar::SetSelEnd(int AValue)
{
    if (FSelEnd == AValue) return;
    FSelEnd = AValue;
    Invalidate();
}

void TTrackBar::SetShowSelRange(bool AValue)
{
    if (FShowSelRange == AValue) return;
    FShowSelRange = AValue;
    Invalidate();
}

void TTrackBar::SetSliderVisible(bool AValue)
{
    if (FSliderVisible == AValue) return;
    FSliderVisible = AValue;
    Invalidate();
}

void TTrackBar::SetThumbLength(int AValue)
{
    if (FThumbLength == AValue) return;
    FThumbLength = AValue;
    Invalidate();
}

void TTrackBar::SetTick(int Value)
{
    // A value already present is ignored with no repaint. Sorting keeps FTicks ascending, so
    // manual ticks come out of TickValues in order.
    if (std::find(FTicks.begin(), FTicks.end(), Value) != FTicks.end()) return;
    FTicks.push_back(Value);
    std::sort(FTicks.begin(), FTicks.end());
    Invalidate();
}

void TTrackBar::ChangeScale(int M, int D)
{
    TRangeControl::ChangeScale(M, D);
    // The base scaling always runs. The thumb length is rescaled only for a positive, non-unit
    // ratio; for example, 20 at M=144 and D=96 becomes 30.
    if (M == D || M <= 0 || D <= 0) return;
    FThumbLength = MulDiv(FThumbLength, M, D);
}

// ---- Geometry -------------------------------------------------------------------------------------

TRect TTrackBar::Oriented(int AlongStart, int AlongEnd, int AcrossStart, int AcrossEnd) const
{
    // When vertical, the along axis runs down y and the across axis runs along x, so the same
    // layout code serves both orientations.
    if (Vertical()) return {AcrossStart, AlongStart, AcrossEnd, AlongEnd};
    return {AlongStart, AcrossStart, AlongEnd, AcrossEnd};
}

// A length beyond any screen's is drawn as the longest a screen shows, so that odd values
// cost neither overflow nor time.
TTrackBar::Geometry TTrackBar::GetGeometry() const
{
    Geometry G;
    // The lower bound of 2 keeps Breadth at least 2. For example, FThumbLength 20 gives Breadth
    // 11.
    const int Length = G.Length = std::clamp(FThumbLength, 2, ScaleToScreen(MaxThumbLength96));
    const int Pad = ScaleToScreen(Pad96);
    const int Along = Vertical() ? FHeight : FWidth;
    G.Breadth = Length / 2 + 1;
    G.TravelStart = Pad;
    // Travel is what remains along the control after both pads and one thumb breadth. For example,
    // 150 wide with Pad 8 and Breadth 11 gives 123. A control too small for that gets 0 rather
    // than a negative value.
    G.Travel = std::max(0, Along - 2 * Pad - G.Breadth);
    G.ThumbAcross = Pad;
    // A pointed thumb loses half its breadth as a tip on the pointed side; a box (tmBoth) has no
    // tip. Body is the thumb's across span without the tip. For example, length 20, breadth 11,
    // tmBottomRight gives tip 5 and a body of 8..23.
    const int Tip = FTickMarks == tmBoth ? 0 : G.Breadth / 2;
    G.BodyStart = G.ThumbAcross + (FTickMarks == tmTopLeft ? Tip : 0);
    G.BodyEnd = G.ThumbAcross + Length - (FTickMarks == tmBottomRight ? Tip : 0);
    return G;
}

int TTrackBar::ValueToPixel(int64_t Value) const
{
    const Geometry G = GetGeometry();
    const int64_t Span = int64_t(FMax) - FMin;
    // The value is clamped into the range. A reversed range (FMax < FMin) counts as span 0, so
    // every value maps to the start.
    const int64_t Done = std::clamp<int64_t>(Value - FMin, 0, std::max<int64_t>(Span, 0));
    // This is rounded integer division. For example, Travel 123, Span 10, Value 3 gives (369 + 5)
    // / 10 = 37, and the pixel returned is 8 + 5 + 37 = 50, the thumb's centre.
    const int Offset = Span > 0 ? int((G.Travel * Done + Span / 2) / Span) : 0;
    return G.TravelStart + G.Breadth / 2 + Offset;
}

TRect TTrackBar::ThumbRect() const
{
    const Geometry G = GetGeometry();
    // The thumb is centred on its value's pixel, so its leading edge sits half a breadth before
    // it.
    const int Start = ValueToPixel(FPosition) - G.Breadth / 2;
    return Oriented(Start, Start + G.Breadth, G.ThumbAcross, G.ThumbAcross + G.Length);
}

// Four lines thick (two sunken rings), centred on the thumb's body; with a selection, as
// thick as two fifths of the thumb's length, to hold it.
TRect TTrackBar::ChannelRect() const
{
    const Geometry G = GetGeometry();
    const int Along = Vertical() ? FHeight : FWidth;
    const int Pad = G.TravelStart;
    int Thick = 4 * ScreenPixelFactor();
    if (ShowsSelection()) Thick = std::max(Thick, G.Length * 2 / 5);
    // The middle in whole lines of the screen, so that a larger scale draws the same picture.
    const int L = ScreenPixelFactor();
    // For example, body 8..23 with L=1 gives Middle 15, so a channel 4 thick spans 13..17 across.
    const int Middle = G.BodyStart + (G.BodyEnd - G.BodyStart) / L / 2 * L;
    // The channel spans the whole length between the pads. It is never inverted, even when the
    // control is shorter than two pads.
    return Oriented(Pad, std::max(Pad, Along - Pad), Middle - Thick / 2, Middle - Thick / 2 + Thick);
}

std::vector<int> TTrackBar::TickValues() const
{
    std::vector<int> Values;
    // With tsNone, not even FMin is listed.
    if (FTickStyle == tsNone) return Values;
    Values.push_back(FMin);
    const int64_t Span = int64_t(FMax) - FMin;
    if (FTickStyle == tsAuto && FFrequency > 0 && Span > 0) {
        // Never more ticks than pixels along the travel: denser ones would only blacken it.
        const int64_t Room = std::max(1, GetGeometry().Travel);
        int64_t Step = FFrequency;
        // The step is multiplied by the ceiling of count over room. For example, Span 1000,
        // frequency 1, Room 123 gives Step 1 × (1000 + 122) / 123 = 9.
        if (Span / Step > Room) Step *= (Span / Step + Room - 1) / Room;
        // The loop runs in 64 bits, so adding Step near INT_MAX cannot wrap. It stops before FMax,
        // which is appended below.
        for (int64_t V = int64_t(FMin) + Step; V < FMax; V += Step) Values.push_back(int(V));
    } else if (FTickStyle == tsManual) {
        // Manual ticks outside or on the range ends are dropped, so an end is never listed twice.
        for (int V : FTicks)
            if (V > FMin && V < FMax) Values.push_back(V);
    }
    // FMax is added only when it differs from FMin, so a zero span yields the single tick FMin.
    if (Span > 0) Values.push_back(FMax);
    return Values;
}

ScrollBarParts TTrackBar::Parts() const
{
    const Geometry G = GetGeometry();
    ScrollBarParts P;
    P.Vertical = Vertical();
    P.Bar = GetClientRect();
    // The track covers the travel plus one thumb breadth, and the control's full extent across.
    P.Track = Oriented(G.TravelStart, G.TravelStart + G.Travel + G.Breadth, 0, Vertical() ? FWidth : FHeight);
    if (FSliderVisible) P.Thumb = ThumbRect();
    return P;
}

// ---- Paint ----------------------------------------------------------------------------------------

void TTrackBar::PaintWindow(HDC DC)
{
    RECT Client = FromGfx(GetClientRect());
    // The background is the parent's colour, or clBtnFace when there is no parent. The brush is
    // released right after the fill.
    HBRUSH Back = CreateSolidBrush(ColorToRGB(FParent ? FParent->GetColor() : clBtnFace));
    FillRect(DC, &Client, Back);
    DeleteObject(Back);

    const int L = ScreenPixelFactor();
    RECT Channel = FromGfx(ChannelRect());
    if (ShowsSelection()) {
        RECT Inside = Channel;
        // The fill stays inside the two lines of the sunken edge on each side.
        InflateRect(&Inside, -2 * L, -2 * L);
        FillRect(DC, &Inside, GetSysColorBrush(COLOR_WINDOW));
        // The selection is clipped to the inside. When SelEnd lies before SelStart, the rectangle
        // comes out empty and nothing is drawn.
        const int From = ValueToPixel(FSelStart), To = ValueToPixel(FSelEnd);
        RECT Sel = Inside;
        if (Vertical()) Sel.top = std::max(Sel.top, LONG(From)), Sel.bottom = std::min(Sel.bottom, LONG(To));
        else Sel.left = std::max(Sel.left, LONG(From)), Sel.right = std::min(Sel.right, LONG(To));
        if (Sel.right > Sel.left && Sel.bottom > Sel.top) FillRect(DC, &Sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    // The edge is drawn after the fills so that they cannot cover it.
    DrawEdge(DC, &Channel, EDGE_SUNKEN, BF_RECT);

    // The selection's ends take triangles; a tick that falls on the same pixel gives way.
    const bool Marks = ShowsSelection() && FTickStyle != tsNone;
    const int SelFrom = ValueToPixel(FSelStart), SelTo = ValueToPixel(FSelEnd);
    for (int V : TickValues())
        if (const int At = ValueToPixel(V); !Marks || (At != SelFrom && At != SelTo)) PaintTick(DC, V, 0);
    if (Marks) {
        // -1 draws the start triangle and 1 the end triangle, growing in opposite directions so
        // that they bracket the selection.
        PaintTick(DC, FSelStart, -1);
        PaintTick(DC, FSelEnd, 1);
    }

    if (FSliderVisible) {
        // The thumb points toward its ticks; with ticks on both sides it is a box.
        UINT State = FTickMarks == tmBoth ? TTS_BOX
                     : FTickMarks == tmBottomRight ? (Vertical() ? TTS_POINTRIGHT : TTS_POINTDOWN)
                                                   : (Vertical() ? TTS_POINTLEFT : TTS_POINTUP);
        // A disabled thumb is drawn inactive. It is drawn pushed only while the tracker holds code
        // 0, the thumb itself.
        if (!FEnabled) State |= DFCS_INACTIVE;
        else if (Tracker()->Held() && Tracker()->HeldCode() == 0) State |= DFCS_PUSHED;
        RECT Thumb = FromGfx(ThumbRect());
        DrawTrackThumb(DC, &Thumb, State);
    }
    if (Focused()) DrawFocusRect(DC, &Client);
}

// Dashes one line wide, TickLength96 long, TickGap96 beside the thumb's travel. A triangle is one
// line longer and as broad as long: its upright side on the value's line, its base away from the
// channel, growing outward from the selection so that the two bracket it.
void TTrackBar::PaintTick(HDC DC, int Value, int Triangle) const
{
    const Geometry G = GetGeometry();
    const int L = ScreenPixelFactor();
    const int Tick = ScaleToScreen(TickLength96), Gap = ScaleToScreen(TickGap96);
    const int At = ValueToPixel(Value);
    HBRUSH Ink = GetSysColorBrush(COLOR_BTNTEXT);
    auto Side = [&](int Near, int Outward) {  // Near: the row next to the thumb; Outward: +1 or -1
        if (Triangle == 0) {
            // An outward dash starts at Near; an inward one ends at Near. Either way the row next
            // to the thumb is covered.
            const int A = Outward > 0 ? Near : Near - Tick + 1;
            RECT R = FromGfx(Oriented(At, At + L, A, A + Tick));
            FillRect(DC, &R, Ink);
            return;
        }
        const int Size = Tick + L;
        for (int Row = 0; Row < Size; ++Row) {
            // Breadth grows linearly from L on the first row to Size on the last. For example,
            // Tick 3, L 1 gives Size 4 and breadths 1, 2, 3, 4.
            const int Breadth = L + Row * (Size - L) / std::max(1, Size - 1);
            // A start triangle grows toward lower values and keeps its right edge at At + L; an
            // end triangle grows forward from At.
            const int From = Triangle < 0 ? At + L - Breadth : At;
            // Each row is one pixel across, stepping away from the thumb by Outward.
            RECT R = FromGfx(Oriented(From, From + Breadth, Near + Row * Outward, Near + Row * Outward + 1));
            FillRect(DC, &R, Ink);
        }
    };
    // The bottom/right side is drawn unless only top/left marks are wanted; the next line mirrors
    // this. Near there is the row just outside the gap.
    if (FTickMarks != tmTopLeft) Side(G.ThumbAcross + G.Length + Gap, 1);
    if (FTickMarks != tmBottomRight) Side(G.ThumbAcross - Gap - 1, -1);
}

// ---- Input ----------------------------------------------------------------------------------------

void TTrackBar::UserMove(int64_t Value)
{
    // The value is clamped in 64 bits before narrowing, so a step past either end stops at FMin or
    // FMax instead of wrapping.
    const int Pos = int(std::clamp<int64_t>(Value, FMin, FMax));
    // An unchanged position neither repaints nor fires Changed.
    if (Pos == FPosition) return;
    FPosition = Pos;
    Invalidate();
    Changed();
}

void TTrackBar::KeyDown(WORD& Key, TShiftState Shift)
{
    TRangeControl::KeyDown(Key, Shift);
    // Pos is 64-bit so that subtracting a step from a position near INT_MIN cannot overflow.
    const int64_t Pos = FPosition;
    switch (Key) {
    case VK_LEFT:
    // Left and Up both move toward FMin, and Right and Down toward FMax, in either orientation.
    case VK_UP: UserMove(Pos - FLineSize); break;
    case VK_RIGHT:
    case VK_DOWN: UserMove(Pos + FLineSize); break;
    case VK_PRIOR: UserMove(Pos - FPageSize); break;
    case VK_NEXT: UserMove(Pos + FPageSize); break;
    case VK_HOME: UserMove(FMin); break;
    case VK_END: UserMove(FMax); break;
    // Unhandled keys leave Key as it was, for the caller to act on.
    default: return;
    }
    // Zeroing Key marks it handled, and WMKeyDown then sets the message's result to 1.
    Key = 0;
}

const ClassInfo& TTrackBar::StaticClassInfo()
{
    // The table is built once, on first use, and shared by every caller.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TTrackBar";
        I.Parent = &TWinControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TTrackBar(Owner); };
        using C = TTrackBar;
        namespace P = vclprops;
        // Each entry pairs a published name with its getter, setter and default.
        I.Properties = {
            P::Align(),
            P::Anchors(),
            P::Constraints(),
            P::Ctl3D(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            IntProp<C, int>("Frequency", &C::GetFrequency, &C::SetFrequency, 1),
            P::Hint(),
            IntProp<C, int>("LineSize", &C::GetLineSize, &C::SetLineSize, 1),
            IntProp<C, int>("Max", &C::GetMax, &C::SetMax, 10),
            IntProp<C, int>("Min", &C::GetMin, &C::SetMin, 0),
            EnumProp<C, TTrackBarOrientation>("Orientation", &C::GetOrientation, &C::SetOrientation, trHorizontal,
                                              &IdentsOf<TrackBarOrientationNames>()),
            P::ParentCtl3D(),
            P::ParentShowHint(),
            IntProp<C, int>("PageSize", &C::GetPageSize, &C::SetPageSize, 2),
            P::PopupMenu(),
            IntProp<C, int>("Position", &C::GetPosition, &C::SetPosition, 0),
            IntProp<C, int>("SelEnd", &C::GetSelEnd, &C::SetSelEnd, 0),
            IntProp<C, int>("SelStart", &C::GetSelStart, &C::SetSelStart, 0),
            P::ShowHint(),
            BoolProp<C>("ShowSelRange", &C::GetShowSelRange, &C::SetShowSelRange, true),
            BoolProp<C>("SliderVisible", &C::GetSliderVisible, &C::SetSliderVisible, true),
            P::TabOrder(),
            P::TabStop(true),
            IntProp<C, int>("ThumbLength", &C::GetThumbLength, &C::SetThumbLength, 20),
            EnumProp<C, TTickMark>("TickMarks", &C::GetTickMarks, &C::SetTickMarks, tmBottomRight,
                                   &IdentsOf<TickMarkNames>()),
            EnumProp<C, TTickStyle>("TickStyle", &C::GetTickStyle, &C::SetTickStyle, tsAuto, &IdentsOf<TickStyleNames>()),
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
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TTrackBar::GetClassInfo() const { return &StaticClassInfo(); }
