/*
 * Drives the real game from a test, frame by frame. SetUp installs the engine services and opens
 * an application on the temp folder; Start then writes the settings into that application's store
 * and loads the loading scene, so it has to come after any Reopen. The waiting helpers and the
 * gestures step through OneFrame, which lets everyFrame see the frames inside a gesture too.
 * Gestures turn world positions into screen points and script the pointer there. Scene objects are
 * looked up by name on each call, so no pointer to them is kept here between calls.
 */
#include "GameTestSupport.h"

#include <algorithm>
#include <set>

#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "model/Utils.h"
#include "services/EngineServices.h"
#include "services/core/AdsManager.h"
#include "views/CardOrvia.h"
#include "views/Digital.h"
#include "views/PlayerController.h"

namespace GameTesting {

// The names become part of gtest parameter names and screenshot file names, so they keep to
// letters and underscores.
std::string ModeName(CardMode mode) {
    switch (mode) {
        case CardMode::Click: return "click";
        case CardMode::DoubleClick: return "double_click";
        case CardMode::Drag: return "drag";
    }
    return "?";
}

void GameTest::SetUp() {
    dataDir = tempFolder->Path();
    std::filesystem::create_directories(VANTEL_ARTIFACT_DIR);

    // The ads singleton is dropped before and after each test, so no test inherits the instance of
    // the one before it in the same process.
    AdsManager::ResetInstance();
    EngineServices::Install();
    VantelGame::RegisterScenes();
    Reopen(dataDir);
}

// dataDir is not changed here. A test that moves to another folder has to set it as well if
// TearDown is to remove that folder.
void GameTest::Reopen(const std::filesystem::path& folder, int width, int height, bool window) {
    Engine::AppConfig config = OffscreenConfig(FrameTime, width, height);
    config.mode = window ? Engine::AppConfig::Mode::Window : Engine::AppConfig::Mode::Offscreen;
    config.fitWindow = window;
    config.maxFps = 0;  // no pacing sleep in a test
    config.dataFolder = folder.string();
    config.assetsRoot = std::string(VANTEL_SOURCE_DIR) + "/assets";
    Open(config);
}

void GameTest::TearDown() {
    // The application goes first, while the services that SetUp installed are still in place for
    // whatever its objects do on their way out.
    app.reset();
    EngineServices::Uninstall();
    AdsManager::ResetInstance();
    // Only a folder the test moved to is removed here. The error_code overload keeps a failed
    // removal from throwing out of TearDown.
    if (dataDir != tempFolder->Path()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
}

void GameTest::Start(CardMode mode, bool tutorial, unsigned seed) {
    Engine::KeyValueStore& store = app->store();
    // All three keys are written, so exactly one mode is on whatever the store held before.
    // DoubleClick, for example, gives -1, 1 and -1.
    store.SetInt(StoreKeys::CardClick, mode == CardMode::Click ? 1 : -1);
    store.SetInt(StoreKeys::CardDoubleClick, mode == CardMode::DoubleClick ? 1 : -1);
    store.SetInt(StoreKeys::CardMoves, mode == CardMode::Drag ? 1 : -1);
    store.SetInt(StoreKeys::Music, -1);
    // With `tutorial` set the key is left alone, not cleared: a store that already marks the
    // tutorial as seen keeps that mark.
    if (!tutorial) store.SetInt(StoreKeys::Tutorial, 1);
    store.Save();
    // Seeding comes before the load, so that random numbers drawn while the scene loads already
    // follow from the seed.
    Utils::Seed(seed);
    app->LoadSceneNow("LoadingScene");
}

// Without a scene, or with one that holds no GameMainLogic, the result is an empty string, so a
// wait for a named state just goes on.
std::string GameTest::State() const {
    Engine::Scene* scene = app->scene();
    if (scene == nullptr) return {};
    auto* entry = scene->FindObjectOfType<VantelBridge::GameMainLogic>();
    return entry ? entry->ActiveStateName() : std::string();
}

void GameTest::Frames(int n) {
    for (int i = 0; i < n && !app->QuitRequested(); ++i) OneFrame();
}

void GameTest::OneFrame() {
    app->Step();
    if (everyFrame) everyFrame();
}

// `done` is asked before each frame and once more after the last: a limit of 20 means at most 20
// frames (0.625 s of game time) and 21 calls. A condition that already holds costs no frame.
// `done` may step frames or tap by itself.
bool GameTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        OneFrame();
    }
    return done();
}

bool GameTest::StepUntilState(const std::string& state, int maxFrames) {
    return StepUntil([&] { return State() == state; }, maxFrames);
}

Engine::GameObject* GameTest::Find(const std::string& name) const {
    return app->scene() ? app->scene()->Find(name) : nullptr;
}

float GameTest::Foreground() const {
    Engine::GameObject* layer = Require(VantelGame::Names::Curtain).FindChild("Foreground");
    return layer->GetComponent<Engine::SpriteRenderer>()->color.a;
}

