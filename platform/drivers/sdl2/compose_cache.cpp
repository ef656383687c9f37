// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/compose_cache.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace drv {

namespace {

bool Exists(const std::string& Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0;
}

// A folder of ours that no one else may write to; a link or anything else is refused.
bool MakePrivateDir(const std::string& Path, uid_t Uid)
{
    if (mkdir(Path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat St;
    return lstat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode) && St.st_uid == Uid && (St.st_mode & 022) == 0;
}

} // namespace

ComposeCacheEnv ComposeCacheEnv::FromProcess()
{
    ComposeCacheEnv E;
    E.ComposeCache = std::getenv("XCOMPOSECACHE");
    E.XdgCacheHome = std::getenv("XDG_CACHE_HOME");
    E.Home = std::getenv("HOME");
    E.Uid = geteuid();
    E.SetId = getuid() != E.Uid || getgid() != getegid();
    E.Privileged = E.Uid == 0 || E.SetId;
    return E;
}

std::string ComposeCacheDir(const ComposeCacheEnv& Env)
{
    if (Env.ComposeCache || Env.Privileged || Exists(Env.SystemCache)) return {};
    const bool HaveHome = Env.Home && Env.Home[0] == '/';
    if (HaveHome && Exists(std::string(Env.Home) + "/.compose-cache")) return {};
    return PrivateCacheDir(Env, "compose");
}

std::string PrivateCacheDir(const ComposeCacheEnv& Env, const char* Name)
{
    if (Env.SetId) return {};
    // The cache base must be absolute; a relative one is ignored, as for any XDG folder.
    const bool HaveHome = Env.Home && Env.Home[0] == '/';
    std::string Base;
    if (Env.XdgCacheHome && Env.XdgCacheHome[0] == '/')
        Base = Env.XdgCacheHome;
    else if (HaveHome)
        Base = std::string(Env.Home) + "/.cache";
    else
        return {};
    // The cache base itself may be shared (it is the user's choice); only our folders are checked.
    if (mkdir(Base.c_str(), 0700) != 0 && errno != EEXIST) return {};
    std::string Ours = Base + "/tavendor", Dir = Ours + "/" + Name;
    if (!MakePrivateDir(Ours, Env.Uid) || !MakePrivateDir(Dir, Env.Uid)) return {};
    return Dir;
}

} // namespace drv
