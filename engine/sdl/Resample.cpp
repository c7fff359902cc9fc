/*
 * Turns pictures into pixels of the size and orientation they are drawn at. For textures, a
 * Stretcher computes bands of rows from top to bottom, and the two texture builders upload each
 * band before asking for the next, either into one texture or into tiles that share equal pixels.
 * For surfaces, SDL stretches the whole picture and RotateQuarter then moves its pixels one by
 * one. Pixels are 32-bit ARGB throughout.
 */
#include "engine/sdl/Resample.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sdl/SdlGlue.h"

namespace Engine::Sdl {

// Returns `src` itself for q = 0 and also when no new surface can be made, so a failure yields the
// unturned picture and the caller goes on with the returned pointer in every case. Pixels are
// copied as 32-bit words, so `src` must have that depth, and q must be 0 to 3, since the default
// case serves as three quarter-turns.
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
            // With w = 4, h = 2 and q = 1, the top right pixel (3, 0) lands at (0, 0) and the top
            // left one at (0, 3): the top row becomes the left column, read upwards.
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

namespace {

// Rows of the part (cx, cy, cw x ch) of `image` stretched bilinearly to
// w x h (pixel centres aligned), made from the picture's rows on demand, top
// to bottom, without holding the stretched picture or a copy of the source.
class Stretcher {
public:
    // The scales come from the whole stretched size w x h, not from the part, so neighbouring
    // parts of one picture sample it on the same grid and meet without a seam. The picture is held
    // by reference and must outlive the Stretcher.
    Stretcher(const Image& picture, int w, int h, int cx, int cy, int cw)
        : image(picture),
          sw(picture.width()),
          sh(picture.height()),
          ky(static_cast<float>(picture.height()) / static_cast<float>(h)),
          top(cy),
          width(cw),
          x0(static_cast<std::size_t>(cw)),
          x1(static_cast<std::size_t>(cw)),
          fx(static_cast<std::size_t>(cw)),
          line(static_cast<std::size_t>(picture.width())),
          rowA{std::vector<std::uint64_t>(static_cast<std::size_t>(picture.width())),
               std::vector<std::uint64_t>(static_cast<std::size_t>(picture.width()))},
          rowB(rowA) {
        const float kx = static_cast<float>(sw) / static_cast<float>(w);
        // Per column: the two source columns and the weight of the second, in 1/256.
        for (int x = 0; x < cw; ++x) {
            // Two source columns stretched to four give positions -0.25, 0.25, 0.75 and 1.25,
            // clamped to 0 and 1 at the ends. The second column then has i = 0 and weight 64, the
            // third i = 0 and weight 192.
            const float f =
                std::clamp((static_cast<float>(cx + x) + 0.5f) * kx - 0.5f, 0.f, static_cast<float>(sw - 1));
            const int i = static_cast<int>(f);
            x0[static_cast<std::size_t>(x)] = i;
            x1[static_cast<std::size_t>(x)] = std::min(i + 1, sw - 1);
            // Rounding can give a full 256, which leaves the first column a weight of 0; the two
            // weights still add up to 256.
            fx[static_cast<std::size_t>(x)] = static_cast<int>((f - static_cast<float>(i)) * 256.f + 0.5f);
        }
    }

