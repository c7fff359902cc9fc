#pragma once
// "rival_run": a robot's turn. After a short random pause it lays the card
// the hub picked, or passes and pays the bet. The turn passes at the robots'
// pace the player chose, and at once after a tap or a key. The turn hands over to the hub
// exactly once, after the card has landed or the payment has been shown, and
// only while the in-game menu is closed.

#include "model/Card.h"
#include "states/BaseGameBlock.h"

#include <string>

namespace Logic::Vantel {

class RivalRun : public BaseGameBlock {
public:
    // args: (seat id, card or none).
    void OnEnter(const Args& args) override;
    // The pause, the hand's and the layout's answers, the bank's, the menu's
    // closing; then the menu's own handling.
    void End(const Args& args) override;
    // "skip" (a tap or a key) finishes the move at once: the rest of the
    // pause and the card's way pass within a frame. Then the menu's keys.
    void Button(const Args& args) override;
    // Back to the normal pace: the next seat's turn sets its own.
    void OnExit(const Args& args) override;

    // The robot moves: lays its card or passes.
    void Run();
    // The robot passes and pays the bet into the bank.
    void RunSkip(VantelConsole::Player& current);

    const VantelConsole::CardPtr& CardRun() const { return cardRun; }
    int CurrentId() const { return currentId; }

    const std::string NameManiBlock = "main_block";

private:
    // Hands over when the move is complete and the menu is closed.
    void TryFinish();

    VantelConsole::CardPtr cardRun;
    int currentId = 0;
    // Run has laid the card or paid the pass: the move has been made.
    bool moved = false;
    // The move has arrived on screen (the card landed, the payment shown).
    bool shown = false;
    // The turn has handed over to the hub.
    bool ended = false;
};

}  // namespace Logic::Vantel
