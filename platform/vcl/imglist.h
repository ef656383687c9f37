// SPDX-License-Identifier: MIT
// Image lists: images of one width and height behind a common-controls image list handle.
#pragma once

#include "platform/vcl/graphics.h"
#include "platform/win/commctrl.h"

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner);
    TCustomImageList(int AWidth, int AHeight);
    ~TCustomImageList() override;

    int GetCount() const { return ImageList_GetImageCount(FHandle); }
    int GetWidth() const { return FWidth; }
    // A new size empties the list.
    void SetWidth(int AValue);
    int GetHeight() const { return FHeight; }
    void SetHeight(int AValue);
    HIMAGELIST GetHandle() const { return FHandle; }

    // Appends Image with Mask (1 = transparent); null Image appends a blank image.
    int Add(TBitmap* Image, TBitmap* Mask);
    // Appends Image; pixels of MaskColor are transparent (clDefault: the bottom-left pixel's).
    int AddMasked(TBitmap* Image, TColor MaskColor);
    // Replaces image Index; raises EInvalidOperation for an index outside the list.
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor);
    void Delete(int Index);
    void Clear();
    // Draws image Index at (X, Y); a disabled image is drawn in the engraved system colours.
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
    // The images with their masks as a form file keeps them ("Bitmap = {...}"): three 32-bit
    // little-endian numbers (image count, image width, image height), then a BMP file (written
    // with 24 bits a pixel; 1, 4, 8 and 32 bits are read too). The BMP holds the images left to right in rows of as many as fit in 4096 pixels, and
    // below them the masks in the same places, white where an image is transparent and black
    // where it is opaque. An empty list is no bytes at all. Reading takes the size from the
    // data; bad data raises EReadError and leaves the list as it was.
    void ReadData(const std::vector<uint8_t>& Bytes);
    std::vector<uint8_t> WriteData() const;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    void Recreate();
    int FWidth = 16;
    int FHeight = 16;
    HIMAGELIST FHandle = nullptr;
};

class TImageList : public TCustomImageList {
public:
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
    TImageList(int AWidth, int AHeight) : TCustomImageList(AWidth, AHeight) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};
