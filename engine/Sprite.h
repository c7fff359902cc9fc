#pragma once
// Sprites, sprite collections and the sprite renderer.
//
// A Sprite is a picture with a size in world units (pixels / pixelsPerUnit)
// and a pivot. A SpriteCollection is a named set of sprites looked up by name
// or by id (ids are stable within a collection; -1 means "no such sprite").
// Collections are made at runtime from images the game draws, and are kept in
// a process-wide registry by name so scenes can refer to them by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace Engine {

struct Sprite {
    std::string name;
    // The picture; nullptr while a painted sprite waits for its first sight
    // (read it through Picture()).
    mutable std::shared_ptr<const Image> image;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};  // 0,0 = lower-left, 1,1 = upper-right of the picture
    std::uint64_t uid = 0;      // process-unique; identifies the pixels for caches
    int width = 0, height = 0;  // the picture's size in pixels, known before it is painted

    // Width and height in world units at scale 1.
    Vector2 SizeInUnits() const;
    // Whether there is a picture to draw (painted or waiting to be).
    bool HasPicture() const { return image != nullptr || static_cast<bool>(painter); }
    bool Painted() const { return image != nullptr; }
    // The picture, painted now if it has not been yet. A painter that fails
    // (or gives a picture of another size) is logged; the sprite then shows
    // nothing (a transparent picture of its size). Valid as long as the sprite.
    const Image& Picture() const;

    // A standalone sprite (e.g. a decoded picture) not in any collection.
    static std::shared_ptr<const Sprite> Create(Image image, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f},
                                                std::string name = "");
    // A sprite of width x height pixels whose picture `painter` makes at its
    // first sight (the first Picture() call, usually its first draw), so that
    // pictures no screen shows yet cost neither time nor memory at start.
    static std::shared_ptr<const Sprite> CreatePainted(int width, int height, std::function<Image()> painter,
                                                       float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f},
                                                       std::string name = "");

private:
    mutable std::function<Image()> painter;
};

class SpriteCollection {
public:
    explicit SpriteCollection(std::string name);
    const std::string& name() const { return collectionName; }

    // Adds a sprite, or replaces the pixels of the sprite with that name
    // (keeping its id). Returns its id.
    int Add(const std::string& spriteName, Image image, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // Adds (or replaces) a sprite of width x height pixels painted at its
    // first sight (see Sprite::CreatePainted). Returns its id.
    int AddPainted(const std::string& spriteName, int width, int height, std::function<Image()> painter,
                   float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // The id of the sprite with this name, or -1.
    int GetSpriteIdByName(std::string_view spriteName) const;
    // The sprite with this id, or nullptr for an id out of range.
    std::shared_ptr<const Sprite> Get(int id) const;
    std::shared_ptr<const Sprite> Get(std::string_view spriteName) const { return Get(GetSpriteIdByName(spriteName)); }
    int Count() const;

    // Pictures drawn at first need: `painter` adds the collection's sprites
    // (with Add) once, at the first look-up of a sprite or of the count, so
    // that a set of pictures nobody shows costs no memory. An exception from
    // the painter propagates from that look-up; the painter is not run again.
    void PaintOnFirstUse(std::function<void(SpriteCollection&)> painter);
    // True while the painter has not run yet (does not run it).
    bool PaintPending() const { return static_cast<bool>(pendingPainter); }

    // The process-wide registry (replacing a collection of the same name).
    static std::shared_ptr<SpriteCollection> Create(const std::string& name);
    static void Register(std::shared_ptr<SpriteCollection> collection);
    static std::shared_ptr<SpriteCollection> Find(std::string_view name);
    static void Unregister(std::string_view name);

private:
    void Paint() const;
    int Put(const std::string& spriteName, std::shared_ptr<const Sprite> sprite);

    std::string collectionName;
    std::vector<std::shared_ptr<const Sprite>> sprites;
    std::unordered_map<std::string, int> byName;
    std::function<void(SpriteCollection&)> pendingPainter;
};

// Draws one sprite at its object's world transform, tinted by `color`
// (multiplied; alpha fades it). Sorted back to front by sortingOrder, then by
// world z (larger z further back), then by creation.
class SpriteRenderer : public Component {
public:
    ENGINE_COMPONENT(SpriteRenderer)

    Color color = Color::White();
    int sortingOrder = 0;
    // The drawing switch is Component::enabled.

    // Chooses the collection; keeps the current sprite id if it exists there.
    void SetCollection(std::shared_ptr<SpriteCollection> collection);
    // By registry name; returns false (and logs an error) when unknown.
    bool SetCollection(std::string_view collectionName);
    const std::shared_ptr<SpriteCollection>& collection() const { return spriteCollection; }

    // Chooses the sprite by name in the current collection. A name the
    // collection does not hold leaves the sprite unchanged, logs an error and
    // returns false.
    bool SetSprite(std::string_view spriteName);
    // By id in the current collection; -1 or out of range: unchanged, false.
    bool SetSpriteId(int id);
    int spriteId() const { return currentId; }
    // A sprite that is not in the collection (spriteId becomes -1).
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const std::shared_ptr<const Sprite>& sprite() const { return currentSprite; }

    // The axis-aligned world box of the drawn picture (zero size without a sprite).
    Bounds GetBounds() const;
    // The sprite's size in the object's local units (0,0 without a sprite).
    Vector2 LocalSize() const;

private:
    std::shared_ptr<SpriteCollection> spriteCollection;
    std::shared_ptr<const Sprite> currentSprite;
    int currentId = -1;
};

}  // namespace Engine
