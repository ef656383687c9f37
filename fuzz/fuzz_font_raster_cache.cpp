// SPDX-License-Identifier: MIT
// A font raster cache record from arbitrary bytes: what decodes is consistent and encodes back
// to the same bytes.
#include "platform/gfx/font_raster_cache.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto F = gfx::DecodeFontRaster(Bytes);
    if (!F) return 0;
    for (const gfx::GlyphImage& G : F->Image.Glyphs)
        if (G.Width < 0 || G.Rows < 0 || G.Coverage.size() != size_t(G.Width) * size_t(G.Rows)) std::abort();
    if (gfx::EncodeFontRaster(*F) != Bytes) std::abort();
    return 0;
}
