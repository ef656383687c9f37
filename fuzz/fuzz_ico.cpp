// SPDX-License-Identifier: MIT
// ICO decoding (DIB and PNG entries) of arbitrary bytes; every image must pair a colour
// surface with a monochrome mask of the same size.
#include "platform/gfx/image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const auto Icons = gfx::DecodeIco(std::span<const uint8_t>(Data, Size));
    if (!Icons) return 0;
    if (Icons->empty()) std::abort();
    for (const gfx::IconImage& I : *Icons) {
        if (I.Color.Empty() || I.Color.Width() != I.Mask.Width() || I.Color.Height() != I.Mask.Height()) std::abort();
        if (!I.Mask.Monochrome()) std::abort();
    }
    if (!gfx::PickIcon(*Icons, 32)) std::abort();
    return 0;
}
