#pragma once
// Requests for full-screen advertisements. An interstitial is asked for at
// most once every 45 seconds of the game clock (the first no earlier than 45 s
// after the manager or the plug-in's message receiver was set up); a refused
// request is dropped. Nothing in the game waits for an advertisement.

#include "logic/IGameClock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The advertising plug-in as the game calls it: one static method by name, no
// arguments, no result, nothing checked.
class IAdsBridge {
public:
    virtual ~IAdsBridge() = default;
    virtual void CallStatic(const std::string& methodName) = 0;
};

// Desktop builds have no advertising plug-in: the request is logged, nothing is shown.
class DesktopAdsBridge : public IAdsBridge {
public:
    void CallStatic(const std::string& methodName) override;
};

// Keeps every call, for tests.
class RecordingAdsBridge : public IAdsBridge {
public:
    void CallStatic(const std::string& methodName) override { calls.push_back(methodName); }
    std::vector<std::string> calls;
};

class AdsManager {
public:
    static constexpr float IntervalSeconds = 45.0f;

    // The one instance; created on first use with its first allowed
    // interstitial 45 s after the clock's current time.
    static AdsManager& Instance();
    // Where requests go (the desktop bridge until set) and which clock they
    // are spaced on (a steady clock from the first use until set). Both must
    // outlive their use; pass null to restore the default.
    static void SetBridge(IAdsBridge* bridge);
    static void SetClock(const Logic::IGameClock* clock);
    // Drops the instance (for tests; the next Instance() creates a new one).
    static void ResetInstance();

    // Next interstitial allowed 45 s from now.
    void Init();
    // "ShowAdInt" when allowed (and the next one 45 s later); otherwise nothing.
    void OnShowInterstitial();
    // Keeps `success` as the pending callback (replacing any) and calls "ShowAdVideo".
    void ShowRewardedVideo(std::function<void(bool)> success);
    // The pending callback, if any, is called once with true / false and cleared.
    void RewardedVideoCallBackSucc();
    void RewardedVideoCallBackFail();
    // Calls "showExitPopUp".
    void showExitPopUp();

    float LastIntAdTime() const { return lastIntAdTime; }

private:
    AdsManager();
    static float Now();
    static IAdsBridge& Bridge();

    std::function<void(bool)> _success;
    float lastIntAdTime = 0.0f;
};
