// SPDX-License-Identifier: MIT
#include "platform/vcl/imglist.h"

#include "platform/gfx/image.h"
#include "platform/gfx/raster.h"

namespace {

// A bitmap's own monochrome mask: 1 where its pixel has the colour (clDefault: its bottom-left).
std::unique_ptr<TBitmap> MaskOf(TBitmap* Image, TColor MaskColor)
{
    // A null or empty image gets an empty mask bitmap rather than null, so Add and Replace still
    // receive a mask object.
    auto Mask = std::make_unique<TBitmap>();
    if (!Image || Image->GetEmpty()) return Mask;
    // clDefault is resolved through the image's own transparent colour before any pixels are
    // compared.
    if (MaskColor == clDefault) MaskColor = Image->GetTransparentColor();
    Mask->Pixels() = gfx::MakeMask(Image->Pixels(), ColorRefToPixel(ColorToRGB(MaskColor)));
    // The mask is marked as one bit a pixel once its pixels are in place.
    Mask->GetHandle()->BitsPerPixel = 1;
    return Mask;
}

// The widest and highest BMP the image decoder takes.
constexpr int MaxStripSide = 4096;

// Where the images sit in the stored grid: as many columns as fit in the widest BMP.
struct GridLayout {
    int Columns = 0, Rows = 0;
    GridLayout(int Count, int Width)
    {
        // Width must be positive, and both callers check this first. For example, 300 images 16
        // wide give 4096 / 16 = 256 columns and (300 + 255) / 256 = 2 rows. A width over 4096
        // makes 4096 / Width zero, which is raised to one column, so each image gets its own row.
        Columns = std::min(Count, std::max(1, MaxStripSide / Width));
        Rows = (Count + Columns - 1) / Columns;
    }
};

constexpr size_t DataHeaderSize = 12;

uint32_t ReadU32(const std::vector<uint8_t>& B, size_t At)
{
    // The four bytes from At are assembled low byte first, so the caller must have checked that At
    // + 3 is inside B.
    return uint32_t(B[At]) | uint32_t(B[At + 1]) << 8 | uint32_t(B[At + 2]) << 16 | uint32_t(B[At + 3]) << 24;
}

[[noreturn]] void InvalidData()
{
    // Every rejection of malformed Bitmap data in ReadData ends here.
    throw EReadError(PlatformText::SInvalidImageListData);
}

} // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner)
{
    // The handle is created at the default 16 by 16 size before any property can change it.
    Recreate();
}

TCustomImageList::TCustomImageList(int AWidth, int AHeight) : TComponent(nullptr), FWidth(AWidth), FHeight(AHeight)
{
    Recreate();
}

TCustomImageList::~TCustomImageList()
{
    // The destructor releases the handle, and all images with it.
    ImageList_Destroy(FHandle);
}

void TCustomImageList::Recreate()
{
    // The old handle goes first, so every image and mask is dropped and the list is empty at the
    // current size afterwards.
    ImageList_Destroy(FHandle);
    // ILC_MASK keeps a mask beside each image, which Draw and WriteData read; the list starts with
    // room for 4 images and grows by 4.
    FHandle = ImageList_Create(FWidth, FHeight, ILC_MASK | ILC_COLORDDB, 4, 4);
}

void TCustomImageList::SetWidth(int AValue)
{
    // An unchanged or negative width is ignored; zero is accepted.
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
    // Every change to the list ends here, after the images are already updated.
    OnChange(this);
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask)
{
    // Null bitmaps pass null handles through; Change runs whether or not the add gave a valid
    // index.
    const int Index = ImageList_Add(FHandle, Image ? Image->GetHandle() : nullptr, Mask ? Mask->GetHandle() : nullptr);
    Change();
    return Index;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    // The temporary mask lives until the end of this statement, so it is still alive throughout
    // Add.
    return Add(Image, MaskOf(Image, MaskColor).get());
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask)
{
    // On failure the exception is raised before Change, so OnChange is not fired.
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
    // Images and Masks are parallel vectors; both erase at the same index so each image keeps its
    // own mask.
    FHandle->Images.erase(FHandle->Images.begin() + Index);
    FHandle->Masks.erase(FHandle->Masks.begin() + Index);
    Change();
}

