// SPDX-License-Identifier: MIT
// Kept apart from the driver: Xlib's macros (None, Status, CursorShape ...) collide with ours.
#include "platform/drivers/sdl2/x11_errors.h"

#ifdef TAV_SDL2_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

namespace drv {

namespace {
XErrorHandler PreviousHandler = nullptr;
// The handler runs on whichever thread's connection read the error (SDL wakes from others).
std::mutex Lock;
std::set<unsigned long> Watched;
std::vector<unsigned long> Lost;

int HandleError(Display* D, XErrorEvent* E)
{
    if (E->error_code == BadWindow || E->error_code == BadDrawable) {
        std::lock_guard<std::mutex> Guard(Lock);
        if (Watched.count(E->resourceid)) {
            if (std::find(Lost.begin(), Lost.end(), E->resourceid) == Lost.end()) Lost.push_back(E->resourceid);
            return 0;
        }
    }
    if (E->error_code == BadWindow && E->request_code == X_SendEvent) return 0;
    // A client that asked for the clipboard went away before its answer was written.
    if (E->error_code == BadWindow && E->request_code == X_ChangeProperty) return 0;
    // A focus asked for a window that was unmapped on the way: the request just does not count.
    if (E->error_code == BadMatch && E->request_code == X_SetInputFocus) return 0;
    return PreviousHandler ? PreviousHandler(D, E) : 0;
}
} // namespace

void IgnoreLateWakeupErrors()
{
    XErrorHandler Previous = XSetErrorHandler(HandleError);
    if (Previous != HandleError) PreviousHandler = Previous;
}

void WatchX11Window(unsigned long XId)
{
    if (!XId) return;
    std::lock_guard<std::mutex> Guard(Lock);
    Watched.insert(XId);
}

void UnwatchX11Window(unsigned long XId)
{
    std::lock_guard<std::mutex> Guard(Lock);
    Watched.erase(XId);
    std::erase(Lost, XId);
}

std::vector<unsigned long> TakeLostX11Windows()
{
    std::lock_guard<std::mutex> Guard(Lock);
    return std::exchange(Lost, {});
}

} // namespace drv
#else
namespace drv {
void IgnoreLateWakeupErrors() {}
void WatchX11Window(unsigned long) {}
void UnwatchX11Window(unsigned long) {}
std::vector<unsigned long> TakeLostX11Windows() { return {}; }
} // namespace drv
#endif
