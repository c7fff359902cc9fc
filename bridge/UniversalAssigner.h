#pragma once
// UniversalAssigner: an assigner whose three global event names are set in
// the scene. Its route table (RoutesFor) sends the event named nameEventShow
// to Show on the components, the one named nameEventHide to Hide, the one
// named nameEventDo to Do, each with the event's whole list; names are tried
// in that order, so when two fields hold the same name the earlier wins. An
// empty field matches no event. Every result reaches the active state as
// [result name, then every element of the result's list].
//
// The names are read when the assigner is made and again at its start step.
// UniversalAdvancedAssigner behaves exactly the same; scenes may use either.

#include "bridge/AssignerBase.h"

#include <string>

namespace VantelBridge {

class UniversalAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(UniversalAssigner)

    UniversalAssigner() = default;
    UniversalAssigner(std::string showEvent, std::string hideEvent, std::string doEvent)
        : nameEventShow(std::move(showEvent)),
          nameEventHide(std::move(hideEvent)),
          nameEventDo(std::move(doEvent)),
          routes(RoutesFor(nameEventShow, nameEventHide, nameEventDo)) {}

    // Set in the scene.
    std::string nameEventShow;
    std::string nameEventHide;
    std::string nameEventDo;

    // The table of an assigner with these three names.
    static RouteTable RoutesFor(const std::string& showEvent, const std::string& hideEvent, const std::string& doEvent);
    const RouteTable& ReachableRoutes() const override { return routes; }

    void Start() override;

private:
    RouteTable routes = RoutesFor("", "", "");
};

class UniversalAdvancedAssigner : public UniversalAssigner {
public:
    ENGINE_COMPONENT(UniversalAdvancedAssigner)
    using UniversalAssigner::UniversalAssigner;
};

}  // namespace VantelBridge
