#pragma once
// What the game keeps of an interrupted game and of the player's records,
// shared by the start-up and the resume check.

#include "account/GameSaveData.h"
#include "account/PlayerAccount.h"
#include "model/VantelManager.h"

#include <vector>

namespace Logic::Vantel {

// The game codes every account keeps records for: 7 ("seven") and 9 ("nine").
const std::vector<int>& GameCodes();

// Adds an empty record for every game code the account lacks, so that every
// table state can count into the records of both variants.
void AddMissingRecords(VantelAccount::PlayerAccount& account);

// Stores the interrupted game: the saved-round string and the account, and
// for a "Relaxed" game the deal's turns beside them (its string leaves them
// out, so that every reader of stored games still reads it).
void StoreGame(VantelAccount::GameSaveData& saveData, const VantelConsole::VantelManager& manager,
               const VantelAccount::PlayerAccount& account);
// Forgets the interrupted game (its string, its account and its deal's turns).
void ForgetStoredGame(VantelAccount::GameSaveData& saveData);
// Ends the interrupted game for good, as leaving the table does: its record
// says it was left (its stake is lost), `account` (the one of that game) is
// stored as the player's account, and the game is forgotten.
void EndStoredGame(VantelAccount::GameSaveData& saveData, const VantelAccount::PlayerAccount& account);
// Gives a resumed "Relaxed" game the deal's turns stored beside it. A record
// that does not fit the table (another game's, or damaged) is logged and
// left out: the game then resumes as without one.
void RestoreDealRecord(const VantelAccount::GameSaveData& saveData, VantelConsole::VantelManager& manager);

// The keys under which a stored game that could not be resumed is kept.
inline constexpr const char* SyncGameBackupKey = "sync_game_backup";
inline constexpr const char* SyncAccountBackupKey = "sync_account_backup";

}  // namespace Logic::Vantel
