#pragma once
// What an assigner does with each global event and with each result of its
// views, written as data: one table per assigner class, read by the one
// dispatcher in AssignerBase. bridge/README.md prints every table.
//
//   event route   an event name (and, where given, a text one of its elements
//                 must hold) -> an operation of the served view, called by
//                 name with the elements the route picks; or a handler of the
//                 assigner itself
//   result route  a result name, or any result -> the input handed to the
//                 active state
//
// The first route that matches is taken; none matches: nothing happens. A
// table names the view class whose operations its routes call, so that a
// route naming an operation the view does not have fails a test.
//
//   const RouteTable& DeckAssigner::Routes() {
//       static const RouteTable table = RouteTable::Serving("DeckController")
//           .On(Events::OnDeckPull, "DeckPull", Pick::Elements({0}))
//           .Result(Answers::EndDeckPull, Reply().Name().Then(Pick::Elements({0})));
//       return table;
//   }
//
// Tables are built once (function-local statics) and only read afterwards.

#include "logic/Args.h"
#include "logic/LogicEventArgs.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace VantelBridge {

class AssignerBase;

// What a route hands on from a record's list.
//
// For an event, a pick of elements (Nothing, Elements, ListAsOne) reaches only
// the operations that take exactly that many arguments (DoMethod); a list pick
// (WholeList, EmptyList) is handed to every operation of the route's name,
// which takes it as its collecting list (Do). For a result, the picked values
// are appended to the state's input.
class Pick {
public:
    // One element to pick: its index, and what stands in for it when the
    // record is shorter (none: a shorter record fails with std::out_of_range).
    struct Slot {
        Slot(std::size_t at) : index(at) {}
        std::size_t index;
        std::optional<Logic::Value> fallback;
    };

    // No arguments.
    static Pick Nothing();
    // These elements, in this order; elements after the last picked one are
    // ignored.
    static Pick Elements(std::initializer_list<Slot> slots);
    // Element `index`, or `fallback` when the record is shorter.
    static Slot Optional(std::size_t index, Logic::Value fallback);
    // Every element of the record's list, in order.
    static Pick WholeList();
    // An empty list in place of the record's own.
    static Pick EmptyList();
    // The record's whole list as one element.
    static Pick ListAsOne();

    // Appends the picked values of `record` to `out`.
    void AppendTo(const Logic::LogicEventArgs& record, Logic::Args& out) const;
    // WholeList and EmptyList: the event reaches operations whatever their
    // parameter count.
    bool IsList() const { return kind == Kind::WholeList || kind == Kind::EmptyList; }
    // The number of arguments an operation reached by this pick takes (for
    // a list pick: one, the collecting list).
    std::size_t ArgumentCount() const;
    // "#0, #1, #2 or \"\"", "the list", "[]", "[the list]"; "" for Nothing.
    std::string Describe() const;

private:
    enum class Kind { Nothing, Elements, WholeList, EmptyList, ListAsOne };
    explicit Pick(Kind picked) : kind(picked) {}

    Kind kind;
    std::vector<Slot> slots;
};

// The input a result route hands to the active state, built part by part.
class Reply {
public:
    // A fixed text.
    Reply Text(std::string text) const;
    // The result's name.
    Reply Name() const;
    // Elements of the result's list.
    Reply Then(Pick pick) const;

    Logic::Args Build(const Logic::LogicEventArgs& result) const;
    // "[\"button\", name, #0]"
    std::string Describe() const;

private:
    struct Part {
        enum class Kind { Text, Name, Picked } kind;
        std::string text;
        Pick pick = Pick::Nothing();
    };
    std::vector<Part> parts;
};

struct EventRoute {
    using Handler = std::function<void(AssignerBase& assigner, const Logic::LogicEventArgs& record)>;
    struct Condition {
        std::size_t index;
        std::string text;
    };

    std::string event;
    // The view's operation; for a handler of the assigner, its name.
    std::string operation;
    Pick pick = Pick::Nothing();
    // Only when element `index`, read as text, equals `text`.
    std::optional<Condition> when;
    // Set: the assigner handles the event itself, no view is called.
    Handler handler;

    bool Matches(const Logic::LogicEventArgs& record) const;
};

struct ResultRoute {
    // Empty with `any` set: every result not matched before.
    std::string result;
    bool any = false;
    Reply reply;
};

class RouteTable {
public:
    // A table whose routes call operations of `viewClass` (the class name as
    // its operation table gives it); "" for an assigner that serves no view.
    static RouteTable Serving(std::string viewClass);

    // `event` calls `operation` with what `pick` takes from the event.
    RouteTable& On(std::string event, std::string operation, Pick pick = Pick::Nothing());
    // The route added last applies only when element `index` of the event,
    // read as text, equals `text` (an event without that element fails).
    RouteTable& When(std::size_t index, std::string text);
    // `event` is handled by the assigner's own `handler`; `name` names it in
    // the printed table.
    template <class A>
    RouteTable& Handle(std::string event, std::string name, void (A::*handler)(const Logic::LogicEventArgs&)) {
        EventRoute route;
        route.event = std::move(event);
        route.operation = std::move(name);
        route.handler = [handler](AssignerBase& assigner, const Logic::LogicEventArgs& record) {
            (static_cast<A&>(assigner).*handler)(record);
        };
        events.push_back(std::move(route));
        return *this;
    }
    // The result named `result` reaches the active state as `reply`.
    RouteTable& Result(std::string result, Reply reply);
    // Every result that no route before matched.
    RouteTable& AnyResult(Reply reply);

    const std::string& ViewClass() const { return viewClass; }
    const std::vector<EventRoute>& EventRoutes() const { return events; }
    const std::vector<ResultRoute>& ResultRoutes() const { return results; }

    // The first route that matches, or null.
    const EventRoute* FindEvent(const Logic::LogicEventArgs& record) const;
    const ResultRoute* FindResult(const std::string& result) const;

    // Every route, one a line, in table order, as bridge/README.md shows them.
    std::string Describe() const;

private:
    explicit RouteTable(std::string served) : viewClass(std::move(served)) {}

    std::string viewClass;
    std::vector<EventRoute> events;
    std::vector<ResultRoute> results;
};

}  // namespace VantelBridge
