#include "bridge/LobbyAssigner.h"

void LobbyAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_lobby_show") Do("Show", {});
    else if (name == "on_lobby_hide") Do("Hide", {});
    else if (name == "on_game_menu_music") DoMethod("SwitchMusic", Elements(args, {0}));
    else if (name == "on_lobby_continue") DoMethod("SetContinue", Elements(args, {0}));
}

void LobbyAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    if (args.EventName() == "on_button") SendActiveLogic({"button", Element(args, 0)});
    else SendActiveLogic({args.EventName(), Logic::Value(args.Args())});
}
