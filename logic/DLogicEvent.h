#pragma once
// The callback type of the global event channel and of component results, and
// its multicast subscriber list.
//
// Rules of the list:
//  - Subscribe appends; the same handler may be subscribed several times.
//  - Unsubscribe removes the most recently added occurrence of that handler;
//    a handler not subscribed is ignored.
//  - Invoke calls the subscribers in subscription order over the list as it
//    stood when the delivery began: handlers added or removed meanwhile count
//    from the next delivery on. A handler may raise events, switch states and
//    (un)subscribe while a delivery is on the stack.
//  - A failure thrown by a subscriber ends that delivery and reaches the raiser.
//  - A Subscription (from Connect) ends with its owner: once it is destroyed
//    or Disconnect()ed its callback is never called again, not even by a
//    delivery already under way. Use it for handlers that capture an object
//    that can die.

#include "logic/LogicEventArgs.h"

#include <functional>
#include <memory>
#include <vector>

namespace Logic {

// (sender, record). The sender is whoever raised the event; nobody reads it.
using LogicEventCallback = std::function<void(const void* sender, LogicEventArgs& args)>;

// A callable with an identity: copies of one handler compare equal, two
// handlers made separately never do. Keep the handler to unsubscribe it.
class DLogicHandler {
public:
    DLogicHandler() = default;
    DLogicHandler(LogicEventCallback fn);

    void operator()(const void* sender, LogicEventArgs& args) const { (*fn_)(sender, args); }
    explicit operator bool() const { return fn_ != nullptr; }
    friend bool operator==(const DLogicHandler& a, const DLogicHandler& b) { return a.fn_ == b.fn_; }

private:
    std::shared_ptr<const LogicEventCallback> fn_;
};

class DLogicEvent {
    struct Entry {
        DLogicHandler handler;
        std::shared_ptr<bool> alive;  // null for plain subscriptions
    };
    using List = std::vector<Entry>;

public:
    // Ends its subscription when destroyed; movable, not copyable.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Disconnect(); }
        // Removes the entry and stops any delivery under way from calling it.
        void Disconnect();
        bool Connected() const { return alive_ && *alive_; }

    private:
        friend class DLogicEvent;
        Subscription(std::weak_ptr<List> list, std::shared_ptr<bool> alive)
            : list_(std::move(list)), alive_(std::move(alive)) {}
        std::weak_ptr<List> list_;
        std::shared_ptr<bool> alive_;
    };

    DLogicEvent() = default;
    DLogicEvent(const DLogicEvent&) = delete;
    DLogicEvent& operator=(const DLogicEvent&) = delete;

    void Subscribe(const DLogicHandler& handler);
    void Unsubscribe(const DLogicHandler& handler);
    [[nodiscard]] Subscription Connect(LogicEventCallback fn);

    void Invoke(const void* sender, LogicEventArgs& args) const;

    size_t Count() const { return list_->size(); }
    bool Empty() const { return list_->empty(); }

private:
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace Logic
