#pragma once
// ExternalMessage: the scene component the advertising plug-in calls back by
// method name (GameObject::SendMessage). When it is created it makes sure the
// ad manager exists and allows the first interstitial no earlier than 45 s
// from then.
//
//   "videoCallBack"           the pending rewarded-video callback with true
//   "videoCallBackFail"       ... with false
//   "interstitialAdCallBack"  nothing
//   "interstitialAdBackFail"  nothing
//
// The engine has no objects that outlive a scene; the game keeps this
// component in its one long-lived scene, the game scene.

#include <string_view>

#include "engine/Component.h"

class ExternalMessage : public Engine::Component {
public:
    ENGINE_COMPONENT(ExternalMessage)

    // The name of the scene object the plug-in addresses.
    static constexpr const char* ObjectName = "ExternalMessage";

    void Awake() override;
    bool OnMessage(std::string_view name) override;
};
