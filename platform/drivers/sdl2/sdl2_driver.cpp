// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/sdl2_driver.h"

#include "platform/drivers/sdl2/x11_errors.h"
#include "platform/drivers/sdl2/x11_window.h"

#include "platform/base/format_text.h"
#include "platform/base/strconsts.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace drv {

namespace {

[[noreturn]] void Fail(const char* What) {
    throw std::runtime_error(std::string("SDL2 driver: ") + What + ": " + SDL_GetError());
}

uint32_t ModifiersOf(uint16_t Mod) {
    uint32_t M = 0;
    if (Mod & KMOD_SHIFT) M |= modShift;
    if (Mod & KMOD_CTRL) M |= modCtrl;
    if (Mod & KMOD_ALT) M |= modAlt;
    return M;
}

uint8_t ButtonOf(uint8_t SdlButton) {
    switch (SdlButton) {
    case SDL_BUTTON_LEFT: return mbLeftButton;
    case SDL_BUTTON_MIDDLE: return mbMiddleButton;
    case SDL_BUTTON_RIGHT: return mbRightButton;
    default: return 0;
    }
}

SDL_SystemCursor SystemCursorOf(PointerShape Shape) {
    switch (Shape) {
    case PointerShape::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case PointerShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case PointerShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case PointerShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case PointerShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case PointerShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case PointerShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case PointerShape::No: return SDL_SYSTEM_CURSOR_NO;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

// SDL falls back to a window-less driver when the display refuses it; only a user who asks
// for such a driver by SDL_VIDEODRIVER gets one.
bool StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const char* Name = SDL_GetCurrentVideoDriver();
    const char* Asked = std::getenv("SDL_VIDEODRIVER");
    bool Windowless = Name && (std::strcmp(Name, "offscreen") == 0 || std::strcmp(Name, "dummy") == 0);
    if (Windowless && !(Asked && std::strcmp(Asked, Name) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_ClearError();  // the display's refusal says it all
        return false;
    }
    return true;
}

// What a user needs to hear when no display opens: which one was tried.
[[noreturn]] void FailNoDisplay() {
    const char* X = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    const bool HasX = X && *X, HasWayland = Wayland && *Wayland;
    if (!HasX && !HasWayland) throw std::runtime_error(PlatformText::SNoDisplayNamed);
    std::string Message;
    if (HasX && HasWayland) Message = base::FormatText(PlatformText::SCannotOpenEitherDisplay, {X, Wayland});
    else if (HasX) Message = base::FormatText(PlatformText::SCannotOpenXDisplay, {X});
    else Message = base::FormatText(PlatformText::SCannotOpenWaylandDisplay, {Wayland});
    const std::string Detail = SDL_GetError();
    throw std::runtime_error(Detail.empty() ? Message : base::FormatText(PlatformText::SWithCause, {Message, Detail}));
}

} // namespace

// ---- Start and end -----------------------------------------------------------------------

Sdl2Driver::Sdl2Driver() {
    // Before SDL starts: SDL keeps the handler it finds and puts it back when it ends.
    IgnoreLateWakeupErrors();
    // Without this SDL probes OpenGL at start-up (about 200 ms and 85 MiB); we only copy pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the last window is the program's decision; Quit means the session ends.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Double clicks as Windows counts them: 500 ms, within 2 pixels.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(DoubleClickTime()).c_str());
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
    // The click that activates a window also acts on the control under it, as on the classic
    // platform; SDL drops it by default.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's own capture while a button is held grabs the window with the keyboard focus, also
    // for a press in a popup list; the grab's crossing events then move SDL's idea of the
    // pointer to that window, and a quick release there is lost. The driver captures itself.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // An X server may drop a fresh connection now and then (Xvfb does, several times in a
    // hundred); when a display is named, it is worth a few more tries.
    bool DisplayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    for (int Attempt = 1; !StartVideo(); ++Attempt) {
        if (!DisplayNamed || Attempt == 5) FailNoDisplay();
        SDL_Delay(20);
    }
    ListenForX11Destruction();
    FWakeEvent = SDL_RegisterEvents(1);
    if (FWakeEvent == uint32_t(-1)) {
        SDL_Quit();
        Fail("no user event left");
    }
    SDL_StartTextInput();
}

Sdl2Driver::~Sdl2Driver() {
    FClipboard.Release();
    for (SDL_Cursor* C : FCursors)
        if (C) SDL_FreeCursor(C);
    for (auto& [Id, Rec] : FWindows) SDL_DestroyWindow(Rec.Handle);
    SDL_StopTextInput();
    SDL_Quit();
}

// ---- Windows -----------------------------------------------------------------------------

// A window lost to another client is not found: nothing more is asked of it or reported.
Sdl2Driver::WindowRec* Sdl2Driver::Find(WindowId W) {
    auto It = FWindows.find(W);
    return It == FWindows.end() || It->second.Lost ? nullptr : &It->second;
}

const Sdl2Driver::WindowRec* Sdl2Driver::Find(WindowId W) const {
    auto It = FWindows.find(W);
    return It == FWindows.end() || It->second.Lost ? nullptr : &It->second;
}

WindowId Sdl2Driver::CreateWindow(const WindowDesc& Desc) {
    uint32_t Flags = SDL_WINDOW_HIDDEN;
    switch (Desc.Kind) {
    case WindowKind::Normal:
        if (Desc.Resizable) Flags |= SDL_WINDOW_RESIZABLE;
        break;
    case WindowKind::Dialog:
        if (Desc.Resizable) Flags |= SDL_WINDOW_RESIZABLE;
        break;
    // SDL makes tooltip and popup-menu windows override-redirect on X11: the window manager
    // neither frames, places nor focuses them.
    case WindowKind::Popup:
        Flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
        break;
    case WindowKind::Menu:
        Flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
        break;
    }
    int W = std::max(1, Desc.Bounds.Width()), H = std::max(1, Desc.Bounds.Height());
    SDL_Window* Handle = SDL_CreateWindow(Desc.Title.c_str(), Desc.Bounds.Left, Desc.Bounds.Top, W, H, Flags);
    if (!Handle) Fail("cannot create a window");
    // SDL pins a fixed window's size in its hints already.
    if (Desc.Resizable && !SetX11SizeLimits(Handle, Desc.MinSize, Desc.MaxSize)) {
        if (Desc.MinSize.Width > 0 || Desc.MinSize.Height > 0)
            SDL_SetWindowMinimumSize(Handle, std::max(1, Desc.MinSize.Width), std::max(1, Desc.MinSize.Height));
        if (Desc.MaxSize.Width > 0 || Desc.MaxSize.Height > 0)
            SDL_SetWindowMaximumSize(Handle, Desc.MaxSize.Width > 0 ? Desc.MaxSize.Width : INT_MAX / 2,
                                     Desc.MaxSize.Height > 0 ? Desc.MaxSize.Height : INT_MAX / 2);
    }
    if (Desc.Kind == WindowKind::Dialog && Desc.Owner)
        if (WindowRec* Owner = Find(Desc.Owner)) SDL_SetWindowModalFor(Handle, Owner->Handle);

    SetX11WindowRole(Handle, Desc);
    SetX11Title(Handle, Desc.Title);

    WindowId Id = SDL_GetWindowID(Handle);
    unsigned long XId = X11WindowOf(Handle);
    WatchX11Window(XId);
    FWindows[Id] = {.Handle = Handle, .XId = XId, .Position = {Desc.Bounds.Left, Desc.Bounds.Top}, .Size = {W, H},
                    .Minimizable = Desc.Minimizable, .Maximizable = Desc.Maximizable,
                    .Popup = IsPopupKind(Desc.Kind), .Menu = Desc.Kind == WindowKind::Menu};
    return Id;
}

void Sdl2Driver::DestroyWindow(WindowId W) {
    auto It = FWindows.find(W);
    if (It == FWindows.end()) return;
    // Freeing a lost window's handle asks the server to destroy it once more; the error that
    // brings is expected, so a lost window stays watched.
    if (It->second.Lost) ReadyLostX11WindowForDestroy(It->second.Handle);
    MenuGoing(It->second);
    SDL_DestroyWindow(It->second.Handle);
    if (!It->second.Lost) UnwatchX11Window(It->second.XId);
    if (FFocusKept == W) FFocusKept = 0;
    FWindows.erase(It);
    std::erase(FLostReports, W);
}

void Sdl2Driver::ShowWindow(WindowId W, bool Visible) {
    WindowRec* R = Find(W);
    if (!R) return;
    // An opening menu or list takes the pointer: its own press must reach it, and a button
    // still held can be dragged into it and released there. The capture ends right after the
    // mapping, in the same flush: a manager whose focus follows the pointer (twm) then sees
    // the pointer's way into the menu as the end of a grab, and leaves the focus.
    const bool TakesPointer = Visible && R->Menu;
    const bool MappedOnX11 = R->Popup && ShowX11Popup(R->Handle, Visible, !TakesPointer);
    if (TakesPointer) {
        FPressCapture = 0;
        FAppCapture = false;
        UpdateCapture();
        if (MappedOnX11) FlushX11(R->Handle);
        WatchX11DesktopPresses(R->Handle, true);
    } else if (!Visible) {
        MenuGoing(*R);
    }
    if (MappedOnX11) {
        R->Shown = Visible;
        R->NeedFullUpdate |= Visible;
        return;
    }
    if (Visible) {
        // Maximised before the mapping: the manager places the window so at once.
        if (R->Asked == ShowState::Maximized) SDL_MaximizeWindow(R->Handle);
        // Mapped first: SDL's show then finds it mapped and does not wait itself. Where the
        // server never answered, SDL hears of the mapping later from the server's events.
        if (MapX11Window(R->Handle)) SDL_ShowWindow(R->Handle);
        if (R->Asked == ShowState::Minimized) SDL_MinimizeWindow(R->Handle);
        if (!R->Popup) FocusX11WindowWithoutManager(R->Handle);
        // Every mapping (a dialog shown again, too) puts the frame where the client was asked.
        R->PlacePending = true;
        R->Shown = true;
        R->NeedFullUpdate = true;
    } else {
        SDL_HideWindow(R->Handle);
    }
}

void Sdl2Driver::SetWindowBounds(WindowId W, const gfx::Rect& Bounds) {
    WindowRec* R = Find(W);
    if (!R) return;
    gfx::Point Pos{Bounds.Left, Bounds.Top};
    gfx::Size Size{std::max(1, Bounds.Width()), std::max(1, Bounds.Height())};
    if (Pos != R->Position) {
        SDL_SetWindowPosition(R->Handle, Pos.X, Pos.Y);
        R->Position = Pos;
    }
    if (Size != R->Size) {
        SDL_SetWindowSize(R->Handle, Size.Width, Size.Height);
        R->Size = Size;
        R->NeedFullUpdate = true;
    }
}

gfx::Rect Sdl2Driver::GetWindowBounds(WindowId W) const {
    const WindowRec* R = Find(W);
    if (!R) return {};
    int X = 0, Y = 0, Wd = 0, H = 0;
    SDL_GetWindowPosition(R->Handle, &X, &Y);
    SDL_GetWindowSize(R->Handle, &Wd, &H);
    return gfx::Rect::FromSize(X, Y, Wd, H);
}

void Sdl2Driver::SetTitle(WindowId W, const std::string& Utf8) {
    if (WindowRec* R = Find(W)) {
        SDL_SetWindowTitle(R->Handle, Utf8.c_str());
        SetX11Title(R->Handle, Utf8);
    }
}

void Sdl2Driver::SetIcon(WindowId W, const gfx::IconImage& Icon) {
    WindowRec* R = Find(W);
    const gfx::Surface& Image = Icon.Color;
    if (!R || Image.Empty()) return;
    std::vector<uint32_t> Argb(Image.Pixels().begin(), Image.Pixels().end());
    const gfx::Rect MaskBounds = Icon.Mask.Bounds();
    for (int Y = 0; Y < Image.Height(); ++Y)
        for (int X = 0; X < Image.Width(); ++X) {
            uint32_t& P = Argb[size_t(Y) * size_t(Image.Width()) + size_t(X)];
            P = MaskBounds.Contains(X, Y) && Icon.Mask.At(X, Y) ? 0 : P | 0xFF000000u;
        }
    SDL_Surface* S = SDL_CreateRGBSurfaceWithFormatFrom(Argb.data(), Image.Width(), Image.Height(), 32,
                                                        Image.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!S) return;
    SDL_SetWindowIcon(R->Handle, S);  // copies the pixels
    SDL_FreeSurface(S);
}

void Sdl2Driver::Activate(WindowId W) {
    WindowRec* R = Find(W);
    if (!R) return;
    SDL_RaiseWindow(R->Handle);
    if (!R->Popup) FocusX11WindowWithoutManager(R->Handle);
}

void Sdl2Driver::Present(WindowId W, const gfx::Surface& Pixels, const std::vector<gfx::Rect>& Dirty) {
    WindowRec* R = Find(W);
    if (!R || Pixels.Empty()) return;
    SDL_Surface* S = SDL_GetWindowSurface(R->Handle);
    if (!S) return;
    // A new window surface (first present, resize) holds nothing of ours yet.
    if (gfx::Size{S->w, S->h} != R->Size) {
        R->Size = {S->w, S->h};
        R->NeedFullUpdate = true;
    }
    gfx::Rect Area = gfx::Rect{0, 0, S->w, S->h}.Intersect(Pixels.Bounds());
    bool Full = R->NeedFullUpdate || Dirty.empty();
    std::vector<SDL_Rect> Rects;
    if (Full) {
        if (!Area.IsEmpty()) Rects.push_back({Area.Left, Area.Top, Area.Width(), Area.Height()});
    } else {
        for (const gfx::Rect& D : Dirty) {
            gfx::Rect Part = D.Intersect(Area);
            if (!Part.IsEmpty()) Rects.push_back({Part.Left, Part.Top, Part.Width(), Part.Height()});
        }
    }
    if (Rects.empty()) return;

    if (SDL_MUSTLOCK(S) && SDL_LockSurface(S) != 0) return;
    const int Bpp = S->format->BytesPerPixel;
    for (const SDL_Rect& Q : Rects) {
        // Our pixels are 0x00RRGGBB words: SDL's XRGB8888 (RGB888); SDL copies rows when the
        // window surface has that format and converts otherwise.
        SDL_ConvertPixels(Q.w, Q.h, SDL_PIXELFORMAT_RGB888, Pixels.Row(Q.y) + Q.x, Pixels.Width() * 4,
                          S->format->format, static_cast<uint8_t*>(S->pixels) + Q.y * S->pitch + Q.x * Bpp,
                          S->pitch);
    }
    if (SDL_MUSTLOCK(S)) SDL_UnlockSurface(S);
    if (Full)
        SDL_UpdateWindowSurface(R->Handle);
    else
        SDL_UpdateWindowSurfaceRects(R->Handle, Rects.data(), int(Rects.size()));
    R->NeedFullUpdate = false;
}

// ---- Input -------------------------------------------------------------------------------

uint64_t Sdl2Driver::Now() const { return SDL_GetTicks64(); }

// SDL stamps events with the low 32 bits of its millisecond clock.
uint64_t Sdl2Driver::EventTime(uint32_t Timestamp) const {
    uint64_t Ticks = SDL_GetTicks64();
    uint64_t T = (Ticks & ~uint64_t(0xFFFFFFFF)) | Timestamp;
    if (T > Ticks) T = T >= (uint64_t(1) << 32) ? T - (uint64_t(1) << 32) : Ticks;  // stamped before a wrap
    return T;
}

void Sdl2Driver::MarkLost(unsigned long XId) {
    for (auto& [Id, Rec] : FWindows)
        if (XId && Rec.XId == XId && !Rec.Lost) {
            Rec.Lost = true;
            FLostReports.push_back(Id);
        }
}

bool Sdl2Driver::ReportLost(InputEvent& Out) {
    for (unsigned long XId : TakeLostX11Windows()) MarkLost(XId);
    if (FLostReports.empty()) return false;
    Out = {.Kind = InputKind::Destroyed, .Window = FLostReports.front(), .Time = Now()};
    FLostReports.erase(FLostReports.begin());
    return true;
}

bool Sdl2Driver::WaitEvent(InputEvent& Out, uint64_t Deadline) {
    for (;;) {
        if (ReportLost(Out)) return true;
        SDL_Event E;
        uint64_t T = Now();
        int Got;
        if (Deadline == UINT64_MAX) {
            Got = SDL_WaitEvent(&E);
            if (!Got) Fail("waiting for events");
        } else if (Deadline <= T) {
            Got = SDL_PollEvent(&E);
        } else {
            Got = SDL_WaitEventTimeout(&E, int(std::min<uint64_t>(Deadline - T, INT_MAX)));
        }
        if (!Got) {
            if (Now() >= Deadline) return false;
            continue;
        }
        if (E.type == FWakeEvent) return false;
        if (Translate(E, Out)) return true;
    }
}

void Sdl2Driver::Wake() {
    SDL_Event E{};
    E.type = FWakeEvent;
    SDL_PushEvent(&E);
}

bool Sdl2Driver::Translate(const SDL_Event& E, InputEvent& Out) {
    Out = InputEvent{};
    switch (E.type) {
    case SDL_SYSWMEVENT: {
        unsigned long XId = 0;
        if (FClipboard.Handle(E)) return false;
        if (X11DesktopPress(E)) {
            // A press outside all of our windows: the open menu closes, as on a press elsewhere.
            Out = {.Kind = InputKind::MouseDown, .Window = 0, .Button = mbLeftButton, .Time = EventTime(E.syswm.timestamp)};
            return true;
        }
        if (DestroyedX11Window(E, XId)) MarkLost(XId);  // reported by the next ReportLost
        if (X11StateChanged(E, XId))
            for (auto& [Id, Rec] : FWindows)
                if (Rec.XId == XId && !Rec.Lost && !Rec.Maximizable && Rec.Asked != ShowState::Maximized)
                    UndoX11Maximise(Rec.Handle);
        return false;
    }

    case SDL_QUIT:
        Out.Kind = InputKind::Quit;
        Out.Time = EventTime(E.quit.timestamp);
        return true;

    case SDL_MOUSEMOTION: {
        const WindowRec* R = Find(E.motion.windowID);
        if (!R) return false;
        // On leaving, SDL reports one more motion clamped to the window's edge, though the
        // pointer is already outside; a window without capture never hears of that place.
        int Wd = 0, H = 0;
        SDL_GetWindowSize(R->Handle, &Wd, &H);
        bool OnEdge = E.motion.x <= 0 || E.motion.y <= 0 || E.motion.x >= Wd - 1 || E.motion.y >= H - 1;
        if (OnEdge && !(SDL_GetWindowFlags(R->Handle) & SDL_WINDOW_MOUSE_CAPTURE)) {
            int GX = 0, GY = 0, WX = 0, WY = 0;
            SDL_GetGlobalMouseState(&GX, &GY);
            SDL_GetWindowPosition(R->Handle, &WX, &WY);
            if (!gfx::Rect::FromSize(WX, WY, Wd, H).Contains(GX, GY)) return false;
        }
        Out = {.Kind = InputKind::MouseMove, .Window = E.motion.windowID, .X = E.motion.x, .Y = E.motion.y,
               .Modifiers = ModifiersOf(SDL_GetModState()), .Time = EventTime(E.motion.timestamp)};
        return true;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& B = E.button;
        uint8_t Button = ButtonOf(B.button);
        const WindowRec* R = Find(B.windowID);
        bool Down = E.type == SDL_MOUSEBUTTONDOWN;
        if (Button) {
            // A press in one of our windows keeps the pointer until its release, as SDL would
            // by itself; not a press already released, nor one in a popup.
            const uint32_t Bit = 1u << Button;
            if (!Down) FPressCapture &= ~Bit;
            else if (R && !R->Popup && (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(B.button))) FPressCapture |= Bit;
            UpdateCapture();
        }
        if (!Button || !R) return false;
        if (Down && !R->Popup) FocusX11WindowOnPress(R->Handle);
        // SDL counts on (3, 4 ...); Windows makes every second press the double click.
        uint8_t Clicks = Down && B.clicks >= 2 && B.clicks % 2 == 0 ? 2 : 1;
        Out = {.Kind = Down ? InputKind::MouseDown : InputKind::MouseUp, .Window = B.windowID, .X = B.x, .Y = B.y,
               .Button = Button, .Clicks = Clicks, .Modifiers = ModifiersOf(SDL_GetModState()),
               .Time = EventTime(B.timestamp)};
        return true;
    }

    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& M = E.wheel;
        if (M.y == 0 || !Find(M.windowID)) return false;
        int Delta = M.direction == SDL_MOUSEWHEEL_FLIPPED ? -M.y : M.y;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        int X = M.mouseX, Y = M.mouseY;
#else
        int X = 0, Y = 0;
        SDL_GetMouseState(&X, &Y);
#endif
        Out = {.Kind = InputKind::MouseWheel, .Window = M.windowID, .X = X, .Y = Y, .WheelDelta = Delta,
               .Modifiers = ModifiersOf(SDL_GetModState()), .Time = EventTime(M.timestamp)};
        return true;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_KeyboardEvent& K = E.key;
        uint32_t Vk = VirtualKeyOf(K.keysym.sym);
        const WindowId To = K.windowID ? K.windowID : FFocusKept;
        if (!Vk || !Find(To)) return false;
        Out = {.Kind = E.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp, .Window = To, .Key = Vk,
               .Modifiers = ModifiersOf(K.keysym.mod), .Repeat = K.repeat != 0, .Time = EventTime(K.timestamp)};
        return true;
    }

    case SDL_TEXTINPUT: {
        const WindowId To = E.text.windowID ? E.text.windowID : FFocusKept;
        if (!Find(To)) return false;
        // Left Alt with a key is a command (an accelerator), never typing, as on the classic
        // platform; X still hands over the key's text. AltGr is not left Alt and still types.
        if ((SDL_GetModState() & KMOD_LALT) && !(SDL_GetModState() & KMOD_CTRL)) return false;
        Out = {.Kind = InputKind::Text, .Window = To, .Text = E.text.text, .Time = EventTime(E.text.timestamp)};
        return true;
    }

    case SDL_WINDOWEVENT: {
        const SDL_WindowEvent& V = E.window;
        WindowRec* R = Find(V.windowID);
        if (!R) return false;
        Out.Window = V.windowID;
        Out.Time = EventTime(V.timestamp);
        switch (V.event) {
        case SDL_WINDOWEVENT_CLOSE: Out.Kind = InputKind::CloseRequest; return true;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Both arrive for one change, and our own SetWindowBounds comes back too: report
            // a size only when it is news.
            R->NeedFullUpdate = true;
            if (gfx::Size{V.data1, V.data2} == R->Size) return false;
            R->Size = {V.data1, V.data2};
            Out.Kind = InputKind::Resized;
            Out.X = Out.Width = V.data1;
            Out.Y = Out.Height = V.data2;
            return true;
        case SDL_WINDOWEVENT_MOVED:
            if (R->PlacePending) {
                // A window manager puts the frame, not the client, at the asked position when
                // it first maps the window; now that the frame is known, SDL can place the
                // client where Windows would have.
                R->PlacePending = false;
                int Top = 0, Left = 0, Bottom = 0, Right = 0;
                if (SDL_GetWindowBordersSize(R->Handle, &Top, &Left, &Bottom, &Right) == 0 && (Top || Left) &&
                    V.data1 == R->Position.X + Left && V.data2 == R->Position.Y + Top) {
                    SDL_SetWindowPosition(R->Handle, R->Position.X, R->Position.Y);
                    return false;
                }
            }
            if (gfx::Point{V.data1, V.data2} == R->Position) return false;
            R->Position = {V.data1, V.data2};
            Out.Kind = InputKind::Moved;
            Out.X = V.data1;
            Out.Y = V.data2;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            R->NeedFullUpdate = true;
            Out.Kind = InputKind::Exposed;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            FFocusKept = 0;
            Out.Kind = InputKind::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // A focus-follows-pointer manager takes the focus away when the pointer moves into
            // an open menu; the keys still come to us, so the menu stays open.
            std::vector<unsigned long> Popups;
            for (const auto& [Id, Other] : FWindows)
                if (Other.Popup && Other.Shown && Other.XId) Popups.push_back(Other.XId);
            if (!R->Popup && X11FocusStaysWith(R->Handle, Popups)) {
                FFocusKept = V.windowID;
                return false;
            }
            Out.Kind = InputKind::FocusLost;
            return true;
        }
        // Not every window manager reads the hints that withhold minimising and maximising (openbox
        // keeps both for a dialog, and iconifies a dialog's owner with it): the window undoes them.
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!R->Minimizable && R->Asked != ShowState::Minimized) {
                SDL_RestoreWindow(R->Handle);
                return false;
            }
            Out.Kind = InputKind::Minimized;
            return true;
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!R->Maximizable && R->Asked != ShowState::Maximized) {
                SDL_RestoreWindow(R->Handle);
                return false;
            }
            Out.Kind = InputKind::Maximized;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
            R->Asked = ShowState::Normal;
            Out.Kind = InputKind::Restored;
            return true;
        case SDL_WINDOWEVENT_LEAVE: Out.Kind = InputKind::MouseLeave; return true;
        default: return false;
        }
    }

    default:
        return false;
    }
}

