// SPDX-License-Identifier: MIT
// Fonts and text through FreeType and fontconfig (or glyphs they rendered at an earlier start). Text arrives as cp1252 bytes; each byte is
// mapped to its code point only for glyph lookup.
#pragma once

#include "platform/gfx/surface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct FontSpec {
    std::string Family = "MS Sans Serif";
    // Win32 LOGFONT convention at 96 DPI: negative = character (em) height in pixels,
    // positive = cell height (ascent + descent), 0 = a default of -11.
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const FontSpec&) const = default;
};

struct FontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;  // Ascent + Descent: the height of a line
    int InternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
    int UnderlineOffset = 1;     // top of the underline, in pixels below the baseline
    int UnderlineThickness = 1;
};

// A face at one size. Shared and cached: Font::Get with equal specs returns the same object.
// Family names resolve through fontconfig after a substitution table (Arial, MS Sans Serif,
// Tahoma -> Liberation Sans; Courier New -> Liberation Mono; Times New Roman -> Liberation Serif).
class Font {
public:
    static std::shared_ptr<Font> Get(const FontSpec& Description);
    // Lets go of the fonts kept for reuse (those in use live on): the next Get makes them anew,
    // from the glyph cache where one is set, as a new start would.
    static void ReleaseKept();
    virtual ~Font() = default;

    const FontSpec& Description() const { return FSpec; }
    virtual const FontMetrics& Metrics() const = 0;
    // Advance of each byte of Text (same length as Text); the sum is the text width.
    virtual std::vector<int> Advances(std::string_view Text) const = 0;
    int TextWidth(std::string_view Text) const;
    Size TextExtent(std::string_view Text) const { return {TextWidth(Text), Metrics().Height}; }
    // Draws a single line with its cell's top-left at (X, Y), blended over the surface in
    // Color; underline and strike-out drawn when the font has them. Clipped to Clip.
    virtual void Draw(Surface& Dst, int X, int Y, std::string_view Text, Pixel Color, const Rect& Clip) const = 0;

protected:
    explicit Font(FontSpec ASpec) : FSpec(std::move(ASpec)) {}
    FontSpec FSpec;
};

// ---- Multi-line layout, as DrawText formats it -----------------------------------------

enum TextFlags : uint32_t {
    tfTop = 0x0, tfLeft = 0x0, tfCenter = 0x1, tfRight = 0x2, tfVCenter = 0x4, tfBottom = 0x8,
    tfWordBreak = 0x10, tfSingleLine = 0x20, tfExpandTabs = 0x40, tfNoClip = 0x100,
    tfCalcRect = 0x400, tfNoPrefix = 0x800, tfEndEllipsis = 0x8000, tfHidePrefix = 0x100000,
};

struct TextLine {
    std::string Text;     // prefix '&' already removed
    int X = 0;            // left of the line within the layout box
    int Y = 0;            // top of the line within the layout box
    int Width = 0;
    int UnderlineIndex = -1;  // byte index of the accelerator character, or -1
};

struct TextLayout {
    std::vector<TextLine> Lines;
    Rect Bounds;  // the rectangle DT_CALCRECT would give, relative to the box's top-left
};

// Lays out Text in a box of BoxWidth x BoxHeight following Win32 DrawText rules: '&' prefixes
// (unless tfNoPrefix), CR LF / LF line breaks unless tfSingleLine, word breaks at spaces
// (a word longer than the box is broken), alignment, vertical centring for single lines.
TextLayout LayoutText(const Font& F, std::string_view Text, int BoxWidth, int BoxHeight, uint32_t Flags);
// Draws a layout with the box's top-left at (X, Y).
void DrawLayout(Surface& Dst, const Font& F, const TextLayout& L, int X, int Y, Pixel Color, const Rect& Clip);

} // namespace gfx
