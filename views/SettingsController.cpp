#include "views/SettingsController.h"

#include "account/MainSettings.h"
#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"

#include <cmath>
#include <utility>

void SettingsController::Awake() {
    Initialization();
    links.ConnectClicks(
        buttons,
        [this](ZoltSimpleButton& sender, SimpleButtonEventArgs&) {
            RaiseResult("button", {ScreenLinks::Lower(ScreenLinks::NameOf(sender))});
        },
        ScreenLinks::Describe(TypeName(), gameObject()));
    const std::pair<Engine::Ref<SimpleSlider>*, const char*> volumes[] = {{&sliderMusic, "volume_music"},
                                                                          {&sliderSound, "volume_sound"}};
    for (const auto& [slider, result] : volumes) {
        SimpleSlider* own = slider->Get();
        if (own == nullptr) continue;
        const std::string name = result;
        sliders.list.push_back(own->OnValueChanged.Connect([this, name](SimpleSlider& sender, SimpleButtonEventArgs&) {
            RaiseResult(name, {static_cast<int32_t>(std::lround(sender.Value() * 100.0f))});
        }));
    }
}

void SettingsController::Show(const Logic::Args& args) {
    RefrechState();
    MessageMovement::Show(args);
}

void SettingsController::Hide(const Logic::Args& args) { MessageMovement::Hide(args); }

void SettingsController::RefrechState() {
    if (Engine::TextMesh* music = meshMusicState.Get())
        music->text = MainSettings::Music() ? GameTexts::textMusicOn : GameTexts::textMusicOff;
    if (Engine::TextMesh* moves = meshMovesState.Get()) {
        if (MainSettings::CardMoves())
            moves->text = GameTexts::textMove;
        else if (MainSettings::CardClick())
            moves->text = GameTexts::textClick;
        else
            moves->text = GameTexts::textDoubleClick;
    }
    if (Engine::TextMesh* level = meshLevelState.Get()) {
        // "textLevelRelaxed", "textLevelSharp", "textLevelMaster"; the level's
        // own name when the language file has no text for it.
        const std::string name(VantelConsole::RobotLevelName(MainSettings::Level()));
        const std::string text = TextManager::GetString("textLevel" + name);
        level->text = text.empty() || text == "textLevel" + name ? name : text;
    }
    if (Engine::TextMesh* pace = meshPaceState.Get())
        pace->text =
            TextManager::GetString(std::string("textPace") + MainSettings::PaceName(MainSettings::RobotPace()));
    if (SimpleSlider* music = sliderMusic.Get()) music->SetValue(float(MainSettings::MusicVolume()) / 100.0f);
    if (SimpleSlider* sound = sliderSound.Get()) sound->SetValue(float(MainSettings::SoundVolume()) / 100.0f);
}

const OperationTable& SettingsController::Operations() {
    static const OperationTable table =
        OperationTable::Of<SettingsController>("SettingsController", MessageMovement::Operations())
            .AddCollecting("Show", &SettingsController::Show)
            .AddCollecting("Hide", &SettingsController::Hide)
            .Add("RefrechState", &SettingsController::RefrechState);
    return table;
}
