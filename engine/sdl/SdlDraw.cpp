// The drawing pass. The software renderer's scaled and rotated copies are
// slow, so each sprite is prepared once at the pixel size and quarter-turn it
// is drawn with, and reused while those stay the same; a plain copy of a
// prepared texture is cheap. Sprites whose size or angle is changing, or whose
// angle is not a quarter-turn, are drawn scaled/rotated from the full picture.
//
// A draw first plans every item (which texture, where, how tinted), then
// paints. On the software renderer the output keeps the last picture, so a
// draw paints again only where a plan changed (an item moved, changed,
// appeared or went): what does not move costs nothing, and the pixels are
// those a whole redraw would give.
//
// Memory: a picture wholly outside the viewport (a screen waiting off the
// camera) is neither prepared nor drawn; a large picture at rest that reaches
// past the viewport (a backdrop wider than the screen) is prepared only where
// it is visible; a large picture is kept in tiles, leaving out those wholly
// transparent (the inside of a frame) and keeping tiles with the same pixels
// once (a gradient, a flat fill); full-size textures of the slow path are freed soon after
// their sprite stops using them; prepared textures not drawn in the last
// frame are freed, oldest first, while all prepared ones exceed a budget.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/sdl/DamageRegion.h"
#include "engine/sdl/DrawCache.h"
#include "engine/sdl/DrawCulling.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/Resample.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine::Sdl {

