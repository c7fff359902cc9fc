#pragma once
// "game_over": ends a game once a seat's credits have fallen below zero. It
// finds the winner, counts the game in the account, returns the credits the
// player carried in the game to the account and shows the final credits;
// the lobby button leads back to the lobby, storing the account on the way.

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class GameOver : public VantelOrviaLogicAdvanced {
public:
    // args: the seat that went below zero (not used).
    void OnEnter(const Args& args) override;
    // "end_curtain_enter", "end_in_lobby", "end_curtain_end".
    void End(const Args& args) override;
    // The back key leads to the lobby, as the table's lobby button does.
    void Button(const Args& args) override;
    // Stores the account; a finished game is never resumed.
    void OnExit(const Args& args) override;

    // Settles the game (once) and shows the credits table.
    void ShowMessage();
    // The seat with the most credits; the earlier seat wins a tie.
    int GetGameWinner() const;

private:
    bool settled = false;
};

}  // namespace Logic::Vantel
