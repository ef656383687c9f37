// SPDX-License-Identifier: MIT
#include "tools/glyph_data.h"
#include "tools/form_viewer.h"

#include "components/FancyButton.h"
#include "platform/gfx/image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class GlyphDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        Application->SetDriver(std::make_unique<drv::HeadlessDriver>());
        viewer::RegisterDesignerClasses();
    }
    void TearDown() override { DoneApplication(); }

    // The button of a form holding Lines, as the viewer loads it.
    TFancyButton* Loaded(const std::string& Lines)
    {
        // Splices Lines into the button's object right after Left = 8, so each line must already
        // be indented and end in a newline. The result is null when no component is named
        // FancyButton1 or it is not a TFancyButton. The caller owns the loaded form.
        const viewer::LoadedForm L = viewer::LoadForm(
            "object Form1: TForm\n  object FancyButton1: TFancyButton\n    Left = 8\n" + Lines + "  end\nend\n", {});
        return dynamic_cast<TFancyButton*>(L.Form->FindComponent("FancyButton1"));
    }
};

// A picture W by H whose pixels all differ, seeded so that pictures differ from each other.
gfx::Surface Picture(int W, int H, gfx::Pixel Seed)
{
    // Each pixel mixes the seed with the pixel's index Y * W + X and keeps the low 24 bits, so no
    // alpha byte is set.
    gfx::Surface S(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) S.Set(X, Y, (Seed * 0x9E3779u + gfx::Pixel(Y * W + X) * 0x10507u) & 0xFFFFFF);
    return S;
}

// 2 by 2, RGBA: opaque red, green of alpha 0, blue of alpha 127, white of alpha 128.
const std::vector<uint8_t> AlphaPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02,
    0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D, 0x24, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41,
    0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x08, 0x41, 0xE0, 0x7F, 0xFD, 0xFF, 0xFF, 0xFF, 0x1B, 0x00, 0x3C,
    0xD3, 0x07, 0xF9, 0x60, 0x15, 0x24, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST_F(GlyphDataTest, TheBlockInAFormLoadsTheSamePixels)
{
    using Encode = std::function<std::vector<uint8_t>(const gfx::Surface&)>;
    const Encode Bmp = [](const gfx::Surface& S) { return gfx::EncodeBmp(S); };
    const Encode Png = [](const gfx::Surface& S) { return gfx::EncodePng(S); };
    struct Case {
        const char* Name;
        int Files;   // pictures, one file each
        int Count;   // pictures in the strip (given with one file as --count); 0: four, counted
        int W, H;    // of one picture
        Encode Write;
    };
    const Case Cases[] = {
        {"one BMP picture", 1, 1, 16, 16, Bmp},
        {"three PNG files", 3, 3, 16, 16, Png},
        {"five BMP files", 5, 5, 12, 12, Bmp},
        {"a BMP strip of two pictures that are not square", 1, 2, 3, 2, Bmp},
        {"two BMP files of wide pictures", 2, 2, 20, 10, Bmp},
        // Count 0: as many as the button counts, square pictures.
        {"a PNG strip of four square pictures", 1, 0, 8, 8, Png},
    };
    for (const Case& C : Cases) {
        std::vector<gfx::Surface> Pictures;
        for (int N = 0; N < C.Files; ++N) {
            // A single file holds the whole strip: Count pictures side by side, or four when Count
            // is 0. For example, the strip of two 3 x 2 pictures is written 6 wide. Each file gets
            // seed N + 1, so the files differ.
            const int Wide = C.Files == 1 ? C.W * (C.Count ? C.Count : 4) : C.W;
            // The picture goes through the BMP or PNG encoder and back through DecodePicture, so
            // the decoder is tested along with JoinStrip.
            Pictures.push_back(glyphs::DecodePicture(C.Write(Picture(Wide, C.H, gfx::Pixel(N + 1)))));
        }
        const gfx::Surface Strip = glyphs::JoinStrip(Pictures);
        const int Count = C.Count ? C.Count : 4;
        // JoinStrip lays the pictures side by side, so five 12-wide files give a strip 60 wide.
        ASSERT_EQ(Strip.Width(), C.W * Count) << C.Name;
        // C.Count is passed as given, so in the last case WriteGlyph is given 0 and must count the
        // pictures itself: a 32 x 8 strip of square pictures holds four.
        const glyphs::GlyphText Text = glyphs::WriteGlyph(Strip, C.Count);
        // What the tool prints, pasted into a button's object.
        TFancyButton* Pasted = Loaded(Text.Block + Text.NumGlyphs);
        ASSERT_NE(Pasted, nullptr) << C.Name;
        EXPECT_EQ(Pasted->GetNumGlyphs(), Count) << C.Name;
        EXPECT_EQ(Pasted->GetGlyph()->Pixels().Pixels(), Strip.Pixels()) << C.Name;
        EXPECT_EQ(Pasted->GetWidth(), C.W) << C.Name;
        // Deletes the form that Loaded made, which this test owns, before the next case loads
        // another.
        delete Pasted->GetOwner();
        // The whole form loads as well, with the same glyph.
        const viewer::LoadedForm Whole = viewer::LoadForm(Text.Form, {});
        auto* Button = dynamic_cast<TFancyButton*>(Whole.Form->FindComponent("FancyButton1"));
        ASSERT_NE(Button, nullptr) << C.Name;
        EXPECT_EQ(Button->GetGlyph()->Pixels().Pixels(), Strip.Pixels()) << C.Name;
        EXPECT_EQ(Button->GetNumGlyphs(), Count) << C.Name;
        delete Whole.Form;
    }
}

