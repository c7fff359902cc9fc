#pragma once
// UniversalAssigner: an assigner whose three global event names are set in
// the scene. The event named nameEventShow calls Show on the components, the
// one named nameEventHide calls Hide, the one named nameEventDo calls Do,
// each with the event's whole list; names are tried in that order, so when
// two fields hold the same name the earlier wins. An empty field matches no
// event. Every result reaches the active state as [result name, then every
// element of the result's list].
//
// UniversalAdvancedAssigner behaves exactly the same; scenes may use either.

#include "bridge/AssignerBase.h"

#include <string>

namespace VantelBridge {

class UniversalAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(UniversalAssigner)

    UniversalAssigner() = default;
    UniversalAssigner(std::string showEvent, std::string hideEvent, std::string doEvent)
        : nameEventShow(std::move(showEvent)), nameEventHide(std::move(hideEvent)), nameEventDo(std::move(doEvent)) {}

    // Set in the scene.
    std::string nameEventShow;
    std::string nameEventHide;
    std::string nameEventDo;

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;

private:
    // A new list: `element`, then the elements of `list`.
    static Logic::Args InsertToArray(const Logic::Value& element, const Logic::Args& list);
};

class UniversalAdvancedAssigner : public UniversalAssigner {
public:
    ENGINE_COMPONENT(UniversalAdvancedAssigner)
    using UniversalAssigner::UniversalAssigner;

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override {
        UniversalAssigner::HandleOnGlobalEvent(sender, args);
    }
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override {
        UniversalAssigner::HandleOnResult(sender, args);
    }
};

}  // namespace VantelBridge
