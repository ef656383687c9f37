// SPDX-License-Identifier: MIT
#include "platform/vcl/comctrls.h"

#include <algorithm>

// The default size of 150 by 16 is passed in logical pixels; the base class's second argument of
// 100 agrees with the published default of Max below.
TProgressBar::TProgressBar(TComponent* AOwner) : TRangeControl(AOwner, 100)
{
    SetDefaultSize(150, 16);
}

void TProgressBar::SetOrientation(TProgressBarOrientation AValue)
{
    // An unchanged value returns early, so setting the same orientation again never calls Turned.
    if (FOrientation == AValue) return;
    FOrientation = AValue;
    Turned();
}

void TProgressBar::SetSmooth(bool AValue)
{
    // Smooth only changes the drawing, so a repaint is all a change needs.
    if (FSmooth == AValue) return;
    FSmooth = AValue;
    Invalidate();
}

// StepIt wraps instead of stopping at an end, and works in 64 bits so FPosition + FStep cannot
// overflow. With Min 0, Max 100, Position 95 and Step 10, Pos is 105, which is past Max, so it
// becomes 0 + 105 % 100 = 5. A negative step from -3 gives 100 - 103 % 100 = 97. A position
// landing exactly on Max is kept. With Span 0 nothing wraps and the clamp pins the value.
void TProgressBar::StepIt()
{
    const int64_t Span = int64_t(FMax) - FMin;
    int64_t Pos = int64_t(FPosition) + FStep;
    if (Span > 0 && Pos > FMax) Pos = FMin + (Pos - FMin) % Span;
    else if (Span > 0 && Pos < FMin) Pos = FMax - (FMax - Pos) % Span;
    SetPosition(int(std::clamp<int64_t>(Pos, FMin, FMax)));
}

// StepBy does not wrap: 95 + 10 with Max 100 stops at 100.
void TProgressBar::StepBy(int Delta) { SetPosition(int(std::clamp<int64_t>(int64_t(FPosition) + Delta, FMin, FMax))); }

// A frame of one line, then a gap of one line of the face.
TRect TProgressBar::Inside() const
{
    // L is the number of device pixels per logical line, so the two-line inset grows with the
    // screen scale. A 150 by 16 client at factor 1 leaves an inside 146 wide and 12 high.
    const int L = ScreenPixelFactor();
    TRect R = GetClientRect();
    return {R.Left + 2 * L, R.Top + 2 * L, R.Right - 2 * L, R.Bottom - 2 * L};
}

// The fill is empty at the inside's top-left when there is no room or Min is not below Max.
// Otherwise the filled length is the inside's length times (Position - Min) / Span, computed in 64
// bits. With an inside 146 wide and Position 50 of 0..100, Right is Left + 73. A vertical bar
// fills up from the bottom.
TRect TProgressBar::FilledRect() const
{
    TRect R = Inside();
    const int64_t Span = int64_t(FMax) - FMin;
    if (R.IsEmpty() || Span <= 0) return {R.Left, R.Top, R.Left, R.Top};
    const int64_t Done = int64_t(FPosition) - FMin;
    if (FOrientation == pbVertical) {
        R.Top = R.Bottom - int(R.Height() * Done / Span);
        return R;
    }
    R.Right = R.Left + int(R.Width() * Done / Span);
    return R;
}

// Blocks are two thirds as long as the inside is broad, a gap of two lines apart; a block is
// drawn once the fill reaches into it, so the bar shows progress as soon as there is any.
void TProgressBar::PaintWindow(HDC DC)
{
    RECT Client = FromGfx(GetClientRect());
    FillRect(DC, &Client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(DC, &Client, BDR_SUNKENOUTER, BF_RECT);
    const TRect In = Inside(), Fill = FilledRect();
    if (Fill.IsEmpty()) return;
    HBRUSH Ink = GetSysColorBrush(COLOR_HIGHLIGHT);
    if (FSmooth) {
        RECT R = FromGfx(Fill);
        FillRect(DC, &R, Ink);
        return;
    }
    const bool Vertical = FOrientation == pbVertical;
    const int Gap = 2 * ScreenPixelFactor();
    // Block is measured across the bar and is at least 1 pixel. An inside 12 high gives blocks 8
    // long, so with a 2-pixel gap they repeat every 10 pixels. A fill of 73 draws blocks starting
    // at 0, 10, ... 70; the last block runs to 78, past the fill, and End caps every block at the
    // inside's length.
    const int Block = std::max(1, (Vertical ? In.Width() : In.Height()) * 2 / 3);
    const int Filled = Vertical ? Fill.Height() : Fill.Width();
    const int Length = Vertical ? In.Height() : In.Width();
    for (int At = 0; At < Filled; At += Block + Gap) {
        const int End = std::min(At + Block, Length);
        RECT R = Vertical ? RECT{In.Left, In.Bottom - End, In.Right, In.Bottom - At}
                          : RECT{In.Left + At, In.Top, In.Left + End, In.Bottom};
        FillRect(DC, &R, Ink);
    }
}

// The info is built once, on the first call, as a function-local static; later calls return the
// same object.
const ClassInfo& TProgressBar::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TProgressBar";
        I.Parent = &TWinControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TProgressBar(Owner); };
        using C = TProgressBar;
        namespace P = vclprops;
        // This is the published property list the form reader goes by. The defaults (Max 100, Min
        // 0, Step 10, Smooth false) are the values that are not stored.
        I.Properties = {
            P::Align(),
            P::Anchors(),
            P::Constraints(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            P::Hint(),
            IntProp<C, int>("Max", &C::GetMax, &C::SetMax, 100),
            IntProp<C, int>("Min", &C::GetMin, &C::SetMin, 0),
            EnumProp<C, TProgressBarOrientation>("Orientation", &C::GetOrientation, &C::SetOrientation, pbHorizontal,
                                                 &IdentsOf<ProgressBarOrientationNames>()),
            P::ParentShowHint(),
            P::PopupMenu(),
            IntProp<C, int>("Position", &C::GetPosition, &C::SetPosition, 0),
            BoolProp<C>("Smooth", &C::GetSmooth, &C::SetSmooth, false),
            IntProp<C, int>("Step", &C::GetStep, &C::SetStep, 10),
            P::ShowHint(),
            P::TabOrder(),
            P::TabStop(false),
            P::Visible(),
            P::OnDragDrop(),
            P::OnDragOver(),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnEnter(),
            P::OnExit(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

// Every instance reports the one shared static info.
const ClassInfo* TProgressBar::GetClassInfo() const { return &StaticClassInfo(); }
