#pragma once
// RecordsAssigner: the assigner of the records screen (RecordsController).
//
//   "on_records_show" [...]        -> Show(the event's list)
//   "on_records_hide" [...]        -> Hide(the event's list)
//   "on_records_edit_show" [name]  -> ShowNameEdit(name)
//   "on_records_edit_hide"         -> HideNameEdit()
//   "on_records_local" [enable]    -> LocalStatistic(enable)
//   "on_records_gettop"            -> GlobalGetTop()
//   "on_records_global"            -> GlobalStatistic()
// (no view has GlobalGetTop or GlobalStatistic: those two reach nothing.)
// Results to the active state:
//   "button" [name]            -> ["button", name]
//   "end_records_name" [name]  -> ["end_records_name", name]
//   any other                  -> nothing

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class RecordsAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(RecordsAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
