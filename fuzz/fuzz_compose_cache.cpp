// SPDX-License-Identifier: MIT
// The look over the compose cache folder before the input method opens, on a folder whose
// files are made from arbitrary bytes. What is checked is known from how each file was made,
// not from the rule the look applies:
//  - the file of arbitrary bytes is removed or kept as it was, never changed;
//  - a sound copy (libX11's header of the known version, its size right) is kept as it was;
//  - the same copy cut short, as a crash while libX11 writes it leaves it, is removed;
//  - a copy of another format version, a file of the other byte order, a link to a file
//    outside the folder, a FIFO and a folder are left alone, and no look follows the link,
//    changes the file it names, or blocks on the FIFO.
#include "platform/drivers/sdl2/compose_cache.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr bool Little = std::endian::native == std::endian::little;

struct Scratch {
    std::string Root, Dir, Outside;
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
        Dir = drv::ComposeCacheDir(Env);
        if (Dir.empty()) std::abort();
        Outside = Root + "/outside";
        // Named as this machine's libX11 names its copies, so only the kind of file protects them.
        const std::string Order = Little ? "/l" : "/b";
        if (mkfifo((Dir + Order + "4_fifo").c_str(), 0600) != 0 || mkdir((Dir + Order + "4_folder").c_str(), 0700) != 0 ||
            symlink(Outside.c_str(), (Dir + Order + "4_link").c_str()) != 0)
            std::abort();
    }
    ~Scratch()
    {
        const std::string Order = Little ? "/l" : "/b";
        for (const char* Name : {"4_fifo", "4_link", "4_fuzz", "4_sound", "4_cut", "4_version"})
            unlink((Dir + Order + Name).c_str());
        unlink((Dir + (Little ? "/b" : "/l") + "4_fuzz").c_str());
        rmdir((Dir + Order + "4_folder").c_str());
        unlink(Outside.c_str());
        for (const std::string& D : {Dir, Root + "/tavendor", Root}) rmdir(D.c_str());
    }
    std::string Ours(const char* Name) const { return Dir + (Little ? "/l" : "/b") + Name; }
    std::string Foreign(const char* Name) const { return Dir + (Little ? "/b" : "/l") + Name; }
};

void Write(const std::string& Path, const Bytes& B)
{
    FILE* F = std::fopen(Path.c_str(), "wb");
    if (!F || (!B.empty() && std::fwrite(B.data(), 1, B.size(), F) != B.size()) || std::fclose(F) != 0) std::abort();
}

bool Exists(const std::string& Path)
{
    struct stat St;
    return lstat(Path.c_str(), &St) == 0;
}

bool Holds(const std::string& Path, const Bytes& B)
{
    FILE* F = std::fopen(Path.c_str(), "rb");
    if (!F) return false;
    Bytes Got(B.size() + 1);
    const size_t N = std::fread(Got.data(), 1, Got.size(), F);
    std::fclose(F);
    return N == B.size() && (N == 0 || std::memcmp(Got.data(), B.data(), N) == 0);
}

// A copy as libX11 writes it: its magic, the format version, five words, the size of the whole
// file in the seventh word, then anything.
Bytes CacheCopy(int32_t Version, const uint8_t* Body, size_t Size)
{
    Bytes B(28 + Size);
    const int32_t Head[7] = {'X' | 'i' << 8 | 'm' << 16 | 'C' << 24, Version, 0, 0, 0, 0, int32_t(B.size())};
    std::memcpy(B.data(), Head, sizeof Head);
    if (Size) std::memcpy(B.data() + 28, Body, Size);
    return B;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static Scratch S;
    const Bytes Raw(Data, Data + Size);
    const Bytes Sound = CacheCopy(4, Data, Size);
    Bytes Cut = Sound;
    Cut.resize(Size ? Data[0] % Cut.size() : 0);
    int32_t OtherVersion = 5;
    if (Size >= 5) std::memcpy(&OtherVersion, Data + 1, 4);
    if (OtherVersion == 4) OtherVersion = 3;
    Bytes Version = CacheCopy(OtherVersion, Data, Size);
    if (Size >= 9) std::memcpy(Version.data() + 24, Data + 5, 4);  // any size: not ours to judge

    Write(S.Ours("4_fuzz"), Raw);
    Write(S.Foreign("4_fuzz"), Raw);
    Write(S.Ours("4_sound"), Sound);
    Write(S.Ours("4_cut"), Cut);
    Write(S.Ours("4_version"), Version);
    Write(S.Outside, Raw);

    if (drv::ComposeCacheDir(S.Env) != S.Dir) std::abort();

    if (Exists(S.Ours("4_fuzz")) && !Holds(S.Ours("4_fuzz"), Raw)) std::abort();  // changed, not removed
    if (!Holds(S.Ours("4_sound"), Sound)) std::abort();      // a good copy would be parsed again for nothing
    if (Exists(S.Ours("4_cut"))) std::abort();               // libX11 would complain at every start
    if (!Holds(S.Ours("4_version"), Version)) std::abort();  // another version is libX11's to judge
    if (!Holds(S.Foreign("4_fuzz"), Raw)) std::abort();      // this machine's libX11 never reads it
    if (!Holds(S.Outside, Raw)) std::abort();                // outside the folder
    struct stat St;
    if (lstat(S.Ours("4_link").c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) std::abort();
    if (lstat(S.Ours("4_fifo").c_str(), &St) != 0 || !S_ISFIFO(St.st_mode)) std::abort();
    if (lstat(S.Ours("4_folder").c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) std::abort();

    for (const char* Name : {"4_fuzz", "4_sound", "4_cut", "4_version"}) unlink(S.Ours(Name).c_str());
    unlink(S.Foreign("4_fuzz").c_str());
    return 0;
}
