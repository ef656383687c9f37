// SPDX-License-Identifier: MIT
// A place for libX11's parsed copy of the Compose table. Opening the X input method parses the
// system's Compose file (about 50 M instructions, most of a bare window's start-up) unless
// libX11 finds a cache: the folder named by XCOMPOSECACHE, else the system's, else
// ~/.compose-cache. A stock system has none of them, so a user without one gets a folder in the
// program's own cache folder, when the program names one (Sdl2Start); libX11 checks by itself
// that a cached copy still matches the Compose file, so the table and what dead keys do are
// unchanged.
#pragma once

#include <string>
#include <sys/types.h>

namespace drv {

// What the choice depends on; FromProcess reads it (all but Program), tests make their own.
struct ComposeCacheEnv {
    std::string Program;  // the program's per-user cache folder name; empty: the program keeps none
    const char* ComposeCache = nullptr;  // XCOMPOSECACHE
    const char* XdgCacheHome = nullptr;
    const char* Home = nullptr;
    uid_t Uid = 0;
    bool Privileged = true;  // root or set-id: libX11 keeps no cache for such a process
    bool SetId = true;       // set-user-id or set-group-id: keeps no cache of ours either
    std::string SystemCache = "/var/cache/libx11/compose";

    static ComposeCacheEnv FromProcess();
};

// The folder to name in XCOMPOSECACHE while the input method opens (start_environment.h):
// "compose" in the program's cache folder, made (mode 0700) when missing; empty when libX11 has
// a cache already, will not keep one, the program keeps none, or no safe folder can be had
// (then everything stays as it was). Damaged copies in our folder are removed, so that libX11
// writes them anew.
std::string ComposeCacheDir(const ComposeCacheEnv& Env);

// The folder Name in the program's cache folder ($XDG_CACHE_HOME/Program, else
// ~/.cache/Program), both made (mode 0700) when missing; empty when the program names none (or
// a name that is no single folder name) or no safe folder can be had (not for a set-id process).
std::string PrivateCacheDir(const ComposeCacheEnv& Env, const char* Name);

} // namespace drv
