#pragma once
// The untyped argument list carried by every state switch, global event,
// component result and state input.
//
// An Args is a std::vector<Value>. A Value holds exactly one of:
//   none            (Value{} or nullptr, also a null shared_ptr)
//   int32_t         (Value(5))            -- never read as float or bool
//   float           (Value(0.5f); a double literal is stored as float)
//   bool            (Value(true))
//   std::string     (Value("text"))
//   Args            (a nested list: Value(someArgs) or List(a, b, c))
//   CardViewRef     (a card on screen)
//   an object       (any std::shared_ptr<T>: Card, Player, PlayerAccount, ...;
//                    read back only as the exact same T)
// Other integer widths, raw pointers and other types do not convert: write
// the intended type explicitly, so a receiver always finds what it expects.
//
// Reading: ArgInt(args, i), ArgFloat, ArgBool, ArgString, ArgList,
// ArgCardView, ArgObject<T> (or the generic ArgAs<T>) return the element or
// throw InvalidCastError (wrong type) / std::out_of_range (no such index) with
// a message naming the index, the type expected and the type found.
// ArgIs<T>(args, i) tests without throwing; ArgText(args, i) gives the text
// form (the one the input dispatch reads).

#include "logic/Errors.h"
#include "logic/ICardView.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace Logic {

class Value;
using Args = std::vector<Value>;

// A shared model object held by a Value: keeps the object alive, remembers
// its exact type and how to write its text form.
struct ObjectRef {
    std::shared_ptr<void> ptr;
    std::type_index type = typeid(void);
    std::string (*text)(const void*) = nullptr;
    // Two references are equal when they share the same object.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.ptr == b.ptr; }
};

namespace detail {
template <class T>
std::string ObjectText(const void* p) {
    const T& obj = *static_cast<const T*>(p);
    if constexpr (requires {
                      { obj.ToString() } -> std::convertible_to<std::string>;
                  }) {
        return obj.ToString();
    } else if constexpr (requires {
                             { obj.dump() } -> std::convertible_to<std::string>;
                         }) {
        return obj.dump();  // JSON values
    } else {
        return std::string("<") + typeid(T).name() + ">";
    }
}
}  // namespace detail

