#pragma once
// TableCreditsAssigner: the assigner of the credits table shown when a game
// ends (TableCreditsController). What it does with each global event and each
// result is its route table, at the top of TableCreditsAssigner.cpp
// (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class TableCreditsAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(TableCreditsAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
