// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/compose_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using drv::ComposeCacheDir;
using drv::ComposeCacheEnv;

// A scratch home and cache base, and an environment of an ordinary user who owns them.
class ComposeCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        char Template[] = "/tmp/tav-compose-XXXXXX";
        ASSERT_TRUE(mkdtemp(Template));
        Root = Template;
        Home = (Root / "home").string();
        fs::create_directories(Home);
        Env.Home = Home.c_str();
        Env.Program = "tavendor";
        Env.Uid = geteuid();
        Env.Privileged = false;
        Env.SetId = false;
        Env.SystemCache = (Root / "no-system-cache").string();
    }
    void TearDown() override { fs::remove_all(Root); }

    static unsigned Mode(const fs::path& P)
    {
        struct stat St{};
        return stat(P.c_str(), &St) == 0 ? St.st_mode & 07777 : 0;
    }
    // Every path under the scratch folder, to show that a refusal made nothing.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> Out;
        for (const auto& E : fs::recursive_directory_iterator(Root)) Out.push_back(E.path().string());
        std::sort(Out.begin(), Out.end());
        return Out;
    }

    fs::path Root;
    std::string Home;
    ComposeCacheEnv Env;
};

TEST_F(ComposeCache, MadePrivateUnderTheXdgCacheFolderOrTheHomeCache)
{
    std::string Xdg = (Root / "xdg").string();
    Env.XdgCacheHome = Xdg.c_str();
    EXPECT_EQ(ComposeCacheDir(Env), Xdg + "/tavendor/compose");
    EXPECT_EQ(Mode(Xdg), 0700u);
    EXPECT_EQ(Mode(Xdg + "/tavendor"), 0700u);
    EXPECT_EQ(Mode(Xdg + "/tavendor/compose"), 0700u);
    // The second start finds the folder it made.
    EXPECT_EQ(ComposeCacheDir(Env), Xdg + "/tavendor/compose");

    // Without XDG_CACHE_HOME, or with a relative one (which the XDG rules say to ignore).
    for (const char* Unset : {static_cast<const char*>(nullptr), "relative/cache"}) {
        Env.XdgCacheHome = Unset;
        EXPECT_EQ(ComposeCacheDir(Env), Home + "/.cache/tavendor/compose");
        EXPECT_EQ(Mode(Home + "/.cache/tavendor/compose"), 0700u);
    }
    EXPECT_FALSE(fs::exists("relative"));
}

// The folder is the one the program names; a program that names none (or a name that is no
// single folder name) gets nothing, and nothing is made for it.
TEST_F(ComposeCache, TheProgramNamesTheFolderOrHasNone)
{
    std::string Xdg = (Root / "xdg").string();
    Env.XdgCacheHome = Xdg.c_str();
    Env.Program = "hello";
    EXPECT_EQ(ComposeCacheDir(Env), Xdg + "/hello/compose");
    EXPECT_EQ(drv::PrivateCacheDir(Env, "glyphs"), Xdg + "/hello/glyphs");
    const std::vector<std::string> Before = Tree();
    for (const char* Name : {"", ".", "..", "a/b", "../elsewhere", "/abs"}) {
        Env.Program = Name;
        EXPECT_EQ(ComposeCacheDir(Env), "") << "\"" << Name << "\"";
        EXPECT_EQ(drv::PrivateCacheDir(Env, "glyphs"), "") << "\"" << Name << "\"";
    }
    EXPECT_EQ(Tree(), Before);
}

TEST_F(ComposeCache, NothingIsMadeWhereLibX11HasACacheOrKeepsNone)
{
    const std::vector<std::string> Before = Tree();
    std::string System = (Root / "system").string(), Named = (Root / "named").string();
    fs::create_directories(System);
    struct Case {
        const char* What;
        void (*Set)(ComposeCacheEnv&, const std::string&, const std::string&);
    } Cases[] = {
        {"XCOMPOSECACHE names one", [](ComposeCacheEnv& E, const std::string&, const std::string& N) { E.ComposeCache = N.c_str(); }},
        {"the system has one", [](ComposeCacheEnv& E, const std::string& S, const std::string&) { E.SystemCache = S; }},
        {"root or set-id", [](ComposeCacheEnv& E, const std::string&, const std::string&) { E.Privileged = true; }},
        {"no home and no XDG folder", [](ComposeCacheEnv& E, const std::string&, const std::string&) { E.Home = nullptr; }},
    };
    for (const Case& C : Cases) {
        ComposeCacheEnv E = Env;
        C.Set(E, System, Named);
        EXPECT_EQ(ComposeCacheDir(E), "") << C.What;
    }
    fs::remove(System);
    EXPECT_EQ(Tree(), Before);

    // The user's own ~/.compose-cache is libX11's without being named.
    fs::create_directories(Home + "/.compose-cache");
    EXPECT_EQ(ComposeCacheDir(Env), "");
    EXPECT_FALSE(fs::exists(Home + "/.cache"));
}

