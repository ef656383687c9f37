// SPDX-License-Identifier: MIT
// Colours, fonts, brushes, pens, canvases and graphics (bitmaps, icons, pictures).
// A canvas draws through a device context; its font, brush and pen objects are selected into
// the DC lazily, before the first drawing call that needs them.
#pragma once

#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/typinfo.h"
#include "platform/win/windows.h"

#include <memory>

using TRect = gfx::Rect;
using TPoint = gfx::Point;
inline TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }
inline TPoint Point(int X, int Y) { return {X, Y}; }

// ---- Colours ----------------------------------------------------------------------------
// Plain colours hold red in the low byte; a top byte of 0x80 marks a system colour by index.

using TColor = uint32_t;
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
    clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
    clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00, clWhite = 0xFFFFFF, clLtGray = 0xC0C0C0, clDkGray = 0x808080;
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clScrollBar = 0x80000000, clBackground = 0x80000001, clActiveCaption = 0x80000002,
    clInactiveCaption = 0x80000003, clMenu = 0x80000004, clWindow = 0x80000005, clWindowFrame = 0x80000006,
    clMenuText = 0x80000007, clWindowText = 0x80000008, clCaptionText = 0x80000009,
    clActiveBorder = 0x8000000A, clInactiveBorder = 0x8000000B, clAppWorkSpace = 0x8000000C,
    clHighlight = 0x8000000D, clHighlightText = 0x8000000E, clBtnFace = 0x8000000F, clBtnShadow = 0x80000010,
    clGrayText = 0x80000011, clBtnText = 0x80000012, clInactiveCaptionText = 0x80000013,
    clBtnHighlight = 0x80000014, cl3DDkShadow = 0x80000015, cl3DLight = 0x80000016, clInfoText = 0x80000017,
    clInfoBk = 0x80000018, clHotLight = 0x8000001A;
inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// System colours resolve through GetSysColor; others keep their low three bytes.
COLORREF ColorToRGB(TColor Color);
const IdentMap& ColorIdents();

// ---- Graphics objects -----------------------------------------------------------------

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;
protected:
    virtual void Changed();
};

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
using enum TFontStyle;
inline constexpr EnumIdent<TFontStyle> FontStyleNames[] = {
    {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"},
};
static_assert(NamesEveryEnumerator(FontStyleNames));
using TFontCharset = uint8_t;

class TFont : public TGraphicsObject {
public:
    TFont();
    ~TFont() override;
    AnsiString GetName() const { return FSpec.Family; }
    void SetName(const AnsiString& AValue);
    int GetHeight() const { return FSpec.Height; }
    void SetHeight(int AValue);
    // Points at the screen's pixels per inch: a size set in points gives a larger height on a
    // screen of more pixels per inch, and is not scaled again with its form.
    int GetSize() const;
    void SetSize(int AValue);
    // The height in pixels times M / D (a form read at another scale). A size set in points,
    // or the default height (the screen's already), stays as it is.
    void ChangeScale(int M, int D);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AValue);
    TFontStyles GetStyle() const;
    void SetStyle(TFontStyles AValue);
    uint32_t GetStyleMask() const { return GetStyle().Mask(); }
    void SetStyleMask(uint32_t AValue) { SetStyle(TFontStyles::FromMask(AValue)); }
    TFontCharset GetCharset() const { return FCharset; }
    void SetCharset(TFontCharset AValue);

    HFONT GetHandle();  // created on demand, owned by the font
    const gfx::FontSpec& Description() const { return FSpec; }
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    void FreeHandle();
    gfx::FontSpec FSpec;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    HFONT FHandle = nullptr;
    // What gave the height: the default (at the screen's scale), pixels, or points (likewise).
    enum class HeightFrom : uint8_t { Default, Pixels, Points } FHeightFrom = HeightFrom::Default;
};

enum class TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
using enum TBrushStyle;
inline constexpr EnumIdent<TBrushStyle> BrushStyleNames[] = {
    {bsSolid, "bsSolid"}, {bsClear, "bsClear"}, {bsHorizontal, "bsHorizontal"}, {bsVertical, "bsVertical"},
    {bsFDiagonal, "bsFDiagonal"}, {bsBDiagonal, "bsBDiagonal"}, {bsCross, "bsCross"}, {bsDiagCross, "bsDiagCross"},
};
static_assert(NamesEveryEnumerator(BrushStyleNames));
class TBitmap;

class TBrush : public TGraphicsObject {
public:
    TBrush();
    ~TBrush() override;
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AValue);
    TBrushStyle GetStyle() const { return FStyle; }
    void SetStyle(TBrushStyle AValue);
    // A pattern bitmap (not owned); setting one makes the brush a pattern brush.
    TBitmap* GetBitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* AValue);
    HBRUSH GetHandle();
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    void FreeHandle();
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
    HBRUSH FHandle = nullptr;
};

// psInsideFrame keeps a wide pen's outline inside a shape's bounding rectangle; a wide pen of
// the other styles straddles the rectangle's edge.
enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
using enum TPenStyle;
inline constexpr EnumIdent<TPenStyle> PenStyleNames[] = {
    {psSolid, "psSolid"}, {psDash, "psDash"}, {psDot, "psDot"}, {psDashDot, "psDashDot"},
    {psDashDotDot, "psDashDotDot"}, {psClear, "psClear"}, {psInsideFrame, "psInsideFrame"},
};
static_assert(NamesEveryEnumerator(PenStyleNames));

