// SPDX-License-Identifier: MIT
// GDI text output: metrics, TextOut, ExtTextOut and DrawText over the gfx font engine.
#include "platform/win/gdi_internal.h"

#include <cstring>

namespace gdi {

// The face is looked up once and cached in the font object, so later calls reuse it. With no DC or
// no selected font, the stock system font is used.
const gfx::Font& FaceOf(HDC DC)
{
    HFONT F = DC && DC->Font ? DC->Font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (!F->Face) F->Face = gfx::Font::Get(F->Description);
    return *F->Face;
}

} // namespace gdi

namespace {

// A null text gives an empty view. A negative Count means the text ends at its first NUL.
// Otherwise exactly Count bytes are taken, embedded NULs included.
std::string_view TextOf(LPCSTR Text, int Count)
{
    if (!Text) return {};
    if (Count < 0) return Text;
    return {Text, size_t(Count)};
}

// Fills with the DC's background colour, but clipped by the Clip passed in, which callers may have
// narrowed below the DC's own clip.
void FillBackground(HDC DC, gfx::Surface& S, const gfx::Rect& R, const gfx::Rect& Clip)
{
    gfx::FillRect(S, R, ColorRefToPixel(DC->BkColor), Clip);
}

} // namespace

BOOL GetTextMetricsA(HDC DC, TEXTMETRICA* Metrics)
{
    if (!DC || !Metrics) return FALSE;
    const gfx::Font& F = gdi::FaceOf(DC);
    const gfx::FontMetrics& M = F.Metrics();
    *Metrics = {};
    Metrics->tmHeight = M.Height;
    Metrics->tmAscent = M.Ascent;
    Metrics->tmDescent = M.Descent;
    Metrics->tmInternalLeading = M.InternalLeading;
    Metrics->tmAveCharWidth = M.AveCharWidth;
    Metrics->tmMaxCharWidth = M.MaxCharWidth;
    Metrics->tmWeight = F.Description().Bold ? FW_BOLD : FW_NORMAL;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC DC, LPCSTR Text, int Count, SIZE* Size)
{
    // A negative Count is refused here, unlike in TextOf, so this never measures up to a NUL. Null
    // text with Count 0 gives the extent of empty text.
    if (!DC || !Size || (!Text && Count > 0) || Count < 0) return FALSE;
    const gfx::Size E = gdi::FaceOf(DC).TextExtent(TextOf(Text, Count));
    *Size = {E.Width, E.Height};
    return TRUE;
}

BOOL TextOutA(HDC DC, int X, int Y, LPCSTR Text, int Count)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || Count < 0 || (!Text && Count > 0)) return FALSE;
    const gfx::Font& F = gdi::FaceOf(DC);
    const std::string_view T = TextOf(Text, Count);
    const gfx::Point P = gdi::DevicePoint(DC, X, Y);
    // The opaque background covers the measured text width and one line height from the device
    // point, and the glyphs are drawn over it.
    if (DC->BkMode == OPAQUE) FillBackground(DC, *S, {P.X, P.Y, P.X + F.TextWidth(T), P.Y + F.Metrics().Height}, DC->Clip);
    F.Draw(*S, P.X, P.Y, T, ColorRefToPixel(DC->TextColor), DC->Clip);
    return TRUE;
}

