/*
 * Runs a sprite button from press to release and supplies the hit test and collider setup that
 * ZoltEmptyButton also uses. Start looks up the camera, renderer and frame ids; Update then turns
 * pointer and key input into Down and Up. Those two switch the frame, send the named message and
 * raise the events, with clickByDown deciding which of them makes the click.
 */
#include "motion/ZoltSimpleButton.h"

#include "engine/Physics.h"
#include "engine/Scene.h"

namespace VantelMotion {

namespace {
// How far a press ray reaches, and how much nearer than the button another
// collider must be to count as lying in front of it.
constexpr float kRayLength = 100000000.0f;
constexpr float kCoverMargin = 0.01f;
constexpr float kColliderDepth = 0.2f;
}  // namespace

bool PressReachesCollider(const Engine::Camera& camera, const Engine::BoxCollider& own, Engine::Vector2 screenPoint) {
    const Engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    const auto hit = Engine::Physics::Raycast(own, ray, kRayLength);
    if (!hit) return false;
    // The margin keeps the button's own box out of the second ray: hit at distance 10, only
    // colliders within 9.99 count as covering it.
    const float before = hit->distance - kCoverMargin;
    if (before <= 0) return true;  // nothing can lie in front of a box the ray starts in
    return Engine::Physics::RaycastAll(ray, before).empty();
}

void EnsureButtonCollider(Engine::GameObject& object) {
    if (object.GetComponent<Engine::BoxCollider>()) return;
    auto& collider = object.AddComponent<Engine::BoxCollider>();
    collider.size.z = kColliderDepth;
}

// The sprite handle and frame ids keep their defaults until Start fills them from the clone's own
// renderer.
ZoltSimpleButton::ZoltSimpleButton(const ZoltSimpleButton& other)
    : Engine::Component(other),
      viewCamera(other.viewCamera),
      buttonKeyPress(other.buttonKeyPress),
      buttonDownSprite(other.buttonDownSprite),
      buttonUpSprite(other.buttonUpSprite),
      buttonDisabledSprite(other.buttonDisabledSprite),
      buttonDisable(other.buttonDisable),
      disableClick(other.disableClick),
      durationOfPressing(0),
      buttonPressed(false),
      targetObject(other.targetObject),
      messageName(other.messageName),
      clickByDown(other.clickByDown) {}

void ZoltSimpleButton::Start() {
    viewCamera = scene().MainCamera();
    // Must come before RefreshSpriteId, which reads the collection through this handle.
    sprite = GetComponent<Engine::SpriteRenderer>();
    RefreshSpriteId();
    RefreshButton();
    EnsureButtonCollider(gameObject());
}

void ZoltSimpleButton::Update(float deltaTime) {
    if (buttonDisable && !disableClick) return;

    // A key press is taken even while the button is already pressed, and starts the duration
    // again. The return leaves its release to a later frame.
    if (buttonKeyPress != Engine::Key::Unknown && Engine::Input::GetKeyDown(buttonKeyPress)) {
        Down();
        return;
    }

    if (!buttonPressed && Engine::Input::GetPointerDown()) {
        const Engine::Camera* camera = viewCamera.Get();
        const auto* own = GetComponent<Engine::BoxCollider>();
        if (camera && own && PressReachesCollider(*camera, *own, Engine::Input::PointerPosition())) Down();
    }

    const bool keyUp = buttonKeyPress != Engine::Key::Unknown && Engine::Input::GetKeyUp(buttonKeyPress);
    // Either release ends the press, whichever input began it.
    if (buttonPressed && (Engine::Input::GetPointerUp() || keyUp)) Up();

    // ButtonDisable(true) changes the flag without touching the sprite; this brings the picture in
    // line once no press is held.
    if (buttonDisable && !buttonPressed) ShowFrame(buttonDisabledSpriteId);
    // Added after Up, so the releasing frame is not counted: at 0.02 s a frame, a pointer press in
    // frame 1 released in frame 4 reports 0.06.
    if (buttonPressed) durationOfPressing += deltaTime;
}

void ZoltSimpleButton::Enable() {
    // An enabled button is left as it is, so a held press keeps its down frame.
    if (!buttonDisable) return;
    buttonDisable = false;
    ShowFrame(buttonUpSpriteId);
}

void ZoltSimpleButton::Disable() {
    buttonDisable = true;
    ShowFrame(buttonDisabledSpriteId);
}

void ZoltSimpleButton::Down() {
    durationOfPressing = 0;
    if (Enabled()) ShowFrame(buttonDownSpriteId);
    if (clickByDown && Enabled() && !messageName.empty()) {
        if (Engine::GameObject* target = targetObject.Get()) target->SendMessage(messageName);
    }
    if (OnDown.HasSubscribers()) Raise(OnDown);
    SendEventClick(clickByDown);
    buttonPressed = true;
}

void ZoltSimpleButton::Up() {
    ShowFrame(Enabled() ? buttonUpSpriteId : buttonDisabledSpriteId);
    if (!clickByDown && Enabled() && !messageName.empty()) {
        if (Engine::GameObject* target = targetObject.Get()) target->SendMessage(messageName);
    }
    SendEventClick(!clickByDown);
    buttonPressed = false;
}

void ZoltSimpleButton::SendPress() { Down(); }

// Down passes clickByDown and Up its opposite, so a press and release in one unchanged state make
// one click. With clickByDown false, Down passes false, which only a disabled button answers, and
// Up passes true, which only an enabled one answers.
void ZoltSimpleButton::SendEventClick(bool downClick) {
    if (Enabled()) {
        if (downClick && OnClickEnable.HasSubscribers()) Raise(OnClickEnable);
    } else {
        if (!downClick && OnClickDisable.HasSubscribers()) Raise(OnClickDisable);
    }
}

void ZoltSimpleButton::RefreshSpriteId() {
    const Engine::SpriteRenderer* renderer = sprite.Get();
    if (!renderer) return;
    const auto& collection = renderer->collection();
    auto idOf = [&](const std::string& name) {
        // ShowFrame takes -1 as "no such frame" and leaves the present one showing.
        if (name.empty() || !collection) return -1;
        return collection->GetSpriteIdByName(name);
    };
    buttonDownSpriteId = idOf(buttonDownSprite);
    buttonUpSpriteId = idOf(buttonUpSprite);
    buttonDisabledSpriteId = idOf(buttonDisabledSprite);
}

void ZoltSimpleButton::RefreshButton() {
    RefreshSpriteId();
    ShowFrame(buttonDisable ? buttonDisabledSpriteId : buttonUpSpriteId);
}

void ZoltSimpleButton::ShowFrame(int id) {
    if (id == -1) return;
    // Setting the frame it already shows would count as a change of the
    // picture (a disabled button repeats it every frame).
    Engine::SpriteRenderer* renderer = sprite.Get();
    if (renderer && renderer->spriteId() != id) renderer->SetSpriteId(id);
}

void ZoltSimpleButton::Raise(const ButtonEvent<ZoltSimpleButton>& event) {
    SimpleButtonEventArgs record("", Logic::Args{Logic::Value(durationOfPressing), Logic::Value(clickByDown)});
    event.Invoke(*this, record);
}

}  // namespace VantelMotion
