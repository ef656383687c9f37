// SPDX-License-Identifier: MIT
// Kept apart from the driver: Xlib's macros (None, Status, CursorShape ...) collide with ours.
#include "platform/drivers/sdl2/x11_window.h"

#include "platform/base/utf8.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TAV_SDL2_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/drivers/sdl2/x11_wait.h"

#include <algorithm>
#include <climits>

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

bool X11FocusStaysWith(SDL_Window* Window, const std::vector<unsigned long>& Ours)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (Ours.empty() || !NativeOf(Window, D, X)) return false;
    auto IsOurs = [&](::Window W) { return std::find(Ours.begin(), Ours.end(), W) != Ours.end(); };
    ::Window Focus = 0;
    int Revert = 0;
    XGetInputFocus(D, &Focus, &Revert);
    if (Focus != PointerRoot) return IsOurs(Focus);
    ::Window Root = 0, Child = 0;
    int RootX = 0, RootY = 0, WinX = 0, WinY = 0;
    unsigned Mask = 0;
    return XQueryPointer(D, DefaultRootWindow(D), &Root, &Child, &RootX, &RootY, &WinX, &WinY, &Mask) && IsOurs(Child);
}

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

    if (Desc.Kind == WindowKind::Dialog && Desc.Owner) {
        // Transient alone lets some managers (mutter) activate the owner while the dialog is up.
        Atom Modal = XInternAtom(D, "_NET_WM_STATE_MODAL", False);
        XChangeProperty(D, X, XInternAtom(D, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                        reinterpret_cast<unsigned char*>(&Modal), 1);
        // SDL claims every asked-for position as the user's; the program chose this one. It is
        // the client area's (static gravity): a manager that does not tell its frame (twm, i3)
        // would otherwise put the frame there and the client a title bar lower.
        if (XSizeHints* Size = XAllocSizeHints()) {
            long Supplied = 0;
            if (XGetWMNormalHints(D, X, Size, &Supplied) && (Size->flags & USPosition)) {
                Size->flags = (Size->flags & ~USPosition) | PPosition | PWinGravity;
                Size->win_gravity = StaticGravity;
                XSetWMNormalHints(D, X, Size);
            }
            XFree(Size);
        }
    }
    XFlush(D);
}

void SetX11Title(SDL_Window* Window, const std::string& Utf8)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X)) return;
    const std::string Latin1 = base::Latin1OfUtf8(Utf8);
    XChangeProperty(D, X, XInternAtom(D, "_NET_WM_NAME", False), XInternAtom(D, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(Utf8.data()), int(Utf8.size()));
    XChangeProperty(D, X, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Latin1.data()), int(Latin1.size()));
    XFlush(D);
}

bool ShowX11Popup(SDL_Window* Window, bool Visible, bool Flush)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X)) return false;
    // SDL's show hands the input focus to the window it maps wherever no EWMH manager runs, and
    // lets it fall to None when the window goes: a popup must leave the focus where it is.
    if (Visible) XMapRaised(D, X);
    else XUnmapWindow(D, X);
    if (Flush) XFlush(D);
    return true;
}

namespace {
Bool IsMapNotifyOf(Display*, XEvent* E, XPointer Window)
{
    return E->type == MapNotify && E->xmap.window == *reinterpret_cast<::Window*>(Window);
}
} // namespace

bool MapX11Window(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X)) return true;
    XWindowAttributes A;
    if (XGetWindowAttributes(D, X, &A) && A.map_state != IsUnmapped) return true;
    for (int Attempt = 0; Attempt < 10; ++Attempt) {
        XMapRaised(D, X);
        XFlush(D);
        XEvent E;
        if (WaitForX11Event(D, E, IsMapNotifyOf, reinterpret_cast<XPointer>(&X), 1000)) return true;
    }
    return false;
}

void FlushX11(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (NativeOf(Window, D, X)) XFlush(D);
}

