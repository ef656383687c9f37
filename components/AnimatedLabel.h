// SPDX-License-Identifier: MIT
// A label whose caption flashes, flies in from the right or fades in and out, driven by a timer
// the label owns. The timer's Tag is the frame counter: it runs from construction, whatever
// the animation, and only ever counts up.
#pragma once

#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

enum class TAnimationType : uint8_t { atNone, atFlash, atFly, atFade };
using enum TAnimationType;
inline constexpr EnumIdent<TAnimationType> AnimationTypeNames[] = {
    {atNone, "atNone"}, {atFlash, "atFlash"}, {atFly, "atFly"}, {atFade, "atFade"},
};
static_assert(NamesEveryEnumerator(AnimationTypeNames));

class TAnimatedLabel : public TCustomLabel {
public:
    explicit TAnimatedLabel(TComponent* AOwner);
    ~TAnimatedLabel() override;

    TAnimationType GetAnimationType() const { return FAnimationType; }
    // Stores the kind only: the next tick draws it from the running counter.
    void SetAnimationType(TAnimationType AValue) { FAnimationType = AValue; }
    int GetInterval() const;
    // Passed to the timer as it is: 0 stops the ticks, the counter keeps its value.
    void SetInterval(int AValue);
    // The timer's handler: invalidates, then counts, so the repaint draws the new frame. After
    // 2^31 - 1 frames the counter starts again at 0, as if the label were new.
    void OnTimer(TObject* Sender);

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // atNone and the shown half of atFlash draw as a label; the other frames fill with the
    // label's colour (its parent's while ParentColor is on) and draw the caption with TextOut
    // and the canvas's current font (the label's after one normal paint), so "&" shows as
    // itself there.
    void Paint() override;

private:
    void PaintFade(int Phase, int Step);

    TTimer* FTimer = nullptr;
    TAnimationType FAnimationType = atNone;
};

namespace Animatedlabel {
// Offers TAnimatedLabel on the palette page "Orsolvek 2" (form designers only).
void Register();
} // namespace Animatedlabel