// The expected pixels put the cut between alpha 127, which becomes the key, and alpha 128, whose
// colour is kept without its alpha.
TEST_F(GlyphDataTest, PngPixelsLessThanHalfOpaqueBecomeTheTransparentKey)
{
    const gfx::Surface S = glyphs::DecodePicture(AlphaPng);
    const gfx::Pixel K = glyphs::TransparentKey;
    EXPECT_EQ(S.Pixels(), (std::vector<gfx::Pixel>{0xFF0000, K, K, 0xFFFFFF}));
}

TEST_F(GlyphDataTest, PicturesThatMakeNoGlyphAreRefusedSayingWhy)
{
    // Only an EGlyphError is turned into its message. Any other exception escapes and fails the
    // test, and work that throws nothing gives "no error".
    auto Error = [](const std::function<void()>& Work) -> std::string {
        try {
            Work();
        } catch (const glyphs::EGlyphError& E) {
            return E.Message();
        }
        return "no error";
    };
    std::vector<uint8_t> Cut = gfx::EncodeBmp(Picture(4, 4, 1));
    // Cut down to 40 bytes, the file still starts as a BMP, so the error is that it cannot be read
    // rather than that it is not a BMP.
    Cut.resize(40);
    std::vector<uint8_t> Damaged = AlphaPng;
    // Flips one byte after the PNG signature, so the file is still taken for a PNG but cannot be
    // decoded.
    Damaged[60] ^= 0xFF;
    // Six equal pictures: one more than the five a glyph may hold.
    const std::vector<gfx::Surface> Six(6, Picture(2, 2, 1));
    struct Case {
        std::function<void()> Work;
        const char* Expected;
    };
    // With count 0, WriteGlyph assumes square pictures, so 12 / 2 gives 6, which is too many. A
    // width of 10 cannot be split into 3 equal pictures.
    const Case Cases[] = {
        {[] { glyphs::DecodePicture(std::vector<uint8_t>{'G', 'I', 'F', '8'}); }, "not a BMP or PNG file"},
        {[&] { glyphs::DecodePicture(Cut); }, "cannot read the picture (damaged, or of a kind not read)"},
        {[&] { glyphs::DecodePicture(Damaged); }, "cannot read the picture (damaged, or of a kind not read)"},
        {[] { glyphs::JoinStrip({Picture(4, 4, 1), Picture(4, 5, 2)}); },
         "picture 2 is 4 x 5, the first 4 x 4: the pictures of a strip have one size"},
        {[&] { glyphs::JoinStrip(Six); }, "a glyph has at most 5 pictures"},
        {[] { glyphs::WriteGlyph(Picture(10, 4, 1), 3); }, "a strip 10 pixels wide does not hold 3 pictures of one width"},
        {[] { glyphs::WriteGlyph(Picture(12, 2, 1), 6); }, "a glyph has 1 to 5 pictures"},
        {[] { glyphs::WriteGlyph(Picture(12, 2, 1), 0); },
         "a strip of 6 square pictures: a glyph has 1 to 5 (--count says how many it holds)"},
    };
    // Each message must match the expected text exactly.
    for (const Case& C : Cases) EXPECT_EQ(Error(C.Work), C.Expected);
}

} // namespace
