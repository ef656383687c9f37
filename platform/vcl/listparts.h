// SPDX-License-Identifier: MIT
// What the list controls (list view, list box, a combo box's drop-down list) and the range
// controls (scroll bar, track bar, progress bar) share: the classic scroll bar's geometry, look
// and press/drag/auto-repeat tracking, type-ahead search, and the range controls' base.
#pragma once

#include "platform/vcl/controls.h"

#include <cstdint>
#include <functional>
#include <memory>

class TTimer;

// The parts of one scroll bar in the owner's coordinates; Thumb is empty when the track is too
// short for one or there is nothing to scroll.
struct ScrollBarParts {
    TRect Bar, Back, Forward, Track, Thumb;
    bool Vertical = true;
};

// Arrow buttons are square (the bar's thickness) until the bar is too short for two of them;
// the thumb's length is Page of Total (Page 0: as long as the bar is thick, the thumb of a bar
// without a page), its place Pos of Range (0 to Range).
ScrollBarParts LayoutScrollBar(const TRect& Bar, bool Vertical, int64_t Total, int64_t Page, int64_t Pos, int64_t Range);

// What a held bar does: -2 page back, -1 line back, +1 line forward, +2 page forward.
// Held is that code while the pointer holds a part (0 otherwise, or while the thumb is dragged):
// the part looks pressed while Pointer is over it, a held track part darkens toward the pointer.
// A disabled bar has inactive arrows and no thumb.
void PaintScrollBar(HDC DC, const ScrollBarParts& P, int Held, TPoint Pointer, bool Enabled = true);

// Press, thumb drag (with the spring back when the pointer strays far beside the bar) and
// auto-repeat of a held arrow or track part. The owner says where the bar is and what a
// position means; every change goes through SetPosition (a thumb drag) or Step. Parts with no
// arrows and a track as wide as the control make a track bar's thumb and channel.
class ScrollBarTracker {
public:
    struct Owner {
        std::function<ScrollBarParts()> Parts;
        std::function<int64_t()> Position;
        std::function<int64_t()> Range;
        std::function<void(int64_t)> SetPosition;
        std::function<void(int Code)> Step;  // a line or a page back or forward
        std::function<void()> Invalidate;
        // Optional: the button went up; Dragged when it held the thumb.
        std::function<void(bool Dragged)> Released;
    };
    explicit ScrollBarTracker(Owner AOwner);
    ~ScrollBarTracker();
    ScrollBarTracker(const ScrollBarTracker&) = delete;
    ScrollBarTracker& operator=(const ScrollBarTracker&) = delete;

    bool Held() const { return FHeld; }
    // The code PaintScrollBar takes.
    int HeldCode() const { return FHeld && FDrag < 0 ? FRepeat : 0; }
    TPoint Pointer() const { return FPointer; }
    // A left press at P on the bar; false when P is not on it.
    bool Press(TPoint P);
    void Move(TPoint P);
    void Release();

private:
    bool RepeatStillApplies() const;
    void RepeatTimerFired();

    Owner FOwner;
    bool FHeld = false;
    int FDrag = -1;        // thumb drag: pointer offset within the thumb, -1 = none
    int64_t FDragStart = 0;  // position the drag began at: the thumb returns there
    int FRepeat = 0;       // held part's code
    TPoint FPointer;
    std::unique_ptr<TTimer> FRepeatTimer;
};

// The base of the range controls (scroll bar, track bar, progress bar). Min..Max with Position
// inside: setting one end past the other moves the other along and Position is clamped, except
// while a form file is read, whose values stand as read until Loaded puts them in order (Min
// wins). A control the user drags gives a tracker: a left press focuses it (when a tab stop) and
// goes to the tracker, which has the pointer until the release; it then wants the arrow keys.
class TRangeControl : public TWinControl {
public:
    ~TRangeControl() override;

    int GetMin() const { return FMin; }
    void SetMin(int AValue);
    int GetMax() const { return FMax; }
    void SetMax(int AValue);
    int GetPosition() const { return FPosition; }
    void SetPosition(int AValue);

    void Loaded() override;
    void Dispatch(void* Message) override;

protected:
    TRangeControl(TComponent* AOwner, int AMax);
    // Min, Max or Position changed, not while loading; Moved when Position did.
    virtual void RangeChanged(bool Moved);
    // Max at or above Min (MinWins: Max follows Min, else Min follows Max), Position within them,
    // then RangeChanged; nothing while loading.
    void Normalize(bool MinWins);
    // A new orientation: the width and height swap, as the designer's control turns (not while
    // loading), and it repaints.
    void Turned();
    void SetTracker(ScrollBarTracker::Owner AOwner);
    const ScrollBarTracker* Tracker() const { return FTracker.get(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void DoExit() override;
    void WMGetDlgCode(TMessage& Message);

    int FMin = 0;
    int FMax = 0;
    int FPosition = 0;

private:
    std::unique_ptr<ScrollBarTracker> FTracker;
};

// Type-ahead: characters typed within a second of each other make one prefix. Find gives the
// first of Count texts (from Start on, wrapping) that begins with it, ignoring case; -1 for none.
class TypeAheadSearch {
public:
    // Adds a character typed at Now (ms) and returns the prefix so far, in lower case.
    const AnsiString& Add(char Ch, uint64_t Now);
    const AnsiString& Prefix() const { return FText; }
    template <class TextAt>
    int Find(int Count, int Start, TextAt Text) const
    {
        for (int Step = 0; Step < Count; ++Step) {
            int I = (Start + Step) % Count;
            if (Matches(Text(I))) return I;
        }
        return -1;
    }
    bool Matches(const AnsiString& S) const;

private:
    AnsiString FText;
    uint64_t FTime = 0;
};

// The wheel: a notch is 120 units and scrolls three rows.
namespace listparts {
inline constexpr int WheelRowsPerNotch = 3;
inline constexpr int WheelDeltaPerNotch = 120;

// Lines of differing heights (owner-drawn lists), looked at from a line only as far as a view of
// Span pixels reaches, so a list of any length costs what a screenful does. Height(I) is at
// least 1, also for lines past the end.

// Whole lines from Top that fit in Span (0 when even the first does not).
template <class HeightAt>
int RowsFitting(int Top, int Span, HeightAt Height)
{
    int N = 0;
    for (int Used = 0, I = Top;; ++I, ++N) {
        Used += Height(I);
        if (Used > Span) return N;
    }
}

// The first line of a view of Span whose last whole line is Last (Last itself when it alone is
// taller than the view).
template <class HeightAt>
int TopShowing(int Last, int Span, HeightAt Height)
{
    if (Last <= 0) return 0;
    int Top = Last;
    for (int Used = Height(Last); Top > 0;) {
        int H = Height(Top - 1);
        if (Used + H > Span) break;
        Used += H;
        --Top;
    }
    return Top;
}
} // namespace listparts
