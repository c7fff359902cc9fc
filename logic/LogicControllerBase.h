#pragma once
// The switch between blocks; holds the active block (non-owning).

#include "logic/ILogic.h"

namespace Logic {

class LogicControllerBase : public virtual ILogicController {
public:
    // 1. old block: flag off, OnExit(args); 2. `logic` (may be null) becomes
    // active; 3. if not null: flag on, OnEnter(args). A switch made inside
    // OnEnter runs completely there; this one does nothing more afterwards.
    void SetActiveLogic(ILogic* logic, const Args& args) override;
    ILogic* Active() const override { return active_; }
    void Active(ILogic* value) override { active_ = value; }

private:
    ILogic* active_ = nullptr;
};

}  // namespace Logic
