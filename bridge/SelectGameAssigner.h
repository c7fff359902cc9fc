#pragma once
// SelectGameAssigner: the assigner of the game-choice screen
// (SelectGameController). What it does with each global event and each result
// is its route table, at the top of SelectGameAssigner.cpp (bridge/README.md
// prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class SelectGameAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(SelectGameAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
