#pragma once
// HintGate: holds the first-deal hint back until the player can act on it.
// The deck switches the hint on when its cards are ready, which is before
// they are dealt; the hint's text asks the player to tap a bright card, so it
// waits (switched off again by this gate) until the player's own seat has the
// turn and a hand to play from. Once the gate has let it through, the hint
// is left to itself (it hides on the first press on something touchable).
//
// Put it on an object that stays active; the scene sets hint and seat.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "views/PlayerController.h"

class HintGate : public Engine::Component {
public:
    ENGINE_COMPONENT(HintGate)

    Engine::Ref<Engine::GameObject> hint;  // the first-deal hint
    Engine::Ref<PlayerController> seat;    // the player's own seat

    void Update(float) override {
        Engine::GameObject* shown = hint.Get();
        if (shown == nullptr || passed) return;
        PlayerController* player = seat.Get();
        const bool ready = player != nullptr && player->IsActivePlayer && !player->Hand().empty();
        if (shown->activeSelf() && !ready) {
            shown->SetActive(false);
            waiting = true;
        } else if (waiting && ready) {
            shown->SetActive(true);
            waiting = false;
            passed = true;
        } else if (shown->activeSelf()) {
            passed = true;  // switched on while the player already had the turn
        }
    }

private:
    bool waiting = false;  // the hint was asked for and is held back
    bool passed = false;   // the hint has been let through
};
