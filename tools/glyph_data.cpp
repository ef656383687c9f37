// SPDX-License-Identifier: MIT
#include "tools/glyph_data.h"

#include "components/FancyButton.h"
#include "platform/gfx/image.h"
#include "platform/rtl/streaming.h"
#include "platform/vcl/forms.h"

#include <memory>

namespace glyphs {

namespace {

bool StartsWith(std::span<const uint8_t> Bytes, std::initializer_list<uint8_t> Signature)
{
    if (Bytes.size() < Signature.size()) return false;
    size_t I = 0;
    for (uint8_t B : Signature)
        if (Bytes[I++] != B) return false;
    return true;
}

// The lines of Text from the first that begins (after blanks) with Head up to the first that
// ends with Last (the same line when Last is 0), inclusive; empty when there is none.
std::string Lines(const std::string& Text, const std::string& Head, char Last = 0)
{
    size_t At = 0;
    for (;;) {
        if (At >= Text.size()) return {};
        const size_t Start = Text.find_first_not_of(' ', At);
        if (Start != std::string::npos && Text.compare(Start, Head.size(), Head) == 0) break;
        const size_t Next = Text.find('\n', At);
        if (Next == std::string::npos) return {};
        At = Next + 1;
    }
    for (size_t From = At;;) {
        const size_t Next = Text.find('\n', From);
        if (Next == std::string::npos) return {};
        if (Last == 0 || Text[Next - 1] == Last) return Text.substr(At, Next + 1 - At);
        From = Next + 1;
    }
}

} // namespace

gfx::Surface DecodePicture(std::span<const uint8_t> Bytes)
{
    std::optional<gfx::Surface> S;
    if (StartsWith(Bytes, {'B', 'M'}))
        S = gfx::DecodeBmp(Bytes);
    else if (StartsWith(Bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        S = gfx::DecodePng(Bytes, TransparentKey);
    else
        throw EGlyphError("not a BMP or PNG file");
    if (!S || S->Empty()) throw EGlyphError("cannot read the picture (damaged, or of a kind not read)");
    return std::move(*S);
}

gfx::Surface JoinStrip(const std::vector<gfx::Surface>& Pictures)
{
    if (Pictures.empty()) throw EGlyphError("no picture");
    if (Pictures.size() == 1) return Pictures.front();
    if (Pictures.size() > size_t(MaxPictures))
        throw EGlyphError("a glyph has at most " + std::to_string(MaxPictures) + " pictures");
    const int W = Pictures.front().Width(), H = Pictures.front().Height();
    gfx::Surface Strip(W * int(Pictures.size()), H);
    for (size_t N = 0; N < Pictures.size(); ++N) {
        const gfx::Surface& P = Pictures[N];
        if (P.Width() != W || P.Height() != H)
            throw EGlyphError("picture " + std::to_string(N + 1) + " is " + std::to_string(P.Width()) + " x " +
                              std::to_string(P.Height()) + ", the first " + std::to_string(W) + " x " +
                              std::to_string(H) + ": the pictures of a strip have one size");
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) Strip.Set(int(N) * W + X, Y, P.At(X, Y));
    }
    return Strip;
}

GlyphText WriteGlyph(const gfx::Surface& Strip, int Count)
{
    if (Count < 0 || Count > MaxPictures)
        throw EGlyphError("a glyph has 1 to " + std::to_string(MaxPictures) + " pictures");
    // Unsaid, a strip counts as square pictures, as the button counts them; more than a glyph
    // holds would silently become one picture.
    if (Count == 0 && Strip.Height() > 0 && Strip.Width() % Strip.Height() == 0 &&
        Strip.Width() / Strip.Height() > MaxPictures)
        throw EGlyphError("a strip of " + std::to_string(Strip.Width() / Strip.Height()) +
                          " square pictures: a glyph has 1 to " + std::to_string(MaxPictures) +
                          " (--count says how many it holds)");
    if (Count > 0 && Strip.Width() % Count != 0)
        throw EGlyphError("a strip " + std::to_string(Strip.Width()) + " pixels wide does not hold " +
                          std::to_string(Count) + " pictures of one width");
    // The form as a designer would write it: a button given the strip, written back.
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetName("GlyphForm");
    auto* Button = new TFancyButton(Form.get());
    Button->SetName("FancyButton1");
    Button->SetParent(Form.get());
    TBitmap Bitmap;
    Bitmap.Pixels() = Strip;
    Button->SetGlyph(&Bitmap);
    if (Count > 0) Button->SetNumGlyphs(Count);
    Count = Button->GetNumGlyphs();
    GlyphText Out;
    Out.Form = WriteFormText(WriteComponent(Form.get()));
    Out.Block = Lines(Out.Form, "Glyph.Data = {", '}');
    // What a button makes of the block alone, read as a form file gives it.
    FormObject Alone{.Name = "Probe", .ClassName = "TFancyButton"};
    Alone.Properties = ParseFormText("object P: TFancyButton\n" + Out.Block + "end\n").Properties;
    TFancyButton Reread(nullptr);
    TReader Reader(&Reread);
    Reader.ReadRootComponent(Alone);
    if (Reread.GetNumGlyphs() != Count) Out.NumGlyphs = Lines(Out.Form, "NumGlyphs = ");
    return Out;
}

} // namespace glyphs
