// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/sdl2_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#ifdef TAV_TEST_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

using drv::InputEvent;
using drv::InputKind;
using drv::Sdl2Driver;

// SDL keycodes written out: keys with a character are that character, the rest are
// scancode | 1 << 30.
constexpr int32_t Scancode(int32_t S) { return S | (1 << 30); }

TEST(Sdl2Driver, KeycodesBecomeWin32VirtualKeys) {
    struct Case {
        int32_t Sdl;
        uint32_t Vk;
    } Cases[] = {
        {'a', 0x41}, {'z', 0x5A}, {'0', 0x30}, {'9', 0x39},
        {'\b', 0x08}, {'\t', 0x09}, {'\r', 0x0D}, {Scancode(88), 0x0D},  // keypad Enter
        {Scancode(225), 0x10}, {Scancode(229), 0x10}, {Scancode(224), 0x11}, {Scancode(226), 0x12},
        {0x1B, 0x1B}, {' ', 0x20}, {Scancode(75), 0x21}, {Scancode(78), 0x22}, {Scancode(77), 0x23},
        {Scancode(74), 0x24}, {Scancode(80), 0x25}, {Scancode(82), 0x26}, {Scancode(79), 0x27},
        {Scancode(81), 0x28}, {Scancode(73), 0x2D}, {0x7F, 0x2E},
        {Scancode(58), 0x70}, {Scancode(69), 0x7B},  // F1, F12
        {Scancode(98), 0x60}, {Scancode(89), 0x61}, {Scancode(97), 0x69},  // keypad 0, 1, 9
        {',', 0xBC}, {'-', 0xBD}, {'.', 0xBE},
        {Scancode(104), 0}, {'A', 0},  // F13 has no name here; SDL never sends upper case
    };
    for (const Case& C : Cases) EXPECT_EQ(Sdl2Driver::VirtualKeyOf(C.Sdl), C.Vk) << "SDL keycode " << C.Sdl;
}

bool HaveDisplay() {
    const char* D = std::getenv("DISPLAY");
    return D && *D;
}

// Pumps input for a while, presenting again whenever the window is exposed.
void Settle(Sdl2Driver& D, drv::WindowId W, const gfx::Surface& Pixels, uint64_t Ms) {
    uint64_t Until = D.Now() + Ms;
    InputEvent E;
    while (D.Now() < Until)
        if (D.WaitEvent(E, Until) && E.Kind == InputKind::Exposed && E.Window == W) D.Present(W, Pixels, {});
}

// The message names the display that was tried, or says that none was named.
TEST(Sdl2Driver, WithoutADisplayConstructionThrowsAndSaysWhichWasTried) {
    struct Saved {
        const char* Name;
        std::optional<std::string> Value;
    } Env[] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
    for (Saved& S : Env)
        if (const char* V = std::getenv(S.Name)) S.Value = V;
    struct Case {
        const char* Display;
        const char* Expected;
    } Cases[] = {
        {nullptr, "Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {":1987", "Cannot open the X display \":1987\""},
    };
    unsetenv("WAYLAND_DISPLAY");
    for (const Case& C : Cases) {
        if (C.Display) setenv("DISPLAY", C.Display, 1);
        else unsetenv("DISPLAY");
        try {
            Sdl2Driver D;
            ADD_FAILURE() << "a driver started on " << (C.Display ? C.Display : "no display");
        } catch (const std::runtime_error& E) {
            EXPECT_EQ(std::string(E.what()).rfind(C.Expected, 0), 0u) << E.what();
        }
    }
    for (const Saved& S : Env)
        if (S.Value) setenv(S.Name, S.Value->c_str(), 1);
        else unsetenv(S.Name);
}

TEST(Sdl2Driver, WakeAndDeadlineEndAWait) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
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
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    Sdl2Driver D;
    D.SetClipboardText("1234 AB \xE2\x82\xAC 's-Hertogenbosch");
    EXPECT_EQ(D.GetClipboardText(), "1234 AB \xE2\x82\xAC 's-Hertogenbosch");
}

#ifdef TAV_TEST_HAVE_X11
// What the X server shows in a screen rectangle, as 0x00RRGGBB.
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

TEST(Sdl2Driver, PresentedPixelsReachTheScreen) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    Sdl2Driver D;
    drv::WindowId W = D.CreateWindow({.Title = "Tavendor \xC3\xA9\xC3\xA9n", .Bounds = gfx::Rect::FromSize(40, 60, 64, 48)});
    ASSERT_NE(W, 0u);
    gfx::Surface Pattern(64, 48);
    for (int Y = 0; Y < 48; ++Y)
        for (int X = 0; X < 64; ++X) Pattern.Set(X, Y, gfx::Rgb(uint8_t(X * 4), uint8_t(Y * 5), uint8_t(255 - X - Y)));
    D.ShowWindow(W, true);
    D.Present(W, Pattern, {});
    Settle(D, W, Pattern, 300);

    gfx::Rect Where = D.GetWindowBounds(W);
    ASSERT_EQ(Where.Width(), 64);
    ASSERT_EQ(Where.Height(), 48);
    gfx::Surface Seen = ReadScreen(Where);
    if (Seen.Empty()) GTEST_SKIP() << "the X server's pixel layout is not 24-bit RGB";
    EXPECT_EQ(Seen, Pattern);

    // Only the dirty rectangle travels to the screen.
    gfx::Surface Next(64, 48, 0x000000);
    D.Present(W, Next, {gfx::Rect{8, 8, 16, 12}});
    Seen = ReadScreen(Where);
    EXPECT_EQ(Seen.At(8, 8), 0x000000u);
    EXPECT_EQ(Seen.At(15, 11), 0x000000u);
    EXPECT_EQ(Seen.At(16, 11), Pattern.At(16, 11));
    EXPECT_EQ(Seen.At(0, 0), Pattern.At(0, 0));
    D.DestroyWindow(W);
}
#endif

} // namespace
