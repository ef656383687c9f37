// SPDX-License-Identifier: MIT
// Kept apart from the driver: Xlib's macros (None, Status, CursorShape ...) collide with ours.
#include "platform/drivers/sdl2/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TAV_SDL2_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace drv {

namespace {

bool NativeOf(SDL_Window* W, Display*& D, Window& X)
{
    SDL_SysWMinfo Info;
    SDL_VERSION(&Info.version);
    if (!W || !SDL_GetWindowWMInfo(W, &Info) || Info.subsystem != SDL_SYSWM_X11) return false;
    D = Info.info.x11.display;
    X = Info.info.x11.window;
    return D && X;
}

// The Motif hints' bits, as window managers read them.
enum : long { MwmHintsFunctions = 1, MwmHintsDecorations = 2 };
enum : long { MwmFuncResize = 2, MwmFuncMove = 4, MwmFuncMinimize = 8, MwmFuncMaximize = 16, MwmFuncClose = 32 };
enum : long {
    MwmDecorBorder = 2, MwmDecorResizeH = 4, MwmDecorTitle = 8, MwmDecorMenu = 16,
    MwmDecorMinimize = 32, MwmDecorMaximize = 64,
};

} // namespace

unsigned long X11WindowOf(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    return NativeOf(Window, D, X) ? X : 0;
}

void SetX11WindowRole(SDL_Window* Window, const WindowDesc& Desc)
{
    Display* D = nullptr;
    ::Window X = 0;
    // A popup keeps what SDL gives a tooltip: its own type and no decorations.
    if (drv::IsPopupKind(Desc.Kind) || !NativeOf(Window, D, X)) return;

    Atom Type = XInternAtom(D, Desc.Kind == WindowKind::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL",
                            False);
    XChangeProperty(D, X, XInternAtom(D, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&Type), 1);

    long Functions = MwmFuncMove | MwmFuncClose;
    long Decorations = MwmDecorBorder | MwmDecorTitle | MwmDecorMenu;
    if (Desc.Resizable) Functions |= MwmFuncResize, Decorations |= MwmDecorResizeH;
    if (Desc.Minimizable) Functions |= MwmFuncMinimize, Decorations |= MwmDecorMinimize;
    if (Desc.Maximizable) Functions |= MwmFuncMaximize, Decorations |= MwmDecorMaximize;
    // Format 32 properties are passed as longs, whatever their width on the wire.
    long Hints[5] = {MwmHintsFunctions | MwmHintsDecorations, Functions, Decorations, 0, 0};
    Atom Motif = XInternAtom(D, "_MOTIF_WM_HINTS", False);
    XChangeProperty(D, X, Motif, Motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(Hints), 5);
    XFlush(D);
}

void ListenForX11Destruction()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool DestroyedX11Window(const SDL_Event& E, unsigned long& XId)
{
    if (E.type != SDL_SYSWMEVENT || !E.syswm.msg || E.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& X = E.syswm.msg->msg.x11.event;
    if (X.type != DestroyNotify) return false;
    XId = X.xdestroywindow.window;
    return true;
}

} // namespace drv
#else
namespace drv {
unsigned long X11WindowOf(SDL_Window*) { return 0; }
void SetX11WindowRole(SDL_Window*, const WindowDesc&) {}
void ListenForX11Destruction() {}
bool DestroyedX11Window(const SDL_Event&, unsigned long&) { return false; }
} // namespace drv
#endif
