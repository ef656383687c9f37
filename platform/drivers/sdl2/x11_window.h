// SPDX-License-Identifier: MIT
// What SDL does not say to an X11 window manager: the window's type, and which functions and
// decorations it offers (the Motif hints every window manager reads). Without them a dialog is
// an ordinary window with minimise and maximise, and a window whose icons lack maximise still
// gets it. Also tells X's news of a window destroyed by another client. Each call does nothing
// where SDL does not run on X11.
#pragma once

#include "platform/drivers/driver.h"

#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace drv {

// The X window id behind an SDL window; 0 off X11.
unsigned long X11WindowOf(SDL_Window* Window);
// Sets the type and the Motif hints from the description, and for a dialog of another window
// the modal state; call before the window is mapped.
void SetX11WindowRole(SDL_Window* Window, const WindowDesc& Desc);
// Names the window in both of X's ways: UTF-8 for EWMH managers, Latin-1 (ICCCM's STRING) for
// the rest; SDL writes the UTF-8 bytes as Latin-1 where its locale conversion declines.
void SetX11Title(SDL_Window* Window, const std::string& Utf8);
// Maps or unmaps a popup (hint, menu) without touching the input focus; false off X11, where
// SDL's own calls must do. Without Flush the request waits for the next flush or round trip.
bool ShowX11Popup(SDL_Window* Window, bool Visible, bool Flush = true);
// Sends what waits in the window's connection to the server.
void FlushX11(SDL_Window* Window);
// Maps a top-level window and waits for the server to say it is mapped, asking again each
// second where no answer came; false when none came in ten seconds. SDL's own show waits for
// that answer without end, and a manager that let the request go (openbox did, now and then,
// under load) hung the program there. True off X11 and for a window already mapped.
bool MapX11Window(SDL_Window* Window);
// False where no window manager would give the window that state: none runs to iconify it,
// or none that maximises (twm speaks no EWMH, i3 tiles); true off X11, where SDL's calls must do.
bool X11ManagerGives(SDL_Window* Window, ShowState S);
// Gives a shown window the input focus where no window manager would: none runs, or it does
// not speak EWMH (twm); false where SDL's activation request is the way.
bool FocusX11WindowWithoutManager(SDL_Window* Window);
// With no window manager at all, a press in a window gives it the focus, as a manager would.
void FocusX11WindowOnPress(SDL_Window* Window);
// Gives a resizable window its size limits (0: none) in one request, before it is mapped; false
// where that cannot be done here (then SDL's own calls must).
bool SetX11SizeLimits(SDL_Window* Window, gfx::Size Min, gfx::Size Max);
// True when the keyboard still reaches one of Ours although Window lost the focus: the focus is
// on one of them, or follows the pointer (twm leaves it so when the pointer enters a window it
// does not manage, as an open menu is) and the pointer is over one of them.
bool X11FocusStaysWith(SDL_Window* Window, const std::vector<unsigned long>& Ours);
// Call right before SDL_DestroyWindow on a window another client destroyed.
void ReadyLostX11WindowForDestroy(SDL_Window* Window);
// True when E reports a change of the window manager's state of the X window XId.
bool X11StateChanged(const SDL_Event& E, unsigned long& XId);
// Asks the window manager to take back a maximise, whole or in one direction.
void UndoX11Maximise(SDL_Window* Window);
// Asks SDL to pass on X's own events, so that DestroyedX11Window and X11StateChanged see them.
void ListenForX11Destruction();
// With no window manager a press on the bare desktop (or on a window that takes no presses)
// reaches nobody; while a menu is open the program asks for those presses, to close the menu
// as a press anywhere outside it does. Does nothing where a manager runs.
void WatchX11DesktopPresses(SDL_Window* Window, bool On);
// True when E is such a press.
bool X11DesktopPress(const SDL_Event& E);
// True when E reports that the X window XId was destroyed.
bool DestroyedX11Window(const SDL_Event& E, unsigned long& XId);

} // namespace drv
