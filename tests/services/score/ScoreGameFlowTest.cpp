// The whole game against a real score server (on either storage), offscreen
// and driven by the pointer and keys only: a name typed on the records
// screen, a game played to its end by the autopilot on a seed the server
// issued, its record sent and replayed by the server to the account's total,
// then the global table opened, with the player's own row highlighted. The
// table's picture is kept as a test artefact.

#include "ScoreTestSupport.h"

#include "account/PlayerAccount.h"
#include "account/RecordStore.h"
#include "account/StoreKeys.h"
#include "bridge/EngineKeyValueStore.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"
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
#include "views/StatisticPlayer.h"
#include "views/TableCreditsController.h"
#include "views/TopScoreController.h"

#include <algorithm>
#include <set>
#include <thread>

namespace ScoreTest {
namespace {

using nlohmann::json;

class ScoreGameFlow : public TestSupport::SceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr float FrameTime = 1.0f / 16.0f;
    std::unique_ptr<RedisServer> redis;
    std::unique_ptr<ScoreServer> server;

    void SetUp() override {
        if (std::string(GetParam()) == "redis") redis = std::make_unique<RedisServer>();
        server = std::make_unique<ScoreServer>(std::filesystem::path{}, 0, redis ? redis->Socket() : std::string());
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
    VantelBridge::GameMainLogic& entry() { return *scene().FindObjectOfType<VantelBridge::GameMainLogic>(); }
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

TEST_P(ScoreGameFlow, ANameEnteredAndAGamePlayedCountTheAccountsTotalAndShowTheOwnRowHighlighted) {
    // Somebody else with a game of their own counted.
    json rival = Http("POST", server->Url() + "/api/players").Json();
    const std::string rivalToken = rival["token"];
    const std::string rivalPath = server->Url() + "/api/players/" + rival["id"].get<std::string>();
    ASSERT_EQ(Http("PUT", rivalPath + "/name", R"({"username":"Zed"})", rivalToken).status, 200);
    {
        const json seeds = Http("POST", rivalPath + "/seeds", "{}", rivalToken).Json();
        VantelConsole::AutoPlay play;
        play.seed = seeds["seeds"][0]["seed"];
        play.ticket = seeds["seeds"][0]["ticket"];
        const VantelConsole::GameRecord record = VantelConsole::AutoPlayGame(play);
        const HttpResult counted = Http(
            "POST", rivalPath + "/games",
            json{{"number", 1}, {"ticket", record.ticket}, {"record", VantelConsole::WriteGameRecord(record)}}.dump(),
            rivalToken);
        ASSERT_EQ(counted.status, 200) << counted.body;
    }

    Engine::KeyValueStore& store = app->store();
    store.SetInt(StoreKeys::CardClick, 1);
    store.SetInt(StoreKeys::CardDoubleClick, -1);
    store.SetInt(StoreKeys::CardMoves, -1);
    store.SetInt(StoreKeys::Music, -1);
    store.SetInt(StoreKeys::Tutorial, 1);
    ScoreClient::SetServerAddress(server->Url());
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
    if (scene().FindObjectOfType<VantelViews::PlayerNameEditor>() == nullptr ||
        scene().FindObjectOfType<VantelViews::TopScoreController>() == nullptr) {
        GTEST_SKIP() << "the game scene has no records screen or top-score table yet";
    }

    // Records: the first visit opens the name editor; type the name.
    ASSERT_TRUE(StepUntilState("Lobby"));
    app->StepFrames(20);
    Tap("records");
    ASSERT_TRUE(StepUntilState("Records"));
    app->StepFrames(30);
    auto* editor = scene().FindObjectOfType<VantelViews::PlayerNameEditor>();
    ASSERT_TRUE(editor->IsShow()) << "the name editor opens on the first visit";
    VantelMotion::ZoltSimpleButton* field = editor->buttonNameEdit.Get();
    ASSERT_NE(field, nullptr);
    Tap(field->gameObject().name);
    ASSERT_TRUE(StepUntil([] { return Engine::TextEntry::Current() != nullptr; }, 10));
    app->ScriptText("Kim");
    Key(Engine::Key::Return);
    ASSERT_TRUE(StepUntil([&] { return store.GetString(StoreKeys::UsernameSave) == "Kim"; }, 400))
        << "the server confirms the name and the records screen stores it";

    // Back to the lobby, which fetches seeds now that the player consented;
    // the autopilot plays one game to its end on one of them.
    Key(Engine::BackKey);
    ASSERT_TRUE(StepUntilState("Lobby"));
    VantelBridge::EngineKeyValueStore storeView(store);
    // Generous limits: the answers come from other processes on a busy machine.
    ASSERT_TRUE(
        StepUntil([&] { return !VantelAccount::RecordStore(storeView).Seeds().empty() && client->Idle(); }, 4000))
        << "no seeds came";
    const std::vector<VantelAccount::IssuedSeed> seedsBefore = VantelAccount::RecordStore(storeView).Seeds();
    pilot->enabled = true;
    ASSERT_TRUE(StepUntil([&] { return State() == "GameOver"; }, 40000)) << "a whole game";
    pilot->enabled = false;
    EXPECT_EQ(VantelAccount::RecordStore(storeView).Seeds().size() + 1, seedsBefore.size())
        << "the game took an issued seed";
    auto* credits = scene().FindObjectOfType<VantelViews::TableCreditsController>();
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(StepUntil([&] { return credits->IsShow(); }, 400));

    // The credits table's lobby button: the game's record is queued and sent.
    app->StepFrames(30);
    Tap(VantelGame::Names::CreditsToLobby);
    ASSERT_TRUE(StepUntilState("Lobby"));
    ASSERT_TRUE(
        StepUntil([&] { return VantelAccount::RecordStore(storeView).Queued().empty() && client->Idle(); }, 4000))
        << "the record was not accepted";
    const std::string id = store.GetString(ScoreKeys::PlayerId);
    const std::string token = store.GetString(ScoreKeys::Token);
    const json figures = Http("GET", server->Url() + "/api/players/" + id, "", token).Json();
    const VantelAccount::PlayerAccount account(store.GetString(StoreKeys::AccountData));
    EXPECT_EQ(figures["games"], 1);
    EXPECT_EQ(figures["credits"], account.CreditTotal()) << "the server's replay counts what the game counted";
    const json published = Http("GET", server->Url() + "/api/top?player=" + id).Json()["player"];
    EXPECT_EQ(published["username"], "Kim");
    EXPECT_EQ(published["score"], account.CreditTotal());
    app->StepFrames(20);
    Tap("records");
    ASSERT_TRUE(StepUntilState("Records"));
    app->StepFrames(30);
    // The totals agree: no "unverified" mark beside the credits.
    auto* statistics = scene().FindObjectOfType<VantelViews::StatisticPlayer>();
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(statistics->unverified.Get());
    EXPECT_FALSE(statistics->unverified.Get()->gameObject().activeSelf());
    Tap("global");
    ASSERT_TRUE(StepUntilState("TopScore"));
    auto* table = scene().FindObjectOfType<VantelViews::TopScoreController>();
    const int own = published["rank"].get<int>() - 1;
    ASSERT_TRUE(own == 0 || own == 1) << published.dump();
    ASSERT_TRUE(StepUntil(
        [&] { return table->meshNames[std::size_t(own)].Get()->text == std::to_string(own + 1) + ". Kim"; }, 400));
    app->StepFrames(30);  // the table's jump into view

    EXPECT_EQ(table->meshNames[std::size_t(1 - own)].Get()->text, std::to_string(2 - own) + ". Zed");
    EXPECT_EQ(table->meshScore[std::size_t(own)].Get()->text, std::to_string(published["score"].get<int>()));
    EXPECT_EQ(table->meshNames[std::size_t(own)].Get()->color, table->selectColor) << "the own row is highlighted";
    EXPECT_EQ(table->meshScore[std::size_t(own)].Get()->color, table->selectColor);
    EXPECT_NE(table->meshNames[std::size_t(1 - own)].Get()->color, table->selectColor);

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

INSTANTIATE_TEST_SUITE_P(Storages, ScoreGameFlow, ::testing::Values("sqlite", "redis"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace ScoreTest
