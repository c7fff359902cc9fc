#include "bridge/TableCreditsAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void TableCreditsAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnGameOverShow)
        Do("Show", args.Args());
    else if (name == Events::OnGameOverHide)
        Do("Hide", args.Args());
}

void TableCreditsAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Logic::Value(args.Args())});
}

}  // namespace VantelBridge
