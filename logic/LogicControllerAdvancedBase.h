#pragma once
// A controller that owns blocks registered under names and carries the global
// event channel. Do, Init, OnUpdate and Refresh do nothing here.

#include "logic/LogicControllerBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Logic {

class LogicControllerAdvancedBase : public LogicControllerBase, public ILogicControllerAdvanced {
public:
    int Count() const override { return static_cast<int>(logics_.size()); }
    std::vector<std::pair<std::string, ILogic*>> Enumerate() const override;
    ILogic* Item(const std::string& name) const override;
    // Sets the block's Parent to this controller, then registers it; a name
    // already registered is an ArgumentError (the block is then discarded).
    void Add(const std::string& name, std::unique_ptr<ILogic> logic) override;
    // Unregisters; unknown names are ignored. The block itself is kept alive
    // for the controller's lifetime, so an active block (or one whose handler
    // is running) is never destroyed under its caller.
    void Remove(const std::string& name) override;
    void SetActiveLogic(const std::string& name, const Args& args) override;
    void SetActiveLogic(ILogic* logic, const Args& args) override { LogicControllerBase::SetActiveLogic(logic, args); }
    ILogic* Active() const override { return LogicControllerBase::Active(); }
    void Active(ILogic* value) override { LogicControllerBase::Active(value); }

    void Do(const Args& args) override {}
    void DoGlobalEvent(const void* sender, LogicEventArgs& args) override;
    virtual void DoGlobalEvent(const void* sender, const std::string& eventName);
    virtual void DoGlobalEvent(const void* sender, const std::string& eventName, Args args);
    void Init() override {}
    void OnUpdate(float deltaTime, const Args& args) override {}
    void Refresh() override {}
    void SubscribeOnGlobalEvent(const DLogicHandler& handler) override { onGlobalEvent_.Subscribe(handler); }
    void UnsubscribeOnGlobalEvent(const DLogicHandler& handler) override { onGlobalEvent_.Unsubscribe(handler); }
    // A subscription that ends when the returned object is destroyed.
    [[nodiscard]] DLogicEvent::Subscription ConnectOnGlobalEvent(LogicEventCallback fn) {
        return onGlobalEvent_.Connect(std::move(fn));
    }

    // The active block as a frame-fed block; null when there is none or it is not one.
    IOrviaLogic* OrviaActive() const { return dynamic_cast<IOrviaLogic*>(Active()); }

private:
    std::map<std::string, std::unique_ptr<ILogic>> logics_;
    std::vector<std::unique_ptr<ILogic>> removed_;
    DLogicEvent onGlobalEvent_;
};

}  // namespace Logic