namespace {
constexpr std::uint64_t kEvictAfterDraws = 300;         // textures unused this long are freed
constexpr std::uint64_t kFullEvictAfterDraws = 2;       // slow-path textures unused this long are freed
constexpr std::size_t kPreparedBudgetBytes = 4u << 20;  // prepared textures beyond what is on screen
constexpr long kCropMinPixels = 256L * 256L;            // smaller pictures are always prepared whole
constexpr int kTile = 128;                              // large pictures are kept in tiles of this size
// A damaged area above this share of the viewport is painted whole: one pass costs less.
constexpr double kWholeShare = 0.6;

// A sprite prepared at w x h pixels and a quarter-turn. Of that picture only
// the part (cx, cy, cw x ch) is kept; cw == 0 means the whole of it.
struct PreparedKey {
    std::uint64_t uid;
    int w, h, quarter;
    int cx = 0, cy = 0, cw = 0, ch = 0;
    bool operator==(const PreparedKey&) const = default;
    bool SameSizeAndTurn(const PreparedKey& o) const {
        return uid == o.uid && w == o.w && h == o.h && quarter == o.quarter;
    }
    bool Cropped() const { return cw > 0; }
    std::size_t Bytes() const {
        return Cropped() ? static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 4
                         : static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
};
struct PreparedKeyHash {
    std::size_t operator()(const PreparedKey& k) const {
        std::uint64_t h = k.uid * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(k.w) << 32) ^ (static_cast<std::uint64_t>(k.h) << 8) ^
             static_cast<std::uint64_t>(k.quarter);
        h *= 0xff51afd7ed558ccdull;
        h ^= (static_cast<std::uint64_t>(k.cx) << 48) ^ (static_cast<std::uint64_t>(k.cy) << 32) ^
             (static_cast<std::uint64_t>(k.cw) << 16) ^ static_cast<std::uint64_t>(k.ch);
        return static_cast<std::size_t>(h * 0xc4ceb9fe1a85ec53ull);
    }
};
struct TextEntryCache {
    std::string text;
    int size = 0;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Left;
    bool measured = false;           // w, h hold the block's size for these settings
    SDL_Texture* texture = nullptr;  // rendered only once the block is in the viewport
    int w = 0, h = 0;
};
// What the drawing needs to know of a picture's pixels (by sprite uid).
struct PictureFacts {
    bool opaque = false;   // every pixel fully opaque
    bool uniform = false;  // every pixel the same
    Pixel colour;          // that pixel, when uniform
};
struct RendererState {
    PreparedKey last{0, 0, 0, 0};  // size and turn of the last draw (never cropped)
    int lastX = 0, lastY = 0;      // output position of the last draw
};

// A prepared picture: one texture, or (a large one) the tiles that show
// something.
struct PreparedPicture {
    SDL_Texture* texture = nullptr;
    TiledTexture tiles;
};

void ReleasePrepared(PreparedPicture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    p.tiles.Destroy();
}

// How one item is painted: worked out for every item of a draw, painted only
// where the picture changed.
struct Plan {
    enum Kind : std::uint8_t { None, Fill, Copy, CopyEx } kind = None;
    SDL_Texture* texture = nullptr;
    const std::vector<TilePiece>* tiles = nullptr;  // Copy: painted instead of `texture` when set
    SDL_Rect dst{};                                 // Fill, Copy
    SDL_FRect fdst{};                               // CopyEx
    SDL_FPoint center{};
    float angle = 0;
    int flip = SDL_FLIP_NONE;
    SDL_Color colour{};           // Fill: the colour; Copy, CopyEx: the tint
    RectInt box{};                // every pixel it may change
    std::uint64_t signature = 0;  // equal signatures paint equal pixels
};
// What the last draw painted of an item.
struct Painted {
    std::uint64_t signature;
    RectInt box;
    std::size_t index;  // among the painted items of that draw
};

std::uint64_t Hash(const PreparedKey& k) { return PreparedKeyHash{}(k); }

void DestroyTexture(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

SDL_Color TintOf(const Color& c) {
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The box of a rectangle turned by `angle` degrees (clockwise in output
// pixels, as SDL turns it) about `center` (relative to its corner), widened
// by `margin` whole pixels.
RectInt TurnedBox(const SDL_FRect& r, SDL_FPoint center, float angle, int margin) {
    const float rad = angle * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float px = r.x + center.x, py = r.y + center.y;
    float minx = 1e30f, maxx = -1e30f, miny = 1e30f, maxy = -1e30f;
    for (float x : {r.x, r.x + r.w})
        for (float y : {r.y, r.y + r.h}) {
            const float ox = px + (x - px) * c - (y - py) * s, oy = py + (x - px) * s + (y - py) * c;
            minx = std::min(minx, ox);
            maxx = std::max(maxx, ox);
            miny = std::min(miny, oy);
            maxy = std::max(maxy, oy);
        }
    const int x0 = static_cast<int>(std::floor(minx)) - margin, y0 = static_cast<int>(std::floor(miny)) - margin;
    return {x0, y0, static_cast<int>(std::ceil(maxx)) + margin - x0, static_cast<int>(std::ceil(maxy)) + margin - y0};
}

SDL_Rect ToSdl(const RectInt& r) { return {r.x, r.y, r.w, r.h}; }
RectInt FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

void Sign(Plan& p, std::uint64_t source) {
    std::uint64_t h = Mix(static_cast<std::uint64_t>(p.kind), source);
    for (int v : {p.dst.x, p.dst.y, p.dst.w, p.dst.h, p.flip}) h = Mix(h, static_cast<std::uint32_t>(v));
    for (float f : {p.fdst.x, p.fdst.y, p.fdst.w, p.fdst.h, p.center.x, p.center.y, p.angle}) h = Mix(h, Bits(f));
    h = Mix(h, static_cast<std::uint64_t>(p.colour.r) << 24 | static_cast<std::uint64_t>(p.colour.g) << 16 |
                   static_cast<std::uint64_t>(p.colour.b) << 8 | p.colour.a);
    p.signature = h;
}
}  // namespace

struct Drawer::Impl {
    SDL_Renderer* renderer;
    DrawView view;
    int outW, outH;
    std::uint64_t draws = 0;
    DrawList list;
    DrawCache<PreparedKey, PreparedPicture, PreparedKeyHash> prepared{ReleasePrepared};
    DrawCache<std::uint64_t, SDL_Texture*> full{DestroyTexture};  // by sprite uid
    DrawCache<std::uint64_t, TextEntryCache> texts{
        [](TextEntryCache& c) { DestroyTexture(c.texture); }};  // by text mesh slot
    DrawCache<std::uint64_t, RendererState> rendererStates;     // by sprite renderer slot
    DrawCache<std::uint64_t, PictureFacts> facts;               // by sprite uid
    std::vector<char> hidden;                                   // per item of this draw: wholly under an opaque picture
    std::vector<Plan> plans;                                    // per item of this draw

    bool tiled = true;  // large pictures are prepared in tiles

    // Painting only what changed (software renderer).
    bool layered = false;
    bool outputValid = false;                            // the output holds the last draw's picture
    std::unordered_map<std::uint64_t, Painted> painted;  // by item identity, of the last draw
    DamageRegion damage;
    std::uint64_t lastDamagedPixels = 0;

    // The scene-independent part of the fingerprint: a change repaints all.
    std::uint64_t ViewFingerprint() const {
        std::uint64_t h = Mix(0, list.haveCamera);
        for (float f :
             {list.camPos.x, list.camPos.y, list.camPpu, list.background.r, list.background.g, list.background.b})
            h = Mix(h, Bits(f));
        return Mix(h, static_cast<std::uint64_t>(outW) << 20 | static_cast<std::uint64_t>(outH));
    }
    std::uint64_t lastView = 0;

    SDL_Texture* FullTexture(const Sprite& sp) {
        if (auto* e = full.Find(sp.uid, draws)) return e->value;
        SDL_Surface* s = ImageToSurface(sp.Picture());
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        full.Put(sp.uid, t, static_cast<std::size_t>(sp.width) * static_cast<std::size_t>(sp.height) * 4, draws);
        return t;
    }

    // The picture of `key`, prepared when it is not yet; nullptr when the renderer refuses.
    const PreparedPicture* Prepared(const Sprite& sp, const PreparedKey& key) {
        if (auto* e = prepared.Find(key, draws)) return &e->value;
        PreparedPicture picture;
        std::size_t bytes = key.Bytes();
        if (key.quarter == 0 && (key.Cropped() || static_cast<long>(key.w) * key.h >= kCropMinPixels) && !tiled) {
            // Large unturned pictures (and the visible parts of larger ones) are made straight
            // into their texture.
            picture.texture =
                key.Cropped()
                    ? StretchedPartTexture(renderer, sp.Picture(), key.w, key.h, key.cx, key.cy, key.cw, key.ch)
                    : StretchedPartTexture(renderer, sp.Picture(), key.w, key.h, 0, 0, key.w, key.h);
            if (!picture.texture) return nullptr;
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        } else if (key.quarter == 0 && (key.Cropped() || static_cast<long>(key.w) * key.h >= kCropMinPixels)) {
            // Large unturned pictures (and the visible parts of larger ones) are made straight
            // into tiles, keeping only those that show something, each different one once.
            const bool made = key.Cropped() ? StretchedPartTiles(renderer, sp.Picture(), key.w, key.h, key.cx, key.cy,
                                                                 key.cw, key.ch, kTile, picture.tiles)
                                            : StretchedPartTiles(renderer, sp.Picture(), key.w, key.h, 0, 0, key.w,
                                                                 key.h, kTile, picture.tiles);
            if (!made) return nullptr;
            for (SDL_Texture* t : picture.tiles.textures) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            bytes = picture.tiles.bytes;
        } else {
            SDL_Surface* turned = SizedTurnedSurface(sp.Picture(), key.w, key.h, key.quarter);
            if (!turned) return nullptr;
            picture.texture = SDL_CreateTextureFromSurface(renderer, turned);
            SDL_FreeSurface(turned);
            if (!picture.texture) return nullptr;
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
        return &prepared.Put(key, std::move(picture), bytes, draws).value;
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
        bool made = false;
        auto& e = facts.Use(sp.uid, draws, &made);
        if (made) {
            PictureFacts& f = e.value;
            const Image& img = sp.Picture();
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
        }
        return e.value;
    }

    // The rectangle in `colour` tinted by `tint`, blended as a texture of that colour would be.
    static Plan FillPlan(Pixel colour, const Color& tint, const SDL_Rect& dst) {
        const SDL_Color q = TintOf(tint);
        auto mod = [](int channel, int m) { return static_cast<Uint8>(channel * m / 255); };
        Plan p;
        p.colour = {mod(colour.r, q.r), mod(colour.g, q.g), mod(colour.b, q.b), mod(colour.a, q.a)};
        if (p.colour.a == 0) return p;
        p.kind = Plan::Fill;
        p.dst = dst;
        p.box = FromSdl(dst);
        Sign(p, 0);
        return p;
    }

    Plan PlanSprite(const DrawItem& it, const SDL_Rect& vp) {
        const SpriteRenderer& sr = *it.sprite;
        const Sprite& sp = *sr.sprite();
        SpriteGeometry g;
        if (!Geometry(view, it, vp, g)) return {};
        // A picture wholly outside the viewport is neither prepared nor drawn.
        if (Outside(g, vp)) return {};
        const float pw = g.pw, ph = g.ph, angle = g.angle;
        const long q = g.q;
        const SDL_FPoint p = g.p;
        const Vector2 pv = sp.pivot;

        if (g.quarterTurn) {
            const int quarter = static_cast<int>(((q % 4) + 4) % 4);
            PreparedKey key{sp.uid, std::max(1, static_cast<int>(std::lround(pw))),
                            std::max(1, static_cast<int>(std::lround(ph))), quarter};
            // The rotated rectangle's corners, as offsets from the pivot (y up).
            const float x0 = -pv.x * pw, x1 = (1 - pv.x) * pw, y0 = -pv.y * ph, y1 = (1 - pv.y) * ph;
            float minx = 1e30f, maxy = -1e30f;
            for (float x : {x0, x1})
                for (float y : {y0, y1}) {
                    float rx = x, ry = y;
                    for (int i = 0; i < quarter; ++i) {
                        const float tx = -ry;
                        ry = rx;
                        rx = tx;
                    }
                    minx = std::min(minx, rx);
                    maxy = std::max(maxy, ry);
                }
            const bool swap = quarter % 2 != 0;
            SDL_Rect dst{static_cast<int>(std::lround(p.x + minx)), static_cast<int>(std::lround(p.y - maxy)),
                         swap ? key.h : key.w, swap ? key.w : key.h};
            // A picture of one colour (a veil) is a filled rectangle: no texture at all.
            if (const PictureFacts& f = Facts(sp); f.uniform) return FillPlan(f.colour, sr.color, dst);
            bool firstSight = false;
            RendererState& state = rendererStates.Use(SlotKey(sr), draws, &firstSight).value;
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
            if (atRest) key = CroppedKey(key, dst, vp);
            if (steady || (firstSight && large) || prepared.Contains(key)) {
                if (const PreparedPicture* picture = Prepared(sp, key)) {
                    if (key.Cropped()) dst = {dst.x + key.cx, dst.y + key.cy, key.cw, key.ch};
                    Plan plan;
                    plan.kind = Plan::Copy;
                    plan.texture = picture->texture;
                    if (!picture->texture) plan.tiles = &picture->tiles.pieces;
                    plan.dst = dst;
                    plan.colour = TintOf(sr.color);
                    plan.box = FromSdl(dst);
                    Sign(plan, Hash(key));
                    return plan;
                }
            }
        }
        // The slow path: scaled and rotated from the full picture.
        SDL_Texture* t = FullTexture(sp);
        if (!t) return {};
        Plan plan;
        plan.kind = Plan::CopyEx;
        plan.texture = t;
        plan.colour = TintOf(sr.color);
        plan.fdst = {p.x - pv.x * pw, p.y - (1 - pv.y) * ph, pw, ph};
        plan.center = {pv.x * pw, (1 - pv.y) * ph};
        plan.angle = -angle;
        plan.flip = (g.flipX ? SDL_FLIP_HORIZONTAL : 0) | (g.flipY ? SDL_FLIP_VERTICAL : 0);
        plan.box = TurnedBox(plan.fdst, plan.center, plan.angle, 3);
        Sign(plan, Mix(sp.uid, 1));
        return plan;
    }

    Plan PlanText(const DrawItem& it, const SDL_Rect& vp) {
        const TextMesh& tm = *it.text;
        const float ppu = view.camPpu * view.viewScale;
        const int size = static_cast<int>(std::lround(tm.characterSize * std::fabs(it.scale.y) * ppu));
        if (size < 1) return {};
        auto& entry = texts.Use(SlotKey(tm), draws);
        TextEntryCache& c = entry.value;
        if (!c.measured || c.text != tm.text || c.size != size || c.bold != tm.bold || c.alignment != tm.alignment) {
            DestroyTexture(c.texture);
            texts.SetBytes(entry, 0);
            c.text = tm.text;
            c.size = size;
            c.bold = tm.bold;
            c.alignment = tm.alignment;
            c.measured = MeasureTextSurface(tm.text, std::min(size, 512), tm.bold, c.w, c.h);
            if (!c.measured) return {};  // no font
        }
        // Sizes above the largest font size are scaled (slow, but rare).
        const float k = size > 512 ? static_cast<float>(size) / 512.f : 1.f;
        const int col = static_cast<int>(tm.anchor) % 3, row = static_cast<int>(tm.anchor) / 3;
        const SDL_FPoint p = view.ToOutput(it.pos, vp);
        {
            // A block wholly outside the viewport (a screen waiting off the camera) is not
            // rendered. The measured size is widened by a line's height to stay on the safe side,
            // and by the block's diagonal for a turned block.
            const float w = static_cast<float>(c.w) * k, h = static_cast<float>(c.h) * k;
            const float ax = w * 0.5f * static_cast<float>(col), ay = h * 0.5f * static_cast<float>(row);
            const bool turned = std::fabs(it.rot.ZDegrees()) >= 0.01f;
            const float reach = turned ? std::hypot(w, h) : 0.f;
            const float margin = static_cast<float>(size) + reach;
            if (p.x - ax + w + margin < static_cast<float>(vp.x) ||
                p.x - ax - margin > static_cast<float>(vp.x + vp.w) ||
                p.y - ay + h + margin < static_cast<float>(vp.y) || p.y - ay - margin > static_cast<float>(vp.y + vp.h))
                return {};
        }
        if (!c.texture) {
            if (SDL_Surface* s = RenderTextSurface(tm.text, std::min(size, 512), tm.bold, tm.alignment)) {
                c.texture = SDL_CreateTextureFromSurface(renderer, s);
                c.w = s->w;
                c.h = s->h;
                SDL_FreeSurface(s);
                if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            }
            if (!c.texture) return {};
            texts.SetBytes(entry, static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 4);
        }
        const float w = static_cast<float>(c.w) * k, h = static_cast<float>(c.h) * k;
        // Anchor point within the block, from its top-left corner (y down).
        const SDL_FPoint anchorPt{w * 0.5f * static_cast<float>(col), h * 0.5f * static_cast<float>(row)};
        Plan plan;
        plan.texture = c.texture;
        plan.colour = TintOf(tm.color);
        const float angle = it.rot.ZDegrees();
        if (std::fabs(angle) < 0.01f && k == 1.f) {
            plan.kind = Plan::Copy;
            plan.dst = {static_cast<int>(std::lround(p.x - anchorPt.x)),
                        static_cast<int>(std::lround(p.y - anchorPt.y)), c.w, c.h};
            plan.box = FromSdl(plan.dst);
        } else {
            plan.kind = Plan::CopyEx;
            plan.fdst = {p.x - anchorPt.x, p.y - anchorPt.y, w, h};
            plan.center = anchorPt;
            plan.angle = -angle;
            plan.box = TurnedBox(plan.fdst, plan.center, plan.angle, 3);
        }
        std::uint64_t source =
            Mix(std::hash<std::string>{}(c.text), static_cast<std::uint64_t>(c.size) * 4 + (c.bold ? 2u : 0u));
        Sign(plan, Mix(source, static_cast<std::uint64_t>(c.alignment)));
        return plan;
    }

    void Paint(const Plan& p) {
        switch (p.kind) {
            case Plan::None: return;
            case Plan::Fill:
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, p.colour.r, p.colour.g, p.colour.b, p.colour.a);
                SDL_RenderFillRect(renderer, &p.dst);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                return;
            case Plan::Copy:
                if (p.tiles) {
                    for (const TilePiece& piece : *p.tiles) {
                        SDL_SetTextureColorMod(piece.texture, p.colour.r, p.colour.g, p.colour.b);
                        SDL_SetTextureAlphaMod(piece.texture, p.colour.a);
                        const SDL_Rect dst{p.dst.x + piece.at.x, p.dst.y + piece.at.y, piece.at.w, piece.at.h};
                        SDL_RenderCopy(renderer, piece.texture, nullptr, &dst);
                    }
                    return;
                }
                [[fallthrough]];
            case Plan::CopyEx:
                SDL_SetTextureColorMod(p.texture, p.colour.r, p.colour.g, p.colour.b);
                SDL_SetTextureAlphaMod(p.texture, p.colour.a);
                if (p.kind == Plan::Copy)
                    SDL_RenderCopy(renderer, p.texture, nullptr, &p.dst);
                else
                    SDL_RenderCopyExF(renderer, p.texture, nullptr, &p.fdst, p.angle, &p.center,
                                      static_cast<SDL_RendererFlip>(p.flip));
                return;
        }
    }

    std::uint64_t Identity(const DrawItem& it) const {
        return it.sprite ? SlotKey(*it.sprite) * 2 : SlotKey(*it.text) * 2 + 1;
    }

    // Where this draw's plans differ from what the output shows; false when
    // the whole viewport has to be painted.
    bool FindDamage(const SDL_Rect& vp) {
        damage.Clear();
        std::unordered_map<std::uint64_t, Painted> now;
        now.reserve(list.items.size());
        // Items painted last time too, in this draw's order: (index now, index then).
        std::vector<std::pair<std::size_t, std::size_t>> kept;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const Plan& p = plans[i];
            if (p.kind == Plan::None) continue;
            const std::uint64_t id = Identity(list.items[i]);
            now.emplace(id, Painted{p.signature, p.box, now.size()});
            auto before = painted.find(id);
            if (before == painted.end()) {
                damage.Add(p.box);
                continue;
            }
            if (before->second.signature != p.signature || !(before->second.box == p.box)) {
                damage.Add(before->second.box);
                damage.Add(p.box);
            }
            kept.emplace_back(i, before->second.index);
            painted.erase(before);
        }
        for (const auto& [id, gone] : painted) damage.Add(gone.box);
        painted = std::move(now);
        // Items that changed places in the draw order change what shows where they overlap
        // others: those outside the longest run kept in order are painted again.
        for (std::size_t k : OutOfOrder(kept)) damage.Add(plans[kept[k].first].box);
        // A scaled or turned copy is painted whole (a cut one may sample differently), so the
        // damage grows to hold every such copy it touches.
        for (bool grown = true; grown;) {
            grown = false;
            for (const Plan& p : plans)
                if (p.kind == Plan::CopyEx && damage.Intersects(p.box) && !damage.Contains(p.box)) {
                    damage.Add(p.box);
                    grown = true;
                }
        }
        damage.ClipTo(FromSdl(vp));
        return static_cast<double>(damage.Area()) <=
               kWholeShare * static_cast<double>(vp.w) * static_cast<double>(vp.h);
    }

    // Of the (now, then) pairs in the order of `now`, those not in a longest
    // run whose `then` rises: the fewest items that moved in the draw order.
    static std::vector<std::size_t> OutOfOrder(const std::vector<std::pair<std::size_t, std::size_t>>& kept) {
        std::vector<std::size_t> tails;  // tails[l]: index into kept ending a rising run of length l + 1
        std::vector<std::ptrdiff_t> before(kept.size(), -1);
        for (std::size_t k = 0; k < kept.size(); ++k) {
            auto at = std::lower_bound(tails.begin(), tails.end(), kept[k].second,
                                       [&](std::size_t t, std::size_t then) { return kept[t].second < then; });
            if (at != tails.begin()) before[k] = static_cast<std::ptrdiff_t>(*(at - 1));
            if (at == tails.end())
                tails.push_back(k);
            else
                *at = k;
        }
        std::vector<char> inRun(kept.size(), 0);
        for (std::ptrdiff_t k = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); k >= 0;
             k = before[static_cast<std::size_t>(k)])
            inRun[static_cast<std::size_t>(k)] = 1;
        std::vector<std::size_t> out;
        for (std::size_t k = 0; k < kept.size(); ++k)
            if (!inRun[k]) out.push_back(k);
        return out;
    }

    // Painted identities of the whole draw (when the whole viewport is painted).
    void RememberAll() {
        painted.clear();
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (plans[i].kind != Plan::None)
                painted.emplace(Identity(list.items[i]), Painted{plans[i].signature, plans[i].box, painted.size()});
    }

    void FillBackground(const SDL_Rect& r) {
        const Color& b = list.background;
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(b.r * 255), static_cast<Uint8>(b.g * 255),
                               static_cast<Uint8>(b.b * 255), 255);
        SDL_RenderFillRect(renderer, &r);
    }

