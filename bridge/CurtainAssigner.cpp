#include "bridge/CurtainAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void CurtainAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnCurtainFastShow)
        DoMethod("ShowFast", {});
    else if (name == Events::OnCurtainFastHide)
        DoMethod("HideFast", {});
    else if (name == Events::OnCurtainBackSet)
        CallMetthod("SetBackground", args);
    else if (name == Events::OnCurtainForeSet)
        CallMetthod("SetForeground", args);
}

void CurtainAssigner::CallMetthod(const std::string& namemathod, const Logic::LogicEventArgs& args) {
    Logic::Args list = Elements(args, {0, 1});
    list.push_back(args.Args().size() >= 3 ? args.Args()[2] : Logic::Value(std::string()));
    DoMethod(namemathod, list);
}

void CurtainAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName()});
}

}  // namespace VantelBridge
