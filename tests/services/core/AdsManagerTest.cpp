/*
 * Drives the ad manager with a hand-set clock and a bridge that records the name of each call, so
 * that a test can tell a request that went out from one that was held back. The fixture drops the
 * singleton before it installs clock and bridge; the first Instance() call in a test then creates
 * a new one at time 0. Each test moves the clock, makes requests and compares the recorded calls.
 */
#include "services/core/AdsManager.h"

#include <gtest/gtest.h>

namespace {

struct AdsFixture : ::testing::Test {
    Logic::ManualClock clock;
    RecordingAdsBridge bridge;
    void SetUp() override {
        AdsManager::ResetInstance();
        AdsManager::SetClock(&clock);
        AdsManager::SetBridge(&bridge);
    }
    void TearDown() override {
        AdsManager::ResetInstance();
        AdsManager::SetClock(nullptr);
        AdsManager::SetBridge(nullptr);
    }
};

TEST_F(AdsFixture, InterstitialsAreSpacedBy45Seconds) {
    AdsManager& ads = AdsManager::Instance();  // created at 0: first allowed at 45
    clock.Set(30.0f);
    ads.OnShowInterstitial();
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_FLOAT_EQ(ads.LastIntAdTime(), 45.0f) << "a refused request does not move the next allowed time";
    // At 50 the request passes and the next allowed time becomes 95, so 60 is refused and 96
    // passes: two calls from four requests.
    clock.Set(50.0f);
    ads.OnShowInterstitial();
    clock.Set(60.0f);
    ads.OnShowInterstitial();
    clock.Set(96.0f);
    ads.OnShowInterstitial();
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"ShowAdInt", "ShowAdInt"}));
}

TEST_F(AdsFixture, InitRestartsTheSpacing) {
    AdsManager& ads = AdsManager::Instance();
    clock.Set(40.0f);
    ads.Init();  // the plug-in's receiver was set up now
    // Init at 40 moved the first allowed time from 45 to 85, so 50 is refused here. The request at
    // exactly 85 passes: the limit itself is allowed.
    clock.Set(50.0f);
    ads.OnShowInterstitial();
    EXPECT_TRUE(bridge.calls.empty());
    clock.Set(85.0f);
    ads.OnShowInterstitial();
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"ShowAdInt"});
}

TEST_F(AdsFixture, ARewardedVideoCallbackRunsAtMostOnce) {
    AdsManager& ads = AdsManager::Instance();
    std::vector<bool> results;
    ads.RewardedVideoCallBackSucc();  // nothing pending: nothing happens
    ads.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    ads.RewardedVideoCallBackSucc();
    ads.RewardedVideoCallBackSucc();
    ads.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    ads.RewardedVideoCallBackFail();
    ads.RewardedVideoCallBackSucc();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    ads.showExitPopUp();
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"ShowAdVideo", "ShowAdVideo", "showExitPopUp"}));
}

}  // namespace
