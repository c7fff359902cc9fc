/*
 * Shrinks a text mesh's character size when its text changes and would be too wide.
 */
#include "motion/TextFit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TextMesh.h"

namespace VantelMotion {

float TextFit::FittingSize(const std::string& text, float size, bool bold, float width) {
    constexpr float reference = 64.0f;
    // Width grows linearly with size: 640 measured at 64 means 20 at size 2, so a width of 10
    // gives size 1.
    const float wide = Engine::Font::Measure(text, reference, bold).x / reference * size;
    return wide > width && wide > 0 ? size * width / wide : size;
}

void TextFit::Update(float) {
    auto* mesh = GetComponent<Engine::TextMesh>();
    if (mesh == nullptr || mesh->text == fitted) return;
    if (startingSize <= 0) startingSize = mesh->characterSize;
    fitted = mesh->text;
    mesh->characterSize = FittingSize(mesh->text, startingSize, mesh->bold, maxWidth);
}

}  // namespace VantelMotion
