#pragma once
// The operations of a view component class that can be called by name.
//
// Contents
//   ParameterTraits  how one parameter is read from an argument-list element
//   Operation        one named, callable operation: its name, its parameter
//                    count, whether the last parameter is a collecting list
//   OperationTable   the reachable operations of one class: its own plus the
//                    inherited ones, an override counted once
//
// A view class publishes its table through a static Operations() and returns
// it from ReachableOperations() (see bridge/README.md):
//
//   class DeckController : public GameComponent {
//   public:
//       ENGINE_COMPONENT(DeckController)
//       void DeckInit(int32_t count, const std::string& typeCard);
//       void DeckPull(int32_t length);
//       static const OperationTable& Operations() {
//           static const OperationTable table =
//               OperationTable::Of<DeckController>("DeckController", GameComponent::Operations())
//                   .Add("DeckInit", &DeckController::DeckInit)
//                   .Add("DeckPull", &DeckController::DeckPull);
//           return table;
//       }
//       const OperationTable& ReachableOperations() const override { return Operations(); }
//   };
//
// Parameter types a registered operation may take (by value or const&):
//   int32_t, float, bool, std::string, Logic::Args (an untyped list),
//   Logic::CardViewRef, std::shared_ptr<T> (a model object of exactly type T),
//   Logic::Value (anything), std::vector<E> of any of these (the element must
//   be a list whose every item reads as E).
// No conversion is made: an int element never reaches a float parameter. A
// wrong element fails the call with Logic::InvalidCastError naming the
// operation, the position, the type expected and the type found.
//
// Tables are built once (function-local statics) and only read afterwards.

#include "logic/Args.h"
#include "logic/Errors.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "bridge/IGameComponent.h"

namespace VantelBridge {

// ---- reading one parameter ---------------------------------------------------

template <class T>
struct ParameterTraits {
    static_assert(sizeof(T) == 0,
                  "this parameter type cannot be called by name: use int32_t, float, bool, std::string, "
                  "Logic::Args, Logic::CardViewRef, Logic::Value, std::shared_ptr<T> or std::vector of these");
};

namespace OperationDetail {
// An argument that does not fit its parameter, before the operation runs.
// Operation::Invoke turns it into a Logic::InvalidCastError naming the
// operation; failures raised inside the operation are not touched.
class ArgumentMismatch : public Logic::InvalidCastError {
public:
    using Logic::InvalidCastError::InvalidCastError;
};

// Reads `v` as a T. `position` only serves the message.
template <class T>
T ReadAs(const Logic::Value& v, std::size_t position) {
    return T(Logic::As<T>(v, position));
}
}  // namespace OperationDetail

#define VANTEL_BRIDGE_PLAIN_PARAMETER(Type, Label)                      \
    template <>                                                         \
    struct ParameterTraits<Type> {                                      \
        static std::string Name() { return Label; }                     \
        static Type Read(const Logic::Value& v, std::size_t position) { \
            return OperationDetail::ReadAs<Type>(v, position);          \
        }                                                               \
    };
VANTEL_BRIDGE_PLAIN_PARAMETER(int32_t, "int")
VANTEL_BRIDGE_PLAIN_PARAMETER(float, "float")
VANTEL_BRIDGE_PLAIN_PARAMETER(bool, "bool")
VANTEL_BRIDGE_PLAIN_PARAMETER(std::string, "text")
VANTEL_BRIDGE_PLAIN_PARAMETER(Logic::Args, "list")
VANTEL_BRIDGE_PLAIN_PARAMETER(Logic::CardViewRef, "card view")
#undef VANTEL_BRIDGE_PLAIN_PARAMETER

template <>
struct ParameterTraits<Logic::Value> {
    static std::string Name() { return "any"; }
    static Logic::Value Read(const Logic::Value& v, std::size_t) { return v; }
};

template <class T>
struct ParameterTraits<std::shared_ptr<T>> {
    static std::string Name() { return Logic::TypeNameOf(typeid(std::remove_cv_t<T>)); }
    static std::shared_ptr<T> Read(const Logic::Value& v, std::size_t position) {
        return Logic::As<std::shared_ptr<T>>(v, position);
    }
};

template <class E>
struct ParameterTraits<std::vector<E>> {
    static std::string Name() { return "list of " + ParameterTraits<E>::Name(); }
    static std::vector<E> Read(const Logic::Value& v, std::size_t position) {
        const Logic::Args& list = Logic::As<Logic::Args>(v, position);
        std::vector<E> out;
        out.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                out.push_back(ParameterTraits<E>::Read(list[i], i));
            } catch (const Logic::InvalidCastError& e) {
                throw Logic::InvalidCastError("element " + std::to_string(position) + " is a list whose item " +
                                              std::to_string(i) + " does not fit: " + e.what());
            }
        }
        return out;
    }
};

