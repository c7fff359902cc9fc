#pragma once
// The game's two scenes, put together here: which objects carry which views
// and assigners, where everything stands on a landscape phone screen, the
// durations and colours of the table.
//
//   "LoadingScene"  a dark screen with the loading text; LoadingSceneScript
//                   loads "GameScene" half a second after it starts
//   "GameScene"     the table (felt, layout mats, deck, four seats, bank),
//                   the overlays (curtain, message box, in-game menu, the
//                   first-deal hint) and the menu screens, the scene entry
//                   with the game controller and every assigner
//
// The camera shows 10 world units from the bottom to the top of the screen
// (about 17.8 across at 16:9); the table is laid out for that, and the pieces
// that belong to an edge keep to it on other screen shapes (TransformAnchor).
//
// Layers, back to front (sorting order): table 0..20, the lobby's backdrop
// 50, the curtain's background layer 100, screens and overlays 200..260, the
// first-deal hint 300, the curtain's foreground 1000. Colliders lie nearer to
// the camera the higher their layer, so a press reaches what is drawn on top.

#include <string>

namespace VantelGame {

struct SceneSettings {
    // The player's seat is played by the autopilot (see Autopilot.h).
    bool autoplay = false;
    // Seconds between two actions of the autopilot.
    float autoplayInterval = 0.2f;
    // "exit" or "restart": once in a run, at its first turn after the first
    // deal, the autopilot leaves or restarts the game through the in-game
    // menu (for tests of what is stored then).
    std::string autoplayMenu;
};

// Registers "LoadingScene" and "GameScene" (replacing earlier registrations),
// and draws the card and screen pictures if they are not drawn yet.
void RegisterScenes(const SceneSettings& settings = {});

// Names of scene objects the tests and the autopilot look up.
namespace Names {
inline constexpr const char* Entry = "GameMainLogic";
inline constexpr const char* Lobby = "Lobby";
inline constexpr const char* SelectGame = "SelectGame";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* Rules = "Rules";
inline constexpr const char* GameMenu = "GameMenu";
inline constexpr const char* MessageBox = "MessageBox";
inline constexpr const char* MessageClose = "message_close";
inline constexpr const char* SaveNotice = "SaveNotice";
inline constexpr const char* SaveNoticeClose = "save_notice_close";
inline constexpr const char* PictureNotice = "PictureNotice";
inline constexpr const char* PictureNoticeClose = "picture_notice_close";
inline constexpr const char* PicturePath = "picture_path";
inline constexpr const char* SeatAvatar = "SeatAvatar";
inline constexpr const char* RecordsAvatar = "RecordsAvatar";
inline constexpr const char* RecordsProgress = "Progress";
inline constexpr const char* MenuButton = "menu";
inline constexpr const char* TableSeven = "table_seven";
inline constexpr const char* TableNine = "table_nine";
inline constexpr const char* Deck = "Deck";
inline constexpr const char* Field = "Field";
inline constexpr const char* Bank = "Bank";
inline constexpr const char* Curtain = "Curtain";
inline constexpr const char* TutorialHint = "TutorialHint";
inline constexpr const char* Records = "Records";
inline constexpr const char* TopScore = "TopScore";
inline constexpr const char* Credits = "CreditsTable";
inline constexpr const char* CreditsToLobby = "in_lobby";
// Seat objects in screen order: 0 the player (bottom), 1 top, 2 left, 3 right.
std::string Seat(int screenSeat);
}  // namespace Names

}  // namespace VantelGame
