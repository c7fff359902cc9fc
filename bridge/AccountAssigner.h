#pragma once
// AccountAssigner: the assigner of the account panel (AccountController).
//
//   "on_account_show" [...]  -> Show(the event's list)
//   "on_account_hide" [...]  -> Hide(the event's list)
// Results: any result reaches the active state as ["button", result name]
// (the panel names its result after the pressed button).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class AccountAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(AccountAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
