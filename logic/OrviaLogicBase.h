#pragma once
// A logic block fed the frame time while it is active; OnUpdate does nothing here.

#include "logic/LogicBase.h"

namespace Logic {

class OrviaLogicBase : public LogicBase, public IOrviaLogic {
public:
    void OnUpdate(float deltaTime, const Args& args) override {}
};

}  // namespace Logic
