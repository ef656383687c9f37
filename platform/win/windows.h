// SPDX-License-Identifier: MIT
// The Win32-like free functions the program and the class library call, with their Win32
// names and value conventions. Device contexts draw into gfx surfaces.
#pragma once

#include "platform/gfx/raster.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---- Basic types ---------------------------------------------------------------------

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;  // 0x00BBGGRR
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

struct POINT { LONG x = 0; LONG y = 0; };
struct SIZE { LONG cx = 0; LONG cy = 0; };
struct RECT { LONG left = 0; LONG top = 0; LONG right = 0; LONG bottom = 0; };

inline gfx::Rect ToGfx(const RECT& R) { return {R.left, R.top, R.right, R.bottom}; }
inline RECT FromGfx(const gfx::Rect& R) { return {R.Left, R.Top, R.Right, R.Bottom}; }

constexpr COLORREF RGB(BYTE R, BYTE G, BYTE B) { return COLORREF(R) | (COLORREF(G) << 8) | (COLORREF(B) << 16); }
constexpr BYTE GetRValue(COLORREF C) { return BYTE(C); }
constexpr BYTE GetGValue(COLORREF C) { return BYTE(C >> 8); }
constexpr BYTE GetBValue(COLORREF C) { return BYTE(C >> 16); }
constexpr gfx::Pixel ColorRefToPixel(COLORREF C) { return gfx::Rgb(GetRValue(C), GetGValue(C), GetBValue(C)); }
constexpr COLORREF PixelToColorRef(gfx::Pixel P) { return RGB(gfx::RedOf(P), gfx::GreenOf(P), gfx::BlueOf(P)); }

BOOL OffsetRect(RECT* R, int DX, int DY);
BOOL InflateRect(RECT* R, int DX, int DY);
BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom);
BOOL PtInRect(const RECT* R, POINT P);
BOOL IntersectRect(RECT* Dst, const RECT* A, const RECT* B);
BOOL IsRectEmpty(const RECT* R);

// ---- System colours ----------------------------------------------------------------------
// The classic (Windows Standard) scheme.

enum : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30,
};
// Unknown indexes give 0.
DWORD GetSysColor(int Index);
// Changes system colours at run time (unknown indexes are skipped) and tells every window,
// as the user's choice of a colour scheme does.
BOOL SetSysColors(int Count, const int* Elements, const COLORREF* Values);

// ---- The screen's scale -------------------------------------------------------------------
// Pixels per inch of the screen, as the desktop sets it (Xft.dpi on X11). Every size the
// platform gives in pixels is the 96-DPI one; these turn it into the screen's.

// Number * Numerator / Denominator in 64 bits, rounded half away from zero; -1 for a zero
// Denominator, as the original does.
int MulDiv(int Number, int Numerator, int Denominator);
enum : int { USER_DEFAULT_SCREEN_DPI = 96 };
// The screen's pixels per inch: the value set, else what the source gives when first asked
// (kept from then on), else 96. Anything outside 48..480 counts as 96.
int GetScreenLogPixels();
// Sets it for the rest of the process, or with 0 forgets it (the source is asked again).
// Forms already read keep the scale they were given.
void SetScreenLogPixels(int Ppi);
// Where the value comes from when nothing set it: the display's start, which may still be
// under way on another thread (the source waits for it). Asked at most once.
void SetScreenLogPixelsSource(std::function<int()> Source);
// A 96-DPI length at the screen's scale.
int ScaleToScreen(int Pixels96);
// The whole factor nearest the screen's scale (a half rounds down, at least 1): the width of
// a line that is one pixel at 96 DPI, and the factor pictures are enlarged by, so that they
// stay crisp and never outgrow the space the scaled layout gives them.
int ScreenPixelFactor();

enum : int {
    SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
    SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11,
    SM_CYICON = 12, SM_CYMENU = 15, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21, SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37, SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXSMICON = 49, SM_CYSMICON = 50,
    SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72, SM_CXDRAG = 68, SM_CYDRAG = 69,
    SM_CXFOCUSBORDER = 83, SM_CYFOCUSBORDER = 84,
};
// The platform's metrics at the screen's scale; unknown indexes give 0. The screen's own
// size is the driver's and is not answered here (0).
int GetSystemMetrics(int Index);
enum : int { LOGPIXELSX = 88, LOGPIXELSY = 90 };

