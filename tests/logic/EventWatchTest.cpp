// The check that tells a state's global event that reached no one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/EventNames.h"
#include "logic/EventWatch.h"

namespace {

using Logic::EventWatch;

class EventWatchTest : public ::testing::Test {
protected:
    // The watch keeps its settings in static state, so each test switches it on here and TearDown
    // must put it back.
    void SetUp() override {
        EventWatch::SetChecking(true);
        EventWatch::SetReport([this](const std::string& name) { reported.push_back(name); });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture and mustn't outlive it.
        EventWatch::SetReport({});
        EventWatch::SetChecking(false);
    }
    std::vector<std::string> reported;
};

TEST_F(EventWatchTest, AnEventNothingServedIsReportedAndAServedOneIsNot) {
    std::uint64_t before = EventWatch::ServedCount();
    // Check compares the count taken before the event with the present one; an unchanged count
    // means that nobody served it.
    EventWatch::Check("on_deck_pul", before);  // a misspelt name: nobody served it
    before = EventWatch::ServedCount();
    // Raises the count past before, so the next Check stays silent.
    EventWatch::Served();
    EventWatch::Check(Events::OnDeckPull, before);
    EXPECT_EQ(reported, (std::vector<std::string>{"on_deck_pul"}));
}

TEST_F(EventWatchTest, EventsNoViewServesAndAnOffCheckReportNothing) {
    // The count doesn't move for these names either, but they are exempt from the report.
    for (const char* name : Events::NoViewServes) EventWatch::Check(name, EventWatch::ServedCount());
    EventWatch::SetChecking(false);
    EventWatch::Check("on_nothing_at_all", EventWatch::ServedCount());
    EventWatch::SetChecking(true);
    EventWatch::SetReport({});
    EventWatch::Check("on_nothing_at_all", EventWatch::ServedCount());  // no report set: nothing to tell
    EXPECT_TRUE(reported.empty());
}

}  // namespace
