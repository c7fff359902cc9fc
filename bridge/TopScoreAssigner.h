#pragma once
// TopScoreAssigner: the assigner of the top-score table (TopScoreController).
// What it does with each global event and each result is its route table, at
// the top of TopScoreAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class TopScoreAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(TopScoreAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