// ---- GDI objects -------------------------------------------------------------------------

struct GdiObject {
    enum class Kind : uint8_t { Pen, Brush, Font, Bitmap, Palette };
    explicit GdiObject(Kind K) : ObjKind(K) {}
    virtual ~GdiObject() = default;
    Kind ObjKind;
    bool Stock = false;  // stock objects ignore DeleteObject
};

enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_PATTERN = 3 };
// A wide pen's outline of a closed shape is centred on the shape's edge; PS_INSIDEFRAME keeps
// it inside the bounding rectangle (and draws solid).
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5, PS_INSIDEFRAME = 6 };

struct PaletteEntry { BYTE peRed, peGreen, peBlue, peFlags; };

struct PenObject : GdiObject { PenObject() : GdiObject(Kind::Pen) {} int Style = PS_SOLID; int Width = 1; COLORREF Color = 0; };
struct BrushObject : GdiObject {
    BrushObject() : GdiObject(Kind::Brush) {}
    int Style = BS_SOLID;
    COLORREF Color = 0;
    std::shared_ptr<const gfx::Surface> Pattern;  // BS_PATTERN: copied at creation
};
struct FontObject : GdiObject { FontObject() : GdiObject(Kind::Font) {} gfx::FontSpec Description; std::shared_ptr<gfx::Font> Face; };
struct BitmapObject : GdiObject { BitmapObject() : GdiObject(Kind::Bitmap) {} gfx::Surface Pixels; int BitsPerPixel = 32; };
struct PaletteObject : GdiObject { PaletteObject() : GdiObject(Kind::Palette) {} std::vector<PaletteEntry> Entries; };

using HGDIOBJ = GdiObject*;
using HPEN = PenObject*;
using HBRUSH = BrushObject*;
using HFONT = FontObject*;
using HBITMAP = BitmapObject*;
using HPALETTE = PaletteObject*;

// A device context draws into a surface: a window's back buffer, or the bitmap selected
// into a memory DC. Coordinates given to drawing calls are logical: they are offset by Origin
// to reach surface pixels, and nothing is drawn outside Clip (surface coordinates).
struct DeviceContext {
    gfx::Surface* Target = nullptr;  // window DC; memory DCs draw into Bitmap->Pixels
    HBITMAP Bitmap = nullptr;
    gfx::Point Origin;
    gfx::Rect Clip{0, 0, 1 << 30, 1 << 30};
    COLORREF TextColor = 0x000000;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = 2;  // OPAQUE
    int Rop2 = 13;   // R2_COPYPEN
    HPEN Pen = nullptr;
    HBRUSH Brush = nullptr;
    HFONT Font = nullptr;
    HPALETTE Palette = nullptr;
    gfx::Point PenPos;
    gfx::Point BrushOrigin;
    std::vector<DeviceContext> Saved;  // SaveDC stack
    gfx::Surface* Surface() const;     // Target, or the selected bitmap's pixels, or null
};
using HDC = DeviceContext*;

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
             HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13, DEFAULT_GUI_FONT = 17 };

// A DC on a surface the caller owns (windows' back buffers); release with DeleteDC.
HDC CreateSurfaceDC(gfx::Surface* Target);
HDC CreateCompatibleDC(HDC Reference);
BOOL DeleteDC(HDC DC);
// LOGPIXELSX/LOGPIXELSY: the screen's pixels per inch, whatever the DC draws into.
int GetDeviceCaps(HDC DC, int Index);
// How many pixels a one-pixel line, or a pixel of a picture, of the classic look takes on DC:
// ScreenPixelFactor() on a window's DC, 1 on a memory DC, which keeps a bitmap's own pixels.
int DevicePixelFactor(HDC DC);
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);  // returns the previous object of that kind
HGDIOBJ GetStockObject(int Index);
BOOL DeleteObject(HGDIOBJ Object);
int SaveDC(HDC DC);
BOOL RestoreDC(HDC DC, int Saved);  // -1: the last saved state
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };  // region results
int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
BOOL SetViewportOrgEx(HDC DC, int X, int Y, POINT* Old);
BOOL SetBrushOrgEx(HDC DC, int X, int Y, POINT* Old);

HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreatePatternBrush(HBITMAP Bitmap);
HBRUSH GetSysColorBrush(int Index);
HPEN CreatePen(int Style, int Width, COLORREF Color);

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };
struct LOGFONTA {
    LONG lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = FW_NORMAL;
    BYTE lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};
