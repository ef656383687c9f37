// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/sdl2_start.h"

#include "platform/drivers/sdl2/compose_cache.h"
#include "platform/drivers/sdl2/sdl2_driver.h"
#include "platform/drivers/sdl2/xft_dpi.h"
#include "platform/gfx/font_raster_cache.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace drv {

namespace {

// Without a runtime folder libwayland cannot reach a compositor by name, and says so on stderr
// each time SDL tries it (after X11 failed, once per attempt): there SDL is given its other
// drivers only. A driver the user names in SDL_VIDEODRIVER still wins over this.
void SkipUnreachableWayland()
{
    const char* Name = std::getenv("WAYLAND_DISPLAY");
    const char* RuntimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (std::getenv("WAYLAND_SOCKET") || (Name && Name[0] == '/') || (RuntimeDir && *RuntimeDir)) return;
    std::string Others;
    for (int I = 0; I < SDL_GetNumVideoDrivers(); ++I) {
        const char* Driver = SDL_GetVideoDriver(I);
        if (!Driver || std::strcmp(Driver, "wayland") == 0) continue;
        Others += (Others.empty() ? "" : ",") + std::string(Driver);
    }
    if (!Others.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, Others.c_str());
}

// Text drawn before or while the driver starts already comes from the kept glyphs.
void KeepGlyphs(std::string_view CacheName)
{
    if (CacheName.empty()) return;
    ComposeCacheEnv Env = ComposeCacheEnv::FromProcess();
    Env.Program = CacheName;
    gfx::SetFontRasterCacheDir(PrivateCacheDir(Env, "glyphs"));
}

} // namespace

Sdl2Start::Sdl2Start(std::string_view CacheName) : FEnvironment(CacheName)
{
    KeepGlyphs(CacheName);
    SkipUnreachableWayland();
    FThread = std::thread([this] {
        // On a Wayland desktop SDL may leave X aside, but the desktop's choice is still what
        // Xwayland's root window carries; without X there is nothing to read.
        int Ppi = 96;
        try {
            Ppi = ReadXftDpi();
        } catch (...) {
            // Out of memory for a line of resources: the default scale.
        }
        FPpiFound.set_value(Ppi);
        try {
            FDriver = std::make_unique<Sdl2Driver>();
        } catch (...) {
            FFailure = std::current_exception();
        }
    });
}

Sdl2Start::~Sdl2Start() { Finish(); }

void Sdl2Start::Finish()
{
    if (FThread.joinable()) FThread.join();
    FEnvironment.End();
}

int Sdl2Start::PixelsPerInch() const { return FPpi.get(); }

std::unique_ptr<Driver> Sdl2Start::Take()
{
    Finish();
    if (FFailure) std::rethrow_exception(FFailure);
    if (FTaken) throw std::logic_error("SDL2 driver: the started driver was taken already");
    FTaken = true;
    return std::move(FDriver);
}

} // namespace drv
