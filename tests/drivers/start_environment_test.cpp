// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/start_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Keeps a variable of the test process as it was.
class SavedVar {
public:
    // Unlike a plain save, this also unsets the variable, so every test starts with it absent;
    // FHad keeps "was set to an empty string" apart from "was unset", and the destructor restores
    // whichever it was.
    explicit SavedVar(const char* Name) : FName(Name)
    {
        if (const char* V = std::getenv(Name)) FValue = V, FHad = true;
        unsetenv(Name);
    }
    ~SavedVar()
    {
        if (FHad) setenv(FName.c_str(), FValue.c_str(), 1);
        else unsetenv(FName.c_str());
    }

private:
    std::string FName, FValue;
    bool FHad = false;
};

// Three rules: the guard sets the variable only while it lives, an empty value sets nothing, and a
// value the user already has is neither replaced nor removed.
TEST(ScopedEnvSetting, NamesTheValueOnlyWhileItLivesAndLeavesTheUsersOwn)
{
    SavedVar Saved("XCOMPOSECACHE");
    {
        drv::ScopedEnvSetting Guard("XCOMPOSECACHE", "/some/where");
        ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
        EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/some/where");
    }
    EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
    {
        // An empty value leaves the variable unset instead of setting it to an empty string.
        drv::ScopedEnvSetting Guard("XCOMPOSECACHE", "");
        EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
    }
    setenv("XCOMPOSECACHE", "/users/own", 1);
    {
        drv::ScopedEnvSetting Guard("XCOMPOSECACHE", "/some/where");
        EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/users/own");
    }
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/users/own");
}

// A scratch tree: folders with and without a runnable dbus-launch, a runtime folder with a bus.
class SessionBus : public ::testing::Test {
protected:
    // The layout: bin holds a runnable dbus-launch, plain a non-runnable one, other a folder named
    // dbus-launch, while empty and runtime hold nothing and busy holds a socket named bus.
    void SetUp() override
    {
        char Template[] = "/tmp/tav-bus-XXXXXX";
        ASSERT_TRUE(mkdtemp(Template));
        Root = Template;
        for (const char* D : {"bin", "empty", "other", "plain", "runtime", "busy"}) fs::create_directories(Root / D);
        Launcher(Root / "bin", 0755);
        Launcher(Root / "plain", 0644);  // there, but not runnable
        fs::create_directories(Root / "other" / "dbus-launch");  // a folder of that name
        // What a session manager leaves in the runtime folder: the bus's socket.
        int S = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(S, 0);
        sockaddr_un A{};
        A.sun_family = AF_UNIX;
        const std::string Bus = (Root / "busy" / "bus").string();
        // The path must be shorter than sun_path so the zero-filled A still ends it with a zero
        // byte, because copy writes no terminator.
        ASSERT_LT(Bus.size(), sizeof A.sun_path);
        Bus.copy(A.sun_path, Bus.size());
        // bind leaves a socket file at the path after close; nothing listens on it, so only its
        // presence is tested.
        ASSERT_EQ(bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A), 0);
        close(S);
    }
    void TearDown() override { fs::remove_all(Root); }

    static void Launcher(const fs::path& Dir, mode_t Mode)
    {
        const fs::path F = Dir / "dbus-launch";
        std::ofstream(F) << "#!/bin/sh\nexit 1\n";
        // chmod after writing, because ofstream creates the file with the default mode under the
        // umask.
        chmod(F.c_str(), Mode);
    }
    std::string P(const char* Sub) const { return (Root / Sub).string(); }

    fs::path Root;
};

