/*
 * Gives view components their shared behaviour: showing and hiding by switching renderers, delayed
 * callbacks run as routines, and raising results. Show and Hide record the flag, then go through
 * SetRenderer to the own object and its direct children. Both forms of Pause start a coroutine
 * that waits and then calls back, while RaiseResult runs the subscribers before it returns.
 */
#include "bridge/GameComponent.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

#include <stdexcept>

namespace VantelBridge {

GameComponent::GameComponent(const GameComponent& other) : Engine::Component(other), isShow(other.isShow) {}

void GameComponent::Show(const Logic::Args& args) {
    // The flag is set before the renderers are touched, so IsShow() already gives the new value if
    // SetRenderer throws.
    isShow = true;
    SetRenderer(true);
}

void GameComponent::Hide(const Logic::Args& args) {
    isShow = false;
    SetRenderer(false);
}

namespace {
// The drawing component of an object: its first sprite renderer or text mesh.
Engine::Component* RendererOf(const Engine::GameObject& object) {
    for (const auto& component : object.components()) {
        // The first match in component order wins: an object with both a sprite renderer and a
        // text mesh has only the earlier one switched.
        if (dynamic_cast<Engine::SpriteRenderer*>(component.get()) != nullptr ||
            dynamic_cast<Engine::TextMesh*>(component.get()) != nullptr)
            return component.get();
    }
    return nullptr;
}

void SwitchRenderer(const Engine::GameObject& object, bool enable) {
    Engine::Component* renderer = RendererOf(object);
    if (renderer == nullptr) {
        throw std::runtime_error("SetRenderer: object '" + object.name +
                                 "' has no sprite renderer or text mesh to switch " + (enable ? "on" : "off"));
    }
    renderer->enabled = enable;
}
}  // namespace

void GameComponent::SetRenderer(bool enable) {
    Engine::GameObject& own = gameObject();
    SwitchRenderer(own, enable);
    // Children are walked by index: a child is never added or removed by a switch.
    for (std::size_t i = 0; i < own.children().size(); ++i) SwitchRenderer(*own.children()[i], enable);
}

void GameComponent::Pause(float timeout, Callback callback) { StartRoutine(WaitSecond(timeout, std::move(callback))); }

void GameComponent::Pause(int countFrames, Callback callback) {
    StartRoutine(WaitFrames(countFrames, std::move(callback)));
}

Engine::Routine GameComponent::WaitSecond(float timeout, Callback callback) {
    co_await Engine::WaitSeconds{timeout};
    if (callback) callback();
}

// With countFrames 2 the loop waits for two frame ends and then calls back; with 0 or less it
// never suspends.
Engine::Routine GameComponent::WaitFrames(int countFrames, Callback callback) {
    // Each step reads the counter and counts it down; a value above zero
    // means one more frame end to wait for.
    while (countFrames-- > 0) co_await Engine::WaitForEndOfFrame{};
    if (callback) callback();
}

void GameComponent::RaiseResult(const std::string& resultName, Logic::Args args) {
    Logic::LogicEventArgs record(resultName, std::move(args));
    // The sender travels as an untyped pointer, so it is cast to IGameComponent first: with two
    // base classes that address can differ from this, and a receiver has to cast back to the same
    // type.
    onResult.Invoke(static_cast<IGameComponent*>(this), record);
}

const OperationTable& GameComponent::Operations() {
    static const OperationTable table = OperationTable::Of<GameComponent>("GameComponent")
                                            .AddCollecting("Do", &GameComponent::Do)
                                            .AddCollecting("Hide", &GameComponent::Hide)
                                            .AddCollecting("Show", &GameComponent::Show);
    return table;
}

}  // namespace VantelBridge
