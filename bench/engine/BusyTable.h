#pragma once
// The busiest table the game shows, built for the benchmarks: 52 cards in
// four hands (the side seats' cards turned by 90 degrees), 20 text meshes and
// the two curtain layers, at 1280x720. Also the same pictures as ready-made
// textures at their final size, for the bare SDL2 yardstick.

#include <vector>

#include "engine/Scene.h"
#include "engine/sdl/reference/BareSdl.h"

namespace EngineBench {

// Registers the card art (once) and fills the scene.
void BuildBusyTable(Engine::Scene& scene);
// The drawables of the active busy table as final-size pictures at their
// screen places (1280x720 logical screen).
std::vector<Engine::BareSdl::Blit> BusyTableBlits(Engine::Scene& scene);
// Deals the busy table, one card in flight at a time: every half second the
// next card leaves the middle of the table and reaches its place in 0.4 s.
void AddDealer(Engine::Scene& scene);

}  // namespace EngineBench
