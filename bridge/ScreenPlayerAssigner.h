#pragma once
// ScreenPlayerAssigner: the assigner of the seat arrangement
// (ScreenPlayerController). What it does with each global event and each result
// is its route table, at the top of ScreenPlayerAssigner.cpp (bridge/README.md
// prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class ScreenPlayerAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(ScreenPlayerAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
