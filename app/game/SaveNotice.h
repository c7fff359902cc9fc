#pragma once
// SaveNotice: tells the player, once per episode, that progress cannot be
// saved (the text textSaveProblem with the store's reason: "Progress cannot
// be saved: the disk is full"), in a small message at the top of the screen
// over everything else. The store keeps playing from memory and retries by
// itself; the notice goes when saving works again or when the player closes it.
//
// The scene sets: message (the small message box that shows the text).

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "logic/DLogicEvent.h"

namespace VantelViews {
class SmallMessage;
}

class SaveNotice : public Engine::Component {
public:
    ENGINE_COMPONENT(SaveNotice)

    SaveNotice() = default;
    // A clone keeps the box, not what was told.
    SaveNotice(const SaveNotice& other) : Engine::Component(other), message(other.message) {}

    Engine::Ref<VantelViews::SmallMessage> message;

    // What the player reads for `reason` (as the store words it), in the loaded language.
    static std::string Text(const std::string& reason);

    void Start() override;
    void Update(float deltaTime) override;

private:
    int episodesTold = 0;
    bool shown = false;
    Logic::DLogicEvent::Subscription closed;
};
