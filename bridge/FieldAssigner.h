#pragma once
// FieldAssigner: the assigner of the layout view (FieldController). What it
// does with each global event and each result is its route table, at the top of
// FieldAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class FieldAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(FieldAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
