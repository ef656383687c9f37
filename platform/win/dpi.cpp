// SPDX-License-Identifier: MIT
// The screen's pixels per inch and the platform metrics that follow it.
#include "platform/win/windows.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

struct ScreenScale {
    std::mutex Lock;
    int Ppi = 0;  // 0: not known yet
    std::function<int()> Source;
};

ScreenScale& TheScale()
{
    static ScreenScale S;
    return S;
}

int Sane(int Ppi) { return Ppi >= 48 && Ppi <= 480 ? Ppi : USER_DEFAULT_SCREEN_DPI; }

} // namespace

int MulDiv(int Number, int Numerator, int Denominator)
{
    if (Denominator == 0) return -1;
    const long long Product = static_cast<long long>(Number) * Numerator;
    long long Half = std::llabs(static_cast<long long>(Denominator)) / 2;
    const bool Negative = (Product < 0) != (Denominator < 0);
    long long Q = (std::llabs(Product) + Half) / std::llabs(static_cast<long long>(Denominator));
    if (Negative) Q = -Q;
    if (Q > INT32_MAX || Q < INT32_MIN) return -1;
    return static_cast<int>(Q);
}

int GetScreenLogPixels()
{
    ScreenScale& S = TheScale();
    std::function<int()> Source;
    {
        std::lock_guard<std::mutex> Guard(S.Lock);
        if (S.Ppi) return S.Ppi;
        // Nothing asked for yet: a source installed later still counts.
        if (!S.Source) return USER_DEFAULT_SCREEN_DPI;
        Source = std::move(S.Source);
        S.Source = nullptr;
    }
    // The source may wait for the display's start: never under the lock.
    int Ppi = USER_DEFAULT_SCREEN_DPI;
    if (Source) {
        try {
            Ppi = Sane(Source());
        } catch (...) {
            // A display that cannot start is reported by whoever takes the driver.
        }
    }
    std::lock_guard<std::mutex> Guard(S.Lock);
    if (!S.Ppi) S.Ppi = Ppi;
    return S.Ppi;
}

void SetScreenLogPixels(int Ppi)
{
    ScreenScale& S = TheScale();
    std::lock_guard<std::mutex> Guard(S.Lock);
    S.Ppi = Ppi ? Sane(Ppi) : 0;
}

void SetScreenLogPixelsSource(std::function<int()> Source)
{
    ScreenScale& S = TheScale();
    std::lock_guard<std::mutex> Guard(S.Lock);
    S.Source = std::move(Source);
}

int ScaleToScreen(int Pixels96) { return MulDiv(Pixels96, GetScreenLogPixels(), USER_DEFAULT_SCREEN_DPI); }

int ScreenPixelFactor()
{
    // 1.5 gives 1, 1.51 gives 2: twice the 96 DPI plus the 48-DPI half, rounded down.
    const int Ppi = GetScreenLogPixels();
    const int Factor = (Ppi + USER_DEFAULT_SCREEN_DPI / 2 - 1) / USER_DEFAULT_SCREEN_DPI;
    return Factor < 1 ? 1 : Factor;
}

int GetSystemMetrics(int Index)
{
    switch (Index) {
    case SM_CXBORDER: case SM_CYBORDER:
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return ScreenPixelFactor();
    case SM_CXEDGE: case SM_CYEDGE: return 2 * ScreenPixelFactor();
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: case SM_CXSMICON: case SM_CYSMICON: return ScaleToScreen(16);
    case SM_CYCAPTION: return ScaleToScreen(19);
    case SM_CYMENU: return ScaleToScreen(19);
    case SM_CXICON: case SM_CYICON: return ScaleToScreen(32);
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return ScaleToScreen(13);
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: case SM_CXDRAG: case SM_CYDRAG: return ScaleToScreen(4);
    default: return 0;
    }
}

int GetDeviceCaps(HDC /*DC*/, int Index)
{
    return Index == LOGPIXELSX || Index == LOGPIXELSY ? GetScreenLogPixels() : 0;
}
