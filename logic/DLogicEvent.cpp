/*
 * Holds callbacks in a shared list and delivers each event over a copy of it. An entry made by
 * Connect shares one flag with its Subscription and with every copy of the list, so clearing it
 * also reaches deliveries already running. The Subscription refers to the list weakly and may
 * outlive the event.
 */
#include "logic/DLogicEvent.h"

#include <algorithm>

namespace Logic {

DLogicHandler::DLogicHandler(LogicEventCallback fn)
    : fn_(fn ? std::make_shared<const LogicEventCallback>(std::move(fn)) : nullptr) {}

DLogicEvent::Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), alive_(std::move(other.alive_)) {}

DLogicEvent::Subscription& DLogicEvent::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Disconnect();
        list_ = std::move(other.list_);
        alive_ = std::move(other.alive_);
    }
    return *this;
}

void DLogicEvent::Subscription::Disconnect() {
    // A second call, or a moved-from Subscription, stops here because its flag pointer is null.
    if (!alive_) return;
    *alive_ = false;
    if (auto list = list_.lock()) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.alive == alive_; });
        if (it != list->end()) list->erase(it);
    }
    alive_.reset();
    list_.reset();
}

void DLogicEvent::Subscribe(const DLogicHandler& handler) {
    if (!handler) return;
    list_->push_back(Entry{handler, nullptr});
}

void DLogicEvent::Unsubscribe(const DLogicHandler& handler) {
    auto it = std::find_if(list_->rbegin(), list_->rend(), [&](const Entry& e) { return e.handler == handler; });
    // A reverse iterator's base() lies one element further on, hence the step: in [A, B, A] this
    // erases index 2.
    if (it != list_->rend()) list_->erase(std::next(it).base());
}

DLogicEvent::Subscription DLogicEvent::Connect(LogicEventCallback fn) {
    auto alive = std::make_shared<bool>(true);
    list_->push_back(Entry{DLogicHandler(std::move(fn)), alive});
    return Subscription(list_, alive);
}

void DLogicEvent::Invoke(const void* sender, LogicEventArgs& args) const {
    if (list_->empty()) return;
    const List snapshot = *list_;
    for (const Entry& entry : snapshot) {
        if (entry.alive && !*entry.alive) continue;
        if (entry.handler) entry.handler(sender, args);
    }
}

}  // namespace Logic
