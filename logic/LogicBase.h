#pragma once
// Base of every logic block; Do, OnEnter and OnExit do nothing here.

#include "logic/ILogic.h"

namespace Logic {

class LogicBase : public virtual ILogic {
public:
    ILogicController* Parent() const override { return parent_; }
    void Parent(ILogicController* value) override { parent_ = value; }
    bool Active() const override { return active_; }
    void Active(bool value) override { active_ = value; }
    bool Busy() const override { return busy_; }
    void Busy(bool value) override { busy_ = value; }
    void Do(const Args& args) override {}
    void OnEnter(const Args& args) override {}
    void OnExit(const Args& args) override {}

private:
    bool active_ = false;
    bool busy_ = false;
    ILogicController* parent_ = nullptr;
};

}  // namespace Logic
