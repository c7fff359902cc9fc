/*
 * Checks the event channel that calls its subscribers one after another. Handlers are added by
 * Subscribe, which needs a matching Unsubscribe, or by Connect, whose Subscription object ends the
 * link when it is destroyed. The tests log the calls as text and compare their order, above all
 * when a handler changes the channel while an event is being delivered.
 */
#include "logic/DLogicEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Logic;

namespace {
struct Recorder {
    std::vector<std::string> calls;
    // The handler keeps a pointer to this Recorder, which must therefore stay alive and in place
    // while events are delivered. Two calls with the same tag still make two distinct handlers.
    DLogicHandler Make(const std::string& tag) {
        return DLogicHandler(
            [this, tag](const void*, LogicEventArgs& e) { calls.push_back(tag + ":" + e.EventName()); });
    }
};
}  // namespace

TEST(DLogicEvent, DeliversInSubscriptionOrderAndNothingWithoutSubscribers) {
    DLogicEvent channel;
    LogicEventArgs e("on_x", {});
    channel.Invoke(nullptr, e);  // nobody: nothing happens
    Recorder r;
    auto a = r.Make("a"), b = r.Make("b");
    channel.Subscribe(a);
    channel.Subscribe(b);
    // Subscribing twice isn't merged: the handler runs once for each entry.
    channel.Subscribe(a);
    channel.Invoke(nullptr, e);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:on_x", "b:on_x", "a:on_x"}));
}

TEST(DLogicEvent, UnsubscribeRemovesTheMostRecentOccurrenceOnly) {
    DLogicEvent channel;
    Recorder r;
    auto a = r.Make("a"), b = r.Make("b");
    channel.Subscribe(a);
    channel.Subscribe(b);
    channel.Subscribe(a);
    // The list is a, b, a. Dropping the last entry leaves a, b, while dropping the first would
    // leave b, a.
    channel.Unsubscribe(a);
    LogicEventArgs e("e", {});
    channel.Invoke(nullptr, e);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:e", "b:e"}));
    channel.Unsubscribe(r.Make("a"));  // a separately made handler is another handler
    channel.Unsubscribe(DLogicHandler());
    EXPECT_EQ(channel.Count(), 2u);
}

TEST(DLogicEvent, DeliveryUsesTheListAsItStoodWhenItBegan) {
    DLogicEvent channel;
    Recorder r;
    auto late = r.Make("late");
    auto second = r.Make("second");
    DLogicHandler first([&](const void*, LogicEventArgs& e) {
        r.calls.push_back("first:" + e.EventName());
        if (e.EventName() == "outer") {
            channel.Subscribe(late);      // counts from the next event
            channel.Unsubscribe(second);  // still receives this one
            LogicEventArgs inner("inner", {});
            channel.Invoke(nullptr, inner);  // nested: runs completely before "second" gets "outer"
        }
    });
    channel.Subscribe(first);
    channel.Subscribe(second);
    LogicEventArgs outer("outer", {});
    channel.Invoke(nullptr, outer);
    // The outer delivery holds first and second throughout. The inner one starts after both
    // changes, so it sees first and late.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first:outer", "first:inner", "late:inner", "second:outer"}));
}

TEST(DLogicEvent, AFailingSubscriberEndsTheDelivery) {
    DLogicEvent channel;
    Recorder r;
    channel.Subscribe(DLogicHandler([](const void*, LogicEventArgs&) { throw std::runtime_error("boom"); }));
    channel.Subscribe(r.Make("after"));
    LogicEventArgs e("e", {});
    // The exception passes through Invoke to the caller, and the subscribers further down the list
    // aren't called.
    EXPECT_THROW(channel.Invoke(nullptr, e), std::runtime_error);
    EXPECT_TRUE(r.calls.empty());
}

TEST(DLogicEvent, ASubscriptionEndsWithItsOwnerEvenDuringADelivery) {
    DLogicEvent channel;
    std::vector<std::string> calls;
    // Created empty so that the handler below can capture it before Connect fills it in.
    auto victim = std::make_unique<DLogicEvent::Subscription>();
    channel.Subscribe(DLogicHandler([&](const void*, LogicEventArgs&) {
        calls.push_back("killer");
        victim.reset();  // its owner dies in the middle of the delivery
    }));
    *victim = channel.Connect([&](const void*, LogicEventArgs&) { calls.push_back("victim"); });
    LogicEventArgs e("e", {});
    channel.Invoke(nullptr, e);
    // Unlike a handler removed by Unsubscribe, which still gets the event under way, an ended
    // Subscription is skipped at once. Its handler may refer to things that died with the owner.
    EXPECT_EQ(calls, std::vector<std::string>{"killer"});
    EXPECT_EQ(channel.Count(), 1u);

    DLogicEvent::Subscription outlives;
    {
        DLogicEvent shortLived;
        outlives = shortLived.Connect([](const void*, LogicEventArgs&) {});
    }
    outlives.Disconnect();  // the channel is gone: nothing to do, no crash
    EXPECT_FALSE(outlives.Connected());
}
