#pragma once
// "main_block": the hub between turns. It stores the game after every turn,
// notices the end of the deal, moves the turn on, works out the playable
// cards of the seat to play, picks a robot's card and starts that seat's
// turn. It has no screen and takes no input.

#include "logic/VantelOrviaLogicAdvanced.h"
#include "model/Card.h"
#include "model/VantelManager.h"

#include <optional>

namespace Logic::Vantel {

class MainBlock : public VantelOrviaLogicAdvanced {
public:
    // args[0]: where the game comes from: "start_tournament" (a deal has been
    // dealt), "player_run" or "rival_run" (a turn has ended); after
    // "player_run", args[1] is the Id of the card the human laid (none after
    // a pass).
    void OnEnter(const Args& args) override;

    // The holder of the first card opens the deal with it.
    void EnterStartTournament();
    // Stores the game and its record (with the human's card when the turn
    // was the human's), ends the deal or starts the next seat's turn.
    void CheckPlayerRun(std::optional<int> humanCard = std::nullopt);
    // The "Relaxed" robot's card: none without a playable card, the only
    // one, or one chosen at random.
    static VantelConsole::CardPtr SelectCard(const VantelConsole::CardList& available,
                                             const VantelConsole::CardList& fieldAvailable,
                                             const VantelConsole::CardList& fieldEmpty);
    // The card of the robot at `seat` at the game's level (none: it passes),
    // drawn from the game's outcome generators.
    static VantelConsole::CardPtr SelectCard(const VantelConsole::VantelManager& manager, int seat);
};

}  // namespace Logic::Vantel
