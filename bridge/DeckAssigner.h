#pragma once
// DeckAssigner: the assigner of the deck view (DeckController).
//
//   "on_deck_init" [count, typeCard]  -> DeckInit(count, typeCard)
//   "on_deck_pull" [length]           -> DeckPull(length)
//   "on_reset"                        -> Reset()
//   "on_deck_sync" [count, typeCard]  -> DeckSync(count, typeCard)
// Results to the active state:
//   "end_deck_init"          -> ["end_deck_init"]
//   "end_deck_sync"          -> ["end_deck_sync"]
//   "end_deck_pull" [views]  -> ["end_deck_pull", views]
//   any other                -> nothing

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class DeckAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(DeckAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
