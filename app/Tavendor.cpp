// SPDX-License-Identifier: MIT
// The program entry: the application object, the lookup window, the message loop.
#include "app/Program.h"

#include "platform/drivers/sdl2/sdl2_start.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // The display starts on a thread of its own that allocates from the one heap: an arena of
    // its own would be resident memory kept for a thread that ends at once.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The display connection is made while the forms are read and the places loaded; the parsed
    // Compose table and the rendered glyphs are kept in the user's cache folder "tavendor".
    drv::Sdl2Start Display("tavendor");
    // Forms are read at the desktop's scale, which the start reads first of all.
    SetScreenLogPixelsSource([&Display] { return Display.PixelsPerInch(); });
    // What the platform does before and after the entry point: the application object, the
    // display driver it will use, the classes forms are read with.
    InitApplication();
    TApplication::SetDriverFactory([&Display] { return Display.Take(); }, true);
    RegisterVclClasses();
    std::string CommandLine;
    for (int I = 1; I < argc; ++I) CommandLine += (I > 1 ? " " : "") + std::string(argv[I]);
    int Result = WinMain(nullptr, nullptr, CommandLine.data(), SW_SHOWNORMAL);
    DoneApplication();
    return Result;
}
