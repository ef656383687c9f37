// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/sdl2_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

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

} // namespace
