/*
 * Swaps a sprite for the player's picture while keeping the size at which the scene drew it. That
 * size is taken at start, or by the first load if nothing was measured yet, and each load rescales
 * against it. While shown, the picture is loaded again whenever the generation counter differs
 * from the one noted at the last load.
 */
#include "views/Avatars.h"

#include <stdexcept>

#include "motion/StaticHelpers.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

Engine::SpriteRenderer& Avatars::Image() const {
    Engine::SpriteRenderer* renderer = image.Get();
    if (renderer == nullptr)
        throw std::runtime_error(ScreenLinks::Describe(TypeName(), gameObject()) + ": image is not set in the scene");
    return *renderer;
}

void Avatars::MeasureDefault() {
    sizeDefault = Image().GetBounds().size;
    measured = true;
}

void Avatars::Start() {
    if (image) MeasureDefault();
}

void Avatars::Update(float) {
    if (IsShow() && image && loadedGeneration != VantelMotion::StaticHelpers::PictureGeneration()) LoadAvatar();
}

void Avatars::Show(const Logic::Args&) {
    Image().enabled = true;
    IsShow(true);
    LoadAvatar();
}

void Avatars::Hide(const Logic::Args&) {
    Image().enabled = false;
    IsShow(false);
}

void Avatars::LoadAvatar() {
    Engine::SpriteRenderer& renderer = Image();
    if (!measured) MeasureDefault();
    // Noted before the load and whatever its outcome, so a missing file is not tried again in
    // every frame by Update.
    loadedGeneration = VantelMotion::StaticHelpers::PictureGeneration();
    std::shared_ptr<const Engine::Sprite> present = renderer.sprite();
    std::shared_ptr<const Engine::Sprite> picture = VantelMotion::StaticHelpers::LoadTextureFromFile(FileName, present);
    if (picture && picture != present) renderer.SetSprite(picture);

    const Engine::Vector3 drawn = renderer.GetBounds().size;
    Engine::Vector3& scale = renderer.transform().localScale;
    // With sizeDefault.x at 2, a picture drawn 4 wide halves scale.x; loading it again gives a
    // factor of 1. A drawn size of 0 is skipped to avoid dividing by zero.
    if (drawn.x > 0) scale.x *= sizeDefault.x / drawn.x;
    if (drawn.y > 0) scale.y *= sizeDefault.y / drawn.y;
    if (sizeDefault.z > 0) scale.z = sizeDefault.z;
}

const VantelBridge::OperationTable& Avatars::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<Avatars>("Avatars", VantelBridge::GameComponent::Operations())
            .AddCollecting("Show", &Avatars::Show)
            .AddCollecting("Hide", &Avatars::Hide)
            .Add("LoadAvatar", &Avatars::LoadAvatar);
    return table;
}

}  // namespace VantelViews
