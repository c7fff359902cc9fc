#pragma once
// PictureDrop: an image file dropped on the window (or picked in a browser) becomes the
// player's picture. The file is checked before anything is written: a file that is not a
// readable picture leaves the old picture as it was, and the player reads why in a small
// message; a picture that is set says so too. The shown avatars load the new picture in the
// next frame. Only the first file of a drop counts.
//
// The scene sets: message (the small message box that tells the outcome).

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "logic/DLogicEvent.h"
#include "motion/StaticHelpers.h"

namespace VantelViews {

class SmallMessage;

class PictureDrop : public Engine::Component {
public:
    ENGINE_COMPONENT(PictureDrop)

    PictureDrop() = default;
    // A clone keeps the box, not its subscription.
    PictureDrop(const PictureDrop& other) : Engine::Component(other), message(other.message) {}

    Engine::Ref<SmallMessage> message;

    // Sets the picture from `path` and tells the outcome in `box` (when there is one).
    // Returns whether the picture was set.
    static bool SetPicture(const std::string& path, SmallMessage* box);
    // What the player reads about an attempt.
    static std::string Text(const VantelMotion::StaticHelpers::PictureOutcome& outcome);

    void Start() override;
    void Update(float deltaTime) override;

private:
    Logic::DLogicEvent::Subscription closed;
};

}  // namespace VantelViews
