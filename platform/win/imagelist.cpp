// SPDX-License-Identifier: MIT
#include "platform/win/commctrl.h"

#include "platform/win/gdi_internal.h"

namespace {

bool ValidIndex(HIMAGELIST List, int Index)
{
    return List && Index >= 0 && Index < int(List->Images.size());
}

// The top-left Width by Height of a bitmap (black, or opaque for a mask, where it is smaller).
gfx::Surface Cut(HBITMAP Bitmap, int Width, int Height, bool Mask)
{
    gfx::Surface Out(Width, Height, 0, Mask);
    if (Bitmap) gfx::StretchCopy(Out, Bitmap->Pixels.Bounds(), Bitmap->Pixels, Bitmap->Pixels.Bounds(), Out.Bounds());
    return Out;
}

} // namespace

HIMAGELIST ImageList_Create(int Width, int Height, UINT, int Initial, int)
{
    if (Width < 0 || Height < 0) return nullptr;
    auto* L = new ImageListObject;
    L->Width = Width;
    L->Height = Height;
    L->Images.reserve(size_t(std::max(Initial, 0)));
    L->Masks.reserve(size_t(std::max(Initial, 0)));
    return L;
}

BOOL ImageList_Destroy(HIMAGELIST List)
{
    if (!List) return FALSE;
    delete List;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST List)
{
    return List ? int(List->Images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST List, int* Width, int* Height)
{
    if (!List || !Width || !Height) return FALSE;
    *Width = List->Width;
    *Height = List->Height;
    return TRUE;
}

int ImageList_Add(HIMAGELIST List, HBITMAP Image, HBITMAP Mask)
{
    if (!List) return -1;
    List->Images.push_back(Cut(Image, List->Width, List->Height, false));
    List->Masks.push_back(Cut(Mask, List->Width, List->Height, true));
    return int(List->Images.size()) - 1;
}

BOOL ImageList_Replace(HIMAGELIST List, int Index, HBITMAP Image, HBITMAP Mask)
{
    if (!ValidIndex(List, Index) || !Image) return FALSE;
    List->Images[size_t(Index)] = Cut(Image, List->Width, List->Height, false);
    List->Masks[size_t(Index)] = Cut(Mask, List->Width, List->Height, true);
    return TRUE;
}

// On a window's DC every image pixel is a square of the screen's pixel factor, the mask too,
// so pictures stay crisp and in proportion to the scaled layout; Width and Height count image
// pixels. Into a memory DC (a bitmap) images are copied one to one.
BOOL ImageList_DrawEx(HIMAGELIST List, int Index, HDC DC, int X, int Y, int Width, int Height, COLORREF Bk,
                      COLORREF, UINT Style)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || !ValidIndex(List, Index)) return FALSE;
    const int F = DevicePixelFactor(DC);
    gfx::Surface BigImage, BigMask;
    if (F > 1) {
        BigImage = gfx::Enlarge(List->Images[size_t(Index)], F);
        BigMask = gfx::Enlarge(List->Masks[size_t(Index)], F);
    }
    const gfx::Surface& Image = F > 1 ? BigImage : List->Images[size_t(Index)];
    const gfx::Surface& Mask = F > 1 ? BigMask : List->Masks[size_t(Index)];
    const int W = (Width > 0 ? std::min(Width, List->Width) : List->Width) * F;
    const int H = (Height > 0 ? std::min(Height, List->Height) : List->Height) * F;
    const gfx::Point P = gdi::DevicePoint(DC, X, Y);
    const gfx::Rect Clip = DC->Clip.Intersect(gfx::Rect::FromSize(P.X, P.Y, W, H));
    if (Style & ILD_MASK) {
        gfx::Surface Bw(Mask.Width(), Mask.Height());
        for (int Yi = 0; Yi < Mask.Height(); ++Yi)
            for (int Xi = 0; Xi < Mask.Width(); ++Xi) Bw.Set(Xi, Yi, Mask.At(Xi, Yi) ? 0xFFFFFF : 0);
        gfx::StretchCopy(*S, gfx::Rect::FromSize(P.X, P.Y, Bw.Width(), Bw.Height()), Bw, Bw.Bounds(), Clip);
        return TRUE;
    }
    if (!(Style & ILD_TRANSPARENT) && Bk != CLR_NONE)
        gfx::FillRect(*S, gfx::Rect::FromSize(P.X, P.Y, W, H), Bk == CLR_DEFAULT ? 0 : ColorRefToPixel(Bk), Clip);
    gfx::MaskedCopy(*S, P.X, P.Y, Image, Mask, Clip);
    return TRUE;
}
