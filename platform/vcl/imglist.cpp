// SPDX-License-Identifier: MIT
#include "platform/vcl/imglist.h"

#include "platform/gfx/raster.h"

namespace {

// A bitmap's own monochrome mask: 1 where its pixel has the colour (clDefault: its bottom-left).
std::unique_ptr<TBitmap> MaskOf(TBitmap* Image, TColor MaskColor)
{
    auto Mask = std::make_unique<TBitmap>();
    if (!Image || Image->GetEmpty()) return Mask;
    if (MaskColor == clDefault) MaskColor = Image->GetTransparentColor();
    Mask->Pixels() = gfx::MakeMask(Image->Pixels(), ColorRefToPixel(ColorToRGB(MaskColor)));
    Mask->GetHandle()->BitsPerPixel = 1;
    return Mask;
}

} // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner)
{
    Recreate();
}

TCustomImageList::TCustomImageList(int AWidth, int AHeight) : TComponent(nullptr), FWidth(AWidth), FHeight(AHeight)
{
    Recreate();
}

TCustomImageList::~TCustomImageList()
{
    ImageList_Destroy(FHandle);
}

void TCustomImageList::Recreate()
{
    ImageList_Destroy(FHandle);
    FHandle = ImageList_Create(FWidth, FHeight, ILC_MASK | ILC_COLORDDB, 4, 4);
}

void TCustomImageList::SetWidth(int AValue)
{
    if (AValue == FWidth || AValue < 0) return;
    FWidth = AValue;
    Recreate();
    Change();
}

void TCustomImageList::SetHeight(int AValue)
{
    if (AValue == FHeight || AValue < 0) return;
    FHeight = AValue;
    Recreate();
    Change();
}

void TCustomImageList::Change()
{
    OnChange(this);
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask)
{
    const int Index = ImageList_Add(FHandle, Image ? Image->GetHandle() : nullptr, Mask ? Mask->GetHandle() : nullptr);
    Change();
    return Index;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    return Add(Image, MaskOf(Image, MaskColor).get());
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask)
{
    if (!ImageList_Replace(FHandle, Index, Image ? Image->GetHandle() : nullptr, Mask ? Mask->GetHandle() : nullptr))
        throw EInvalidOperation("Failed to replace image");
    Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor)
{
    Replace(Index, NewImage, MaskOf(NewImage, MaskColor).get());
}

void TCustomImageList::Delete(int Index)
{
    if (Index < 0 || Index >= GetCount()) throw EInvalidOperation("List index out of bounds");
    FHandle->Images.erase(FHandle->Images.begin() + Index);
    FHandle->Masks.erase(FHandle->Masks.begin() + Index);
    Change();
}

void TCustomImageList::Clear()
{
    Recreate();
    Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled)
{
    if (!Canvas || Index < 0 || Index >= GetCount()) return;
    HDC DC = Canvas->GetHandle();
    if (Enabled) {
        ImageList_DrawEx(FHandle, Index, DC, X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
        return;
    }
    // Disabled: every opaque pixel becomes shadow, with a highlight echo one pixel down-right.
    gfx::Surface* S = DC->Surface();
    if (!S) return;
    const gfx::Surface& Mask = FHandle->Masks[size_t(Index)];
    gfx::Surface Solid(FWidth, FHeight);
    auto Paint = [&](int DX, int DY, int SysColor) {
        Solid = gfx::Surface(FWidth, FHeight, ColorRefToPixel(GetSysColor(SysColor)));
        gfx::MaskedCopy(*S, X + DX + DC->Origin.X, Y + DY + DC->Origin.Y, Solid, Mask, DC->Clip);
    };
    Paint(1, 1, COLOR_BTNHIGHLIGHT);
    Paint(0, 0, COLOR_BTNSHADOW);
}

const ClassInfo& TCustomImageList::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TCustomImageList";
        I.Parent = &TComponent::StaticClassInfo();
        return I;
    }();
    return Info;
}

const ClassInfo* TCustomImageList::GetClassInfo() const { return &StaticClassInfo(); }

const ClassInfo& TImageList::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TImageList";
        I.Parent = &TCustomImageList::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TImageList(Owner); };
        using L = TCustomImageList;
        I.Properties = {
            IntProp<L, int>("Height", &L::GetHeight, &L::SetHeight, 16),
            IntProp<L, int>("Width", &L::GetWidth, &L::SetWidth, 16),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TImageList::GetClassInfo() const { return &StaticClassInfo(); }
