/*
 * Drives the game in tests as a player would, by finding scene objects, tapping them at screen
 * points and sending keys and text. The fixture keeps a base configuration taken in SetUp, and
 * each restart builds a new application from it, so changes to screen size or data folder reach
 * the program only at the next restart. The playing helpers step frames until a condition holds,
 * tapping cards between checks. The free functions look at a game from outside the fixture,
 * through its store file, its saved round string or a child process.
 */
#include "E2eSupport.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "logic/VantelController.h"
#include "model/Utils.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {

namespace {

// Tests all direct children before descending, so a near match wins over one below a sibling.
// Deeper down the search goes branch by branch, and the parent itself is not tested.
Engine::GameObject* FindBelow(const Engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.children()) {
        if (child->name == name) return child.get();
    }
    for (const auto& child : parent.children()) {
        if (Engine::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

bool IsSelfOrAncestor(const Engine::GameObject* candidate, const Engine::GameObject& object) {
    for (const Engine::GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == candidate) return true;
    }
    return false;
}

}  // namespace

void E2eTest::SetUp() {
    GameTest::SetUp();
    // Must follow the base SetUp, since it copies the configuration of the application that exists
    // by then.
    baseConfig = app->config();
    std::filesystem::create_directories(std::string(VANTEL_ARTIFACT_DIR) + "/screens");
}

void E2eTest::Close() { app.reset(); }

void E2eTest::UseDataFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    dataDir = folder;
    // Empties the new folder too, so leftovers of an earlier run cannot leak into the test.
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::create_directories(dataDir);
    baseConfig.dataFolder = dataDir.string();
}

void E2eTest::Restart(float frameTime, bool autoplay, float autoplayInterval) {
    // Destroys the old application before building the next; assigning alone would construct the
    // new one while the old still had the same data folder open.
    app.reset();
    VantelGame::SceneSettings settings;
    settings.autoplay = autoplay;
    settings.autoplayInterval = autoplayInterval;
    VantelGame::RegisterScenes(settings);
    Engine::AppConfig config = baseConfig;
    // Set on the local copy only, so a frame time lasts for one restart, while a size or folder
    // stored in baseConfig carries over to later ones.
    config.fixedDeltaTime = frameTime;
    app = std::make_unique<Engine::Application>(config);
}

void E2eTest::RestartAtSize(int width, int height) {
    baseConfig.width = width;
    baseConfig.height = height;
    Restart();
}

void E2eTest::Launch(unsigned seed) {
    Utils::Seed(seed);
    app->LoadSceneNow("LoadingScene");
}

Engine::GameObject& E2eTest::ButtonOf(const std::string& screen, const std::string& button) const {
    Engine::GameObject* found = FindBelow(Require(screen), button);
    // Throws because a gtest ASSERT needs a void function, and there is no object to return a
    // reference to.
    if (found == nullptr) throw std::runtime_error("'" + screen + "' has no button '" + button + "'");
    return *found;
}

void E2eTest::Press(Engine::GameObject& object) {
    auto* collider = object.GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr) << "'" << object.name << "' takes no presses (no collider)";
    const Engine::Vector2 at = ScreenOf(collider->GetBounds().center);
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(at));
    ASSERT_TRUE(hit.has_value()) << "a press at '" << object.name << "' reaches nothing";
    // A hit on a child of the object counts as reaching it. This check doesn't stop the method, so
    // the tap below still happens after a mismatch.
    EXPECT_TRUE(IsSelfOrAncestor(&object, hit->collider->gameObject()))
        << "a press at '" << object.name << "' reaches '" << hit->collider->gameObject().name << "' instead";
    TapAt(at);
}

void E2eTest::Key(Engine::Key key) {
    app->ScriptKeyDown(key);
    // The key stays down for two frames before its release, so the press and the release fall in
    // different frames.
    Frames(2);
    app->ScriptKeyUp(key);
    Frames(2);
}

void E2eTest::Type(const std::string& text) {
    app->ScriptText(text);
    Frames(2);
}

float E2eTest::CurtainAlpha(const char* layer) const {
    Engine::GameObject* object = Require(VantelGame::Names::Curtain).FindChild(layer);
    auto* sprite = object ? object->GetComponent<Engine::SpriteRenderer>() : nullptr;
    // -1 marks a missing layer or sprite, which WaitForScreen cannot mistake for the open
    // curtain's 0.
    return sprite ? sprite->color.a : -1.0f;
}