uint32_t Sdl2Driver::VirtualKeyOf(int32_t SdlKeycode) {
    SDL_Keycode K = SdlKeycode;
    if (K >= SDLK_a && K <= SDLK_z) return uint32_t('A' + (K - SDLK_a));
    if (K >= SDLK_0 && K <= SDLK_9) return uint32_t('0' + (K - SDLK_0));
    if (K >= SDLK_F1 && K <= SDLK_F12) return 0x70 + uint32_t(K - SDLK_F1);
    if (K >= SDLK_KP_1 && K <= SDLK_KP_9) return 0x61 + uint32_t(K - SDLK_KP_1);  // VK_NUMPAD1..
    switch (K) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 0x11;
    case SDLK_LALT:
    case SDLK_RALT: return 0x12;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_LGUI: return 0x5B;
    case SDLK_RGUI: return 0x5C;
    case SDLK_APPLICATION: return 0x5D;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
    }
}

// ---- Cursor, clipboard, screen -----------------------------------------------------------

void Sdl2Driver::SetCursor(PointerShape Shape) {
    SDL_Cursor*& C = FCursors[size_t(Shape)];
    if (!C) C = SDL_CreateSystemCursor(SystemCursorOf(Shape));
    if (C) SDL_SetCursor(C);
}

gfx::Point Sdl2Driver::CursorPos() const {
    int X = 0, Y = 0;
    // SDL answers the global position from a cache that not every pointer motion refreshes
    // (synthetic input on X11 leaves it where it was); over one of our windows the position of
    // the last motion event is exact.
    if (SDL_Window* Over = SDL_GetMouseFocus()) {
        int WX = 0, WY = 0;
        SDL_GetMouseState(&X, &Y);
        SDL_GetWindowPosition(Over, &WX, &WY);
        return {WX + X, WY + Y};
    }
    SDL_GetGlobalMouseState(&X, &Y);
    return {X, Y};
}

