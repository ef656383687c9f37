// SPDX-License-Identifier: MIT
#include "platform/gfx/glyph_cache.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace gfx {
namespace {

namespace fs = std::filesystem;

// Builds a record by hand with distinct nonzero stamp values (1 to 5 for the font file, 6 to 10
// for the library), so a round trip that dropped or swapped a field would show, and with one ASCII
// glyph key and one above 0x7F.
CachedFont SmallRecord()
{
    CachedFont F;
    F.FontFile = {"/fonts/Sans.ttf", 1, 2, 3, 4, 5};
    F.FaceIndex = 0;
    F.Height = -11;
    F.Library = {"/lib/libfreetype.so.6", 6, 7, 8, 9, 10};
    F.Image.Metrics = {10, 3, 13, 2, 5, 20, 1, 1};
    F.Image.StrikeOffset = 3;
    F.Image.Glyphs['A'] = {1, 8, 2, 3, 7, {0, 255, 128, 64, 1, 2}};
    F.Image.Glyphs[0xEB] = {0, 9, 1, 1, 6, {200}};
    return F;
}

TEST(GlyphCacheRecord, RoundTripsAndRefusesEveryDamagedForm)
{
    const CachedFont F = SmallRecord();
    const std::string Bytes = EncodeCachedFont(F);
    // Decoding what was just encoded must give back every checked field unchanged, including the
    // negative height and both glyphs.
    const auto Back = DecodeCachedFont(Bytes);
    ASSERT_TRUE(Back);
    EXPECT_EQ(Back->FontFile, F.FontFile);
    EXPECT_EQ(Back->Library, F.Library);
    EXPECT_EQ(Back->Height, -11);
    EXPECT_EQ(Back->Image.Metrics.Height, 13);
    EXPECT_EQ(Back->Image.Glyphs['A'], F.Image.Glyphs['A']);
    EXPECT_EQ(Back->Image.Glyphs[0xEB], F.Image.Glyphs[0xEB]);

    // Every cut-off copy (a write interrupted, a full disk) and a byte too many are refused.
    for (size_t N = 0; N < Bytes.size(); ++N) ASSERT_FALSE(DecodeCachedFont(Bytes.substr(0, N))) << N;
    // A single extra trailing byte must also fail, so the decoder must consume the input exactly
    // and not just a valid prefix.
    EXPECT_FALSE(DecodeCachedFont(Bytes + '\0'));
    std::string Other = Bytes;
    Other[7] = '2';  // another format
    EXPECT_FALSE(DecodeCachedFont(Other));

    // A glyph claiming more coverage than a font can have is damage, not a huge allocation.
    CachedFont Huge = F;
    // The coverage vector holds 513 bytes, matching the 513 in the glyph, so the record is
    // consistent apart from the oversized glyph.
    Huge.Image.Glyphs['B'] = {0, 0, 513, 1, 5, std::vector<uint8_t>(513)};
    EXPECT_FALSE(DecodeCachedFont(EncodeCachedFont(Huge)));
}

// A scratch cache folder, set for the test's fonts only.
class GlyphCacheFolder : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place and creates a unique folder; dropping kept fonts first
    // makes the first Font::Get in each test load afresh, so its copy lands in this folder.
    void SetUp() override
    {
        char Template[] = "/tmp/tav-glyphs-XXXXXX";
        ASSERT_TRUE(mkdtemp(Template));
        Dir = Template;
        Font::ReleaseKept();
        SetGlyphCacheDir(Dir.string());
    }
    void TearDown() override
    {
        // Resets the cache folder and drops kept fonts before deleting the folder, so the next
        // test starts from the state SetUp expects.
        SetGlyphCacheDir("");
        Font::ReleaseKept();
        fs::remove_all(Dir);
    }
    // Lists only the direct entries of the folder, in unspecified order; the tests index it only
    // after checking there is exactly one.
    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> Out;
        for (const auto& E : fs::directory_iterator(Dir)) Out.push_back(E.path());
        return Out;
    }
    // Black text at (2,2) on a 120x20 white surface, clipped to its bounds; comparing two such
    // drawings shows whether the same glyph images were used.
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
        // The temporary stream is flushed and closed at the end of the statement, and trunc
        // discards whatever the file held before.
        std::ofstream(P, std::ios::binary | std::ios::trunc) << Bytes;
    }

    fs::path Dir;
};

