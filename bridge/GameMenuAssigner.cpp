#include "bridge/GameMenuAssigner.h"

void GameMenuAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_game_menu_show") Do("Show", args.Args());
    else if (name == "on_game_menu_hide") Do("Hide", args.Args());
    else if (name == "on_game_menu_music") DoMethod("SwitchMusic", Elements(args, {0}));
    else if (name == "on_game_menu_moves") DoMethod("RefreshMoves", {});
}

void GameMenuAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}
