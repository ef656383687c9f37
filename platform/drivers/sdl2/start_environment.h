// SPDX-License-Identifier: MIT
// What SDL and the libraries under it read from the environment while the video subsystem
// starts, put in place for that time only:
//  - XCOMPOSECACHE, naming our compose cache folder (compose_cache.h);
//  - DBUS_SESSION_BUS_ADDRESS, where no session bus can be had: libdbus would fork and exec
//    dbus-launch at every start (about 4 ms) only to fail, as there is none to run. SDL gives
//    up on D-Bus for good after one failure, so failing at once changes nothing else.
// The environment is not safe to change while another thread reads it: Sdl2Start makes these
// before the driver's thread exists and takes them back once it has ended.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drv {

// Names Name=Value for the guard's lifetime, then removes the name again, so nothing else the
// program starts or does sees it. A value already there is the user's: left as it is. An empty
// Value changes nothing.
class ScopedEnvSetting {
public:
    ScopedEnvSetting(const char* Name, const std::string& Value);
    ~ScopedEnvSetting();
    ScopedEnvSetting(const ScopedEnvSetting&) = delete;
    ScopedEnvSetting& operator=(const ScopedEnvSetting&) = delete;

private:
    std::string FName;
    bool FSet = false;
};

// What libdbus consults to find the session bus; FromProcess reads it, tests make their own.
struct SessionBusEnv {
    const char* Address = nullptr;     // DBUS_SESSION_BUS_ADDRESS
    const char* RuntimeDir = nullptr;  // XDG_RUNTIME_DIR: a bus socket there is used
    const char* Path = nullptr;        // PATH: dbus-launch is looked for here too
    std::string BinDir = "/usr/bin";   // where libdbus looks for dbus-launch first

    static SessionBusEnv FromProcess();
};

// True when asking for the session bus can only end in failure: no address is set, no bus
// socket is in the runtime folder, and no dbus-launch can be run to start one.
bool SessionBusUnreachable(const SessionBusEnv& Env);

// The settings above, made on construction (the compose cache folder is made then too, in the
// cache folder CacheName names: none without one) and taken back by End() or the destructor.
class StartEnvironment {
public:
    explicit StartEnvironment(std::string_view CacheName = {});
    ~StartEnvironment();
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;
    void End();

private:
    std::optional<ScopedEnvSetting> FComposeCache, FSessionBus;
};

} // namespace drv
