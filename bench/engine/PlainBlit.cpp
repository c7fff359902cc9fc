/*
 * Prepares pictures once and then blends them into one frame buffer as often as asked. The
 * constructor applies each tint and multiplies the colours by alpha, which leaves Frame only the
 * blending. Frame starts from opaque black, and later pictures cover earlier ones.
 */
#include "bench/engine/PlainBlit.h"

#include <algorithm>

namespace EngineBench {

PlainBlitLoop::PlainBlitLoop(int w, int h, const std::vector<Engine::BareSdl::Blit>& blits)
    : width(w), height(h), frame(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    for (const auto& b : blits) {
        Picture p{b.x, b.y, b.image.width(), b.image.height(), {}};
        p.premultiplied.resize(static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h));
        auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        const std::uint32_t tr = q(b.tint.r), tg = q(b.tint.g), tb = q(b.tint.b), ta = q(b.tint.a);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const Engine::Pixel px = b.image.GetPixel(x, y);
                // Alpha 128 under a full tint stays 128, and red 200 becomes 200 * 128 / 255 =
                // 100. No colour exceeds its alpha, which Frame relies on.
                const std::uint32_t a = px.a * ta / 255;
                const std::uint32_t r = px.r * tr / 255 * a / 255, g = px.g * tg / 255 * a / 255,
                                    bl = px.b * tb / 255 * a / 255;
                p.premultiplied[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.w) +
                                static_cast<std::size_t>(x)] = a << 24 | r << 16 | g << 8 | bl;
            }
        pictures.push_back(std::move(p));
    }
}

void PlainBlitLoop::Frame() {
    std::fill(frame.begin(), frame.end(), 0xff000000u);
    for (const Picture& p : pictures) {
        const int x0 = std::max(0, p.x), x1 = std::min(width, p.x + p.w);
        const int y0 = std::max(0, p.y), y1 = std::min(height, p.y + p.h);
        for (int y = y0; y < y1; ++y) {
            // Shifted by p.x so that x indexes both rows; at p.x = -5 drawing starts with column
            // 5.
            const std::uint32_t* src =
                p.premultiplied.data() + static_cast<std::size_t>(y - p.y) * static_cast<std::size_t>(p.w) - p.x;
            std::uint32_t* dst = frame.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t s = src[x], a = s >> 24;
                if (a == 255) {
                    dst[x] = s;
                } else if (a != 0) {
                    const std::uint32_t d = dst[x], k = 255 - a;
                    // Red and blue share one multiplication, with eight free bits above each.
                    // Shifting by 8 rounds down, so source plus rest stays within 255 and never
                    // carries into the next channel.
                    const std::uint32_t rb = ((d & 0x00ff00ffu) * k >> 8) & 0x00ff00ffu;
                    const std::uint32_t g = ((d & 0x0000ff00u) * k >> 8) & 0x0000ff00u;
                    dst[x] = 0xff000000u | ((s & 0x00ffffffu) + rb + g);
                }
            }
        }
    }
}

}  // namespace EngineBench