HFONT CreateFontIndirectA(const LOGFONTA* LogFont);

// 1 bit per pixel gives a monochrome bitmap; Bits (may be null) are rows padded to 16 bits
// for monochrome, as CreateBitmap takes them.
HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits);
HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height);
// The surface behind a bitmap handle (our own extension; null for null).
gfx::Surface* BitmapSurface(HBITMAP Bitmap);
HPALETTE CopyPalette(HPALETTE Palette);
// How many objects made by the Create functions are not yet deleted (our own extension, for
// leak checks).
size_t GdiObjectCount();

COLORREF SetTextColor(HDC DC, COLORREF Color);  // return the previous value
COLORREF SetBkColor(HDC DC, COLORREF Color);
int SetBkMode(HDC DC, int Mode);
// The mix of lines and of the outlines and fills of Rectangle, Ellipse and RoundRect with what
// is below; FillRect, FrameRect, blits, text and SetPixel ignore it, as in Win32.
enum : int {
    R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5, R2_NOT = 6,
    R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16,
};
int SetROP2(HDC DC, int Mode);  // the previous mode; 0 for a null DC or a mode outside 1..16
int GetROP2(HDC DC);
COLORREF GetTextColor(HDC DC);
COLORREF GetBkColor(HDC DC);
COLORREF GetPixel(HDC DC, int X, int Y);  // CLR_INVALID outside the surface or clip
COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color);
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

enum : DWORD {
    SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062,
};
// Pattern operations use the selected brush; blits between a monochrome and a colour bitmap
// convert with the destination DC's text/background colours (mono -> colour) or the source DC's
// background colour (colour -> mono), as GDI does.
BOOL BitBlt(HDC Dst, int X, int Y, int W, int H, HDC Src, int SX, int SY, DWORD Rop);
BOOL StretchBlt(HDC Dst, int X, int Y, int W, int H, HDC Src, int SX, int SY, int SW, int SH, DWORD Rop);
BOOL PatBlt(HDC DC, int X, int Y, int W, int H, DWORD Rop);
int FillRect(HDC DC, const RECT* R, HBRUSH Brush);
int FrameRect(HDC DC, const RECT* R, HBRUSH Brush);
BOOL InvertRect(HDC DC, const RECT* R);
BOOL DrawFocusRect(HDC DC, const RECT* R);
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);  // pen outline, brush fill
BOOL MoveToEx(HDC DC, int X, int Y, POINT* Old);
BOOL LineTo(HDC DC, int X, int Y);

enum : UINT { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
              EDGE_RAISED = 5, EDGE_SUNKEN = 10, EDGE_ETCHED = 6, EDGE_BUMP = 9 };
enum : UINT { BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15, BF_ADJUST = 0x2000, BF_FLAT = 0x4000,
              BF_MONO = 0x8000, BF_SOFT = 0x1000, BF_MIDDLE = 0x800 };
// Classic 3D edges in the system colours.
BOOL DrawEdge(HDC DC, RECT* R, UINT Edge, UINT Flags);

// Ellipses and rounded rectangles inside the rectangle: the pen's outline (solid, of its
// width) inside the edge, the brush's fill within it, as Rectangle does.
BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom);
// EllipseWidth and EllipseHeight: the size of the ellipse that rounds each corner.
BOOL RoundRect(HDC DC, int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight);

