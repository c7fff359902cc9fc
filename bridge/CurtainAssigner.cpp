#include "bridge/CurtainAssigner.h"

void CurtainAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_curtain_fast_show") DoMethod("ShowFast", {});
    else if (name == "on_curtain_fast_hide") DoMethod("HideFast", {});
    else if (name == "on_curtain_back_set") CallMetthod("SetBackground", args);
    else if (name == "on_curtain_fore_set") CallMetthod("SetForeground", args);
}

void CurtainAssigner::CallMetthod(const std::string& namemathod, const Logic::LogicEventArgs& args) {
    Logic::Args list = Elements(args, {0, 1});
    list.push_back(args.Args().size() >= 3 ? args.Args()[2] : Logic::Value(std::string()));
    DoMethod(namemathod, list);
}

void CurtainAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName()});
}