void GameTest::Reach(const std::string& state) {
    ASSERT_TRUE(StepUntilState(state, 600)) << "still in " << State();
    // The comparison is with exactly 0, so a curtain still at 0.01 counts as down.
    ASSERT_TRUE(StepUntil([&] { return Foreground() == 0; }, 600));
}

// Throws instead of returning null, so callers can use the result unchecked and the failure names
// the object that was not found.
Engine::GameObject& GameTest::Require(const std::string& name) const {
    Engine::GameObject* object = Find(name);
    if (object == nullptr) throw std::runtime_error("the scene has no object named '" + name + "'");
    return *object;
}

Engine::Vector2 GameTest::ScreenOf(Engine::Vector3 world) const {
    Engine::Camera* camera = Engine::Camera::Main();
    EXPECT_NE(camera, nullptr);
    if (camera == nullptr) return {};
    const Engine::Vector2 screen = camera->WorldToScreenPoint(world);
    // The right and bottom edges are outside: on a screen 1280 wide, x = 1279 passes and x = 1280
    // fails.
    EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x < Engine::Screen::Width() &&
                screen.y < Engine::Screen::Height())
        << "(" << world.x << ", " << world.y << ") is off screen";
    return screen;
}

// Frames are stepped between press and release so that the two fall in different frames. A tap
// takes four frames, 0.125 s.
void GameTest::TapAt(Engine::Vector2 screen) {
    app->ScriptPointerMove(screen);
    app->ScriptPointerDown(screen);
    Frames(2);
    app->ScriptPointerUp(screen);
    Frames(2);
}

void GameTest::Tap(const std::string& objectName) { TapAt(ScreenOf(Require(objectName).transform().position())); }

void GameTest::DragFromTo(Engine::Vector2 from, Engine::Vector2 to, int steps) {
    app->ScriptPointerMove(from);
    app->ScriptPointerDown(from);
    Frames(2);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the last move reaches `to` before the release. With 6
        // steps a drag of 300 pixels moves 50 per frame.
        const float t = float(i) / float(steps);
        app->ScriptPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frames(1);
    }
    app->ScriptPointerUp(to);
    Frames(2);
}

VantelViews::PlayerController& GameTest::Seat(int screenSeat) const {
    auto* seat = Require(VantelGame::Names::Seat(screenSeat)).GetComponent<VantelViews::PlayerController>();
    if (seat == nullptr) throw std::runtime_error("seat object without a PlayerController");
    return *seat;
}

// Cards come in the order of the hand, so front() is the first playable one. The pointers belong
// to the scene: ask again once frames have run.
std::vector<VantelViews::CardOrvia*> GameTest::PlayableCards() const {
    std::vector<VantelViews::CardOrvia*> out;
    const VantelViews::PlayerController& seat = Seat(0);
    for (VantelViews::CardOrvia* card : seat.Hand()) {
        VantelMotion::ZoltSimpleButton* button = card->SimpleButton.Get();
        // Once its shade has settled, as a player taps what they see.
        if (!seat.IsDimmed(card->gameObject()) && !card->FadeRunning() && button != nullptr && button->Enabled())
            out.push_back(card);
    }
    return out;
}

namespace {
// Reads the number as displayed, not the one in the game's logic. std::stoi throws when the text
// does not start with a number.
int Number(const Engine::GameObject& object) {
    auto* digits = object.GetComponent<VantelViews::Digital>();
    if (digits == nullptr) throw std::runtime_error("'" + object.name + "' is not a counter");
    return std::stoi(digits->Text());
}
}  // namespace

int GameTest::SeatCredits(int screenSeat) const {
    Engine::GameObject* credits = Seat(screenSeat).gameObject().FindChild("Credits");
    if (credits == nullptr) throw std::runtime_error("seat without a credit counter");
    return Number(*credits);
}

int GameTest::BankCredits() const {
    Engine::GameObject* value = Require(VantelGame::Names::Bank).FindChild("Value");
    if (value == nullptr) throw std::runtime_error("bank without a counter");
    return Number(*value);
}

// Compares x and y to within 0.001 world units and ignores z, so a panel still sliding is not yet
// shown. A panel without its marker object makes Require throw.
bool GameTest::PanelShown(const std::string& name) const {
    const Engine::Vector3 at = Require(name).transform().position();
    const Engine::Vector3 shown = Require(name + "Shown").transform().position();
    return std::abs(at.x - shown.x) < 1e-3f && std::abs(at.y - shown.y) < 1e-3f;
}

void GameTest::Screenshot(const std::string& name) {
    const std::string path = std::string(VANTEL_ARTIFACT_DIR) + "/" + name + ".png";
    app->SaveScreenshot(path);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // A picture of the game has many colours; a blank or failed frame has one.
    const Engine::Image shot = app->Capture();
    // Every seventh pixel each way is enough: a 1280x720 picture gives 183 x 103 = 18849 samples.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7) {
            const Engine::Pixel p = shot.GetPixel(x, y);
            // Packs red, green and blue into one number and leaves alpha out, so (1, 2, 3) becomes
            // 0x010203.
            colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 50u) << name << " looks blank";
}

}  // namespace GameTesting
