#pragma once
// What the parts of the game scene's builder share: the drawing orders and
// depths, the panels' places, small helpers, and one builder per part of the
// scene (the table in GameTable.cpp, the overlays in GameOverlays.cpp, the
// menu screens in GameScreens.cpp), put together by BuildGameScene.

#include <memory>
#include <string>
#include <vector>
#include "app/game/GameScene.h"
#include "app/game/Autopilot.h"
#include "app/game/SaveNotice.h"
#include "app/game/ButtonPanel.h"
#include "app/game/FrameFit.h"
#include "app/game/HintGate.h"
#include "app/game/CameraFit.h"
#include "app/game/GameArt.h"
#include "app/game/PassNotice.h"
#include "app/game/RulesColumns.h"
#include "app/game/SceneKit.h"
#include "app/game/TemplateSwitch.h"
#include "bridge/CurtainAssigner.h"
#include "bridge/DeckAssigner.h"
#include "bridge/FieldAssigner.h"
#include "bridge/GameMainLogic.h"
#include "bridge/GameMenuAssigner.h"
#include "bridge/GameUnitAssigner.h"
#include "bridge/GameplayAssigner.h"
#include "bridge/LobbyAssigner.h"
#include "bridge/PlayerAssigner.h"
#include "bridge/ScreenPlayerAssigner.h"
#include "bridge/SelectGameAssigner.h"
#include "bridge/SettingsAssigner.h"
#include "bridge/ThemeAssigner.h"
#include "bridge/UniversalAssigner.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "motion/GameInitialization.h"
#include "motion/KeyboardFocus.h"
#include "motion/SimpleTextMesh.h"
#include "motion/SmoothMovement.h"
#include "motion/TextFit.h"
#include "motion/TransformAnchor.h"
#include "services/ExternalMessage.h"
#include "services/GameTextManager.h"
#include "services/LoadingSceneScript.h"
#include "services/TutorialManager.h"
#include "services/score/ScoreClient.h"
#include "states/VantelStates.h"
#include "views/Avatars.h"
#include "views/BackgroundMusic.h"
#include "views/BankController.h"
#include "views/CardOrvia.h"
#include "views/CurtainController.h"
#include "views/DeckController.h"
#include "views/Digital.h"
#include "views/FieldController.h"
#include "views/GameMenuController.h"
#include "views/SmallMessage.h"
#include "views/GameplayController.h"
#include "views/LobbyController.h"
#include "views/MessageController.h"
#include "views/PlayerController.h"
#include "views/ScreenPlayerController.h"
#include "views/SelectGameController.h"
#include "views/SettingsController.h"
#include "views/ThemeController.h"
#include "views/TimerController.h"
#include "views/art/CardArt.h"
#include "views/art/CardArtLibrary.h"
#include "bridge/RecordsAssigner.h"
#include "bridge/TableCreditsAssigner.h"
#include "bridge/TopScoreAssigner.h"
#include "views/PlayerNameEditor.h"
#include "views/RecordsController.h"
#include "views/StatisticPlayer.h"
#include "views/TableCreditsController.h"
#include "views/TopScoreController.h"
#include "logic/EventNames.h"

