// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/xft_dpi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(XftDpi, TheLastXftDpiLineOfTheResourcesGivesTheScale)
{
    struct Case {
        std::string Resources;
        int Dpi;
    };
    const Case Cases[] = {
        // As xrdb writes it, among other resources.
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi:\t120", 120},  // no newline at the end
        // Blanks before the name, around the colon and after the value.
        {"  Xft.dpi : 192 \t\n", 192},
        {"Xft.dpi:192\n", 192},
        // A later line overrides an earlier one, a bad one too.
        {"Xft.dpi:\t192\nXft.dpi:\t144\n", 144},
        {"Xft.dpi:\t192\nXft.dpi:\tgarbage\n", 96},
        // Fractions round to the nearest whole.
        {"Xft.dpi: 96.0\n", 96},
        {"Xft.dpi: 143.5\n", 144},
        {"Xft.dpi: 143.49\n", 143},
        {"Xft.dpi: 192.\n", 192},
        // The range the platform accepts, with its edges.
        {"Xft.dpi: 48\n", 48},
        {"Xft.dpi: 480\n", 480},
        {"Xft.dpi: 47\n", 96},
        {"Xft.dpi: 481\n", 96},
        {"Xft.dpi: 480.4\n", 480},
        {"Xft.dpi: 480.5\n", 96},
        {"Xft.dpi: 0\n", 96},
        {"Xft.dpi: -5\n", 96},
        {"Xft.dpi: 10000\n", 96},
        {"Xft.dpi: 99999999999999999999999\n", 96},
        // No number, or more than one.
        {"Xft.dpi: garbage\n", 96},
        {"Xft.dpi:\n", 96},
        {"Xft.dpi: .\n", 96},
        {"Xft.dpi: 192dpi\n", 96},
        {"Xft.dpi: 1 92\n", 96},
        {"Xft.dpi: 0x60\n", 96},
        {"Xft.dpi: 192\r\n", 96},
        // Other resources, or none.
        {"", 96},
        {"Xft.antialias:\t1\n", 96},
        {"*dpi:\t192\n", 96},
        {"Xft*dpi:\t192\n", 96},
        {"xft.dpi:\t192\n", 96},
        {"Xft.dpi2:\t192\n", 96},
        {"Xft.dpi.x:\t192\n", 96},
        {"Xft.dpi 192\n", 96},
        {"! Xft.dpi:\t192\n", 96},
        {"MyXft.dpi:\t192\n", 96},
        // A backslash before the newline continues the line; an escaped backslash does not.
        {"Xterm.title: a\\\nXft.dpi:\t192\n", 96},
        {"Xterm.title: a\\\\\nXft.dpi:\t192\n", 192},
        {"Xft.dpi: 1\\\n92\n", 192},
        // The text ends at a zero byte, as the resource manager's does.
        {"Xft.dpi:\t144\n\0Xft.dpi:\t192\n"s, 144},
    };
    for (const Case& C : Cases) EXPECT_EQ(drv::XftDpiOf(C.Resources), C.Dpi) << '"' << C.Resources << '"';
}

TEST(XftDpi, NoDisplayGivesTheDefault)
{
    EXPECT_EQ(drv::ReadXftDpi(":tavendor-no-such-display"), 96);
}

} // namespace
