// SPDX-License-Identifier: MIT
// The SDL2 driver on a real X server. CTest runs each case on a private Xvfb
// (tests/e2e/with_display.sh), so a missing display is a failure here, not a reason to skip.
#include "platform/drivers/sdl2/sdl2_driver.h"
#include "platform/drivers/sdl2/sdl2_start.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#ifdef TAV_TEST_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

using drv::InputEvent;
using drv::InputKind;
using drv::Sdl2Driver;

// Bounds a wait for something the X server or the window manager does; only a failure takes it.
constexpr uint64_t WaitLimitMs = 20000;

TEST(Sdl2Driver, WakeAndDeadlineEndAWait) {
    Sdl2Driver D;
    InputEvent E;
    D.Wake();
    while (D.WaitEvent(E, UINT64_MAX)) {
    }  // start-up records come first; the wake ends the wait
    uint64_t Deadline = D.Now() + 30;
    while (D.WaitEvent(E, Deadline)) {
    }
    EXPECT_GE(D.Now(), Deadline);
}

TEST(Sdl2Driver, ClipboardKeepsUtf8Text) {
    Sdl2Driver D;
    D.SetClipboardText("1234 AB \xE2\x82\xAC 's-Hertogenbosch");
    EXPECT_EQ(D.GetClipboardText(), "1234 AB \xE2\x82\xAC 's-Hertogenbosch");
    // Lines leave in X's way, LF alone; a CR of its own stays.
    D.SetClipboardText("regel 1\r\nregel 2\rx\r\n");
    EXPECT_EQ(D.GetClipboardText(), "regel 1\nregel 2\rx\n");
}

#ifdef TAV_TEST_HAVE_X11
// What the X server shows in a screen rectangle, as 0x00RRGGBB; empty when it cannot be read
// in that layout.
gfx::Surface ReadScreen(const gfx::Rect& R) {
    gfx::Surface Out;
    // The server may drop a fresh connection now and then (the driver retries too).
    std::unique_ptr<Display, int (*)(Display*)> Dpy(nullptr, XCloseDisplay);
    for (int Attempt = 0; Attempt < 5 && !Dpy; ++Attempt) Dpy.reset(XOpenDisplay(nullptr));
    if (!Dpy) return Out;
    XImage* Img = XGetImage(Dpy.get(), DefaultRootWindow(Dpy.get()), R.Left, R.Top, unsigned(R.Width()),
                            unsigned(R.Height()), AllPlanes, ZPixmap);
    if (!Img) return Out;
    if (Img->red_mask == 0xFF0000 && Img->green_mask == 0xFF00 && Img->blue_mask == 0xFF) {
        Out = gfx::Surface(R.Width(), R.Height());
        for (int Y = 0; Y < R.Height(); ++Y)
            for (int X = 0; X < R.Width(); ++X) Out.Set(X, Y, gfx::Pixel(XGetPixel(Img, X, Y) & 0xFFFFFF));
    }
    XDestroyImage(Img);
    return Out;
}

// Pumps input, presenting again whenever the window is exposed, until the screen shows Pixels
// where the window is; returns what the screen showed last.
gfx::Surface PumpUntilShown(Sdl2Driver& D, drv::WindowId W, const gfx::Surface& Pixels) {
    const uint64_t Limit = D.Now() + WaitLimitMs;
    gfx::Surface Seen;
    while (D.Now() < Limit) {
        InputEvent E;
        while (D.WaitEvent(E, D.Now() + 20))
            if (E.Kind == InputKind::Exposed && E.Window == W) D.Present(W, Pixels, {});
        Seen = ReadScreen(D.GetWindowBounds(W));
        if (Seen == Pixels) break;
    }
    return Seen;
}

TEST(Sdl2Driver, PresentedPixelsReachTheScreen) {
    Sdl2Driver D;
    drv::WindowId W = D.CreateWindow({.Title = "Tavendor \xC3\xA9\xC3\xA9n", .Bounds = gfx::Rect::FromSize(40, 60, 64, 48)});
    ASSERT_NE(W, 0u);
    gfx::Surface Pattern(64, 48);
    for (int Y = 0; Y < 48; ++Y)
        for (int X = 0; X < 64; ++X) Pattern.Set(X, Y, gfx::Rgb(uint8_t(X * 4), uint8_t(Y * 5), uint8_t(255 - X - Y)));
    D.ShowWindow(W, true);
    D.Present(W, Pattern, {});
    gfx::Surface Seen = PumpUntilShown(D, W, Pattern);

    gfx::Rect Where = D.GetWindowBounds(W);
    ASSERT_EQ(Where.Width(), 64);
    ASSERT_EQ(Where.Height(), 48);
    ASSERT_FALSE(Seen.Empty()) << "the X server's pixel layout is not 24-bit RGB";
    ASSERT_EQ(Seen, Pattern);

    // Only the dirty rectangle travels to the screen; Present has the server draw it before it
    // returns.
    gfx::Surface Next(64, 48, 0x000000);
    D.Present(W, Next, {gfx::Rect{8, 8, 16, 12}});
    Seen = ReadScreen(Where);
    ASSERT_FALSE(Seen.Empty());
    EXPECT_EQ(Seen.At(8, 8), 0x000000u);
    EXPECT_EQ(Seen.At(15, 11), 0x000000u);
    EXPECT_EQ(Seen.At(16, 11), Pattern.At(16, 11));
    EXPECT_EQ(Seen.At(0, 0), Pattern.At(0, 0));
    D.DestroyWindow(W);
}
// The start reads the desktop's scale from the display it is about to open, as it stands then.
TEST(Sdl2Start, PixelsPerInchIsTheDisplaysXftDpi) {
    std::unique_ptr<Display, int (*)(Display*)> Dpy(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(Dpy);
    const Window Root = DefaultRootWindow(Dpy.get());
    const auto SetResources = [&](const std::string& Text) {
        if (Text.empty())
            XDeleteProperty(Dpy.get(), Root, XA_RESOURCE_MANAGER);
        else
            XChangeProperty(Dpy.get(), Root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(Text.data()), int(Text.size()));
        XSync(Dpy.get(), False);
    };
    struct Case {
        std::string Resources;
        int Ppi;
    };
    for (const Case& C : {Case{"Xft.antialias:\t1\nXft.dpi:\t192\n", 192}, Case{"Xft.dpi:\t144\n", 144},
                          Case{"Xft.dpi:\tgarbage\n", 96}, Case{"", 96}}) {
        SetResources(C.Resources);
        drv::Sdl2Start Start;
        EXPECT_EQ(Start.PixelsPerInch(), C.Ppi) << C.Resources;
        EXPECT_EQ(Start.PixelsPerInch(), C.Ppi) << "asked again";
        EXPECT_TRUE(Start.Take());
    }
    SetResources("");
}
#endif

} // namespace
