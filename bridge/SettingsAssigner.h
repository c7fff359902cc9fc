#pragma once
// SettingsAssigner: the assigner of the settings panel (SettingsController).
// What it does with each global event and each result is its route table, at
// the top of SettingsAssigner.cpp (bridge/README.md prints every table).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class SettingsAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(SettingsAssigner)

    static const RouteTable& Routes();
    const RouteTable& ReachableRoutes() const override { return Routes(); }
};

}  // namespace VantelBridge
