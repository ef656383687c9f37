// SPDX-License-Identifier: MIT
// The button unit: speed buttons and bit buttons, and the glyph strips they (and the control
// library's fancy button) draw their pictures from.
#pragma once

#include "platform/vcl/stdctrls.h"

#include <array>
#include <memory>

enum class TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;
inline constexpr EnumIdent<TButtonLayout> ButtonLayoutNames[] = {
    {blGlyphLeft, "blGlyphLeft"}, {blGlyphRight, "blGlyphRight"}, {blGlyphTop, "blGlyphTop"},
    {blGlyphBottom, "blGlyphBottom"},
};
static_assert(NamesEveryEnumerator(ButtonLayoutNames));

// A speed button's look; also the order of the pictures in its strip.
enum class TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
using enum TButtonState;

// Kept as read; every style draws the same.
enum class TButtonStyle : uint8_t { bsAutoDetect, bsWin31, bsNew };
using enum TButtonStyle;
inline constexpr EnumIdent<TButtonStyle> ButtonStyleNames[] = {
    {bsAutoDetect, "bsAutoDetect"}, {bsWin31, "bsWin31"}, {bsNew, "bsNew"},
};
static_assert(NamesEveryEnumerator(ButtonStyleNames));

enum class TBitBtnKind : uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
using enum TBitBtnKind;
inline constexpr EnumIdent<TBitBtnKind> BitBtnKindNames[] = {
    {bkCustom, "bkCustom"}, {bkOK, "bkOK"},       {bkCancel, "bkCancel"}, {bkHelp, "bkHelp"},
    {bkYes, "bkYes"},       {bkNo, "bkNo"},       {bkClose, "bkClose"},   {bkAbort, "bkAbort"},
    {bkRetry, "bkRetry"},   {bkIgnore, "bkIgnore"}, {bkAll, "bkAll"},
};
static_assert(NamesEveryEnumerator(BitBtnKindNames));

// ---- Glyph strips ------------------------------------------------------------------------------

// The shared image lists the looks are built into (glyphlist.h, internal).
class TGlyphList;

// A strip of square pictures side by side, one per look, cut into images that live in shared
// image lists (one list per image size), and the layout and drawing of image and caption. A
// look is a slot number of the owner's choosing (0 to 4) and the picture it is cut from; the
// disabled look is recoloured from its picture (white, gray and the transparent colour become
// highlight, shadow and face) or, in a one-picture strip, embossed from the black pixels.
class TGlyphStrip : public TObject {
public:
    // MaxCount: the most pictures a strip of this owner holds (4 for the buttons here).
    explicit TGlyphStrip(int MaxCount);
    ~TGlyphStrip() override;

    // The strip itself (not a copy); changing it in place drops the built images.
    TBitmap* SourceBitmap() const { return FOriginal.get(); }
    int GlyphCount() const { return FNumGlyphs; }
    // 1 to MaxCount; 0 or less changes nothing, more stores 1.
    void SetGlyphCount(int AValue);
    // Copies the bitmap (null empties the strip) and counts its square pictures.
    void AssignSource(TBitmap* Value);
    // The slot of look Look, cut from picture Column (the first when the strip has fewer), built
    // on first use, or again with Rebuild (in place for a disabled look); -1 for an empty strip.
    int BuildImage(int Look, int Column, bool Disabled, bool Rebuild);
    int LookIndex(int Look) const { return FIndexs[size_t(Look)]; }
    void DrawImage(TCanvas* Canvas, int X, int Y, int Look, int Column, bool Disabled);
    // One picture as drawn on the canvas (each pixel a square of its device's pixel factor);
    // 0 by 0 for an empty strip.
    TPoint PictureSize(TCanvas* Canvas) const;
    // The caption's extent in the canvas's font.
    TPoint CaptionSize(TCanvas* Canvas, const AnsiString& Caption, int MaxWidth, UINT BiDiFlags) const;
    // Image and caption in Client as the classic buttons place them: Margin from the edge on the
    // glyph's side (-1: the pair centred), Spacing between them (-1: the caption centred in the
    // room left); everything moved by Offset. GlyphPos is the image's top-left.
    void CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                    TButtonLayout Layout, int Margin, int Spacing, UINT BiDiFlags, TPoint& GlyphPos,
                    TRect& TextBounds);
    // The caption centred in Bounds: engraved when disabled, else in the font's colour (over a
    // copy in ShadowColor two pixels down and right, unless that is clNone).
    static void DrawCaption(TCanvas* Canvas, const AnsiString& Caption, TRect Bounds, bool Disabled,
                            TColor ShadowColor, UINT BiDiFlags);
    TGlyphList* GlyphList() const { return FGlyphList; }
    TColor MaskColor() const { return FTransparentColor; }

    TNotifyEvent OnChange;

