#pragma once
// Pictures resampled for the drawing: stretched to the size they are drawn
// at and turned by quarter-turns, so that a draw is a plain copy.

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/Image.h"

namespace Engine::Sdl {

// Rotates a surface by q counter-clockwise quarter-turns (as seen on screen);
// frees `src` when it returns a new surface.
SDL_Surface* RotateQuarter(SDL_Surface* src, int q);

// A texture holding the part (cx, cy, cw x ch) of `image` stretched
// bilinearly to w x h (pixel centres aligned). Made a band of rows at a time
// from the picture's rows, so that neither the stretched picture nor a copy
// of the source is ever held whole. nullptr when the renderer refuses.
SDL_Texture* StretchedPartTexture(SDL_Renderer* renderer, const Image& image, int w, int h, int cx, int cy, int cw,
                                  int ch);

// A picture kept as tiles: each piece a texture shown at `at` (relative to
// the picture's top-left corner). Pieces with the same pixels share a
// texture; `textures` holds each texture once.
struct TilePiece {
    SDL_Texture* texture;
    SDL_Rect at;
};
struct TiledTexture {
    std::vector<TilePiece> pieces;
    std::vector<SDL_Texture*> textures;
    std::size_t bytes = 0;  // the textures' pixels
    // Destroys the textures; the tiles are empty afterwards.
    void Destroy();
};

// The same stretched part kept as tiles of `tile` x `tile` pixels (smaller
// at the right and bottom edges): a wholly transparent tile is left out
// (blending it changes nothing), and a tile with the same pixels as an
// earlier one of its row of tiles, or as the one above it, shares that
// one's texture. Painting the pieces gives the pixels of the whole texture.
// Replaces what `out` held; false (and `out` empty) when the renderer refuses.
bool StretchedPartTiles(SDL_Renderer* renderer, const Image& image, int w, int h, int cx, int cy, int cw, int ch,
                        int tile, TiledTexture& out);

// A new surface of `image` stretched to w x h and turned by `quarter`
// quarter-turns (caller frees it); nullptr when none can be made.
SDL_Surface* SizedTurnedSurface(const Image& image, int w, int h, int quarter);

}  // namespace Engine::Sdl
