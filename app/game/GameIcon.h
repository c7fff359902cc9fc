#pragma once
// The game's icon, drawn by code: the window's icon and the desktop's.

#include "engine/Image.h"

namespace VantelGame {

// The icon at `size` x `size` pixels, for a size that divides 1024 (64, 256, ...).
// Throws std::invalid_argument for other sizes.
Engine::Image GameIcon(int size);

}  // namespace VantelGame
