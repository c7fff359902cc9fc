// The drawing pass. The software renderer's scaled and rotated copies are
// slow, so each sprite is prepared once at the pixel size and quarter-turn it
// is drawn with, and reused while those stay the same; a plain copy of a
// prepared texture is cheap. Sprites whose size or angle is changing, or whose
// angle is not a quarter-turn, are drawn scaled/rotated from the full picture.
//
// Memory: a picture wholly outside the viewport (a screen waiting off the
// camera) is neither prepared nor drawn; a large picture at rest that reaches
// past the viewport (a backdrop wider than the screen) is prepared only where
// it is visible; full-size textures of the slow path are freed soon after
// their sprite stops using them; prepared textures not drawn in the last
// frame are freed, oldest first, while all prepared ones exceed a budget.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine::Sdl {

namespace {
constexpr std::uint64_t kEvictAfterDraws = 300;         // textures unused this long are freed
constexpr std::uint64_t kFullEvictAfterDraws = 2;       // slow-path textures unused this long are freed
constexpr std::size_t kPreparedBudgetBytes = 4u << 20;   // prepared textures beyond what is on screen
constexpr long kCropMinPixels = 256L * 256L;            // smaller pictures are always prepared whole

// A sprite prepared at w x h pixels and a quarter-turn. Of that picture only
// the part (cx, cy, cw x ch) is kept; cw == 0 means the whole of it.
struct PreparedKey {
    std::uint64_t uid;
    int w, h, quarter;
    int cx = 0, cy = 0, cw = 0, ch = 0;
    bool operator==(const PreparedKey&) const = default;
    bool SameSizeAndTurn(const PreparedKey& o) const { return uid == o.uid && w == o.w && h == o.h && quarter == o.quarter; }
    bool Cropped() const { return cw > 0; }
    std::size_t Bytes() const {
        return Cropped() ? static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 4
                         : static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
};
struct PreparedKeyHash {
    std::size_t operator()(const PreparedKey& k) const {
        std::uint64_t h = k.uid * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(k.w) << 32) ^ (static_cast<std::uint64_t>(k.h) << 8) ^ static_cast<std::uint64_t>(k.quarter);
        h *= 0xff51afd7ed558ccdull;
        h ^= (static_cast<std::uint64_t>(k.cx) << 48) ^ (static_cast<std::uint64_t>(k.cy) << 32) ^
             (static_cast<std::uint64_t>(k.cw) << 16) ^ static_cast<std::uint64_t>(k.ch);
        return static_cast<std::size_t>(h * 0xc4ceb9fe1a85ec53ull);
    }
};
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
};
struct TextEntryCache {
    std::string text;
    int size = 0;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Left;
    bool measured = false;          // w, h hold the block's size for these settings
    SDL_Texture* texture = nullptr;  // rendered only once the block is in the viewport
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
};
// What the drawing needs to know of a picture's pixels (by sprite uid).
struct PictureFacts {
    bool opaque = false;   // every pixel fully opaque
    bool uniform = false;  // every pixel the same
    Pixel colour;          // that pixel, when uniform
    std::uint64_t lastUsed = 0;
};
// Where a sprite lands in output pixels.
struct SpriteGeometry {
    float pw = 0, ph = 0;      // drawn size
    float angle = 0;           // degrees, counter-clockwise on screen
    long q = 0;                // nearest quarter-turn count
    bool quarterTurn = false;  // angle is a quarter-turn and nothing is mirrored
    bool flipX = false, flipY = false;
    SDL_FPoint p{};            // the pivot
    float minx = 0, maxx = 0, miny = 0, maxy = 0;  // bounding box
};
struct RendererState {
    PreparedKey last{0, 0, 0, 0};  // size and turn of the last draw (never cropped)
    int lastX = 0, lastY = 0;      // output position of the last draw
    std::uint64_t lastUsed = 0;
};

