#pragma once
// HintGate: shows the first-deal hint when the player can act on it, in the
// words of the card input mode that is set, and takes it away when it has
// done its work.
//
// The deck switches the hint on when its cards are ready, which is before
// they are dealt; the gate holds it back (switched off again) until the
// player's own seat has the turn and a hand to play from. Then it shows the
// text for the input mode (click, double click or move), and marks the hint
// seen in the store ("Tutorial" := 1): a game closed before that shows it
// again next time. The hint goes away when the player's turn ends (a card
// laid or an automatic pass), at any key and at any press.
//
// Put it on an object that stays active; the scene sets hint, text and seat.

#include <string>

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "services/core/TextManager.h"
#include "views/PlayerController.h"

class HintGate : public Engine::Component {
public:
    ENGINE_COMPONENT(HintGate)

    Engine::Ref<Engine::GameObject> hint;             // the first-deal hint
    Engine::Ref<Engine::TextMesh> text;               // its text
    Engine::Ref<VantelViews::PlayerController> seat;  // the player's own seat

    // The language file's id of the hint for the card input mode that is set.
    static const char* TextId() {
        if (VantelAccount::MainSettings::CardMoves()) return "labelTutorialHintMove";
        if (VantelAccount::MainSettings::CardDoubleClick()) return "labelTutorialHintDoubleClick";
        return "labelTutorialHintClick";
    }

    void Update(float) override {
        Engine::GameObject* shown = hint.Get();
        if (shown == nullptr) return;
        VantelViews::PlayerController* player = seat.Get();
        const bool ready = player != nullptr && player->IsActivePlayer && !player->Hand().empty();
        if (!showing) {
            if (waiting && ready) {
                Show();
                return;
            }
            if (!shown->activeSelf()) return;
            if (!ready) {
                shown->SetActive(false);  // asked for during the deal: held back
                waiting = true;
                return;
            }
            Show();
            return;
        }
        if (!shown->activeSelf()) {  // hidden by a press on something touchable
            showing = false;
            return;
        }
        if (!ready || AnyKeyDown() || Engine::Input::GetPointerDown()) {
            shown->SetActive(false);
            showing = false;
        }
    }

private:
    static bool AnyKeyDown() {
        for (int k = 0; k < static_cast<int>(Engine::Key::Count); ++k)
            if (Engine::Input::GetKeyDown(static_cast<Engine::Key>(k))) return true;
        return false;
    }

    void Show() {
        if (Engine::TextMesh* label = text.Get()) label->text = TextManager::GetString(TextId());
        if (Engine::Application* app = Engine::Application::Current()) {
            app->store().SetInt(StoreKeys::Tutorial, 1);
            app->store().Save();
        }
        if (Engine::GameObject* shown = hint.Get()) shown->SetActive(true);
        showing = true;
        waiting = false;
    }

    bool waiting = false;  // the hint was asked for and is held back
    bool showing = false;  // the hint is up for the player
};