namespace {

bool Trapped = false;
int TrapError(Display*, XErrorEvent*)
{
    Trapped = true;
    return 0;
}

// The one window a _NET_SUPPORTING_WM_CHECK property names, or 0.
::Window CheckWindowOf(Display* D, ::Window W, Atom Check)
{
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    ::Window Named = 0;
    if (XGetWindowProperty(D, W, Check, 0, 1, False, XA_WINDOW, &Type, &Format, &Count, &After, &Data) == Success &&
        Data && Format == 32 && Count == 1)
        Named = *reinterpret_cast<const ::Window*>(Data);
    if (Data) XFree(Data);
    return Named;
}

bool EwmhManagerRuns(Display* D)
{
    Atom Check = XInternAtom(D, "_NET_SUPPORTING_WM_CHECK", False);
    ::Window Child = CheckWindowOf(D, DefaultRootWindow(D), Check);
    if (!Child) return false;
    // A manager that ended leaves its property behind, naming a window that may be gone: asked
    // under a private handler, as the process-wide one treats an unknown window as fatal.
    XSync(D, False);
    Trapped = false;
    XErrorHandler Previous = XSetErrorHandler(TrapError);
    ::Window Self = CheckWindowOf(D, Child, Check);
    XSync(D, False);
    XSetErrorHandler(Previous);
    return !Trapped && Self == Child;
}

// Back to the root when the window goes, where the keyboard follows the pointer: SDL's own
// request leaves it at None, for this program and whatever runs after it.
void GiveFocus(Display* D, ::Window X)
{
    XWindowAttributes A;
    if (!XGetWindowAttributes(D, X, &A) || A.map_state != IsViewable) return;
    XSetInputFocus(D, X, RevertToParent, CurrentTime);
    XFlush(D);
}

bool ManagerRuns(Display* D)
{
    XWindowAttributes A;
    return XGetWindowAttributes(D, DefaultRootWindow(D), &A) && (A.all_event_masks & SubstructureRedirectMask);
}

} // namespace

// True when the running EWMH manager lists both maximised states in _NET_SUPPORTED: a tiling
// one (i3) speaks EWMH but maximises nothing, and a state asked of it would stay a claim.
bool ManagerMaximises(Display* D)
{
    if (!EwmhManagerRuns(D)) return false;
    const Atom Vert = XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom Horz = XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    bool HasVert = false, HasHorz = false;
    if (XGetWindowProperty(D, DefaultRootWindow(D), XInternAtom(D, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM,
                           &Type, &Format, &Count, &After, &Data) == Success &&
        Type == XA_ATOM && Format == 32 && Data) {
        const Atom* Atoms = reinterpret_cast<const Atom*>(Data);
        for (unsigned long I = 0; I < Count; ++I) {
            HasVert |= Atoms[I] == Vert;
            HasHorz |= Atoms[I] == Horz;
        }
    }
    if (Data) XFree(Data);
    return HasVert && HasHorz;
}

bool X11ManagerGives(SDL_Window* Window, ShowState S)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (S == ShowState::Normal || !NativeOf(Window, D, X)) return true;
    // Iconifying is ICCCM's, for any manager; the maximised state is EWMH's.
    return S == ShowState::Minimized ? ManagerRuns(D) : ManagerMaximises(D);
}

bool FocusX11WindowWithoutManager(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X) || EwmhManagerRuns(D)) return false;
    GiveFocus(D, X);
    return true;
}

void FocusX11WindowOnPress(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X) || ManagerRuns(D)) return;
    ::Window Focus = 0;
    int Revert = 0;
    XGetInputFocus(D, &Focus, &Revert);
    if (Focus != X) GiveFocus(D, X);
}

bool SetX11SizeLimits(SDL_Window* Window, gfx::Size Min, gfx::Size Max)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X)) return false;
    // SDL's own calls resize the window after each limit and wait to see it taken: a dozen
    // round trips each. The hints SDL has set (the asked-for position) are kept.
    XSizeHints* Hints = XAllocSizeHints();
    if (!Hints) return false;
    long Supplied = 0;
    if (!XGetWMNormalHints(D, X, Hints, &Supplied)) Hints->flags = 0;
    if (Min.Width > 0 || Min.Height > 0) {
        Hints->min_width = std::max(1, Min.Width);
        Hints->min_height = std::max(1, Min.Height);
        Hints->flags |= PMinSize;
    }
    if (Max.Width > 0 || Max.Height > 0) {
        Hints->max_width = Max.Width > 0 ? Max.Width : INT_MAX / 2;
        Hints->max_height = Max.Height > 0 ? Max.Height : INT_MAX / 2;
        Hints->flags |= PMaxSize;
    }
    XSetWMNormalHints(D, X, Hints);
    XFree(Hints);
    XFlush(D);
    return true;
}

void ReadyLostX11WindowForDestroy(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X)) return;
    // SDL hides a window it still takes for shown before destroying it, and then waits for the
    // server's UnmapNotify, which never comes for a window that no longer exists. This one is
    // found instead; where SDL does not wait, it is dropped as news of an unknown window.
    XEvent E{};
    E.xunmap.type = UnmapNotify;
    E.xunmap.display = D;
    E.xunmap.event = X;
    E.xunmap.window = X;
    XPutBackEvent(D, &E);
}