struct Item {
    int order;
    float z;
    std::uint32_t seq;
    const SpriteRenderer* sprite;  // one of the two
    const TextMesh* text;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
std::uint64_t SlotKey(const Object& o) { return (static_cast<std::uint64_t>(o.SlotIndex()) << 32) | o.SlotGeneration(); }

// Rotates a surface by q counter-clockwise quarter-turns (as seen on screen).
SDL_Surface* RotateQuarter(SDL_Surface* src, int q) {
    if (q == 0) return src;
    const int w = src->w, h = src->h;
    const bool swap = (q % 2) != 0;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, swap ? h : w, swap ? w : h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return src;
    for (int y = 0; y < h; ++y) {
        const auto* srow = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) {
            int dx, dy;
            switch (q) {
                case 1: dx = y; dy = w - 1 - x; break;          // 90° counter-clockwise
                case 2: dx = w - 1 - x; dy = h - 1 - y; break;  // 180°
                default: dx = h - 1 - y; dy = x; break;         // 270°
            }
            auto* drow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
            drow[dx] = srow[x];
        }
    }
    SDL_FreeSurface(src);
    return dst;
}

// A texture holding the part (cx, cy, cw x ch) of `image` stretched
// bilinearly to w x h (pixel centres aligned). Made a band of rows at a time
// from the picture's rows, so that neither the stretched picture nor a copy
// of the source is ever held whole. nullptr when the renderer refuses.
SDL_Texture* StretchedPartTexture(SDL_Renderer* renderer, const Image& image, int w, int h, int cx, int cy, int cw, int ch) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cw, ch);
    if (!t) return nullptr;
    const int sw = image.width(), sh = image.height();
    const float kx = static_cast<float>(sw) / static_cast<float>(w), ky = static_cast<float>(sh) / static_cast<float>(h);
    // Per column: the two source columns and the weight of the second, in 1/256.
    std::vector<int> x0(static_cast<std::size_t>(cw)), x1(static_cast<std::size_t>(cw)), fx(static_cast<std::size_t>(cw));
    for (int x = 0; x < cw; ++x) {
        const float f = std::clamp((static_cast<float>(cx + x) + 0.5f) * kx - 0.5f, 0.f, static_cast<float>(sw - 1));
        const int i = static_cast<int>(f);
        x0[static_cast<std::size_t>(x)] = i;
        x1[static_cast<std::size_t>(x)] = std::min(i + 1, sw - 1);
        fx[static_cast<std::size_t>(x)] = static_cast<int>((f - static_cast<float>(i)) * 256.f + 0.5f);
    }
    // The two source rows in use (they only move down), as ARGB words.
    std::vector<Pixel> line(static_cast<std::size_t>(sw));
    std::vector<std::uint32_t> rowA(static_cast<std::size_t>(sw)), rowB(static_cast<std::size_t>(sw));
    int haveA = -1, haveB = -1;
    auto load = [&](int j, std::vector<std::uint32_t>& out) {
        image.ReadRow(j, line.data());
        for (int x = 0; x < sw; ++x) {
            const Pixel& px = line[static_cast<std::size_t>(x)];
            out[static_cast<std::size_t>(x)] = (std::uint32_t(px.a) << 24) | (std::uint32_t(px.r) << 16) | (std::uint32_t(px.g) << 8) | px.b;
        }
    };
    constexpr int kBand = 32;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(cw) * kBand);
    for (int y0 = 0; y0 < ch; y0 += kBand) {
        const int rows = std::min(kBand, ch - y0);
        for (int r = 0; r < rows; ++r) {
            const float f = std::clamp((static_cast<float>(cy + y0 + r) + 0.5f) * ky - 0.5f, 0.f, static_cast<float>(sh - 1));
            const int j = static_cast<int>(f);
            const int j1 = std::min(j + 1, sh - 1);
            const int fy = static_cast<int>((f - static_cast<float>(j)) * 256.f + 0.5f);
            if (haveA != j) {
                if (haveB == j) { std::swap(rowA, rowB); std::swap(haveA, haveB); }
                else { load(j, rowA); haveA = j; }
            }
            if (haveB != j1) { load(j1, rowB); haveB = j1; }
            std::uint32_t* out = band.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(cw);
            for (int x = 0; x < cw; ++x) {
                const std::size_t k = static_cast<std::size_t>(x);
                const std::uint32_t a = rowA[static_cast<std::size_t>(x0[k])], b = rowA[static_cast<std::size_t>(x1[k])];
                const std::uint32_t c = rowB[static_cast<std::size_t>(x0[k])], d = rowB[static_cast<std::size_t>(x1[k])];
                const int wx = fx[k];
                std::uint32_t px = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int top = static_cast<int>((a >> shift) & 0xff) * (256 - wx) + static_cast<int>((b >> shift) & 0xff) * wx;
                    const int bottom = static_cast<int>((c >> shift) & 0xff) * (256 - wx) + static_cast<int>((d >> shift) & 0xff) * wx;
                    px |= static_cast<std::uint32_t>((top * (256 - fy) + bottom * fy + (1 << 15)) >> 16) << shift;
                }
                out[x] = px;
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
}  // namespace

struct Drawer::Impl {
    SDL_Renderer* renderer;
    int logicalW, logicalH;
    int outW, outH;
    float viewScale = 1;
    std::uint64_t draws = 0;
    std::vector<Item> items;
    std::unordered_map<PreparedKey, CachedTexture, PreparedKeyHash> prepared;
    std::unordered_map<std::uint64_t, CachedTexture> full;         // by sprite uid
    std::unordered_map<std::uint64_t, TextEntryCache> texts;       // by text mesh slot
    std::unordered_map<std::uint64_t, RendererState> rendererStates;  // by sprite renderer slot
    std::size_t preparedBytes = 0;
    std::unordered_map<std::uint64_t, PictureFacts> facts;  // by sprite uid
    std::vector<char> hidden;  // per item of this draw: wholly under an opaque picture
    Vector3 camPos;
    float camPpu = 1;  // logical pixels per world unit
    Color background;
    bool haveCamera = false;

    ~Impl() {
        for (auto& [k, c] : prepared) SDL_DestroyTexture(c.texture);
        for (auto& [k, c] : full) SDL_DestroyTexture(c.texture);
        for (auto& [k, c] : texts)
            if (c.texture) SDL_DestroyTexture(c.texture);
    }

    void Collect(Scene* scene) {
        items.clear();
        haveCamera = false;
        if (!scene) return;
        Camera* cam = scene->MainCamera();
        if (!cam) return;
        haveCamera = true;
        camPos = cam->transform().position();
        camPpu = cam->PixelsPerUnit();
        background = cam->backgroundColor;
        std::uint32_t seq = 0;
        for (SpriteRenderer* sr : scene->FindObjectsOfType<SpriteRenderer>()) {
            if (!sr->enabled || !sr->sprite() || !sr->sprite()->image || sr->color.a <= 0) continue;
            Item it{sr->sortingOrder, 0, seq++, sr, nullptr, {}, {}, {}};
            sr->transform().GetWorld(it.pos, it.rot, it.scale);
            it.z = it.pos.z;
            items.push_back(it);
        }
        for (TextMesh* tm : scene->FindObjectsOfType<TextMesh>()) {
            if (!tm->enabled || tm->text.empty() || tm->color.a <= 0) continue;
            Item it{tm->sortingOrder, 0, seq++, nullptr, tm, {}, {}, {}};
            tm->transform().GetWorld(it.pos, it.rot, it.scale);
            it.z = it.pos.z;
            items.push_back(it);
        }
    }

    std::uint64_t Hash() const {
        std::uint64_t h = Mix(0, haveCamera);
        h = Mix(h, Bits(camPos.x)); h = Mix(h, Bits(camPos.y)); h = Mix(h, Bits(camPpu));
        h = Mix(h, Bits(background.r)); h = Mix(h, Bits(background.g)); h = Mix(h, Bits(background.b));
        h = Mix(h, static_cast<std::uint64_t>(outW) << 20 | static_cast<std::uint64_t>(outH));
        for (const Item& it : items) {
            h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.order)));
            for (float f : {it.pos.x, it.pos.y, it.pos.z, it.rot.x, it.rot.y, it.rot.z, it.rot.w, it.scale.x, it.scale.y})
                h = Mix(h, Bits(f));
            if (it.sprite) {
                const Color& c = it.sprite->color;
                h = Mix(h, it.sprite->sprite()->uid);
                for (float f : {c.r, c.g, c.b, c.a}) h = Mix(h, Bits(f));
            } else {
                const TextMesh& t = *it.text;
                h = Mix(h, std::hash<std::string>{}(t.text));
                for (float f : {t.color.r, t.color.g, t.color.b, t.color.a, t.characterSize}) h = Mix(h, Bits(f));
                h = Mix(h, static_cast<std::uint64_t>(t.anchor) * 16 + static_cast<std::uint64_t>(t.alignment) * 2 + t.bold);
            }
        }
        return h;
    }

    // Output pixel of a world point.
    SDL_FPoint ToOutput(Vector3 world, const SDL_Rect& vp) const {
        const float lx = logicalW * 0.5f + (world.x - camPos.x) * camPpu;
        const float ly = logicalH * 0.5f - (world.y - camPos.y) * camPpu;
        return {vp.x + lx * viewScale, vp.y + ly * viewScale};
    }

    // The rectangle in `colour` tinted by `tint`, blended as a texture of that colour would be.
    void FillUniform(Pixel colour, const Color& tint, const SDL_Rect& dst) {
        auto q = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        auto mod = [](int channel, int m) { return static_cast<Uint8>(channel * m / 255); };
        const Uint8 a = mod(colour.a, q(tint.a));
        if (a == 0) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, mod(colour.r, q(tint.r)), mod(colour.g, q(tint.g)), mod(colour.b, q(tint.b)), a);
        SDL_RenderFillRect(renderer, &dst);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }

    static void Tint(SDL_Texture* t, const Color& c) {
        auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        SDL_SetTextureColorMod(t, q(c.r), q(c.g), q(c.b));
        SDL_SetTextureAlphaMod(t, q(c.a));
    }

    SDL_Texture* FullTexture(const Sprite& sp) {
        auto it = full.find(sp.uid);
        if (it != full.end()) {
            it->second.lastUsed = draws;
            return it->second.texture;
        }
        SDL_Surface* s = ImageToSurface(*sp.image);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        full[sp.uid] = {t, draws, static_cast<std::size_t>(sp.image->width()) * static_cast<std::size_t>(sp.image->height()) * 4};
        return t;
    }

    SDL_Texture* PreparedTexture(const Sprite& sp, const PreparedKey& key) {
        auto it = prepared.find(key);
        if (it != prepared.end()) {
            it->second.lastUsed = draws;
            return it->second.texture;
        }
        SDL_Texture* t = nullptr;
        if (key.quarter == 0 && (key.Cropped() || static_cast<long>(key.w) * key.h >= kCropMinPixels)) {
            // Large unturned pictures (and the visible parts of larger ones) are made straight
            // into their texture.
            t = key.Cropped() ? StretchedPartTexture(renderer, *sp.image, key.w, key.h, key.cx, key.cy, key.cw, key.ch)
                              : StretchedPartTexture(renderer, *sp.image, key.w, key.h, 0, 0, key.w, key.h);
        } else {
            SDL_Surface* src = ImageToSurface(*sp.image);
            SDL_Surface* sized = src;
            if (src->w != key.w || src->h != key.h) {
                sized = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
                if (!sized || SDL_SoftStretchLinear(src, nullptr, sized, nullptr) != 0) {
                    if (sized) SDL_FreeSurface(sized);
                    sized = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
                    if (sized) SDL_BlitScaled(src, nullptr, sized, nullptr);
                }
                SDL_FreeSurface(src);
                if (!sized) return nullptr;
            }
            SDL_Surface* turned = RotateQuarter(sized, key.quarter);
            t = SDL_CreateTextureFromSurface(renderer, turned);
            SDL_FreeSurface(turned);
        }
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        prepared[key] = {t, draws, key.Bytes()};
        preparedBytes += key.Bytes();
        return t;
    }

    // The key of the visible part of a large unturned picture drawn with its
    // whole at `whole` when it reaches past the viewport; otherwise `key`.
    static PreparedKey CroppedKey(PreparedKey key, const SDL_Rect& whole, const SDL_Rect& vp) {
        if (key.quarter != 0 || static_cast<long>(key.w) * key.h < kCropMinPixels) return key;
        SDL_Rect part;
        if (!SDL_IntersectRect(&whole, &vp, &part)) return key;
        if (part.w == key.w && part.h == key.h) return key;
        key.cx = part.x - whole.x;
        key.cy = part.y - whole.y;
        key.cw = part.w;
        key.ch = part.h;
        return key;
    }

    const PictureFacts& Facts(const Sprite& sp) {
        auto it = facts.find(sp.uid);
        if (it == facts.end()) {
            PictureFacts f;
            const Image& img = *sp.image;
            std::vector<Pixel> row(static_cast<std::size_t>(img.width()));
            f.opaque = f.uniform = !img.empty();
            if (!img.empty()) {
                img.ReadRow(0, row.data());
                f.colour = row[0];
            }
            for (int y = 0; y < img.height() && (f.opaque || f.uniform); ++y) {
                img.ReadRow(y, row.data());
                for (const Pixel& px : row) {
                    f.opaque = f.opaque && px.a == 255;
                    f.uniform = f.uniform && px == f.colour;
                }
            }
            it = facts.emplace(sp.uid, f).first;
        }
        it->second.lastUsed = draws;
        return it->second;
    }

    // Nullopt-like: false when the sprite is too small to draw.
    bool Geometry(const Item& it, const SDL_Rect& vp, SpriteGeometry& g) const {
        const Sprite& sp = *it.sprite->sprite();
        const Vector2 units = sp.SizeInUnits();
        const float ppu = camPpu * viewScale;
        g.pw = std::fabs(units.x * it.scale.x) * ppu;
        g.ph = std::fabs(units.y * it.scale.y) * ppu;
        if (g.pw < 0.5f || g.ph < 0.5f) return false;
        g.flipX = it.scale.x < 0;
        g.flipY = it.scale.y < 0;
        g.angle = it.rot.ZDegrees();
        g.q = std::lround(g.angle / 90.f);
        g.quarterTurn = std::fabs(g.angle - static_cast<float>(g.q) * 90.f) < 0.01f && !g.flipX && !g.flipY;
        g.p = ToOutput(it.pos, vp);
        const Vector2 pv = sp.pivot;
        const float rad = g.angle * 3.14159265358979f / 180.f;
        const float c = std::cos(rad), s = std::sin(rad);
        g.minx = g.miny = 1e30f;
        g.maxx = g.maxy = -1e30f;
        for (float x : {-pv.x * g.pw, (1 - pv.x) * g.pw})
            for (float y : {-pv.y * g.ph, (1 - pv.y) * g.ph}) {
                const float ox = g.p.x + x * c - y * s, oy = g.p.y - (x * s + y * c);
                g.minx = std::min(g.minx, ox); g.maxx = std::max(g.maxx, ox);
                g.miny = std::min(g.miny, oy); g.maxy = std::max(g.maxy, oy);
            }
        return true;
    }

    static bool Outside(const SpriteGeometry& g, const SDL_Rect& vp) {
        return g.maxx < static_cast<float>(vp.x) - 1 || g.minx > static_cast<float>(vp.x + vp.w) + 1 ||
               g.maxy < static_cast<float>(vp.y) - 1 || g.miny > static_cast<float>(vp.y + vp.h) + 1;
    }

    // Marks the items wholly under an opaque, untinted, axis-aligned picture
    // drawn after them: drawing them would change no pixel, and they need no
    // texture. (Text meshes are always drawn.)
    void FindHidden(const SDL_Rect& vp) {
        hidden.assign(items.size(), 0);
        std::vector<SDL_Rect> covers;  // inner rectangles of the opaque pictures above
        for (std::size_t i = items.size(); i-- > 0;) {
            const Item& it = items[i];
            if (!it.sprite) continue;
            SpriteGeometry g;
            if (!Geometry(it, vp, g) || Outside(g, vp)) continue;
            // The item's box, widened to whole pixels, within the viewport.
            SDL_Rect box{static_cast<int>(std::floor(g.minx)) - 1, static_cast<int>(std::floor(g.miny)) - 1, 0, 0};
            box.w = static_cast<int>(std::ceil(g.maxx)) + 1 - box.x;
            box.h = static_cast<int>(std::ceil(g.maxy)) + 1 - box.y;
            SDL_Rect seen;
            if (!SDL_IntersectRect(&box, &vp, &seen)) continue;
            bool covered = false;
            for (const SDL_Rect& c : covers)
                if (seen.x >= c.x && seen.y >= c.y && seen.x + seen.w <= c.x + c.w && seen.y + seen.h <= c.y + c.h) {
                    covered = true;
                    break;
                }
            if (covered) {
                hidden[i] = 1;
                continue;
            }
            const bool axisAligned = std::fabs(g.angle - static_cast<float>(g.q) * 90.f) < 0.01f;
            if (!axisAligned || it.sprite->color.a < 0.999f || !Facts(*it.sprite->sprite()).opaque) continue;
            // Inside its edges by a pixel, so that rounding never uncovers anything.
            SDL_Rect inner{static_cast<int>(std::ceil(g.minx)) + 1, static_cast<int>(std::ceil(g.miny)) + 1, 0, 0};
            inner.w = static_cast<int>(std::floor(g.maxx)) - 1 - inner.x;
            inner.h = static_cast<int>(std::floor(g.maxy)) - 1 - inner.y;
            if (inner.w > 0 && inner.h > 0 && static_cast<long>(inner.w) * inner.h >= 64L * 64L) covers.push_back(inner);
        }
    }

    void DrawSprite(const Item& it, const SDL_Rect& vp) {
        const SpriteRenderer& sr = *it.sprite;
        const Sprite& sp = *sr.sprite();
        SpriteGeometry g;
        if (!Geometry(it, vp, g)) return;
        // A picture wholly outside the viewport is neither prepared nor drawn.
        if (Outside(g, vp)) return;
        const float pw = g.pw, ph = g.ph, angle = g.angle;
        const long q = g.q;
        const bool quarterTurn = g.quarterTurn, flipX = g.flipX, flipY = g.flipY;
        const SDL_FPoint p = g.p;
        const Vector2 pv = sp.pivot;

        if (quarterTurn) {
            const int quarter = static_cast<int>(((q % 4) + 4) % 4);
            PreparedKey key{sp.uid, std::max(1, static_cast<int>(std::lround(pw))), std::max(1, static_cast<int>(std::lround(ph))), quarter};
            // The rotated rectangle's corners, as offsets from the pivot (y up).
            const float x0 = -pv.x * pw, x1 = (1 - pv.x) * pw, y0 = -pv.y * ph, y1 = (1 - pv.y) * ph;
            float minx = 1e30f, maxy = -1e30f;
            for (float x : {x0, x1})
                for (float y : {y0, y1}) {
                    float rx = x, ry = y;
                    for (int i = 0; i < quarter; ++i) { const float tx = -ry; ry = rx; rx = tx; }
                    minx = std::min(minx, rx);
                    maxy = std::max(maxy, ry);
                }
            const bool swap = quarter % 2 != 0;
            SDL_Rect dst{static_cast<int>(std::lround(p.x + minx)), static_cast<int>(std::lround(p.y - maxy)),
                         swap ? key.h : key.w, swap ? key.w : key.h};
            // A picture of one colour (a veil) is a filled rectangle: no texture at all.
            if (const PictureFacts& f = Facts(sp); f.uniform) {
                FillUniform(f.colour, sr.color, dst);
                return;
            }
            auto [stateIt, firstSight] = rendererStates.try_emplace(SlotKey(sr));
            RendererState& state = stateIt->second;
            const bool steady = state.last.SameSizeAndTurn(key);
            // A large picture seen for the first time is prepared at once: the slow path would make
            // a scaled copy of all of it, and keep its full-size texture besides.
            const bool large = static_cast<long>(key.w) * key.h >= kCropMinPixels;
            // A picture at rest (same size, turn and place as last time) keeps only its visible part;
            // a moving one is prepared whole, so that it is not prepared again every frame.
            const bool atRest = (steady && state.lastX == dst.x && state.lastY == dst.y) || (firstSight && large);
            state.last = key;
            state.lastX = dst.x;
            state.lastY = dst.y;
            state.lastUsed = draws;
            if (atRest) key = CroppedKey(key, dst, vp);
            if (steady || (firstSight && large) || prepared.count(key)) {
                if (SDL_Texture* t = PreparedTexture(sp, key)) {
                    if (key.Cropped()) dst = {dst.x + key.cx, dst.y + key.cy, key.cw, key.ch};
                    Tint(t, sr.color);
                    SDL_RenderCopy(renderer, t, nullptr, &dst);
                    return;
                }
            }
        }
        // The slow path: scaled and rotated from the full picture.
        SDL_Texture* t = FullTexture(sp);
        if (!t) return;
        Tint(t, sr.color);
        const SDL_FRect dst{p.x - pv.x * pw, p.y - (1 - pv.y) * ph, pw, ph};
        const SDL_FPoint center{pv.x * pw, (1 - pv.y) * ph};
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, t, nullptr, &dst, -angle, &center, static_cast<SDL_RendererFlip>(flip));
    }

    void DrawText(const Item& it, const SDL_Rect& vp) {
        const TextMesh& tm = *it.text;
        const float ppu = camPpu * viewScale;
        const int size = static_cast<int>(std::lround(tm.characterSize * std::fabs(it.scale.y) * ppu));
        if (size < 1) return;
        TextEntryCache& c = texts[SlotKey(tm)];
        c.lastUsed = draws;
        if (!c.measured || c.text != tm.text || c.size != size || c.bold != tm.bold || c.alignment != tm.alignment) {
            if (c.texture) SDL_DestroyTexture(c.texture);
            c.texture = nullptr;
            c.text = tm.text;
            c.size = size;
            c.bold = tm.bold;
            c.alignment = tm.alignment;
            c.measured = MeasureTextSurface(tm.text, std::min(size, 512), tm.bold, c.w, c.h);
            if (!c.measured) return;  // no font
        }
        // Sizes above the largest font size are scaled (slow, but rare).
        const float k = size > 512 ? static_cast<float>(size) / 512.f : 1.f;
        const int col = static_cast<int>(tm.anchor) % 3, row = static_cast<int>(tm.anchor) / 3;
        const SDL_FPoint p = ToOutput(it.pos, vp);
        {
            // A block wholly outside the viewport (a screen waiting off the camera) is not
            // rendered. The measured size is widened by a line's height to stay on the safe side,
            // and by the block's diagonal for a turned block.
            const float w = static_cast<float>(c.w) * k, h = static_cast<float>(c.h) * k;
            const float ax = w * 0.5f * static_cast<float>(col), ay = h * 0.5f * static_cast<float>(row);
            const bool turned = std::fabs(it.rot.ZDegrees()) >= 0.01f;
            const float reach = turned ? std::hypot(w, h) : 0.f;
            const float margin = static_cast<float>(size) + reach;
            if (p.x - ax + w + margin < static_cast<float>(vp.x) || p.x - ax - margin > static_cast<float>(vp.x + vp.w) ||
                p.y - ay + h + margin < static_cast<float>(vp.y) || p.y - ay - margin > static_cast<float>(vp.y + vp.h))
                return;
        }
        if (!c.texture) {
            if (SDL_Surface* s = RenderTextSurface(tm.text, std::min(size, 512), tm.bold, tm.alignment)) {
                c.texture = SDL_CreateTextureFromSurface(renderer, s);
                c.w = s->w;
                c.h = s->h;
                SDL_FreeSurface(s);
                if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            }
            if (!c.texture) return;
        }
        const float w = static_cast<float>(c.w) * k, h = static_cast<float>(c.h) * k;
        // Anchor point within the block, from its top-left corner (y down).
        const SDL_FPoint anchorPt{w * 0.5f * static_cast<float>(col), h * 0.5f * static_cast<float>(row)};
        Tint(c.texture, tm.color);
        const float angle = it.rot.ZDegrees();
        if (std::fabs(angle) < 0.01f && k == 1.f) {
            SDL_Rect dst{static_cast<int>(std::lround(p.x - anchorPt.x)), static_cast<int>(std::lround(p.y - anchorPt.y)), c.w, c.h};
            SDL_RenderCopy(renderer, c.texture, nullptr, &dst);
        } else {
            const SDL_FRect dst{p.x - anchorPt.x, p.y - anchorPt.y, w, h};
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &dst, -angle, &anchorPt, SDL_FLIP_NONE);
        }
    }

    // Frees prepared textures not drawn in this draw and not of a sprite in
    // `keep`, oldest first, while all prepared ones exceed the budget.
    void EvictOverBudget(const std::unordered_set<std::uint64_t>& keep) {
        if (preparedBytes <= kPreparedBudgetBytes) return;
        std::vector<std::pair<std::uint64_t, PreparedKey>> idle;
        for (const auto& [k, c] : prepared)
            if (c.lastUsed < draws && !keep.count(k.uid)) idle.emplace_back(c.lastUsed, k);
        std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, k] : idle) {
            if (preparedBytes <= kPreparedBudgetBytes) break;
            auto it = prepared.find(k);
            preparedBytes -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            prepared.erase(it);
        }
    }

    // Before a draw: the textures of sprites this draw does not show make
    // room (within the budget) for those it will prepare, so that a change of
    // screen never holds both screens' textures at once.
    void MakeRoom(const SDL_Rect& vp) {
        if (preparedBytes <= kPreparedBudgetBytes) return;
        std::unordered_set<std::uint64_t> shown;
        for (std::size_t i = 0; i < items.size(); ++i) {
            SpriteGeometry g;
            if (items[i].sprite && !hidden[i] && Geometry(items[i], vp, g) && !Outside(g, vp))
                shown.insert(items[i].sprite->sprite()->uid);
        }
        EvictOverBudget(shown);
    }

    void Evict() {
        auto unusedFor = [&](std::uint64_t used, std::uint64_t n) { return draws > used + n; };
        // Slow-path textures go soon after their sprite settles (or leaves).
        for (auto it = full.begin(); it != full.end();)
            if (unusedFor(it->second.lastUsed, kFullEvictAfterDraws)) { SDL_DestroyTexture(it->second.texture); it = full.erase(it); } else ++it;
        EvictOverBudget({});
        if (draws % 60 != 0) return;
        for (auto it = prepared.begin(); it != prepared.end();)
            if (unusedFor(it->second.lastUsed, kEvictAfterDraws)) {
                preparedBytes -= it->second.bytes;
                SDL_DestroyTexture(it->second.texture);
                it = prepared.erase(it);
            } else ++it;
        for (auto it = texts.begin(); it != texts.end();)
            if (unusedFor(it->second.lastUsed, kEvictAfterDraws)) { if (it->second.texture) SDL_DestroyTexture(it->second.texture); it = texts.erase(it); } else ++it;
        for (auto it = rendererStates.begin(); it != rendererStates.end();)
            if (unusedFor(it->second.lastUsed, kEvictAfterDraws)) it = rendererStates.erase(it); else ++it;
        for (auto it = facts.begin(); it != facts.end();)
            if (unusedFor(it->second.lastUsed, kEvictAfterDraws)) it = facts.erase(it); else ++it;
    }
};

