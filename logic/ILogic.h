#pragma once
// The framework's interfaces. Properties are pairs of operations of the same
// name: `Active()` reads, `Active(value)` writes.

#include "logic/Args.h"
#include "logic/DLogicEvent.h"
#include "logic/LogicEventArgs.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Logic {

class ILogicController;

// One logic block: a screen or a phase of play.
class ILogic {
public:
    virtual ~ILogic() = default;
    virtual bool Active() const = 0;      // true exactly while it is the controller's active block
    virtual void Active(bool value) = 0;  // written only by the controller's switch
    virtual bool Busy() const = 0;
    virtual void Busy(bool value) = 0;
    virtual ILogicController* Parent() const = 0;  // non-owning; set by the controller's Add
    virtual void Parent(ILogicController* value) = 0;
    virtual void Do(const Args& args) = 0;       // input
    virtual void OnEnter(const Args& args) = 0;  // called only by the switch
    virtual void OnExit(const Args& args) = 0;   // called only by the switch
};

class ILogicController {
public:
    virtual ~ILogicController() = default;
    virtual ILogic* Active() const = 0;      // the active block, or null
    virtual void Active(ILogic* value) = 0;  // plain write, no exit/enter steps
    // Switch: old block's flag off and OnExit(args), then the new block (may be
    // null) becomes active, flag on and OnEnter(args).
    virtual void SetActiveLogic(ILogic* logic, const Args& args) = 0;
};

class ILogicControllerAdvanced : public virtual ILogicController {
public:
    using ILogicController::SetActiveLogic;
    virtual int Count() const = 0;                                               // registered blocks
    virtual std::vector<std::pair<std::string, ILogic*>> Enumerate() const = 0;  // by name
    virtual ILogic* Item(const std::string& name) const = 0;                     // KeyNotFoundError when absent
    virtual void Add(const std::string& name, std::unique_ptr<ILogic> logic) = 0;
    virtual void Do(const Args& args) = 0;
    virtual void DoGlobalEvent(const void* sender, LogicEventArgs& args) = 0;
    virtual void Init() = 0;
    virtual void OnUpdate(float deltaTime, const Args& args) = 0;
    virtual void Refresh() = 0;
    virtual void Remove(const std::string& name) = 0;
    // Empty name: switch to no block. Unknown name: KeyNotFoundError, nothing changes.
    virtual void SetActiveLogic(const std::string& name, const Args& args) = 0;
    virtual void SubscribeOnGlobalEvent(const DLogicHandler& handler) = 0;
    virtual void UnsubscribeOnGlobalEvent(const DLogicHandler& handler) = 0;
    // The program is about to end in order (from any state): keep what must
    // survive. Called once by the scene entry before it goes.
    virtual void OnApplicationQuit() {}
};

class IOrviaLogic : public virtual ILogic {
public:
    // Called once per frame while the block is active.
    virtual void OnUpdate(float deltaTime, const Args& args) = 0;
};

// A controller fed without a frame time; declared for completeness, nothing implements it.
class IOrviaLogicController : public virtual ILogicController {
public:
    virtual void OnUpdate(const Args& args) = 0;
};

}  // namespace Logic
