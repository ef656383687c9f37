// SPDX-License-Identifier: MIT
#include "platform/vcl/graphics.h"

#include "platform/gfx/image.h"
#include "platform/gfx/raster.h"

#include <cmath>
#include <cstring>
#include <iterator>

COLORREF ColorToRGB(TColor Color)
{
    // Colours flagged with clSystemColor are looked up by their low byte as a system colour index;
    // any other colour keeps only its low three bytes, so whatever sits above them is dropped.
    if (Color & clSystemColor) return GetSysColor(int(Color & 0xFF));
    return Color & 0xFFFFFF;
}

// The identifier table shared by the Color properties of TFont, TBrush and TPen for reading and
// writing colour names. It is built once, on the first call.
const IdentMap& ColorIdents()
{
    static const IdentMap Map{{
        {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
        {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
        {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
        {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
        {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"}, {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
        {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
        {clInfoBk, "clInfoBk"}, {clHotLight, "clHotLight"}, {clNone, "clNone"}, {clDefault, "clDefault"},
    }, PlatformText::SWhatColour};
    return Map;
}

// Tells whoever hooked OnChange (an owning control or picture) that a property changed.
void TGraphicsObject::Changed()
{
    OnChange(this);
}

// ---- TFont -------------------------------------------------------------------------------

TFont::TFont()
{
    // The negative height asks for a character height in pixels, scaled from the default to the
    // screen.
    FSpec.Family = "MS Sans Serif";
    FSpec.Height = ScaleToScreen(-11);
}

TFont::~TFont()
{
    FreeHandle();
}

// The handle is a cache: setters that change what it is built from release it, and the next
// GetHandle builds it again.
void TFont::FreeHandle()
{
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TFont::SetName(const AnsiString& AValue)
{
    // An unchanged name neither drops the cached handle nor notifies.
    if (FSpec.Family == AValue) return;
    FSpec.Family = AValue;
    FreeHandle();
    Changed();
}

void TFont::SetHeight(int AValue)
{
    // This is set before the equality check, so even an unchanged pixel height marks the font as
    // pixel-based, which ChangeScale requires.
    FHeightFrom = HeightFrom::Pixels;
    if (FSpec.Height == AValue) return;
    FSpec.Height = AValue;
    FreeHandle();
    Changed();
}

// Converts the pixel height to points at the screen's resolution. For example, height -11 at 96
// ppi gives -MulDiv(-11, 72, 96) = -(-8) = 8 points.
int TFont::GetSize() const
{
    return -MulDiv(FSpec.Height, 72, GetScreenLogPixels());
}

// At 96 ppi, 8 points becomes -MulDiv(8, 96, 72) = -11. The order matters: SetHeight marks the
// height as pixels, and the line after it overrides that with points.
void TFont::SetSize(int AValue)
{
    SetHeight(-MulDiv(AValue, GetScreenLogPixels(), 72));
    FHeightFrom = HeightFrom::Points;
}

void TFont::ChangeScale(int M, int D)
{
    // Only heights given in pixels follow a scale change, since a point size is already converted
    // at the screen's resolution. A ratio of one or a non-positive factor leaves the font alone.
    // For example, M=120, D=96 turns -11 into -14.
    if (FHeightFrom != HeightFrom::Pixels || M == D || M <= 0 || D <= 0) return;
    SetHeight(MulDiv(FSpec.Height, M, D));
}

// The colour is not part of the font handle, so the handle is kept.
void TFont::SetColor(TColor AValue)
{
    if (FColor == AValue) return;
    FColor = AValue;
    Changed();
}

// Rebuilds the style set from the four flags held in the spec.
TFontStyles TFont::GetStyle() const
{
    TFontStyles S;
    if (FSpec.Bold) S << fsBold;
    if (FSpec.Italic) S << fsItalic;
    if (FSpec.Underline) S << fsUnderline;
    if (FSpec.StrikeOut) S << fsStrikeOut;
    return S;
}

void TFont::SetStyle(TFontStyles AValue)
{
    // Comparing through GetStyle makes assigning an equal set a no-op.
    if (GetStyle() == AValue) return;
    FSpec.Bold = AValue.Contains(fsBold);
    FSpec.Italic = AValue.Contains(fsItalic);
    FSpec.Underline = AValue.Contains(fsUnderline);
    FSpec.StrikeOut = AValue.Contains(fsStrikeOut);
    FreeHandle();
    Changed();
}

void TFont::SetCharset(TFontCharset AValue)
{
    if (FCharset == AValue) return;
    FCharset = AValue;
    Changed();
}

// Builds the font handle on first use from the spec and charset; it stays cached until a setter
// frees it.
HFONT TFont::GetHandle()
{
    if (!FHandle) {
        LOGFONTA LF;
        LF.lfHeight = FSpec.Height;
        LF.lfWeight = FSpec.Bold ? FW_BOLD : FW_NORMAL;
        LF.lfItalic = FSpec.Italic;
        LF.lfUnderline = FSpec.Underline;
        LF.lfStrikeOut = FSpec.StrikeOut;
        LF.lfCharSet = FCharset;
        std::strncpy(LF.lfFaceName, FSpec.Family.c_str(), sizeof(LF.lfFaceName) - 1);
        FHandle = CreateFontIndirectA(&LF);
    }
    return FHandle;
}

void TFont::Assign(TPersistent* Source)
{
    // Only another TFont is copied here; anything else goes to the base class.
    if (auto* F = dynamic_cast<TFont*>(Source)) {
        if (F == this) return;
        // The height's origin is copied even when everything else matches, so the copy scales the
        // same way as its source.
        FHeightFrom = F->FHeightFrom;
        bool Same = FSpec == F->FSpec && FColor == F->FColor && FCharset == F->FCharset;
        if (Same) return;
        // The handle is dropped only when the spec itself differs.
        if (!(FSpec == F->FSpec)) FreeHandle();
        FSpec = F->FSpec;
        FColor = F->FColor;
        FCharset = F->FCharset;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

namespace {
// Charset numbers and their identifiers, used to read and write the Charset property by name.
const IdentMap& CharsetNames()
{
    static const IdentMap Map{{{0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
                               {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"},
                               {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},
                               {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"},
                               {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
                               {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"}},
                              PlatformText::SWhatCharset};
    return Map;
}
} // namespace

const ClassInfo& TFont::StaticClassInfo()
{
    // The property table is built once by this lambda and lives for the whole program.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TFont";
        I.Parent = &TPersistent::StaticClassInfo();
        I.Properties = {
            IntProp<TFont, TFontCharset>("Charset", &TFont::GetCharset, &TFont::SetCharset, std::nullopt, &CharsetNames()),
            IntProp<TFont, TColor>("Color", &TFont::GetColor, &TFont::SetColor, std::nullopt, &ColorIdents()),
            IntProp<TFont, int>("Height", &TFont::GetHeight, &TFont::SetHeight, std::nullopt),
            StringProp<TFont>("Name", &TFont::GetName, &TFont::SetName, std::nullopt),
            [] {
                // Read from files that give points; the height is what is written.
                PropInfo P = IntProp<TFont, int>("Size", &TFont::GetSize, &TFont::SetSize, std::nullopt);
                // Size is never written: the font is saved by Height alone, and Size is only read
                // from files that give points.
                P.Stored = [](TPersistent*) { return false; };
                return P;
            }(),
            SetProp<TFont>("Style", &TFont::GetStyleMask, &TFont::SetStyleMask, std::nullopt, &IdentsOf<FontStyleNames>()),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TFont::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TBrush ------------------------------------------------------------------------------

TBrush::TBrush() = default;

TBrush::~TBrush()
{
    // Releases the cached brush handle along with the brush.
    FreeHandle();
}

void TBrush::FreeHandle()
{
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TBrush::SetColor(TColor AValue)
{
    // Setting any colour on a clear brush makes it solid, even when the colour is unchanged. For
    // example, a bsClear brush given its own colour passes this check and becomes bsSolid.
    if (FColor == AValue && FStyle != bsClear) return;
    FColor = AValue;
    if (FStyle == bsClear) FStyle = bsSolid;
    FreeHandle();
    Changed();
}

void TBrush::SetStyle(TBrushStyle AValue)
{
    // Changing the style invalidates the cached handle.
    if (FStyle == AValue) return;
    FStyle = AValue;
    FreeHandle();
    Changed();
}

void TBrush::SetBitmap(TBitmap* AValue)
{
    // There is no equality check, so every assignment rebuilds the handle and notifies.
    FBitmap = AValue;
    FreeHandle();
    Changed();
}

HBRUSH TBrush::GetHandle()
{
    // The precedence is a non-empty bitmap first (a pattern brush), then a clear style, then a
    // solid fill of the resolved colour.
    if (!FHandle) {
        if (FBitmap && !FBitmap->GetEmpty())
            FHandle = CreatePatternBrush(FBitmap->GetHandle());
        else if (FStyle == bsClear) {
            FHandle = CreateSolidBrush(0);
            // A clear brush is a solid brush marked BS_NULL, so filling with it paints nothing.
            FHandle->Style = BS_NULL;
        } else
            FHandle = CreateSolidBrush(ColorToRGB(FColor));
    }
    return FHandle;
}

void TBrush::Assign(TPersistent* Source)
{
    // Copies colour, style and bitmap pointer, then always rebuilds and notifies, even when
    // nothing differed.
    if (auto* B = dynamic_cast<TBrush*>(Source)) {
        FColor = B->FColor;
        FStyle = B->FStyle;
        FBitmap = B->FBitmap;
        FreeHandle();
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

const ClassInfo& TBrush::StaticClassInfo()
{
    // Declares Color and Style with their defaults, clWhite and bsSolid.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TBrush";
        I.Parent = &TPersistent::StaticClassInfo();
        I.Properties = {
            IntProp<TBrush, TColor>("Color", &TBrush::GetColor, &TBrush::SetColor, clWhite, &ColorIdents()),
            EnumProp<TBrush, TBrushStyle>("Style", &TBrush::GetStyle, &TBrush::SetStyle, bsSolid, &IdentsOf<BrushStyleNames>()),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TBrush::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TPen ----------------------------------------------------------------------------------

TPen::~TPen()
{
    // Releases the cached pen handle along with the pen.
    FreeHandle();
}

void TPen::FreeHandle()
{
    // As with the font and brush, the next GetHandle recreates the handle after this.
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TPen::SetColor(TColor AValue)
{
    // Colour is part of the pen handle, so a change frees it.
    if (FColor == AValue) return;
    FColor = AValue;
    FreeHandle();
    Changed();
}

// Width goes into CreatePen, so a change invalidates the handle.
void TPen::SetWidth(int AValue)
{
    if (FWidth == AValue) return;
    FWidth = AValue;
    FreeHandle();
    Changed();
}

void TPen::SetStyle(TPenStyle AValue)
{
    if (FStyle == AValue) return;
    FStyle = AValue;
    FreeHandle();
    Changed();
}

// The mode is not passed to CreatePen, so the handle survives a mode change.
void TPen::SetMode(TPenMode AValue)
{
    if (FMode == AValue) return;
    FMode = AValue;
    Changed();
}

int PenModeToRop2(TPenMode Mode)
{
    // The table is indexed by the mode's enumerator value, so its order must follow TPenMode's.
    static constexpr int Rop2[] = {
        R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
        R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN,
        R2_NOTXORPEN,
    };
    // Adding a pen mode without a matching entry here fails to compile.
    static_assert(std::size(Rop2) == std::size(PenModeNames));
    return Rop2[size_t(Mode)];
}

HPEN TPen::GetHandle()
{
    if (!FHandle) {
        // psSolid and any style not listed in the switch fall back to PS_SOLID.
        int Style = PS_SOLID;
        switch (FStyle) {
        case psClear: Style = PS_NULL; break;
        case psDot: Style = PS_DOT; break;
        case psDash: Style = PS_DASH; break;
        case psInsideFrame: Style = PS_INSIDEFRAME; break;
        default: break;
        }
        FHandle = CreatePen(Style, FWidth, ColorToRGB(FColor));
    }
    return FHandle;
}

void TPen::Assign(TPersistent* Source)
{
    // Copies all four pen properties, then always rebuilds the handle and notifies.
    if (auto* P = dynamic_cast<TPen*>(Source)) {
        FColor = P->FColor;
        FWidth = P->FWidth;
        FStyle = P->FStyle;
        FMode = P->FMode;
        FreeHandle();
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

const ClassInfo& TPen::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TPen";
        I.Parent = &TPersistent::StaticClassInfo();
        // Declares the pen's properties with their defaults: clBlack, pmCopy, psSolid and a width
        // of 1.
        I.Properties = {
            IntProp<TPen, TColor>("Color", &TPen::GetColor, &TPen::SetColor, clBlack, &ColorIdents()),
            EnumProp<TPen, TPenMode>("Mode", &TPen::GetMode, &TPen::SetMode, pmCopy, &IdentsOf<PenModeNames>()),
            EnumProp<TPen, TPenStyle>("Style", &TPen::GetStyle, &TPen::SetStyle, psSolid, &IdentsOf<PenStyleNames>()),
            IntProp<TPen, int>("Width", &TPen::GetWidth, &TPen::SetWidth, 1),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TPen::GetClassInfo() const { return &StaticClassInfo(); }

void TGraphic::Changed()
{
    // Forwards graphic changes to OnChange; TPicture hooks this to pass them on.
    OnChange(this);
}

// ---- TIcon ---------------------------------------------------------------------------------

int TIcon::GetWidth() const { return FImages.empty() ? 0 : gfx::PickIcon(FImages, 32)->Color.Width(); }
// Width and height report the image PickIcon chooses for 32 pixels; an empty icon reports 0.
int TIcon::GetHeight() const { return FImages.empty() ? 0 : gfx::PickIcon(FImages, 32)->Color.Height(); }

const gfx::IconImage* TIcon::ImageFor(int Size) const
{
    // Returns null for an empty icon; otherwise PickIcon chooses among the images for Size.
    return FImages.empty() ? nullptr : gfx::PickIcon(FImages, Size);
}

gfx::Surface TIcon::ToSurface(int Size, gfx::Pixel Background) const
{
    // Pixels the mask leaves out keep Background. An empty icon gives an empty surface.
    const gfx::IconImage* Img = ImageFor(Size);
    if (!Img) return {};
    gfx::Surface Out(Img->Color.Width(), Img->Color.Height(), Background);
    gfx::MaskedCopy(Out, 0, 0, Img->Color, Img->Mask, Out.Bounds());
    return Out;
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& R)
{
    // The image is chosen for the larger side of R; nothing is drawn for an empty icon or an empty
    // rectangle.
    const gfx::IconImage* Img = ImageFor(std::max(R.Width(), R.Height()));
    if (!Img || R.IsEmpty()) return;
    HDC DC = ACanvas->GetHandle();
    gfx::Surface* Dst = DC->Surface();
    if (!Dst) return;
    // Drawing is limited to the DC's clip within the surface, and R is moved by the DC's origin
    // into surface coordinates.
    gfx::Rect Clip = DC->Clip.Intersect(Dst->Bounds());
    gfx::Rect Target = R.Offset(DC->Origin.X, DC->Origin.Y);
    // When the target matches the image size exactly, the image is copied through its own mask
    // without scaling.
    if (Target.Width() == Img->Color.Width() && Target.Height() == Img->Color.Height()) {
        gfx::MaskedCopy(*Dst, Target.Left, Target.Top, Img->Color, Img->Mask, Clip);
        return;
    }
    // Scale image and mask alike, then copy through the scaled mask.
    gfx::Surface Color(Target.Width(), Target.Height());
    // The scaled mask starts white before the icon's mask is stretched over it.
    gfx::Surface Mask(Target.Width(), Target.Height(), 0xFFFFFF, true);
    gfx::StretchCopy(Color, Color.Bounds(), Img->Color, Img->Color.Bounds(), Color.Bounds());
    gfx::StretchCopy(Mask, Mask.Bounds(), Img->Mask, Img->Mask.Bounds(), Mask.Bounds());
    gfx::MaskedCopy(*Dst, Target.Left, Target.Top, Color, Mask, Clip);
}

void TIcon::LoadFromBytes(const std::vector<uint8_t>& Bytes)
{
    // No bytes is no icon (what an empty icon writes), not a broken one.
    if (Bytes.empty()) {
        FImages.clear();
        FBytes.clear();
        Changed();
        return;
    }
    auto Images = gfx::DecodeIco(Bytes);
    // Undecodable bytes throw before anything is assigned, so the icon keeps its previous images.
    if (!Images || Images->empty()) throw EInvalidGraphic(PlatformText::SInvalidIcon);
    FImages = std::move(*Images);
    // The raw bytes are kept alongside the decoded images.
    FBytes = Bytes;
    Changed();
}

void TIcon::Assign(TPersistent* Source)
{
    if (auto* I = dynamic_cast<TIcon*>(Source)) {
        // Both the raw bytes and the decoded images are copied, so the copy holds the same data as
        // its source.
        FBytes = I->FBytes;
        FImages = I->FImages;
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

const ClassInfo& TIcon::StaticClassInfo()
{
    // TIcon declares no properties of its own.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TIcon";
        I.Parent = &TPersistent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TIcon::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TPicture --------------------------------------------------------------------------------

TPicture::~TPicture() = default;

void TPicture::Changed()
{
    // Also reached through the OnChange of the graphic that GetIcon or GetBitmap installs.
    OnChange(this);
}

void TPicture::SetGraphic(TGraphic* AValue)
{
    // AValue is copied, never adopted. An icon goes into the picture's own icon; any other graphic
    // is assigned into its bitmap; null clears the picture.
    if (!AValue) {
        FGraphic.reset();
    } else if (dynamic_cast<TIcon*>(AValue)) {
        GetIcon()->Assign(AValue);
    } else {
        GetBitmap()->Assign(AValue);
    }
    Changed();
}

TIcon* TPicture::GetIcon()
{
    // Asking for the icon replaces any other graphic (a bitmap included) with a new empty icon
    // wired to notify the picture.
    if (!dynamic_cast<TIcon*>(FGraphic.get())) {
        FGraphic = std::make_unique<TIcon>();
        FGraphic->OnChange = [this](TObject*) { Changed(); };
    }
    return static_cast<TIcon*>(FGraphic.get());
}

TBitmap* TPicture::GetBitmap()
{
    // Asking for the bitmap likewise discards a held icon in favour of a new empty bitmap.
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) {
        FGraphic = std::make_unique<TBitmap>();
        FGraphic->OnChange = [this](TObject*) { Changed(); };
    }
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::ReadBinaryData(const std::vector<uint8_t>& Bytes)
{
    // Empty data means no graphic, mirroring what WriteBinaryData produces for an empty picture.
    if (Bytes.empty()) {
        FGraphic.reset();
        Changed();
        return;
    }
    // The layout is one length byte, the class name, then the graphic's own bytes. For example,
    // "TIcon" is 5, then the five name bytes, then the icon data.
    size_t NameLen = Bytes[0];
    // A name length that runs past the data is rejected before the name is read.
    if (1 + NameLen > Bytes.size()) throw EReadError(PlatformText::SInvalidPictureData);
    std::string Name(Bytes.begin() + 1, Bytes.begin() + 1 + std::ptrdiff_t(NameLen));
    std::vector<uint8_t> Data(Bytes.begin() + 1 + std::ptrdiff_t(NameLen), Bytes.end());
    // A loaded icon notifies through its own Changed, which the picture's hook forwards.
    if (Name == "TIcon")
        GetIcon()->LoadFromBytes(Data);
    else if (Name == "TBitmap")
        GetBitmap()->LoadFromBytes(Data);
    else
        throw EReadError(Format(PlatformText::SUnknownPictureFormat, {Name}));
}

std::vector<uint8_t> TPicture::WriteBinaryData() const
{
    // A picture without a graphic writes nothing, which reads back as no graphic.
    if (!FGraphic) return {};
    std::string Name = FGraphic->ClassName();
    std::vector<uint8_t> Out;
    Out.push_back(uint8_t(Name.size()));
    Out.insert(Out.end(), Name.begin(), Name.end());
    std::vector<uint8_t> Data = FGraphic->SaveToBytes();
    Out.insert(Out.end(), Data.begin(), Data.end());
    return Out;
}

void TPicture::Assign(TPersistent* Source)
{
    // Assigning null clears the picture.
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* P = dynamic_cast<TPicture*>(Source)) {
        // Another picture's graphic is copied through SetGraphic; a bare graphic goes through the
        // same path.
        SetGraphic(P->GetGraphic());
        return;
    }
    if (auto* G = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(G);
        return;
    }
    TPersistent::Assign(Source);
}

const ClassInfo& TPicture::StaticClassInfo()
{
    // TPicture declares no properties; its content travels as binary data.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TPicture";
        I.Parent = &TPersistent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TPicture::GetClassInfo() const { return &StaticClassInfo(); }
