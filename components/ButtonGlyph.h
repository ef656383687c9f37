// SPDX-License-Identifier: MIT
// The fancy button's pictures: a glyph strip of up to five pictures, one per look, whose images
// live in the platform's shared glyph lists (platform/vcl/buttons.h).
#pragma once

#include "platform/vcl/buttons.h"

enum class TFancyButtonState : uint8_t { fbsUp, fbsDown, fbsMouseOut, fbsExclusive, fbsDisabled };
using enum TFancyButtonState;
inline constexpr EnumIdent<TFancyButtonState> FancyButtonStateNames[] = {
    {fbsUp, "fbsUp"}, {fbsDown, "fbsDown"}, {fbsMouseOut, "fbsMouseOut"}, {fbsExclusive, "fbsExclusive"},
    {fbsDisabled, "fbsDisabled"},
};
static_assert(NamesEveryEnumerator(FancyButtonStateNames));

// One per fancy button: the strip, its looks in the fancy button's order (up, down, mouse out,
// latched, disabled), and image and caption both centred on the button.
class TButtonGlyph : public TGlyphStrip {
public:
    TButtonGlyph() : TGlyphStrip(5) {}

    // The slot of the look's image, built on first use (or again, in place, with Rebuild for
    // the disabled look); -1 for an empty strip.
    int BuildStateImage(TFancyButtonState State, bool Rebuild);
    void Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption, TFancyButtonState State,
              TColor ShadowColor, UINT BiDiFlags);
    // Where Draw puts the image (top-left) and the caption.
    void CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption, UINT BiDiFlags,
                    TPoint& GlyphPos, TRect& TextBounds);
    int StateIndex(TFancyButtonState State) const { return LookIndex(int(State)); }

private:
    // The slot and picture of a look: down shares up's with fewer than three pictures, latched
    // shows the down picture.
    std::pair<int, int> LookOf(TFancyButtonState State) const;
};
