#include "bridge/TopScoreAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void TopScoreAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnTopScoreShow)
        Do("Show", args.Args());
    else if (name == Events::OnTopScoreHide)
        Do("Hide", args.Args());
    else if (name == Events::OnTopScoreSet)
        DoMethod("SetData", Elements(args, {0}));
}

void TopScoreAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}

}  // namespace VantelBridge
