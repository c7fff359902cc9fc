/*
 * Gives bounds-checked access to an event's arguments and builds their text form, with ToString
 * handing its own list to the static ArrayTostring.
 */
#include "logic/LogicEventArgs.h"

#include <stdexcept>

namespace Logic {

Value& LogicEventArgs::Item(int index) {
    if (index < 0 || static_cast<size_t>(index) >= args_.size()) {
        throw std::out_of_range("LogicEventArgs \"" + eventName_ + "\": index " + std::to_string(index) +
                                " outside a list of " + std::to_string(args_.size()));
    }
    return args_[static_cast<size_t>(index)];
}

// Reuses the bounds check of the other overload; the cast is sound because that one modifies
// nothing, and the result is const again here.
const Value& LogicEventArgs::Item(int index) const { return const_cast<LogicEventArgs*>(this)->Item(index); }

std::string LogicEventArgs::ToString() const {
    return "[LogicEventArgs: EventName = " + eventName_ + "; Length " + std::to_string(args_.size()) + "]\n" +
           ArrayTostring(&args_, "\n");
}

std::string LogicEventArgs::ArrayTostring(const Logic::Args* array, const std::string& separator) {
    if (array == nullptr) return "Array in null";
    if (array->empty()) return "Array is empty";
    std::string out;
    for (size_t i = 0; i < array->size(); ++i) {
        // The separator goes before each element but the first, so none trails at the end.
        if (i > 0) out += separator;
        out += (*array)[i].ToText();
    }
    return out;
}

}  // namespace Logic
