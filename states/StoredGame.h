#pragma once
// What the game keeps of an interrupted game and of the player's records,
// shared by the start-up and the resume check.

#include "account/PlayerAccount.h"

#include <vector>

namespace Logic::Vantel {

// The game codes every account keeps records for: 7 ("seven") and 9 ("nine").
const std::vector<int>& GameCodes();

// Adds an empty record for every game code the account lacks, so that every
// table state can count into the records of both variants.
void AddMissingRecords(VantelConsole::PlayerAccount& account);

// The keys under which a stored game that could not be resumed is kept.
inline constexpr const char* SyncGameBackupKey = "sync_game_backup";
inline constexpr const char* SyncAccountBackupKey = "sync_account_backup";

}  // namespace Logic::Vantel
