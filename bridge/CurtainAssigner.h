#pragma once
// CurtainAssigner: the assigner of the curtain (CurtainController).
//
//   "on_curtain_fast_show"                    -> ShowFast()
//   "on_curtain_fast_hide"                    -> HideFast()
//   "on_curtain_back_set" [alpha, timeout, key?]  -> SetBackground(alpha, timeout, key or "")
//   "on_curtain_fore_set" [alpha, timeout, key?]  -> SetForeground(alpha, timeout, key or "")
// Results: any result reaches the active state as [result name] (the key the
// fade was given; the empty text when the event gave none).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class CurtainAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(CurtainAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;

private:
    // DoMethod(namemathod, [element 0, element 1, element 2 or ""]).
    void CallMetthod(const std::string& namemathod, const Logic::LogicEventArgs& args);
};

}  // namespace VantelBridge
