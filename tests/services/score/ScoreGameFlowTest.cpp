// The whole game against a real score server, offscreen and driven by the
// pointer and keys only: a name typed on the records screen, a game played to
// its end by the autopilot, then the global table opened, with the player's
// own row highlighted. The table's picture is kept as a test artefact.

#include "ScoreTestSupport.h"

#include "account/StoreKeys.h"
#include "app/game/Autopilot.h"
#include "app/game/GameScene.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "model/Utils.h"
#include "services/EngineServices.h"
#include "services/core/AdsManager.h"
#include "views/PlayerNameEditor.h"
#include "views/TableCreditsController.h"
#include "views/TopScoreController.h"

#include <algorithm>
#include <set>
#include <thread>

namespace ScoreTest {
namespace {

using nlohmann::json;

class ScoreGameFlow : public TestSupport::SceneTest {
protected:
    static constexpr float FrameTime = 1.0f / 16.0f;
    ScoreServer server;

    void SetUp() override {
        std::filesystem::create_directories(VANTEL_ARTIFACT_DIR);
        AdsManager::ResetInstance();
        EngineServices::Install();
        VantelGame::SceneSettings settings;
        settings.autoplay = true;
        VantelGame::RegisterScenes(settings);
        Engine::AppConfig config = OffscreenConfig(FrameTime, 960, 540);
        config.assetsRoot = std::string(VANTEL_SOURCE_DIR) + "/assets";
        Open(config);
    }
    void TearDown() override {
        app.reset();
        EngineServices::Uninstall();
        AdsManager::ResetInstance();
    }

