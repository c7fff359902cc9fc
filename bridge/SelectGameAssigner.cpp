#include "bridge/SelectGameAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void SelectGameAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnSelectShow)
        Do("Show", args.Args());
    else if (name == Events::OnSelectHide)
        Do("Hide", args.Args());
    else if (name == Events::OnSelectStored)
        DoMethod("MarkStored", Elements(args, {0}));
    else if (name == Events::OnSelectAsk)
        DoMethod("AskFresh", Elements(args, {0}));
}

void SelectGameAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}

}  // namespace VantelBridge
