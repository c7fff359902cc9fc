#include "engine/TextMesh.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Engine {

namespace {
constexpr float kMeasureSize = 64.f;  // font size text is measured at
}

Vector2 TextMesh::LocalSize() const {
    if (text.empty()) return {};
    const Vector2 px = Font::Measure(text, kMeasureSize, bold);
    return px * (characterSize / kMeasureSize);
}

Bounds TextMesh::GetBounds() const {
    const Transform& t = transform();
    const Vector2 s = LocalSize();
    // Offset of the block's lower-left corner from the anchor point.
    const int col = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
    const float left = -s.x * 0.5f * static_cast<float>(col);
    const float bottom = -s.y * (1.f - 0.5f * static_cast<float>(row));
    return t.RectBounds({left, bottom}, s);
}

}  // namespace Engine
