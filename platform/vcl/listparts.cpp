// SPDX-License-Identifier: MIT
#include "platform/vcl/listparts.h"

#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/itemdraw.h"

#include <algorithm>

namespace {

constexpr unsigned RepeatDelay = 400;   // ms before a held arrow starts repeating
// Milliseconds between repeats once they have started; RepeatTimerFired switches the timer to this
// after the first RepeatDelay has passed.
constexpr unsigned RepeatInterval = 50;
constexpr uint64_t TypeAheadReset = 1000;  // ms of no typing that starts a new search
// How far beside a scroll bar the pointer may stray while dragging its thumb, in bar
// thicknesses, before the thumb springs back; along the bar it may go anywhere.
constexpr int ThumbStray = 8;
// Shortest thumb at 96 dpi, scaled by ScaleToScreen; a track shorter than this gets no thumb at
// all.
constexpr int MinThumb96 = 8;

void FillColor(HDC DC, const TRect& R, TColor Color)
{
    // An empty rectangle returns before any brush is created.
    if (R.IsEmpty()) return;
    HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
    RECT Win = FromGfx(R);
    FillRect(DC, &Win, Brush);
    DeleteObject(Brush);
}

// The scroll-bar track: a checker of button face and highlight, as the classic scheme shows.
void FillTrack(HDC DC, const TRect& R)
{
    if (R.IsEmpty()) return;
    // An 8×8 pattern whose colours alternate pixel by pixel, so the brush tiles into an even
    // checker across any track size.
    HBITMAP Pattern = CreateBitmap(8, 8, 1, 32, nullptr);
    gfx::Surface* Pixels = BitmapSurface(Pattern);
    gfx::Pixel Face = ColorRefToPixel(ColorToRGB(clBtnFace));
    gfx::Pixel Light = ColorRefToPixel(ColorToRGB(clBtnHighlight));
    if (Pixels)
        for (int Y = 0; Y < Pixels->Height(); ++Y)
            for (int X = 0; X < Pixels->Width(); ++X) Pixels->Set(X, Y, (X + Y) % 2 ? Face : Light);
    HBRUSH Brush = CreatePatternBrush(Pattern);
    RECT Win = FromGfx(R);
    FillRect(DC, &Win, Brush);
    DeleteObject(Brush);
    DeleteObject(Pattern);
}

void DrawArrowButton(HDC DC, const TRect& R, UINT Kind, bool Pressed)
{
    RECT Win = FromGfx(R);
    // DFCS_PUSHED is added only while the part is pressed; Kind may already carry DFCS_INACTIVE.
    DrawFrameControl(DC, &Win, DFC_SCROLL, Kind | (Pressed ? UINT(DFCS_PUSHED) : 0u));
}

} // namespace

// ---- Geometry and look ---------------------------------------------------------------------

ScrollBarParts LayoutScrollBar(const TRect& Bar, bool Vertical, int64_t Total, int64_t Page, int64_t Pos, int64_t Range)
{
    ScrollBarParts P;
    P.Vertical = Vertical;
    P.Bar = Bar;
    // An empty bar keeps every part empty, so PaintScrollBar and the tracker's Press do nothing
    // with it.
    if (Bar.IsEmpty()) return P;
    int Length = Vertical ? Bar.Height() : Bar.Width();
    // Buttons are as long as the bar is thick but at most half its length, so the two never
    // overlap. For example, a vertical bar 17 wide and 20 tall gets 10-pixel buttons and a zero
    // track.
    int Button = std::min(Vertical ? Bar.Width() : Bar.Height(), Length / 2);
    if (Vertical) {
        P.Back = {Bar.Left, Bar.Top, Bar.Right, Bar.Top + Button};
        P.Forward = {Bar.Left, Bar.Bottom - Button, Bar.Right, Bar.Bottom};
        P.Track = {Bar.Left, P.Back.Bottom, Bar.Right, P.Forward.Top};
    } else {
        P.Back = {Bar.Left, Bar.Top, Bar.Left + Button, Bar.Bottom};
        P.Forward = {Bar.Right - Button, Bar.Top, Bar.Right, Bar.Bottom};
        P.Track = {P.Back.Right, Bar.Top, P.Forward.Left, Bar.Bottom};
    }
    int TrackLength = Length - 2 * Button;
    int MinThumb = ScaleToScreen(MinThumb96);
    // No thumb when the track is shorter than the minimum thumb or there is nothing to scroll; the
    // arrows and track are still laid out.
    if (TrackLength < MinThumb || Total <= 0 || Range <= 0) return P;
    // With TrackLength 200, Page 50 and Total 400 the thumb is 200*50/400 = 25, then clamped to at
    // least MinThumb. With Page 0 the thumb is as long as the bar is thick.
    int Thumb = Page <= 0 ? std::min(Vertical ? Bar.Width() : Bar.Height(), TrackLength)
                          : std::clamp(int(std::min<int64_t>(TrackLength, TrackLength * Page / Total)), MinThumb, TrackLength);
    // Pos is clamped to 0..Range and mapped onto the free length with rounding. With 175 free
    // pixels, Pos 3 and Range 10: (175*3+5)/10 = 53.
    int Offset = int((int64_t(TrackLength - Thumb) * std::clamp<int64_t>(Pos, 0, Range) + Range / 2) / Range);
    if (Vertical)
        P.Thumb = {P.Track.Left, P.Track.Top + Offset, P.Track.Right, P.Track.Top + Offset + Thumb};
    else
        P.Thumb = {P.Track.Left + Offset, P.Track.Top, P.Track.Left + Offset + Thumb, P.Track.Bottom};
    return P;
}

