// SPDX-License-Identifier: MIT
// Kept apart from the driver: Xlib's macros (None, Status, CursorShape ...) collide with ours.
#include "platform/drivers/sdl2/x11_errors.h"

#ifdef TAV_SDL2_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace drv {

namespace {
XErrorHandler PreviousHandler = nullptr;

int DropLateWakeups(Display* D, XErrorEvent* E)
{
    if (E->error_code == BadWindow && E->request_code == X_SendEvent) return 0;
    return PreviousHandler ? PreviousHandler(D, E) : 0;
}
} // namespace

void IgnoreLateWakeupErrors()
{
    XErrorHandler Previous = XSetErrorHandler(DropLateWakeups);
    if (Previous != DropLateWakeups) PreviousHandler = Previous;
}

} // namespace drv
#else
namespace drv {
void IgnoreLateWakeupErrors() {}
} // namespace drv
#endif
