/*
 * Carries global events from the logic controller to the components of one object, and their
 * results back to the active state. An event's route picks the argument list, which goes through
 * Do or DoMethod into Dispatch and ends in CallMethod; a result's route builds the reply for
 * SendActiveLogic. Awake must run before Start, which subscribes only to the components collected
 * by then. Both kinds of handler share the alive flag, so Unsubscribe silences them together.
 */
#include "bridge/AssignerBase.h"
#include "logic/EventWatch.h"

#include "bridge/GameMainLogic.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <stdexcept>
#include <typeindex>
#include <typeinfo>

namespace VantelBridge {

// Covers destruction without a prior OnDestroy; after one, the second Unsubscribe finds nothing
// left to end.
AssignerBase::~AssignerBase() { Unsubscribe(); }

void AssignerBase::Awake() {
    // Starts from an empty list, so a repeated Awake does not collect a component twice.
    gameComponents.clear();
    for (const auto& component : gameObject().components()) {
        if (dynamic_cast<IGameComponent*>(component.get()) != nullptr) gameComponents.emplace_back(component.get());
    }
}

void AssignerBase::Start() {
    GameMainLogic* entry = scene().FindObjectOfType<GameMainLogic>();
    if (entry == nullptr) {
        throw std::runtime_error(std::string(TypeName()) + " on '" + gameObject().name +
                                 "': the scene has no GameMainLogic, so this assigner serves nothing");
    }
    std::shared_ptr<Logic::ILogicControllerAdvanced> found = entry->SharedController();
    if (!found) {
        throw std::runtime_error(std::string(TypeName()) + " on '" + gameObject().name +
                                 "': GameMainLogic has no controller, so this assigner serves nothing");
    }
    // Held weakly, so this assigner does not keep the controller alive; later uses lock it and
    // deal with a null.
    controller = found;

    // The handlers hold only a flag that the destroy step clears, so a
    // delivery that began before it never reaches a destroyed assigner.
    std::weak_ptr<bool> flag = alive;
    // Kept in a member because Unsubscribe has to hand the same handler back to the controller.
    globalHandler = Logic::DLogicHandler([this, flag](const void* sender, Logic::LogicEventArgs& args) {
        auto live = flag.lock();
        if (live && *live) HandleOnGlobalEvent(sender, args);
    });
    found->SubscribeOnGlobalEvent(globalHandler);

    for (IGameComponent* gc : GameComponents()) {
        resultSubscriptions.push_back(
            gc->ConnectOnResult([this, flag](const void* sender, Logic::LogicEventArgs& args) {
                auto live = flag.lock();
                if (live && *live) HandleOnResult(sender, args);
            }));
    }
}

void AssignerBase::OnDestroy() { Unsubscribe(); }

// Clears the flag first, so handlers still being delivered do nothing while the subscriptions are
// taken down. The flag is never set back to true, so handlers subscribed by a later Start on this
// instance would stay silent.
void AssignerBase::Unsubscribe() {
    *alive = false;
    resultSubscriptions.clear();  // each ends its subscription, even if the component is gone
    if (auto live = controller.lock(); live && globalHandler) live->UnsubscribeOnGlobalEvent(globalHandler);
    globalHandler = {};
    controller.reset();
}

std::vector<IGameComponent*> AssignerBase::GameComponents() const {
    std::vector<IGameComponent*> out;
    out.reserve(gameComponents.size());
    for (const auto& ref : gameComponents) {
        // References that no longer yield a component are skipped, so the result can be shorter
        // than the collected list.
        if (auto* gc = ref.As<IGameComponent>()) out.push_back(gc);
    }
    return out;
}

// An empty first part means no class filter: "Show" gives {"", "Show"}. For "A.Show.x" the points
// are at 1 and 6, so the operation is the 4 characters from 2, giving {"A", "Show"}.
std::pair<std::string, std::string> AssignerBase::GetNameScript(const std::string& name) {
    const auto first = name.find('.');
    if (first == std::string::npos) return {std::string(), name};
    const auto second = name.find('.', first + 1);
    std::string operation =
        name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return {name.substr(0, first), std::move(operation)};
}

void AssignerBase::Do(const std::string& nameMethod, const Logic::Args& args) { Dispatch(nameMethod, args, false); }

void AssignerBase::DoMethod(const std::string& nameMethod, const Logic::Args& args) {
    Dispatch(nameMethod, args, true);
}

const RouteTable& AssignerBase::ReachableRoutes() const {
    static const RouteTable none = RouteTable::Serving("");
    return none;
}

void AssignerBase::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const EventRoute* route = ReachableRoutes().FindEvent(args);
    if (route == nullptr) return;
    if (route->handler) {
        // Marked before the call, so an event whose handler throws still counts as served; the
        // same holds for the routed operations below.
        Logic::EventWatch::Served();
        route->handler(*this, args);
        return;
    }
    Logic::Args call;
    route->pick.AppendTo(args, call);
    Logic::EventWatch::Served();
    if (route->pick.IsList())
        Do(route->operation, call);
    else
        DoMethod(route->operation, call);
}

