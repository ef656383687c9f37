// SPDX-License-Identifier: MIT
// SDL wakes its own event wait by sending an event to one of our windows over a second X
// connection. When the main connection destroys that window first (a message box closed by
// the very key that woke the wait, the last window closed by a click), the server answers
// BadWindow, and Xlib's default handler ends the process with exit code 1. The event had
// nothing left to wake: this drops that one error and hands every other to the handler that
// was installed before.
//
// Another client may also destroy one of our windows. The requests we still make on it then
// fail with BadWindow or BadDrawable; for a watched window such an error is news of its loss,
// collected for the driver to report, and not a reason to end the process.
#pragma once

#include <vector>

namespace drv {

// Call before SDL's video starts: SDL chains to the handler it finds then, and puts it back
// (before closing its connections) when it ends. Harmless where SDL does not use X11.
void IgnoreLateWakeupErrors();

// X window ids (0 is ignored) whose errors mean the window is gone.
void WatchX11Window(unsigned long XId);
void UnwatchX11Window(unsigned long XId);
// The watched windows that drew such an error since the last call.
std::vector<unsigned long> TakeLostX11Windows();

} // namespace drv