    Engine::Scene& scene() { return Scene(); }
    GameMainLogic& entry() { return *scene().FindObjectOfType<GameMainLogic>(); }
    std::string State() { return entry().ActiveStateName(); }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app->Step();
            // The answers come from another process: give it the machine now and then.
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool StepUntilState(const std::string& state, int maxFrames = 400) {
        return StepUntil([&] { return State() == state; }, maxFrames);
    }
    // A tap at the object's place on screen, as a finger's.
    void Tap(const std::string& objectName) {
        Engine::GameObject* object = scene().Find(objectName);
        ASSERT_NE(object, nullptr) << "no object '" << objectName << "'";
        Engine::Vector2 at;
        ASSERT_TRUE(Autopilot::ScreenOf(object->transform().position(), at)) << objectName << " is off screen";
        app->ScriptPointerMove(at);
        app->ScriptPointerDown(at);
        app->StepFrames(2);
        app->ScriptPointerUp(at);
        app->StepFrames(2);
    }
    void Key(Engine::Key key) {
        app->ScriptKeyDown(key);
        app->Step();
        app->ScriptKeyUp(key);
        app->Step();
    }
};

TEST_F(ScoreGameFlow, ANameEnteredAndAGamePlayedShowTheOwnRowHighlightedInTheGlobalTable) {
    // Somebody far ahead, so the player's row is the second.
    json rival = Http("POST", server.Url() + "/api/players").Json();
    const std::string rivalToken = rival["token"];
    const std::string rivalPath = server.Url() + "/api/players/" + rival["id"].get<std::string>();
    ASSERT_EQ(Http("PUT", rivalPath + "/name", R"({"username":"Zed"})", rivalToken).status, 200);
    ASSERT_EQ(Http("PUT", rivalPath + "/score", R"({"score":1000000})", rivalToken).status, 200);

    Engine::KeyValueStore& store = app->store();
    store.SetInt(StoreKeys::CardClick, 1);
    store.SetInt(StoreKeys::CardDoubleClick, -1);
    store.SetInt(StoreKeys::CardMoves, -1);
    store.SetInt(StoreKeys::Music, -1);
    store.SetInt(StoreKeys::Tutorial, 1);
    ScoreClient::SetServerAddress(server.Url());
    store.Save();
    Utils::Seed(5);

    app->LoadSceneNow("GameScene");
    // The game's scene may carry the client already; otherwise it joins here,
    // before the first frame, as it would from the scene's builder.
    ScoreClient* client = scene().FindObjectOfType<ScoreClient>();
    if (client == nullptr) client = &AddScoreClient(scene().CreateObject("ScoreClient"));
    auto* pilot = entry().gameObject().GetComponent<Autopilot>();
    ASSERT_NE(pilot, nullptr);
    pilot->enabled = false;
    if (scene().FindObjectOfType<PlayerNameEditor>() == nullptr ||
        scene().FindObjectOfType<TopScoreController>() == nullptr) {
        GTEST_SKIP() << "the game scene has no records screen or top-score table yet";
    }

    // Records: the first visit opens the name editor; type the name.
    ASSERT_TRUE(StepUntilState("Lobby"));
    app->StepFrames(20);
    Tap("records");
    ASSERT_TRUE(StepUntilState("Records"));
    app->StepFrames(30);
    auto* editor = scene().FindObjectOfType<PlayerNameEditor>();
    ASSERT_TRUE(editor->IsShow()) << "the name editor opens on the first visit";
    ZoltSimpleButton* field = editor->buttonNameEdit.Get();
    ASSERT_NE(field, nullptr);
    Tap(field->gameObject().name);
    ASSERT_TRUE(StepUntil([] { return Engine::TextEntry::Current() != nullptr; }, 10));
    app->ScriptText("Kim");
    Key(Engine::Key::Return);
    ASSERT_TRUE(StepUntil([&] { return store.GetString(StoreKeys::UsernameSave) == "Kim"; }, 400))
        << "the server confirms the name and the records screen stores it";

    // Back to the lobby; the autopilot plays one game to its end.
    Key(Engine::BackKey);
    ASSERT_TRUE(StepUntilState("Lobby"));
    pilot->enabled = true;
    ASSERT_TRUE(StepUntil([&] { return State() == "GameOver"; }, 40000)) << "a whole game";
    pilot->enabled = false;
    // The game is settled (and its score raised) when the credits table comes up.
    auto* credits = scene().FindObjectOfType<TableCreditsController>();
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(StepUntil([&] { return credits->IsShow(); }, 400));
    ASSERT_TRUE(StepUntil([&] { return !client->Busy() && client->Waiting() == 0; }, 400));
    const std::string id = store.GetString(ScoreKeys::PlayerId);
    const json published = Http("GET", server.Url() + "/api/top?player=" + id).Json()["player"];
    EXPECT_EQ(published["username"], "Kim");
    EXPECT_EQ(published["rank"], 2);

    // The credits table's lobby button, then records and the global table.
    app->StepFrames(30);
    Tap(VantelGame::Names::CreditsToLobby);
    ASSERT_TRUE(StepUntilState("Lobby"));
    app->StepFrames(20);
    Tap("records");
    ASSERT_TRUE(StepUntilState("Records"));
    app->StepFrames(30);
    Tap("global");
    ASSERT_TRUE(StepUntilState("TopScore"));
    auto* table = scene().FindObjectOfType<TopScoreController>();
    ASSERT_TRUE(StepUntil([&] { return table->meshNames[1].Get()->text == "2. Kim"; }, 400));
    app->StepFrames(30);  // the table's jump into view

    EXPECT_EQ(table->meshNames[0].Get()->text, "1. Zed");
    EXPECT_EQ(table->meshScore[0].Get()->text, "1000000");
    EXPECT_EQ(table->meshScore[1].Get()->text, std::to_string(published["score"].get<int>()));
    EXPECT_EQ(table->meshNames[1].Get()->color, table->selectColor) << "the own row is highlighted";
    EXPECT_EQ(table->meshScore[1].Get()->color, table->selectColor);
    EXPECT_NE(table->meshNames[0].Get()->color, table->selectColor);

    const std::string shot = std::string(VANTEL_ARTIFACT_DIR) + "/score_top_table.png";
    app->SaveScreenshot(shot);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const Engine::Image picture = app->Capture();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7) {
            const Engine::Pixel p = picture.GetPixel(x, y);
            colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        }
    const bool varied = colours.size() > 20;
    EXPECT_TRUE(varied) << "the table's picture is one flat colour";
}

}  // namespace
}  // namespace ScoreTest
