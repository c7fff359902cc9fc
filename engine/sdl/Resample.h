#pragma once
// Pictures resampled for the drawing: stretched to the size they are drawn
// at and turned by quarter-turns, so that a draw is a plain copy.

#include <SDL.h>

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

// A new surface of `image` stretched to w x h and turned by `quarter`
// quarter-turns (caller frees it); nullptr when none can be made.
SDL_Surface* SizedTurnedSurface(const Image& image, int w, int h, int quarter);

}  // namespace Engine::Sdl
