#pragma once
// SettingsController: the settings panel that shows the music switch and the card input mode and
// slides in and out (MessageMovement). Served by SettingsAssigner.
//
//   Show(args)      RefrechState(), then slides in (already shown: only the texts are refreshed)
//   Hide(args)      slides out
//   RefrechState()  meshMusicState := textMusicOn / textMusicOff after the music switch;
//                   meshMovesState := textMove when cards are dragged, otherwise textClick when
//                   a single tap plays a card, otherwise textDoubleClick;
//                   meshLevelState := the text of the robots' level (textLevelRelaxed, ...);
//                   meshPaceState := the text of the robots' pace (textPaceNormal, ...);
//                   sliderMusic / sliderSound := the stored volumes
// Results: a click of one of `buttons` raises "button" [the button's scene object name in lower
// case]; the states act on "music", "moves", "level", "pace", "account", "close" and the theme
// choices. A volume the player sets on a slider raises "volume_music" or "volume_sound"
// [percent (int) 0..100].
//
// The scene sets: positionHide / positionShow (markers; the panel starts hidden),
// meshMusicState, meshMovesState, meshLevelState, meshPaceState, sliderMusic, sliderSound, buttons;
// optionally timeoutShow / timeoutHide.

#include <vector>

#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/MessageMovement.h"
#include "motion/SimpleSlider.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class SettingsController : public VantelMotion::MessageMovement {
public:
    ENGINE_COMPONENT(SettingsController)

    Engine::Ref<Engine::TextMesh> meshMusicState;
    Engine::Ref<Engine::TextMesh> meshMovesState;
    Engine::Ref<Engine::TextMesh> meshLevelState;         // optional: how the robots play
    Engine::Ref<Engine::TextMesh> meshPaceState;          // optional: how fast they play
    Engine::Ref<VantelMotion::SimpleSlider> sliderMusic;  // optional
    Engine::Ref<VantelMotion::SimpleSlider> sliderSound;  // optional
    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;

    void Awake() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void RefrechState();

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
    // The sliders' subscriptions; a clone subscribes anew in its own Awake.
    struct SliderLinks {
        std::vector<VantelMotion::ButtonEvent<VantelMotion::SimpleSlider>::Subscription> list;
        SliderLinks() = default;
        SliderLinks(const SliderLinks&) {}
        SliderLinks& operator=(const SliderLinks&) {
            list.clear();
            return *this;
        }
    };
    SliderLinks sliders;
};

}  // namespace VantelViews
