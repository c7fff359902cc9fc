#pragma once
// Every key the game reads or writes in the persistent store (exact,
// case-sensitive), with the kind of its value.

namespace StoreKeys {

inline constexpr const char* AccountData = "account_data";           // text: the account string
inline constexpr const char* SyncAccount = "sync_account";           // text: account at the last turn
inline constexpr const char* SyncGame = "sync_game";                 // text: the saved-round string
inline constexpr const char* Music = "music";                        // integer: stored boolean
inline constexpr const char* CardMoves = "card_moves";               // integer: stored boolean
inline constexpr const char* CardClick = "card_click";               // integer: stored boolean
inline constexpr const char* CardDoubleClick = "card_dclick";        // integer: stored boolean
inline constexpr const char* MyName = "my_name";                     // text: the player's name
inline constexpr const char* UsernameSave = "username_save";         // text: name confirmed by the score service
inline constexpr const char* ChooseGameBg = "choose_game_bg";        // text: table background theme
inline constexpr const char* ChooseGameBoard = "choose_game_board";  // text: card design theme
inline constexpr const char* GameBalance = "game_balance";           // integer: coin balance
inline constexpr const char* ShowSelectCard = "show_select_card";  // text: card design of a resumed game (DefaultTheme)
inline constexpr const char* Tutorial = "Tutorial";                // integer: 1 once the first-deal hint was shown
inline constexpr const char* Language = "language";  // text: language file chosen in the settings; empty: the system's
inline constexpr const char* RobotLevel = "robot_level";  // integer: how the robots play, 0 Relaxed, 1 Sharp, 2 Master
// text: the turns of the interrupted deal when its robots play "Relaxed" (a
// game above "Relaxed" keeps them in its saved-round string), so that a
// resumed game's hint knows what the passes revealed
inline constexpr const char* SyncDeal = "sync_deal";

inline constexpr const char* MusicVolume = "music_volume";  // integer: the music's volume, percent 0..100
inline constexpr const char* SoundVolume = "sound_volume";  // integer: the table sounds' volume, percent 0..100
inline constexpr const char* RobotPace =
    "robot_pace";  // integer: how fast the robots play, 0 normal, 1 fast, 2 instant
inline constexpr const char* ProgressHistory = "progress_history";  // text: the last finished games, for charts
inline constexpr const char* ProgressGame = "progress_game";        // text: the game in progress, deal by deal
inline constexpr const char* ProgressHistoryBackup = "progress_history_backup";  // text: an unreadable history

}  // namespace StoreKeys

// The keys of the games meant for the score server (account/RecordStore.h).
namespace RecordKeys {

// text: the game being played: its record, a newline, then the saved-round
// string stored with it (a resume tells from it whether the record is a move ahead)
inline constexpr const char* Current = "record_game";
// text: records of finished games not yet accepted by the server, one a line, oldest first
inline constexpr const char* Queue = "record_queue";
// text: seeds the server issued and no game has used, "<seed> <ticket>" a line
inline constexpr const char* Seeds = "record_seeds";

}  // namespace RecordKeys
