#pragma once
// The record of the game being played, written into the store as the game
// goes, so that the score server can play it again and count it.
//
// A game takes an unused seed the server issued when the store holds one
// (its record then carries the seed's ticket), else a seed of its own: such
// a game is played and counted in the account all the same, but it is never
// sent. The record is stored with each saved round (after every turn), so a
// resumed game goes on with the same record and the same seed. A finished
// game, or one left through the menu, moves into the queue of records the
// score client sends (RecordStore). Records are written with game number 1:
// the client gives each the number the server expects when it sends it.

#include "account/GameSaveData.h"
#include "model/VantelManager.h"

#include <optional>
#include <string>

namespace Logic::Vantel {

class GameRecording {
public:
    explicit GameRecording(VantelAccount::GameSaveData& saveData) : save(&saveData) {}

    // A new game: a record that was still going (a game that could not be
    // resumed) is closed first as left. Then `manager` gets the game's seed
    // and the record starts, written with the saved round `sync`.
    // `restarted`: started from the table's menu, with no top-up.
    void Begin(VantelConsole::VantelManager& manager, const std::string& variant, bool restarted,
               const std::string& sync);
    // A turn ended and the saved round `sync` is stored next: the record is
    // written with it first, with the card the human laid in that turn when
    // it was the human's (none after a pass or a robot's turn).
    void Store(const std::string& sync, std::optional<int> humanCard);
    // A stored game is resumed from the saved round `sync`: `manager` gets
    // the seed of its record. A record written a move ahead of the saved
    // round (a kill between the two writes) loses that move, which is played
    // again. A game stored without a record (stored by an earlier version)
    // goes on without one and is never sent.
    void Resume(VantelConsole::VantelManager& manager, const std::string& sync);
    // The game is over: it handed `credits` back to the account.
    void Finish(int credits);
    // The human left the game through the menu: it hands nothing back.
    void Leave();

private:
    void Close(bool left, int credits);

    VantelAccount::GameSaveData* save;  // not owned
};

}  // namespace Logic::Vantel
