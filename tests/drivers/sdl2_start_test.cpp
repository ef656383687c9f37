// SPDX-License-Identifier: MIT
#include "platform/drivers/sdl2/sdl2_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keeps a variable of the test process as it was.
class SavedVar {
public:
    explicit SavedVar(const char* Name) : FName(Name)
    {
        if (const char* V = std::getenv(Name)) FValue = V;
    }
    ~SavedVar()
    {
        if (FValue) setenv(FName.c_str(), FValue->c_str(), 1);
        else unsetenv(FName.c_str());
    }
    const char* Value() const { return FValue ? FValue->c_str() : nullptr; }

private:
    std::string FName;
    std::optional<std::string> FValue;
};

const char* Env(const char* Name) { return std::getenv(Name); }

// What the start puts in the environment for SDL is there while SDL starts and gone once the
// driver is taken, or the start is given up untaken, whether the display opened or not: a
// program that has no display must not hand these on to what it runs afterwards.
TEST(Sdl2Start, TheEnvironmentIsTakenBackWhetherTheStartSucceededOrNot)
{
    SavedVar Display("DISPLAY"), Wayland("WAYLAND_DISPLAY"), Compose("XCOMPOSECACHE"), Bus("DBUS_SESSION_BUS_ADDRESS"),
        Runtime("XDG_RUNTIME_DIR"), Path("PATH"), Home("HOME"), Cache("XDG_CACHE_HOME");
    // libX11 keeps no compose cache for root, and a dbus-launch in /usr/bin is always tried.
    const bool ComposeSet = geteuid() != 0 && !fs::exists("/var/cache/libx11/compose");
    const bool BusSet = access("/usr/bin/dbus-launch", X_OK) != 0;
    if (!ComposeSet && !BusSet) GTEST_SKIP() << "nothing would be set here (root, and dbus-launch is installed)";
    const std::string Template = (fs::temp_directory_path() / "tav-sdl2start-XXXXXX").string();
    std::vector<char> Name(Template.begin(), Template.end());
    Name.push_back('\0');
    ASSERT_TRUE(mkdtemp(Name.data()));
    const fs::path Root = Name.data();
    struct RemoveAtEnd {
        fs::path Folder;
        ~RemoveAtEnd() { std::error_code Ignored; fs::remove_all(Folder, Ignored); }
    } Cleanup{Root};
    for (const char* Var : {"XCOMPOSECACHE", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY"})
        unsetenv(Var);
    setenv("PATH", Root.c_str(), 1);  // no dbus-launch there
    setenv("HOME", Root.c_str(), 1);
    setenv("XDG_CACHE_HOME", Root.c_str(), 1);
    const std::string ComposeDir = (Root / "tav-test" / "compose").string();

    struct Case {
        const char* What;
        const char* Display;
        bool Take;
    };
    std::vector<Case> Cases = {{"no display, taken", nullptr, true}, {"no display, not taken", nullptr, false}};
    if (Display.Value() && *Display.Value()) Cases.push_back({"the test's display, taken", Display.Value(), true});
    for (const Case& C : Cases) {
        if (C.Display) setenv("DISPLAY", C.Display, 1);
        else unsetenv("DISPLAY");
        {
            drv::Sdl2Start Start("tav-test");
            if (ComposeSet) {
                EXPECT_STREQ(Env("XCOMPOSECACHE"), ComposeDir.c_str()) << C.What;
            }
            if (BusSet) {
                EXPECT_STREQ(Env("DBUS_SESSION_BUS_ADDRESS"), "disabled:") << C.What;
            }
            if (C.Take) {
                try {
                    std::unique_ptr<drv::Driver> D = Start.Take();
                    EXPECT_TRUE(C.Display) << C.What << ": a driver started";
                } catch (const std::runtime_error& E) {
                    EXPECT_FALSE(C.Display) << C.What << ": " << E.what();
                    EXPECT_STREQ(E.what(), "Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
                    // Taken again, the failure is said again.
                    EXPECT_THROW(Start.Take(), std::runtime_error);
                }
                EXPECT_EQ(Env("XCOMPOSECACHE"), nullptr) << C.What;
                EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), nullptr) << C.What;
            }
        }
        EXPECT_EQ(Env("XCOMPOSECACHE"), nullptr) << C.What;
        EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), nullptr) << C.What;
    }
}

} // namespace
