// SPDX-License-Identifier: MIT
// The screen's pixels per inch for the length of a scope, back to the default after it.
#pragma once

#include "platform/win/windows.h"

class ScreenDpiScope {
public:
    explicit ScreenDpiScope(int Ppi) { SetScreenLogPixels(Ppi); }
    ~ScreenDpiScope() { SetScreenLogPixels(0); }
    ScreenDpiScope(const ScreenDpiScope&) = delete;
    ScreenDpiScope& operator=(const ScreenDpiScope&) = delete;
};
