// SPDX-License-Identifier: MIT
#include "platform/vcl/bitmap.h"

#include "platform/gfx/image.h"
#include "platform/rtl/streaming.h"

#include <map>
#include <utility>

// The canvas of a bitmap draws through a memory DC with the bitmap selected; every drawing
// call is a change of the bitmap's picture.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    // The canvas keeps a plain pointer to its bitmap. The bitmap owns the canvas through FCanvas
    // and resets it first in its destructor, so the canvas is gone before the bitmap it points to.
    explicit TBitmapCanvas(TBitmap* ABitmap) : FBitmap(ABitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }
    // Detaches the handle from the canvas before the DC is deleted, so the canvas is never left
    // holding a deleted DC. A second call does nothing because FDC is cleared. Dormant uses this
    // to drop the DC while the pixels stay.
    void FreeContext()
    {
        if (FDC) {
            SetHandle(nullptr);
            DeleteDC(FDC);
            FDC = nullptr;
        }
    }

protected:
    // Builds a screen-compatible memory DC with the bitmap's handle selected into it, so canvas
    // drawing lands in the bitmap's pixels. GetHandle creates an empty bitmap here if none exists
    // yet.
    void CreateHandle() override
    {
        FDC = CreateCompatibleDC(nullptr);
        SelectObject(FDC, FBitmap->GetHandle());
        SetHandle(FDC);
    }
    // The base canvas bookkeeping runs first, then the bitmap is told. This is how drawing on the
    // canvas raises the bitmap's OnChange, just as a resize or a load does.
    void Changed() override
    {
        TCanvas::Changed();
        FBitmap->PixelsChanged();
    }

private:
    TBitmap* FBitmap;
    HDC FDC = nullptr;
};

TBitmap::TBitmap() = default;

// The canvas goes first so its memory DC is deleted while the bitmap selected into it still
// exists. Then the GDI objects the bitmap owns are freed.
TBitmap::~TBitmap()
{
    FCanvas.reset();
    if (FHandle) DeleteObject(FHandle);
    if (FPalette) DeleteObject(FPalette);
}

// Creates a 0 by 0, 32-bit bitmap on first use, so every caller gets a handle. A fresh TBitmap
// holds none until something asks for one.
HBITMAP TBitmap::GetHandle()
{
    if (!FHandle) FHandle = CreateBitmap(0, 0, 1, 32, nullptr);
    return FHandle;
}

gfx::Surface& TBitmap::Pixels()
{
    return GetHandle()->Pixels;
}

// The const overload never creates a handle. Before one exists it returns a shared empty surface,
// so the const getters read a 0 by 0 picture without allocating.
const gfx::Surface& TBitmap::Pixels() const
{
    static const gfx::Surface Empty;
    return FHandle ? FHandle->Pixels : Empty;
}

int TBitmap::GetWidth() const { return Pixels().Width(); }
int TBitmap::GetHeight() const { return Pixels().Height(); }

// Negative sizes clamp to 0, and an unchanged size returns without raising OnChange. For example,
// SetSize(-5, 10) on a 4 by 10 bitmap becomes 0 by 10 and does resize. New area is filled white on
// a monochrome surface and black otherwise.
void TBitmap::SetSize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == GetWidth() && AHeight == GetHeight()) return;
    Pixels().Resize(AWidth, AHeight, GetMonochrome() ? 0xFFFFFF : 0x000000);
    PixelsChanged();
}

void TBitmap::SetWidth(int AValue) { SetSize(AValue, GetHeight()); }
void TBitmap::SetHeight(int AValue) { SetSize(GetWidth(), AValue); }

bool TBitmap::GetMonochrome() const { return Pixels().Monochrome(); }

// The canvas brush colour becomes the white of the conversion, and GetCanvas may create the canvas
// here. BitsPerPixel is kept in step: 1 for monochrome, 32 otherwise.
void TBitmap::SetMonochrome(bool AValue)
{
    if (GetMonochrome() == AValue) return;
    gfx::Pixel White = ColorRefToPixel(ColorToRGB(GetCanvas()->GetBrush()->GetColor()));
    Pixels().SetMonochrome(AValue, White);
    GetHandle()->BitsPerPixel = AValue ? 1 : 32;
    PixelsChanged();
}

// A fixed mode with a real colour returns that colour. Otherwise the result is the pixel at column
// 0 of the last row, or clDefault for an empty surface. A fixed mode still holding clDefault falls
// through to the pixel.
TColor TBitmap::GetTransparentColor() const
{
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    const gfx::Surface& S = Pixels();
    if (S.Empty()) return clDefault;
    return PixelToColorRef(S.At(0, S.Height() - 1));
}

// clDefault switches to tmAuto and any other colour to tmFixed. OnChange fires even when the
// colour is unchanged.
void TBitmap::SetTransparentColor(TColor AValue)
{
    FTransparentColor = AValue;
    FTransparentMode = AValue == clDefault ? tmAuto : tmFixed;
    Changed();
}

// The bitmap takes ownership of AValue. Setting the handle it already holds returns early, so that
// handle is not deleted while still in use.
void TBitmap::SetPalette(HPALETTE AValue)
{
    if (FPalette == AValue) return;
    if (FPalette) DeleteObject(FPalette);
    FPalette = AValue;
    Changed();
}

TCanvas* TBitmap::GetCanvas()
{
    if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
    return FCanvas.get();
}

void TBitmap::Dormant()
{
    if (FCanvas) FCanvas->FreeContext();
}

void TBitmap::PixelsChanged()
{
    Changed();
}

