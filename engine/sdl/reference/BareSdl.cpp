/*
 * Draws a fixed list of tinted pictures with plain SDL calls into a surface in memory, without a
 * window. The constructor makes one texture per blit, Frame clears the target and copies the
 * textures in list order, so later ones cover earlier ones, and Capture reads the target back as
 * an image.
 */
#include "engine/sdl/reference/BareSdl.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/sdl/SdlGlue.h"

namespace Engine::BareSdl {

struct DrawLoop::Impl {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    struct Item {
        SDL_Texture* texture;
        SDL_Rect dst;
        Color tint;
    };
    std::vector<Item> items;
};

DrawLoop::DrawLoop(int width, int height, const std::vector<Blit>& blits) : impl(std::make_unique<Impl>()) {
    impl->target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->target) throw std::runtime_error(SDL_GetError());
    impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    if (!impl->renderer) throw std::runtime_error(SDL_GetError());
    for (const Blit& b : blits) {
        // The surface is only a stepping stone: the texture takes its own copy of the pixels.
        SDL_Surface* s = Sdl::ImageToSurface(b.image);
        SDL_Texture* t = SDL_CreateTextureFromSurface(impl->renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        impl->items.push_back({t, SDL_Rect{b.x, b.y, b.image.width(), b.image.height()}, b.tint});
    }
}

DrawLoop::~DrawLoop() {
    // Textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    for (auto& i : impl->items) SDL_DestroyTexture(i.texture);
    SDL_DestroyRenderer(impl->renderer);
    SDL_FreeSurface(impl->target);
}

void DrawLoop::Frame() {
    SDL_Renderer* r = impl->renderer;
    SDL_SetRenderDrawColor(r, 20, 20, 30, 255);
    SDL_RenderClear(r);
    for (const auto& i : impl->items) {
        // Fractions are cut, not rounded: a tint of 0.5 becomes 127.
        SDL_SetTextureColorMod(i.texture, static_cast<Uint8>(i.tint.r * 255), static_cast<Uint8>(i.tint.g * 255),
                               static_cast<Uint8>(i.tint.b * 255));
        SDL_SetTextureAlphaMod(i.texture, static_cast<Uint8>(i.tint.a * 255));
        SDL_RenderCopy(r, i.texture, nullptr, &i.dst);
    }
    SDL_RenderFlush(r);
}

Image DrawLoop::Capture() {
    // SDL may still hold queued draw commands; the flush puts them into the surface before it is
    // read.
    SDL_RenderFlush(impl->renderer);
    return Sdl::SurfaceToImage(impl->target);
}

}  // namespace Engine::BareSdl
