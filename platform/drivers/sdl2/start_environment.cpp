// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/start_environment.h"

#include "platform/drivers/sdl2/compose_cache.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace drv {

// Puts in place, for the SDL start only, the environment variables SDL and its libraries read, and
// removes them afterwards. ScopedEnvSetting guards one name. SessionBusUnreachable decides whether
// the session bus can be found at all. StartEnvironment holds one guard for the compose cache
// folder and, only when no bus can be reached, one that gives libdbus an address it refuses at
// once. End drops both guards, so each variable leaves the environment at that point.
ScopedEnvSetting::ScopedEnvSetting(const char* Name, const std::string& Value) : FName(Name)
{
    // The name is only set when nothing was there and the call succeeded, so the destructor never
    // removes a value set by the user or by anyone else.
    if (!Value.empty() && !std::getenv(Name)) FSet = setenv(Name, Value.c_str(), 0) == 0;
}

ScopedEnvSetting::~ScopedEnvSetting()
{
    if (FSet) unsetenv(FName.c_str());
}

SessionBusEnv SessionBusEnv::FromProcess()
{
    SessionBusEnv E;
    E.Address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    E.RuntimeDir = std::getenv("XDG_RUNTIME_DIR");
    E.Path = std::getenv("PATH");
    return E;
}

namespace {

bool CanRun(const std::string& Dir, const char* Name)
{
    // An empty PATH entry is the current folder: with "/bin::/usr/bin" the middle entry tests
    // "./dbus-launch".
    const std::string File = (Dir.empty() ? std::string(".") : Dir) + "/" + Name;
    struct stat St;
    // The S_ISREG test rules out directories, which also pass an X_OK check.
    return stat(File.c_str(), &St) == 0 && S_ISREG(St.st_mode) && access(File.c_str(), X_OK) == 0;
}

} // namespace

bool SessionBusUnreachable(const SessionBusEnv& Env)
{
    if (Env.Address) return false;
    struct stat St;
    // An empty XDG_RUNTIME_DIR counts as unset.
    if (Env.RuntimeDir && *Env.RuntimeDir && stat((std::string(Env.RuntimeDir) + "/bus").c_str(), &St) == 0)
        return false;
    if (CanRun(Env.BinDir, "dbus-launch")) return false;
    // The search path as execvp walks it: its own default without PATH, an empty entry is the
    // current folder.
    std::string_view Path = Env.Path ? Env.Path : "/bin:/usr/bin";
    // For "/bin:/usr/bin" this tests "/bin", removes "/bin:", then tests "/usr/bin" and stops. A
    // trailing colon leaves an empty last entry, which tests the current folder.
    for (;;) {
        const size_t Colon = Path.find(':');
        if (CanRun(std::string(Path.substr(0, Colon)), "dbus-launch")) return false;
        if (Colon == std::string_view::npos) break;
        Path.remove_prefix(Colon + 1);
    }
    return true;
}

StartEnvironment::StartEnvironment(std::string_view CacheName)
{
    ComposeCacheEnv Cache = ComposeCacheEnv::FromProcess();
    Cache.Program = CacheName;
    // With no cache name the folder is empty, and the guard sets nothing.
    FComposeCache.emplace("XCOMPOSECACHE", ComposeCacheDir(Cache));
    // An address libdbus refuses without trying anything: it fails as the search would have.
    if (SessionBusUnreachable(SessionBusEnv::FromProcess())) FSessionBus.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

StartEnvironment::~StartEnvironment() { End(); }

void StartEnvironment::End()
{
    FComposeCache.reset();
    FSessionBus.reset();
}

} // namespace drv