TEST_F(SessionBus, UnreachableOnlyWhenNoAddressNoSocketAndNoLauncher)
{
    const std::string Bin = P("bin"), Empty = P("empty"), Other = P("other"), Plain = P("plain"),
                      Runtime = P("runtime"), Busy = P("busy");
    // Search holds only folders whose dbus-launch does not count (none, not runnable, a folder);
    // WithBin adds a real launcher after an empty folder.
    const std::string Search = Empty + ":" + Plain + ":" + Other, WithBin = Empty + ":" + Bin,
                      NotRunnable = Plain + ":" + Other;
    struct Case {
        const char* What;
        const char* Address;
        const char* RuntimeDir;
        const char* Path;
        std::string BinDir;
        bool Unreachable;
    } Cases[] = {
        {"nothing to find a bus with", nullptr, Runtime.c_str(), Search.c_str(), Empty, true},
        {"no runtime folder at all", nullptr, nullptr, Search.c_str(), Empty, true},
        {"an address is set", "unix:path=/nowhere", Runtime.c_str(), Search.c_str(), Empty, false},
        {"an empty address is still the user's", "", Runtime.c_str(), Search.c_str(), Empty, false},
        {"a bus socket in the runtime folder", nullptr, Busy.c_str(), Search.c_str(), Empty, false},
        {"dbus-launch where libdbus looks first", nullptr, Runtime.c_str(), Search.c_str(), Bin, false},
        {"dbus-launch on the search path", nullptr, Runtime.c_str(), WithBin.c_str(), Empty, false},
        {"a file not runnable or a folder is no launcher", nullptr, Runtime.c_str(), NotRunnable.c_str(), Plain,
         true},
    };
    for (const Case& C : Cases) {
        drv::SessionBusEnv Env;
        Env.Address = C.Address;
        Env.RuntimeDir = C.RuntimeDir;
        Env.Path = C.Path;
        Env.BinDir = C.BinDir;
        EXPECT_EQ(drv::SessionBusUnreachable(Env), C.Unreachable) << C.What;
    }
}

// An empty PATH entry, whether leading, inner or trailing, stands for the current folder, so
// moving into bin makes each form find the launcher and moving into empty makes none find one.
TEST_F(SessionBus, TheSearchPathIsWalkedAsExecvpWalksIt)
{
    drv::SessionBusEnv Env;
    Env.RuntimeDir = nullptr;
    Env.BinDir = P("empty");
    // An empty entry is the current folder.
    const std::string Cwd = fs::current_path().string();
    fs::current_path(Root / "bin");
    const std::string Leading = ":" + P("empty"), Inner = P("empty") + "::" + P("other"), Trailing = P("empty") + ":";
    for (const std::string& Path : {Leading, Inner, Trailing}) {
        Env.Path = Path.c_str();
        EXPECT_FALSE(drv::SessionBusUnreachable(Env)) << "PATH=" << Path;
    }
    fs::current_path(Root / "empty");
    for (const std::string& Path : {Leading, Inner, Trailing}) {
        Env.Path = Path.c_str();
        EXPECT_TRUE(drv::SessionBusUnreachable(Env)) << "PATH=" << Path;
    }
    // The working folder is process-wide; without this, later tests would run inside the scratch
    // tree that TearDown deletes.
    fs::current_path(Cwd);
}

TEST(StartEnvironment, SetsOnlyWhatIsMissingAndTakesItBack)
{
    SavedVar Bus("DBUS_SESSION_BUS_ADDRESS"), Runtime("XDG_RUNTIME_DIR"), Path("PATH"), Compose("XCOMPOSECACHE");
    char Template[] = "/tmp/tav-startenv-XXXXXX";
    ASSERT_TRUE(mkdtemp(Template));
    // PATH is narrowed to an empty folder, so only /usr/bin decides whether a launcher exists.
    setenv("PATH", Template, 1);  // no dbus-launch there
    // Only where /usr/bin has no dbus-launch can the session bus be given up on.
    const bool Launcher = access("/usr/bin/dbus-launch", X_OK) == 0;
    {
        drv::StartEnvironment Env;
        if (Launcher) EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
        else EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
        // End takes back what the start set, and a second End finds nothing left to take back.
        Env.End();
        EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
        EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
        Env.End();  // again: nothing more happens
    }
    // The user's own address is kept while the environment lives and after it ends.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/users/own", 1);
    {
        drv::StartEnvironment Env;
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/users/own");
    }
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/users/own");
    // rmdir succeeds only because nothing was written into the folder.
    rmdir(Template);
}

} // namespace
