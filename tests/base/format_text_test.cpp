// SPDX-License-Identifier: MIT
#include "platform/base/format_text.h"
#include "platform/base/strconsts.h"

#include <gtest/gtest.h>

namespace {

// The texts filled below rtl, where no test reaches the failure that shows them (a missing
// library or font, two displays named): each fits its arguments and reads as a user meets it.
TEST(FormatText, FillsThePlatformsFailureTexts)
{
    using namespace PlatformText;
    struct Case {
        std::string Got;
        const char* Expected;
    } Cases[] = {
        {base::FormatText(SCannotLoadLibrary, {"libpng16.so.16", "libpng16-16"}),
         "cannot load libpng16.so.16 (install the libpng16-16 package)"},
        {base::FormatText(SLibraryLacks, {"FT_Done_Face"}), "a library lacks FT_Done_Face"},
        {base::FormatText(SNoFontFor, {"Arial", "Liberation Sans"}),
         "fontconfig found no font for \"Arial\" (wanted \"Liberation Sans\"): install the fonts-liberation package"},
        {base::FormatText(SFreeTypeOpen, {"/x/a.ttf"}), "FreeType could not open /x/a.ttf"},
        {base::FormatText(SCannotOpenEitherDisplay, {":1", "wayland-0"}),
         "Cannot open the X display \":1\" or Wayland display \"wayland-0\""},
        {base::FormatText(SCannotOpenWaylandDisplay, {"wayland-0"}), "Cannot open the Wayland display \"wayland-0\""},
        {base::FormatText(SWithCause, {"Cannot open the X display \":1\"", "No such display"}),
         "Cannot open the X display \":1\" (No such display)"},
        {base::FormatText("%-4s|%03d|%x|100%%", {"ab", "-7", "255"}), "ab  |-07|FF|100%"},
    };
    for (const Case& C : Cases) EXPECT_EQ(C.Got, C.Expected);
}

TEST(FormatText, AFormatThatDoesNotFitItsArgumentsIsRefused)
{
    std::string Out;
    for (const char* Fmt : {"%s %s", "%d", "%q", "50%", "%5000s"})
        EXPECT_FALSE(base::TryFormatText(Out, Fmt, {"x"})) << Fmt;
    EXPECT_THROW(base::FormatText("%s and %s", {"one"}), std::logic_error);
}

} // namespace
