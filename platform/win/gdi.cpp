// SPDX-License-Identifier: MIT
// GDI objects and device contexts: stock objects, selection, saved states, clipping.
#include "platform/win/gdi_internal.h"

#include <array>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace {

// Objects handed out by the Create functions, and the stock ones. DeleteObject looks a handle
// up here before touching it, so a second delete of the same handle is refused, not a crash.
struct ObjectRegistry {
    // Guards both sets; Track, MakeStock, DeleteObject and GdiObjectCount each hold it only for
    // their own look-up or insert.
    std::mutex Lock;
    // Objects from the Create functions that have not been deleted yet; GdiObjectCount reports its
    // size.
    std::unordered_set<GdiObject*> Live;
    // Stock objects, which are never put in Live, so GdiObjectCount never counts them.
    std::unordered_set<GdiObject*> Stock;
};

ObjectRegistry& Registry()
{
    // The registry is allocated once and never freed, so its destructor never runs at exit and a
    // DeleteObject called during static destruction still finds the mutex and both sets.
    static ObjectRegistry* R = new ObjectRegistry;  // outlives objects freed at exit
    return *R;
}

// Inserts the new object into Live and hands the same pointer back, so each creator can end with
// return Track(...).
template <typename T> T* Track(T* Object)
{
    std::lock_guard Guard(Registry().Lock);
    Registry().Live.insert(Object);
    return Object;
}

// Sets the object's own Stock flag as well as the registry entry, so both the object and
// DeleteObject can tell it apart.
template <typename T> T* MakeStock(T* Object)
{
    Object->Stock = true;
    std::lock_guard Guard(Registry().Lock);
    Registry().Stock.insert(Object);
    return Object;
}

// Stock brushes are built only inside the static tables of GetStockObject and GetSysColorBrush, so
// each exists once for the whole run.
HBRUSH StockBrush(int Style, COLORREF Color)
{
    auto* B = new BrushObject;
    B->Style = Style;
    B->Color = Color;
    return MakeStock(B);
}

HPEN StockPen(int Style, COLORREF Color)
{
    auto* P = new PenObject;
    P->Style = Style;
    P->Color = Color;
    return MakeStock(P);
}

HFONT StockFont(const char* Family, int Height)
{
    auto* F = new FontObject;
    F->Description.Family = Family;
    F->Description.Height = Height;
    return MakeStock(F);
}

// One per memory DC until a real bitmap is selected, as Windows does.
HBITMAP StockBitmap()
{
    // Built on the first call and shared by every memory DC; DeleteObject finds it in the Stock
    // set and never frees it.
    static HBITMAP B = [] {
        auto* Bm = new BitmapObject;
        // The last argument makes the surface monochrome, so CreateCompatibleBitmap on a fresh
        // memory DC yields a 1-bit bitmap.
        Bm->Pixels = gfx::Surface(1, 1, 0, true);
        Bm->BitsPerPixel = 1;
        return MakeStock(Bm);
    }();
    return B;
}

// Device-dependent bitmaps of 4 and 8 bits index the display's palette. The 16 colours are the
// classic VGA ones; of 256, the 20 static colours sit at both ends as on the original platform,
// with a 6x6x6 colour cube and a gray ramp between them.
const std::array<gfx::Pixel, 16>& DevicePalette16()
{
    // CreateBitmap indexes this with the 4-bit value taken from each nibble of a 4-bit row.
    static const std::array<gfx::Pixel, 16> P = {
        gfx::Rgb(0, 0, 0), gfx::Rgb(128, 0, 0), gfx::Rgb(0, 128, 0), gfx::Rgb(128, 128, 0),
        gfx::Rgb(0, 0, 128), gfx::Rgb(128, 0, 128), gfx::Rgb(0, 128, 128), gfx::Rgb(192, 192, 192),
        gfx::Rgb(128, 128, 128), gfx::Rgb(255, 0, 0), gfx::Rgb(0, 255, 0), gfx::Rgb(255, 255, 0),
        gfx::Rgb(0, 0, 255), gfx::Rgb(255, 0, 255), gfx::Rgb(0, 255, 255), gfx::Rgb(255, 255, 255)};
    return P;
}