// Classic parts of controls (gdi_frame.cpp), drawn at the size of R and the screen's line width.
enum : UINT { DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4 };
enum : UINT {
    DFCS_SCROLLUP = 0, DFCS_SCROLLDOWN = 1, DFCS_SCROLLLEFT = 2, DFCS_SCROLLRIGHT = 3, DFCS_SCROLLCOMBOBOX = 5,
    DFCS_SCROLLSIZEGRIP = 8,
    DFCS_BUTTONCHECK = 0x0000, DFCS_BUTTONRADIO = 0x0004, DFCS_BUTTON3STATE = 0x0008, DFCS_BUTTONPUSH = 0x0010,
    DFCS_INACTIVE = 0x0100, DFCS_PUSHED = 0x0200, DFCS_CHECKED = 0x0400, DFCS_ADJUSTRECT = 0x2000,
    DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000, DFCS_MENUARROW = 0x0000,
};
// DFC_BUTTON: a check box (a square of the smaller side of R, at its top-left: a sunken edge,
// the window colour inside, a check mark when DFCS_CHECKED; DFCS_BUTTON3STATE with
// DFCS_CHECKED is the grayed look), a radio button (a circle of the even size at most that
// square: shaded rim, a dot when checked) or a push button (raised edge and face). Inactive
// and pushed boxes have the button face inside; an inactive mark is gray. FALSE for a kind
// not drawn.
// DFC_SCROLL: a button face (raised, or flat with a shadow frame when pushed) with its arrow,
// the one arrow every scroll bar and drop-down button shows; DFCS_SCROLLSIZEGRIP: the size grip
// (gdi_parts.cpp), diagonal ridges toward the bottom-right corner of R.
// DFC_MENU, DFCS_MENUARROW: a submenu's arrow, the scroll arrow's triangle pointing right,
// centred in R, in the DC's text colour and nothing else.
BOOL DrawFrameControl(HDC DC, RECT* R, UINT Type, UINT State);
// The classic tab of a tab strip, our own extension (gdi_parts.cpp): the highlight on the left
// and on the closed end, the shadows on the right, cut corners, the face inside; the end toward
// the page (the bottom, or the top when UnderPage) stays open so a selected tab joins the page
// frame drawn with DrawEdge(EDGE_RAISED, BF_SOFT). Lines are the DC's line width.
BOOL DrawTab(HDC DC, const RECT* R, BOOL UnderPage);

// The thumb of a track bar (our own extension): a raised face filling R, its far side along the
// TTS_POINT... direction cut to a point of 45-degree sides (as long as half the thumb is broad),
// or a plain box with TTS_BOX. The light falls from the top left; the rims are the screen's line
// width. DFCS_PUSHED (held) or DFCS_INACTIVE fills the face with the scroll track's checker.
enum : UINT { TTS_BOX = 0, TTS_POINTLEFT = 1, TTS_POINTUP = 2, TTS_POINTRIGHT = 3, TTS_POINTDOWN = 4 };
BOOL DrawTrackThumb(HDC DC, const RECT* R, UINT State);

// ---- Text ------------------------------------------------------------------------------------

struct TEXTMETRICA {
    LONG tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
    LONG tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0;
};
BOOL GetTextMetricsA(HDC DC, TEXTMETRICA* Metrics);
BOOL GetTextExtentPoint32A(HDC DC, LPCSTR Text, int Count, SIZE* Size);
// Draws one line at (X, Y) (top-left of the cell); with OPAQUE background mode the cell is
// filled with the background colour first.
BOOL TextOutA(HDC DC, int X, int Y, LPCSTR Text, int Count);
enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
BOOL ExtTextOutA(HDC DC, int X, int Y, UINT Options, const RECT* R, LPCSTR Text, UINT Count, const int* Dx);

enum : UINT {
    DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8, DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000, DT_RTLREADING = 0x20000, DT_HIDEPREFIX = 0x100000,
};
// Count -1: up to the terminating NUL. Returns the text height; DT_CALCRECT measures into R
// (width and height) without drawing. Honours the DC's text colour, background mode and font.
int DrawTextA(HDC DC, LPCSTR Text, int Count, RECT* R, UINT Format);
// The classic disabled (engraved) text, our own extension: the text in the highlight colour
// one pixel right and down, then in the shadow colour at R. Leaves the shadow text colour.
int DrawEngravedTextA(HDC DC, LPCSTR Text, int Count, RECT* R, UINT Format);

// ---- Strings -----------------------------------------------------------------------------------

// Locale-aware word sort of the user's locale (Dutch): case-sensitive with lower case before
// upper case at the same letter, accents after their base letters, hyphens and apostrophes
// weighing less than letters and digits, a space before letters. Only the sign is meaningful.
int lstrcmpA(LPCSTR A, LPCSTR B);
int lstrcmpiA(LPCSTR A, LPCSTR B);
LPSTR lstrcpyA(LPSTR Dst, LPCSTR Src);
LPSTR lstrcpynA(LPSTR Dst, LPCSTR Src, int MaxCount);  // copies at most MaxCount-1 and terminates
int lstrlenA(LPCSTR S);
// printf subset of the Win32 function: %s %c %d %u %x %X %lu %lx with flags 0-, width, and %%.
// Output is limited to 1024 bytes like the original.
int wsprintfA(LPSTR Buffer, LPCSTR Format, ...);
