// SPDX-License-Identifier: MIT
// The hint window: a control's hint text on the info-background colour with a thin frame,
// shown by the application beside the pointer.
#pragma once

#include "platform/vcl/popupwindow.h"

#include <memory>

class THintWindow : public PopupWindow {
public:
    THintWindow();
    ~THintWindow() override;

    // The window size AHint needs (at (0, 0)), wrapping lines at MaxWidth pixels.
    TRect CalcHintRect(int MaxWidth, const AnsiString& AHint);
    // Shows AHint with the window's client area at Rect (screen coordinates).
    void ActivateHint(const TRect& Rect, const AnsiString& AHint);
    void ReleaseHandle() { Hide(); }
    AnsiString GetCaption() const { return FCaption; }
    TFont* GetFont() const { return FFont.get(); }

protected:
    void Paint(HDC DC, const TRect& Client) override;

private:
    std::unique_ptr<TFont> FFont;
    AnsiString FCaption;
};
