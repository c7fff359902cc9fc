#include "bridge/DeckAssigner.h"

void DeckAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_deck_init") DoMethod("DeckInit", Elements(args, {0, 1}));
    else if (name == "on_deck_pull") DoMethod("DeckPull", Elements(args, {0}));
    else if (name == "on_reset") DoMethod("Reset", {});
    else if (name == "on_deck_sync") DoMethod("DeckSync", Elements(args, {0, 1}));
}

void DeckAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "end_deck_init" || name == "end_deck_sync") SendActiveLogic({name});
    else if (name == "end_deck_pull") SendActiveLogic({name, Element(args, 0)});
}
