#pragma once
// One global event or component result: a name and its argument list. Every
// subscriber of one delivery receives the same record.

#include "logic/Args.h"

#include <string>

namespace Logic {

class LogicEventArgs {
public:
    LogicEventArgs() = default;
    LogicEventArgs(std::string eventName, Logic::Args args)
        : eventName_(std::move(eventName)), args_(std::move(args)) {}

    const std::string& EventName() const { return eventName_; }
    void EventName(std::string name) { eventName_ = std::move(name); }

    Logic::Args& Args() { return args_; }
    const Logic::Args& Args() const { return args_; }

    // Element `index` of the arguments; std::out_of_range outside the list.
    Value& Item(int index);
    const Value& Item(int index) const;

    // "[LogicEventArgs: EventName = <name>; Length <n>]\n<arguments, one a line>"
    std::string ToString() const;

    // The elements' text forms joined by `separator`; "Array in null" for no
    // list, "Array is empty" for an empty one, "null" for a none element.
    static std::string ArrayTostring(const Logic::Args* array, const std::string& separator);

private:
    std::string eventName_;
    Logic::Args args_;
};

}  // namespace Logic
