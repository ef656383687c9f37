// SPDX-License-Identifier: MIT
// Image lists of the common controls: images of one size with their masks, drawn by index.
#pragma once

#include "platform/win/windows.h"

#include <vector>

// Each image keeps its pixels and a monochrome mask (1 = transparent) of the list's size.
struct ImageListObject {
    int Width = 0;
    int Height = 0;
    std::vector<gfx::Surface> Images;
    std::vector<gfx::Surface> Masks;
};
using HIMAGELIST = ImageListObject*;

enum : UINT { ILC_MASK = 0x1, ILC_COLOR = 0x0, ILC_COLORDDB = 0xFE, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20 };
enum : UINT { ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_MASK = 0x10, ILD_IMAGE = 0x20 };

HIMAGELIST ImageList_Create(int Width, int Height, UINT Flags, int Initial, int Grow);
BOOL ImageList_Destroy(HIMAGELIST List);
int ImageList_GetImageCount(HIMAGELIST List);
BOOL ImageList_GetIconSize(HIMAGELIST List, int* Width, int* Height);
// Appends an image (a null Image appends a blank one); the mask may be null (opaque).
// Bitmaps larger than the list's size are cut; returns the index or -1.
int ImageList_Add(HIMAGELIST List, HBITMAP Image, HBITMAP Mask);
BOOL ImageList_Replace(HIMAGELIST List, int Index, HBITMAP Image, HBITMAP Mask);
// Draws image Index at (X, Y) at its own size (Width/Height 0) or cut to Width by Height.
// ILD_TRANSPARENT, or a background of CLR_NONE, draws through the mask; otherwise the masked
// pixels take the background colour (CLR_DEFAULT: black here). ILD_MASK draws the mask alone.
BOOL ImageList_DrawEx(HIMAGELIST List, int Index, HDC DC, int X, int Y, int Width, int Height, COLORREF Bk,
                      COLORREF Fg, UINT Style);