    // Lets go of prepared textures of sprites this draw does not show, so
    // that (within the budget) a change of screen never holds both screens'
    // textures at once. Runs before the draw prepares anything.
    void MakeRoom(const SDL_Rect& vp) {
        if (prepared.Bytes() <= kPreparedBudgetBytes) return;
        std::unordered_set<std::uint64_t> shown;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            SpriteGeometry g;
            if (list.items[i].sprite && !hidden[i] && Geometry(view, list.items[i], vp, g) && !Outside(g, vp))
                shown.insert(list.items[i].sprite->sprite()->uid);
        }
        prepared.DropOverBudget(kPreparedBudgetBytes, draws,
                                [&](const PreparedKey& k) { return shown.count(k.uid) != 0; });
    }

    void Evict() {
        // Slow-path textures go soon after their sprite settles (or leaves).
        full.DropUnusedFor(kFullEvictAfterDraws, draws);
        prepared.DropOverBudget(kPreparedBudgetBytes, draws);
        if (draws % 60 != 0) return;
        prepared.DropUnusedFor(kEvictAfterDraws, draws);
        texts.DropUnusedFor(kEvictAfterDraws, draws);
        rendererStates.DropUnusedFor(kEvictAfterDraws, draws);
        facts.DropUnusedFor(kEvictAfterDraws, draws);
    }
};

