// SPDX-License-Identifier: MIT
// The main of every test executable: each run gets a home and XDG folders of its own in a fresh
// temporary folder, removed afterwards, so no test reads or writes the real user's home or cache
// (the SDL2 driver, the glyph cache and fontconfig all look there).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Folders a test may have left without write or search permission must not stop the removal.
void RemoveTree(const std::filesystem::path& Root)
{
    std::error_code Ec;
    for (auto It = std::filesystem::recursive_directory_iterator(
             Root, std::filesystem::directory_options::skip_permission_denied, Ec);
         !Ec && It != std::filesystem::recursive_directory_iterator(); It.increment(Ec))
        if (It->is_directory(Ec) && !It->is_symlink(Ec))
            std::filesystem::permissions(It->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, Ec);
    std::filesystem::remove_all(Root, Ec);
}

} // namespace

int main(int argc, char** argv)
{
    const char* Tmp = std::getenv("TMPDIR");
    std::string Template = std::string(Tmp && *Tmp == '/' ? Tmp : "/tmp") + "/tavendor-test.XXXXXX";
    if (!mkdtemp(Template.data())) {
        std::perror("tavendor tests: cannot make a scratch home");
        return 1;
    }
    const std::string Home = Template + "/home";
    std::filesystem::create_directory(Home);
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_CACHE_HOME", (Home + "/.cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Home + "/.local/share").c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int Result = RUN_ALL_TESTS();
    RemoveTree(Template);
    return Result;
}