void PaintScrollBar(HDC DC, const ScrollBarParts& P, int Held, TPoint Pointer, bool Enabled)
{
    if (P.Bar.IsEmpty()) return;
    // A part looks pressed only while it is held with its own code and the pointer is inside it.
    auto PressedPart = [&](const TRect& Part, int Code) { return Held == Code && Part.Contains(Pointer); };

    FillTrack(DC, P.Track);
    // A disabled bar still paints the track but no thumb.
    if (!P.Thumb.IsEmpty() && Enabled) {
        RECT Thumb = FromGfx(P.Thumb);
        FillRect(DC, &Thumb, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(DC, &Thumb, EDGE_RAISED, BF_RECT);
    }
    // A held track part darkens between the thumb and the pointer's end, as the classic bar shows.
    if ((Held == -2 || Held == 2) && !P.Thumb.IsEmpty() && P.Track.Contains(Pointer)) {
        TRect Dark = P.Track;
        // A page back darkens from the track's start to the thumb's near edge; a page forward
        // darkens from the thumb's far edge to the track's end.
        if (P.Vertical && Held < 0) Dark.Bottom = P.Thumb.Top;
        else if (P.Vertical) Dark.Top = P.Thumb.Bottom;
        else if (Held < 0) Dark.Right = P.Thumb.Left;
        else Dark.Left = P.Thumb.Right;
        FillColor(DC, Dark, cl3DDkShadow);
    }
    const UINT Inactive = Enabled ? 0u : UINT(DFCS_INACTIVE);
    DrawArrowButton(DC, P.Back, (P.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | Inactive, PressedPart(P.Back, -1));
    DrawArrowButton(DC, P.Forward, (P.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | Inactive, PressedPart(P.Forward, 1));
}

// ---- Tracking --------------------------------------------------------------------------------

ScrollBarTracker::ScrollBarTracker(Owner AOwner) : FOwner(std::move(AOwner)) {}

ScrollBarTracker::~ScrollBarTracker() = default;

bool ScrollBarTracker::Press(TPoint Pt)
{
    ScrollBarParts P = FOwner.Parts();
    // A press outside the bar leaves all tracker state untouched.
    if (!P.Bar.Contains(Pt)) return false;
    FPointer = Pt;
    FHeld = true;
    FDrag = -1;
    FRepeat = 0;
    if (P.Back.Contains(Pt)) FRepeat = -1;
    else if (P.Forward.Contains(Pt)) FRepeat = 1;
    else if (P.Thumb.Contains(Pt)) {
        // The pointer's offset inside the thumb is kept so the thumb does not jump under the
        // pointer. Any value of 0 or more marks a drag.
        FDrag = P.Vertical ? Pt.Y - P.Thumb.Top : Pt.X - P.Thumb.Left;
        FDragStart = FOwner.Position();
    } else if (!P.Thumb.IsEmpty()) {
        // The side of the thumb picks page back or forward. A track click with no thumb leaves
        // FRepeat at 0: the bar is held but nothing steps.
        FRepeat = (P.Vertical ? Pt.Y < P.Thumb.Top : Pt.X < P.Thumb.Left) ? -2 : 2;
    }
    FOwner.Invalidate();
    if (FRepeat == 0) return true;
    // The first step happens at once on the press; the timer only adds the repeats.
    FOwner.Step(FRepeat);
    // Without a running application driver no timer is made, so a press gives a single step.
    if (!Application || !Application->HasDriver()) return true;
    // The timer is made once and owned by the tracker, so the callback capturing this cannot
    // outlive it.
    if (!FRepeatTimer) {
        FRepeatTimer = std::make_unique<TTimer>(nullptr);
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetOnTimer([this](TObject*) { RepeatTimerFired(); });
    }
    // Disabling before setting the interval restarts the countdown from the full RepeatDelay on
    // every new press.
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(RepeatDelay);
    FRepeatTimer->SetEnabled(true);
    return true;
}

void ScrollBarTracker::Move(TPoint Pt)
{
    if (!FHeld) return;
    FPointer = Pt;
    // No drag is in progress, so only the pressed look can change; a repaint is enough.
    if (FDrag < 0) {
        FOwner.Invalidate();  // the held part looks pressed only while the pointer is over it
        return;
    }
    ScrollBarParts P = FOwner.Parts();
    // Dragged far beside the bar, the thumb springs back to where the drag began, and follows
    // the pointer again when it comes near.
    int Across = P.Vertical ? Pt.X : Pt.Y;
    int Near = P.Vertical ? P.Bar.Left : P.Bar.Top, Far = P.Vertical ? P.Bar.Right : P.Bar.Bottom;
    // Reach is the bar's thickness times ThumbStray. A vertical bar 17 wide lets the pointer stray
    // 136 pixels to either side.
    int Reach = (Far - Near) * ThumbStray;
    if (Across < Near - Reach || Across >= Far + Reach) {
        FOwner.SetPosition(FDragStart);
        return;
    }
    int Free = P.Vertical ? P.Track.Height() - P.Thumb.Height() : P.Track.Width() - P.Thumb.Width();
    // With no thumb or no free room, the pointer cannot map to a position.
    if (P.Thumb.IsEmpty() || Free <= 0) return;
    int TrackStart = P.Vertical ? P.Track.Top : P.Track.Left;
    // The thumb's leading edge is the pointer minus the grab offset, measured from the track's
    // start and kept inside the free length.
    int Pos = std::clamp((P.Vertical ? Pt.Y : Pt.X) - FDrag - TrackStart, 0, Free);
    // This inverts the layout's rounding: 53 pixels of 175 with Range 10 gives (530+87)/175 = 3.
    FOwner.SetPosition((int64_t(Pos) * FOwner.Range() + Free / 2) / Free);
}

void ScrollBarTracker::Release()
{
    if (!FHeld) return;
    // Read before FDrag is reset, since the reset erases the drag.
    const bool Dragged = FDrag >= 0;
    FHeld = false;
    FDrag = -1;
    FRepeat = 0;
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    FOwner.Invalidate();
    // Released is optional and is checked before the call.
    if (FOwner.Released) FOwner.Released(Dragged);
}

// A held arrow repeats while the pointer stays on it; a held track part while the pointer is
// still beyond the thumb, so paging stops when the thumb reaches the pointer.
bool ScrollBarTracker::RepeatStillApplies() const
{
    if (!FHeld || FRepeat == 0) return false;
    ScrollBarParts P = FOwner.Parts();
    if (FRepeat == -1) return P.Back.Contains(FPointer);
    if (FRepeat == 1) return P.Forward.Contains(FPointer);
    // A held track part stops once the pointer leaves the track.
    if (!P.Track.Contains(FPointer) || P.Thumb.IsEmpty()) return false;
    int At = P.Vertical ? FPointer.Y : FPointer.X;
    return FRepeat < 0 ? At < (P.Vertical ? P.Thumb.Top : P.Thumb.Left) : At >= (P.Vertical ? P.Thumb.Bottom : P.Thumb.Right);
}

void ScrollBarTracker::RepeatTimerFired()
{
    // A firing after the release or with no repeat code just switches the timer off.
    if (!FHeld || FRepeat == 0) {
        FRepeatTimer->SetEnabled(false);
        return;
    }
    if (FRepeatTimer->GetInterval() != RepeatInterval) FRepeatTimer->SetInterval(RepeatInterval);
    // The timer keeps running while the pointer is off the part, so stepping resumes when the
    // pointer comes back.
    if (RepeatStillApplies()) FOwner.Step(FRepeat);
}

// ---- Range controls ----------------------------------------------------------------------------

TRangeControl::TRangeControl(TComponent* AOwner, int AMax) : TWinControl(AOwner), FMax(AMax) {}

TRangeControl::~TRangeControl() = default;

void TRangeControl::SetMin(int AValue)
{
    if (FMin == AValue) return;
    FMin = AValue;
    // Min wins: a new Min above Max drags Max up to it.
    Normalize(true);
}

void TRangeControl::SetMax(int AValue)
{
    if (FMax == AValue) return;
    FMax = AValue;
    Normalize(false);
}

void TRangeControl::SetPosition(int AValue)
{
    // While loading, the value is stored as read, unclamped and without RangeChanged; Loaded puts
    // it in order later.
    if (!IsLoading()) AValue = std::clamp(AValue, FMin, FMax);
    if (FPosition == AValue) return;
    FPosition = AValue;
    if (!IsLoading()) RangeChanged(true);
}

void TRangeControl::Normalize(bool MinWins)
{
    if (IsLoading()) return;
    if (FMin > FMax) {
        // For example, Min 10 and Max 5 with MinWins gives Max 10; otherwise Min becomes 5.
        if (MinWins) FMax = FMin;
        else FMin = FMax;
    }
    const int Was = FPosition;
    FPosition = std::clamp(FPosition, FMin, FMax);
    // RangeChanged runs even when Position stayed put; Moved tells the two cases apart.
    RangeChanged(FPosition != Was);
}

void TRangeControl::RangeChanged(bool) { Invalidate(); }

void TRangeControl::Loaded()
{
    TWinControl::Loaded();
    // Values read from a form file are ordered here with Min winning, then Position is clamped.
    Normalize(true);
}

void TRangeControl::Turned()
{
    // Height and width are passed swapped to SetBounds.
    if (!IsLoading()) SetBounds(FLeft, FTop, FHeight, FWidth);
    Invalidate();
}

void TRangeControl::SetTracker(ScrollBarTracker::Owner AOwner)
{
    // Any earlier tracker is replaced and destroyed.
    FTracker = std::make_unique<ScrollBarTracker>(std::move(AOwner));
}

void TRangeControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FTracker && Button == mbLeft && FEnabled) {
        // Focus is taken before the press so the control can repaint with its focus look.
        if (FTabStop && !Focused() && CanFocus()) SetFocus();
        FTracker->Press({X, Y});
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TRangeControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FTracker) FTracker->Move({X, Y});
    TWinControl::MouseMove(Shift, X, Y);
}

void TRangeControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FTracker && Button == mbLeft) FTracker->Release();
    TWinControl::MouseUp(Button, Shift, X, Y);
}

