// The bare SDL2 program the engine's start-up is measured against: init the
// video, create a window and its renderer, present once, quit.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool offscreen = argc > 1 && std::strcmp(argv[1], "--offscreen") == 0;
    if (SDL_Init(offscreen ? SDL_INIT_TIMER : SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = nullptr;
    SDL_Surface* s = nullptr;
    SDL_Renderer* r = nullptr;
    if (offscreen) {
        s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) r = SDL_CreateSoftwareRenderer(s);
    } else {
        w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_SHOWN);
        if (w) r = SDL_CreateRenderer(w, -1, 0);
    }
    if (!r) return 2;
    SDL_SetRenderDrawColor(r, 20, 20, 30, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::fputs("first frame\n", stdout);  // the parent times start to this line
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    if (s) SDL_FreeSurface(s);
    SDL_Quit();
    return 0;
}
