/*
 * Limits requests with one token bucket per address. Allow refills the bucket for the time passed,
 * then takes one token or refuses; RetryAfter reads the same bucket to tell how long the wait is.
 * One mutex guards the map, and Refill and Prune rely on their caller holding it.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <stdexcept>

namespace VantelServer {

RateLimiter::RateLimiter(double rate, double size, size_t addresses)
    : perSecond(rate), burst(size), maxAddresses(std::max<size_t>(addresses, 1)) {
    if (rate < 0 || (rate > 0 && size < 1)) {
        throw std::invalid_argument("rate limit needs a rate >= 0 and a burst of at least 1 request");
    }
}

void RateLimiter::Refill(Bucket& bucket, Clock::time_point now) const {
    // A time at or before the last refill changes nothing, so the same interval is not credited
    // twice.
    if (now > bucket.last) {
        const double seconds = std::chrono::duration<double>(now - bucket.last).count();
        bucket.tokens = std::min(burst, bucket.tokens + seconds * perSecond);
        bucket.last = now;
    }
}

void RateLimiter::Prune(Clock::time_point now) {
    for (auto it = buckets.begin(); it != buckets.end();) {
        Refill(it->second, now);
        // A full bucket equals a newly created one, so dropping it forgets no usage.
        it = it->second.tokens >= burst ? buckets.erase(it) : std::next(it);
    }
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (!Enabled()) {
        return true;
    }
    std::lock_guard lock(mutex);
    auto it = buckets.find(address);
    if (it == buckets.end()) {
        if (buckets.size() >= maxAddresses) {
            Prune(now);
        }
        if (buckets.size() >= maxAddresses) {
            // Every tracked address is busy: refuse newcomers rather than
            // grow without bound or reset someone's bucket.
            return false;
        }
        it = buckets.emplace(address, Bucket{burst, now}).first;
    }
    Bucket& bucket = it->second;
    Refill(bucket, now);
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

double RateLimiter::RetryAfter(const std::string& address, Clock::time_point now) {
    if (!Enabled()) {
        return 0;
    }
    std::lock_guard lock(mutex);
    auto it = buckets.find(address);
    if (it == buckets.end()) {
        return 0;
    }
    Refill(it->second, now);
    // With 0.4 tokens left and 10 per second, the wait is 0.6 / 10 = 0.06 seconds.
    return it->second.tokens >= 1 ? 0 : (1 - it->second.tokens) / perSecond;
}

size_t RateLimiter::TrackedAddresses() {
    std::lock_guard lock(mutex);
    return buckets.size();
}

}  // namespace VantelServer
