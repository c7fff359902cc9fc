/*
 * Passes the plug-in's two rewarded-video results on to the ad manager; the interstitial names are
 * accepted without action, and any other name returns false.
 */
#include "services/ExternalMessage.h"

#include "services/core/AdsManager.h"

void ExternalMessage::Awake() { AdsManager::Instance().Init(); }

bool ExternalMessage::OnMessage(std::string_view name) {
    if (name == "videoCallBack") {
        AdsManager::Instance().RewardedVideoCallBackSucc();
        return true;
    }
    if (name == "videoCallBackFail") {
        AdsManager::Instance().RewardedVideoCallBackFail();
        return true;
    }
    return name == "interstitialAdCallBack" || name == "interstitialAdBackFail";
}
