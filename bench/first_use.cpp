// SPDX-License-Identifier: MIT
// Preloaded into the program by tools/bench.sh (LD_PRELOAD) after its start-up runs: times what
// a user does first once the lookup window is there, so that work moved out of start-up is seen
// if it comes back as a pause. After the first frame, a thread of its own hands SDL the input a
// user would give, a tenth of a second apart, and times each from the moment it is handed over
// to the frame that answers it (SDL's window-surface update, which ends with a round trip):
//   a click into the search box (any frame of the window); the first key typed there, then a
//   second one (the frame that shows the code box changed); a click on "Info..." (the About
//   box's first frame), Enter to close it, and a second click on "Info...".
// The five times (ms) go, one a line, to the file named by TAV_BENCH_FIRST_USE; then the
// process ends.
#include "bench/preload.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The lookup window's client layout: the code box, and the "Info..." button.
constexpr int InX = 100, InY = 19, OutX = 228, OutY = 20;
constexpr int InfoX = 148, InfoY = 254;

enum class Want { Nothing, MainWindow, CodeBox, OtherWindow };

std::mutex Lock;
std::condition_variable Changed;
uint32_t MainWindow = 0;
Want Waiting = Want::Nothing;
bool Answered = false;
Clock::time_point Asked;
double Took = 0;


void Push(SDL_Event E)
{
    if (SDL_PushEvent(&E) < 0) std::_Exit(4);
}

void Click(uint32_t Window, int X, int Y)
{
    SDL_Event E{};
    E.motion = {.type = SDL_MOUSEMOTION, .windowID = Window, .x = X, .y = Y};
    Push(E);
    for (Uint32 Type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        E = {};
        E.button = {.type = Type, .windowID = Window, .button = SDL_BUTTON_LEFT,
                    .state = Uint8(Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED), .clicks = 1, .x = X, .y = Y};
        Push(E);
    }
}

void Type(uint32_t Window, char C)
{
    SDL_Event E{};
    E.text.type = SDL_TEXTINPUT;
    E.text.windowID = Window;
    E.text.text[0] = C;
    Push(E);
}

void Enter(uint32_t Window)
{
    for (Uint32 Kind : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event E{};
        E.key.type = Kind;
        E.key.windowID = Window;
        E.key.state = Kind == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        E.key.keysym.sym = SDLK_RETURN;
        E.key.keysym.scancode = SDL_SCANCODE_RETURN;
        Push(E);
    }
}

// Hands over one piece of input and waits for the frame that answers it.
template <typename Give>
double Timed(Want What, Give Input)
{
    std::unique_lock Guard(Lock);
    Waiting = What;
    Answered = false;
    Asked = Clock::now();
    Input();
    if (!Changed.wait_for(Guard, std::chrono::seconds(5), [] { return Answered; })) {
        std::fprintf(stderr, "first_use: no answer to step %d\n", int(What));
        std::_Exit(5);
    }
    Waiting = Want::Nothing;
    return Took;
}

void Act()
{
    uint32_t Main;
    {
        std::unique_lock Guard(Lock);
        Changed.wait(Guard, [] { return MainWindow != 0; });
        Main = MainWindow;
    }
    auto Pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    std::vector<double> Times;
    Pause();
    Times.push_back(Timed(Want::MainWindow, [&] { Click(Main, InX, InY); }));
    Pause();
    Times.push_back(Timed(Want::CodeBox, [&] { Type(Main, 'u'); }));
    Pause();
    Times.push_back(Timed(Want::CodeBox, [&] { Type(Main, 't'); }));
    Pause();
    Times.push_back(Timed(Want::OtherWindow, [&] { Click(Main, InfoX, InfoY); }));
    Pause();
    uint32_t About = SDL_GetWindowID(SDL_GetKeyboardFocus());
    Enter(About ? About : Main);
    Pause();
    Pause();
    Times.push_back(Timed(Want::OtherWindow, [&] { Click(Main, InfoX, InfoY); }));
    const char* Out = std::getenv("TAV_BENCH_FIRST_USE");
    std::FILE* F = Out ? std::fopen(Out, "w") : nullptr;
    if (!F) std::_Exit(6);
    for (double T : Times) std::fprintf(F, "%.3f\n", T);
    std::fclose(F);
    std::_Exit(0);
}

void Presented(SDL_Window* Window, const SDL_Rect* Rects, int Count)
{
    const uint32_t Id = SDL_GetWindowID(Window);
    std::lock_guard Guard(Lock);
    if (!MainWindow) {
        MainWindow = Id;
        std::thread(Act).detach();
        Changed.notify_all();
        return;
    }
    bool Match = false;
    if (Waiting == Want::OtherWindow) Match = Id != MainWindow;
    if (Waiting == Want::MainWindow) Match = Id == MainWindow;
    if (Waiting == Want::CodeBox && Id == MainWindow) {
        Match = Count == 0;  // the whole window
        const SDL_Point P{OutX, OutY};
        for (int I = 0; I < Count; ++I) Match = Match || SDL_PointInRect(&P, &Rects[I]);
    }
    if (!Match || Answered) return;
    Took = std::chrono::duration<double, std::milli>(Clock::now() - Asked).count();
    Answered = true;
    Changed.notify_all();
}

} // namespace

extern "C" {
__attribute__((visibility("default"))) int SDL_UpdateWindowSurface(SDL_Window* Window)
{
    static auto Real = bench::Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    int Result = Real(Window);
    Presented(Window, nullptr, 0);
    return Result;
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurfaceRects(SDL_Window* Window, const SDL_Rect* Rects,
                                                                         int NumRects)
{
    static auto Real = bench::Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    int Result = Real(Window, Rects, NumRects);
    Presented(Window, Rects, NumRects);
    return Result;
}
}
