// The score client between the real game states and a real score server:
// the records screen's name entry confirmed and stored, a finished game's
// record sent while the lobby has the network switched off, and the
// top-score screen given a table with the player's own entry.

#include "logic/EventWatch.h"
#include "ScoreTestSupport.h"

#include "account/RecordStore.h"
#include "bridge/EngineKeyValueStore.h"
#include "engine/KeyValueStore.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "states/VantelStates.h"

#include <algorithm>

namespace ScoreTest {
namespace {

using nlohmann::json;

class ScoreClientWithStates : public ClientFixture {
protected:
    ScoreServer server;
    std::vector<std::string> events;
    std::shared_ptr<json> tableShown;
    Logic::DLogicEvent::Subscription watch;

    void SetUp() override {
        ClientFixture::SetUp();
        // This scene holds only some of the game's views: the states' other events reach no one here.
        Logic::EventWatch::SetChecking(false);
        Load(server.Url(), [](VantelBridge::GameMainLogic& host) -> std::unique_ptr<Logic::ILogicControllerAdvanced> {
            return Logic::Vantel::MakeVantelController(&host);
        });
        auto& base = dynamic_cast<Logic::LogicControllerAdvancedBase&>(controller());
        watch = base.ConnectOnGlobalEvent([this](const void*, Logic::LogicEventArgs& e) {
            events.push_back(e.EventName());
            if (e.EventName() == "on_top_score_set") tableShown = Logic::ArgObjectOrNull<json>(e.Args(), 0);
        });
        ASSERT_TRUE(StepUntil([&] { return entry->ActiveStateName() == "Lobby"; }));
    }
    void TearDown() override {
        watch = {};
        ClientFixture::TearDown();
    }
    void Input(Logic::Args args) { controller().Active()->Do(args); }
    // A game finished on an issued seed, as the game queues it; the credits
    // the server will count for it.
    int QueueAGame() {
        VantelBridge::EngineKeyValueStore view(Store());
        VantelAccount::RecordStore records(view);
        EXPECT_TRUE(StepUntil([&] { return !records.Seeds().empty(); })) << "no seeds came";
        const std::optional<VantelAccount::IssuedSeed> seed = records.TakeSeed();
        if (!seed) return 0;
        VantelConsole::AutoPlay play;
        play.seed = seed->seed;
        play.ticket = seed->ticket;
        const VantelConsole::GameRecord record = VantelConsole::AutoPlayGame(play);
        records.Enqueue(VantelConsole::WriteGameRecord(record));
        return VantelConsole::ReplayGame(record, {}).account.credits;
    }
    bool Seen(const std::string& name) { return std::find(events.begin(), events.end(), name) != events.end(); }
};

TEST_F(ScoreClientWithStates, ANameEnteredIsConfirmedAGameCountedAndTheTableShowsTheOwnRow) {
    controller().SetActiveLogic("records", {});
    ASSERT_TRUE(Seen("on_records_edit_show")) << "first visit: the name editor opens";
    events.clear();
    Input({"end_records_name", "Kim"});
    ASSERT_TRUE(StepUntil([&] { return Store().GetString("username_save") == "Kim"; }));
    EXPECT_EQ(Store().GetString("my_name"), "Kim");
    EXPECT_TRUE(Seen("on_records_edit_hide")) << "the confirmation closes the editor";

    // Back to the lobby (network switched off there): seeds come; a game
    // ends on one, and the next visit of the lobby sends it.
    controller().SetActiveLogic("lobby", {});
    const int credits = QueueAGame();
    controller().SetActiveLogic("lobby", {});
    VantelBridge::EngineKeyValueStore view(Store());
    ASSERT_TRUE(StepUntil([&] { return VantelAccount::RecordStore(view).Queued().empty() && client().Idle(); }));

    // Records again (the stored name shows the statistics), then the global table.
    controller().SetActiveLogic("records", {});
    Input({"button", "global"});
    ASSERT_TRUE(StepUntil([&] { return tableShown != nullptr; }));
    EXPECT_EQ((*tableShown)["player"], (json{{"rank", 1}, {"username", "Kim"}, {"score", credits}}));
    ASSERT_EQ((*tableShown)["top"].size(), 1u);
    EXPECT_EQ((*tableShown)["top"][0], (*tableShown)["player"]);
}

TEST_F(ScoreClientWithStates, AGameAcceptedWhileTheTableIsOpenDoesNotReachTheTable) {
    controller().SetActiveLogic("records", {});
    Input({"end_records_name", "Mo"});
    ASSERT_TRUE(StepUntil([&] { return Store().GetString("username_save") == "Mo"; }));
    Logic::LogicEventArgs seeds("on_rpc_send_games", {});
    controller().DoGlobalEvent(this, seeds);
    Input({"button", "global"});
    ASSERT_TRUE(StepUntil([&] { return tableShown != nullptr; }));
    QueueAGame();
    Logic::LogicEventArgs send("on_rpc_send_games", {});
    controller().DoGlobalEvent(this, send);
    VantelBridge::EngineKeyValueStore view(Store());
    ASSERT_TRUE(StepUntil([&] { return VantelAccount::RecordStore(view).Queued().empty() && client().Idle(); }));
    app->Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "on_top_score_set"), 1);
    EXPECT_EQ((*tableShown)["cmd"], "get_top");
    for (const std::string& line : logLines) EXPECT_NE(line.rfind("E ", 0), 0u) << line;
}

TEST_F(ScoreClientWithStates, WithTheServerGoneTheRecordsScreenWaitsAndTheGameGoesOn) {
    server.Stop();
    controller().SetActiveLogic("records", {});
    events.clear();
    Input({"end_records_name", "Lu"});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Store().GetString("my_name"), "Lu") << "stored at once, confirmed or not";
    EXPECT_EQ(Store().GetString("username_save"), "");
    EXPECT_FALSE(Seen("on_records_edit_hide")) << "the editor stays open while nothing answers";
    // The screen still takes input: the global table opens, stays empty and is told there is
    // no table to be had (a JSON null).
    Input({"button", "global"});
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_NE(tableShown, nullptr);
    EXPECT_TRUE(tableShown->is_null());
    EXPECT_TRUE(Seen("on_top_score_show"));
}

}  // namespace
}  // namespace ScoreTest
