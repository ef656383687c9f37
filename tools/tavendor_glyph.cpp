// SPDX-License-Identifier: MIT
// tavendor-glyph: a fancy button's glyph from one's own pictures, as form text.
//   tavendor-glyph [--form] PICTURE...          the pictures (BMP or PNG, one size) side by side;
//                                                one file is a strip of its square pictures
//   tavendor-glyph [--form] --count N STRIP     one file holding a strip of N pictures
// Prints the Glyph.Data block to paste into the button's object in a form file (and the
// NumGlyphs line where the block alone would count the pictures otherwise), or with --form a
// whole form holding such a button, which tavendor-form shows. A picture that cannot be used
// gets one line on stderr naming it and exit code 1; a wrong command line the usage and 2.
#include "tools/glyph_data.h"

#include "platform/vcl/forms.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const Usage = "usage: tavendor-glyph [--form] PICTURE...\n"
                          "       tavendor-glyph [--form] --count N STRIP\n"
                          "PICTURE and STRIP are BMP or PNG files; a glyph has 1 to 5 pictures. One PICTURE\n"
                          "is a strip of as many square pictures as it holds (one if not square).\n";

// Pictures are small; anything larger is refused before it is read.
constexpr std::streamoff MaxPictureFile = 64 * 1024 * 1024;

struct Options {
    bool Form = false;
    int Count = 0;  // 0: one picture per file
    std::vector<std::string> Files;
};

bool ParseOptions(int argc, char** argv, Options& O)
{
    bool Plain = false;
    for (int I = 1; I < argc; ++I) {
        const std::string A = argv[I];
        if (!Plain && A == "--form" && !O.Form) {
            O.Form = true;
        } else if (!Plain && A == "--count" && I + 1 < argc && O.Count == 0) {
            const std::string V = argv[++I];
            auto [End, Ec] = std::from_chars(V.data(), V.data() + V.size(), O.Count);
            if (V.empty() || Ec != std::errc() || End != V.data() + V.size() || O.Count < 1 ||
                O.Count > glyphs::MaxPictures)
                return false;
        } else if (!Plain && A == "--") {
            Plain = true;
        } else if (A.empty() || (!Plain && A[0] == '-')) {
            return false;
        } else {
            O.Files.push_back(A);
        }
    }
    if (O.Files.empty() || O.Files.size() > size_t(glyphs::MaxPictures)) return false;
    return O.Count == 0 || O.Files.size() == 1;
}

std::vector<uint8_t> ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary | std::ios::ate);
    if (!In) throw glyphs::EGlyphError("cannot open");
    const std::streamoff Size = In.tellg();
    if (Size < 0 || Size > MaxPictureFile) throw glyphs::EGlyphError("too large for a picture");
    std::vector<uint8_t> Bytes(static_cast<size_t>(Size));
    In.seekg(0);
    if (!In.read(reinterpret_cast<char*>(Bytes.data()), Size)) throw glyphs::EGlyphError("cannot read");
    return Bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    Options O;
    if (!ParseOptions(argc, argv, O)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    InitApplication();
    int Result = 1;
    std::string Current;
    try {
        std::vector<gfx::Surface> Pictures;
        for (const std::string& File : O.Files) {
            Current = File;
            Pictures.push_back(glyphs::DecodePicture(ReadFile(File)));
        }
        Current.clear();
        const gfx::Surface Strip = glyphs::JoinStrip(Pictures);
        // One file without --count is a strip of as many square pictures as it holds.
        const int Count = O.Count ? O.Count : Pictures.size() > 1 ? int(Pictures.size()) : 0;
        const glyphs::GlyphText Text = glyphs::WriteGlyph(Strip, Count);
        std::fputs(O.Form ? Text.Form.c_str() : (Text.Block + Text.NumGlyphs).c_str(), stdout);
        Result = std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const Exception& E) {
        if (Current.empty())
            std::fprintf(stderr, "tavendor-glyph: %s\n", E.Message().c_str());
        else
            std::fprintf(stderr, "tavendor-glyph: %s: %s\n", Current.c_str(), E.Message().c_str());
    }
    DoneApplication();
    return Result;
}