TEST_F(ComposeCache, AFolderThatCannotBeMadeOrIsNotPrivateIsNotUsed)
{
    // A file where the cache base should be: nothing can be made below it.
    std::string File = (Root / "file").string();
    std::ofstream(File) << "x";
    Env.XdgCacheHome = File.c_str();
    EXPECT_EQ(ComposeCacheDir(Env), "");

    // Our folder as a link to somewhere else, or writable by others.
    std::string Xdg = (Root / "xdg").string();
    fs::create_directories(Xdg);
    fs::create_directories(Root / "elsewhere");
    fs::create_directory_symlink(Root / "elsewhere", Xdg + "/tavendor");
    Env.XdgCacheHome = Xdg.c_str();
    EXPECT_EQ(ComposeCacheDir(Env), "");
    EXPECT_FALSE(fs::exists(Root / "elsewhere" / "compose"));

    fs::remove(Xdg + "/tavendor");
    fs::create_directories(Xdg + "/tavendor");
    chmod((Xdg + "/tavendor").c_str(), 0777);
    EXPECT_EQ(ComposeCacheDir(Env), "");

    // Owned by someone else.
    chmod((Xdg + "/tavendor").c_str(), 0700);
    Env.Uid = geteuid() + 1;
    EXPECT_EQ(ComposeCacheDir(Env), "");
}

TEST_F(ComposeCache, OurOtherCachesAreKeptForRootButNotForASetIdProcess)
{
    std::string Xdg = (Root / "xdg").string();
    Env.XdgCacheHome = Xdg.c_str();
    Env.Privileged = true;  // root: libX11 keeps no compose cache, but fonts are ours to keep
    EXPECT_EQ(ComposeCacheDir(Env), "");
    EXPECT_EQ(drv::PrivateCacheDir(Env, "glyphs"), Xdg + "/tavendor/glyphs");
    EXPECT_EQ(Mode(Xdg + "/tavendor/glyphs"), 0700u);
    Env.SetId = true;
    EXPECT_EQ(drv::PrivateCacheDir(Env, "glyphs"), "");
}

// libX11 never replaces a cache file it finds broken: it parses the Compose file at every start
// instead. Damaged copies in our folder go before the input method opens; sound ones, and what
// we cannot judge, stay.
TEST_F(ComposeCache, DamagedCopiesInOurFolderAreRemoved)
{
    std::string Xdg = (Root / "xdg").string();
    Env.XdgCacheHome = Xdg.c_str();
    const fs::path Dir = ComposeCacheDir(Env);
    ASSERT_FALSE(Dir.empty());

    const char Order = std::endian::native == std::endian::little ? 'l' : 'b';
    const char Other = Order == 'l' ? 'b' : 'l';
    // A header as libX11 writes it: magic, version, five words, the last the file's size.
    auto Cache = [](int32_t Version, uint32_t DeclaredSize, size_t ActualSize) {
        std::string Bytes(ActualSize, 'x');
        const int32_t Head[7] = {'X' | 'i' << 8 | 'm' << 16 | 'C' << 24, Version, 96, 0, 0, 0, int32_t(DeclaredSize)};
        std::memcpy(Bytes.data(), Head, std::min(sizeof Head, ActualSize));
        return Bytes;
    };
    struct Case {
        std::string Name, Bytes;
        bool Kept;
    };
    const std::string Sound = Cache(4, 4096, 4096);
    const std::vector<Case> Cases = {
        {std::string(1, Order) + "4_030_sound", Sound, true},
        {std::string(1, Order) + "4_030_cut_short", Sound.substr(0, 1000), false},
        {std::string(1, Order) + "4_030_longer_than_written", Sound + "tail", false},
        {std::string(1, Order) + "4_030_empty", "", false},
        {std::string(1, Order) + "4_030_shorter_than_a_header", Sound.substr(0, 20), false},
        {std::string(1, Order) + "4_030_garbage", std::string(4096, '\x5a'), false},
        {std::string(1, Order) + "5_030_another_version", Cache(5, 1, 4096), true},
        {std::string(1, Other) + "4_030_other_byte_order", std::string(4096, '\x5a'), true},
        {"notes.txt", "not libX11's", true},
    };
    for (const Case& C : Cases) std::ofstream(Dir / C.Name, std::ios::binary) << C.Bytes;
    // A link or a folder is not a copy of ours, whatever it is called.
    fs::create_directory(Dir / (std::string(1, Order) + "4_folder"));
    fs::create_symlink(Root / "elsewhere", Dir / (std::string(1, Order) + "4_link"));
    std::ofstream(Root / "elsewhere") << "a file not in our folder";

    EXPECT_EQ(ComposeCacheDir(Env), Dir.string());
    for (const Case& C : Cases) EXPECT_EQ(fs::exists(Dir / C.Name), C.Kept) << C.Name;
    EXPECT_TRUE(fs::is_directory(Dir / (std::string(1, Order) + "4_folder")));
    EXPECT_TRUE(fs::is_symlink(Dir / (std::string(1, Order) + "4_link")));
    EXPECT_TRUE(fs::exists(Root / "elsewhere"));
}

} // namespace
