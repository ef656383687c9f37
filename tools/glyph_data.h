// SPDX-License-Identifier: MIT
// Button glyphs from one's own pictures: BMP or PNG files joined into a strip and written as
// the Glyph.Data block of a form file, through the form writer itself.
#pragma once

#include "platform/gfx/surface.h"
#include "platform/rtl/sysutils.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glyphs {

// A fancy button shows at most this many pictures.
inline constexpr int MaxPictures = 5;
// PNG pixels less than half opaque take this colour (fuchsia), the usual transparent colour
// of a glyph, which the button takes from each picture's bottom-left pixel.
inline constexpr gfx::Pixel TransparentKey = 0xFF00FF;

// A picture file that cannot be used, or pictures that do not make a strip.
class EGlyphError : public Exception {
public:
    using Exception::Exception;
};

// The pixels of a BMP or PNG file (told apart by their signature). Raises EGlyphError.
gfx::Surface DecodePicture(std::span<const uint8_t> Bytes);

// Pictures of equal size side by side; one picture is taken as a strip already.
gfx::Surface JoinStrip(const std::vector<gfx::Surface>& Pictures);

struct GlyphText {
    std::string Block;      // "Glyph.Data = {...}" as the writer puts it for a control on a form
    std::string NumGlyphs;  // "NumGlyphs = N" when loading the block alone would count otherwise
    std::string Form;       // a whole form: one fancy button with the glyph
};

// Writes the strip as a fancy button's glyph of Count pictures (1 to MaxPictures), or with
// Count 0 of as many as the button counts in it (square pictures, as setting Glyph does).
GlyphText WriteGlyph(const gfx::Surface& Strip, int Count);

} // namespace glyphs
