#pragma once
// Keeping the progress charts' data in the store as a game is played: the game
// in progress deal by deal under "progress_game", the finished games under
// "progress_history" (the account string is not touched). A stored text that
// cannot be read is logged and set aside (the history under
// "progress_history_backup"); play goes on with a fresh one.

#include <memory>

#include "account/GameSaveData.h"
#include "account/ProgressHistory.h"
#include "model/VantelManager.h"

namespace Logic::Vantel::ProgressKeeping {

// A new game: its progress starts empty.
void StartGame(VantelAccount::GameSaveData& data, const VantelConsole::VantelManager& manager);
// The deal just settled (`winner` has taken the bank) joins the game in progress.
void RecordDeal(VantelAccount::GameSaveData& data, const VantelConsole::VantelManager& manager, int winner);
// The game is over: it joins the history with the account's credits, and the
// game in progress is cleared. Returns the finished game; when it was finished
// before (a resumed game over), the history's newest game of that variant.
std::shared_ptr<const VantelAccount::GameProgress> FinishGame(VantelAccount::GameSaveData& data,
                                                              const VantelConsole::VantelManager& manager,
                                                              int accountCredits);
// The history as stored (empty when there is none or it cannot be read).
std::shared_ptr<const VantelAccount::ProgressHistory> History(VantelAccount::GameSaveData& data);
// The game in progress as stored (none when there is none or it cannot be read).
std::shared_ptr<const VantelAccount::GameProgress> CurrentGame(VantelAccount::GameSaveData& data);

}  // namespace Logic::Vantel::ProgressKeeping