// How the pen (and a shape's brush) mixes with the pixels below: the binary raster operations.
enum class TPenMode : uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor,
};
using enum TPenMode;
inline constexpr EnumIdent<TPenMode> PenModeNames[] = {
    {pmBlack, "pmBlack"}, {pmWhite, "pmWhite"}, {pmNop, "pmNop"}, {pmNot, "pmNot"}, {pmCopy, "pmCopy"},
    {pmNotCopy, "pmNotCopy"}, {pmMergePenNot, "pmMergePenNot"}, {pmMaskPenNot, "pmMaskPenNot"},
    {pmMergeNotPen, "pmMergeNotPen"}, {pmMaskNotPen, "pmMaskNotPen"}, {pmMerge, "pmMerge"},
    {pmNotMerge, "pmNotMerge"}, {pmMask, "pmMask"}, {pmNotMask, "pmNotMask"}, {pmXor, "pmXor"},
    {pmNotXor, "pmNotXor"},
};
static_assert(NamesEveryEnumerator(PenModeNames));
// The R2_ code SetROP2 takes for a mode.
int PenModeToRop2(TPenMode Mode);

class TPen : public TGraphicsObject {
public:
    ~TPen() override;
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AValue);
    int GetWidth() const { return FWidth; }
    void SetWidth(int AValue);
    TPenStyle GetStyle() const { return FStyle; }
    void SetStyle(TPenStyle AValue);
    // Not part of the handle: whoever selects the pen sets it with SetROP2(PenModeToRop2(...)).
    TPenMode GetMode() const { return FMode; }
    void SetMode(TPenMode AValue);
    HPEN GetHandle();
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    void FreeHandle();
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    HPEN FHandle = nullptr;
};

// ---- Canvas ----------------------------------------------------------------------------

class TGraphic;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;

    HDC GetHandle();  // may create one (CreateHandle) when none is set
    void SetHandle(HDC AValue);  // not owned; null detaches
    bool HandleAllocated() const { return FHandle != nullptr; }
    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* AValue) { FFont->Assign(AValue); }
    TBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TBrush* AValue) { FBrush->Assign(AValue); }
    TPen* GetPen() const { return FPen.get(); }
    TRect GetClipRect();

    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void TextOut(int X, int Y, const AnsiString& Text);
    void TextRect(const TRect& R, int X, int Y, const AnsiString& Text);
    int TextWidth(const AnsiString& Text);
    int TextHeight(const AnsiString& Text);
    gfx::Size TextExtent(const AnsiString& Text);
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
    void DrawFocusRect(const TRect& R);
    TColor GetPixel(int X, int Y);
    void SetPixel(int X, int Y, TColor Color);

    // Raised after every drawing call.
    TNotifyEvent OnChange;

protected:
    virtual void CreateHandle() {}
    virtual void Changed();
    // Selects the font, brush and pen into the DC when they changed since the last use.
    void RequireFont();
    void RequireBrush();
    void RequirePen();

private:
    HDC FHandle = nullptr;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    bool FFontValid = false, FBrushValid = false, FPenValid = false;
};

// Lends a DC to a canvas for one scope: set on entry, cleared on every way out.
class TCanvasHandleScope {
public:
    TCanvasHandleScope(TCanvas& ACanvas, HDC DC) : FCanvas(ACanvas) { FCanvas.SetHandle(DC); }
    ~TCanvasHandleScope() { FCanvas.SetHandle(nullptr); }
    TCanvasHandleScope(const TCanvasHandleScope&) = delete;
    TCanvasHandleScope& operator=(const TCanvasHandleScope&) = delete;

private:
    TCanvas& FCanvas;
};

// ---- Graphics ---------------------------------------------------------------------------

class TGraphic : public TPersistent {
public:
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual bool GetEmpty() const { return GetWidth() == 0 || GetHeight() == 0; }
    // Draws the graphic scaled to R (transparently, where the graphic has a mask).
    virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
    virtual void LoadFromBytes(const std::vector<uint8_t>& Bytes) = 0;  // raises EInvalidGraphic
    virtual std::vector<uint8_t> SaveToBytes() const = 0;
    bool HasBinaryData() const override { return true; }
    void ReadBinaryData(const std::vector<uint8_t>& Bytes) override { LoadFromBytes(Bytes); }
    std::vector<uint8_t> WriteBinaryData() const override { return SaveToBytes(); }
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

// An icon: its images as an .ico file holds them; draws the one nearest the target size.
class TIcon : public TGraphic {
public:
    int GetWidth() const override;
    int GetHeight() const override;
    void Draw(TCanvas* ACanvas, const TRect& R) override;
    void LoadFromBytes(const std::vector<uint8_t>& Bytes) override;  // .ico
    std::vector<uint8_t> SaveToBytes() const override { return FBytes; }
    // The image for a size, for window icons (null when empty).
    const gfx::IconImage* ImageFor(int Size) const;
    gfx::Surface ToSurface(int Size, gfx::Pixel Background) const;
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    std::vector<uint8_t> FBytes;
    std::vector<gfx::IconImage> FImages;
};

// Holds one graphic; in form files as "Picture.Data = {...}": a length-prefixed class name
// followed by that graphic's bytes.
class TPicture : public TPersistent {
public:
    ~TPicture() override;
    TGraphic* GetGraphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* AValue);  // copies
    TIcon* GetIcon();                   // replaces the graphic with an icon when it is not one
    TBitmap* GetBitmap();
    int GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
    int GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }
    bool HasBinaryData() const override { return true; }
    void ReadBinaryData(const std::vector<uint8_t>& Bytes) override;
    std::vector<uint8_t> WriteBinaryData() const override;
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
    TNotifyEvent OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};

// Bitmaps live in a header of their own; everything that draws expects them beside the canvas.
#include "platform/vcl/bitmap.h"