Drawer::Drawer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight) : impl(std::make_unique<Impl>()) {
    impl->renderer = renderer;
    impl->view.logicalW = logicalWidth;
    impl->view.logicalH = logicalHeight;
    SetOutputSize(logicalWidth, logicalHeight);
}

Drawer::~Drawer() = default;

void Drawer::SetOutputSize(int width, int height) {
    impl->outW = std::max(1, width);
    impl->outH = std::max(1, height);
    // Fit the logical screen into the output keeping its aspect (letterbox).
    const float s = std::min(static_cast<float>(impl->outW) / static_cast<float>(impl->view.logicalW),
                             static_cast<float>(impl->outH) / static_cast<float>(impl->view.logicalH));
    impl->view.viewScale = s;
    const int vw = static_cast<int>(std::lround(static_cast<float>(impl->view.logicalW) * s));
    const int vh = static_cast<int>(std::lround(static_cast<float>(impl->view.logicalH) * s));
    viewport = {(impl->outW - vw) / 2, (impl->outH - vh) / 2, vw, vh};
    impl->outputValid = false;
}

void Drawer::SetLogicalSize(int width, int height) {
    impl->view.logicalW = std::max(1, width);
    impl->view.logicalH = std::max(1, height);
    impl->outputValid = false;
}