class Value {
public:
    using Storage = std::variant<std::monostate, int32_t, float, bool, std::string, Args, CardViewRef, ObjectRef>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int32_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(bool v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(Args v) : data_(std::move(v)) {}
    Value(CardViewRef v) : data_(std::move(v)) {}
    Value(const std::shared_ptr<ICardView>& v) : data_(CardViewRef(v)) {}

    template <class T>
    requires(!std::is_base_of_v<ICardView, T>) Value(std::shared_ptr<T> obj) {
        if (obj) {
            using U = std::remove_cv_t<T>;
            data_ = ObjectRef{std::const_pointer_cast<U>(std::move(obj)), typeid(U), &detail::ObjectText<U>};
        }
    }

    // Every other integer width, and raw pointers, are refused at compile time.
    template <std::integral T>
    requires(!std::same_as<T, int32_t> && !std::same_as<T, bool>) Value(T)
    = delete;
    template <class T>
    Value(T*) = delete;

    bool IsNone() const { return std::holds_alternative<std::monostate>(data_); }
    const Storage& Data() const { return data_; }
    Storage& Data() { return data_; }

    // Type name of what is held, for messages: "none", "int", "float", "bool",
    // "text", "list", "card view" or the object's type.
    std::string TypeName() const;
    // Text form: ints in decimal, floats in shortest form ("0.5", "1"), bools
    // "true"/"false", texts as they are, lists "[a, b]", none "null", objects
    // by their ToString().
    std::string ToText() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    Storage data_;
};

// Builds a nested list value: List(1, "a") == Value(Args{1, "a"}).
template <class... T>
Value List(T&&... items) {
    return Value(Args{Value(std::forward<T>(items))...});
}

// A list of shared objects as a nested list value (e.g. a hand of cards).
template <class T>
Value ListOf(const std::vector<std::shared_ptr<T>>& items) {
    Args out;
    out.reserve(items.size());
    for (const auto& item : items) out.emplace_back(item);
    return Value(std::move(out));
}
Value ListOf(const std::vector<int32_t>& items);
Value ListOf(const std::vector<CardViewRef>& items);

// ---- reading ---------------------------------------------------------------

namespace detail {
[[noreturn]] void ThrowIndex(const Args& args, size_t index, std::string_view expected);
[[noreturn]] void ThrowType(const Value& v, size_t index, std::string_view expected);

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
}  // namespace detail

// Does the value hold a T? (T: int32_t, float, bool, std::string, Args,
// CardViewRef, or std::shared_ptr<U> for an object of exactly type U.)
template <class T>
bool Is(const Value& v) {
    if constexpr (detail::IsSharedPtr<T>::value) {
        using U = std::remove_cv_t<typename detail::IsSharedPtr<T>::Element>;
        const auto* obj = std::get_if<ObjectRef>(&v.Data());
        return obj != nullptr && obj->type == typeid(U);
    } else {
        return std::holds_alternative<T>(v.Data());
    }
}

std::string TypeNameOf(const std::type_info& type);
std::string TypeNameOf(std::type_index type);

// The value as a T, or InvalidCastError. `index` only serves the message.
template <class T>
decltype(auto) As(const Value& v, size_t index = 0) {
    if constexpr (detail::IsSharedPtr<T>::value) {
        using E = typename detail::IsSharedPtr<T>::Element;
        using U = std::remove_cv_t<E>;
        if (!Is<T>(v)) detail::ThrowType(v, index, TypeNameOf(typeid(U)));
        return std::shared_ptr<E>(std::static_pointer_cast<U>(std::get<ObjectRef>(v.Data()).ptr));
    } else {
        const T* p = std::get_if<T>(&v.Data());
        if (p == nullptr) {
            if constexpr (std::is_same_v<T, int32_t>)
                detail::ThrowType(v, index, "int");
            else if constexpr (std::is_same_v<T, float>)
                detail::ThrowType(v, index, "float");
            else if constexpr (std::is_same_v<T, bool>)
                detail::ThrowType(v, index, "bool");
            else if constexpr (std::is_same_v<T, std::string>)
                detail::ThrowType(v, index, "text");
            else if constexpr (std::is_same_v<T, Args>)
                detail::ThrowType(v, index, "list");
            else
                detail::ThrowType(v, index, "card view");
        }
        return static_cast<const T&>(*p);
    }
}

// Element `index`; std::out_of_range when the list is shorter.
const Value& ArgAt(const Args& args, size_t index, std::string_view expected = "a value");

template <class T>
bool ArgIs(const Args& args, size_t index) {
    return index < args.size() && Is<T>(args[index]);
}

template <class T>
decltype(auto) ArgAs(const Args& args, size_t index) {
    return As<T>(ArgAt(args, index), index);
}

int32_t ArgInt(const Args& args, size_t index);
float ArgFloat(const Args& args, size_t index);
bool ArgBool(const Args& args, size_t index);
const std::string& ArgString(const Args& args, size_t index);
const Args& ArgList(const Args& args, size_t index);
CardViewRef ArgCardView(const Args& args, size_t index);
template <class T>
std::shared_ptr<T> ArgObject(const Args& args, size_t index) {
    return As<std::shared_ptr<T>>(ArgAt(args, index), index);
}
// The object at `index`, or null when the list is shorter or the element is
// not exactly a T (for "card or none" arguments).
template <class T>
std::shared_ptr<T> ArgObjectOrNull(const Args& args, size_t index) {
    return ArgIs<std::shared_ptr<T>>(args, index) ? ArgObject<T>(args, index) : nullptr;
}
// Text form of element `index` (std::out_of_range when absent).
std::string ArgText(const Args& args, size_t index);

// A nested list of objects read back as a vector; every element must be a T.
template <class T>
std::vector<std::shared_ptr<T>> ArgObjects(const Args& args, size_t index) {
    const Args& list = ArgList(args, index);
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) out.push_back(As<std::shared_ptr<T>>(list[i], i));
    return out;
}
std::vector<int32_t> ArgInts(const Args& args, size_t index);
std::vector<CardViewRef> ArgCardViews(const Args& args, size_t index);

}  // namespace Logic
