// SPDX-License-Identifier: MIT
#include "platform/win/winuser.h"

UserHooks& GetUserHooks()
{
    static UserHooks Hooks;
    return Hooks;
}

int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type)
{
    auto& Hook = GetUserHooks().MessageBox;
    return Hook ? Hook(Owner, Text ? Text : "", Caption ? Caption : "Error", Type) : 0;
}

BOOL GetCursorPos(POINT* P)
{
    auto& Hook = GetUserHooks().GetCursorPos;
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
    return TRUE;
}