// ---- one operation -----------------------------------------------------------

class Operation {
public:
    using Invoker = std::function<void(IGameComponent& target, const Logic::Args& call)>;

    Operation(std::string className, std::string name, std::vector<std::string> parameterTypes, bool collecting,
              std::vector<std::type_index> signature, Invoker invoker);

    const std::string& Name() const { return name; }
    // The class that declared (or last overrode) it, for messages.
    const std::string& DeclaringClass() const { return className; }
    // Declared parameters; a collecting last parameter counts as one.
    std::size_t ParameterCount() const { return parameterTypes.size(); }
    // True when the last parameter gathers every trailing argument.
    bool IsCollecting() const { return collecting; }
    // Type names of the parameters ("int", "text", "list of card view", ...).
    const std::vector<std::string>& ParameterTypes() const { return parameterTypes; }
    // "DeckController.DeckInit(int, text)"
    std::string Describe() const;
    // Same name and same parameter types: `other` overrides this one.
    bool SameSignature(const Operation& other) const { return name == other.name && signature == other.signature; }

    // Calls the operation on `target` with exactly one element per declared
    // parameter (the collecting list already packed). Wrong count:
    // std::invalid_argument; wrong element type: Logic::InvalidCastError;
    // `target` not of the declaring class: std::runtime_error. Failures of the
    // operation itself pass through unchanged.
    void Invoke(IGameComponent& target, const Logic::Args& call) const;

private:
    std::string className;
    std::string name;
    std::vector<std::string> parameterTypes;
    bool collecting;
    std::vector<std::type_index> signature;
    Invoker invoker;
};

// ---- the table of a class ----------------------------------------------------

class OperationTable {
public:
    // The table of class C named `className` (short name, no namespace),
    // starting from the operations reachable on its base class.
    template <class C>
    static OperationTable Of(std::string className, const OperationTable& base) {
        OperationTable t(std::move(className), typeid(C));
        t.operations = base.operations;
        return t;
    }
    // The table of a class with no base operations (the root of a hierarchy).
    template <class C>
    static OperationTable Of(std::string className) {
        return OperationTable(std::move(className), typeid(C));
    }

    // Adds a public operation whose parameters are all plain (call form
    // "exact count"). An operation with the same name and parameter types as
    // an inherited one replaces it in its place, so an override counts once.
    // `fn` is a member function pointer (const or not) of the class or a base.
    template <class F>
    OperationTable& Add(std::string name, F fn) & {
        Register(Make(std::move(name), fn, false));
        return *this;
    }
    template <class F>
    OperationTable&& Add(std::string name, F fn) && {
        return std::move(Add(std::move(name), fn));
    }
    // Adds an operation whose last parameter is a collecting list
    // (Logic::Args, or std::vector<E> for a list of E): trailing arguments of
    // a call by name are packed into it.
    template <class F>
    OperationTable& AddCollecting(std::string name, F fn) & {
        static_assert(MemberFunction<F>::LastIsList,
                      "the collecting parameter must be the last one, of type Logic::Args or std::vector<E>");
        Register(Make(std::move(name), fn, true));
        return *this;
    }
    template <class F>
    OperationTable&& AddCollecting(std::string name, F fn) && {
        return std::move(AddCollecting(std::move(name), fn));
    }

