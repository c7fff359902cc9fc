/*
 * Owns logic blocks in a map by name and hands out raw pointers to them. Switching by name
 * resolves the block here and leaves the exit and enter steps to the base controller; the global
 * event overloads all end in one Invoke on the channel.
 */
#include "logic/LogicControllerAdvancedBase.h"

namespace Logic {

std::vector<std::pair<std::string, ILogic*>> LogicControllerAdvancedBase::Enumerate() const {
    std::vector<std::pair<std::string, ILogic*>> out;
    out.reserve(logics_.size());
    // The map yields the pairs sorted by name, not in order of registration.
    for (const auto& [name, logic] : logics_) out.emplace_back(name, logic.get());
    return out;
}

ILogic* LogicControllerAdvancedBase::Item(const std::string& name) const {
    auto it = logics_.find(name);
    if (it == logics_.end()) throw KeyNotFoundError("No logic block is registered under the name \"" + name + "\"");
    return it->second.get();
}

void LogicControllerAdvancedBase::Add(const std::string& name, std::unique_ptr<ILogic> logic) {
    if (!logic) throw ArgumentError("Cannot register an empty logic block under \"" + name + "\"");
    logic->Parent(this);
    if (logics_.count(name) != 0) {
        throw ArgumentError("A logic block is already registered under the name \"" + name + "\"");
    }
    logics_.emplace(name, std::move(logic));
}

void LogicControllerAdvancedBase::Remove(const std::string& name) {
    auto it = logics_.find(name);
    if (it == logics_.end()) return;
    // Ownership moves out before the erase, which would otherwise destroy the block; pointers from
    // Item stay valid.
    removed_.push_back(std::move(it->second));
    logics_.erase(it);
}

void LogicControllerAdvancedBase::SetActiveLogic(const std::string& name, const Args& args) {
    // The lookup throws before the switch starts, so the active block has not yet been left.
    ILogic* target = name.empty() ? nullptr : Item(name);
    LogicControllerBase::SetActiveLogic(target, args);
}

void LogicControllerAdvancedBase::DoGlobalEvent(const void* sender, LogicEventArgs& args) {
    onGlobalEvent_.Invoke(sender, args);
}

void LogicControllerAdvancedBase::DoGlobalEvent(const void* sender, const std::string& eventName) {
    // The record lives on this stack frame, so a handler must not keep a reference to it after
    // returning.
    LogicEventArgs record(eventName, {});
    DoGlobalEvent(sender, record);
}

void LogicControllerAdvancedBase::DoGlobalEvent(const void* sender, const std::string& eventName, Args args) {
    LogicEventArgs record(eventName, std::move(args));
    DoGlobalEvent(sender, record);
}

}  // namespace Logic
