// SPDX-License-Identifier: MIT
#include "platform/win/winuser.h"

#include <array>

namespace {

// The classic "Windows Standard" scheme at start; 3DDKSHADOW takes the 64,64,64 of the older scheme so
// the outer bevel stays distinguishable from black text.
constexpr std::array<COLORREF, 31> StandardScheme = {
        RGB(192, 192, 192),  // SCROLLBAR
        RGB(0, 128, 128),    // BACKGROUND
        RGB(0, 0, 128),      // ACTIVECAPTION
        RGB(128, 128, 128),  // INACTIVECAPTION
        RGB(192, 192, 192),  // MENU
        RGB(255, 255, 255),  // WINDOW
        RGB(0, 0, 0),        // WINDOWFRAME
        RGB(0, 0, 0),        // MENUTEXT
        RGB(0, 0, 0),        // WINDOWTEXT
        RGB(255, 255, 255),  // CAPTIONTEXT
        RGB(192, 192, 192),  // ACTIVEBORDER
        RGB(192, 192, 192),  // INACTIVEBORDER
        RGB(128, 128, 128),  // APPWORKSPACE
        RGB(0, 0, 128),      // HIGHLIGHT
        RGB(255, 255, 255),  // HIGHLIGHTTEXT
        RGB(192, 192, 192),  // BTNFACE
        RGB(128, 128, 128),  // BTNSHADOW
        RGB(128, 128, 128),  // GRAYTEXT
        RGB(0, 0, 0),        // BTNTEXT
        RGB(192, 192, 192),  // INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // BTNHIGHLIGHT
        RGB(64, 64, 64),     // 3DDKSHADOW
        RGB(192, 192, 192),  // 3DLIGHT
        RGB(0, 0, 0),        // INFOTEXT
        RGB(255, 255, 225),  // INFOBK
        0,                   // 25 is not a colour index
        RGB(0, 0, 255),      // HOTLIGHT
        RGB(16, 132, 208),   // GRADIENTACTIVECAPTION
        RGB(181, 181, 181),  // GRADIENTINACTIVECAPTION
        RGB(0, 0, 128),      // MENUHILIGHT
        RGB(192, 192, 192),  // MENUBAR
};

std::array<COLORREF, 31>& Scheme()
{
    static std::array<COLORREF, 31> Current = StandardScheme;
    return Current;
}

} // namespace

DWORD GetSysColor(int Index)
{
    if (Index < 0 || Index >= int(Scheme().size())) return 0;
    return Scheme()[size_t(Index)];
}

BOOL SetSysColors(int Count, const int* Elements, const COLORREF* Values)
{
    if (Count < 0 || (Count > 0 && (!Elements || !Values))) return FALSE;
    for (int I = 0; I < Count; ++I)
        if (Elements[I] >= 0 && Elements[I] < int(Scheme().size())) Scheme()[size_t(Elements[I])] = Values[I] & 0xFFFFFF;
    if (GetUserHooks().SysColorsChanged) GetUserHooks().SysColorsChanged();
    return TRUE;
}