Drawer::Drawer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight) : impl(std::make_unique<Impl>()) {
    impl->renderer = renderer;
    impl->logicalW = logicalWidth;
    impl->logicalH = logicalHeight;
    SetOutputSize(logicalWidth, logicalHeight);
}

Drawer::~Drawer() = default;

void Drawer::SetOutputSize(int width, int height) {
    impl->outW = std::max(1, width);
    impl->outH = std::max(1, height);
    // Fit the logical screen into the output keeping its aspect (letterbox).
    const float s = std::min(static_cast<float>(impl->outW) / impl->logicalW, static_cast<float>(impl->outH) / impl->logicalH);
    impl->viewScale = s;
    const int vw = static_cast<int>(std::lround(impl->logicalW * s)), vh = static_cast<int>(std::lround(impl->logicalH * s));
    viewport = {(impl->outW - vw) / 2, (impl->outH - vh) / 2, vw, vh};
}

void Drawer::SetLogicalSize(int width, int height) {
    impl->logicalW = std::max(1, width);
    impl->logicalH = std::max(1, height);
}

void Drawer::OutputToLogical(float ox, float oy, float& lx, float& ly) const {
    lx = (ox - static_cast<float>(viewport.x)) / impl->viewScale;
    ly = (oy - static_cast<float>(viewport.y)) / impl->viewScale;
}

