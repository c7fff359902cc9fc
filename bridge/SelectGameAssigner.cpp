#include "bridge/SelectGameAssigner.h"

void SelectGameAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_select_show") Do("Show", args.Args());
    else if (name == "on_select_hide") Do("Hide", args.Args());
}

void SelectGameAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}
