#pragma once
// SettingsController: the settings panel that shows the music switch and the card input mode and
// slides in and out (MessageMovement). Served by SettingsAssigner.
//
//   Show(args)      RefrechState(), then slides in (already shown: only the texts are refreshed)
//   Hide(args)      slides out
//   RefrechState()  meshMusicState := textMusicOn / textMusicOff after the music switch;
//                   meshMovesState := textMove when cards are dragged, otherwise textClick when
//                   a single tap plays a card, otherwise textDoubleClick;
//                   meshLevelState := the text of the robots' level (textLevelRelaxed, ...)
// Result: a click of one of `buttons` raises "button" [the button's scene object name in lower
// case]. The states act on "music", "moves", "level", "account", "close".
//
// The scene sets: positionHide / positionShow (markers; the panel starts hidden),
// meshMusicState, meshMovesState, meshLevelState, buttons; optionally timeoutShow / timeoutHide.

#include <vector>

#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/MessageMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

class SettingsController : public MessageMovement {
public:
    ENGINE_COMPONENT(SettingsController)

    Engine::Ref<Engine::TextMesh> meshMusicState;
    Engine::Ref<Engine::TextMesh> meshMovesState;
    Engine::Ref<Engine::TextMesh> meshLevelState;  // optional: how the robots play
    std::vector<Engine::Ref<ZoltSimpleButton>> buttons;

    void Awake() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void RefrechState();

    static const OperationTable& Operations();
    const OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};