bool E2eTest::WaitForScreen(const std::string& state, const std::string& panel, int maxFrames) {
    return StepUntil(
        [&] { return State() == state && (panel.empty() || PanelShown(panel)) && CurtainAlpha("Foreground") == 0; },
        maxFrames);
}

bool E2eTest::DealNewGame(const std::string& kind) {
    Press(VantelGame::Names::Lobby, "new_game");
    if (!WaitForScreen("SelectGame", VantelGame::Names::SelectGame)) return false;
    Press(VantelGame::Names::SelectGame, kind);
    // True means the chooser came and the press was tried, not that the deal has begun.
    return true;
}

bool E2eTest::TapAPlayableCard() {
    if (State() != "PlayerRun" || !Seat(0).IsActivePlayer || Seat(0).IsBusy) return false;
    const std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
    if (cards.empty()) return false;
    TapAt(ScreenOf(cards.front()->transform().position()));
    return true;
}

bool E2eTest::PlayUntilStoredMidDeal(int laid, int maxFrames) {
    return StepUntil(
        [&] {
            const std::string now = app->store().GetString(StoreKeys::SyncGame);
            // MidDeal goes first because it turns away an empty string before the round is read
            // again. It also needs two cards laid, so a `laid` of 1 still waits for 2.
            if (MidDeal(now) && ReadSavedRound(now)->Field().CountRun() >= laid) return true;
            TapAPlayableCard();
            return false;
        },
        maxFrames);
}

bool E2eTest::PlayToAChoiceOfCards(int maxFrames) {
    return StepUntil(
        [&] {
            if (State() != "PlayerRun" || !Seat(0).IsActivePlayer || Seat(0).IsBusy) return false;
            // Returns before tapping, which leaves the choice open for the caller; a single
            // playable card is laid and the wait goes on.
            if (PlayableCards().size() > 1) return true;
            TapAPlayableCard();
            return false;
        },
        maxFrames);
}

void E2eTest::Shot(const std::string& name) { Screenshot("screens/" + name); }

Logic::Vantel::VantelController& E2eTest::Controller() const {
    auto* entry = app->scene() ? app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>() : nullptr;
    auto* controller = entry ? dynamic_cast<Logic::Vantel::VantelController*>(entry->Controller()) : nullptr;
    if (controller == nullptr) throw std::runtime_error("the scene has no game controller");
    return *controller;
}

std::optional<std::string> ReadStoreValue(const std::string& storeFile, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to 2000 ms for a lock held by another process instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(query, 0);
                // Copies the text before finalize frees it. A NULL value gives an empty string,
                // while a missing row leaves the result without a value.
                value = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
            }
        }
        sqlite3_finalize(query);
    }
    // Runs after a failed open too, since SQLite may still hand back a handle then; closing null
    // does nothing.
    sqlite3_close(db);
    return value;
}

std::unique_ptr<VantelConsole::VantelManager> ReadSavedRound(const std::string& syncGame) {
    return std::make_unique<VantelConsole::VantelManager>(syncGame);
}

bool MidDeal(const VantelConsole::VantelManager& game) {
    // Without the player count check, a round with no players would pass the loop below and count
    // as mid-deal.
    if (game.Field().CountRun() < 2 || game.Players().Count() == 0) return false;
    for (const auto& player : game.Players()) {
        if (player.Count() == 0) return false;
    }
    return true;
}

bool MidDeal(const std::string& syncGame) { return !syncGame.empty() && MidDeal(*ReadSavedRound(syncGame)); }

std::vector<int> HandIds(const VantelConsole::VantelManager& game, int seat) {
    std::vector<int> ids;
    for (const auto& card : game.Players().Item(seat).Collection()) ids.push_back(card->Id());
    return ids;
}

std::unique_ptr<TestSupport::ChildProcess> StartGame(const std::vector<std::string>& arguments,
                                                     const std::string& outputFile) {
    std::vector<std::string> argv = arguments;
    // The program's own path takes the first place, as argv convention expects, ahead of the
    // caller's arguments.
    argv.insert(argv.begin(), VANTEL_GAME_BINARY);
    return std::make_unique<TestSupport::ChildProcess>(argv,
                                                       TestSupport::ChildProcess::Output{false, outputFile, "", true});
}

}  // namespace GameTesting
