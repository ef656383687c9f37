// SPDX-License-Identifier: MIT
// Bitmaps: pixels behind an HBITMAP, a canvas on a memory DC, and the shared pattern bitmaps.
#pragma once

#include "platform/vcl/graphics.h"

enum class TBitmapHandleType : uint8_t { bmDIB, bmDDB };
using enum TBitmapHandleType;
enum class TTransparentMode : uint8_t { tmAuto, tmFixed };
using enum TTransparentMode;

// A bitmap owns its pixels (a gfx surface behind an HBITMAP) and a canvas on a memory DC.
// OnChange is raised after every change of the picture, drawing on the canvas included.
class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidth(int AValue);
    void SetHeight(int AValue);
    void SetSize(int AWidth, int AHeight);
    bool GetMonochrome() const;
    // Colour to monochrome keeps exactly the pixels equal to the canvas's brush colour as 1.
    void SetMonochrome(bool AValue);
    TBitmapHandleType GetHandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType AValue) { FHandleType = AValue; }
    // The colour treated as transparent: fixed when set, else the bottom-left pixel.
    TColor GetTransparentColor() const;
    void SetTransparentColor(TColor AValue);
    TTransparentMode GetTransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode AValue) { FTransparentMode = AValue; }
    // Owned; setting one frees the previous.
    HPALETTE GetPalette() const { return FPalette; }
    void SetPalette(HPALETTE AValue);

    HBITMAP GetHandle();
    TCanvas* GetCanvas();
    gfx::Surface& Pixels();
    const gfx::Surface& Pixels() const;
    // Releases the memory DC; the pixels stay.
    void Dormant();
    void Draw(TCanvas* ACanvas, const TRect& R) override;
    void LoadFromBytes(const std::vector<uint8_t>& Bytes) override;  // a BMP file
    std::vector<uint8_t> SaveToBytes() const override;
    // In form files ("Glyph.Data") a bitmap is its byte count (4 bytes, little-endian) and a
    // BMP file of that length; no bytes at all is an empty bitmap.
    void ReadBinaryData(const std::vector<uint8_t>& Bytes) override;
    std::vector<uint8_t> WriteBinaryData() const override;
    void LoadFromFile(const AnsiString& FileName);
    void Assign(TPersistent* Source) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    class TBitmapCanvas;
    void PixelsChanged();
    HBITMAP FHandle = nullptr;
    std::unique_ptr<TBitmapCanvas> FCanvas;
    TBitmapHandleType FHandleType = bmDIB;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    HPALETTE FPalette = nullptr;
};

// A shared 8 by 8 bitmap of Color1 with Color2 on every pixel whose x and y are both even or
// both odd (a checkerboard). Owned by the library; the same pair gives the same bitmap, and a
// system colour change gives the new colours.
TBitmap* AllocPatternBitmap(TColor Color1, TColor Color2);
