#include "bridge/TopScoreAssigner.h"

void TopScoreAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_top_score_show") Do("Show", args.Args());
    else if (name == "on_top_score_hide") Do("Hide", args.Args());
    else if (name == "on_top_score_set") DoMethod("SetData", Elements(args, {0}));
}

void TopScoreAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}