void Sdl2Driver::MenuGoing(const WindowRec& R) {
    if (!R.Menu || !R.Shown) return;
    const bool Others = std::any_of(FWindows.begin(), FWindows.end(),
                                    [&](const auto& P) { return P.second.Menu && P.second.Shown && &P.second != &R; });
    if (!Others) WatchX11DesktopPresses(R.Handle, false);
}

void Sdl2Driver::SetShowState(WindowId W, ShowState S) {
    WindowRec* R = Find(W);
    if (!R || R->Lost || R->Popup) return;
    // Where no manager would do it, asking leaves a claim in the window's properties that
    // nothing honours: the window stays as it is, and says so.
    if (!X11ManagerGives(R->Handle, S)) {
        SDL_Event E{};
        E.type = SDL_WINDOWEVENT;
        E.window.event = SDL_WINDOWEVENT_RESTORED;
        E.window.windowID = W;
        SDL_PushEvent(&E);
        return;
    }
    R->Asked = S;
    if (!R->Shown) return;
    switch (S) {
    case ShowState::Maximized: SDL_MaximizeWindow(R->Handle); break;
    case ShowState::Minimized: SDL_MinimizeWindow(R->Handle); break;
    case ShowState::Normal: SDL_RestoreWindow(R->Handle); break;
    }
}

