#pragma once
// The contract of every view component: shown or not, Show / Hide / Do with
// an untyped argument list, and a result channel its assigner listens to.
//
// The `args` of Show, Hide and Do is a collecting list: a call by name packs
// every argument it was given into it (see AssignerBase).
//
// A component reports a result (the end of an animation, a press) by calling
// every subscriber of its result channel in subscription order, with itself
// as sender and a record whose name is the result name ("end_...", "on_...")
// and whose list is the result's arguments. Delivery is synchronous.

#include "logic/Args.h"
#include "logic/DLogicEvent.h"

namespace VantelBridge {

class OperationTable;

class IGameComponent {
public:
    virtual ~IGameComponent() = default;

    // The component considers itself shown.
    virtual bool IsShow() const = 0;
    virtual void IsShow(bool value) = 0;

    // A component-specific action.
    virtual void Do(const Logic::Args& args) = 0;
    // Hides / shows the component's view.
    virtual void Hide(const Logic::Args& args) = 0;
    virtual void Show(const Logic::Args& args) = 0;

    // The result channel. Subscribe appends, Unsubscribe removes the most
    // recent occurrence of that handler. ConnectOnResult gives a subscription
    // that ends when the returned object is destroyed or disconnected, even in
    // the middle of a delivery: use it for handlers whose owner can die first.
    virtual void SubscribeOnResult(const Logic::DLogicHandler& handler) = 0;
    virtual void UnsubscribeOnResult(const Logic::DLogicHandler& handler) = 0;
    [[nodiscard]] virtual Logic::DLogicEvent::Subscription ConnectOnResult(Logic::LogicEventCallback callback) = 0;

    // The operations reachable by name on this component's class. Every class
    // returns its own table (its class name and its own plus inherited public
    // operations); a class that forgot to is reported when it is called by name.
    virtual const OperationTable& ReachableOperations() const = 0;
};

}  // namespace VantelBridge
