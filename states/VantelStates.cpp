#include "states/VantelStates.h"

// While the states are being written, a state whose header does not exist yet
// is left out of the registration.
#if __has_include("states/Init.h")
#include "states/Init.h"
#define VANTEL_HAS_Init 1
#endif
#if __has_include("states/Lobby.h")
#include "states/Lobby.h"
#define VANTEL_HAS_Lobby 1
#endif
#if __has_include("states/SelectGame.h")
#include "states/SelectGame.h"
#define VANTEL_HAS_SelectGame 1
#endif
#if __has_include("states/Rules.h")
#include "states/Rules.h"
#define VANTEL_HAS_Rules 1
#endif
#if __has_include("states/Records.h")
#include "states/Records.h"
#define VANTEL_HAS_Records 1
#endif
#if __has_include("states/Settings.h")
#include "states/Settings.h"
#define VANTEL_HAS_Settings 1
#endif
#if __has_include("states/StartGame.h")
#include "states/StartGame.h"
#define VANTEL_HAS_StartGame 1
#endif
#if __has_include("states/StartTournament.h")
#include "states/StartTournament.h"
#define VANTEL_HAS_StartTournament 1
#endif
#if __has_include("states/Sync.h")
#include "states/Sync.h"
#define VANTEL_HAS_Sync 1
#endif
#if __has_include("states/TopScore.h")
#include "states/TopScore.h"
#define VANTEL_HAS_TopScore 1
#endif
#if __has_include("states/MainBlock.h")
#include "states/MainBlock.h"
#define VANTEL_HAS_MainBlock 1
#endif
#if __has_include("states/PlayerRun.h")
#include "states/PlayerRun.h"
#define VANTEL_HAS_PlayerRun 1
#endif
#if __has_include("states/RivalRun.h")
#include "states/RivalRun.h"
#define VANTEL_HAS_RivalRun 1
#endif
#if __has_include("states/GameOver.h")
#include "states/GameOver.h"
#define VANTEL_HAS_GameOver 1
#endif
#if __has_include("states/TournamentOver.h")
#include "states/TournamentOver.h"
#define VANTEL_HAS_TournamentOver 1
#endif

namespace Logic::Vantel {

void RegisterVantelStates(VantelController& controller) {
#ifdef VANTEL_HAS_Init
    controller.Add("init", std::make_unique<Init>());
#endif
#ifdef VANTEL_HAS_Lobby
    controller.Add("lobby", std::make_unique<Lobby>());
#endif
#ifdef VANTEL_HAS_SelectGame
    controller.Add("select_game", std::make_unique<SelectGame>());
#endif
#ifdef VANTEL_HAS_Rules
    controller.Add("rules", std::make_unique<Rules>());
#endif
#ifdef VANTEL_HAS_Records
    controller.Add("records", std::make_unique<Records>());
#endif
#ifdef VANTEL_HAS_Settings
    controller.Add("settings", std::make_unique<Settings>());
#endif
#ifdef VANTEL_HAS_StartGame
    controller.Add("start_game", std::make_unique<StartGame>());
#endif
#ifdef VANTEL_HAS_StartTournament
    controller.Add("start_tournament", std::make_unique<StartTournament>());
#endif
#ifdef VANTEL_HAS_Sync
    controller.Add("sync", std::make_unique<Sync>());
#endif
#ifdef VANTEL_HAS_TopScore
    controller.Add("top_score", std::make_unique<TopScore>());
#endif
#ifdef VANTEL_HAS_MainBlock
    controller.Add("main_block", std::make_unique<MainBlock>());
#endif
#ifdef VANTEL_HAS_PlayerRun
    controller.Add("player_run", std::make_unique<PlayerRun>());
#endif
#ifdef VANTEL_HAS_RivalRun
    controller.Add("rival_run", std::make_unique<RivalRun>());
#endif
#ifdef VANTEL_HAS_GameOver
    controller.Add("game_over", std::make_unique<GameOver>());
#endif
#ifdef VANTEL_HAS_TournamentOver
    controller.Add("tournament_over", std::make_unique<TournamentOver>());
#endif
}

std::unique_ptr<VantelController> MakeVantelController(IGameInitializer* initializer, const std::string& nameGame) {
    return std::make_unique<VantelController>(initializer, nameGame, &RegisterVantelStates);
}

} // namespace Logic::Vantel
