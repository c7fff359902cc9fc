#pragma once
// Bare SDL2 doing the same work as the engine, for the benchmarks' ratios.
// Not part of vantel_engine; linked only by bench/engine.

#include <memory>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"

namespace Engine::BareSdl {

// One ready-made texture drawn at its final size with a tint.
struct Blit {
    Image image;
    int x = 0, y = 0;
    Color tint;
};

// A loop of plain SDL_RenderCopy calls on a software renderer over a
// surface: the cheapest way SDL can draw these pictures.
class DrawLoop {
public:
    DrawLoop(int width, int height, const std::vector<Blit>& blits);
    ~DrawLoop();
    DrawLoop(const DrawLoop&) = delete;
    DrawLoop& operator=(const DrawLoop&) = delete;
    void Frame();
    Image Capture();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine::BareSdl
