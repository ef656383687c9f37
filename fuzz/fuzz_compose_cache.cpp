// SPDX-License-Identifier: MIT
// A file in the compose cache folder from arbitrary bytes: looking it over before the input
// method opens never reads past it, keeps a sound copy and never keeps one without libX11's
// header.
#include "platform/drivers/sdl2/compose_cache.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Scratch {
    std::string Root, File;
    drv::ComposeCacheEnv Env;
    Scratch()
    {
        char Template[] = "/tmp/tav-fuzz-compose-XXXXXX";
        if (!mkdtemp(Template)) std::abort();
        Root = Template;
        Env.XdgCacheHome = Root.c_str();
        Env.Program = "tavendor";
        Env.Uid = geteuid();
        Env.Privileged = false;
        Env.SetId = false;
        Env.SystemCache = Root + "/no-system-cache";
        const std::string Dir = drv::ComposeCacheDir(Env);
        if (Dir.empty()) std::abort();
        File = Dir + (std::endian::native == std::endian::little ? "/l4_030_fuzz" : "/b4_030_fuzz");
    }
    ~Scratch()
    {
        unlink(File.c_str());
        for (const std::string& D : {Root + "/tavendor/compose", Root + "/tavendor", Root}) rmdir(D.c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static Scratch S;
    FILE* F = std::fopen(S.File.c_str(), "wb");
    if (!F || std::fwrite(Data, 1, Size, F) != Size || std::fclose(F) != 0) std::abort();
    drv::ComposeCacheDir(S.Env);
    struct stat St;
    const bool Kept = stat(S.File.c_str(), &St) == 0;

    int32_t Head[7] = {};
    const bool Whole = Size >= sizeof Head;
    if (Whole) std::memcpy(Head, Data, sizeof Head);
    const bool Magic = Whole && std::memcmp(Data, std::endian::native == std::endian::little ? "XimC" : "CmiX", 4) == 0;
    const bool Sound = Magic && Head[1] == 4 && uint32_t(Head[6]) == Size;
    if (Kept && !Magic) std::abort();   // garbage would make libX11 complain at every start
    if (Sound && !Kept) std::abort();   // a good copy would be parsed again for nothing
    if (Magic && Head[1] != 4 && !Kept) std::abort();  // another version is not ours to judge
    unlink(S.File.c_str());
    return 0;
}
