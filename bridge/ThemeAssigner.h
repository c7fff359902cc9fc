#pragma once
// ThemeAssigner: the assigner of the chosen card design and table colour
// (ThemeController). What it does with each global event and each result is its
// route table, at the top of ThemeAssigner.cpp (bridge/README.md prints every
// table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class ThemeAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(ThemeAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