void AssignerBase::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    if (const ResultRoute* route = ReachableRoutes().FindResult(args.EventName()))
        SendActiveLogic(route->reply.Build(args));
}

void AssignerBase::Dispatch(const std::string& nameMethod, const Logic::Args& args, bool exactCount) {
    const auto [filter, operationName] = GetNameScript(nameMethod);
    // Components found now stay valid for the whole call: nothing is freed
    // before the frame ends.
    for (IGameComponent* gc : GameComponents()) {
        const OperationTable& table = gc->ReachableOperations();
        // A subclass that inherits ReachableOperations would answer with its base's table, and is
        // caught here. The check comes before the class filter, so such a component fails even a
        // call aimed at another class. Components earlier in the list have already been called by
        // then.
        if (std::type_index(typeid(*gc)) != table.ClassType()) {
            throw std::runtime_error("a component of class " + Logic::TypeNameOf(typeid(*gc)) +
                                     " answers with the operations of " + table.ClassName() +
                                     ": give it its own static Operations() table and return it from "
                                     "ReachableOperations()");
        }
        if (!filter.empty() && filter != table.ClassName()) continue;
        for (const Operation& operation : table.Operations()) {
            if (operation.Name() != operationName) continue;
            if (exactCount && operation.ParameterCount() != args.size()) continue;
            CallMethod(*gc, operation, args);
        }
    }
}

// Packs trailing arguments for a collecting operation. With 3 declared parameters and 5 arguments,
// the first 2 pass as they are and the other 3 become one list, so Invoke gets 3 values. With
// exactly 2 arguments the list is empty.
void AssignerBase::CallMethod(IGameComponent& gc, const Operation& operation, const Logic::Args& input) {
    const std::size_t n = operation.ParameterCount();
    // Zero parameters must leave here, because n is unsigned and n - 1 below would wrap around.
    if (n == 0 || !operation.IsCollecting()) {
        operation.Invoke(gc, input);
        return;
    }
    if (input.size() < n - 1) {
        throw std::invalid_argument(operation.Describe() + " takes " + std::to_string(n - 1) +
                                    " argument(s) before its collecting list, was given " +
                                    std::to_string(input.size()));
    }
    Logic::Args call(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n - 1));
    call.emplace_back(Logic::Args(input.begin() + static_cast<std::ptrdiff_t>(n - 1), input.end()));
    operation.Invoke(gc, call);
}

std::shared_ptr<Logic::ILogicControllerAdvanced> AssignerBase::RequireController(const char* operation) const {
    auto live = controller.lock();
    if (!live) {
        throw std::logic_error(std::string(TypeName()) + " on '" + gameObject().name + "': " + operation +
                               " needs the game controller, which this assigner has not found (yet)");
    }
    return live;
}

// Unlike SendEvent, a missing controller drops the list instead of throwing. The local pointer
// keeps the controller alive while the state's Do runs.
void AssignerBase::SendActiveLogic(const Logic::Args& args) {
    auto live = controller.lock();
    if (!live) return;
    if (Logic::ILogic* active = live->Active()) active->Do(args);
}

void AssignerBase::SendEvent(Logic::LogicEventArgs& args) { RequireController("SendEvent")->DoGlobalEvent(this, args); }

void AssignerBase::DoGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    RequireController("DoGlobalEvent")->DoGlobalEvent(sender, args);
}

const Logic::Value& AssignerBase::Element(const Logic::LogicEventArgs& record, std::size_t index) {
    const Logic::Args& list = record.Args();
    if (index >= list.size()) {
        throw std::out_of_range("'" + record.EventName() + "' carries " + std::to_string(list.size()) +
                                " argument(s), but element " + std::to_string(index) + " is read");
    }
    return list[index];
}

// Indices may repeat or change the order: {1, 0} swaps the first two elements. One missing index
// fails the whole call, so no partial list is returned.
Logic::Args AssignerBase::Elements(const Logic::LogicEventArgs& record, std::initializer_list<std::size_t> indices) {
    Logic::Args out;
    out.reserve(indices.size());
    for (std::size_t index : indices) out.push_back(Element(record, index));
    return out;
}

}  // namespace VantelBridge
