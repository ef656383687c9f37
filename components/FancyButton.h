// SPDX-License-Identifier: MIT
// A flat button drawn from a strip of up to five pictures (one per look) with its caption
// centred over the picture, following the mouse, with latching groups and a modal result.
// Its pictures (TButtonGlyph) live in ButtonGlyph.h.
#pragma once

#include "components/ButtonGlyph.h"
#include "platform/vcl/controls.h"

#include <memory>

// 0 (mrNone) to 8 (mrAll).
using TFancyModalResult = int8_t;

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
    void ChangeScale(int M, int D) override;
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
    void SizeToGlyph();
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
