#pragma once
// TextFit: keeps a one-line text that the game fills at run time (a winner's
// name and a sum) within `maxWidth` world units: whenever the text on its
// object's text mesh changes, the character size is set to the size it
// started with, or smaller when the text would be wider than `maxWidth`.
// A text never grows beyond its starting size.

#include <string>

#include "engine/Component.h"

namespace VantelMotion {

class TextFit : public Engine::Component {
public:
    ENGINE_COMPONENT(TextFit)

    float maxWidth = 10.0f;  // world units, at the object's scale 1

    void Update(float deltaTime) override;

    // The character size that fits `text` drawn at `size` into `width` (never above `size`).
    static float FittingSize(const std::string& text, float size, bool bold, float width);

private:
    std::string fitted;      // the text last fitted
    float startingSize = 0;  // the text mesh's size before any fitting
};

}  // namespace VantelMotion
