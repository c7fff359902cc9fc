#pragma once
// LobbyAssigner: the assigner of the lobby screen (LobbyController). What it
// does with each global event and each result is its route table, at the top of
// LobbyAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class LobbyAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(LobbyAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
