#include "E2eSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "logic/VantelController.h"
#include "model/Utils.h"

extern char** environ;

namespace GameTesting {

namespace {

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

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

std::vector<int> Ids(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& piece : Split(text, ',')) {
        if (!piece.empty()) ids.push_back(std::stoi(piece));
    }
    return ids;
}

}  // namespace

void E2eTest::SetUp() {
    GameTest::SetUp();
    // The data folder is this process's own already (the base fixture names it by pid).
    baseConfig = app->config();
    std::filesystem::create_directories(std::string(VANTEL_ARTIFACT_DIR) + "/screens");
    previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Error) errors.push_back(line);
        if (previousSink) previousSink(level, line);
    });
}

void E2eTest::TearDown() {
    Engine::Log::SetSink(previousSink);
    if (!allowErrors) {
        for (const std::string& line : errors) ADD_FAILURE() << "logged: " << line;
    }
    GameTest::TearDown();
}

void E2eTest::Close() { app.reset(); }

void E2eTest::UseDataFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    dataDir = folder;
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::create_directories(dataDir);
    baseConfig.dataFolder = dataDir.string();
}

void E2eTest::Restart(float frameTime, bool autoplay, float autoplayInterval) {
    app.reset();
    VantelGame::SceneSettings settings;
    settings.autoplay = autoplay;
    settings.autoplayInterval = autoplayInterval;
    VantelGame::RegisterScenes(settings);
    Engine::AppConfig config = baseConfig;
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
    EXPECT_TRUE(IsSelfOrAncestor(&object, hit->collider->gameObject()))
        << "a press at '" << object.name << "' reaches '" << hit->collider->gameObject().name << "' instead";
    TapAt(at);
}

void E2eTest::Key(Engine::Key key) {
    app->ScriptKeyDown(key);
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
    return sprite ? sprite->color.a : -1.0f;
}

bool E2eTest::WaitForScreen(const std::string& state, const std::string& panel, int maxFrames) {
    return StepUntil(
        [&] {
            return State() == state && (panel.empty() || PanelShown(panel)) && CurtainAlpha("Foreground") == 0;
        },
        maxFrames);
}

void E2eTest::Shot(const std::string& name) { Screenshot("screens/" + name); }

Logic::Vantel::VantelController& E2eTest::Controller() const {
    auto* entry = app->scene() ? app->scene()->FindObjectOfType<GameMainLogic>() : nullptr;
    auto* controller = entry ? dynamic_cast<Logic::Vantel::VantelController*>(entry->Controller()) : nullptr;
    if (controller == nullptr) throw std::runtime_error("the scene has no game controller");
    return *controller;
}

std::optional<std::string> ReadStoreValue(const std::string& storeFile, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(query, 0);
                value = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
            }
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

int StoredTable::laid() const {
    int n = 0;
    for (const auto& row : rows) n += int(row.size());
    return n;
}

bool StoredTable::MidDeal() const {
    if (laid() < 2 || hands.empty()) return false;
    for (const auto& hand : hands) {
        if (hand.empty()) return false;
    }
    return true;
}

StoredTable ParseStoredTable(const std::string& syncGame) {
    const std::vector<std::string> sections = Split(syncGame, '#');
    if (sections.size() != 8) throw std::runtime_error("not a saved-round string: " + syncGame);
    StoredTable table;
    const std::vector<int> counts = Ids(sections[0]);
    if (counts.size() != 8) throw std::runtime_error("bad counts in: " + syncGame);
    table.countPlayer = counts[0];
    table.countInDeck = counts[1];
    table.countRound = counts[2];
    table.bank = counts[5];
    table.codeGame = counts[7];
    for (const std::string& row : Split(sections[2], '|')) table.rows.push_back(Ids(row));
    for (const std::string& hand : Split(sections[3], '|')) table.hands.push_back(Ids(hand));
    table.turn = std::stoi(sections[4]);
    for (const std::string& seat : Split(sections[5], '|')) {
        const auto comma = seat.find(',');
        table.credits.push_back(std::stoi(seat.substr(0, comma)));
        table.names.push_back(comma == std::string::npos ? std::string() : seat.substr(comma + 1));
    }
    table.variant = sections[6];
    return table;
}

GameProcess::~GameProcess() {
    if (!reaped) Kill();
}

void GameProcess::Start(const std::vector<std::string>& arguments, const std::string& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> all = arguments;
    all.insert(all.begin(), VANTEL_GAME_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&processId, VANTEL_GAME_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error(std::string("cannot start ") + VANTEL_GAME_BINARY);
    reaped = false;
}

bool GameProcess::Running() {
    if (reaped) return false;
    const pid_t done = waitpid(processId, &status, WNOHANG);
    if (done == processId) reaped = true;
    return !reaped;
}

void GameProcess::Kill() {
    if (reaped) return;
    kill(processId, SIGKILL);
    waitpid(processId, &status, 0);
    reaped = true;
}

int GameProcess::Wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > until) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace GameTesting
