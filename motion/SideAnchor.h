#pragma once

namespace VantelMotion {

// The screen edge a TransformAnchor pushes its object to.

enum class SideAnchor { Top = 0, Down = 1, Left = 2, Right = 3, None = 4 };

}  // namespace VantelMotion