const std::array<gfx::Pixel, 256>& DevicePalette()
{
    // Filled once by the lambda on first use; later calls return the same table.
    static const std::array<gfx::Pixel, 256> P = [] {
        std::array<gfx::Pixel, 256> A{};
        const gfx::Pixel Low[10] = {gfx::Rgb(0, 0, 0), gfx::Rgb(128, 0, 0), gfx::Rgb(0, 128, 0), gfx::Rgb(128, 128, 0),
                                    gfx::Rgb(0, 0, 128), gfx::Rgb(128, 0, 128), gfx::Rgb(0, 128, 128),
                                    gfx::Rgb(192, 192, 192), gfx::Rgb(192, 220, 192), gfx::Rgb(166, 202, 240)};
        const gfx::Pixel High[10] = {gfx::Rgb(255, 251, 240), gfx::Rgb(160, 160, 164), gfx::Rgb(128, 128, 128),
                                     gfx::Rgb(255, 0, 0), gfx::Rgb(0, 255, 0), gfx::Rgb(255, 255, 0),
                                     gfx::Rgb(0, 0, 255), gfx::Rgb(255, 0, 255), gfx::Rgb(0, 255, 255),
                                     gfx::Rgb(255, 255, 255)};
        // The Low colours take entries 0 to 9 and the High ones 246 to 255.
        for (int I = 0; I < 10; ++I) {
            A[size_t(I)] = Low[I];
            A[size_t(246 + I)] = High[I];
        }
        // Each cube index is split into three base-6 digits for red, green and blue, and each
        // digit is scaled by 51 so 0..5 spans 0..255; I = 43 gives (51, 51, 51) at entry 53, and I
        // = 215 gives (255, 255, 255) at entry 225.
        for (int I = 0; I < 216; ++I)
            A[size_t(10 + I)] = gfx::Rgb(uint8_t(I / 36 * 51), uint8_t(I / 6 % 6 * 51), uint8_t(I % 6 * 51));
        // The gray ramp fills entries 226 to 245, stepping by 12 from 8 up to 236, so 10 + 216 +
        // 20 + 10 entries cover all 256.
        for (int I = 0; I < 20; ++I) A[size_t(226 + I)] = gfx::Rgb(uint8_t(8 + I * 12), uint8_t(8 + I * 12), uint8_t(8 + I * 12));
        return A;
    }();
    return P;
}

// Each new DC starts with the black pen, white brush and system font; only a DC with a target has
// its clip set to the whole surface, while a memory DC keeps the Clip that DeviceContext starts
// with.
HDC NewDC(gfx::Surface* Target)
{
    auto* DC = new DeviceContext;
    DC->Target = Target;
    if (Target) DC->Clip = Target->Bounds();
    DC->Pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    DC->Brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    DC->Font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return DC;
}

} // namespace

// A DC bound to a surface draws there; otherwise it draws into the pixels of its selected bitmap,
// and with neither the result is null, which every drawing call treats as failure.
gfx::Surface* DeviceContext::Surface() const
{
    if (Target) return Target;
    return Bitmap ? &Bitmap->Pixels : nullptr;
}

// ---- Stock objects -------------------------------------------------------------------------

