#include "bridge/AccountAssigner.h"

void AccountAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_account_show") Do("Show", args.Args());
    else if (name == "on_account_hide") Do("Hide", args.Args());
}

void AccountAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({"button", args.EventName()});
}
