#pragma once
// "tournament_over": closes a deal once a seat has emptied its hand. The
// winner takes the bank, the deal is counted in the account, every hand is
// shown with a message naming the winner; then the next deal starts, or the
// game ends when a seat's credits are below zero.

#include "logic/VantelOrviaLogicAdvanced.h"

#include <string>

namespace Logic::Vantel {

class TournamentOver : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // "end_curtain_start", "end_message_close", "end_curtain".
    void End(const Args& args) override;
    // The back key closes the message, as its button does.
    void Button(const Args& args) override;

    // The first seat, in seat order, whose hand is empty; -1 when none is.
    int GetPlayerWin() const;
    // Ends the game or leads to the next deal.
    void CloseMessage();
    // The winner message: the format text with "You" or the winner's name.
    std::string WinnerMessage() const;

    int IndexPlayerWin() const { return indexPlayerWin; }

private:
    int indexPlayerWin = -1;
    // The message has been shown / closed for this deal: each happens once.
    bool messageShown = false;
    bool closed = false;
};

}  // namespace Logic::Vantel
