// SPDX-License-Identifier: MIT
// BMP and bare-DIB decoding of arbitrary bytes; whatever decodes must be a sane surface.
#include "platform/gfx/image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::span<const uint8_t> Bytes(Data, Size);
    for (bool WithFileHeader : {true, false}) {
        const auto S = gfx::DecodeBmp(Bytes, WithFileHeader);
        if (!S) continue;
        if (S->Width() <= 0 || S->Height() <= 0 || S->Width() > 4096 || S->Height() > 4096) std::abort();
        if (S->Pixels().size() != size_t(S->Width()) * size_t(S->Height())) std::abort();
        for (gfx::Pixel P : S->Pixels())
            if (P > 0xFFFFFF || (S->Monochrome() && P != 0 && P != 0xFFFFFF)) std::abort();
    }
    return 0;
}
