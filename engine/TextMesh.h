#pragma once
// Text drawn in the world with the engine's font (DejaVu Sans).
//
// `characterSize` is the font size (em height) in world units at scale 1;
// lines are spaced by the font's own line height (about 1.16 em). Lines break at '\n' only (the text mesh does not
// wrap). `anchor` says which point of the text block sits at the object's position; `alignment` how the lines of a
// multi-line block line up with each other.

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    ENGINE_COMPONENT(TextMesh)

    std::string text;  // UTF-8
    Color color = Color::White();
    float characterSize = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int sortingOrder = 0;
    // The drawing switch is Component::enabled.

    // The axis-aligned world box of the drawn text.
    Bounds GetBounds() const;
    // Width and height of the text block in local units at scale 1.
    Vector2 LocalSize() const;
};

// Font services behind text meshes, usable for drawing text into images.
class Font {
public:
    // The font file used (default DejaVu Sans from fonts-dejavu-core).
    static void SetPath(const std::string& regular, const std::string& bold = "");
    // Size in pixels of `text` (may hold '\n') at a font size of `pixelSize`.
    static Vector2 Measure(const std::string& text, float pixelSize, bool bold = false);
    // The text drawn in `color` on a transparent image, lines aligned as asked.
    // Throws std::runtime_error when the font cannot be opened.
    static Image Render(const std::string& text, float pixelSize, Color color, bool bold = false,
                        TextAlignment alignment = TextAlignment::Left);
};

}  // namespace Engine
