#include "bridge/AccountAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void AccountAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnAccountShow)
        Do("Show", args.Args());
    else if (name == Events::OnAccountHide)
        Do("Hide", args.Args());
}

void AccountAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({"button", args.EventName()});
}

}  // namespace VantelBridge
