#pragma once
// SettingsAssigner: the assigner of the settings panel (SettingsController).
//
//   "on_settings_show" [...]  -> Show(the event's list)
//   "on_settings_hide" [...]  -> Hide(the event's list)
//   "on_settings_refresh"     -> RefrechState()
// Results: any result reaches the active state as [result name, element 0].

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class SettingsAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(SettingsAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
