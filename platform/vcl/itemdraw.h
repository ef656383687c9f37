// SPDX-License-Identifier: MIT
// The list box's and the combo box's default drawing of an item, for lines no OnDrawItem draws.
#pragma once

#include "platform/vcl/graphics.h"

// The canvas's brush behind the item's text, which stands a little in from the left.
void DrawItemText(TCanvas* Canvas, const TRect& Rect, const AnsiString& Text);
