// SPDX-License-Identifier: MIT
#include "components/ButtonGlyph.h"

// Clamps the look to the pictures the strip has. With two pictures, fbsDown becomes fbsUp and the
// pair is {0, 0}. With four, fbsExclusive's column 3 turns into 1, giving {3, 1}. With three, that
// column 3 is out of range and falls to 0.
std::pair<int, int> TButtonGlyph::LookOf(TFancyButtonState State) const
{
    if (State == fbsDown && GlyphCount() < 3) State = fbsUp;
    int Column = int(State);
    if (Column >= GlyphCount()) Column = 0;
    if (Column == 3) Column = 1;
    return {int(State), Column};
}

int TButtonGlyph::BuildStateImage(TFancyButtonState State, bool Rebuild)
{
    const auto [Look, Column] = LookOf(State);
    // Only fbsDisabled raises the disabled flag. Slot and column are those LookOf chose, so a
    // disabled button with fewer than five pictures takes column 0.
    return BuildImage(Look, Column, State == fbsDisabled, Rebuild);
}

void TButtonGlyph::CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                              UINT BiDiFlags, TPoint& GlyphPos, TRect& TextBounds)
{
    const TPoint ClientSize{Client.Width(), Client.Height()};
    const TPoint GlyphSize = PictureSize(Canvas);
    TPoint TextSize = CaptionSize(Canvas, Caption, ClientSize.X, BiDiFlags);
    // A non-empty caption is padded by ScaleToScreen(5) before centring, which widens its bounds.
    if (!Caption.empty()) TextSize.X += ScaleToScreen(5);
    TextBounds = Rect(0, 0, TextSize.X, TextSize.Y);
    // Integer division truncates toward zero: an image wider than the client starts left of it.
    GlyphPos.X = (ClientSize.X - GlyphSize.X + 1) / 2 + Client.Left;
    GlyphPos.Y = (ClientSize.Y - GlyphSize.Y + 1) / 2 + Client.Top;
    const TPoint TextPos{(ClientSize.X - TextSize.X + 1) / 2, (ClientSize.Y - TextSize.Y + 1) / 2};
    // Offset moves only the caption. A 16-pixel image in a 23-pixel client sits at (23 - 16 + 1) /
    // 2 = 4 from Client.Left, whatever Offset is.
    TextBounds = TextBounds.Offset(TextPos.X + Client.Left + Offset.X, TextPos.Y + Client.Top + Offset.Y);
}

void TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                        TFancyButtonState State, TColor ShadowColor, UINT BiDiFlags)
{
    TPoint GlyphPos;
    TRect TextBounds;
    CalcLayout(Canvas, Client, Offset, Caption, BiDiFlags, GlyphPos, TextBounds);
    const auto [Look, Column] = LookOf(State);
    DrawImage(Canvas, GlyphPos.X, GlyphPos.Y, Look, Column, State == fbsDisabled);
    DrawCaption(Canvas, Caption, TextBounds, State == fbsDisabled, ShadowColor, BiDiFlags);
}
