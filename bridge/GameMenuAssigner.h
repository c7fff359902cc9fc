#pragma once
// GameMenuAssigner: the assigner of the in-game menu (GameMenuController). What
// it does with each global event and each result is its route table, at the top
// of GameMenuAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class GameMenuAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(GameMenuAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