void Drawer::SetLayered(bool on) {
    impl->layered = on;
    impl->outputValid = false;
}

bool Drawer::Layered() const { return impl->layered; }

void Drawer::SetTiled(bool on) {
    if (impl->tiled == on) return;
    impl->tiled = on;
    impl->prepared.Clear();
    impl->outputValid = false;
}

std::uint64_t Drawer::LastPaintedPixels() const { return impl->lastDamagedPixels; }

void Drawer::OutputToLogical(float ox, float oy, float& lx, float& ly) const {
    lx = (ox - static_cast<float>(viewport.x)) / impl->view.viewScale;
    ly = (oy - static_cast<float>(viewport.y)) / impl->view.viewScale;
}

std::uint64_t Drawer::Fingerprint(Scene* scene) {
    impl->list.Collect(scene);
    return impl->list.Fingerprint(impl->outW, impl->outH);
}

void Drawer::Draw(Scene* scene, bool reuse, bool whole) {
    Impl& d = *impl;
    if (!reuse) d.list.Collect(scene);
    ++d.draws;
    d.view.camPos = d.list.camPos;
    d.view.camPpu = d.list.camPpu;
    d.list.Sort();
    auto& items = d.list.items;
    d.hidden = FindHidden(d.view, items, viewport, [&](const Sprite& sp) { return d.Facts(sp).opaque; });
    d.MakeRoom(viewport);
    d.plans.assign(items.size(), Plan{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (d.hidden[i]) continue;
        d.plans[i] = items[i].sprite ? d.PlanSprite(items[i], viewport) : d.PlanText(items[i], viewport);
    }

    SDL_Renderer* r = d.renderer;
    const std::uint64_t viewPrint = d.ViewFingerprint();
    const bool partial = d.layered && d.outputValid && !whole && viewPrint == d.lastView && d.FindDamage(viewport);
    if (partial) {
        for (const RectInt& area : d.damage.Rects()) {
            const SDL_Rect clip = ToSdl(area);
            SDL_RenderSetClipRect(r, &clip);
            d.FillBackground(clip);
            for (const Plan& p : d.plans)
                if (p.kind != Plan::None && DamageRegion::Overlap(p.box, area)) d.Paint(p);
        }
        d.lastDamagedPixels = static_cast<std::uint64_t>(d.damage.Area());
    } else {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (d.list.haveCamera) d.FillBackground(viewport);
        SDL_RenderSetClipRect(r, &viewport);
        for (const Plan& p : d.plans) d.Paint(p);
        d.RememberAll();
        d.lastDamagedPixels = static_cast<std::uint64_t>(viewport.w) * static_cast<std::uint64_t>(viewport.h);
    }
    SDL_RenderSetClipRect(r, nullptr);
    d.lastView = viewPrint;
    d.outputValid = true;
    d.Evict();
}

std::size_t Drawer::CachedTextures() const { return impl->prepared.Size() + impl->full.Size() + impl->texts.Size(); }

std::size_t Drawer::TextureBytes() const { return impl->prepared.Bytes() + impl->full.Bytes() + impl->texts.Bytes(); }

}  // namespace Engine::Sdl
