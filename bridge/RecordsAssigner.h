#pragma once
// RecordsAssigner: the assigner of the records screen (RecordsController). What
// it does with each global event and each result is its route table, at the top
// of RecordsAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class RecordsAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(RecordsAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
