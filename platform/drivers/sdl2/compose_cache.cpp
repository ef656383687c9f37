// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/compose_cache.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

// libX11 writes a cache file only where none exists and, finding one broken, says so and parses
// the Compose file at every start. A damaged copy in our folder (cut short by a crash, or
// overwritten) is therefore removed before the input method opens, so the next parse writes it
// anew. Its header: a magic number, the format version and, in the seventh word, the size of
// the whole file, in the writer's byte order (the file name starts with 'l' or 'b' for it).
// A header of another version is left alone: we cannot judge it.
bool BrokenComposeCache(int Fd, off_t FileSize)
{
    constexpr int32_t Magic = 'X' | 'i' << 8 | 'm' << 16 | 'C' << 24, KnownVersion = 4;
    int32_t Head[7];
    if (FileSize < off_t(sizeof Head) || pread(Fd, Head, sizeof Head, 0) != ssize_t(sizeof Head)) return true;
    if (Head[0] != Magic) return true;
    return Head[1] == KnownVersion && off_t(uint32_t(Head[6])) != FileSize;
}

void DropBrokenCaches(const std::string& Dir)
{
    const char Order = std::endian::native == std::endian::little ? 'l' : 'b';
    DIR* D = opendir(Dir.c_str());
    if (!D) return;
    const int DirFd = dirfd(D);
    while (const dirent* E = readdir(D)) {
        // Only the files this machine's libX11 would read; a link is no copy of ours.
        if (E->d_name[0] != Order) continue;
        const int Fd = openat(DirFd, E->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (Fd < 0) continue;
        struct stat St;
        const bool Broken = fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && BrokenComposeCache(Fd, St.st_size);
        close(Fd);
        if (Broken) unlinkat(DirFd, E->d_name, 0);
    }
    closedir(D);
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
    if (Env.Program.empty() || Env.ComposeCache || Env.Privileged || Exists(Env.SystemCache)) return {};
    const bool HaveHome = Env.Home && Env.Home[0] == '/';
    if (HaveHome && Exists(std::string(Env.Home) + "/.compose-cache")) return {};
    std::string Dir = PrivateCacheDir(Env, "compose");
    if (!Dir.empty()) DropBrokenCaches(Dir);
    return Dir;
}

std::string PrivateCacheDir(const ComposeCacheEnv& Env, const char* Name)
{
    if (Env.SetId || Env.Program.empty() || Env.Program == "." || Env.Program == ".." ||
        Env.Program.find('/') != std::string::npos)
        return {};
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
    std::string Ours = Base + "/" + Env.Program, Dir = Ours + "/" + Name;
    if (!MakePrivateDir(Ours, Env.Uid) || !MakePrivateDir(Dir, Env.Uid)) return {};
    return Dir;
}

} // namespace drv
