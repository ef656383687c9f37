// SPDX-License-Identifier: MIT
// The program's entry point: start-up in a fixed order inside one exception guard, the
// message loop, and an exit code that is always 0.
#pragma once

#include "platform/win/winuser.h"

int WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
