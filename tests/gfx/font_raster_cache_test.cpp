// SPDX-License-Identifier: MIT
#include "platform/gfx/font_raster_cache.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gfx {
namespace {

namespace fs = std::filesystem;

FontRasterRecord SmallRecord()
{
    FontRasterRecord F;
    F.FontFile = {"/fonts/Sans.ttf", 1, 2, 3, 4, 5};
    F.FaceIndex = 0;
    F.Height = -11;
    F.Library = {"/lib/libfreetype.so.6", 6, 7, 8, 9, 10};
    F.Recipe = {0x800, 0, 1, 0x0123456789ABCDEFull, "truetype:interpreter-version=35"};
    F.Image.Metrics = {10, 3, 13, 2, 5, 20, 1, 1};
    F.Image.StrikeOffset = 3;
    F.Image.Glyphs['A'] = {1, 8, 2, 3, 7, {0, 255, 128, 64, 1, 2}};
    F.Image.Glyphs[0xEB] = {0, 9, 1, 1, 6, {200}};
    return F;
}

TEST(FontRasterRecord, RoundTripsAndRefusesEveryDamagedForm)
{
    const FontRasterRecord F = SmallRecord();
    const std::string Bytes = EncodeFontRaster(F);
    const auto Back = DecodeFontRaster(Bytes);
    ASSERT_TRUE(Back);
    EXPECT_EQ(Back->FontFile, F.FontFile);
    EXPECT_EQ(Back->Library, F.Library);
    EXPECT_EQ(Back->Recipe, F.Recipe);
    EXPECT_EQ(Back->Height, -11);
    EXPECT_EQ(Back->Image.Metrics.Height, 13);
    EXPECT_EQ(Back->Image.Glyphs['A'], F.Image.Glyphs['A']);
    EXPECT_EQ(Back->Image.Glyphs[0xEB], F.Image.Glyphs[0xEB]);

    // Every cut-off copy (a write interrupted, a full disk) and a byte too many are refused.
    for (size_t N = 0; N < Bytes.size(); ++N) ASSERT_FALSE(DecodeFontRaster(Bytes.substr(0, N))) << N;
    EXPECT_FALSE(DecodeFontRaster(Bytes + '\0'));
    std::string Earlier = Bytes;
    Earlier[7] = '1';  // the earlier format, which had no recipe
    EXPECT_FALSE(DecodeFontRaster(Earlier));

    // A glyph claiming more coverage than a font can have is damage, not a huge allocation.
    FontRasterRecord Huge = F;
    Huge.Image.Glyphs['B'] = {0, 0, 513, 1, 5, std::vector<uint8_t>(513)};
    EXPECT_FALSE(DecodeFontRaster(EncodeFontRaster(Huge)));
}

// A scratch folder per test: the cache folder inside it, and HOME and XDG_CACHE_HOME pointed
// into it too, so that nothing a font lookup does reaches the user's own folders.
class FontRasterCacheFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Template = ::testing::TempDir() + "tav-rasters-XXXXXX";
        ASSERT_TRUE(mkdtemp(Template.data()));
        Root = Template;
        Dir = Root / "cache";
        fs::create_directories(Dir);
        fs::create_directories(Root / "home" / ".cache");
        SaveAndSet("HOME", Root / "home", FHome);
        SaveAndSet("XDG_CACHE_HOME", Root / "home" / ".cache", FCacheHome);
        Font::ReleaseKept();
        SetFontRasterCacheDir(Dir.string());
    }
    void TearDown() override
    {
        SetFontRasterCacheDir("");
        Font::ReleaseKept();
        Restore("HOME", FHome);
        Restore("XDG_CACHE_HOME", FCacheHome);
        fs::remove_all(Root);
    }
    // What a later start sees: no font kept in memory, the folder set anew.
    void NewStart()
    {
        Font::ReleaseKept();
        SetFontRasterCacheDir(Dir.string());
    }
    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> Out;
        for (const auto& E : fs::directory_iterator(Dir)) Out.push_back(E.path());
        std::sort(Out.begin(), Out.end());
        return Out;
    }
    static Surface Drawn(const FontSpec& Wanted, std::string_view Text)
    {
        Surface S(120, 20, 0xFFFFFF);
        Font::Get(Wanted)->Draw(S, 2, 2, Text, 0x000000, S.Bounds());
        return S;
    }
    static std::string ReadFile(const fs::path& P)
    {
        std::ifstream In(P, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), {}};
    }
    static void WriteFile(const fs::path& P, const std::string& Bytes)
    {
        std::ofstream(P, std::ios::binary | std::ios::trunc) << Bytes;
    }
    // Sets a file's (or, for a link, the link's own) modification time Seconds back.
    static void Age(const fs::path& P, time_t Seconds)
    {
        const timespec Times[2] = {{time(nullptr) - Seconds, 0}, {time(nullptr) - Seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, P.c_str(), Times, AT_SYMLINK_NOFOLLOW), 0) << P;
    }
    static time_t ModifiedAgo(const fs::path& P)
    {
        struct stat St{};
        return stat(P.c_str(), &St) == 0 ? time(nullptr) - St.st_mtim.tv_sec : -1;
    }

    fs::path Root, Dir;