    // The class name a qualified call ("DeckController.DeckPull") must give.
    const std::string& ClassName() const { return className; }
    // The class this table belongs to; a component answers only to the table
    // of its own dynamic type.
    std::type_index ClassType() const { return classType; }
    // Reachable operations, inherited ones first, in registration order.
    const std::vector<Operation>& Operations() const { return operations; }

private:
    OperationTable(std::string name, const std::type_info& type) : className(std::move(name)), classType(type) {}

    template <class T>
    struct IsList : std::false_type {};
    template <class E>
    struct IsList<std::vector<E>> : std::true_type {};  // Logic::Args included

    template <class P>
    static constexpr bool IsAccepted = std::is_same_v<P, std::remove_cvref_t<P>> ||
                                       (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>);

    template <class F>
    struct MemberFunction {
        static_assert(sizeof(F) == 0, "register a pointer to a member function, e.g. &DeckController::DeckPull");
    };
    template <class C, class R, class... P>
    struct MemberFunction<R (C::*)(P...)> {
        using Class = C;
        template <class... Q>
        static constexpr bool LastOf() {
            if constexpr (sizeof...(Q) == 0)
                return false;
            else
                return IsList<std::remove_cvref_t<std::tuple_element_t<sizeof...(Q) - 1, std::tuple<Q...>>>>::value;
        }
        static constexpr bool LastIsList = LastOf<P...>();
        static_assert((IsAccepted<P> && ...), "parameters called by name are taken by value or by const reference");
        static_assert(std::is_polymorphic_v<C>, "operations are registered on component classes");

        static std::vector<std::string> Types() { return {ParameterTraits<std::remove_cvref_t<P>>::Name()...}; }
        static std::vector<std::type_index> Signature() { return {std::type_index(typeid(std::remove_cvref_t<P>))...}; }
        template <class Self, class Fn>
        static void Call(Self& self, Fn fn, const Logic::Args& call) {
            CallWith(self, fn, call, std::index_sequence_for<P...>{});
        }
        template <class Self, class Fn, std::size_t... I>
        static void CallWith(Self& self, Fn fn, const Logic::Args& call, std::index_sequence<I...>) {
            // Every argument is read (left to right) before the call is made.
            [[maybe_unused]] std::tuple<std::remove_cvref_t<P>...> values = ReadAll(call, std::index_sequence<I...>{});
            (self.*fn)(std::get<I>(values)...);
        }
        template <std::size_t... I>
        static std::tuple<std::remove_cvref_t<P>...> ReadAll(const Logic::Args& call, std::index_sequence<I...>) {
            try {
                return std::tuple<std::remove_cvref_t<P>...>{
                    ParameterTraits<std::remove_cvref_t<P>>::Read(call[I], I)...};
            } catch (const Logic::InvalidCastError& e) {
                throw OperationDetail::ArgumentMismatch(e.what());
            }
        }
    };
    template <class C, class R, class... P>
    struct MemberFunction<R (C::*)(P...) const> : MemberFunction<R (C::*)(P...)> {};

    template <class F>
    Operation Make(std::string name, F fn, bool collecting) const {
        using M = MemberFunction<F>;
        using C = typename M::Class;
        std::string owner = className;
        Operation::Invoker invoker = [fn, owner](IGameComponent& target, const Logic::Args& call) {
            C* self = dynamic_cast<C*>(&target);
            if (self == nullptr)
                throw std::runtime_error("operation of " + owner + " called on a component of another class");
            M::Call(*self, fn, call);
        };
        return Operation(className, std::move(name), M::Types(), collecting, M::Signature(), std::move(invoker));
    }

    void Register(Operation op);

    std::string className;
    std::type_index classType;
    std::vector<Operation> operations;
};

}  // namespace VantelBridge
