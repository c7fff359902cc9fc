#pragma once
// CurtainAssigner: the assigner of the curtain (CurtainController). What it
// does with each global event and each result is its route table, at the top of
// CurtainAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class CurtainAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(CurtainAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
