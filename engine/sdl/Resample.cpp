#include "engine/sdl/Resample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/sdl/SdlGlue.h"

namespace Engine::Sdl {

SDL_Surface* RotateQuarter(SDL_Surface* src, int q) {
    if (q == 0) return src;
    const int w = src->w, h = src->h;
    const bool swap = (q % 2) != 0;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, swap ? h : w, swap ? w : h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return src;
    for (int y = 0; y < h; ++y) {
        const auto* srow =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) {
            int dx, dy;
            switch (q) {
                case 1:
                    dx = y;
                    dy = w - 1 - x;
                    break;  // 90° counter-clockwise
                case 2:
                    dx = w - 1 - x;
                    dy = h - 1 - y;
                    break;  // 180°
                default:
                    dx = h - 1 - y;
                    dy = x;
                    break;  // 270°
            }
            auto* drow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
            drow[dx] = srow[x];
        }
    }
    SDL_FreeSurface(src);
    return dst;
}

SDL_Texture* StretchedPartTexture(SDL_Renderer* renderer, const Image& image, int w, int h, int cx, int cy, int cw,
                                  int ch) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cw, ch);
    if (!t) return nullptr;
    const int sw = image.width(), sh = image.height();
    const float kx = static_cast<float>(sw) / static_cast<float>(w),
                ky = static_cast<float>(sh) / static_cast<float>(h);
    // Per column: the two source columns and the weight of the second, in 1/256.
    std::vector<int> x0(static_cast<std::size_t>(cw)), x1(static_cast<std::size_t>(cw)),
        fx(static_cast<std::size_t>(cw));
    for (int x = 0; x < cw; ++x) {
        const float f = std::clamp((static_cast<float>(cx + x) + 0.5f) * kx - 0.5f, 0.f, static_cast<float>(sw - 1));
        const int i = static_cast<int>(f);
        x0[static_cast<std::size_t>(x)] = i;
        x1[static_cast<std::size_t>(x)] = std::min(i + 1, sw - 1);
        fx[static_cast<std::size_t>(x)] = static_cast<int>((f - static_cast<float>(i)) * 256.f + 0.5f);
    }
    // The two source rows in use (they only move down). Each pixel is kept as
    // two words with a channel in each 32-bit half (blue and red, green and
    // alpha), so that one multiplication weighs two channels: no half ever
    // carries into the other (a weighed channel stays below 2^24).
    struct Row {
        std::vector<std::uint64_t> br, ga;
    };
    std::vector<Pixel> line(static_cast<std::size_t>(sw));
    Row rowA{std::vector<std::uint64_t>(static_cast<std::size_t>(sw)),
             std::vector<std::uint64_t>(static_cast<std::size_t>(sw))};
    Row rowB = rowA;
    int haveA = -1, haveB = -1;
    auto load = [&](int j, Row& out) {
        image.ReadRow(j, line.data());
        for (std::size_t x = 0; x < static_cast<std::size_t>(sw); ++x) {
            const Pixel& px = line[x];
            out.br[x] = std::uint64_t(px.b) | std::uint64_t(px.r) << 32;
            out.ga[x] = std::uint64_t(px.g) | std::uint64_t(px.a) << 32;
        }
    };
    constexpr std::uint64_t kHalf = (std::uint64_t(1) << 15) | (std::uint64_t(1) << 47);  // rounding, in both halves
    constexpr int kBand = 32;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(cw) * kBand);
    for (int y0 = 0; y0 < ch; y0 += kBand) {
        const int rows = std::min(kBand, ch - y0);
        for (int r = 0; r < rows; ++r) {
            const float f =
                std::clamp((static_cast<float>(cy + y0 + r) + 0.5f) * ky - 0.5f, 0.f, static_cast<float>(sh - 1));
            const int j = static_cast<int>(f);
            const int j1 = std::min(j + 1, sh - 1);
            const std::uint64_t fy =
                static_cast<std::uint64_t>(static_cast<int>((f - static_cast<float>(j)) * 256.f + 0.5f));
            if (haveA != j) {
                if (haveB == j) {
                    std::swap(rowA, rowB);
                    std::swap(haveA, haveB);
                } else {
                    load(j, rowA);
                    haveA = j;
                }
            }
            if (haveB != j1) {
                load(j1, rowB);
                haveB = j1;
            }
            std::uint32_t* out = band.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(cw);
            for (int x = 0; x < cw; ++x) {
                const std::size_t k = static_cast<std::size_t>(x);
                const std::size_t i0 = static_cast<std::size_t>(x0[k]), i1 = static_cast<std::size_t>(x1[k]);
                const std::uint64_t wx = static_cast<std::uint64_t>(fx[k]);
                auto weigh = [&](const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
                    const std::uint64_t top = a[i0] * (256 - wx) + a[i1] * wx;
                    const std::uint64_t bottom = b[i0] * (256 - wx) + b[i1] * wx;
                    return top * (256 - fy) + bottom * fy + kHalf;
                };
                const std::uint64_t br = weigh(rowA.br, rowB.br), ga = weigh(rowA.ga, rowB.ga);
                out[x] = static_cast<std::uint32_t>((br >> 16) & 0xff) |
                         static_cast<std::uint32_t>((ga >> 16) & 0xff) << 8 |
                         static_cast<std::uint32_t>((br >> 48) & 0xff) << 16 |
                         static_cast<std::uint32_t>((ga >> 48) & 0xff) << 24;
            }
        }
        const SDL_Rect part{0, y0, cw, rows};
        if (SDL_UpdateTexture(t, &part, band.data(), cw * 4) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
    }
    return t;
}
SDL_Surface* SizedTurnedSurface(const Image& image, int w, int h, int quarter) {
    SDL_Surface* src = ImageToSurface(image);
    if (!src) return nullptr;
    SDL_Surface* sized = src;
    if (src->w != w || src->h != h) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!sized || SDL_SoftStretchLinear(src, nullptr, sized, nullptr) != 0) {
            if (sized) SDL_FreeSurface(sized);
            sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (sized) SDL_BlitScaled(src, nullptr, sized, nullptr);
        }
        SDL_FreeSurface(src);
        if (!sized) return nullptr;
    }
    return RotateQuarter(sized, quarter);
}

}  // namespace Engine::Sdl
