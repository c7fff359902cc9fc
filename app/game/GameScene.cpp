// The game scene put together from its parts, the loading scene, and their
// registration.
#include "app/game/GameScene.h"

#include "app/game/FrameFit.h"
#include "app/game/GameSceneParts.h"
#include "app/game/KeyShortcuts.h"

namespace VantelGame {

std::string Names::Seat(int screenSeat) { return "Player" + std::to_string(screenSeat); }

namespace {

using namespace SceneParts;

// What both scenes start with: the card and screen pictures (each drawn once per process), and the camera, which
// shows 10 units from bottom to top over the table's dark green.
Engine::GameObject& StartScene(SceneKit& kit) {
    VantelArt::InstallCardArt();
    GameArt::Install();
    Engine::GameObject& cameraObject = kit.Object("Main Camera", nullptr, {0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = {0.02f, 0.08f, 0.05f, 1};
    return cameraObject;
}

void BuildGameScene(Engine::Scene& scene, const SceneSettings& settings) {
    SceneKit kit(scene);
    StartScene(kit).AddComponent<CameraFit>();
    kit.Object("GameInitialization").AddComponent<VantelMotion::GameInitialization>();

    kit.Object(ExternalMessage::ObjectName).AddComponent<ExternalMessage>();
    auto& texts = kit.Object("GameTextManager").AddComponent<GameTextManager>();
    texts.languageKey = StoreKeys::Language;

    Table table = MakeTable(kit);
    MakeCurtain(kit);
    MakeMessageBox(kit);
    MakeSaveNotice(kit);
    MakeGameMenu(kit, *table.menuButton);
    MakeHintButton(kit);
    MakeLobby(kit);
    MakeSelectGame(kit);
    MakeSettings(kit);
    MakeRules(kit);
    MakeRecords(kit);
    MakeTopScore(kit);
    MakeCreditsTable(kit);
    MakePlayerPicture(kit);

    // Keyboard play: a focus over the buttons of the screen shown and the player's cards.
    auto& focus = kit.Object("KeyboardFocus").AddComponent<VantelMotion::KeyboardFocus>();
    focus.hand = &table.seats[0]->gameObject();
    for (VantelMotion::ZoltSimpleButton* mat : table.mats) focus.table.emplace_back(mat);
    // The overlays over the table take the focus while they are shown.
    for (const char* dialog : {Names::MessageBox, Names::GameMenu, Names::Credits})
        focus.dialogs.emplace_back(scene.Find(dialog));
    // Where the focus goes first on each screen: the button a player most likely wants.
    const std::pair<const char*, const char*> firstChoices[] = {{Names::Lobby, "new_game"},
                                                                {Names::SelectGame, "seven"},
                                                                {Names::MessageBox, Names::MessageClose},
                                                                {Names::GameMenu, "close"},
                                                                {Names::Credits, Names::CreditsToLobby},
                                                                {Names::Settings, "music"},
                                                                {Names::Records, "local"},
                                                                {Names::TopScore, "close"},
                                                                {Names::Rules, "close"}};
    for (const auto& [screen, button] : firstChoices) {
        if (Engine::GameObject* panel = scene.Find(screen))
            for (VantelMotion::ZoltSimpleButton* candidate :
                 panel->GetComponentsInChildren<VantelMotion::ZoltSimpleButton>(true))
                if (candidate->gameObject().name == button) {
                    focus.firstChoice.emplace_back(candidate);
                    break;
                }
    }
    for (const KeyShortcut& shortcut : KeyShortcuts)
        focus.shortcuts.push_back({shortcut.key, shortcut.button, shortcut.screen});
    kit.Object("Music").AddComponent<VantelViews::BackgroundMusic>();

    // The chosen card design and table colour, on everything that shows them.
    Engine::GameObject& themeObject = kit.Object("Theme");
    auto& theme = themeObject.AddComponent<VantelViews::ThemeController>();
    theme.cards = kit.themedCards;
    theme.felt = kit.felt;
    for (const std::string& suffix : Logic::Vantel::BgSuffixes())
        theme.feltSprites.push_back({suffix, GameArt::FeltOf(suffix)});
    theme.boardMarks = kit.boardMarks;
    theme.tableMarks = kit.tableMarks;
    themeObject.AddComponent<VantelBridge::ThemeAssigner>();

    kit.Object("GameUnit").AddComponent<VantelBridge::GameUnitAssigner>();
    // The score service, at the address stored under "score_server" (none: nothing is sent).
    AddScoreClient(kit.Object("ScoreClient"));
    Engine::GameObject& entry = kit.Object(Names::Entry);
    entry.AddComponent<VantelBridge::GameMainLogic>(
        [](VantelBridge::GameMainLogic& host) { return Logic::Vantel::MakeVantelController(&host, "default"); });
    if (settings.autoplay) {
        auto& pilot = entry.AddComponent<Autopilot>();
        pilot.interval = settings.autoplayInterval;
        pilot.menuAction = settings.autoplayMenu;
    }
    texts.meshes = kit.translated;
}

// Switches a picture on once the first frame has been shown: the loading
// screen's first frame stays cheap (no backdrop to paint and stretch), and
// the backdrop comes during the loading pause.
class ShowAfterFirstFrame : public Engine::Component {
public:
    ENGINE_COMPONENT(ShowAfterFirstFrame)
    Engine::Ref<Engine::SpriteRenderer> picture;
    void Start() override { StartRoutine(Show()); }

private:
    Engine::Routine Show() {
        co_await Engine::WaitForEndOfFrame{};
        if (auto* shown = picture.Get()) shown->enabled = true;
    }
};

void BuildLoadingScene(Engine::Scene& scene) {
    SceneKit kit(scene);
    StartScene(kit);
    // The lobby's backdrop and frame: the game scene shows the same pictures, so they are
    // painted and prepared once for both.
    Engine::SpriteRenderer& backdrop = kit.Picture("Backdrop", nullptr, {0, 0, 1}, GameArt::CoverPlain, 0);
    kit.Picture("Frame", nullptr, {0, 0, 0.99f}, GameArt::CoverFrame, 0)
        .gameObject()
        .AddComponent<FrameFit>()
        .backdrop = &backdrop;
    backdrop.enabled = false;
    kit.Object("Show Backdrop").AddComponent<ShowAfterFirstFrame>().picture = backdrop;
    kit.LiteralText("Title", nullptr, {0, 0.9f, 0}, "Vantel", 1, TextStyleOf(1.3f, Palette::Gold, true));
    kit.Picture("Emblem", nullptr, {0, -0.5f, 0}, GameArt::Emblem, 1);
    kit.TranslatedText("Loading", nullptr, {0, -2.2f, 0}, "labelLoading", 1, TextStyleOf(0.34f, Palette::Muted));
    auto& texts = kit.Object("GameTextManager").AddComponent<GameTextManager>();
    texts.languageKey = StoreKeys::Language;
    texts.meshes = kit.translated;
    kit.Object("LoadingScene").AddComponent<LoadingSceneScript>();
}

}  // namespace

void RegisterScenes(const SceneSettings& settings) {
    Engine::SceneManager::Register("LoadingScene", [](Engine::Scene& scene) { BuildLoadingScene(scene); });
    Engine::SceneManager::Register("GameScene", [settings](Engine::Scene& scene) { BuildGameScene(scene, settings); });
}

}  // namespace VantelGame
