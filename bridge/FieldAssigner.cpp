#include "bridge/FieldAssigner.h"

void FieldAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_field_add") DoMethod("FieldAdd", Elements(args, {0, 1}));
    else if (name == "on_field_init") DoMethod("FieldInit", Elements(args, {0}));
    else if (name == "on_field_sync") DoMethod("FieldSync", Elements(args, {0, 1}));
    else if (name == "on_reset") DoMethod("FieldReset", {});
    else if (name == "on_game_start") DoMethod("SetSettings", Elements(args, {0}));
}

void FieldAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName()});
}
