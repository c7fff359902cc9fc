#pragma once
// AccountAssigner: the assigner of the account panel (AccountController). What
// it does with each global event and each result is its route table, at the top
// of AccountAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class AccountAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(AccountAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
