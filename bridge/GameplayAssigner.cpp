#include "bridge/GameplayAssigner.h"

void GameplayAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_game_start") Do("Show", args.Args());
    else if (name == "on_game_end") Do("Hide", args.Args());
}
