// SPDX-License-Identifier: MIT
// The desktop's scale from a RESOURCE_MANAGER text of arbitrary bytes. What is checked holds
// whatever the text: the scale is one the platform accepts, and an Xft.dpi line of its own
// after the text (past any line the text leaves open) decides it.
#include "platform/drivers/sdl2/xft_dpi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // A copy of exactly Size bytes: a read past the end is the sanitizer's to find.
    const std::unique_ptr<char[]> Text(new char[Size]);
    if (Size) std::memcpy(Text.get(), Data, Size);
    const int Dpi = drv::XftDpiOf(std::string_view(Text.get(), Size));
    if (Dpi < 48 || Dpi > 480) std::abort();
    if (std::memchr(Data, 0, Size)) return 0;  // the text ends there: nothing after it counts
    const std::string Last = std::string(Text.get(), Size) + "\n\nXft.dpi:\t144\n";
    if (drv::XftDpiOf(Last) != 144) std::abort();
    return 0;
}
