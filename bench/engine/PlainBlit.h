#pragma once
// The yardstick of a drawn frame: a plain loop that blends ready-made,
// final-size pictures into a frame buffer, one pixel after another, with no
// general blitter's format and flag checks. What any drawing of the same
// picture has to do at least.

#include <cstdint>
#include <vector>

#include "engine/sdl/reference/BareSdl.h"

namespace EngineBench {

class PlainBlitLoop {
public:
    PlainBlitLoop(int width, int height, const std::vector<Engine::BareSdl::Blit>& blits);
    // Clears the frame and blends every picture, in order.
    void Frame();
    const std::vector<std::uint32_t>& Pixels() const { return frame; }

private:
    struct Picture {
        int x, y, w, h;
        std::vector<std::uint32_t> premultiplied;  // tint applied, ARGB
    };
    int width, height;
    std::vector<Picture> pictures;
    std::vector<std::uint32_t> frame;
};

}  // namespace EngineBench