    // Rows y .. y + count - 1 of the part (counted from its top; each call
    // continues below the last), `width` ARGB pixels each, into `out`.
    void Rows(int y, int count, std::uint32_t* out) {
        constexpr std::uint64_t kHalf = (std::uint64_t(1) << 15) | (std::uint64_t(1) << 47);  // rounding, both halves
        for (int r = 0; r < count; ++r, out += width) {
            const float f =
                std::clamp((static_cast<float>(top + y + r) + 0.5f) * ky - 0.5f, 0.f, static_cast<float>(sh - 1));
            const int j = static_cast<int>(f);
            const int j1 = std::min(j + 1, sh - 1);
            const std::uint64_t fy =
                static_cast<std::uint64_t>(static_cast<int>((f - static_cast<float>(j)) * 256.f + 0.5f));
            // Moving down one source row turns the lower row into the upper one, so the swap saves
            // reading it again: from rows 4 and 5 to 5 and 6, only 6 is loaded. When enlarging,
            // several output rows use the same pair and load nothing.
            if (haveA != j) {
                if (haveB == j) {
                    std::swap(rowA, rowB);
                    std::swap(haveA, haveB);
                } else {
                    Load(j, rowA);
                    haveA = j;
                }
            }
            // Tested after the swap, which may have left the old upper row here. On the last
            // source row j1 equals j, and both buffers hold that row.
            if (haveB != j1) {
                Load(j1, rowB);
                haveB = j1;
            }
            for (int x = 0; x < width; ++x) {
                const std::size_t k = static_cast<std::size_t>(x);
                const std::size_t i0 = static_cast<std::size_t>(x0[k]), i1 = static_cast<std::size_t>(x1[k]);
                const std::uint64_t wx = static_cast<std::uint64_t>(fx[k]);
                auto weigh = [&](const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
                    // Blends across first, then down. The two weights of 256 scale a channel by
                    // 65536, so at most 255 * 65536 + 32768 = 16744448 results, still below 2^24.
                    const std::uint64_t upper = a[i0] * (256 - wx) + a[i1] * wx;
                    const std::uint64_t lower = b[i0] * (256 - wx) + b[i1] * wx;
                    return upper * (256 - fy) + lower * fy + kHalf;
                };
                const std::uint64_t br = weigh(rowA.br, rowB.br), ga = weigh(rowA.ga, rowB.ga);
                // Shifting by 16 removes the scale from the low half, and by 48 from the high
                // half.
                out[x] = static_cast<std::uint32_t>((br >> 16) & 0xff) |
                         static_cast<std::uint32_t>((ga >> 16) & 0xff) << 8 |
                         static_cast<std::uint32_t>((br >> 48) & 0xff) << 16 |
                         static_cast<std::uint32_t>((ga >> 48) & 0xff) << 24;
            }
        }
    }

private:
    // A source row, each pixel kept as two words with a channel in each
    // 32-bit half (blue and red, green and alpha), so that one
    // multiplication weighs two channels: no half ever carries into the
    // other (a weighed channel stays below 2^24).
    struct Row {
        std::vector<std::uint64_t> br, ga;
    };

    void Load(int j, Row& out) {
        image.ReadRow(j, line.data());
        for (std::size_t x = 0; x < static_cast<std::size_t>(sw); ++x) {
            const Pixel& px = line[x];
            out.br[x] = std::uint64_t(px.b) | std::uint64_t(px.r) << 32;
            out.ga[x] = std::uint64_t(px.g) | std::uint64_t(px.a) << 32;
        }
    }

    const Image& image;
    int sw, sh;
    float ky;
    int top, width;
    std::vector<int> x0, x1, fx;
    std::vector<Pixel> line;
    Row rowA, rowB;  // the two source rows in use (they only move down)
    // -1 matches no source row, so the first output row loads what it needs.
    int haveA = -1, haveB = -1;
};

}  // namespace

SDL_Texture* StretchedPartTexture(SDL_Renderer* renderer, const Image& image, int w, int h, int cx, int cy, int cw,
                                  int ch) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cw, ch);
    if (!t) return nullptr;
    Stretcher stretch(image, w, h, cx, cy, cw);
    constexpr int kBand = 32;
    // One buffer serves all bands: a part 70 rows high goes up as 32, 32 and 6 rows.
    std::vector<std::uint32_t> band(static_cast<std::size_t>(cw) * kBand);
    for (int y0 = 0; y0 < ch; y0 += kBand) {
        const int rows = std::min(kBand, ch - y0);
        stretch.Rows(y0, rows, band.data());
        const SDL_Rect part{0, y0, cw, rows};
        // A failed upload gives up the whole texture, so the caller gets no half-filled one.
        if (SDL_UpdateTexture(t, &part, band.data(), cw * 4) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
    }
    return t;
}

void TiledTexture::Destroy() {
    // Goes through `textures` because pieces may share one; destroying by piece could free a
    // texture twice.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    textures.clear();
    pieces.clear();
    bytes = 0;
}

