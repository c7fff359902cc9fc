// The SDL companions (image, text, sound): opened at first use as shared
// libraries, or, in a build that links them in, found in a table of their
// linked-in functions.
#include "engine/sdl/SdlGlue.h"

#ifdef VANTEL_STATIC_SDL
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>
#endif

namespace Engine {

#ifndef VANTEL_STATIC_SDL

void* Sdl::LoadLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (void* lib = SDL_LoadObject(name)) return lib;
    return nullptr;
}

void Sdl::UnloadLibrary(void* library) {
    if (library) SDL_UnloadObject(library);
}

void* Sdl::LookUp(void* library, const char* name) { return SDL_LoadFunction(library, name); }

#else

namespace {
struct LinkedFunction {
    const char* name;
    void* function;
};
#define VANTEL_LINKED(f) \
    { #f, reinterpret_cast < void*>(&f) }
// Every companion function the engine looks up by name.
const LinkedFunction linked[] = {
    VANTEL_LINKED(IMG_Init),
    VANTEL_LINKED(IMG_Quit),
    VANTEL_LINKED(IMG_Load_RW),
    VANTEL_LINKED(IMG_SavePNG),
    VANTEL_LINKED(TTF_Init),
    VANTEL_LINKED(TTF_WasInit),
    VANTEL_LINKED(TTF_Quit),
    VANTEL_LINKED(TTF_OpenFont),
    VANTEL_LINKED(TTF_CloseFont),
    VANTEL_LINKED(TTF_SizeUTF8),
    VANTEL_LINKED(TTF_FontLineSkip),
    VANTEL_LINKED(TTF_RenderUTF8_Blended),
    VANTEL_LINKED(Mix_OpenAudio),
    VANTEL_LINKED(Mix_CloseAudio),
    VANTEL_LINKED(Mix_QuerySpec),
    VANTEL_LINKED(Mix_AllocateChannels),
    VANTEL_LINKED(Mix_PlayChannelTimed),
    VANTEL_LINKED(Mix_Volume),
    VANTEL_LINKED(Mix_HaltChannel),
    VANTEL_LINKED(Mix_Playing),
    VANTEL_LINKED(Mix_QuickLoad_RAW),
    VANTEL_LINKED(Mix_FreeChunk),
    VANTEL_LINKED(Mix_Quit),
};
#undef VANTEL_LINKED
int linkedHandle = 0;  // what LoadLibrary hands out: any non-null address
}  // namespace

void* Sdl::LoadLibrary(std::initializer_list<const char*>) { return &linkedHandle; }

void Sdl::UnloadLibrary(void*) {}

void* Sdl::LookUp(void*, const char* name) {
    for (const LinkedFunction& f : linked)
        if (std::strcmp(f.name, name) == 0) return f.function;
    SDL_SetError("%s is not linked in", name);
    return nullptr;
}

#endif

}  // namespace Engine
