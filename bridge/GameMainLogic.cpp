#include "bridge/GameMainLogic.h"

#include "logic/EventWatch.h"

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Log.h"

#include <exception>
#include <typeinfo>

namespace VantelBridge {

GameMainLogic::~GameMainLogic() {
    // The controller's states may still hold the store: drop them first.
    privateController.reset();
}

VantelAccount::IKeyValueStore& GameMainLogic::Store() {
    if (!store) store = std::make_unique<EngineKeyValueStore>(Engine::Store());
    return *store;
}

void GameMainLogic::Quit() { Engine::Quit(); }

void GameMainLogic::Awake() {
    if (makeController) privateController = makeController(*this);
    Engine::Screen::SetNeverSleep(true);
    // A state's event that no assigner of this scene serves is an error of the game's log.
    Logic::EventWatch::SetReport([](const std::string& name) {
        Engine::Log::Error("global event \"" + name +
                           "\" reached no assigner (a misspelt name, or a view missing from the scene)");
    });
}

void GameMainLogic::Start() { StartRoutine(Run()); }

Engine::Routine GameMainLogic::Run() {
    if (privateController) {
        ownHandler = Logic::DLogicHandler(
            [this](const void* sender, Logic::LogicEventArgs& args) { HandleOnGlobalEvent(sender, args); });
        privateController->SubscribeOnGlobalEvent(ownHandler);
    }
    co_await Engine::WaitForEndOfFrame{};
    if (privateController) {
        try {
            privateController->Init();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("GameMainLogic: starting the controller failed: ") + e.what());
        }
    }
    for (;;) {
        co_await Engine::WaitSeconds{0.1f};
        Logic::ILogic* active = privateController ? privateController->Active() : nullptr;
        currentState = active ? ShortClassName(*active) : std::string();
    }
}

void GameMainLogic::Update(float deltaTime) {
    if (privateController) privateController->OnUpdate(deltaTime, {});
}

void GameMainLogic::OnDestroy() {
    Logic::EventWatch::SetReport({});
    if (privateController && ownHandler) privateController->UnsubscribeOnGlobalEvent(ownHandler);
    // Every orderly end (window closed, SIGTERM, SIGINT, the lobby's exit, a
    // frame limit) tears the scene down: the game keeps its progress here.
    if (privateController) {
        try {
            privateController->OnApplicationQuit();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("GameMainLogic: storing the game at the close failed: ") + e.what());
        }
    }
    // Nothing to save without a running application (a scene driven by hand).
    if (Engine::Application::Current() != nullptr) Engine::Store().Save();
}

std::string GameMainLogic::ActiveStateName() const {
    Logic::ILogic* active = privateController ? privateController->Active() : nullptr;
    return active ? ShortClassName(*active) : std::string();
}

std::string GameMainLogic::ShortClassName(const Logic::ILogic& state) {
    std::string name = Logic::TypeNameOf(typeid(state));
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace VantelBridge
