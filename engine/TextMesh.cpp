#include "engine/TextMesh.h"

#include <algorithm>
#include <limits>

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
    const float xs[2] = {left, left + s.x};
    const float ys[2] = {bottom, bottom + s.y};
    float inf = std::numeric_limits<float>::max();
    Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (float x : xs)
        for (float y : ys) {
            const Vector3 w = t.TransformPoint({x, y, 0});
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace Engine
