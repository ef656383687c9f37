// SPDX-License-Identifier: MIT
#include "platform/win/shellapi.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ShellExecuteA returns a number in an HINSTANCE, above 32 on success and 32 or less on failure;
// 42 is the success value these tests see.
intptr_t Code(HINSTANCE H) { return reinterpret_cast<intptr_t>(H); }

// Replaces the spawn with a recorder for one test.
class ShellTest : public ::testing::Test {
protected:
    // Every spawn is recorded with its argv and answered with SpawnResult; the lambda captures
    // this, so TearDown must remove it before the fixture goes away.
    void SetUp() override
    {
        GetShellHooks().Spawn = [this](const std::vector<std::string>& Argv) {
            Calls.push_back(Argv);
            return SpawnResult;
        };
    }
    // A default ShellHooks restores both the spawn and the opener for the next test.
    void TearDown() override { GetShellHooks() = ShellHooks{}; }
    std::vector<std::vector<std::string>> Calls;
    bool SpawnResult = true;
};

// The real spawn, with an opener script that writes its working folder and arguments to a file.
class ShellSpawnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps concurrent test processes apart.
        Dir = fs::temp_directory_path() / ("tav-shell-" + std::to_string(getpid()));
        fs::create_directories(Dir);
        Out = Dir / "opened";
        fs::path Script = Dir / "opener";
        // The script writes its working folder, then each argument verbatim on its own line, into
        // a .tmp file and renames it into place, so Opened never reads a half-written file.
        std::ofstream(Script) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                              << Out.string() << ".tmp'\nmv '" << Out.string() << ".tmp' '" << Out.string() << "'\n";
        // owner_all includes the execute permission the script needs.
        fs::permissions(Script, fs::perms::owner_all);
        GetShellHooks().Opener = Script.string();
    }
    void TearDown() override
    {
        GetShellHooks() = ShellHooks{};
        fs::remove_all(Dir);
    }
    // The opener runs detached: wait for what it wrote (the bound only guards against a hang).
    std::vector<std::string> Opened()
    {
        // At most 1000 waits of 10 ms, ten seconds in all.
        for (int I = 0; I < 1000 && !fs::exists(Out); ++I) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream In(Out);
        std::vector<std::string> Lines;
        for (std::string L; std::getline(In, L);) Lines.push_back(L);
        return Lines;
    }
    // waitpid(-1, WNOHANG) fails with ECHILD only when this process has no children at all,
    // running or zombie.
    static bool NoChildLeft()
    {
        int Status;
        return waitpid(-1, &Status, WNOHANG) == -1 && errno == ECHILD;
    }
    fs::path Dir, Out;
};

} // namespace

TEST(OpenerArgument, BareAddressesGetHttpAndNothingPassesForAnOption)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"www.orsolvek.example", "http://www.orsolvek.example"},
        {"https://www.orsolvek.example/a?b=c", "https://www.orsolvek.example/a?b=c"},
        {"HTTP://X.EXAMPLE", "HTTP://X.EXAMPLE"},
        {"ftp+x.y-z://host", "ftp+x.y-z://host"},
        {"mailto:info@orsolvek.example", "mailto:info@orsolvek.example"},
        {"MailTo:info@orsolvek.example", "MailTo:info@orsolvek.example"},
        {"/usr/share/doc/tavendor/index.html", "/usr/share/doc/tavendor/index.html"},
        {"-rf", "http://-rf"},
        {"--help", "http://--help"},
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"1http://x", "http://1http://x"},
        {"caf\xE9.example", "http://caf\xC3\xA9.example"},
    };
    for (auto [In, Expected] : Cases) EXPECT_EQ(OpenerArgument(In), Expected) << In;
}

TEST_F(ShellTest, OpenHandsTheTextToTheOpenerAsOneArgument)
{
    // Empty parameters and folder are accepted; the default opener, xdg-open, is argv[0] of each
    // call.
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "www.orsolvek.example", "", "", SW_HIDE)), 42);
    // The verb matches in any case; spaces and ';' reach the opener unchanged inside one argument.
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "OPEN", "https://a.example/x y;z", nullptr, nullptr, SW_SHOWNORMAL)), 42);
    EXPECT_EQ(Code(ShellExecuteA(nullptr, nullptr, "b.example", nullptr, nullptr, SW_HIDE)), 42) << "no verb: open";
    ASSERT_EQ(Calls.size(), 3u);
    EXPECT_EQ(Calls[0], (std::vector<std::string>{"xdg-open", "http://www.orsolvek.example"}));
    EXPECT_EQ(Calls[1], (std::vector<std::string>{"xdg-open", "https://a.example/x y;z"}));
    EXPECT_EQ(Calls[2], (std::vector<std::string>{"xdg-open", "http://b.example"}));
}

TEST_F(ShellTest, FailuresAreReportedAtOrBelow32)
{
    // An unsupported verb and an empty or null file fail before any spawn, as the empty Calls
    // shows.
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "print", "x.example", "", "", SW_HIDE)), SE_ERR_NOASSOC);
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "", "", "", SW_HIDE)), SE_ERR_FNF);
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", nullptr, "", "", SW_HIDE)), SE_ERR_FNF);
    EXPECT_TRUE(Calls.empty());
    // A failed spawn still counts as one call and is reported as SE_ERR_FNF.
    SpawnResult = false;
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "x.example", "", "", SW_HIDE)), SE_ERR_FNF);
    EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(ShellSpawnTest, TheOpenerRunsDetachedWithTheTextAsItsOnlyArgument)
{
    const fs::path Marker = Dir / "marker";
    // Text holds ';' and $(...), which would create Marker if any shell interpreted it.
    const std::string Text = "x.example/a;touch " + Marker.string() + " $(touch " + Marker.string() + ")";
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", Text.c_str(), "", Dir.string().c_str(), SW_HIDE)), 42);
    // This runs before Opened waits for the script, so the process running it must not be a child
    // of this one.
    EXPECT_TRUE(NoChildLeft()) << "the spawn is not waited for, and leaves no zombie";
    EXPECT_EQ(Opened(), (std::vector<std::string>{Dir.string(), "http://" + Text}));
    EXPECT_FALSE(fs::exists(Marker)) << "no shell saw the text";
}

TEST_F(ShellSpawnTest, AMissingOpenerFailsAndLeavesNoChild)
{
    GetShellHooks().Opener = (Dir / "no-such-opener").string();
    // A missing path and a name not found on PATH both fail, so a failed start reaches
    // ShellExecuteA's result.
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "x.example", "", "", SW_HIDE)), SE_ERR_FNF);
    GetShellHooks().Opener = "tavendor-no-such-opener-on-path";
    EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "x.example", "", "", SW_HIDE)), SE_ERR_FNF);
    EXPECT_TRUE(NoChildLeft());
}
