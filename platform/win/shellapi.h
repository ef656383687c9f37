// SPDX-License-Identifier: MIT
// How ShellExecuteA (declared in winuser.h) reaches the desktop: the "open" verb hands the text
// to the opener program (xdg-open) as one argument of an argument vector, never through a
// shell, and does not wait for it. Tests replace the spawn with a recorder.
#pragma once

#include "platform/win/winuser.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// ShellExecuteA's failure values (it returns them as an HINSTANCE, as the original does).
enum : int { SE_ERR_FNF = 2, SE_ERR_NOASSOC = 31 };

struct ShellHooks {
    // The opener; looked up on PATH unless it holds a '/'.
    std::string Opener = "xdg-open";
    // When set, gets the argument vector instead of it being spawned; returns success.
    std::function<bool(const std::vector<std::string>& Argv)> Spawn;
};
ShellHooks& GetShellHooks();

// The argument the opener gets for File (cp1252 in, UTF-8 out): File itself when it begins with
// a scheme ("https://", "mailto:") or is an absolute path; otherwise "http://" in front, so a
// bare web address opens as one and no text can pass for an option of the opener.
std::string OpenerArgument(std::string_view File);
