// SPDX-License-Identifier: MIT
// The start-up baseline: the least an SDL2 program does to put one frame of the lookup
// window's size on the screen, with the same settings as our driver (no GPU). It ends right
// after the frame is on the screen, as tools/bench.sh makes the program do.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl2: %s\n", SDL_GetError());
        return 1;
    }
    // Shown at once: SDL returns when the window manager has mapped it.
    SDL_Window* Window = SDL_CreateWindow("Tavendor", 362, 250, 270, 271, SDL_WINDOW_SHOWN);
    SDL_Surface* Surface = Window ? SDL_GetWindowSurface(Window) : nullptr;
    if (!Surface) {
        std::fprintf(stderr, "bare_sdl2: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(Surface, nullptr, SDL_MapRGB(Surface->format, 0xC0, 0xC0, 0xC0));
    // On X11 this ends with a round trip: the pixels have reached the server.
    SDL_UpdateWindowSurface(Window);
    std::_Exit(0);
}
