#pragma once
// Puts the card pictures of every theme into the engine's sprite collections, and makes the
// table's sound effects. Both are drawn by code once per process (a theme at its first use)
// and reused by every scene.
//
//   InstallCardArt()     collections "SATIN", "ROCOCO", "EASESEE", "RUSSTILE", each with the
//                        52 faces ("satin_0-05") and the back ("satin_back")
//   TableSounds()        the deck shuffle, a card arriving in a hand, a card landing on the
//                        table and the counter tick

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "views/art/Raster.h"

namespace VantelArt {

// Pixel width of a card picture and its size in world units: a card is CardWorldWidth wide
// (and 1.4 times as tall) at scale 1.
inline constexpr int CardPixelWidth = 100;
inline constexpr float CardWorldWidth = 1.0f;

Engine::Image ToImage(const Canvas& canvas);

// Registers the four theme collections (once; later calls return the same collections).
// Returns them in theme order. A theme's pictures are drawn when its collection is first
// looked into (a sprite or the count), so only the themes shown cost memory.
std::vector<std::shared_ptr<Engine::SpriteCollection>> InstallCardArt();

struct TableSoundSet {
    std::shared_ptr<Engine::AudioClip> deck;      // the deck is complete
    std::shared_ptr<Engine::AudioClip> cardAdd;   // a card arrives in a hand
    std::shared_ptr<Engine::AudioClip> cardFall;  // a card lands on the table
    std::shared_ptr<Engine::AudioClip> tick;      // one step of a counter
};
// Made once per process.
const TableSoundSet& TableSounds();

}  // namespace VantelArt
