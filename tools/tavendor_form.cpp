// SPDX-License-Identifier: MIT
// tavendor-form: shows any text form file live, renders it to a PNG, or writes it back.
//   tavendor-form [--dpi N] FILE                              a real window titled with the form's Caption
//   tavendor-form --png OUT.png [--after MS] [--dpi N] FILE   the client area after MS ms of virtual time
//   tavendor-form --text FILE                                 the form as loaded, as form text
//   --strict (with any of them)                               unknown classes and properties are errors
// --dpi N: the screen's pixels per inch (48..480) the form is shown at; else the desktop's for a
// window, 96 for a picture.
// A bad file gets one line on stderr naming it (and the line), exit code 1, no window and no
// output file. A file that reads but not exactly (a character the code page cannot hold) gets
// one warning line on stderr and is shown. So does each class not known here (drawn as a
// placeholder) and each property no class here has (skipped), once each, unless --strict;
// --text writes them back as read. A wrong command line gets the usage and exit code 2.
#include "tools/form_viewer.h"

#include "platform/drivers/headless/headless_driver.h"
#include "platform/drivers/sdl2/sdl2_start.h"
#include "platform/gfx/image.h"
#include "platform/vcl/forms.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Usage = "usage: tavendor-form [--strict] [--dpi N] FILE\n"
                          "       tavendor-form [--strict] --png OUT.png [--after MS] [--dpi N] FILE\n"
                          "       tavendor-form [--strict] --text FILE\n"
                          "  --dpi N   the screen's pixels per inch, 48..480 (default: the desktop's; 96 for --png)\n"
                          "  --strict  unknown classes and properties are errors\n";

struct Options {
    enum class Mode { Window, Png, Text } Mode = Mode::Window;
    std::string File;
    std::string Png;
    uint64_t AfterMs = 0;
    int Dpi = 0;  // 0: the desktop's, or 96 for a picture
    bool Strict = false;
};

// A whole decimal number in From..To.
bool ParseWhole(const std::string& V, unsigned From, unsigned To, unsigned& Out)
{
    auto [End, Ec] = std::from_chars(V.data(), V.data() + V.size(), Out);
    return !V.empty() && Ec == std::errc() && End == V.data() + V.size() && Out >= From && Out <= To;
}

bool ParseOptions(int argc, char** argv, Options& O)
{
    bool HaveAfter = false;
    for (int I = 1; I < argc; ++I) {
        const std::string A = argv[I];
        if (A == "--png" && I + 1 < argc && O.Mode == Options::Mode::Window) {
            O.Mode = Options::Mode::Png;
            O.Png = argv[++I];
        } else if (A == "--after" && I + 1 < argc && !HaveAfter) {
            unsigned Ms = 0;
            if (!ParseWhole(argv[++I], 0, UINT_MAX, Ms)) return false;
            O.AfterMs = Ms;
            HaveAfter = true;
        } else if (A == "--dpi" && I + 1 < argc && !O.Dpi) {
            unsigned Dpi = 0;
            if (!ParseWhole(argv[++I], 48, 480, Dpi)) return false;
            O.Dpi = static_cast<int>(Dpi);
        } else if (A == "--strict" && !O.Strict) {
            O.Strict = true;
        } else if (A == "--text" && O.Mode == Options::Mode::Window) {
            O.Mode = Options::Mode::Text;
        } else if (A == "--") {
            if (I + 2 != argc || !O.File.empty()) return false;
            O.File = argv[++I];
        } else if (A.empty() || A[0] == '-' || !O.File.empty()) {
            return false;
        } else {
            O.File = A;
        }
    }
    return !O.File.empty() && !O.Png.empty() == (O.Mode == Options::Mode::Png) &&
           (!HaveAfter || O.Mode == Options::Mode::Png) && (!O.Dpi || O.Mode != Options::Mode::Text);
}

void Report(const std::string& File, int Line, const std::string& Message)
{
    if (Line > 0)
        std::fprintf(stderr, "tavendor-form: %s:%d: %s\n", File.c_str(), Line, Message.c_str());
    else
        std::fprintf(stderr, "tavendor-form: %s: %s\n", File.c_str(), Message.c_str());
}

// The picture goes to a temporary file beside OUT and is renamed into place only once complete.
bool WritePng(const gfx::Surface& Pixels, const std::string& Out)
{
    std::string Temp = Out + ".XXXXXX";
    const int Fd = mkstemp(Temp.data());
    if (Fd < 0) {
        std::fprintf(stderr, "tavendor-form: %s: cannot write: %s\n", Out.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; the picture gets the usual permissions.
    const mode_t Mask = umask(0);
    umask(Mask);
    fchmod(Fd, 0666 & ~Mask);
    close(Fd);
    if (!gfx::SavePng(Pixels, Temp) || std::rename(Temp.c_str(), Out.c_str()) != 0) {
        std::fprintf(stderr, "tavendor-form: %s: cannot write\n", Out.c_str());
        std::remove(Temp.c_str());
        return false;
    }
    return true;
}

int Run(const Options& O, drv::Sdl2Start* Display)
{
    const std::string Text = viewer::ReadFormFile(O.File);
    viewer::RegisterDesignerClasses();
    drv::HeadlessDriver* Headless = nullptr;
    if (O.Mode == Options::Mode::Window) {
        TApplication::SetDriverFactory([Display] { return Display->Take(); }, true);
    } else {
        auto D = std::make_unique<drv::HeadlessDriver>();
        Headless = D.get();
        Application->SetDriver(std::move(D));
    }
    const viewer::LoadedForm Loaded = viewer::LoadForm(
        Text,
        [&](const std::string& Name) {
            std::fprintf(stderr, "tavendor-form: %s: the handler %s has no code here; left unbound\n", O.File.c_str(),
                         Name.c_str());
        },
        [&](int Line, const std::string& Message) {
            std::fprintf(stderr, "tavendor-form: %s:%d: warning: %s\n", O.File.c_str(), Line, Message.c_str());
        },
        !O.Strict, O.Mode == Options::Mode::Text);
    switch (O.Mode) {
    case Options::Mode::Text:
        std::fputs(viewer::FormAsText(Loaded).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case Options::Mode::Png:
        return WritePng(viewer::RenderForm(Loaded.Form, *Headless, O.AfterMs), O.Png) ? 0 : 1;
    case Options::Mode::Window:
        Application->Initialize();
        Application->Run();
        return 0;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    Options O;
    if (!ParseOptions(argc, argv, O)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // The scale is settled before the form is read: the one asked for, else for a window the
    // desktop's, which the display's start reads first; a picture without --dpi is at 96.
    if (O.Dpi) SetScreenLogPixels(O.Dpi);
    std::optional<drv::Sdl2Start> Display;
    if (O.Mode == Options::Mode::Window) {
        Display.emplace();
        if (!O.Dpi) SetScreenLogPixelsSource([&Display] { return Display->PixelsPerInch(); });
    }
    InitApplication();
    int Result = 1;
    try {
        Result = Run(O, Display ? &*Display : nullptr);
    } catch (const viewer::EFormFileError& E) {
        Report(O.File, E.Line(), E.Message());
    } catch (const Exception& E) {
        Report(O.File, 0, E.Message());
    } catch (const std::exception& E) {
        // Not the file's fault: the display, most likely.
        std::fprintf(stderr, "tavendor-form: %s\n", E.what());
    }
    DoneApplication();
    return Result;
}
