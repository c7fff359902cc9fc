#pragma once
// "start_game": creates the round engine for the chosen variant, takes the
// stake from the account, seats the four players and has the views set up
// the table; once the curtain has opened it hands over to the deal.

#include "logic/VantelOrviaLogicAdvanced.h"
#include "model/Card.h"

namespace Logic::Vantel {

class StartGame : public VantelOrviaLogicAdvanced {
public:
    // args[0]: the variant name, "seven" or "nine"; args[1] "restart" when
    // the game is started again from the table's menu (no top-up came first).
    void OnEnter(const Args& args) override;
    // "end_curtain": the table has faded in; the deal starts.
    void End(const Args& args) override;

    // Takes the stake, creates and prepares the engine, tells the views.
    void StartGameParamms(int codeGame, int countCards, VantelConsole::CardPtr firstCard);

private:
    // Stores the new game (not dealt yet), its record and the account with its stake.
    void StoreNewGame(bool restarted);
};

}  // namespace Logic::Vantel
