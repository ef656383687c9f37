// SPDX-License-Identifier: MIT
#include "platform/win/winuser.h"

#include "platform/base/strconsts.h"

#include <cstdio>

UserHooks& GetUserHooks()
{
    static UserHooks Hooks;
    return Hooks;
}

int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type)
{
    auto& Hook = GetUserHooks().MessageBox;
    // The hook always gets non-null text, and the default caption when none was given.
    if (Hook) return Hook(Owner, Text ? Text : "", Caption ? Caption : PlatformText::SMsgBoxCaption, Type);
    return MessageBoxToConsole(Text, Caption);
}

// An empty caption prints the text alone, while a null caption falls back to the default one. The
// result is always IDOK, as if the user had pressed OK.
int MessageBoxToConsole(LPCSTR Text, LPCSTR Caption)
{
    // No windows to show it in (no display): the message still reaches the user.
    if (Caption && !*Caption)
        std::fprintf(stderr, "%s\n", Text ? Text : "");
    else
        std::fprintf(stderr, "%s: %s\n", Caption ? Caption : PlatformText::SMsgBoxCaption, Text ? Text : "");
    return IDOK;
}

BOOL GetCursorPos(POINT* P)
{
    auto& Hook = GetUserHooks().GetCursorPos;
    // Without a hook there is no cursor to ask, so the call fails and P is left as it was.
    if (!P || !Hook) return FALSE;
    return Hook(P);
}

HWND GetCapture()
{
    auto& Hook = GetUserHooks().GetCapture;
    return Hook ? Hook() : nullptr;
}

BOOL MessageBeep(UINT Type)
{
    if (auto& Hook = GetUserHooks().Beep) Hook(Type);
    // Success is reported whether or not a hook made a sound.
    return TRUE;
}