HGDIOBJ GetStockObject(int Index)
{
    // Built once on first call; the entries not assigned here stay null, so asking for one returns
    // nullptr just as an out-of-range index does.
    static const std::array<HGDIOBJ, 18> Stock = [] {
        std::array<HGDIOBJ, 18> S{};
        S[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        S[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        S[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        S[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        S[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        S[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        S[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        S[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        S[NULL_PEN] = StockPen(PS_NULL, 0);
        S[SYSTEM_FONT] = StockFont("MS Sans Serif", -11);
        S[DEFAULT_GUI_FONT] = StockFont("MS Sans Serif", -11);
        return S;
    }();
    if (Index < 0 || Index >= int(Stock.size())) return nullptr;
    return Stock[size_t(Index)];
}

HBRUSH GetSysColorBrush(int Index)
{
    // One stock brush per system colour index 0 to 30, created on the first call.
    static const std::array<HBRUSH, 31> Brushes = [] {
        std::array<HBRUSH, 31> B{};
        for (int I = 0; I < int(B.size()); ++I) B[size_t(I)] = StockBrush(BS_SOLID, GetSysColor(I));
        return B;
    }();
    if (Index < 0 || Index >= int(Brushes.size())) return nullptr;
    Brushes[size_t(Index)]->Color = GetSysColor(Index);  // the colours may change at run time
    return Brushes[size_t(Index)];
}

// ---- Creating and deleting objects ---------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF Color)
{
    auto* B = new BrushObject;
    // Only the low 24 bits are kept, so any flag in the top byte never reaches the brush's colour.
    B->Color = Color & 0xFFFFFF;
    return Track(B);
}

HBRUSH CreatePatternBrush(HBITMAP Bitmap)
{
    if (!Bitmap) return nullptr;
    auto* B = new BrushObject;
    B->Style = BS_PATTERN;
    // The pattern is a const copy of the bitmap's pixels held by shared pointer, so deleting the
    // bitmap later leaves the brush intact and ResolveBrush can share the pattern without another
    // copy.
    B->Pattern = std::make_shared<const gfx::Surface>(Bitmap->Pixels);
    return Track(B);
}

HPEN CreatePen(int Style, int Width, COLORREF Color)
{
    auto* P = new PenObject;
    P->Style = Style;
    // A width of zero or less becomes 1, so the drawing code always gets a pen at least one pixel
    // wide.
    P->Width = std::max(Width, 1);
    P->Color = Color & 0xFFFFFF;
    return Track(P);
}

HFONT CreateFontIndirectA(const LOGFONTA* LogFont)
{
    if (!LogFont) return nullptr;
    // The unique_ptr frees the object if anything below throws; ownership passes to the registry
    // only once the font is complete.
    auto F = std::make_unique<FontObject>();
    // strnlen stops at the array's end, so a face name that fills the array without a terminator
    // is still read within bounds.
    const std::string Face(LogFont->lfFaceName, strnlen(LogFont->lfFaceName, sizeof LogFont->lfFaceName));
    F->Description.Family = Face.empty() ? "MS Sans Serif" : Face;
    // A zero height takes the same -11 the stock fonts use.
    F->Description.Height = LogFont->lfHeight ? LogFont->lfHeight : -11;
    // Weights of 600 and up count as bold, so FW_SEMIBOLD is bold while FW_MEDIUM is not.
    F->Description.Bold = LogFont->lfWeight >= 600;
    F->Description.Italic = LogFont->lfItalic != 0;
    F->Description.Underline = LogFont->lfUnderline != 0;
    F->Description.StrikeOut = LogFont->lfStrikeOut != 0;
    F->Face = gfx::Font::Get(F->Description);
    return Track(F.release());
}

HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void* Bits)
{
    if (Width < 0 || Height < 0) return nullptr;
    // Only one plane of one bit gives a monochrome surface; every other depth is stored as full
    // colour, while BitsPerPixel keeps the depth that was asked for.
    const bool Mono = Planes == 1 && BitsPerPixel == 1;
    auto* B = new BitmapObject;
    B->BitsPerPixel = Mono ? 1 : int(BitsPerPixel);
    B->Pixels = gfx::Surface(Width, Height, 0, Mono);
    const auto* In = static_cast<const uint8_t*>(Bits);
    if (In) {
        // Device-dependent rows are padded to 16 bits.
        const size_t Stride = ((size_t(Width) * BitsPerPixel + 15) / 16) * 2;
        for (int Y = 0; Y < Height; ++Y) {
            const uint8_t* Row = In + size_t(Y) * Stride;
            for (int X = 0; X < Width; ++X) {
                gfx::Pixel P = 0;
                if (Mono) {
                    // Bit 7 of each byte is the leftmost of its eight pixels; a set bit becomes
                    // white, a clear one black.
                    P = (Row[X >> 3] >> (7 - (X & 7))) & 1 ? 0xFFFFFF : 0;
                } else if (BitsPerPixel == 32) {
                    // The bytes are stored blue, green, red, so they are read in reverse into Rgb;
                    // the fourth byte of a 32-bit pixel is ignored.
                    P = gfx::Rgb(Row[X * 4 + 2], Row[X * 4 + 1], Row[X * 4]);
                } else if (BitsPerPixel == 24) {
                    P = gfx::Rgb(Row[X * 3 + 2], Row[X * 3 + 1], Row[X * 3]);
                } else if (BitsPerPixel == 16) {
                    const unsigned V = Row[X * 2] | Row[X * 2 + 1] << 8;  // 5-5-5
                    // Widens 5 bits to 8 by copying the top bits into the low ones, so 31 gives
                    // 255 and 16 gives 132.
                    auto Scale = [](unsigned C) { return uint8_t((C << 3) | (C >> 2)); };
                    P = gfx::Rgb(Scale((V >> 10) & 31), Scale((V >> 5) & 31), Scale(V & 31));
                }
                else if (BitsPerPixel == 8) P = DevicePalette()[Row[X]];
                else if (BitsPerPixel == 4) P = DevicePalette16()[(Row[X >> 1] >> ((X & 1) ? 0 : 4)) & 0xF];
                // Depths other than 1, 4, 8, 16, 24 and 32 leave P at 0, so those pixels come out
                // black.
                B->Pixels.Set(X, Y, P);
            }
        }
    }
    return Track(B);
}

HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height)
{
    // Only a memory DC whose selected bitmap is monochrome yields a 1-bit bitmap; a surface DC, or
    // a null DC, always yields 32-bit colour.
    const bool Mono = DC && !DC->Target && DC->Bitmap && DC->Bitmap->Pixels.Monochrome();
    return CreateBitmap(Width, Height, 1, Mono ? 1 : 32, nullptr);
}

gfx::Surface* BitmapSurface(HBITMAP Bitmap)
{
    return Bitmap ? &Bitmap->Pixels : nullptr;
}

HPALETTE CopyPalette(HPALETTE Palette)
{
    if (!Palette) return nullptr;
    auto* P = new PaletteObject;
    P->Entries = Palette->Entries;
    return Track(P);
}

size_t GdiObjectCount()
{
    std::lock_guard Guard(Registry().Lock);
    return Registry().Live.size();
}

BOOL DeleteObject(HGDIOBJ Object)
{
    if (!Object) return FALSE;
    {
        std::lock_guard Guard(Registry().Lock);
        // Deleting a stock object reports success but frees nothing.
        if (Registry().Stock.count(Object)) return TRUE;
        // Checking and erasing under one lock means two calls deleting the same handle cannot both
        // get past this point.
        if (!Registry().Live.erase(Object)) return FALSE;
    }
    // Freed after the lock is released; the handle has already left Live, so no other call can
    // find it.
    delete Object;
    return TRUE;
}

// ---- Device contexts -----------------------------------------------------------------------

HDC CreateSurfaceDC(gfx::Surface* Target)
{
    // A null target gives no DC at all rather than one that draws nowhere.
    return Target ? NewDC(Target) : nullptr;
}

int DevicePixelFactor(HDC DC)
{
    // Only surface DCs scale with the screen; memory DCs use one device pixel per logical pixel,
    // so frames and edges drawn into bitmaps stay one pixel wide.
    return DC && DC->Target ? ScreenPixelFactor() : 1;
}

HDC CreateCompatibleDC(HDC)
{
    // The DC argument is ignored; every memory DC draws into the shared 1x1 monochrome bitmap
    // until SelectObject puts another one in.
    HDC DC = NewDC(nullptr);
    DC->Bitmap = StockBitmap();
    return DC;
}

BOOL DeleteDC(HDC DC)
{
    if (!DC) return FALSE;
    delete DC;
    return TRUE;
}

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object)
{
    if (!DC || !Object) return nullptr;
    HGDIOBJ Previous = nullptr;
    // Each kind swaps only its own slot and returns the object it displaced, so the caller can
    // select that back later; the object is not looked up in the registry.
    switch (Object->ObjKind) {
    case GdiObject::Kind::Pen:
        Previous = DC->Pen;
        DC->Pen = static_cast<HPEN>(Object);
        break;
    case GdiObject::Kind::Brush:
        Previous = DC->Brush;
        DC->Brush = static_cast<HBRUSH>(Object);
        break;
    case GdiObject::Kind::Font:
        Previous = DC->Font;
        DC->Font = static_cast<HFONT>(Object);
        break;
    case GdiObject::Kind::Bitmap:
        if (DC->Target) return nullptr;  // only memory DCs hold bitmaps
        Previous = DC->Bitmap;
        DC->Bitmap = static_cast<HBITMAP>(Object);
        break;
    case GdiObject::Kind::Palette:
        Previous = DC->Palette;
        DC->Palette = static_cast<HPALETTE>(Object);
        break;
    }
    return Previous;
}

int SaveDC(HDC DC)
{
    if (!DC) return 0;
    // The copy takes everything the DC holds: objects, colours, origins and clip. Its own Saved
    // stack is cleared so saved states never carry copies of earlier ones.
    DeviceContext State = *DC;
    State.Saved.clear();
    DC->Saved.push_back(std::move(State));
    // The returned level is the depth after the push, so the first SaveDC returns 1.
    return int(DC->Saved.size());
}

BOOL RestoreDC(HDC DC, int Saved)
{
    if (!DC) return FALSE;
    const int Depth = int(DC->Saved.size());
    // Negative values count back from the top: with 3 states saved, -1 picks level 3 and -3 level
    // 1; 0, or any level beyond the depth, fails.
    const int Level = Saved < 0 ? Depth + 1 + Saved : Saved;
    if (Level < 1 || Level > Depth) return FALSE;
    // The stack is moved out first because assigning to *DC below also replaces DC->Saved.
    std::vector<DeviceContext> Stack = std::move(DC->Saved);
    DeviceContext State = std::move(Stack[size_t(Level - 1)]);
    // The restored level and every level above it are dropped, so restoring level 2 of 3 leaves
    // one state saved.
    Stack.resize(size_t(Level - 1));
    *DC = std::move(State);
    DC->Saved = std::move(Stack);
    return TRUE;
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom)
{
    if (!DC) return ERROR;
    // The rectangle is shifted into device space by the viewport origin before it narrows the
    // clip; this call can only shrink the clip.
    const gfx::Rect R = gfx::Rect{Left, Top, Right, Bottom}.Offset(DC->Origin.X, DC->Origin.Y);
    DC->Clip = DC->Clip.Intersect(R);
    return DC->Clip.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL SetViewportOrgEx(HDC DC, int X, int Y, POINT* Old)
{
    if (!DC) return FALSE;
    if (Old) *Old = {DC->Origin.X, DC->Origin.Y};
    // Only later coordinates move; the clip already set stays where it is in device space.
    DC->Origin = {X, Y};
    return TRUE;
}

BOOL SetBrushOrgEx(HDC DC, int X, int Y, POINT* Old)
{
    if (!DC) return FALSE;
    if (Old) *Old = {DC->BrushOrigin.X, DC->BrushOrigin.Y};
    // ResolveBrush reads this origin to shift pattern brushes.
    DC->BrushOrigin = {X, Y};
    return TRUE;
}

// ---- DC attributes -------------------------------------------------------------------------

COLORREF SetTextColor(HDC DC, COLORREF Color)
{
    if (!DC) return CLR_INVALID;
    // std::exchange stores the new colour without its top byte and returns the previous one.
    return std::exchange(DC->TextColor, Color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC DC, COLORREF Color)
{
    if (!DC) return CLR_INVALID;
    return std::exchange(DC->BkColor, Color & 0xFFFFFF);
}

int SetBkMode(HDC DC, int Mode)
{
    // Any other mode is refused with 0 and the DC keeps its current mode.
    if (!DC || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
    return std::exchange(DC->BkMode, Mode);
}

int SetROP2(HDC DC, int Mode)
{
    // Values outside R2_BLACK..R2_WHITE are refused with 0 and the DC keeps its mode.
    if (!DC || Mode < R2_BLACK || Mode > R2_WHITE) return 0;
    return std::exchange(DC->Rop2, Mode);
}

int GetROP2(HDC DC) { return DC ? DC->Rop2 : 0; }

COLORREF GetTextColor(HDC DC) { return DC ? DC->TextColor : CLR_INVALID; }
COLORREF GetBkColor(HDC DC) { return DC ? DC->BkColor : CLR_INVALID; }