std::uint64_t Drawer::Fingerprint(Scene* scene) {
    impl->Collect(scene);
    return impl->Hash();
}

void Drawer::Draw(Scene* scene, bool reuse) {
    if (!reuse) impl->Collect(scene);
    ++impl->draws;
    SDL_Renderer* r = impl->renderer;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (impl->haveCamera) {
        const Color& b = impl->background;
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(b.r * 255), static_cast<Uint8>(b.g * 255), static_cast<Uint8>(b.b * 255), 255);
        SDL_RenderFillRect(r, &viewport);
    }
    SDL_RenderSetClipRect(r, &viewport);
    auto& items = impl->items;
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // further back first
        return a.seq < b.seq;
    });
    impl->FindHidden(viewport);
    impl->MakeRoom(viewport);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (impl->hidden[i]) continue;
        if (it.sprite) impl->DrawSprite(it, viewport);
        else impl->DrawText(it, viewport);
    }
    SDL_RenderSetClipRect(r, nullptr);
    impl->Evict();
}

std::size_t Drawer::CachedTextures() const { return impl->prepared.size() + impl->full.size() + impl->texts.size(); }

std::size_t Drawer::TextureBytes() const {
    std::size_t bytes = impl->preparedBytes;
    for (const auto& [k, c] : impl->full) bytes += c.bytes;
    for (const auto& [k, c] : impl->texts)
        if (c.texture) bytes += static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4;
    return bytes;
}

}  // namespace Engine::Sdl
