// SPDX-License-Identifier: MIT
// The font raster cache: a font at one size, rasterised (its metrics and the images of all 256
// cp1252 bytes, as the font engine renders them), kept per user in a folder so that later starts
// draw text without loading FreeType or reading the font file. A copy is used only while
// everything that shaped its glyphs is unchanged: the font file, the FreeType library, and the
// engine's recipe (load and render flags, character map, raster code version, FreeType's
// properties). Copies not used for a month, or no longer valid, are removed when a new one is
// written.
#pragma once

#include "platform/gfx/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct GlyphImage {
    int Left = 0;  // bitmap offset from the pen position
    int Top = 0;   // bitmap top above the baseline
    int Width = 0;
    int Rows = 0;
    int Advance = 0;
    std::vector<uint8_t> Coverage;  // Width x Rows, 0 (none) to 255 (full)
    bool operator==(const GlyphImage&) const = default;
};

struct FontImage {
    FontMetrics Metrics;
    int StrikeOffset = 3;  // strike-out top, in pixels above the baseline
    std::array<GlyphImage, 256> Glyphs;
};

// Which file a copy came from: equal stamps mean the same file, unchanged.
struct FileStamp {
    std::string Path;
    uint64_t Device = 0, Inode = 0, Size = 0;
    int64_t ModifiedSec = 0, ModifiedNsec = 0;
    bool operator==(const FileStamp&) const = default;
    // The stamp of Path now; nullopt when it cannot be read.
    static std::optional<FileStamp> Of(const std::string& Path);
};

// How the engine turned outlines into coverage, besides the two files: a copy made with any
// other recipe is not used. The font engine fills it from the very constants it renders with.
// FNV-1a: the digest behind a copy's file name and the recipe's character map.
constexpr uint64_t DigestStart = 1469598103934665603ull;
constexpr uint64_t Digest(uint64_t H, std::string_view Bytes)
{
    for (char C : Bytes) H = (H ^ uint8_t(C)) * 1099511628211ull;
    return H;
}

struct RasterRecipe {
    int32_t LoadFlags = 0;    // FreeType load flags (hinting, its target, bitmaps)
    int32_t RenderMode = 0;   // FreeType render mode (antialiasing, LCD)
    int32_t CodeVersion = 0;  // the engine's version of its metric and coverage code
    uint64_t CharMap = 0;     // digest of the byte-to-character table
    std::string Properties;   // FREETYPE_PROPERTIES as FreeType read it (hinting interpreter ...)
    bool operator==(const RasterRecipe&) const = default;
};

struct FontRasterRecord {
    FileStamp FontFile;
    int FaceIndex = 0;
    int Height = 0;     // as asked for (LOGFONT convention)
    FileStamp Library;  // the FreeType that rendered it
    RasterRecipe Recipe;
    FontImage Image;
};

std::string EncodeFontRaster(const FontRasterRecord& Record);
// nullopt for anything but a whole, consistent record of this format.
std::optional<FontRasterRecord> DecodeFontRaster(std::string_view Bytes);

// The cache folder (made by the caller, private to the user); empty turns the cache off, as it
// is unless set.
void SetFontRasterCacheDir(std::string Dir);
std::string FontRasterCacheDir();
// The copy of the font at Height from FontFile (face FaceIndex), when the folder has one that is
// still valid: the font file and the library it names are unchanged, and it was made by Recipe.
// A copy used is marked as in use (its modification time, refreshed at most daily).
std::optional<FontImage> LoadFontRaster(const std::string& FontFile, int FaceIndex, int Height,
                                        const RasterRecipe& Recipe);
// Stores a copy (replacing the folder's file at once, never in part); failure changes nothing.
// The first store after the folder is set also removes the folder's copies that are damaged, no
// longer valid, of another recipe or unused for RasterUnusedDays, and temporary files left by
// a write that never finished. Only regular files named as this cache names them are removed.
void StoreFontRaster(const FontRasterRecord& Record);

constexpr int RasterUnusedDays = 30;

} // namespace gfx
