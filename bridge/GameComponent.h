#pragma once
// GameComponent: the base of every view component. An engine component on a
// scene object that implements IGameComponent.
//
//   Show(args)  IsShow := true,  SetRenderer(true);  args ignored
//   Hide(args)  IsShow := false, SetRenderer(false); args ignored
//   Do(args)    nothing; views with an action override it
//   Pause(float seconds, cb)  calls cb once `seconds` of game time have
//               passed, always on a later frame (even for 0)
//   Pause(int frames, cb)     frames <= 0: calls cb at once, inside Pause;
//               n > 0: at the n-th frame end, the current frame's end
//               counting as the first
// Both waits run on this component's routines: they end without calling
// back when the object is destroyed or switched off, or StopAllRoutines()
// is called.
//
// Reachable by name on GameComponent: Show, Hide, Do (each with a collecting
// list). A derived view adds its own public operations to a table built from
// GameComponent::Operations() and returns it from ReachableOperations():
//
//   static const OperationTable& Operations() {
//       static const OperationTable table =
//           OperationTable::Of<BankController>("BankController", GameComponent::Operations())
//               .Add("SetCredits", &BankController::SetCredits);
//       return table;
//   }
//   const OperationTable& ReachableOperations() const override { return Operations(); }
//
// Copies (a template cloned into the scene) keep IsShow and start with no
// result subscribers and no waits.

#include "bridge/IGameComponent.h"
#include "bridge/OperationTable.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "logic/Args.h"
#include "logic/DLogicEvent.h"

#include <functional>
#include <string>

namespace VantelBridge {

class GameComponent : public Engine::Component, public IGameComponent {
public:
    using Callback = std::function<void()>;

    GameComponent() = default;
    GameComponent(const GameComponent& other);
    GameComponent& operator=(const GameComponent&) = delete;
    ~GameComponent() override = default;

    bool IsShow() const override { return isShow; }
    void IsShow(bool value) override { isShow = value; }

    void Do(const Logic::Args& args) override {}
    void Hide(const Logic::Args& args) override;
    void Show(const Logic::Args& args) override;

    void SubscribeOnResult(const Logic::DLogicHandler& handler) override { onResult.Subscribe(handler); }
    void UnsubscribeOnResult(const Logic::DLogicHandler& handler) override { onResult.Unsubscribe(handler); }
    [[nodiscard]] Logic::DLogicEvent::Subscription ConnectOnResult(Logic::LogicEventCallback callback) override {
        return onResult.Connect(std::move(callback));
    }

    // Timed wait of `timeout` seconds of game time; `callback` may be empty.
    void Pause(float timeout, Callback callback);
    // So that Pause(0.5, cb) means seconds, as Pause(0.5f, cb) does.
    void Pause(double timeout, Callback callback) { Pause(static_cast<float>(timeout), std::move(callback)); }
    // Wait of `countFrames` frame ends; `callback` may be empty.
    void Pause(int countFrames, Callback callback);

    static const OperationTable& Operations();
    const OperationTable& ReachableOperations() const override { return Operations(); }

protected:
    // Raises a result: every subscriber, in order, with this component as
    // sender. Returns after the last subscriber has returned; a subscriber's
    // failure ends the delivery and reaches the caller.
    void RaiseResult(const std::string& resultName, Logic::Args args = {});
    // The result channel itself, for views that raise a prepared record.
    Logic::DLogicEvent& OnResult() { return onResult; }

private:
    // Sets the drawing switch of the renderer (sprite renderer or text mesh)
    // on the own object, then on each direct child in child order.
    // Grandchildren are untouched. An object without a renderer is a failure
    // (std::runtime_error naming it); the objects before it stay switched.
    void SetRenderer(bool enable);
    Engine::Routine WaitSecond(float timeout, Callback callback);
    Engine::Routine WaitFrames(int countFrames, Callback callback);

    bool isShow = false;
    Logic::DLogicEvent onResult;
};

}  // namespace VantelBridge
