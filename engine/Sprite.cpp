/*
 * Makes sprites, files them in named collections and lets a renderer pick one. A sprite knows its
 * size from the start, while its pixels may come later from a painter that Picture() runs.
 * Collections delay work in the same way: a look-up first runs the pending painter, which adds the
 * sprites. A renderer turns a name into an id and the id into a sprite, then holds that sprite
 * itself, so replacing it in the collection shows only once the renderer chooses again.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Engine {

namespace {
// Counts from 1, so no sprite made by the factories shares the 0 that a plain Sprite starts with.
std::uint64_t NextUid() {
    static std::uint64_t next = 1;
    return next++;
}
// Built on the first call, so it is ready whenever it is asked for; std::less<> lets a string_view
// be looked up without making a string.
std::map<std::string, std::shared_ptr<SpriteCollection>, std::less<>>& CollectionRegistry() {
    static std::map<std::string, std::shared_ptr<SpriteCollection>, std::less<>> r;
    return r;
}
}  // namespace

// Works from the declared size, so asking never runs a painter: 200x100 pixels at 100 per unit
// give 2 x 1.
Vector2 Sprite::SizeInUnits() const {
    if (!HasPicture() || pixelsPerUnit <= 0) return {};
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
}

const Image& Sprite::Picture() const {
    if (!image) {
        // Runs once: the painter is let go before it runs, so a failing one is not retried.
        auto paint = std::move(painter);
        // A moved-from std::function may still hold something, so it is emptied explicitly;
        // HasPicture() tests it.
        painter = nullptr;
        Image picture;
        try {
            if (paint) picture = paint();
        } catch (const std::exception& e) {
            Log::Error("Sprite '" + name + "': its picture could not be painted: " + e.what());
            picture = Image();
        }
        // SizeInUnits() goes by the promised size, so the pixels must match it: 32x32 painted for
        // a promised 64x32 is dropped for a blank 64x32.
        if (picture.width() != width || picture.height() != height) {
            if (paint && picture.width() > 0)
                Log::Error("Sprite '" + name + "': painted " + std::to_string(picture.width()) + "x" +
                           std::to_string(picture.height()) + " pixels, expected " + std::to_string(width) + "x" +
                           std::to_string(height));
            picture = Image(std::max(0, width), std::max(0, height));
        }
        // A sprite's pixels never change: keep them packed where that saves memory.
        picture.Pack();
        image = std::make_shared<const Image>(std::move(picture));
    }
    return *image;
}

std::shared_ptr<const Sprite> Sprite::Create(Image image, float pixelsPerUnit, Vector2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = image.width();
    s->height = image.height();
    // A sprite's pixels never change: keep them packed where that saves memory
    // (flat art does; the drawing reads them row by row when it prepares a texture).
    image.Pack();
    s->image = std::make_shared<const Image>(std::move(image));
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    s->uid = NextUid();
    return s;
}

std::shared_ptr<const Sprite> Sprite::CreatePainted(int width, int height, std::function<Image()> painter,
                                                    float pixelsPerUnit, Vector2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = std::max(0, width);
    s->height = std::max(0, height);
    s->painter = std::move(painter);
    // With no painter there is nothing to wait for, so a blank picture is stored at once and
    // HasPicture() is true.
    if (!s->painter) s->image = std::make_shared<const Image>(s->width, s->height);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    s->uid = NextUid();
    return s;
}

SpriteCollection::SpriteCollection(std::string name) : collectionName(std::move(name)) {}

int SpriteCollection::AddPainted(const std::string& spriteName, int width, int height, std::function<Image()> painter,
                                 float pixelsPerUnit, Vector2 pivot) {
    return Put(spriteName, Sprite::CreatePainted(width, height, std::move(painter), pixelsPerUnit, pivot, spriteName));
}

int SpriteCollection::Add(const std::string& spriteName, Image image, float pixelsPerUnit, Vector2 pivot) {
    return Put(spriteName, Sprite::Create(std::move(image), pixelsPerUnit, pivot, spriteName));
}

// An id is an index into sprites, and nothing is ever removed, so ids stay valid: adding a, b, a
// returns 0, 1, 0. This does not run a pending painter, so sprites added before that runs take the
// lower ids.
int SpriteCollection::Put(const std::string& spriteName, std::shared_ptr<const Sprite> sprite) {
    auto it = byName.find(spriteName);
    if (it != byName.end()) {
        sprites[static_cast<std::size_t>(it->second)] = std::move(sprite);
        return it->second;
    }
    const int id = static_cast<int>(sprites.size());
    sprites.push_back(std::move(sprite));
    byName.emplace(spriteName, id);
    return id;
}

void SpriteCollection::PaintOnFirstUse(std::function<void(SpriteCollection&)> painter) {
    pendingPainter = std::move(painter);
}

void SpriteCollection::Paint() const {
    if (!pendingPainter) return;
    // Collections are only ever made as non-const objects (Create or
    // make_shared), so adding the pictures through a const look-up is sound.
    auto* self = const_cast<SpriteCollection*>(this);
    // Taken out before the call, so that a painter which looks up sprites in this collection meets
    // the early return above instead of starting itself again.
    auto painter = std::move(self->pendingPainter);
    self->pendingPainter = nullptr;
    painter(*self);
}

int SpriteCollection::Count() const {
    Paint();
    return static_cast<int>(sprites.size());
}

int SpriteCollection::GetSpriteIdByName(std::string_view spriteName) const {
    Paint();
    auto it = byName.find(std::string(spriteName));
    return it == byName.end() ? -1 : it->second;
}

std::shared_ptr<const Sprite> SpriteCollection::Get(int id) const {
    // Must come before the range check, or a good id would be refused while the sprites are still
    // waiting to be added.
    Paint();
    if (id < 0 || id >= static_cast<int>(sprites.size())) return nullptr;
    return sprites[static_cast<std::size_t>(id)];
}

std::shared_ptr<SpriteCollection> SpriteCollection::Create(const std::string& name) {
    auto c = std::make_shared<SpriteCollection>(name);
    Register(c);
    return c;
}
void SpriteCollection::Register(std::shared_ptr<SpriteCollection> collection) {
    if (!collection) return;
    CollectionRegistry()[collection->name()] = std::move(collection);
}
std::shared_ptr<SpriteCollection> SpriteCollection::Find(std::string_view name) {
    auto& r = CollectionRegistry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}
void SpriteCollection::Unregister(std::string_view name) {
    auto& r = CollectionRegistry();
    auto it = r.find(name);
    if (it != r.end()) r.erase(it);
}

// ---- SpriteRenderer

void SpriteRenderer::SetCollection(std::shared_ptr<SpriteCollection> collection) {
    spriteCollection = std::move(collection);
    // Ids are matched by number, not by name: with id 3 the renderer takes whatever the new
    // collection holds as 3. If it has no such id, the old sprite stays.
    if (spriteCollection && currentId >= 0) {
        if (auto s = spriteCollection->Get(currentId)) currentSprite = s;
    }
}

bool SpriteRenderer::SetCollection(std::string_view collectionName) {
    auto c = SpriteCollection::Find(collectionName);
    if (!c) {
        Log::Error("SpriteRenderer on '" + gameObject().name + "': no sprite collection named '" +
                   std::string(collectionName) + "'");
        return false;
    }
    SetCollection(std::move(c));
    return true;
}

bool SpriteRenderer::SetSprite(std::string_view spriteName) {
    const int id = spriteCollection ? spriteCollection->GetSpriteIdByName(spriteName) : -1;
    if (id < 0) {
        Log::Error("SpriteRenderer on '" + gameObject().name + "': sprite '" + std::string(spriteName) +
                   "' is not in collection '" + (spriteCollection ? spriteCollection->name() : std::string("(none)")) +
                   "'");
        return false;
    }
    return SetSpriteId(id);
}

bool SpriteRenderer::SetSpriteId(int id) {
    auto s = spriteCollection ? spriteCollection->Get(id) : nullptr;
    // Checked before either field is written, so a bad id leaves both id and sprite as they were.
    if (!s) return false;
    currentId = id;
    currentSprite = std::move(s);
    return true;
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    currentSprite = std::move(sprite);
    // With -1 a later SetCollection leaves this sprite in place.
    currentId = -1;
}

Vector2 SpriteRenderer::LocalSize() const { return currentSprite ? currentSprite->SizeInUnits() : Vector2{}; }

Bounds SpriteRenderer::GetBounds() const {
    const Transform& t = transform();
    if (!currentSprite) return {t.position(), {}};
    const Vector2 s = LocalSize();
    const Vector2 pv = currentSprite->pivot;
    // The pivot sits at the local origin, so the lower-left corner is minus pivot times size: 2 x
    // 1 units with pivot 0.5, 0.5 start at -1, -0.5.
    return t.RectBounds({-pv.x * s.x, -pv.y * s.y}, s);
}

}  // namespace Engine
