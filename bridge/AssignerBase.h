#pragma once
// AssignerBase: the bridge between the game states and the view components
// on one scene object.
//
//   creation (Awake)  collects the IGameComponents on its own object, in the
//                     order they sit there (children are not looked at)
//   start (Start)     finds GameMainLogic in the scene, subscribes
//                     HandleOnGlobalEvent to the controller's global events
//                     and HandleOnResult to every collected component's
//                     results. No GameMainLogic: the start fails (logged) and
//                     this assigner serves nothing
//   service           HandleOnGlobalEvent for every global event,
//                     HandleOnResult for every result of its components;
//                     both follow the assigner's route table
//   destroy           unsubscribes from both, so that no handler of a
//                     destroyed assigner is ever called again
//
// Routes: each assigner class keeps its table (bridge/RouteTable.h) in a
// static Routes() and returns it from ReachableRoutes(). A global event that
// its table routes counts as served for Logic::EventWatch, then calls the route's operation on the components (Do
// for a list pick, DoMethod otherwise) or the assigner's own handler; a
// result its table routes reaches the active state as the route's reply.
// Nothing routed: nothing happens.
//
// Dispatch by name (Do, DoMethod): "Op" reaches operation Op on every
// collected component; "Class.Op" only on components whose class name is
// exactly Class (a base class's name reaches nothing); a third piece after a
// second point is dropped. Every reachable operation of that name is called,
// on every matching component, in list order. Do calls each whatever its
// parameter count; DoMethod only those whose declared parameter count
// (a collecting last parameter counting as one) equals args.size(). A
// collecting last parameter receives a new list of the trailing arguments.
// No conversion is made; a wrong count or type fails the call and the failure
// reaches whoever raised the event. Nothing found: nothing happens.

#include "bridge/IAssigner.h"
#include "bridge/IGameComponent.h"
#include "bridge/OperationTable.h"
#include "bridge/RouteTable.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "logic/DLogicEvent.h"
#include "logic/ILogic.h"
#include "logic/LogicEventArgs.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VantelBridge {

class AssignerBase : public Engine::Component, public IAssigner {
public:
    AssignerBase() = default;
    // A copy (a template cloned into the scene) collects and subscribes anew.
    AssignerBase(const AssignerBase& other) : Engine::Component(other) {}
    AssignerBase& operator=(const AssignerBase&) = delete;
    ~AssignerBase() override;

    void Do(const std::string& nameMethod, const Logic::Args& args) override;
    void DoMethod(const std::string& nameMethod, const Logic::Args& args) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // What this assigner does with events and results; the base routes nothing.
    virtual const RouteTable& ReachableRoutes() const;

    // Called for every global event: follows the event's route, if any.
    virtual void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args);
    // Called for every result of every collected component: hands the
    // route's reply to the active state, if the result has a route.
    virtual void HandleOnResult(const void* sender, Logic::LogicEventArgs& args);

protected:
    // The game controller; null before the start step and once it is gone.
    std::shared_ptr<Logic::ILogicControllerAdvanced> Controller() const { return controller.lock(); }
    // The collected components that are still alive, in collection order.
    std::vector<IGameComponent*> GameComponents() const;

    // Hands `args` to the active state's Do; dropped when none is active.
    void SendActiveLogic(const Logic::Args& args);
    // Raises the record's event again on the controller, this assigner as
    // sender, with the same list (not copied).
    void SendEvent(Logic::LogicEventArgs& args);
    // Passes sender and record unchanged to the controller's DoGlobalEvent.
    void DoGlobalEvent(const void* sender, Logic::LogicEventArgs& args);

    // Elements `indices` of the record's list, in that order, as a new list.
    // A missing element is std::out_of_range naming the record and the index.
    static Logic::Args Elements(const Logic::LogicEventArgs& record, std::initializer_list<std::size_t> indices);
    // Element `index` of the record's list (std::out_of_range when absent).
    static const Logic::Value& Element(const Logic::LogicEventArgs& record, std::size_t index);

private:
    void Dispatch(const std::string& nameMethod, const Logic::Args& args, bool exactCount);
    void CallMethod(IGameComponent& gc, const Operation& operation, const Logic::Args& input);
    // Splits "Class.Op" into {class filter, operation name}.
    static std::pair<std::string, std::string> GetNameScript(const std::string& name);
    // Kept alive by the caller for the length of its call.
    std::shared_ptr<Logic::ILogicControllerAdvanced> RequireController(const char* operation) const;
    void Unsubscribe();

    std::vector<Engine::Ref<Engine::Component>> gameComponents;
    std::weak_ptr<Logic::ILogicControllerAdvanced> controller;
    Logic::DLogicHandler globalHandler;
    std::vector<Logic::DLogicEvent::Subscription> resultSubscriptions;
    // Set by the destroy step; a delivery already under way skips us.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace VantelBridge
