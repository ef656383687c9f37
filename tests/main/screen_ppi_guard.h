// SPDX-License-Identifier: MIT
// Sets the screen's pixels per inch for a scope and forgets it after, so no test leaks its scale.
#pragma once

#include "platform/win/windows.h"

class ScreenPpiGuard {
public:
    explicit ScreenPpiGuard(int Ppi) { SetScreenLogPixels(Ppi); }
    ~ScreenPpiGuard() { SetScreenLogPixels(0); }
    ScreenPpiGuard(const ScreenPpiGuard&) = delete;
    ScreenPpiGuard& operator=(const ScreenPpiGuard&) = delete;
};
