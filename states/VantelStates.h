#pragma once
// The game controller with every game state registered under its name.

#include "logic/VantelController.h"

#include <memory>
#include <string>

namespace Logic::Vantel {

// Registers the fifteen states, in this order: "init", "lobby", "select_game",
// "rules", "records", "settings", "start_game", "start_tournament", "sync",
// "top_score", "main_block", "player_run", "rival_run", "game_over",
// "tournament_over".
void RegisterVantelStates(VantelController& controller);

// A new controller with its states registered and none active; `initializer`
// must outlive it. Call Init() once the views have subscribed.
std::unique_ptr<VantelController> MakeVantelController(IGameInitializer* initializer,
                                                       const std::string& nameGame = "default");

}  // namespace Logic::Vantel
