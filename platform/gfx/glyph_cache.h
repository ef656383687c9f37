// SPDX-License-Identifier: MIT
// A font at one size, rasterised: its metrics and the images of all 256 cp1252 bytes, as the
// font engine renders them. Kept per user in a cache folder, so that later starts draw text
// without loading FreeType or opening the font file's tables. A cached copy is used only while
// the font file and the FreeType library it was rendered with are the very same files.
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

struct CachedFont {
    FileStamp FontFile;
    int FaceIndex = 0;
    int Height = 0;       // as asked for (LOGFONT convention)
    FileStamp Library;    // the FreeType that rendered it
    FontImage Image;
};

std::string EncodeCachedFont(const CachedFont& Font);
// nullopt for anything but a whole, consistent record of this format.
std::optional<CachedFont> DecodeCachedFont(std::string_view Bytes);

// The cache folder (made by the caller, private to the user); empty turns the cache off, as it
// is unless set.
void SetGlyphCacheDir(std::string Dir);
std::string GlyphCacheDir();
// The copy of the font at Height from FontFile (face FaceIndex), when the folder has one that is
// still valid: the font file and the library it names are unchanged.
std::optional<FontImage> LoadCachedFont(const std::string& FontFile, int FaceIndex, int Height);
// Stores a copy (replacing the folder's file at once, never in part); failure changes nothing.
void StoreCachedFont(const CachedFont& Font);

} // namespace gfx
