#pragma once
// DeckAssigner: the assigner of the deck view (DeckController). What it does
// with each global event and each result is its route table, at the top of
// DeckAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class DeckAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(DeckAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
