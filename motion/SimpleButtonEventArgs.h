#pragma once
// The record a button sends with its events, and the subscriber list of one
// button event.
//
// ButtonEvent rules (the same as the global event channel's):
//  - Connect appends a subscriber and returns a Subscription that ends it:
//    once the Subscription is destroyed or disconnected the callback is never
//    called again, not even by a delivery already under way. Keep it as a
//    member of the subscribing component so the subscription dies with it.
//  - Invoke calls the subscribers in subscription order over the list as it
//    stood when the delivery began; a handler may (un)subscribe, disable the
//    button or raise other events meanwhile.
//  - A failure thrown by a handler ends that delivery and reaches the caller.
//  - A copy of an event (a cloned button) starts with no subscribers.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/Args.h"

namespace VantelMotion {

class SimpleButtonEventArgs {
public:
    SimpleButtonEventArgs() = default;
    SimpleButtonEventArgs(std::string eventName, Logic::Args args)
        : eventName_(std::move(eventName)), args_(std::move(args)) {}

    const std::string& EventName() const { return eventName_; }
    void EventName(std::string name) { eventName_ = std::move(name); }
    Logic::Args& Args() { return args_; }
    const Logic::Args& Args() const { return args_; }
    void Args(Logic::Args args) { args_ = std::move(args); }

private:
    std::string eventName_;
    Logic::Args args_;
};

template <class Sender>
class ButtonEvent {
public:
    using Callback = std::function<void(Sender& sender, SimpleButtonEventArgs& args)>;

private:
    struct Entry {
        std::shared_ptr<const Callback> fn;
        std::shared_ptr<bool> alive;
    };
    using List = std::vector<Entry>;

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), alive_(std::move(other.alive_)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Disconnect();
                list_ = std::move(other.list_);
                alive_ = std::move(other.alive_);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Disconnect(); }

        void Disconnect() {
            if (!alive_) return;
            *alive_ = false;
            if (auto list = list_.lock()) {
                for (auto it = list->begin(); it != list->end(); ++it) {
                    if (it->alive == alive_) {
                        list->erase(it);
                        break;
                    }
                }
            }
            alive_.reset();
            list_.reset();
        }
        bool Connected() const { return alive_ && *alive_; }

    private:
        friend class ButtonEvent;
        Subscription(std::weak_ptr<List> list, std::shared_ptr<bool> alive)
            : list_(std::move(list)), alive_(std::move(alive)) {}
        std::weak_ptr<List> list_;
        std::shared_ptr<bool> alive_;
    };

    ButtonEvent() = default;
    ButtonEvent(const ButtonEvent&) : ButtonEvent() {}
    ButtonEvent& operator=(const ButtonEvent&) = delete;

    [[nodiscard]] Subscription Connect(Callback fn) {
        auto alive = std::make_shared<bool>(true);
        list_->push_back(Entry{std::make_shared<const Callback>(std::move(fn)), alive});
        return Subscription(list_, std::move(alive));
    }

    bool HasSubscribers() const { return !list_->empty(); }
    std::size_t Count() const { return list_->size(); }

    void Invoke(Sender& sender, SimpleButtonEventArgs& args) const {
        const List snapshot = *list_;
        for (const Entry& e : snapshot) {
            if (*e.alive) (*e.fn)(sender, args);
        }
    }

private:
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace VantelMotion
