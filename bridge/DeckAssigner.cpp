#include "bridge/DeckAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void DeckAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnDeckInit)
        DoMethod("DeckInit", Elements(args, {0, 1}));
    else if (name == Events::OnDeckPull)
        DoMethod("DeckPull", Elements(args, {0}));
    else if (name == Events::OnReset)
        DoMethod("Reset", {});
    else if (name == Events::OnDeckSync)
        DoMethod("DeckSync", Elements(args, {0, 1}));
}

void DeckAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Answers::EndDeckInit || name == Answers::EndDeckSync)
        SendActiveLogic({name});
    else if (name == Answers::EndDeckPull)
        SendActiveLogic({name, Element(args, 0)});
}

}  // namespace VantelBridge
