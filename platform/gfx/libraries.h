// SPDX-License-Identifier: MIT
// FreeType, fontconfig and libpng, opened when first needed rather than at every start: with
// glyphs read from the cache, a start needs none of them (their loading and relocation were
// some 2 M instructions and over 1 MiB of resident pages with the libraries they bring).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <string>

namespace gfx {

#define TAV_FREETYPE_CALLS(X)                                                                                        \
    X(FT_Init_FreeType) X(FT_Open_Face) X(FT_Done_Face) X(FT_Set_Pixel_Sizes) X(FT_Get_Char_Index) X(FT_Load_Glyph) \
    X(FT_Render_Glyph) X(FT_Get_Sfnt_Table)

#define TAV_FONTCONFIG_CALLS(X)                                                                                      \
    X(FcConfigCreate) X(FcConfigParseAndLoadFromMemory) X(FcConfigBuildFonts) X(FcConfigDestroy) X(FcInit) X(FcFini) \
    X(FcConfigGetCurrent) X(FcPatternCreate) X(FcPatternAddString) X(FcPatternAddInteger) X(FcPatternAddBool)        \
    X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch) X(FcPatternDestroy) X(FcPatternGetString)           \
    X(FcPatternGetInteger)

#define TAV_PNG_CALLS(X)                                                                                             \
    X(png_image_begin_read_from_memory) X(png_image_finish_read) X(png_image_free) X(png_image_write_to_memory)

#define TAV_DECLARE_CALL(Name) decltype(&::Name) Name = nullptr;

struct FreeTypeCalls {
    TAV_FREETYPE_CALLS(TAV_DECLARE_CALL)
    std::string LibraryPath;  // the file the calls come from, as the dynamic linker found it
};

struct FontconfigCalls {
    TAV_FONTCONFIG_CALLS(TAV_DECLARE_CALL)
};

struct PngCalls {
    TAV_PNG_CALLS(TAV_DECLARE_CALL)
};

#undef TAV_DECLARE_CALL

// Loaded on first use and kept; a library or call that cannot be had throws std::runtime_error.
const FreeTypeCalls& FreeType();
const FontconfigCalls& Fontconfig();
const PngCalls& Png();
// True once Fontconfig() has loaded it (nothing to finish otherwise).
bool FontconfigLoaded();

} // namespace gfx
