#include "bridge/TableCreditsAssigner.h"

void TableCreditsAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_game_over_show") Do("Show", args.Args());
    else if (name == "on_game_over_hide") Do("Hide", args.Args());
}

void TableCreditsAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Logic::Value(args.Args())});
}