void TCustomImageList::Clear()
{
    // Clearing rebuilds the handle at the same size rather than erasing the images one by one.
    Recreate();
    Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled)
{
    // A null canvas or an index outside the list draws nothing and raises nothing.
    if (!Canvas || Index < 0 || Index >= GetCount()) return;
    HDC DC = Canvas->GetHandle();
    if (Enabled) {
        // Enabled images use the mask for transparency through the common-controls draw call.
        ImageList_DrawEx(FHandle, Index, DC, X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
        return;
    }
    // Disabled: every opaque pixel becomes shadow, with a highlight echo one pixel down-right.
    gfx::Surface* S = DC->Surface();
    // Without a backing surface on the DC, a disabled image is not drawn at all.
    if (!S) return;
    // The image's own colours are never used here; only its mask decides which pixels get painted.
    const gfx::Surface& Mask = FHandle->Masks[size_t(Index)];
    gfx::Surface Solid(FWidth, FHeight);
    auto Paint = [&](int DX, int DY, int SysColor) {
        Solid = gfx::Surface(FWidth, FHeight, ColorRefToPixel(GetSysColor(SysColor)));
        // The target is offset by the DC's origin and clipped to the DC's clip rectangle.
        gfx::MaskedCopy(*S, X + DX + DC->Origin.X, Y + DY + DC->Origin.Y, Solid, Mask, DC->Clip);
    };
    // The highlight goes first so that the shadow, painted over it at the true position, leaves
    // the highlight showing only along the bottom and right edges.
    Paint(1, 1, COLOR_BTNHIGHLIGHT);
    Paint(0, 0, COLOR_BTNSHADOW);
}

void TCustomImageList::ReadData(const std::vector<uint8_t>& Bytes)
{
    // No bytes means an empty list, which is what WriteData produces for one.
    if (Bytes.empty()) {
        Clear();
        return;
    }
    if (Bytes.size() < DataHeaderSize) InvalidData();
    const uint32_t Count = ReadU32(Bytes, 0), W = ReadU32(Bytes, 4), H = ReadU32(Bytes, 8);
    // Each side is capped at MaxStripSide and the count at its square, so the int conversions and
    // grid arithmetic below stay in range.
    if (Count == 0 || W == 0 || H == 0 || W > uint32_t(MaxStripSide) || H > uint32_t(MaxStripSide) ||
        Count > uint32_t(MaxStripSide) * uint32_t(MaxStripSide))
        InvalidData();
    const GridLayout Grid{int(Count), int(W)};
    const auto Strip = gfx::DecodeBmp(std::span<const uint8_t>(Bytes).subspan(DataHeaderSize));
    // The decoded strip must match the grid exactly: images above, masks below. For example, 3
    // images of 16 by 16 need a 48 by 32 BMP. The products are taken in 64 bits so they cannot
    // overflow.
    if (!Strip || int64_t(Strip->Width()) != int64_t(Grid.Columns) * W ||
        int64_t(Strip->Height()) != 2 * int64_t(Grid.Rows) * H)
        InvalidData();

    std::vector<gfx::Surface> Images, Masks;
    Images.reserve(Count);
    Masks.reserve(Count);
    // MaskTop is the row where the mask band starts, directly under the last row of images.
    const int IW = int(W), IH = int(H), MaskTop = Grid.Rows * IH;
    for (int I = 0; I < int(Count); ++I) {
        const int X0 = I % Grid.Columns * IW, Y0 = I / Grid.Columns * IH;
        // Each mask starts at zero, and only pixels that are pure white in the mask band become
        // 0xFFFFFF; any other colour counts as opaque.
        gfx::Surface Image(IW, IH), Mask(IW, IH, 0, true);
        for (int Y = 0; Y < IH; ++Y)
            for (int X = 0; X < IW; ++X) {
                Image.Set(X, Y, Strip->At(X0 + X, Y0 + Y));
                if (Strip->At(X0 + X, MaskTop + Y0 + Y) == 0xFFFFFF) Mask.Set(X, Y, 0xFFFFFF);
            }
        Images.push_back(std::move(Image));
        Masks.push_back(std::move(Mask));
    }
    // Nothing in the list changes until the whole strip has been read, so any earlier throw leaves
    // the old images, masks and size in place.
    FWidth = IW;
    FHeight = IH;
    Recreate();
    FHandle->Images = std::move(Images);
    FHandle->Masks = std::move(Masks);
    Change();
}

std::vector<uint8_t> TCustomImageList::WriteData() const
{
    const int Count = GetCount();
    // An empty list, or one with no size, writes no bytes, and ReadData reads that back as Clear.
    if (Count == 0 || FWidth <= 0 || FHeight <= 0) return {};
    const GridLayout Grid{Count, FWidth};
    // The stacked height, image rows plus mask rows, must fit the decoder's limit before anything
    // is encoded.
    if (int64_t(Grid.Rows) * 2 * FHeight > MaxStripSide)
        throw EInvalidOperation("Image list too large to store");
    gfx::Surface Strip(Grid.Columns * FWidth, 2 * Grid.Rows * FHeight);
    const int MaskTop = Grid.Rows * FHeight;
    for (int I = 0; I < Count; ++I) {
        const int X0 = I % Grid.Columns * FWidth, Y0 = I / Grid.Columns * FHeight;
        const gfx::Surface& Image = FHandle->Images[size_t(I)];
        const gfx::Surface& Mask = FHandle->Masks[size_t(I)];
        for (int Y = 0; Y < FHeight; ++Y)
            for (int X = 0; X < FWidth; ++X) {
                Strip.Set(X0 + X, Y0 + Y, Image.At(X, Y));
                // Any nonzero mask value is stored as white and zero as black, matching the test
                // ReadData makes.
                Strip.Set(X0 + X, MaskTop + Y0 + Y, Mask.At(X, Y) ? 0xFFFFFF : 0x000000);
            }
    }
    std::vector<uint8_t> Out(DataHeaderSize);
    const uint32_t Header[] = {uint32_t(Count), uint32_t(FWidth), uint32_t(FHeight)};
    for (size_t N = 0; N < 3; ++N)
        for (size_t B = 0; B < 4; ++B) Out[N * 4 + B] = uint8_t(Header[N] >> (8 * B));
    const std::vector<uint8_t> Bmp = gfx::EncodeBmp(Strip);
    Out.insert(Out.end(), Bmp.begin(), Bmp.end());
    return Out;
}

const ClassInfo& TCustomImageList::StaticClassInfo()
{
    // The class record is built once, on the first call, and shared by every later call.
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
        // The Create factory lets a form reader make a TImageList from its class name.
        I.Create = [](TComponent* Owner) -> TComponent* { return new TImageList(Owner); };
        using L = TCustomImageList;
        // Written after the size, and carrying it too, so a hand-made file may give either.
        PropInfo Bitmap;
        Bitmap.Name = "Bitmap";
        Bitmap.Type = PropType::Binary;
        Bitmap.Get = [](TPersistent* O) {
            FormValue V;
            V.Type = FormValue::Kind::Binary;
            V.Bytes = static_cast<L*>(O)->WriteData();
            return V;
        };
        // An empty list is not stored, so its form entry has only the size.
        Bitmap.Stored = [](TPersistent* O) { return static_cast<L*>(O)->GetCount() > 0; };
        Bitmap.Set = [](TPersistent* O, const FormValue& V, TReader&) {
            // A Bitmap value of any kind other than binary is rejected before ReadData sees it.
            if (V.Type != FormValue::Kind::Binary) TypInfoDetail::InvalidValue();
            // ReadData also sets the width and height from the data, replacing whatever Height and
            // Width gave.
            static_cast<L*>(O)->ReadData(V.Bytes);
        };
        I.Properties = {
            IntProp<L, int>("Height", &L::GetHeight, &L::SetHeight, 16),
            IntProp<L, int>("Width", &L::GetWidth, &L::SetWidth, 16),
            Bitmap,
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TImageList::GetClassInfo() const { return &StaticClassInfo(); }
