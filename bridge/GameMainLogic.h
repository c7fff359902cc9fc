#pragma once
// GameMainLogic: the scene entry. One component on one object of the game
// scene; the assigners find it by type and take its controller.
//
// Life, in order:
//   Awake     creates the controller through the factory (states registered,
//             none active) and turns screen sleep off
//   Start     starts the entry routine: subscribes the entry's own handler
//             (which does nothing) to the global events, waits for the end of
//             the frame, calls the controller's Init() (store wrapper made,
//             "init" entered), then every 0.1 s refreshes CurrentState()
//   Update    the controller's OnUpdate(dt, {}) (reaches no state before Init)
//   OnDestroy the controller's OnApplicationQuit (the account is stored),
//             then saves the store
// A failure raised from any of these is logged and dropped; a failure of
// Init() leaves the entry routine running.
//
// It is also the controller's host (IGameInitializer): the durable store and
// "quit". The factory keeps the bridge free of the states library:
//   entry.AddComponent<GameMainLogic>([](GameMainLogic& host) {
//       return Logic::Vantel::MakeVantelController(&host);
//   });

#include "bridge/EngineKeyValueStore.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "logic/DLogicEvent.h"
#include "logic/IGameInitializer.h"
#include "logic/ILogic.h"

#include <functional>
#include <memory>
#include <string>

namespace VantelBridge {

class GameMainLogic : public Engine::Component, public Logic::Vantel::IGameInitializer {
public:
    ENGINE_COMPONENT(GameMainLogic)

    using ControllerFactory = std::function<std::unique_ptr<Logic::ILogicControllerAdvanced>(GameMainLogic& host)>;

    GameMainLogic() = default;
    explicit GameMainLogic(ControllerFactory factory) : makeController(std::move(factory)) {}
    // A copy keeps the factory and makes its own controller when awoken.
    GameMainLogic(const GameMainLogic& other) : Engine::Component(other), makeController(other.makeController) {}
    GameMainLogic& operator=(const GameMainLogic&) = delete;
    ~GameMainLogic() override;

    // The game controller; null before Awake (or without a factory).
    Logic::ILogicControllerAdvanced* Controller() const { return privateController.get(); }
    void Controller(std::shared_ptr<Logic::ILogicControllerAdvanced> value) { privateController = std::move(value); }
    // Shared ownership for those that must tell when the controller is gone
    // (the assigners keep a weak reference).
    const std::shared_ptr<Logic::ILogicControllerAdvanced>& SharedController() const { return privateController; }

    // The class name of the active state (such as "Lobby"), empty when none;
    // refreshed every 0.1 s, for inspection.
    const std::string& CurrentState() const { return currentState; }
    // The same name read from the controller now: what the autopilot and the
    // tests go by, since the refreshed copy lags behind a switch.
    std::string ActiveStateName() const;

    // IGameInitializer: the running application's store; quitting the program.
    VantelAccount::IKeyValueStore& Store() override;
    void Quit() override;

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    Engine::Routine Run();
    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {}
    static std::string ShortClassName(const Logic::ILogic& state);

    ControllerFactory makeController;
    std::shared_ptr<Logic::ILogicControllerAdvanced> privateController;
    std::unique_ptr<EngineKeyValueStore> store;
    Logic::DLogicHandler ownHandler;
    std::string currentState;
};

}  // namespace VantelBridge
