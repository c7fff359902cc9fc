#include "views/LobbyController.h"

#include "engine/Device.h"
#include "engine/Sprite.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "services/core/TextManager.h"
#include "logic/EventNames.h"

void LobbyController::SwitchDrawingOff(Engine::GameObject& object) {
    for (Engine::SpriteRenderer* r : object.GetComponentsInChildren<Engine::SpriteRenderer>(true)) r->enabled = false;
    for (Engine::TextMesh* t : object.GetComponentsInChildren<Engine::TextMesh>(true)) t->enabled = false;
}

void LobbyController::Awake() {
    Initialization();
    const bool russian = Engine::Device::SystemLanguage() == "ru";
    for (const auto& ref : russian ? spritesVantel : spritesNines)
        if (Engine::GameObject* object = ref.Get()) SwitchDrawingOff(*object);
}

void LobbyController::Start() {
    links.ConnectClicks(
        buttons,
        [this](ZoltSimpleButton& sender, SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record(Events::OnButton, {ScreenLinks::NameOf(sender)});
            OnResult().Invoke(&sender, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

void LobbyController::SwitchMusic(bool) {}

void LobbyController::SetContinue(bool stored) {
    for (const auto& ref : buttons) {
        ZoltSimpleButton* button = ref.Get();
        if (button == nullptr || ScreenLinks::NameOf(*button) != "new_game") continue;
        if (Engine::GameObject* label = button->gameObject().FindChild("label"))
            if (auto* text = label->GetComponent<Engine::TextMesh>())
                text->text = TextManager::GetString(stored ? "labelContinue" : "labelNewGame");
    }
}

const OperationTable& LobbyController::Operations() {
    static const OperationTable table =
        OperationTable::Of<LobbyController>("LobbyController", SimpleMovement::Operations())
            .Add("SwitchMusic", &LobbyController::SwitchMusic)
            .Add("SetContinue", &LobbyController::SetContinue);
    return table;
}