// The source DC holds the bitmap only for the blit, and the old object is selected back before the
// DC is deleted. The whole picture is stretched to fill R.
void TBitmap::Draw(TCanvas* ACanvas, const TRect& R)
{
    if (GetEmpty()) return;
    HDC Src = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Src, GetHandle());
    ::StretchBlt(ACanvas->GetHandle(), R.Left, R.Top, R.Width(), R.Height(), Src, 0, 0, GetWidth(), GetHeight(), SRCCOPY);
    SelectObject(Src, Old);
    DeleteDC(Src);
}

// A decode failure throws before anything is touched, so the old pixels and bit depth stay.
void TBitmap::LoadFromBytes(const std::vector<uint8_t>& Bytes)
{
    auto S = gfx::DecodeBmp(Bytes);
    if (!S) throw EInvalidGraphic(PlatformText::SInvalidBitmap);
    Pixels() = std::move(*S);
    GetHandle()->BitsPerPixel = Pixels().Monochrome() ? 1 : 32;
    PixelsChanged();
}

std::vector<uint8_t> TBitmap::SaveToBytes() const
{
    return gfx::EncodeBmp(Pixels());
}

void TBitmap::ReadBinaryData(const std::vector<uint8_t>& Bytes)
{
    // An empty input or a zero length clears the bitmap. Fewer than 4 bytes, or a length larger
    // than what follows, throws EReadError. For example, {3,0,0,0,a,b} claims 3 bytes but only 2
    // follow, so it throws. Bytes past the stated length are ignored.
    if (Bytes.empty()) {
        Assign(nullptr);
        return;
    }
    if (Bytes.size() < 4) throw EReadError(PlatformText::SInvalidBitmapData);
    const size_t Size = size_t(Bytes[0]) | size_t(Bytes[1]) << 8 | size_t(Bytes[2]) << 16 | size_t(Bytes[3]) << 24;
    if (Size > Bytes.size() - 4) throw EReadError(PlatformText::SInvalidBitmapData);
    if (Size == 0) {
        Assign(nullptr);
        return;
    }
    LoadFromBytes(std::vector<uint8_t>(Bytes.begin() + 4, Bytes.begin() + 4 + std::ptrdiff_t(Size)));
}

std::vector<uint8_t> TBitmap::WriteBinaryData() const
{
    // An empty bitmap writes only {0,0,0,0}, which ReadBinaryData reads back as empty.
    std::vector<uint8_t> Bmp = GetEmpty() ? std::vector<uint8_t>{} : SaveToBytes();
    const auto Size = uint32_t(Bmp.size());
    std::vector<uint8_t> Out(4 + Bmp.size());
    for (int I = 0; I < 4; ++I) Out[size_t(I)] = uint8_t(Size >> (8 * I));
    std::copy(Bmp.begin(), Bmp.end(), Out.begin() + 4);
    return Out;
}

void TBitmap::LoadFromFile(const AnsiString& FileName)
{
    TFileStream F(FileName, fmOpenRead);
    std::vector<uint8_t> Bytes(size_t(F.GetSize()));
    F.ReadBuffer(Bytes.data(), int32_t(Bytes.size()));
    LoadFromBytes(Bytes);
}

void TBitmap::Assign(TPersistent* Source)
{
    // A null source clears the pixels, raising OnChange only if there were any.
    if (!Source) {
        if (!GetEmpty()) {
            Pixels() = gfx::Surface();
            PixelsChanged();
        }
        return;
    }
    // Assigning a bitmap to itself does nothing. From another bitmap this copies the pixels, bit
    // depth, transparency settings, handle type and a palette made by CopyPalette. A source with
    // no handle counts as 32-bit.
    if (auto* B = dynamic_cast<TBitmap*>(Source)) {
        if (B == this) return;
        Pixels() = B->Pixels();
        GetHandle()->BitsPerPixel = B->FHandle ? B->FHandle->BitsPerPixel : 32;
        FTransparentMode = B->FTransparentMode;
        FTransparentColor = B->FTransparentColor;
        FHandleType = B->FHandleType;
        if (FPalette) DeleteObject(FPalette);
        FPalette = B->FPalette ? CopyPalette(B->FPalette) : nullptr;
        PixelsChanged();
        return;
    }
    TGraphic::Assign(Source);
}

const ClassInfo& TBitmap::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TBitmap";
        I.Parent = &TPersistent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TBitmap::GetClassInfo() const { return &StaticClassInfo(); }

// ---- Pattern bitmaps -------------------------------------------------------------------------

TBitmap* AllocPatternBitmap(TColor Color1, TColor Color2)
{
    // Kept for the life of the process, like the original's shared pattern cache.
    static auto* Patterns = new std::map<std::pair<TColor, TColor>, std::unique_ptr<TBitmap>>;
    // operator[] inserts an empty entry for a new colour pair, which is then given an 8 by 8
    // bitmap. The map is never deleted, so the returned pointers stay valid for the rest of the
    // process.
    std::unique_ptr<TBitmap>& B = (*Patterns)[{Color1, Color2}];
    if (!B) {
        B = std::make_unique<TBitmap>();
        B->SetSize(8, 8);
    }
    // System colours may have changed since the last call: the pixels follow them.
    const gfx::Pixel C1 = ColorRefToPixel(ColorToRGB(Color1)), C2 = ColorRefToPixel(ColorToRGB(Color2));
    gfx::Surface& S = B->Pixels();
    // All 64 pixels are rewritten on every call from the colours' current RGB values.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) S.Set(X, Y, (X + Y) % 2 == 0 ? C2 : C1);
    return B.get();
}
