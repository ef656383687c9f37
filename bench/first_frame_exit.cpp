// SPDX-License-Identifier: MIT
// Preloaded into the program by tools/bench.sh (LD_PRELOAD): ends the process as soon as its
// first frame is on the screen, so that a run times start-up alone. SDL's X11 back end ends
// an update of the window surface with a round trip, so the pixels have reached the server
// when the real call returns. The program itself carries no such hook.
#include "bench/preload.h"

#include <cstdio>
#include <cstdlib>

struct SDL_Window;
struct SDL_Rect;

namespace {
// With TAV_BENCH_SMAPS=FILE the process's memory map at its first frame goes to FILE.
[[noreturn]] void End(int Result)
{
    if (const char* Out = std::getenv("TAV_BENCH_SMAPS")) {
        std::FILE* In = std::fopen("/proc/self/smaps", "r");
        std::FILE* To = std::fopen(Out, "w");
        char Buffer[4096];
        size_t N;
        while (In && To && (N = std::fread(Buffer, 1, sizeof Buffer, In)) > 0) std::fwrite(Buffer, 1, N, To);
        if (In) std::fclose(In);
        if (To) std::fclose(To);
    }
    std::_Exit(Result == 0 ? 0 : 2);
}

} // namespace

extern "C" {
__attribute__((visibility("default"))) int SDL_UpdateWindowSurface(SDL_Window* Window)
{
    int Result = bench::Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(Window);
    End(Result);
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurfaceRects(SDL_Window* Window, const SDL_Rect* Rects,
                                                                         int NumRects)
{
    int Result = bench::Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects")(Window, Rects, NumRects);
    End(Result);
}
}