bool X11StateChanged(const SDL_Event& E, unsigned long& XId)
{
    if (E.type != SDL_SYSWMEVENT || !E.syswm.msg || E.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& X = E.syswm.msg->msg.x11.event;
    if (X.type != PropertyNotify || X.xproperty.atom != XInternAtom(X.xproperty.display, "_NET_WM_STATE", True))
        return false;
    XId = X.xproperty.window;
    return true;
}

void UndoX11Maximise(SDL_Window* Window)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (!NativeOf(Window, D, X)) return;
    Atom State = XInternAtom(D, "_NET_WM_STATE", False);
    Atom Vert = XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom Horz = XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    bool Maximised = false;
    if (XGetWindowProperty(D, X, State, 0, 64, False, XA_ATOM, &Type, &Format, &Count, &After, &Data) == Success &&
        Data && Format == 32) {
        const auto* Atoms = reinterpret_cast<const Atom*>(Data);
        for (unsigned long I = 0; I < Count; ++I) Maximised |= Atoms[I] == Vert || Atoms[I] == Horz;
    }
    if (Data) XFree(Data);
    if (!Maximised) return;
    // Half a maximise (one direction, as openbox's middle and right buttons do) is one too.
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = X;
    E.xclient.message_type = State;
    E.xclient.format = 32;
    E.xclient.data.l[0] = 0;  // remove
    E.xclient.data.l[1] = long(Vert);
    E.xclient.data.l[2] = long(Horz);
    E.xclient.data.l[3] = 1;  // from an application
    XSendEvent(D, DefaultRootWindow(D), False, SubstructureRedirectMask | SubstructureNotifyMask, &E);
    XFlush(D);
}

void ListenForX11Destruction()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

namespace {
bool WatchingDesktop = false;
}

void WatchX11DesktopPresses(SDL_Window* Window, bool On)
{
    Display* D = nullptr;
    ::Window X = 0;
    if (On == WatchingDesktop || !NativeOf(Window, D, X)) return;
    const ::Window Root = DefaultRootWindow(D);
    XWindowAttributes A;
    if (!XGetWindowAttributes(D, Root, &A)) return;
    if (On) {
        // A manager (it redirects the root's children) owns the desktop's presses, as only one
        // client may select them: it moves the focus, and the lost focus closes the menu.
        if (A.all_event_masks & (SubstructureRedirectMask | ButtonPressMask)) return;
        XSync(D, False);
        Trapped = false;
        XErrorHandler Previous = XSetErrorHandler(TrapError);
        XSelectInput(D, Root, A.your_event_mask | ButtonPressMask);
        XSync(D, False);
        XSetErrorHandler(Previous);
        WatchingDesktop = !Trapped;
    } else {
        XSelectInput(D, Root, A.your_event_mask & ~ButtonPressMask);
        XFlush(D);
        WatchingDesktop = false;
    }
}

bool X11DesktopPress(const SDL_Event& E)
{
    if (!WatchingDesktop || E.type != SDL_SYSWMEVENT || !E.syswm.msg || E.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& X = E.syswm.msg->msg.x11.event;
    return X.type == ButtonPress && X.xbutton.window == DefaultRootWindow(X.xbutton.display) &&
           X.xbutton.button >= Button1 && X.xbutton.button <= Button3;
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
void SetX11Title(SDL_Window*, const std::string&) {}
bool ShowX11Popup(SDL_Window*, bool, bool) { return false; }
void FlushX11(SDL_Window*) {}
bool MapX11Window(SDL_Window*) { return true; }
bool X11ManagerGives(SDL_Window*, ShowState) { return true; }
bool FocusX11WindowWithoutManager(SDL_Window*) { return false; }
void FocusX11WindowOnPress(SDL_Window*) {}
bool SetX11SizeLimits(SDL_Window*, gfx::Size, gfx::Size) { return false; }
void ReadyLostX11WindowForDestroy(SDL_Window*) {}
bool X11StateChanged(const SDL_Event&, unsigned long&) { return false; }
void UndoX11Maximise(SDL_Window*) {}
void ListenForX11Destruction() {}
bool DestroyedX11Window(const SDL_Event&, unsigned long&) { return false; }
void WatchX11DesktopPresses(SDL_Window*, bool) {}
bool X11DesktopPress(const SDL_Event&) { return false; }
} // namespace drv
#endif
