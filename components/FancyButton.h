// SPDX-License-Identifier: MIT
// A flat button drawn from a strip of up to five pictures (one per look) with its caption
// centred over the picture, following the mouse, with latching groups and a modal result.
// The pictures of all buttons live in shared image lists, one per image size.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/imglist.h"

#include <array>
#include <memory>

enum class TFancyButtonState : uint8_t { fbsUp, fbsDown, fbsMouseOut, fbsExclusive, fbsDisabled };
using enum TFancyButtonState;

// 0 (mrNone) to 8 (mrAll).
using TFancyModalResult = int8_t;

// ---- Glyph lists and cache (internal to this unit; visible for its tests) ------------------

// An image list of one image size whose slots are handed out and taken back, so the images
// of several buttons share one list. A freed slot keeps its picture until it is reused.
class TGlyphList : public TImageList {
public:
    TGlyphList(int AWidth, int AHeight);
    ~TGlyphList() override;
    // The lowest free slot, marked used; the list grows only when every slot is in use.
    int AllocateSlot();
    // Stores Image (of the list's size) in a new slot, transparent where it has MaskColor.
    int AddSlot(TBitmap* Image, TColor MaskColor);
    // Marks the slot free; a slot that is free already is left alone.
    void FreeSlot(int Index);
    int UsedCount() const { return FUsedCount; }
    const TBits& UsedSlots() const { return *FUsed; }

private:
    std::unique_ptr<TBits> FUsed;
    int FUsedCount = 0;
};

// The process's glyph lists, at most one reached per image size; owns them.
class TGlyphCache {
public:
    TGlyphCache();
    ~TGlyphCache();
    // The list for Width by Height (the last one made for that size), made when none exists.
    TGlyphList* AcquireList(int AWidth, int AHeight);
    // Destroys List if none of its slots is in use; null or a list in use: nothing.
    void ReleaseList(TGlyphList* List);
    bool IsEmpty() const { return FGlyphLists->Count() == 0; }
    int ListCount() const { return FGlyphLists->Count(); }

private:
    std::unique_ptr<TList> FGlyphLists;
};

// The one shared cache: made by the first button glyph, destroyed by a button glyph's
// destructor that finds it empty (others make it again when they next build an image).
extern TGlyphCache* TheGlyphCache;

// ---- Button glyph ---------------------------------------------------------------------------

// One per fancy button: the picture strip, the image of each look in a shared glyph list,
// and the drawing of image and caption.
class TButtonGlyph : public TObject {
public:
    TButtonGlyph();
    ~TButtonGlyph() override;

    // The strip itself (not a copy); changing it in place drops the built images.
    TBitmap* SourceBitmap() const { return FOriginal.get(); }
    int GlyphCount() const { return FNumGlyphs; }
    // 1 to 5; other values store 1.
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

// ---- Fancy button ---------------------------------------------------------------------------

class TCustomAction;

class TFancyButton : public TCustomControl {
public:
    explicit TFancyButton(TComponent* AOwner);
    ~TFancyButton() override;

    TFancyButtonState GetState() const { return FState; }
    void SetState(TFancyButtonState AValue);
    TFancyModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TFancyModalResult AValue) { FModalResult = AValue; }
    bool GetAllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool AValue);
    int GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int AValue);
    bool GetDown() const { return FDown; }
    void SetDown(bool AValue);
    TBitmap* GetGlyph() const;
    void SetGlyph(TBitmap* AValue);
    int GetNumGlyphs() const;
    void SetNumGlyphs(int AValue);
    int GetTextOffsetLeft() const { return FTextOffsetLeft; }
    void SetTextOffsetLeft(int AValue);
    int GetTextOffsetTop() const { return FTextOffsetTop; }
    void SetTextOffsetTop(int AValue);
    TColor GetTextShadowColor() const { return FTextShadowColor; }
    void SetTextShadowColor(TColor AValue);
    // Whether the pointer is taken to be over the button, and whether a press is followed.
    bool MouseInControl() const { return FMouseInControl; }
    bool Tracking() const { return FDragging; }
    TButtonGlyph* ButtonGlyph() const { return FGlyph.get(); }
    // The glyph is the linked action's image (not stored: the action gives it again).
    bool GlyphFromAction() const { return FGlyphFromAction; }

    void Loaded() override;
    void Dispatch(void* Message) override;
    HPALETTE GetPalette() const override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The inherited properties, then the action's image as the glyph while the button has
    // none of its own.
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    std::unique_ptr<TControlActionLink> CreateActionLink() override;

    void WMLButtonDblClk(TWMMouse Message);
    void CMDialogChar(TCMDialogChar Message);
    void CMFontChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMButtonPressed(TMessage& Message);
    void CMSyscolorChange(TMessage& Message);

private:
    friend class TFancyButtonActionLink;
    void GlyphChanged(TObject* Sender);
    void ApplyActionImage(TCustomAction* Action, int ImageIndex);
    void UpdateTracking();
    void UpdateExclusive();
    void ButtonKeyPress(TObject* Sender, char& Key);
    bool Inside(int X, int Y) const;
    void SetOwnerModalResult();

    int FGroupIndex = 0;
    std::unique_ptr<TButtonGlyph> FGlyph;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    bool FMouseInControl = false;
    int FTextOffsetLeft = 0;
    int FTextOffsetTop = 0;
    TColor FTextShadowColor = clNone;
    TFancyButtonState FState = fbsMouseOut;
    TFancyModalResult FModalResult = 0;
    bool FGlyphFromAction = false;
    bool FApplyingActionImage = false;
};

namespace Fancybutton {
// Offers TFancyButton on the palette page "Orsolvek 2" (form designers only).
void Register();
} // namespace Fancybutton
