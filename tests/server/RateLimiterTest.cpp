#include "server/RateLimiter.h"

#include <gtest/gtest.h>

using namespace VantelServer;
using namespace std::chrono_literals;

namespace {

const RateLimiter::Clock::time_point t0{};

TEST(RateLimiterTest, BurstThenSteadyRatePerAddress) {
    RateLimiter limiter(2, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("10.0.0.1", t0)) << i;
    }
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0));
    EXPECT_DOUBLE_EQ(limiter.RetryAfter("10.0.0.1", t0), 0.5);
    // Other addresses have their own bucket.
    EXPECT_TRUE(limiter.Allow("10.0.0.2", t0));

    // Two requests a second come back, and no more.
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 400ms));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + 500ms));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 500ms));
    // A long pause refills only up to the burst.
    const auto later = t0 + 1h;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("10.0.0.1", later)) << i;
    }
    EXPECT_FALSE(limiter.Allow("10.0.0.1", later));
}

TEST(RateLimiterTest, RateZeroIsOff) {
    RateLimiter limiter(0, 1);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(limiter.Allow("10.0.0.1", t0));
    }
    EXPECT_EQ(limiter.TrackedAddresses(), 0u);
    EXPECT_THROW(RateLimiter(-1, 5), std::invalid_argument);
    EXPECT_THROW(RateLimiter(5, 0), std::invalid_argument);
}

TEST(RateLimiterTest, AddressTableStaysBoundedWithoutFreeingBusyAddresses) {
    RateLimiter limiter(1, 2, 3);
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("b", t0));
    EXPECT_TRUE(limiter.Allow("c", t0));
    // Full of addresses that are still paying back: a newcomer waits.
    EXPECT_FALSE(limiter.Allow("d", t0));
    EXPECT_EQ(limiter.TrackedAddresses(), 3u);
    // Once they have refilled they are forgotten and room is made.
    EXPECT_TRUE(limiter.Allow("d", t0 + 5s));
    EXPECT_EQ(limiter.TrackedAddresses(), 1u);
    // A busy address keeps its empty bucket (a newcomer cannot reset it).
    EXPECT_TRUE(limiter.Allow("d", t0 + 5s));
    EXPECT_FALSE(limiter.Allow("d", t0 + 5s));
}

}  // namespace
