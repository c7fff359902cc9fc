/*
 * Shows the stored settings on the panel and reports the player's changes as results, without
 * storing anything itself. Awake subscribes to the buttons and the volume sliders; RefrechState
 * reads MainSettings and writes the texts and slider positions. Whoever changes a setting while
 * the panel is open has to call RefrechState for it to appear, since otherwise only Show does so.
 */
#include "views/SettingsController.h"

#include "account/MainSettings.h"
#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"

#include <cmath>
#include <utility>

namespace VantelViews {

void SettingsController::Awake() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            // Lowered so that the scene name's case does not matter: an object named "Music"
            // reports "music".
            RaiseResult("button", {ScreenLinks::Lower(ScreenLinks::NameOf(sender))});
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
    const std::pair<Engine::Ref<VantelMotion::SimpleSlider>*, const char*> volumes[] = {{&sliderMusic, "volume_music"},
                                                                                        {&sliderSound, "volume_sound"}};
    for (const auto& [slider, result] : volumes) {
        VantelMotion::SimpleSlider* own = slider->Get();
        // The sliders are optional, so an unset one is skipped without a warning, unlike a button.
        if (own == nullptr) continue;
        // The handler runs long after this loop has ended, so it captures its own copy of the
        // result name.
        const std::string name = result;
        sliders.list.push_back(own->OnValueChanged.Connect(
            [this, name](VantelMotion::SimpleSlider& sender, VantelMotion::SimpleButtonEventArgs&) {
                // Rounds to the nearest percent: a slider at 0.456 reports 46, where a plain cast
                // would give 45.
                RaiseResult(name, {static_cast<int32_t>(std::lround(sender.Value() * 100.0f))});
            }));
    }
}

void SettingsController::Show(const Logic::Args& args) {
    // Refreshed before the movement starts, so the panel does not slide in with old texts.
    RefrechState();
    VantelMotion::MessageMovement::Show(args);
}

void SettingsController::Hide(const Logic::Args& args) { VantelMotion::MessageMovement::Hide(args); }

void SettingsController::RefrechState() {
    if (Engine::TextMesh* music = meshMusicState.Get())
        music->text = VantelAccount::MainSettings::Music() ? GameTexts::textMusicOn : GameTexts::textMusicOff;
    if (Engine::TextMesh* moves = meshMovesState.Get()) {
        // The order decides: when card moves are on, the click setting is not even read.
        if (VantelAccount::MainSettings::CardMoves())
            moves->text = GameTexts::textMove;
        else if (VantelAccount::MainSettings::CardClick())
            moves->text = GameTexts::textClick;
        else
            moves->text = GameTexts::textDoubleClick;
    }
    if (Engine::TextMesh* level = meshLevelState.Get()) {
        // "textLevelRelaxed", "textLevelSharp", "textLevelMaster"; the level's
        // own name when the language file has no text for it.
        const std::string name(VantelConsole::RobotLevelName(VantelAccount::MainSettings::Level()));
        const std::string text = TextManager::GetString("textLevel" + name);
        // An empty text and the key handed back both count as missing: "textLevelSharp" returned
        // for itself shows "Sharp".
        level->text = text.empty() || text == "textLevel" + name ? name : text;
    }
    if (Engine::TextMesh* pace = meshPaceState.Get())
        pace->text = TextManager::GetString(
            std::string("textPace") + VantelAccount::MainSettings::PaceName(VantelAccount::MainSettings::RobotPace()));
    // The inverse of the scaling in the slider handler: a stored 70 puts the slider at 0.7.
    if (VantelMotion::SimpleSlider* music = sliderMusic.Get())
        music->SetValue(float(VantelAccount::MainSettings::MusicVolume()) / 100.0f);
    if (VantelMotion::SimpleSlider* sound = sliderSound.Get())
        sound->SetValue(float(VantelAccount::MainSettings::SoundVolume()) / 100.0f);
}

const VantelBridge::OperationTable& SettingsController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<SettingsController>("SettingsController",
                                                             VantelMotion::MessageMovement::Operations())
            .AddCollecting("Show", &SettingsController::Show)
            .AddCollecting("Hide", &SettingsController::Hide)
            .Add("RefrechState", &SettingsController::RefrechState);
    return table;
}

}  // namespace VantelViews
