// SPDX-License-Identifier: MIT
// The program entry: the application object, the lookup window, the message loop.
#include "app/Program.h"

#include "platform/drivers/sdl2/sdl2_driver.h"
#include "platform/drivers/sdl2/start_environment.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/register.h"

#include <string>

int main(int argc, char** argv)
{
    // What the platform does before and after the entry point: the application object, the
    // display driver it will use, the classes forms are read with.
    InitApplication();
    // The display connection is made while the forms are read and the places loaded. What SDL
    // reads from the environment as it starts is put in place before its thread exists and
    // taken back on this thread once the driver is handed over.
    drv::KeepGlyphsBetweenStarts();
    drv::StartEnvironment StartEnv;
    TApplication::SetDriverFactory([&StartEnv] { return std::make_unique<drv::Sdl2Driver>(&StartEnv); }, true);
    RegisterVclClasses();
    std::string CommandLine;
    for (int I = 1; I < argc; ++I) CommandLine += (I > 1 ? " " : "") + std::string(argv[I]);
    int Result = WinMain(nullptr, nullptr, CommandLine.data(), SW_SHOWNORMAL);
    DoneApplication();
    return Result;
}
