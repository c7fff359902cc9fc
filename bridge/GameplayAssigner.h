#pragma once
// GameplayAssigner: the assigner of the table's play area (GameplayController).
// What it does with each global event and each result is its route table, at
// the top of GameplayAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class GameplayAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(GameplayAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
