#include "bridge/FieldAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void FieldAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnFieldAdd)
        DoMethod("FieldAdd", Elements(args, {0, 1}));
    else if (name == Events::OnFieldInit)
        DoMethod("FieldInit", Elements(args, {0}));
    else if (name == Events::OnFieldSync)
        DoMethod("FieldSync", Elements(args, {0, 1}));
    else if (name == Events::OnReset)
        DoMethod("FieldReset", {});
    else if (name == Events::OnGameStart)
        DoMethod("SetSettings", Elements(args, {0}));
}

void FieldAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName()});
}

}  // namespace VantelBridge