void Sdl2Driver::CaptureMouse(WindowId /*W*/, bool On) {
    FAppCapture = On;
    UpdateCapture();
}

void Sdl2Driver::UpdateCapture() {
    // SDL grabs or lets go only when this changes what it holds.
    SDL_CaptureMouse(FAppCapture || FPressCapture != 0 ? SDL_TRUE : SDL_FALSE);
}

std::string Sdl2Driver::GetClipboardText() {
    if (std::string Owned; FClipboard.Owns(Owned)) return Owned;
    std::string Out;
    if (char* Text = SDL_GetClipboardText()) {
        Out = Text;
        SDL_free(Text);
    }
    // SDL asks for UTF-8 only; an older client's clipboard offers STRING alone.
    if (Out.empty())
        for (auto& [Id, Rec] : FWindows)
            if (!Rec.Lost && FClipboard.ReadString(Rec.Handle, Out)) break;
    return Out;
}

// The driver serves the selection itself where it can (x11_clipboard.h), through any window of
// ours; SDL does before the first window and off X11.
// Lines end in CR LF inside, as on the classic platform; X's clients expect LF alone.
void Sdl2Driver::SetClipboardText(const std::string& Utf8) {
    std::string Text;
    Text.reserve(Utf8.size());
    for (size_t I = 0; I < Utf8.size(); ++I)
        if (!(Utf8[I] == '\r' && I + 1 < Utf8.size() && Utf8[I + 1] == '\n')) Text += Utf8[I];
    for (auto& [Id, Rec] : FWindows)
        if (!Rec.Lost && FClipboard.Set(Rec.Handle, Text)) return;
    SDL_SetClipboardText(Text.c_str());
}

gfx::Rect Sdl2Driver::ScreenBounds() const {
    SDL_Rect R{};
    if (SDL_GetDisplayBounds(0, &R) != 0) return {};
    return gfx::Rect::FromSize(R.x, R.y, R.w, R.h);
}

} // namespace drv
