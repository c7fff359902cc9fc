/*
 * Moves activity from one block to another, setting the pointer before OnEnter so a nested switch
 * exits the new block.
 */
#include "logic/LogicControllerBase.h"

namespace Logic {

void LogicControllerBase::SetActiveLogic(ILogic* logic, const Args& args) {
    if (ILogic* old = Active()) {
        old->Active(false);
        old->OnExit(args);
    }
    Active(logic);
    if (logic != nullptr) {
        logic->Active(true);
        logic->OnEnter(args);
    }
}

}  // namespace Logic
