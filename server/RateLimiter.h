#pragma once
// Token bucket per client address: each address may make `burst` requests
// at once and `perSecond` requests a second on average. A rate of 0 turns
// the limiter off. The table of addresses is bounded: when it is full, the
// addresses whose buckets have refilled are forgotten (they lose nothing).

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace VantelServer {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst, size_t maxAddresses = 100000);

    // Takes one request from the address's bucket; false when it is empty.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

    // Seconds until the address may make its next request (0 when it may now).
    double RetryAfter(const std::string& address, Clock::time_point now = Clock::now());

    bool Enabled() const { return perSecond > 0; }
    size_t TrackedAddresses();

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void Refill(Bucket& bucket, Clock::time_point now) const;
    void Prune(Clock::time_point now);

    const double perSecond;
    const double burst;
    const size_t maxAddresses;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace VantelServer
