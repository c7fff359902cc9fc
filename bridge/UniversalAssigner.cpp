#include "bridge/UniversalAssigner.h"

namespace VantelBridge {

namespace {
bool Names(const std::string& field, const std::string& eventName) { return !field.empty() && field == eventName; }
}  // namespace

void UniversalAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (Names(nameEventShow, name))
        Do("Show", args.Args());
    else if (Names(nameEventHide, name))
        Do("Hide", args.Args());
    else if (Names(nameEventDo, name))
        Do("Do", args.Args());
}

void UniversalAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic(InsertToArray(Logic::Value(args.EventName()), args.Args()));
}

Logic::Args UniversalAssigner::InsertToArray(const Logic::Value& element, const Logic::Args& list) {
    Logic::Args out;
    out.reserve(list.size() + 1);
    out.push_back(element);
    out.insert(out.end(), list.begin(), list.end());
    return out;
}

}  // namespace VantelBridge
