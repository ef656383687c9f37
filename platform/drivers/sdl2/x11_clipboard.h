// SPDX-License-Identifier: MIT
// The CLIPBOARD selection served by the driver itself: SDL offers UTF-8 targets only, and old
// X clients ask for ICCCM's STRING (Latin-1). An unmapped window of ours owns the selection on
// SDL's connection, and SDL passes the requests on as its X events. Off X11 every call declines
// and SDL's own clipboard serves.
#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace drv {

class X11Clipboard {
public:
    X11Clipboard() = default;
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the selection with Utf8 as its text, learning the display from Window (any of
    // ours); false where it cannot, and SDL must.
    bool Set(SDL_Window* Window, const std::string& Utf8);
    // True, with the text, while the selection is still ours.
    bool Owns(std::string& Utf8) const;
    // Asks the selection's owner for STRING (Latin-1), for an owner that offers no UTF-8 and so
    // gives SDL nothing; Window (any of ours) receives it. Waits a second at most; false when
    // there is no such text.
    bool ReadString(SDL_Window* Window, std::string& Utf8) const;
    // Answers a request for the selection, or notes that another client took it; true when E
    // was one of those.
    bool Handle(const SDL_Event& E);
    // Gives the window back; call before SDL closes its connection.
    void Release();

private:
    void* FDisplay = nullptr;   // SDL's connection, not owned
    unsigned long FWindow = 0;  // ours, never mapped
    std::string FText;          // UTF-8
};

} // namespace drv
