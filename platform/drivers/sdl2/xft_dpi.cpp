// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/xft_dpi.h"

#include <cmath>
#include <string>

#ifdef TAV_SDL2_X11
#include <X11/Xlib.h>
#endif

namespace drv {

namespace {

constexpr int DefaultDpi = 96;

bool Blank(char C) { return C == ' ' || C == '\t'; }

// A decimal number with an optional fraction and blanks after it; anything else is no value.
int DpiValue(std::string_view V)
{
    size_t I = 0;
    while (I < V.size() && Blank(V[I])) ++I;
    double Value = 0;
    int Digits = 0;
    for (; I < V.size() && V[I] >= '0' && V[I] <= '9'; ++I, ++Digits)
        if (Value < 1e6) Value = Value * 10 + (V[I] - '0');
    if (I < V.size() && V[I] == '.') {
        double Place = 0.1;
        for (++I; I < V.size() && V[I] >= '0' && V[I] <= '9'; ++I, ++Digits, Place /= 10) Value += (V[I] - '0') * Place;
    }
    while (I < V.size() && Blank(V[I])) ++I;
    if (!Digits || I != V.size()) return DefaultDpi;
    const long Rounded = std::lround(Value);
    return Rounded >= 48 && Rounded <= 480 ? static_cast<int>(Rounded) : DefaultDpi;
}

// The value of the line if it is an Xft.dpi line.
bool XftDpiLine(std::string_view Line, std::string_view& Value)
{
    constexpr std::string_view Name = "Xft.dpi";
    size_t I = 0;
    while (I < Line.size() && Blank(Line[I])) ++I;
    if (Line.substr(I, Name.size()) != Name) return false;
    I += Name.size();
    while (I < Line.size() && Blank(Line[I])) ++I;
    if (I == Line.size() || Line[I] != ':') return false;
    Value = Line.substr(I + 1);
    return true;
}

} // namespace

int XftDpiOf(std::string_view Resources)
{
    // The resource manager reads a C string.
    Resources = Resources.substr(0, Resources.find('\0'));
    int Dpi = DefaultDpi;
    std::string Line;
    size_t Start = 0;
    while (Start < Resources.size()) {
        // A newline after an odd run of backslashes is escaped: the line goes on.
        Line.clear();
        size_t I = Start;
        for (;;) {
            const size_t End = Resources.find('\n', I);
            const std::string_view Part = Resources.substr(I, End == std::string_view::npos ? End : End - I);
            size_t Slashes = 0;
            while (Slashes < Part.size() && Part[Part.size() - 1 - Slashes] == '\\') ++Slashes;
            if (End == std::string_view::npos || Slashes % 2 == 0) {
                Line += Part;
                Start = End == std::string_view::npos ? Resources.size() : End + 1;
                break;
            }
            Line += Part.substr(0, Part.size() - 1);
            I = End + 1;
        }
        std::string_view Value;
        if (XftDpiLine(Line, Value)) Dpi = DpiValue(Value);
    }
    return Dpi;
}

int ReadXftDpi(const char* DisplayName)
{
#ifdef TAV_SDL2_X11
    // libX11 reads RESOURCE_MANAGER while it opens a connection: no request of our own.
    Display* D = XOpenDisplay(DisplayName);
    if (!D) return DefaultDpi;
    const char* Resources = XResourceManagerString(D);
    const int Dpi = Resources ? XftDpiOf(Resources) : DefaultDpi;
    XCloseDisplay(D);
    return Dpi;
#else
    (void)DisplayName;
    return DefaultDpi;
#endif
}

} // namespace drv