private:
    void ReleaseImages();
    void SourceChanged(TObject* Sender);
    void MakeDisabledImage(TBitmap* Target, int Width, int Height, int Column);
    void MakeEmbossedImage(TBitmap* Target, int Width, int Height);

    std::unique_ptr<TBitmap> FOriginal;
    TGlyphList* FGlyphList = nullptr;  // borrowed from TheGlyphCache
    std::array<int, 5> FIndexs{-1, -1, -1, -1, -1};
    TColor FTransparentColor = clOlive;
    int FNumGlyphs = 1;
    int FMaxCount = 4;
};

// ---- Speed button ------------------------------------------------------------------------------

// A graphic button with a glyph strip (up, disabled, down, latched) and a caption. Buttons of one
// GroupIndex under one parent latch exclusively; AllowAllUp lets the latched one go up. Flat
// ones show their edge only while the pointer is over them. Never focused.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool GetAllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool AValue);
    int GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int AValue);
    bool GetDown() const { return FDown; }
    void SetDown(bool AValue);
    bool GetFlat() const { return FFlat; }
    void SetFlat(bool AValue);
    TBitmap* GetGlyph() const { return FGlyph->SourceBitmap(); }
    void SetGlyph(TBitmap* AValue);
    int GetNumGlyphs() const { return FGlyph->GlyphCount(); }
    void SetNumGlyphs(int AValue);
    TButtonLayout GetLayout() const { return FLayout; }
    void SetLayout(TButtonLayout AValue);
    int GetMargin() const { return FMargin; }
    void SetMargin(int AValue);
    int GetSpacing() const { return FSpacing; }
    void SetSpacing(int AValue);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    // The look being shown, and whether the pointer is taken to be over the button.
    TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }
    TGlyphStrip* Strip() const { return FGlyph.get(); }

    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void ChangeScale(int M, int D) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMLButtonDblClk(TWMMouse Message);
    void CMDialogChar(TCMDialogChar Message);
    void CMEnabledChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMButtonPressed(TMessage& Message);
    void CMSysColorChange(TMessage& Message);

private:
    void UpdateExclusive();
    bool Inside(int X, int Y) const;

    std::unique_ptr<TGlyphStrip> FGlyph;
    int FGroupIndex = 0;
    int FMargin = -1;
    int FSpacing = 4;
    TButtonLayout FLayout = blGlyphLeft;
    TButtonState FState = bsUp;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FTransparent = true;
    bool FMouseInControl = false;
};

// ---- Bit button --------------------------------------------------------------------------------

// A push button with a glyph beside its caption. A Kind other than bkCustom gives the standard
// caption, glyph, modal result and Default or Cancel; the kind reads bkCustom again once its
// glyph, modal result, Default or Cancel is changed. bkClose closes its form on a click.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    // bkCustom once the glyph, ModalResult, Default or Cancel no longer are the kind's.
    TBitBtnKind GetKind() const;
    void SetKind(TBitBtnKind AValue);
    TBitmap* GetGlyph() const { return FGlyph->SourceBitmap(); }
    void SetGlyph(TBitmap* AValue);
    int GetNumGlyphs() const { return FGlyph->GlyphCount(); }
    void SetNumGlyphs(int AValue);
    TButtonLayout GetLayout() const { return FLayout; }
    void SetLayout(TButtonLayout AValue);
    int GetMargin() const { return FMargin; }
    void SetMargin(int AValue);
    int GetSpacing() const { return FSpacing; }
    void SetSpacing(int AValue);
    TButtonStyle GetStyle() const { return FStyle; }
    void SetStyle(TButtonStyle AValue) { FStyle = AValue; }
    TGlyphStrip* Strip() const { return FGlyph.get(); }
    // Whether the caption is other than the kind's standard one (and so is stored).
    bool IsCustomCaption() const;

    void Click() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    // The standard caption of a kind ("" for bkCustom).
    static AnsiString KindCaption(TBitBtnKind Kind);
    static TModalResult KindModalResult(TBitBtnKind Kind);

protected:
    void ChangeScale(int M, int D) override;
    void PaintContent(HDC DC, const RECT& Face) override;
    void CMSysColorChange(TMessage& Message);

private:
    void GlyphChanged(TObject* Sender);

    std::unique_ptr<TGlyphStrip> FGlyph;
    std::unique_ptr<TCanvas> FCanvas;  // over the DC while painting
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    TButtonStyle FStyle = bsAutoDetect;
    int FMargin = -1;
    int FSpacing = 4;
    bool FModifiedGlyph = false;
    bool FSettingKind = false;
};