BOOL ExtTextOutA(HDC DC, int X, int Y, UINT Options, const RECT* R, LPCSTR Text, UINT Count, const int* Dx)
{
    gfx::Surface* S = DC ? DC->Surface() : nullptr;
    if (!S || (!Text && Count > 0)) return FALSE;
    const gfx::Font& F = gdi::FaceOf(DC);
    const std::string_view T = TextOf(Text, int(Count));
    const gfx::Point P = gdi::DevicePoint(DC, X, Y);
    const gfx::Rect Box = R ? gdi::DeviceRect(DC, ToGfx(*R)) : gfx::Rect{};
    gfx::Rect Clip = DC->Clip;
    // ETO_CLIPPED narrows the clip to the rectangle for the glyphs and for the BkMode background.
    if ((Options & ETO_CLIPPED) && R) Clip = Clip.Intersect(Box);

    std::vector<int> Advances = F.Advances(T);
    // Dx replaces the font's advances with one entry per byte. Width is their sum: for example, Dx
    // {5,6,7} gives a background 18 pixels wide.
    if (Dx) Advances.assign(Dx, Dx + T.size());
    int Width = 0;
    for (int A : Advances) Width += A;

    // The ETO_OPAQUE fill is clipped only by the DC, so it covers the whole rectangle even without
    // ETO_CLIPPED.
    if ((Options & ETO_OPAQUE) && R) FillBackground(DC, *S, Box, DC->Clip);
    else if (DC->BkMode == OPAQUE) FillBackground(DC, *S, {P.X, P.Y, P.X + Width, P.Y + F.Metrics().Height}, Clip);

    const gfx::Pixel Color = ColorRefToPixel(DC->TextColor);
    if (!Dx) {
        F.Draw(*S, P.X, P.Y, T, Color, Clip);
        return TRUE;
    }
    // With Dx, each byte is drawn alone, and the pen then moves by that byte's own Dx value.
    int PenX = P.X;
    for (size_t I = 0; I < T.size(); ++I) {
        F.Draw(*S, PenX, P.Y, T.substr(I, 1), Color, Clip);
        PenX += Advances[I];
    }
    return TRUE;
}

int DrawTextA(HDC DC, LPCSTR Text, int Count, RECT* R, UINT Format)
{
    if (!DC || !R) return 0;
    const gfx::Font& F = gdi::FaceOf(DC);
    const std::string_view T = TextOf(Text, Count < 0 ? -1 : Count);
    const gfx::Rect Box = ToGfx(*R);
    const gfx::TextLayout L = gfx::LayoutText(F, T, Box.Width(), Box.Height(), Format);
    const int LineHeight = F.Metrics().Height;

    // DT_CALCRECT keeps left and top, resizes R to the layout and returns its height without
    // drawing, so it needs no surface.
    if (Format & DT_CALCRECT) {
        R->right = R->left + L.Bounds.Width();
        R->bottom = R->top + L.Bounds.Height();
        return L.Bounds.Height();
    }
    gfx::Surface* S = DC->Surface();
    if (!S) return 0;
    const gfx::Rect Dev = gdi::DeviceRect(DC, Box);
    const gfx::Rect Clip = (Format & DT_NOCLIP) ? DC->Clip : DC->Clip.Intersect(Dev);
    // The background is filled line by line under the laid-out text, not over the whole rectangle.
    if (DC->BkMode == OPAQUE)
        for (const gfx::TextLine& Line : L.Lines)
            FillBackground(DC, *S, gfx::Rect::FromSize(Dev.Left + Line.X, Dev.Top + Line.Y, Line.Width, LineHeight), Clip);
    gfx::DrawLayout(*S, F, L, Dev.Left, Dev.Top, ColorRefToPixel(DC->TextColor), Clip);

    // Centred or bottom-aligned single lines report how far down the text ends.
    if ((Format & DT_SINGLELINE) && (Format & (DT_VCENTER | DT_BOTTOM)) && !L.Lines.empty())
        return L.Lines.back().Y + LineHeight;
    return L.Bounds.Height();
}

int DrawEngravedTextA(HDC DC, LPCSTR Text, int Count, RECT* R, UINT Format)
{
    if (!DC || !R) return 0;
    RECT Lit = *R;
    // The highlight echo sits one pixel of the classic look right and down.
    const int Step = DevicePixelFactor(DC);
    // The highlight copy is drawn first, one classic pixel right and down (2,2 at factor 2). The
    // shadow copy at R goes over it. The DC is left with the shadow text colour.
    OffsetRect(&Lit, Step, Step);
    SetTextColor(DC, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(DC, Text, Count, &Lit, Format);
    SetTextColor(DC, GetSysColor(COLOR_BTNSHADOW));
    return DrawTextA(DC, Text, Count, R, Format);
}
