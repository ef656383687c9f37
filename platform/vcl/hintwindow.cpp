// SPDX-License-Identifier: MIT
#include "platform/vcl/hintwindow.h"

namespace {
// The text wraps at the rectangle's width, and an ampersand is drawn as it is rather than as an
// accelerator prefix.
constexpr UINT HintTextFlags = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;
// Between the frame and the text, at the screen's scale.
int MarginX() { return ScaleToScreen(4); }
int MarginY() { return ScaleToScreen(2); }
} // namespace

THintWindow::THintWindow() : PopupWindow(drv::WindowKind::Popup), FFont(std::make_unique<TFont>())
{
    FFont->SetName("MS Sans Serif");
    FFont->SetColor(clInfoText);
}

THintWindow::~THintWindow() = default;

TRect THintWindow::CalcHintRect(int MaxWidth, const AnsiString& AHint)
{
    // The text is measured on a 1 by 1 scratch surface, so no window is needed yet.
    gfx::Surface Scratch(1, 1);
    HDC DC = CreateSurfaceDC(&Scratch);
    HGDIOBJ Old = SelectObject(DC, FFont->GetHandle());
    RECT R{0, 0, MaxWidth, 0};
    DrawTextA(DC, AHint.c_str(), -1, &R, HintTextFlags | DT_CALCRECT);
    // The previous object goes back into the DC before DeleteDC, because the font handle belongs
    // to FFont.
    SelectObject(DC, Old);
    DeleteDC(DC);
    // A 100 by 26 text with margins of 4 and 2 gives {0, 0, 108, 30}.
    return {0, 0, int(R.right) + 2 * MarginX(), int(R.bottom) + 2 * MarginY()};
}

void THintWindow::ActivateHint(const TRect& Rect, const AnsiString& AHint)
{
    // The caption is stored before the window is shown, so its paint draws the new text.
    FCaption = AHint;
    ShowAt(Rect);
}

void THintWindow::Paint(HDC DC, const TRect& Client)
{
    RECT R{Client.Left, Client.Top, Client.Right, Client.Bottom};
    HBRUSH Back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(DC, &R, Back);
    DeleteObject(Back);
    FrameRect(DC, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
    HGDIOBJ Old = SelectObject(DC, FFont->GetHandle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, ColorToRGB(FFont->GetColor()));
    // The text is inset by the same margins CalcHintRect added, so it wraps at the width that was
    // measured.
    RECT Text{R.left + MarginX(), R.top + MarginY(), R.right - MarginX(), R.bottom - MarginY()};
    DrawTextA(DC, FCaption.c_str(), -1, &Text, HintTextFlags);
    SelectObject(DC, Old);
}
