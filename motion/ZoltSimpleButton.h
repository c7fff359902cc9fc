#pragma once
// ZoltSimpleButton: the touch button of every screen and card. Detects a
// press of the primary pointer on its own collider (only when no other
// collider lies in front of it) or of its key, switches its sprite between
// an up, a down and a disabled frame, and raises events for the screens.
//
// Events (subscribers get the button and a SimpleButtonEventArgs whose name is
// empty and whose Args are [press duration (float seconds), clickByDown]):
//   OnDown          at every press, duration 0
//   OnClickEnable   the click of an enabled button: at release, or at press
//                   when clickByDown
//   OnClickDisable  the click of a disabled button (disableClick true): at
//                   press, or at release when clickByDown
// A press counts until the next release of the pointer or of the key,
// wherever the pointer is then; sliding off does not cancel it.
//
// Lifetimes: viewCamera, sprite and targetObject are handles; a gone camera
// means no touch presses, a gone sprite no frame changes, a gone target no
// call by name.

#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "motion/SimpleButtonEventArgs.h"

namespace Engine {
class BoxCollider;
}

namespace VantelMotion {

// Whether a pointer press at `screenPoint` falls on `own` with no other
// collider in front of it: a ray from `camera` through the point must enter
// `own` (at distance d), and nothing else may be hit before d - 0.01.
bool PressReachesCollider(const Engine::Camera& camera, const Engine::BoxCollider& own, Engine::Vector2 screenPoint);

// Gives `object` a box collider of the engine's default size and a depth of
// 0.2 unless it already has one.
void EnsureButtonCollider(Engine::GameObject& object);

class ZoltSimpleButton : public Engine::Component {
public:
    ENGINE_COMPONENT(ZoltSimpleButton)

    ZoltSimpleButton() = default;
    // A clone keeps the settings but no subscribers, press or looked-up ids.
    ZoltSimpleButton(const ZoltSimpleButton& other);

    Engine::Ref<Engine::Camera> viewCamera;
    Engine::Key buttonKeyPress = Engine::Key::Unknown;  // Unknown: no key
    std::string buttonDownSprite;
    std::string buttonUpSprite;
    std::string buttonDisabledSprite;
    bool buttonDisable = false;
    bool disableClick = true;
    float durationOfPressing = 0;
    bool buttonPressed = false;
    Engine::Ref<Engine::GameObject> targetObject;
    std::string messageName;
    bool clickByDown = false;
    Engine::Ref<Engine::SpriteRenderer> sprite;
    int buttonDownSpriteId = -1;
    int buttonUpSpriteId = -1;
    int buttonDisabledSpriteId = -1;

    ButtonEvent<ZoltSimpleButton> OnClickEnable;
    ButtonEvent<ZoltSimpleButton> OnClickDisable;
    ButtonEvent<ZoltSimpleButton> OnDown;

    // Reads and writes buttonDisable without touching the sprite.
    bool ButtonDisable() const { return buttonDisable; }
    void ButtonDisable(bool value) { buttonDisable = value; }
    // Not disabled; writing calls Enable or Disable.
    bool Enabled() const { return !buttonDisable; }
    void Enabled(bool value) { value ? Enable() : Disable(); }

    virtual void Disable();
    virtual void Down();
    virtual void Enable();
    virtual void Up();

    // Presses the button from code (Down only); the press lasts until the
    // next release of the pointer or of the key.
    void SendPress();
    void SendEventClick(bool downClick);
    // Looks the three frame ids up by name in the sprite's collection.
    void RefreshSpriteId();
    // RefreshSpriteId, then the frame of the present state again.
    void RefreshButton();

    void Start() override;
    void Update(float deltaTime) override;

private:
    void ShowFrame(int id);
    void Raise(const ButtonEvent<ZoltSimpleButton>& event);
};

}  // namespace VantelMotion
