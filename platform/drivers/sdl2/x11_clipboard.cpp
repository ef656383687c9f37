// SPDX-License-Identifier: MIT
// Kept apart from the driver: Xlib's macros (None, Status, CursorShape ...) collide with ours.
#include "platform/drivers/sdl2/x11_clipboard.h"

#include "platform/drivers/sdl2/x11_window.h"

#include "platform/base/utf8.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TAV_SDL2_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/drivers/sdl2/x11_wait.h"

#include <algorithm>
#include <array>

namespace drv {

namespace {

// On X11, owns CLIPBOARD through an unmapped 1x1 window created on SDL's own connection, and
// answers the requests SDL passes on as system window-manager events. Set learns the display from
// the first window it is given and creates the owner window; after that, the display stays fixed.
// Handle serves TARGETS, the UTF-8 targets and Latin-1 STRING from the stored text. Owns asks the
// server who owns the selection, and ReadString fetches STRING from another owner into our SDL
// window. Release must run while SDL's display is still open. Builds without X11 decline every
// call.
Display* DisplayOf(SDL_Window* W)
{
    SDL_SysWMinfo Info;
    SDL_VERSION(&Info.version);
    if (!W || !SDL_GetWindowWMInfo(W, &Info) || Info.subsystem != SDL_SYSWM_X11) return nullptr;
    return Info.info.x11.display;
}

// Passing False creates the atom if it is missing. Each call is a round trip to the server.
Atom AtomOf(Display* D, const char* Name) { return XInternAtom(D, Name, False); }

// The largest property one request can write; longer text would need ICCCM's INCR transfer.
size_t LargestProperty(Display* D)
{
    // The result is 0 when the server lacks big requests. Sizes are in 4-byte units, so 65535
    // units give 262140 − 64 = 262076 bytes.
    long Units = XExtendedMaxRequestSize(D);
    if (Units == 0) Units = XMaxRequestSize(D);
    return size_t(std::max(0L, Units * 4 - 64));
}

Bool IsAnswerTo(Display*, XEvent* E, XPointer Requestor)
{
    return E->type == SelectionNotify && E->xselection.requestor == *reinterpret_cast<::Window*>(Requestor);
}

} // namespace

X11Clipboard::~X11Clipboard() { Release(); }

void X11Clipboard::Release()
{
    auto* D = static_cast<Display*>(FDisplay);
    // Only our window is destroyed; the display is SDL's. The flush sends the destroy before SDL
    // closes the connection.
    if (D && FWindow) {
        XDestroyWindow(D, FWindow);
        XFlush(D);
    }
    FDisplay = nullptr;
    FWindow = 0;
    FText.clear();
}

bool X11Clipboard::Set(SDL_Window* Window, const std::string& Utf8)
{
    // If no display can be found, nothing changes and the caller falls back to SDL.
    if (!FDisplay) {
        Display* D = DisplayOf(Window);
        if (!D) return false;
        FDisplay = D;
        FWindow = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    }
    auto* D = static_cast<Display*>(FDisplay);
    if (!FWindow) return false;
    // The text is stored even when taking the selection fails below.
    FText = Utf8;
    const Atom Clipboard = AtomOf(D, "CLIPBOARD");
    XSetSelectionOwner(D, Clipboard, FWindow, CurrentTime);
    // Reading the owner back confirms the claim. A false result tells the caller that SDL must
    // serve the text.
    const bool Taken = XGetSelectionOwner(D, Clipboard) == FWindow;
    XFlush(D);
    return Taken;
}

bool X11Clipboard::Owns(std::string& Utf8) const
{
    auto* D = static_cast<Display*>(FDisplay);
    // Once another client has taken the selection, this is false even before its SelectionClear is
    // handled.
    if (!D || !FWindow || XGetSelectionOwner(D, AtomOf(D, "CLIPBOARD")) != FWindow) return false;
    Utf8 = FText;
    return true;
}

bool X11Clipboard::ReadString(SDL_Window* Window, std::string& Utf8) const
{
    Display* D = DisplayOf(Window);
    ::Window Requestor = X11WindowOf(Window);
    if (!D || !Requestor) return false;
    const Atom Clipboard = AtomOf(D, "CLIPBOARD"), Into = AtomOf(D, "TAVENDOR_PASTE");
    // With no owner, no request is sent and the one-second wait is avoided.
    if (XGetSelectionOwner(D, Clipboard) == None) return false;
    XConvertSelection(D, Clipboard, XA_STRING, Into, Requestor, CurrentTime);
    XFlush(D);
    // Only the answer is taken from the queue; SDL still gets every other event.
    XEvent Answer{};
    if (!WaitForX11Event(D, Answer, IsAnswerTo, reinterpret_cast<XPointer>(&Requestor), 1000)) return false;
    // A refused conversion comes back with property None.
    if (Answer.xselection.property == None) return false;
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    // The length is asked in 32-bit units. Passing True deletes the property after it is read, so
    // the next paste starts empty.
    const bool Read = XGetWindowProperty(D, Requestor, Into, 0, long(LargestProperty(D) / 4), True, AnyPropertyType,
                                         &Type, &Format, &Count, &After, &Data) == Success;
    // An INCR transfer (text larger than one request) is not taken.
    const bool Text = Read && Data && Type == XA_STRING && Format == 8;
    if (Text) Utf8 = base::Utf8OfLatin1({reinterpret_cast<const char*>(Data), Count});
    if (Data) XFree(Data);
    return Text;
}

bool X11Clipboard::Handle(const SDL_Event& E)
{
    auto* D = static_cast<Display*>(FDisplay);
    // Only X events that SDL wraps as system window-manager messages are looked at.
    if (!D || !FWindow || E.type != SDL_SYSWMEVENT || !E.syswm.msg || E.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& X = E.syswm.msg->msg.x11.event;
    if (X.type == SelectionClear && X.xselectionclear.window == FWindow) {
        FText.clear();
        return true;
    }
    // Requests for windows we do not own are left to SDL.
    if (X.type != SelectionRequest || X.xselectionrequest.owner != FWindow) return false;

    const XSelectionRequestEvent& R = X.xselectionrequest;
    XEvent Reply{};
    Reply.xselection.type = SelectionNotify;
    Reply.xselection.display = D;
    Reply.xselection.requestor = R.requestor;
    Reply.xselection.selection = R.selection;
    Reply.xselection.target = R.target;
    Reply.xselection.time = R.time;
    Reply.xselection.property = None;  // refused, unless served below
    // Clients older than ICCCM name no property: the target's name is the one to use.
    const Atom Property = R.property != None ? R.property : R.target;
    const Atom Utf8String = AtomOf(D, "UTF8_STRING"), Targets = AtomOf(D, "TARGETS");
    const Atom Utf8Mime = AtomOf(D, "text/plain;charset=utf-8"), PlainMime = AtomOf(D, "text/plain");
    const Atom Text = AtomOf(D, "TEXT");
    auto Put = [&](Atom Type, const std::string& Bytes) {
        // Text too long for one request leaves the property None, so the requestor is refused
        // rather than sent part of it.
        if (Bytes.size() > LargestProperty(D)) return;
        XChangeProperty(D, R.requestor, Property, Type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Bytes.data()), int(Bytes.size()));
        Reply.xselection.property = Property;
    };
    if (R.selection == AtomOf(D, "CLIPBOARD")) {
        if (R.target == Targets) {
            const std::array<Atom, 6> Offered{Targets, Utf8String, Utf8Mime, Text, XA_STRING, PlainMime};
            XChangeProperty(D, R.requestor, Property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(Offered.data()), int(Offered.size()));
            Reply.xselection.property = Property;
        } else if (R.target == Utf8String || R.target == Utf8Mime || R.target == Text || R.target == PlainMime) {
            // TEXT lets the owner choose; text/plain is UTF-8 as SDL served it.
            Put(R.target == Utf8Mime || R.target == PlainMime ? R.target : Utf8String, FText);
        } else if (R.target == XA_STRING) {
            Put(XA_STRING, base::Latin1OfUtf8(FText));
        }
    }
    // A reply is always sent. Targets that are not served, and selections other than CLIPBOARD,
    // get property None, which tells the requestor no.
    XSendEvent(D, R.requestor, False, NoEventMask, &Reply);
    XFlush(D);
    return true;
}

} // namespace drv
#else
namespace drv {
X11Clipboard::~X11Clipboard() = default;
void X11Clipboard::Release() {}
bool X11Clipboard::Set(SDL_Window*, const std::string&) { return false; }
bool X11Clipboard::Owns(std::string&) const { return false; }
bool X11Clipboard::ReadString(SDL_Window*, std::string&) const { return false; }
bool X11Clipboard::Handle(const SDL_Event&) { return false; }
} // namespace drv
#endif
