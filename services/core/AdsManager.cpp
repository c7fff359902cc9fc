/*
 * Spaces interstitial requests on a clock, holds at most one pending reward callback and passes
 * requests by name to a bridge. The instance, bridge and clock share one function-local state, so
 * the setters work before the manager exists and their values survive ResetInstance. Bridge and
 * clock are looked up at each use, so a replacement takes effect on the next call.
 */
#include "services/core/AdsManager.h"

#include "services/core/ServiceLog.h"

#include <chrono>

namespace {
// Seconds since this clock was first asked.
class SteadyClock : public Logic::IGameClock {
public:
    float Now() const override {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

struct Shared {
    std::unique_ptr<AdsManager> instance;
    IAdsBridge* bridge = nullptr;
    const Logic::IGameClock* clock = nullptr;
};

Shared& State() {
    static Shared state;
    return state;
}
}  // namespace

void DesktopAdsBridge::CallStatic(const std::string& methodName) {
    ServiceLog::Info("[AdsManager] " + methodName + " requested; no advertising on this platform");
}

AdsManager& AdsManager::Instance() {
    Shared& state = State();
    if (!state.instance) state.instance.reset(new AdsManager());
    return *state.instance;
}

void AdsManager::SetBridge(IAdsBridge* bridge) { State().bridge = bridge; }
void AdsManager::SetClock(const Logic::IGameClock* clock) { State().clock = clock; }
void AdsManager::ResetInstance() { State().instance.reset(); }

float AdsManager::Now() {
    static const SteadyClock steady;
    const Logic::IGameClock* clock = State().clock;
    return clock != nullptr ? clock->Now() : steady.Now();
}

IAdsBridge& AdsManager::Bridge() {
    static DesktopAdsBridge desktop;
    IAdsBridge* bridge = State().bridge;
    return bridge != nullptr ? *bridge : desktop;
}

// Reads the clock in force at that moment, so SetClock belongs before the first Instance(), or
// before a call of Init.
AdsManager::AdsManager() : lastIntAdTime(Now() + IntervalSeconds) {}

void AdsManager::Init() { lastIntAdTime = Now() + IntervalSeconds; }

void AdsManager::OnShowInterstitial() {
    const float now = Now();
    // lastIntAdTime is the earliest time of the next request: one granted at 50 s moves it to 95,
    // one at 94 is dropped, one at 95 passes.
    if (lastIntAdTime > now) return;
    lastIntAdTime = now + IntervalSeconds;
    Bridge().CallStatic("ShowAdInt");
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> success) {
    _success = std::move(success);
    Bridge().CallStatic("ShowAdVideo");
}

void AdsManager::RewardedVideoCallBackSucc() {
    if (!_success) return;
    auto callback = std::move(_success);
    // Emptied before the call, so a callback that starts another rewarded video keeps its new
    // pending callback.
    _success = nullptr;
    callback(true);
}

void AdsManager::RewardedVideoCallBackFail() {
    if (!_success) return;
    auto callback = std::move(_success);
    _success = nullptr;
    callback(false);
}

void AdsManager::showExitPopUp() { Bridge().CallStatic("showExitPopUp"); }
