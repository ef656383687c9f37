// SPDX-License-Identifier: MIT
// The way a program starts the SDL2 driver: on a thread of its own, so that the program reads
// its forms while SDL connects to the display, with what SDL reads from the process put in
// place for the start alone (start_environment.h; SDL's video drivers without an unreachable
// Wayland). The environment is set before the thread exists and taken back by the thread that
// takes the driver, once the start has ended, whether it succeeded or not: it is never changed
// while another thread may read it. Make and take it on the program's main thread.
// Before SDL, the thread reads the screen's pixels per inch as the desktop sets it (Xft.dpi):
// the program reads its forms at that scale while SDL is still connecting.
#pragma once

#include "platform/drivers/driver.h"
#include "platform/drivers/sdl2/start_environment.h"

#include <exception>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

namespace drv {

class Sdl2Start {
public:
    // CacheName names the program's per-user cache folder ($XDG_CACHE_HOME/CacheName, else
    // ~/.cache/CacheName), where the parsed Compose table and rendered glyphs are kept between
    // starts; a program that names none keeps nothing.
    explicit Sdl2Start(std::string_view CacheName = {});
    // A driver never taken is waited for and ended here.
    ~Sdl2Start();
    Sdl2Start(const Sdl2Start&) = delete;
    Sdl2Start& operator=(const Sdl2Start&) = delete;

    // Waits for the start to end and hands the driver over; throws what the start threw
    // (std::runtime_error naming the display that was tried), at every call after that too.
    std::unique_ptr<Driver> Take();
    // The screen's pixels per inch (Xft.dpi on X11): waits for the start's first step only,
    // not for SDL. 96 where it cannot be read (no display, a Wayland desktop without X).
    int PixelsPerInch() const;

private:
    void Finish();

    StartEnvironment FEnvironment;
    std::promise<int> FPpiFound;      // set by the start's thread before SDL starts
    std::shared_future<int> FPpi = FPpiFound.get_future().share();
    std::unique_ptr<Driver> FDriver;  // written by the start's thread until it is joined
    std::exception_ptr FFailure;      // likewise
    bool FTaken = false;
    std::thread FThread;
};

} // namespace drv