TEST_F(GlyphCacheFolder, ANewStartDrawsFromTheCopyTheSamePixels)
{
    const FontSpec Wanted{"Arial", -11};
    const std::string Text = "Utrecht \xEB\x80 Wy";  // ë and the euro sign, too
    const Surface Rendered = Drawn(Wanted, Text);
    const FontMetrics Metrics = Font::Get(Wanted)->Metrics();
    // Drawing one font spec leaves exactly one file in the folder.
    ASSERT_EQ(Files().size(), 1u);
    const auto Record = DecodeCachedFont(ReadFile(Files()[0]));
    ASSERT_TRUE(Record);
    EXPECT_EQ(Record->Height, -11);
    // The library stamp names the FreeType the glyphs came from.
    EXPECT_NE(Record->Library.Path.find("libfreetype"), std::string::npos);
    struct stat St{};
    ASSERT_EQ(stat(Files()[0].c_str(), &St), 0);
    // The mode bits for group and others must all be clear.
    EXPECT_EQ(St.st_mode & 077, 0u);

    // Drops the kept font so the next Get must load again, this time finding the file just
    // written.
    Font::ReleaseKept();
    const Surface Cached = Drawn(Wanted, Text);
    EXPECT_EQ(Cached.Pixels(), Rendered.Pixels());
    const FontMetrics& Again = Font::Get(Wanted)->Metrics();
    // std::tie compares the four fields together as tuples.
    EXPECT_EQ(std::tie(Again.Ascent, Again.Descent, Again.AveCharWidth, Again.MaxCharWidth),
              std::tie(Metrics.Ascent, Metrics.Descent, Metrics.AveCharWidth, Metrics.MaxCharWidth));
}

TEST_F(GlyphCacheFolder, ACopyIsUsedOnlyForTheSameFontFileAndLibrary)
{
    const FontSpec Wanted{"Arial", -11};
    const Surface Rendered = Drawn(Wanted, "AAA");
    ASSERT_EQ(Files().size(), 1u);
    const fs::path File = Files()[0];
    auto Record = DecodeCachedFont(ReadFile(File));
    ASSERT_TRUE(Record);
    // A doctored copy: 'A' becomes a solid block, so a drawing shows which copy was used.
    GlyphImage& A = Record->Image.Glyphs['A'];
    // Width 5 by 8 rows needs 5 * 8 = 40 coverage bytes, all set to full coverage below.
    A.Left = 0, A.Top = 8, A.Width = 5, A.Rows = 8;
    A.Coverage.assign(40, 255);

    struct Case {
        const char* What;
        void (*Change)(CachedFont&);
        bool Used;
    } Cases[] = {
        {"unchanged files", [](CachedFont&) {}, true},
        {"the font file changed", [](CachedFont& F) { F.FontFile.ModifiedNsec += 1; }, false},
        {"another FreeType", [](CachedFont& F) { F.Library.Size += 1; }, false},
        {"the library gone", [](CachedFont& F) { F.Library.Path = "/nonexistent/libfreetype.so.6"; }, false},
        {"a record of another size", [](CachedFont& F) { F.Height = -12; }, false},
    };
    // Each case starts from the doctored record, not the previous case's, and drops kept fonts so
    // the draw must read the file; a used copy draws 'A' as blocks, which makes the pixels differ
    // from Rendered.
    for (const Case& C : Cases) {
        CachedFont Doctored = *Record;
        C.Change(Doctored);
        WriteFile(File, EncodeCachedFont(Doctored));
        Font::ReleaseKept();
        const bool Block = Drawn(Wanted, "AAA").Pixels() != Rendered.Pixels();
        EXPECT_EQ(Block, C.Used) << C.What;
    }
    // A refused copy was replaced by a fresh one, which the next start uses.
    Font::ReleaseKept();
    EXPECT_EQ(Drawn(Wanted, "AAA").Pixels(), Rendered.Pixels());
    EXPECT_TRUE(DecodeCachedFont(ReadFile(File)));

    // A damaged file is rendered anew as well, and so is a FIFO in its place (without waiting
    // for a writer).
    WriteFile(File, "TAVGLYF1 and then nothing sensible");
    Font::ReleaseKept();
    EXPECT_EQ(Drawn(Wanted, "AAA").Pixels(), Rendered.Pixels());
    // Opening a FIFO for reading normally blocks until a writer appears, so the draw returning at
    // all shows the loader does not wait on one.
    fs::remove(File);
    ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
    Font::ReleaseKept();
    EXPECT_EQ(Drawn(Wanted, "AAA").Pixels(), Rendered.Pixels());
    EXPECT_TRUE(fs::is_regular_file(File)) << "replaced by a fresh copy";
}

TEST_F(GlyphCacheFolder, AFolderThatCannotBeWrittenChangesNothing)
{
    // A subfolder that was never created; the check below requires that the cache does not create
    // it.
    SetGlyphCacheDir((Dir / "missing").string());
    const Surface Drawing = Drawn({"Arial", -13, true}, "Zoeken");
    EXPECT_FALSE(fs::exists(Dir / "missing"));
    SetGlyphCacheDir("");
    Font::ReleaseKept();
    // The same pixels without a cache folder show that the failed write did not change the
    // drawing.
    EXPECT_EQ(Drawn({"Arial", -13, true}, "Zoeken").Pixels(), Drawing.Pixels());
}

} // namespace
} // namespace gfx
