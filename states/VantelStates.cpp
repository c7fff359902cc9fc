/*
 * Ties the state classes to the names they are reached by and builds the controller around them.
 * MakeVantelController hands RegisterVantelStates to the controller's constructor, and each
 * registration passes ownership of a new state object to the controller, so the states live as
 * long as it does.
 */
#include "states/VantelStates.h"

#include "states/GameOver.h"
#include "states/Init.h"
#include "states/Lobby.h"
#include "states/MainBlock.h"
#include "states/PlayerRun.h"
#include "states/Records.h"
#include "states/RivalRun.h"
#include "states/Rules.h"
#include "states/SelectGame.h"
#include "states/Settings.h"
#include "states/StartGame.h"
#include "states/StartTournament.h"
#include "states/Sync.h"
#include "states/TopScore.h"
#include "states/TournamentOver.h"

#include <memory>

namespace Logic::Vantel {

// The names must match the texts the states pass to SetActiveLogic. Sync, for example, leaves for
// "start_tournament" or "main_block" and TopScore for "records", so a name changed here has to
// change there too; the compiler does not notice a mismatch.
void RegisterVantelStates(VantelController& controller) {
    controller.Add("init", std::make_unique<Init>());
    controller.Add("lobby", std::make_unique<Lobby>());
    controller.Add("select_game", std::make_unique<SelectGame>());
    controller.Add("rules", std::make_unique<Rules>());
    controller.Add("records", std::make_unique<Records>());
    controller.Add("settings", std::make_unique<Settings>());
    controller.Add("start_game", std::make_unique<StartGame>());
    controller.Add("start_tournament", std::make_unique<StartTournament>());
    controller.Add("sync", std::make_unique<Sync>());
    controller.Add("top_score", std::make_unique<TopScore>());
    controller.Add("main_block", std::make_unique<MainBlock>());
    controller.Add("player_run", std::make_unique<PlayerRun>());
    controller.Add("rival_run", std::make_unique<RivalRun>());
    controller.Add("game_over", std::make_unique<GameOver>());
    controller.Add("tournament_over", std::make_unique<TournamentOver>());
}

std::unique_ptr<VantelController> MakeVantelController(IGameInitializer* initializer, const std::string& nameGame) {
    return std::make_unique<VantelController>(initializer, nameGame, &RegisterVantelStates);
}

}  // namespace Logic::Vantel
