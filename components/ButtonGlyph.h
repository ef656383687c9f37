// SPDX-License-Identifier: MIT
// The fancy button's pictures: a strip cut into one image per look, the images of all buttons
// in shared image lists, one list per image size.
#pragma once

#include "platform/vcl/imglist.h"

#include <array>
#include <memory>

enum class TFancyButtonState : uint8_t { fbsUp, fbsDown, fbsMouseOut, fbsExclusive, fbsDisabled };
using enum TFancyButtonState;
inline constexpr EnumIdent<TFancyButtonState> FancyButtonStateNames[] = {
    {fbsUp, "fbsUp"}, {fbsDown, "fbsDown"}, {fbsMouseOut, "fbsMouseOut"}, {fbsExclusive, "fbsExclusive"},
    {fbsDisabled, "fbsDisabled"},
};
static_assert(NamesEveryEnumerator(FancyButtonStateNames));

// The shared image lists the looks are built into (components/GlyphList.h, internal).
class TGlyphList;

// One per fancy button: the picture strip, the image of each look in a shared glyph list,
// and the drawing of image and caption.
class TButtonGlyph : public TObject {
public:
    TButtonGlyph();
    ~TButtonGlyph() override;

    // The strip itself (not a copy); changing it in place drops the built images.
    TBitmap* SourceBitmap() const { return FOriginal.get(); }
    int GlyphCount() const { return FNumGlyphs; }
    // 1 to 5; 0 or less changes nothing, 6 or more stores 1.
    void SetGlyphCount(int AValue);
    // Copies the bitmap (null empties the strip) and counts its square pictures.
    void AssignSource(TBitmap* Value);
    // The slot of the look's image, built on first use (or again, in place, with Rebuild for
    // the disabled look); -1 for an empty strip.
    int BuildStateImage(TFancyButtonState State, bool Rebuild);
    void Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption, TFancyButtonState State,
              TColor ShadowColor, UINT BiDiFlags);
    // Where Draw puts the image (top-left) and the caption.
    void CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption, UINT BiDiFlags,
                    TPoint& GlyphPos, TRect& TextBounds);
    TGlyphList* GlyphList() const { return FGlyphList; }
    int StateIndex(TFancyButtonState State) const { return FIndexs[size_t(State)]; }
    TColor MaskColor() const { return FTransparentColor; }

    TNotifyEvent OnChange;

private:
    void ReleaseImages();
    void SourceChanged(TObject* Sender);
    void MakeDisabledImage(TBitmap* Target, int Width, int Height, int Column);
    void MakeEmbossedImage(TBitmap* Target, int Width, int Height);
    void DrawStateImage(TCanvas* Canvas, int X, int Y, TFancyButtonState State);
    void DrawCaption(TCanvas* Canvas, const AnsiString& Caption, TRect Bounds, TFancyButtonState State, TColor ShadowColor,
                     UINT BiDiFlags);

    std::unique_ptr<TBitmap> FOriginal;
    TGlyphList* FGlyphList = nullptr;  // borrowed from TheGlyphCache
    std::array<int, 5> FIndexs{-1, -1, -1, -1, -1};
    TColor FTransparentColor = clOlive;
    int FNumGlyphs = 1;
};
