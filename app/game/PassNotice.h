#pragma once
// PassNotice: shows a seat's pass at the table. When a seat passes, the game
// tells the bank ["set", seat id, credits, bank] (through "on_bank"); this
// view, bound to the same event by a universal assigner, shows "-50" (the
// amount paid) by that seat's counter for a moment, rising and fading, and a
// line that names the seat and the amount (textPassNotice; for the player's
// own seat textPassNoticeYou, which says why) for `lineDuration` seconds, so a
// player sees who passed. A deal's start or end (the list forms of "on_bank")
// takes the line away; other "on_bank" lists are left alone.
//
// The scene sets: seats (the seat views, in screen order), labels (one
// text mesh per seat, where the notice appears; switched off while idle), and
// optionally line (the line's object, switched off while idle) with lineText.

#include <vector>

#include "bridge/GameComponent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"

namespace VantelViews {
class PlayerController;
}

class PassNotice : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(PassNotice)

    PassNotice() = default;
    // A clone keeps the settings, not the running notices.
    PassNotice(const PassNotice& other)
        : VantelBridge::GameComponent(other),
          seats(other.seats),
          labels(other.labels),
          duration(other.duration),
          line(other.line),
          lineText(other.lineText),
          lineDuration(other.lineDuration) {}

    std::vector<Engine::Ref<VantelViews::PlayerController>> seats;
    std::vector<Engine::Ref<Engine::TextMesh>> labels;
    float duration = 1.4f;
    Engine::Ref<Engine::GameObject> line;
    Engine::Ref<Engine::TextMesh> lineText;
    float lineDuration = 2.5f;

    void Awake() override;
    void Do(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    Engine::Routine Rise(int index, int serial);
    Engine::Routine HideLineAfter(int serial);
    void ShowLine(const VantelViews::PlayerController& seat, int paid);
    void HideLine();
    std::vector<Engine::Vector3> homes;  // each label's place, taken when the view awakes
    std::vector<int> serials;            // the newest notice of each label
    std::vector<int> lastCredits;        // per seat id, to show the amount paid
    int lineSerial = 0;                  // the newest line
};
