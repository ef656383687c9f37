// SPDX-License-Identifier: MIT
// The font engine: a Windows family name maps to a Liberation face, found where Debian installs
// it or else through fontconfig; FreeType renders hinted 8-bit coverage per byte, cached per face
// and, where a cache folder is set, kept on disk for the next start.
#include "platform/gfx/font_raster_cache.h"
#include "platform/gfx/libraries.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

#include "platform/base/format_text.h"
#include "platform/base/strconsts.h"
#include "platform/base/whole_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace gfx {

namespace {

// The version of the code that turns a face into metrics and coverage (FaceSize's constructor
// and GlyphOf): raise it with any change there, or the raster cache serves the old output. The
// flags and the character map below are part of a cached copy's recipe by themselves; the raster
// cache test keeps a digest of the output per recipe and fails on a change without a raise.
constexpr int32_t RasterCodeVersion = 1;

// Full hinting through the TrueType interpreter keeps stems on whole pixels at 8-9 pt,
// which is the crisp look of classic Windows text; light hinting blurs vertical stems.
constexpr FT_Int32 GlyphLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;
constexpr FT_Render_Mode GlyphRenderMode = FT_RENDER_MODE_NORMAL;

// cp1252 bytes 0x80-0x9F; zero marks the five unassigned bytes, which keep their C1 value.
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char32_t CodePointOf(uint8_t Byte)
{
    if (Byte >= 0x80 && Byte < 0xA0 && Cp1252High[Byte - 0x80]) return Cp1252High[Byte - 0x80];
    return Byte;
}

// Everything besides the font file and the library that decides what a cached copy holds.
const RasterRecipe& Recipe()
{
    static const RasterRecipe R = [] {
        RasterRecipe Made;
        Made.LoadFlags = GlyphLoadFlags;
        Made.RenderMode = GlyphRenderMode;
        Made.CodeVersion = RasterCodeVersion;
        uint64_t H = DigestStart;
        for (int Byte = 0; Byte < 256; ++Byte) {
            const char32_t C = CodePointOf(uint8_t(Byte));
            const char Le[4] = {char(C & 0xFF), char((C >> 8) & 0xFF), char((C >> 16) & 0xFF), char(C >> 24)};
            H = Digest(H, std::string_view(Le, 4));
        }
        Made.CharMap = H;
        // FreeType reads it as it starts (the TrueType interpreter, stem darkening ...); a copy
        // made under other properties would show them where FreeType is never started.
        if (const char* P = std::getenv("FREETYPE_PROPERTIES")) Made.Properties = P;
        return Made;
    }();
    return R;
}

std::string Lower(std::string_view S)
{
    std::string R(S);
    for (char& C : R) C = char(std::tolower(static_cast<unsigned char>(C)));
    return R;
}

// Windows family names map onto the metric-compatible Liberation families; anything else
// falls back to Liberation Sans, as the Windows font mapper falls back to a sans face.
std::string LiberationFamily(std::string_view Family)
{
    static const std::map<std::string, std::string> Table = {
        {"arial", "Liberation Sans"},          {"ms sans serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},         {"verdana", "Liberation Sans"},
        {"segoe ui", "Liberation Sans"},       {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"}, {"helvetica", "Liberation Sans"},
        {"system", "Liberation Sans"},         {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},        {"fixedsys", "Liberation Mono"},
        {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
    };
    const std::string Key = Lower(Family);
    if (auto It = Table.find(Key); It != Table.end()) return It->second;
    if (Key == "liberation sans" || Key == "liberation serif" || Key == "liberation mono") return std::string(Family);
    return "Liberation Sans";
}

struct FontFile {
    std::string Path;
    int Index = 0;
};

class FontEngine {
public:
    static FontEngine& Instance()
    {
        // Never destroyed: cached fonts close their faces during static destruction.
        static FontEngine* Engine = new FontEngine;
        return *Engine;
    }
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    FontFile Resolve(const std::string& Family, bool Bold, bool Italic);
    FT_Face OpenFace(const FontFile& File);
    void CloseFace(FT_Face Face);
    const FreeTypeCalls& Ft() const { return *FCalls; }

private:
    FontEngine();
    // Looks Wanted up in Config; fills File when a face of that family is there.
    static bool Match(FcConfig* Config, const std::string& Wanted, bool Bold, bool Italic, FontFile& File);
    FcConfig* LiberationConfig();
    FcConfig* SystemConfig();
    std::mutex FLock;
    const FreeTypeCalls* FCalls = nullptr;
    FT_Library FLibrary = nullptr;  // made with the first face
    FcConfig* FLiberation = nullptr;  // only the Liberation folders, with the system's caches
    bool FLiberationTried = false;
    bool FSystemLoaded = false;
};

// The substitution table only ever asks for the Liberation families, and Debian installs them
// under fixed names: a face found there needs no font configuration at all (fontconfig's set-up
// and matching were a tenth of start-up, and its configuration most of the heap). The newer
// release's folder first, as fontconfig prefers the higher font version.
bool FindInstalledLiberation(const std::string& Wanted, bool Bold, bool Italic, FontFile& File)
{
    std::string Family;
    if (Wanted == "Liberation Sans") Family = "Sans";
    else if (Wanted == "Liberation Serif") Family = "Serif";
    else if (Wanted == "Liberation Mono") Family = "Mono";
    else return false;
    const char* Style = Bold ? (Italic ? "BoldItalic" : "Bold") : (Italic ? "Italic" : "Regular");
    for (const char* Dir : {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"}) {
        std::string Path = std::string(Dir) + "/Liberation" + Family + "-" + Style + ".ttf";
        if (access(Path.c_str(), R_OK) == 0) {
            File = {Path, 0};
            return true;
        }
    }
    return false;
}

FontEngine::FontEngine()
{
    // The engine holds no fontconfig objects between calls, so its configuration can go at
    // exit; this also keeps leak checkers quiet about fontconfig's one-time allocations.
    std::atexit([] {
        FontEngine& E = Instance();
        if (!FontconfigLoaded()) return;
        const FontconfigCalls& Fc = Fontconfig();
        if (E.FLiberation) Fc.FcConfigDestroy(E.FLiberation);
        E.FLiberation = nullptr;
        if (E.FLiberationTried || E.FSystemLoaded) Fc.FcFini();
    });
}

// Where the Liberation files sit elsewhere, a configuration of Debian's two folders still
// answers without loading the system's whole font configuration (FcInit).
FcConfig* FontEngine::LiberationConfig()
{
    if (FLiberationTried) return FLiberation;
    FLiberationTried = true;
    static const char* Small =
        "<?xml version=\"1.0\"?><fontconfig>"
        "<dir>/usr/share/fonts/truetype/liberation</dir><dir>/usr/share/fonts/truetype/liberation2</dir>"
        "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
        "</fontconfig>";
    const FontconfigCalls& Fc = Fontconfig();
    FcConfig* Config = Fc.FcConfigCreate();
    if (Config && Fc.FcConfigParseAndLoadFromMemory(Config, reinterpret_cast<const FcChar8*>(Small), FcFalse) &&
        Fc.FcConfigBuildFonts(Config))
        FLiberation = Config;
    else if (Config)
        Fc.FcConfigDestroy(Config);
    return FLiberation;
}

FcConfig* FontEngine::SystemConfig()
{
    const FontconfigCalls& Fc = Fontconfig();
    if (!FSystemLoaded) {
        if (!Fc.FcInit()) throw std::runtime_error(PlatformText::SFontconfigInit);
        FSystemLoaded = true;
    }
    return Fc.FcConfigGetCurrent();
}

FontFile FontEngine::Resolve(const std::string& Family, bool Bold, bool Italic)
{
    const std::string Wanted = LiberationFamily(Family);
    std::lock_guard Guard(FLock);
    FontFile File;
    if (FindInstalledLiberation(Wanted, Bold, Italic, File)) return File;
    FcConfig* Small = LiberationConfig();
    if ((Small && Match(Small, Wanted, Bold, Italic, File)) || Match(SystemConfig(), Wanted, Bold, Italic, File))
        return File;
    throw std::runtime_error(base::FormatText(PlatformText::SNoFontFor, {Family, Wanted}));
}

bool FontEngine::Match(FcConfig* Config, const std::string& Wanted, bool Bold, bool Italic, FontFile& File)
{
    const FontconfigCalls& Fc = Fontconfig();
    FcPattern* Pattern = Fc.FcPatternCreate();
    Fc.FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Wanted.c_str()));
    Fc.FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    Fc.FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    Fc.FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
    Fc.FcConfigSubstitute(Config, Pattern, FcMatchPattern);
    Fc.FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Found = Fc.FcFontMatch(Config, Pattern, &Result);
    Fc.FcPatternDestroy(Pattern);

    // fontconfig always offers something; only a face of the wanted family is accepted.
    bool FamilyFound = false;
    if (Found) {
        FcChar8* Name = nullptr;
        for (int I = 0; Fc.FcPatternGetString(Found, FC_FAMILY, I, &Name) == FcResultMatch; ++I)
            if (Lower(reinterpret_cast<const char*>(Name)) == Lower(Wanted)) FamilyFound = true;
        FcChar8* Path = nullptr;
        if (Fc.FcPatternGetString(Found, FC_FILE, 0, &Path) == FcResultMatch) File.Path = reinterpret_cast<const char*>(Path);
        Fc.FcPatternGetInteger(Found, FC_INDEX, 0, &File.Index);
        Fc.FcPatternDestroy(Found);
    }
    return FamilyFound && !File.Path.empty();
}

// Font files are read, not mapped: FreeType keeps the few tables it needs and reads each
// glyph's outline once, where a mapped file (with the kernel's read-around) stays resident
// whole, some 400 KiB per face.
unsigned long ReadFontFile(FT_Stream Stream, unsigned long Offset, unsigned char* Buffer, unsigned long Count)
{
    if (Count == 0) return Offset <= Stream->size ? 0 : 1;  // a seek: 0 is success
    const int Fd = int(Stream->descriptor.value);
    return base::PReadWhole(Fd, Buffer, Count, Offset);
}

// FreeType calls this when the face goes, or when opening it fails.
void CloseFontFile(FT_Stream Stream)
{
    close(int(Stream->descriptor.value));
    delete Stream;
}

FT_Face FontEngine::OpenFace(const FontFile& File)
{
    std::lock_guard Guard(FLock);
    if (!FCalls) FCalls = &FreeType();
    if (!FLibrary && FCalls->FT_Init_FreeType(&FLibrary)) {
        FLibrary = nullptr;
        throw std::runtime_error(PlatformText::SFreeTypeInit);
    }
    const int Fd = open(File.Path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat St{};
    if (Fd < 0 || fstat(Fd, &St) != 0 || St.st_size <= 0) {
        if (Fd >= 0) close(Fd);
        throw std::runtime_error(base::FormatText(PlatformText::SFreeTypeOpen, {File.Path}));
    }
    auto* Stream = new FT_StreamRec{};
    Stream->size = static_cast<unsigned long>(St.st_size);
    Stream->descriptor.value = Fd;
    Stream->read = ReadFontFile;
    Stream->close = CloseFontFile;
    FT_Open_Args Args{};
    Args.flags = FT_OPEN_STREAM;
    Args.stream = Stream;
    FT_Face Face = nullptr;
    if (FCalls->FT_Open_Face(FLibrary, &Args, File.Index, &Face))
        throw std::runtime_error(base::FormatText(PlatformText::SFreeTypeOpen, {File.Path}));
    return Face;
}

void FontEngine::CloseFace(FT_Face Face)
{
    std::lock_guard Guard(FLock);
    FCalls->FT_Done_Face(Face);
}

using Glyph = GlyphImage;

Pixel Blend(Pixel D, Pixel C, unsigned A)
{
    auto Mix = [A](unsigned Dc, unsigned Cc) { return (Dc * (255 - A) + Cc * A + 127) / 255; };
    return Rgb(uint8_t(Mix(RedOf(D), RedOf(C))), uint8_t(Mix(GreenOf(D), GreenOf(C))),
               uint8_t(Mix(BlueOf(D), BlueOf(C))));
}

// One face at one size: its metrics and glyphs, shared by the fonts that differ only in
// underline or strike-out.
class FaceSize {
public:
    // A face opened now; its glyphs rendered on first use.
    FaceSize(const FontFile& File, int Height);
    // All glyphs from a cached copy: no face, no FreeType.
    explicit FaceSize(FontImage Image);
    ~FaceSize()
    {
        if (FFace) FontEngine::Instance().CloseFace(FFace);
    }
    FaceSize(const FaceSize&) = delete;
    FaceSize& operator=(const FaceSize&) = delete;

    const FontMetrics& Metrics() const { return FMetrics; }
    int StrikeOffset() const { return FStrikeOffset; }
    const Glyph& GlyphOf(uint8_t Byte) const;
    // Renders every byte's glyph and stores them in the raster cache.
    void StoreInCache(const FontFile& File, int Height, const std::optional<FileStamp>& Stamp) const;

private:
    FT_Face FFace = nullptr;
    FontMetrics FMetrics;
    int FStrikeOffset = 3;  // strike-out top, in pixels above the baseline
    mutable std::mutex FLock;
    mutable std::array<std::unique_ptr<Glyph>, 256> FGlyphs;
};

class RasterFont final : public Font {
public:
    RasterFont(FontSpec ASpec, std::shared_ptr<const FaceSize> Face) : Font(std::move(ASpec)), FFace(std::move(Face)) {}

    const FontMetrics& Metrics() const override { return FFace->Metrics(); }
    std::vector<int> Advances(std::string_view Text) const override;
    void Draw(Surface& Dst, int X, int Y, std::string_view Text, Pixel Color, const Rect& Clip) const override;

private:
    void DrawGlyph(Surface& Dst, const Glyph& G, int PenX, int Baseline, Pixel Color, const Rect& Clip) const;
    std::shared_ptr<const FaceSize> FFace;
};

FaceSize::FaceSize(FontImage Image) : FMetrics(Image.Metrics), FStrikeOffset(Image.StrikeOffset)
{
    for (size_t I = 0; I < FGlyphs.size(); ++I) FGlyphs[I] = std::make_unique<Glyph>(std::move(Image.Glyphs[I]));
}

FaceSize::FaceSize(const FontFile& File, int Height)
{
    FFace = FontEngine::Instance().OpenFace(File);
    const FreeTypeCalls& Ft = FontEngine::Instance().Ft();
    const double Units = FFace->units_per_EM;
    const double Asc = FFace->ascender, Desc = FFace->descender;
    const int Em = std::max(1, Height < 0 ? -Height : int(std::lround(Height * Units / (Asc - Desc))));
    Ft.FT_Set_Pixel_Sizes(FFace, 0, FT_UInt(Em));
    const double Scale = Em / Units;
    // The epsilon keeps an exact whole-pixel ascent from rounding up by float noise.
    FMetrics.Ascent = int(std::ceil(Asc * Scale - 1e-6));
    FMetrics.Descent = int(std::ceil(-Desc * Scale - 1e-6));
    FMetrics.Height = FMetrics.Ascent + FMetrics.Descent;
    FMetrics.InternalLeading = FMetrics.Height - Em;
    FMetrics.MaxCharWidth = int(std::ceil(FFace->max_advance_width * Scale - 1e-6));
    FMetrics.AveCharWidth = GlyphOf('x').Advance;
    FMetrics.UnderlineThickness = std::max(1, int(std::lround(FFace->underline_thickness * Scale)));
    FMetrics.UnderlineOffset = std::max(1, int(std::lround(-FFace->underline_position * Scale)));

    double XHeight = 0;
    if (auto* OS2 = static_cast<TT_OS2*>(Ft.FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2)); OS2 && OS2->version >= 2)
        XHeight = OS2->sxHeight * Scale;
    if (XHeight <= 0) XHeight = GlyphOf('x').Top;
    FStrikeOffset = std::max(1, int(std::lround(XHeight / 2)));
}

void FaceSize::StoreInCache(const FontFile& File, int Height, const std::optional<FileStamp>& Stamp) const
{
    if (!FFace || !Stamp) return;
    std::optional<FileStamp> Library = FileStamp::Of(FontEngine::Instance().Ft().LibraryPath);
    if (!Library) return;
    FontRasterRecord Copy;
    Copy.FontFile = *Stamp;
    Copy.FaceIndex = File.Index;
    Copy.Height = Height;
    Copy.Library = std::move(*Library);
    Copy.Recipe = Recipe();
    Copy.Image.Metrics = FMetrics;
    Copy.Image.StrikeOffset = FStrikeOffset;
    for (size_t I = 0; I < Copy.Image.Glyphs.size(); ++I) Copy.Image.Glyphs[I] = GlyphOf(uint8_t(I));
    StoreFontRaster(Copy);
}

const Glyph& FaceSize::GlyphOf(uint8_t Byte) const
{
    std::lock_guard Guard(FLock);
    if (FGlyphs[Byte]) return *FGlyphs[Byte];
    auto G = std::make_unique<Glyph>();
    const FreeTypeCalls& Ft = FontEngine::Instance().Ft();
    // Index 0 is .notdef: bytes without a glyph still draw its box and advance.
    const FT_UInt Index = Ft.FT_Get_Char_Index(FFace, FT_ULong(CodePointOf(Byte)));
    if (!Ft.FT_Load_Glyph(FFace, Index, GlyphLoadFlags)) {
        FT_GlyphSlot Slot = FFace->glyph;
        G->Advance = int((Slot->advance.x + 32) >> 6);
        if (!Ft.FT_Render_Glyph(Slot, GlyphRenderMode) && Slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& Bm = Slot->bitmap;
            G->Left = Slot->bitmap_left;
            G->Top = Slot->bitmap_top;
            G->Width = int(Bm.width);
            G->Rows = int(Bm.rows);
            G->Coverage.resize(size_t(G->Width) * size_t(G->Rows));
            const int Pitch = std::abs(Bm.pitch);
            for (int R = 0; R < G->Rows; ++R) {
                const uint8_t* Src = Bm.buffer + size_t(Bm.pitch >= 0 ? R : G->Rows - 1 - R) * size_t(Pitch);
                std::copy_n(Src, G->Width, G->Coverage.data() + size_t(R) * size_t(G->Width));
            }
        }
    }
    FGlyphs[Byte] = std::move(G);
    return *FGlyphs[Byte];
}

std::vector<int> RasterFont::Advances(std::string_view Text) const
{
    std::vector<int> Result(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) Result[I] = FFace->GlyphOf(uint8_t(Text[I])).Advance;
    return Result;
}

void RasterFont::DrawGlyph(Surface& Dst, const Glyph& G, int PenX, int Baseline, Pixel Color,
                             const Rect& Clip) const
{
    const int GX = PenX + G.Left, GY = Baseline - G.Top;
    const Rect V = Rect::FromSize(GX, GY, G.Width, G.Rows).Intersect(Clip).Intersect(Dst.Bounds());
    const bool Mono = Dst.Monochrome();
    const Pixel MonoColor = (Color & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFF : 0;
    for (int Y = V.Top; Y < V.Bottom; ++Y) {
        // Indexed from the glyph's own left edge: a row pointer moved left by GX would point
        // outside the coverage buffer, which is undefined even when never read there.
        const uint8_t* Cov = G.Coverage.data() + size_t(Y - GY) * size_t(G.Width);
        Pixel* Row = Dst.Row(Y);
        for (int X = V.Left; X < V.Right; ++X) {
            const unsigned A = Cov[X - GX];
            if (Mono) {
                if (A >= 128) Row[X] = MonoColor;
            } else if (A == 255) {
                Row[X] = Color & 0xFFFFFF;
            } else if (A) {
                Row[X] = Blend(Row[X], Color, A);
            }
        }
    }
}

void RasterFont::Draw(Surface& Dst, int X, int Y, std::string_view Text, Pixel Color, const Rect& Clip) const
{
    const int Baseline = Y + FFace->Metrics().Ascent;
    int PenX = X;
    for (char C : Text) {
        const Glyph& G = FFace->GlyphOf(uint8_t(C));
        if (!G.Coverage.empty()) DrawGlyph(Dst, G, PenX, Baseline, Color, Clip);
        PenX += G.Advance;
    }
    const int Width = PenX - X;
    if (FSpec.Underline)
        FillRect(Dst, Rect::FromSize(X, Baseline + FFace->Metrics().UnderlineOffset, Width, FFace->Metrics().UnderlineThickness), Color,
                 Clip);
    if (FSpec.StrikeOut)
        FillRect(Dst, Rect::FromSize(X, Baseline - FFace->StrikeOffset(), Width, FFace->Metrics().UnderlineThickness), Color, Clip);
}

} // namespace

namespace {
struct Kept {
    std::mutex Lock;
    std::map<std::tuple<std::string, int, bool, bool, bool, bool>, std::shared_ptr<Font>> Fonts;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<const FaceSize>> Faces;
};
Kept& KeptFonts()
{
    static Kept K;
    return K;
}
} // namespace

void Font::ReleaseKept()
{
    Kept& K = KeptFonts();
    std::lock_guard Guard(K.Lock);
    K.Fonts.clear();
    K.Faces.clear();
}

std::shared_ptr<Font> Font::Get(const FontSpec& Description)
{
    FontSpec Key = Description;
    if (Key.Height == 0) Key.Height = -11;
    Kept& K = KeptFonts();
    const auto Id = std::make_tuple(Lower(Key.Family), Key.Height, Key.Bold, Key.Italic, Key.Underline, Key.StrikeOut);
    std::lock_guard Guard(K.Lock);
    if (auto It = K.Fonts.find(Id); It != K.Fonts.end()) return It->second;
    const FontFile File = FontEngine::Instance().Resolve(Key.Family, Key.Bold, Key.Italic);
    std::shared_ptr<const FaceSize>& Face = K.Faces[std::make_tuple(File.Path, File.Index, Key.Height)];
    if (!Face) {
        if (std::optional<FontImage> Copy = LoadFontRaster(File.Path, File.Index, Key.Height, Recipe())) {
            Face = std::make_shared<const FaceSize>(std::move(*Copy));
        } else {
            // Stamped before the face is read: a file replaced meanwhile is not taken for this one.
            const bool Keep = !FontRasterCacheDir().empty();
            std::optional<FileStamp> Stamp = Keep ? FileStamp::Of(File.Path) : std::nullopt;
            auto Made = std::make_shared<const FaceSize>(File, Key.Height);
            if (Keep) Made->StoreInCache(File, Key.Height, Stamp);
            Face = std::move(Made);
        }
    }
    auto Result = std::make_shared<RasterFont>(Key, Face);
    K.Fonts.emplace(Id, Result);
    return Result;
}

int Font::TextWidth(std::string_view Text) const
{
    int Width = 0;
    for (int A : Advances(Text)) Width += A;
    return Width;
}

} // namespace gfx