bool StretchedPartTiles(SDL_Renderer* renderer, const Image& image, int w, int h, int cx, int cy, int cw, int ch,
                        int tile, TiledTexture& out) {
    out.Destroy();
    Stretcher stretch(image, w, h, cx, cy, cw);
    // Rounds up: cw = 100 with tiles of 32 gives 4 columns, the last 4 pixels wide. `tile` must be
    // positive.
    const int across = (cw + tile - 1) / tile;
    const auto stride = static_cast<std::size_t>(cw);
    std::vector<std::uint32_t> band(stride * static_cast<std::size_t>(tile)), above(band.size());
    // Texture index per column, for this band and the one before; -1 means no texture, as for a
    // clear tile or above the first band.
    std::vector<int> here(static_cast<std::size_t>(across)), overhead(static_cast<std::size_t>(across), -1);
    int aboveRows = 0;
    // Tile (x, rows) of `a` has the same pixels as tile (bx, rows) of `b`; both tw wide.
    auto same = [&](const std::uint32_t* a, int ax, const std::uint32_t* b, int bx, int tw, int rows) {
        // The tiles lie side by side in a band, so their rows are `stride` pixels apart and must
        // be compared one at a time.
        for (int y = 0; y < rows; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * stride;
            if (std::memcmp(a + at + static_cast<std::size_t>(ax), b + at + static_cast<std::size_t>(bx),
                            static_cast<std::size_t>(tw) * 4) != 0)
                return false;
        }
        return true;
    };
    for (int y0 = 0; y0 < ch; y0 += tile) {
        const int rows = std::min(tile, ch - y0);
        stretch.Rows(y0, rows, band.data());
        for (int tx = 0; tx < across; ++tx) {
            const int x0 = tx * tile, tw = std::min(tile, cw - x0);
            auto& index = here[static_cast<std::size_t>(tx)];
            // `here` still holds the previous band's indices at this point.
            index = -1;
            bool clear = true;
            for (int y = 0; y < rows && clear; ++y) {
                const std::uint32_t* row = band.data() + static_cast<std::size_t>(y) * stride + x0;
                for (int x = 0; x < tw && clear; ++x) clear = (row[x] >> 24) == 0;
            }
            if (clear) continue;  // blending it would change nothing
            // The same pixels as an earlier tile of this band or as the tile above share its texture.
            for (int k = 0; k < tx && index < 0; ++k)
                if (here[static_cast<std::size_t>(k)] >= 0 && tw == tile &&
                    same(band.data(), x0, band.data(), k * tile, tw, rows))
                    index = here[static_cast<std::size_t>(k)];
            const int up = overhead[static_cast<std::size_t>(tx)];
            // The row counts must agree: a short last band could otherwise match just the top of a
            // taller tile and show its texture squeezed. The widths agree already, as both tiles
            // are in the same column.
            if (index < 0 && up >= 0 && aboveRows == rows && same(band.data(), x0, above.data(), x0, tw, rows))
                index = up;
            if (index < 0) {
                SDL_Texture* t =
                    SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, rows);
                // The pitch is that of the band, so SDL steps over the neighbouring tiles. A
                // texture that fails here is not yet in `out` and has to be destroyed separately.
                if (!t || SDL_UpdateTexture(t, nullptr, band.data() + x0, cw * 4) != 0) {
                    if (t) SDL_DestroyTexture(t);
                    out.Destroy();
                    return false;
                }
                out.textures.push_back(t);
                // Counted when a texture is made, so a shared one counts once.
                out.bytes += static_cast<std::size_t>(tw) * static_cast<std::size_t>(rows) * 4;
                index = static_cast<int>(out.textures.size()) - 1;
            }
            out.pieces.push_back({out.textures[static_cast<std::size_t>(index)], SDL_Rect{x0, y0, tw, rows}});
        }
        // Keeps this band for the next comparison without copying pixels; the older buffer is
        // overwritten by the next call to Rows.
        std::swap(band, above);
        overhead = here;
        aboveRows = rows;
    }
    return true;
}

SDL_Surface* SizedTurnedSurface(const Image& image, int w, int h, int quarter) {
    SDL_Surface* src = ImageToSurface(image);
    if (!src) return nullptr;
    SDL_Surface* sized = src;
    if (src->w != w || src->h != h) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // If the linear stretch fails, a fresh surface and SDL's plain scaled blit take its place.
        if (!sized || SDL_SoftStretchLinear(src, nullptr, sized, nullptr) != 0) {
            if (sized) SDL_FreeSurface(sized);
            sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (sized) SDL_BlitScaled(src, nullptr, sized, nullptr);
        }
        // In this branch `sized` is a separate surface; when the size already fits, it is `src`
        // itself and must stay alive.
        SDL_FreeSurface(src);
        if (!sized) return nullptr;
    }
    // RotateQuarter frees `sized` if it makes a new surface, so a single one is left for the
    // caller to free.
    return RotateQuarter(sized, quarter);
}

}  // namespace Engine::Sdl