// The focus shows on the control, so it repaints as the focus comes and goes.
void TRangeControl::DoEnter()
{
    TWinControl::DoEnter();
    Invalidate();
}

void TRangeControl::DoExit()
{
    TWinControl::DoExit();
    Invalidate();
}

// Dialog navigation then leaves the arrow keys to the control.
void TRangeControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TRangeControl::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    // Only controls with a tracker claim the arrow keys; all other messages go to the base.
    if (M.Msg == WM_GETDLGCODE && FTracker) WMGetDlgCode(M);
    else TWinControl::Dispatch(Message);
}

// ---- Type-ahead ------------------------------------------------------------------------------

const AnsiString& TypeAheadSearch::Add(char Ch, uint64_t Now)
{
    // A gap of more than TypeAheadReset ms starts a new prefix: 1001 ms clears it, exactly 1000 ms
    // continues it.
    if (Now - FTime > TypeAheadReset) FText.clear();
    FTime = Now;
    // The prefix is kept in lower case so Matches needs to lower only the candidate's start.
    FText += AnsiLowerChar(Ch);
    return FText;
}

bool TypeAheadSearch::Matches(const AnsiString& S) const
{
    // A text shorter than the prefix never matches; an empty prefix matches every text.
    return S.size() >= FText.size() && AnsiLowerCase(S.substr(0, FText.size())) == FText;
}

void DrawItemText(TCanvas* Canvas, const TRect& Rect, const AnsiString& Text)
{
    Canvas->FillRect(Rect);
    // The fill clears the old contents first; the text is then inset by 2 pixels at 96 dpi, scaled
    // to the screen.
    Canvas->TextOut(Rect.Left + ScaleToScreen(2), Rect.Top, Text);
}
