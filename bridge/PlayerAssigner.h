#pragma once
// PlayerAssigner: the assigner of one seat's hand view (PlayerController). What
// it does with each global event and each result is its route table, at the top
// of PlayerAssigner.cpp (bridge/README.md prints every table). Every seat
// carries its own pair; the seat views pick out what is theirs.

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class PlayerAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(PlayerAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
