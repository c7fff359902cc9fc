/*
 * Draws one of two picture sets by the text language, sets the menu buttons' heights and label,
 * and passes their clicks on as results. Awake records the placed heights, which SetContinue falls
 * back to, and picks the first picture set. Show checks the language again before the base class
 * starts its movement. FollowLanguage keeps what it disabled in switchedOff, so a later change of
 * language brings back just those components.
 */
#include "views/LobbyController.h"

#include "engine/Sprite.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "services/core/TextManager.h"
#include "logic/EventNames.h"

namespace VantelViews {

void LobbyController::SwitchDrawingOff(Engine::GameObject& object,
                                       std::vector<Engine::Ref<Engine::Component>>* switchedOff) {
    for (Engine::SpriteRenderer* r : object.GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        // Only a component that is enabled now is recorded, so one the scene had disabled already
        // stays off when the set is restored.
        if (r->enabled && switchedOff != nullptr) switchedOff->emplace_back(r);
        r->enabled = false;
    }
    for (Engine::TextMesh* t : object.GetComponentsInChildren<Engine::TextMesh>(true)) {
        if (t->enabled && switchedOff != nullptr) switchedOff->emplace_back(t);
        t->enabled = false;
    }
}

void LobbyController::Awake() {
    // An empty reference still adds a row of 0, which keeps rowsPlain index for index with
    // buttons.
    for (const auto& ref : buttons)
        rowsPlain.push_back(ref.Get() != nullptr ? ref.Get()->transform().localPosition.y : 0.0f);
    Initialization();
    FollowLanguage();
}

void LobbyController::Show(const Logic::Args& args) {
    FollowLanguage();
    VantelMotion::SimpleMovement::Show(args);
}

void LobbyController::FollowLanguage() {
    const int set = TextManager::Language() == "russian" ? 1 : 0;
    // drawnSet starts at -1, so the first call goes through; later calls do work only after a
    // change of set.
    if (set == drawnSet) return;
    drawnSet = set;
    // Restoring comes first because the same list is then refilled with the other set's
    // components.
    for (const auto& ref : switchedOff)
        if (Engine::Component* component = ref.Get()) component->enabled = true;
    switchedOff.clear();
    for (const auto& ref : set == 1 ? spritesVantel : spritesNines)
        if (Engine::GameObject* object = ref.Get()) SwitchDrawingOff(*object, &switchedOff);
}

void LobbyController::Start() {
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            Logic::LogicEventArgs record(Events::OnButton, {ScreenLinks::NameOf(sender)});
            OnResult().Invoke(&sender, record);
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
}

void LobbyController::SwitchMusic(bool) {}

void LobbyController::SetContinue(bool stored) {
    // rowsWithFresh counts only with exactly one height per button; otherwise the placed heights
    // are used even for a stored game.
    const std::vector<float>& rows = stored && rowsWithFresh.size() == buttons.size() ? rowsWithFresh : rowsPlain;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        VantelMotion::ZoltSimpleButton* button = buttons[i].Get();
        if (button == nullptr) continue;
        if (i < rows.size()) button->transform().localPosition.y = rows[i];
        if (ScreenLinks::NameOf(*button) == "fresh_game") button->gameObject().SetActive(stored);
        if (ScreenLinks::NameOf(*button) != "new_game") continue;
        if (Engine::GameObject* label = button->gameObject().FindChild("label"))
            if (auto* text = label->GetComponent<Engine::TextMesh>())
                text->text = TextManager::GetString(stored ? "labelContinue" : "labelNewGame");
    }
}

const VantelBridge::OperationTable& LobbyController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<LobbyController>("LobbyController", VantelMotion::SimpleMovement::Operations())
            .Add("SwitchMusic", &LobbyController::SwitchMusic)
            .Add("SetContinue", &LobbyController::SetContinue);
    return table;
}

}  // namespace VantelViews