private:
    static void SaveAndSet(const char* Name, const fs::path& Value, std::optional<std::string>& Saved)
    {
        if (const char* Old = std::getenv(Name)) Saved = Old;
        setenv(Name, Value.c_str(), 1);
    }
    static void Restore(const char* Name, const std::optional<std::string>& Saved)
    {
        if (Saved) setenv(Name, Saved->c_str(), 1);
        else unsetenv(Name);
    }
    std::optional<std::string> FHome, FCacheHome;
};

TEST_F(FontRasterCacheFolder, ANewStartDrawsFromTheCopyTheSamePixels)
{
    const FontSpec Wanted{"Arial", -11};
    const std::string Text = "Utrecht \xEB\x80 Wy";  // ë and the euro sign, too
    const Surface Rendered = Drawn(Wanted, Text);
    const FontMetrics Metrics = Font::Get(Wanted)->Metrics();
    ASSERT_EQ(Files().size(), 1u);
    const auto Record = DecodeFontRaster(ReadFile(Files()[0]));
    ASSERT_TRUE(Record);
    EXPECT_EQ(Record->Height, -11);
    // The library stamp names the FreeType the glyphs came from, the recipe how it was asked.
    EXPECT_NE(Record->Library.Path.find("libfreetype"), std::string::npos);
    EXPECT_GT(Record->Recipe.CodeVersion, 0);
    EXPECT_NE(Record->Recipe.CharMap, 0u);
    struct stat St{};
    ASSERT_EQ(stat(Files()[0].c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 077, 0u);

    NewStart();
    const Surface Cached = Drawn(Wanted, Text);
    EXPECT_EQ(Cached.Pixels(), Rendered.Pixels());
    const FontMetrics& Again = Font::Get(Wanted)->Metrics();
    EXPECT_EQ(std::tie(Again.Ascent, Again.Descent, Again.AveCharWidth, Again.MaxCharWidth),
              std::tie(Metrics.Ascent, Metrics.Descent, Metrics.AveCharWidth, Metrics.MaxCharWidth));
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(FontRasterCacheFolder, ACopyIsUsedOnlyWhileAllThatShapedItIsUnchanged)
{
    const FontSpec Wanted{"Arial", -11};
    const Surface Rendered = Drawn(Wanted, "AAA");
    ASSERT_EQ(Files().size(), 1u);
    const fs::path File = Files()[0];
    auto Record = DecodeFontRaster(ReadFile(File));
    ASSERT_TRUE(Record);
    // A doctored copy: 'A' becomes a solid block, so a drawing shows which copy was used.
    GlyphImage& A = Record->Image.Glyphs['A'];
    A.Left = 0, A.Top = 8, A.Width = 5, A.Rows = 8;
    A.Coverage.assign(40, 255);

    struct Case {
        const char* What;
        void (*Change)(FontRasterRecord&);
        bool Used;
    } Cases[] = {
        {"unchanged", [](FontRasterRecord&) {}, true},
        {"the font file changed", [](FontRasterRecord& F) { F.FontFile.ModifiedNsec += 1; }, false},
        {"another FreeType", [](FontRasterRecord& F) { F.Library.Size += 1; }, false},
        {"the library gone", [](FontRasterRecord& F) { F.Library.Path = "/nonexistent/libfreetype.so.6"; }, false},
        {"a record of another size", [](FontRasterRecord& F) { F.Height = -12; }, false},
        {"other load flags", [](FontRasterRecord& F) { F.Recipe.LoadFlags ^= 0x2; }, false},
        {"another render mode", [](FontRasterRecord& F) { F.Recipe.RenderMode += 1; }, false},
        {"an earlier raster code", [](FontRasterRecord& F) { F.Recipe.CodeVersion -= 1; }, false},
        {"another character map", [](FontRasterRecord& F) { F.Recipe.CharMap += 1; }, false},
        {"other FreeType properties", [](FontRasterRecord& F) { F.Recipe.Properties = "autofitter:warping=1"; }, false},
    };
    for (const Case& C : Cases) {
        FontRasterRecord Doctored = *Record;
        C.Change(Doctored);
        WriteFile(File, EncodeFontRaster(Doctored));
        NewStart();
        const bool Block = Drawn(Wanted, "AAA").Pixels() != Rendered.Pixels();
        EXPECT_EQ(Block, C.Used) << C.What;
        // A copy refused is replaced under its name, not kept beside the new one.
        EXPECT_EQ(Files(), std::vector<fs::path>{File}) << C.What;
    }
    // The last refused copy was replaced by a fresh one, which the next start uses.
    NewStart();
    EXPECT_EQ(Drawn(Wanted, "AAA").Pixels(), Rendered.Pixels());
    const auto Fresh = DecodeFontRaster(ReadFile(File));
    ASSERT_TRUE(Fresh);
    EXPECT_EQ(Fresh->Recipe, Record->Recipe);

    // A damaged file is rendered anew as well, and so is a FIFO in its place (without waiting
    // for a writer).
    WriteFile(File, "TAVGLYF2 and then nothing sensible");
    NewStart();
    EXPECT_EQ(Drawn(Wanted, "AAA").Pixels(), Rendered.Pixels());
    fs::remove(File);
    ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
    NewStart();
    EXPECT_EQ(Drawn(Wanted, "AAA").Pixels(), Rendered.Pixels());
    EXPECT_TRUE(fs::is_regular_file(File)) << "replaced by a fresh copy";
}

TEST_F(FontRasterCacheFolder, AStartThatStoresRemovesOnlyWhatTheFolderNoLongerNeeds)
{
    const time_t Day = 24 * 60 * 60;
    Drawn({"Arial", -11}, "x");
    const fs::path InUse = Files().at(0);
    Drawn({"Arial", -12}, "x");
    ASSERT_EQ(Files().size(), 2u);
    const fs::path Unused = Files()[0] == InUse ? Files()[1] : Files()[0];
    const auto Record = DecodeFontRaster(ReadFile(InUse));
    ASSERT_TRUE(Record);
    auto Doctored = [&](void (*Change)(FontRasterRecord&, const fs::path&)) {
        FontRasterRecord F = *Record;
        Change(F, Root);
        return EncodeFontRaster(F);
    };

    const fs::path Outside = Root / "00000000000000ff.glyphs";
    WriteFile(Outside, "not ours to judge");
    struct Entry {
        const char* Name;
        std::string Bytes;  // empty: a folder or a link, made below
        time_t Age;
        bool Kept;
    } Entries[] = {
        {"0000000000000001.glyphs", Doctored([](FontRasterRecord& F, const fs::path& R) {
             F.FontFile.Path = (R / "gone.ttf").string();
         }), 0, false},
        {"0000000000000002.glyphs", Doctored([](FontRasterRecord& F, const fs::path&) { F.Recipe.CodeVersion += 1; }),
         0, false},
        {"0000000000000003.glyphs", Doctored([](FontRasterRecord& F, const fs::path&) { F.Library.Size += 1; }), 0,
         false},
        {"0000000000000004.glyphs", "TAVGLYF1 of the earlier format", 0, false},
        {"0000000000000005.glyphs", Doctored([](FontRasterRecord&, const fs::path&) {}), 0, true},
        {"0000000000000006.glyphs", Doctored([](FontRasterRecord&, const fs::path&) {}), 29 * Day, true},
        {"0000000000000007.glyphs.Ab12Cd", "a write never finished", 2 * 60 * 60, false},
        {"0000000000000008.glyphs.Ab12Cd", "a write in progress", 60, true},
        {"notes.txt", "someone else's", 90 * Day, true},
        {"readme.glyphs", "not a name of ours", 90 * Day, true},
        {"00000000000000AA.glyphs", "upper case: not a name of ours", 90 * Day, true},
        {"0000000000000009.glyphs", "", 90 * Day, true},  // a folder
        {"000000000000000a.glyphs", "", 90 * Day, true},  // a link to a file outside
    };
    for (const Entry& E : Entries)
        if (!E.Bytes.empty()) WriteFile(Dir / E.Name, E.Bytes);
    fs::create_directory(Dir / "0000000000000009.glyphs");
    fs::create_symlink(Outside, Dir / "000000000000000a.glyphs");
    for (const Entry& E : Entries) Age(Dir / E.Name, E.Age);
    Age(Outside, 90 * Day);
    Age(Unused, (RasterUnusedDays + 1) * Day);
    Age(InUse, (RasterUnusedDays + 1) * Day);

    // The next start loads one copy, which marks it in use, and renders a new size, which
    // looks over the folder.
    NewStart();
    Drawn({"Arial", -11}, "x");
    EXPECT_LT(ModifiedAgo(InUse), Day);
    Drawn({"Arial", -14}, "x");

    for (const Entry& E : Entries) EXPECT_EQ(fs::exists(fs::symlink_status(Dir / E.Name)), E.Kept) << E.Name;
    EXPECT_TRUE(fs::exists(InUse));
    EXPECT_FALSE(fs::exists(Unused)) << "unused for more than " << RasterUnusedDays << " days";
    EXPECT_EQ(ReadFile(Outside), "not ours to judge");
    EXPECT_TRUE(fs::is_symlink(Dir / "000000000000000a.glyphs"));
    size_t Records = 0;
    for (const fs::path& P : Files())
        Records += !fs::is_symlink(P) && fs::is_regular_file(P) && DecodeFontRaster(ReadFile(P)).has_value();
    EXPECT_EQ(Records, 4u) << "in use, the new size, and the two valid ones";

    // Only the first store of a start looks over the folder.
    WriteFile(Dir / "0000000000000004.glyphs", "damaged again");
    Drawn({"Arial", -15}, "x");
    EXPECT_TRUE(fs::exists(Dir / "0000000000000004.glyphs"));
}

TEST_F(FontRasterCacheFolder, AFolderThatCannotBeWrittenChangesNothing)
{
    SetFontRasterCacheDir((Dir / "missing").string());
    const Surface Drawing = Drawn({"Arial", -13, true}, "Zoeken");
    EXPECT_FALSE(fs::exists(Dir / "missing"));
    SetFontRasterCacheDir("");
    Font::ReleaseKept();
    EXPECT_EQ(Drawn({"Arial", -13, true}, "Zoeken").Pixels(), Drawing.Pixels());
}

// ---- The recipe and the code ------------------------------------------------------------------

using gfx::Digest;
uint64_t Digest(uint64_t H, int64_t V)
{
    char Le[8];
    for (int I = 0; I < 8; ++I) Le[I] = char(uint64_t(V) >> (8 * I));
    return gfx::Digest(H, std::string_view(Le, 8));
}

// A developer who changes how metrics or coverage are computed must raise RasterCodeVersion
// (font.cpp), or every user's cache keeps serving the old glyphs. This renders the program's
// fonts and compares them with the output recorded for the same recipe on the reference
// machine (Debian 12's FreeType and Liberation fonts): equal recipes must give equal pixels.
TEST_F(FontRasterCacheFolder, TheRenderedOutputChangesOnlyWithTheRecipe)
{
    struct Rendering {
        uint64_t Recipe, Output;
    };
    // The FreeType library and font files (and FREETYPE_PROPERTIES) the renderings were made with.
    constexpr uint64_t ReferenceInputs = 0x4a26da080c19decaull;
    constexpr Rendering Renderings[] = {
        {0x55ed76717939e9efull, 0xc35fde58b06b28e4ull},
    };

    for (const FontSpec& F : {FontSpec{"MS Sans Serif", -11}, FontSpec{"MS Sans Serif", -11, true},
                              FontSpec{"Arial", -13, true}, FontSpec{"Courier New", -12}})
        Font::Get(F);
    uint64_t Inputs = DigestStart, Output = DigestStart, Recipe = DigestStart;
    const std::vector<fs::path> Records = Files();
    ASSERT_EQ(Records.size(), 4u);
    for (const fs::path& P : Records) {
        const auto R = DecodeFontRaster(ReadFile(P));
        ASSERT_TRUE(R);
        if (P == Records[0]) {
            Inputs = Digest(Digest(Inputs, ReadFile(R->Library.Path)), R->Recipe.Properties);
            for (int64_t V : {int64_t(R->Recipe.LoadFlags), int64_t(R->Recipe.RenderMode),
                              int64_t(R->Recipe.CodeVersion), int64_t(R->Recipe.CharMap)})
                Recipe = Digest(Recipe, V);
        }
        Inputs = Digest(Digest(Digest(Inputs, ReadFile(R->FontFile.Path)), R->FaceIndex), R->Height);
        const FontMetrics& M = R->Image.Metrics;
        for (int V : {M.Ascent, M.Descent, M.Height, M.InternalLeading, M.AveCharWidth, M.MaxCharWidth,
                      M.UnderlineOffset, M.UnderlineThickness, R->Image.StrikeOffset})
            Output = Digest(Output, V);
        for (const GlyphImage& G : R->Image.Glyphs) {
            for (int V : {G.Left, G.Top, G.Width, G.Rows, G.Advance}) Output = Digest(Output, V);
            Output = Digest(Output, std::string_view(reinterpret_cast<const char*>(G.Coverage.data()), G.Coverage.size()));
        }
    }
    char Found[80];
    std::snprintf(Found, sizeof Found, "{0x%016llxull, 0x%016llxull}", static_cast<unsigned long long>(Recipe),
                  static_cast<unsigned long long>(Output));
    if (Inputs != ReferenceInputs)
        GTEST_SKIP() << "FreeType or the fonts differ from the reference machine's (inputs " << std::hex << Inputs
                     << "); here the rendering is " << Found;
    const auto It = std::find_if(std::begin(Renderings), std::end(Renderings),
                                 [&](const Rendering& R) { return R.Recipe == Recipe; });
    ASSERT_NE(It, std::end(Renderings)) << "a new recipe: add " << Found << " to the renderings";
    EXPECT_EQ(It->Output, Output) << "the rendering changed, but the recipe did not: raise RasterCodeVersion in "
                                     "font.cpp and add "
                                  << Found << " to the renderings";
}

} // namespace
} // namespace gfx
