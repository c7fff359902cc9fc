#pragma once
// Avatars: the player's picture. Shown, it loads the picture file "myava.jpg" from the data
// folder (JPEG or PNG whatever the ending; StaticHelpers) and scales it to the size the scene
// gave the picture; without a readable file the present picture stays. The lobby state hides it
// through a universal assigner bound to "on_avatar_hide".
//
//   Show(args)    image drawn, then LoadAvatar()
//   Hide(args)    image not drawn
//   LoadAvatar()  image's picture := the file's picture, or the present one; then the x and y
//                 scales are multiplied so that the drawn width and height equal sizeDefault's
//
// A picture set while the avatar is shown (dropped on the window, typed in the settings) is
// loaded in the next frame.
//
// sizeDefault is measured when the avatar starts: the drawn (bounding-box) size of `image` as the
// scene placed it. Flat pictures have no depth: the z scale is set to sizeDefault.z only when
// that is above 0, so the object keeps a usable depth.
//
// The scene sets: image (a sprite renderer with the default picture at its drawn size).

#include "bridge/GameComponent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace VantelViews {

class Avatars : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(Avatars)

    // The picture file in the data folder (".jpg" is added).
    static constexpr const char* FileName = "myava";

    Engine::Ref<Engine::SpriteRenderer> image;
    Engine::Vector3 sizeDefault;

    void Start() override;
    void Update(float deltaTime) override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void LoadAvatar();

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    Engine::SpriteRenderer& Image() const;
    void MeasureDefault();
    bool measured = false;
    int loadedGeneration = -1;  // StaticHelpers::PictureGeneration() at the last load
};

}  // namespace VantelViews
