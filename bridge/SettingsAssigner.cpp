#include "bridge/SettingsAssigner.h"

void SettingsAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_settings_show") Do("Show", args.Args());
    else if (name == "on_settings_hide") Do("Hide", args.Args());
    else if (name == "on_settings_refresh") DoMethod("RefrechState", {});
}

void SettingsAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}
