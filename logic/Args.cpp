/*
 * Reads elements of argument lists as a wanted type and writes values as text. The typed readers
 * first pass through ArgAt, which checks the index, and then through As, which checks the type;
 * failures end in ThrowIndex or ThrowType, which build the messages. TypeName and ToText pick
 * their answer by visiting the variant, and ToText calls itself for nested lists.
 */
#include "logic/Args.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>

namespace Logic {

// The returned pointer keeps the view alive for as long as the caller holds it. GetCard and GetId
// go through here, so they throw in the same way when the view is gone.
std::shared_ptr<ICardView> CardViewRef::Get() const {
    auto view = view_.lock();
    if (!view) throw InvalidCastError("Card view reference is empty or its view has been destroyed");
    return view;
}

std::shared_ptr<const VantelConsole::Card> CardViewRef::GetCard() const { return Get()->GetCard(); }

int CardViewRef::GetId() const { return Get()->GetId(); }

std::string TypeNameOf(const std::type_info& type) { return TypeNameOf(std::type_index(type)); }

std::string TypeNameOf(std::type_index type) {
    int status = 0;
    // Given no buffer, the demangler allocates one with malloc, hence the free below once the text
    // is copied. On failure the raw type name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);
    return out;
}

namespace {
std::string FloatText(float f) {
    char buf[64];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // This libc++ has no float to_chars: the shortest %g text that reads back.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits are enough for any finite float to read back exactly; 0.5
        // already stops at one digit. NaN never equals itself, so it runs through all nine rounds
        // and keeps its last text.
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
#else
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the end of the text comes from res.ptr.
    return std::string(buf, res.ptr);
#endif
}
}  // namespace

std::string Value::TypeName() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int32_t) const { return "int"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(const std::string&) const { return "text"; }
        std::string operator()(const Args&) const { return "list"; }
        std::string operator()(const CardViewRef&) const { return "card view"; }
        std::string operator()(const ObjectRef& o) const { return TypeNameOf(o.type); }
    };
    return std::visit(Visitor{}, data_);
}

// Nested lists keep their brackets, and texts get no quotes: List(1, List("a", 0.5f)) gives "[1,
// [a, 0.5]]". An empty list gives "[]".
std::string Value::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FloatText(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Args& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) {
                if (i > 0) out += ", ";
                out += list[i].ToText();
            }
            return out + "]";
        }
        std::string operator()(const CardViewRef& ref) const {
            // A view that is gone yields a text here instead of an exception. ThrowType calls
            // ToText while building its message, and a throw from here would replace the error
            // being reported.
            auto view = ref.Lock();
            if (!view) return "card view (gone)";
            return "card view #" + std::to_string(view->GetId());
        }
        std::string operator()(const ObjectRef& o) const { return o.text ? o.text(o.ptr.get()) : "<object>"; }
    };
    return std::visit(Visitor{}, data_);
}

// The held type is compared before the content, so Value(1) and Value(1.0f) differ. Lists compare
// element by element.
bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

// An empty vector gives an empty list, not a none value.
Value ListOf(const std::vector<int32_t>& items) {
    Args out;
    out.reserve(items.size());
    for (int32_t item : items) out.emplace_back(item);
    return Value(std::move(out));
}

Value ListOf(const std::vector<CardViewRef>& items) {
    Args out;
    out.reserve(items.size());
    for (const auto& item : items) out.emplace_back(item);
    return Value(std::move(out));
}

namespace detail {
// For example: "Argument 2 (int) requested from a list of 2 element(s)".
void ThrowIndex(const Args& args, size_t index, std::string_view expected) {
    throw std::out_of_range("Argument " + std::to_string(index) + " (" + std::string(expected) +
                            ") requested from a list of " + std::to_string(args.size()) + " element(s)");
}

// Names both the type and the content found, for example: "Argument 0 is text (abc), expected
// int".
void ThrowType(const Value& v, size_t index, std::string_view expected) {
    throw InvalidCastError("Argument " + std::to_string(index) + " is " + v.TypeName() + " (" + v.ToText() +
                           "), expected " + std::string(expected));
}
}  // namespace detail

// The result refers into the list itself, so it is valid only while the list lives and is not
// changed. The expected text serves only the message.
const Value& ArgAt(const Args& args, size_t index, std::string_view expected) {
    if (index >= args.size()) detail::ThrowIndex(args, index, expected);
    return args[index];
}

int32_t ArgInt(const Args& args, size_t index) { return As<int32_t>(ArgAt(args, index, "int"), index); }
float ArgFloat(const Args& args, size_t index) { return As<float>(ArgAt(args, index, "float"), index); }
bool ArgBool(const Args& args, size_t index) { return As<bool>(ArgAt(args, index, "bool"), index); }
// Returns a reference into the list, as ArgList does; copy the text if it must outlive the list.
const std::string& ArgString(const Args& args, size_t index) {
    return As<std::string>(ArgAt(args, index, "text"), index);
}
const Args& ArgList(const Args& args, size_t index) { return As<Args>(ArgAt(args, index, "list"), index); }
// Only the type is checked: a reference whose view has been destroyed is still returned, and
// throws when its Get is called.
CardViewRef ArgCardView(const Args& args, size_t index) {
    return As<CardViewRef>(ArgAt(args, index, "card view"), index);
}
// Any held type is accepted, since nothing is cast; only a missing index throws.
std::string ArgText(const Args& args, size_t index) { return ArgAt(args, index).ToText(); }

std::vector<int32_t> ArgInts(const Args& args, size_t index) {
    const Args& list = ArgList(args, index);
    std::vector<int32_t> out;
    out.reserve(list.size());
    // The index in an error is the position within the nested list, not the one in args. One wrong
    // element fails the whole call, so no partial result is returned.
    for (size_t i = 0; i < list.size(); ++i) out.push_back(As<int32_t>(list[i], i));
    return out;
}

std::vector<CardViewRef> ArgCardViews(const Args& args, size_t index) {
    const Args& list = ArgList(args, index);
    std::vector<CardViewRef> out;
    out.reserve(list.size());
    // References to destroyed views are kept, so the result has as many entries as the list.
    for (size_t i = 0; i < list.size(); ++i) out.push_back(As<CardViewRef>(list[i], i));
    return out;
}

}  // namespace Logic