namespace VantelGame::SceneParts {

using Engine::Vector3;
using Style = SceneKit::TextStyle;

// Sorting orders (see the header).
constexpr int OrderFelt = 0;
constexpr int OrderMat = 1;
constexpr int OrderGlow = 5;
constexpr int OrderCards = 10;
constexpr int OrderTableText = 20;
constexpr int OrderCover = 50;
constexpr int OrderCurtainBack = 100;
constexpr int OrderScreens = 200;
constexpr int OrderOverlay = 240;
constexpr int OrderHint = 300;
constexpr int OrderCurtainFore = 1000;

// Depths: colliders of what is drawn on top lie nearer to the camera (smaller z).
constexpr float DepthFelt = 5;
constexpr float DepthMat = 3;
constexpr float DepthField = 1;
constexpr float DepthScreens = -5;
constexpr float DepthOverlay = -6;
constexpr float DepthHint = -7;

// Where panels wait while they are not shown: far above the screen.
constexpr float HiddenY = 40;

inline Style TextStyleOf(float size, Engine::Color color = Palette::Cream, bool bold = false,
                         Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter,
                         Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
    Style s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    s.anchor = anchor;
    s.alignment = alignment;
    return s;
}

inline Engine::GameObject& SoundObject(SceneKit& kit, const std::string& name, Engine::GameObject* parent,
                                       const std::shared_ptr<Engine::AudioClip>& clip, float volume = 0.8f) {
    Engine::GameObject& object = kit.Object(name, parent);
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.clip = clip;
    source.volume = volume;
    return object;
}

// Keeps `object` at a screen edge: its world coordinate on that side is the
// edge's plus `offset` (negative to the left and down).
inline void Anchor(Engine::GameObject& object, VantelMotion::SideAnchor side, float offset) {
    auto& anchor = object.AddComponent<VantelMotion::TransformAnchor>();
    anchor.anchor = side;
    if (side == VantelMotion::SideAnchor::Left || side == VantelMotion::SideAnchor::Right) {
        anchor.correctionVector = {offset, 0, 0};
    } else {
        anchor.correctionVector = {0, offset, 0};
    }
}

// A panel's two places: a marker where it is shown and one far above.
struct Places {
    Engine::GameObject* hide;
    Engine::GameObject* show;
};
inline Places PanelPlaces(SceneKit& kit, const std::string& name, Vector3 shown) {
    Engine::GameObject& hide = kit.Marker(name + "Hidden", nullptr, {shown.x, HiddenY, shown.z});
    Engine::GameObject& show = kit.Marker(name + "Shown", nullptr, shown);
    return {&hide, &show};
}
// A panel that slides between its two places: its object, named `name`, starts where it waits.
struct SlidingPanel {
    Places places;
    Engine::GameObject& object;
};
inline SlidingPanel MakeSlidingPanel(SceneKit& kit, const std::string& name, Vector3 shown) {
    const Places places = PanelPlaces(kit, name, shown);
    return {places, kit.Object(name, nullptr, places.hide->transform().localPosition)};
}

// A box with a line of text and an OK button that slides between its two places: the message box and the notices
// at the top of the screen. What differs between them is its look.
struct NoticeBoxLook {
    Vector3 shown;  // where the box stands while shown (it waits far above)
    Engine::Vector2 size;
    int order;                        // of the panel; its texts draw at order + 1, its button at order + 2
    const char* captionId = nullptr;  // a caption (a language id) over the line, or none
    Vector3 captionAt{};
    Vector3 textAt;  // the line, which the box's view sets
    float textSize;
    float textMaxWidth = 0;  // a longer line is drawn smaller (0: never)
    Vector3 okAt;
    Engine::Vector2 okSize{1.6f, 0.7f};
    float okTextSize = 0.3f;
};
struct NoticeBox {
    Places places;
    Engine::GameObject* box;
    Engine::TextMesh* caption;  // null without a caption
    Engine::TextMesh* text;
    VantelMotion::ZoltSimpleButton* ok;
};
// The box is named `name`, its button `okName` (the names the states and the views see).
NoticeBox MakeNoticeBox(SceneKit& kit, const std::string& name, const std::string& okName, const NoticeBoxLook& look);
// A notice box shown by a SmallMessage view (on its own object).
VantelViews::SmallMessage& MakeSmallNotice(SceneKit& kit, const std::string& name, const std::string& okName,
                                           const NoticeBoxLook& look);

// ---------------------------------------------------------------- the builders

struct Table {
    VantelViews::CardOrvia* cardTemplate = nullptr;
    std::vector<VantelViews::PlayerController*> seats;  // screen order
    VantelMotion::ZoltSimpleButton* menuButton = nullptr;
    Engine::GameObject* tutorial = nullptr;
    std::vector<VantelMotion::ZoltSimpleButton*> mats;
};

Table MakeTable(SceneKit& kit);
void MakeCurtain(SceneKit& kit);
void MakeMessageBox(SceneKit& kit);
void MakeHintButton(SceneKit& kit);
void MakeSaveNotice(SceneKit& kit);
void MakeGameMenu(SceneKit& kit, VantelMotion::ZoltSimpleButton& tableMenuButton);
void MakeLobby(SceneKit& kit);
void MakeSelectGame(SceneKit& kit);
void MakeSettings(SceneKit& kit);
void MakeRules(SceneKit& kit);
void MakeRecords(SceneKit& kit);
void MakeTopScore(SceneKit& kit);
void MakeCreditsTable(SceneKit& kit);
// The progress charts: on the credits table (`table`), and a panel of the records screen
// (`screen`) in the statistics' place.
void AddGameOverChart(SceneKit& kit, Engine::GameObject& table);
void AddRecordsProgress(SceneKit& kit, Engine::GameObject& screen);
// After the table, the settings and the records: the player's picture on them.
void MakePlayerPicture(SceneKit& kit);

}  // namespace VantelGame::SceneParts
