// SPDX-License-Identifier: MIT
// Button glyphs from arbitrary bytes: a strip read as form-file Glyph.Data (a byte count and a
// BMP file) or made of the given size and pixels, any glyph count, then any sequence of looks
// built, rebuilt and drawn with a caption. Slots must stay inside their list, and the shared
// cache must be gone once the glyph is.
#include "components/ButtonGlyph.h"
#include "components/GlyphList.h"

#include <cstdlib>
#include <string>

namespace {

constexpr gfx::Pixel Colours[] = {0xFFFFFF, 0x808080, 0x000000, 0x808000, 0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF};

bool FillStrip(TBitmap& B, const uint8_t* Data, size_t Size, size_t& At)
{
    if (Data[0] & 1) {
        const std::vector<uint8_t> Bytes(Data + At, Data + Size);
        At = Size;
        try {
            B.ReadBinaryData(Bytes);
        } catch (const Exception&) {
            return false;
        }
        return B.GetWidth() <= 256 && B.GetHeight() <= 256;
    }
    const int W = Data[1] % 81, H = Data[2] % 41;
    B.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) B.Pixels().Set(X, Y, Colours[At < Size ? Data[At++] % 8 : 0]);
    if (Data[0] & 2) B.SetTransparentColor(clWhite);
    if (Data[0] & 4) B.SetMonochrome(true);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 5) return 0;
    {
        TBitmap Strip;
        size_t At = 5;
        if (!FillStrip(Strip, Data, Size, At)) return 0;
        TButtonGlyph G;
        G.AssignSource(&Strip);
        G.SetGlyphCount(int8_t(Data[3]));
        TBitmap Target;
        Target.SetSize(40, 30);
        const std::string Caption(Data[4] % 4, 'W');
        for (size_t I = 0; I < 16 && I < Size; ++I) {
            const uint8_t B = Data[Size - 1 - I];
            const auto State = TFancyButtonState(B % 5);
            const int Slot = G.BuildStateImage(State, B & 8);
            if (Slot != -1 && (!G.GlyphList() || Slot >= G.GlyphList()->GetCount())) std::abort();
            G.Draw(Target.GetCanvas(), Rect(B % 7 - 3, 0, 40 - B % 11, 30), Point(B % 3 - 1, 0), Caption, State,
                   B & 16 ? clNone : clRed, 0);
        }
        if (G.GlyphList() && G.GlyphList()->UsedCount() > 5) std::abort();
    }
    if (TheGlyphCache) std::abort();
    return 0;
}
