#include "bridge/SettingsAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void SettingsAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnSettingsShow)
        Do("Show", args.Args());
    else if (name == Events::OnSettingsHide)
        Do("Hide", args.Args());
    else if (name == Events::OnSettingsRefresh)
        DoMethod("RefrechState", {});
}

void SettingsAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}

}  // namespace VantelBridge
