// The score client's game records and seeds over the wire, against a server
// that answers as scripted: the order and numbering of the records, what a
// failure keeps, what a refusal drops, and the stock of seeds; and once
// against the real server.

#include "ScoreTestSupport.h"

#include "account/RecordStore.h"
#include "bridge/EngineKeyValueStore.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace ScoreTest {
namespace {

using nlohmann::json;

const CannedServer::Reply Registered{201, R"({"cmd":"register","id":"abc123","token":"def456"})"};
const CannedServer::Reply TopOk{200, R"({"cmd":"get_top","top":[],"player":{"rank":0,"username":"","score":0}})"};

CannedServer::Reply Player(int credits, int games) {
    return {200, json{{"credits", credits}, {"games", games}, {"next", games + 1}, {"rank", 1}}.dump()};
}
CannedServer::Reply Accepted(int number) {
    return {200, json{{"credits", 100 * number}, {"rank", 1}, {"number", number}, {"games", number}}.dump()};
}

class ScoreRecords : public ClientFixture {
protected:
    // A game record as the game queues it (numbered 1; the client renumbers it).
    static std::string Record(std::uint32_t seed, const std::string& ticket) {
        VantelConsole::AutoPlay play;
        play.seed = seed;
        play.ticket = ticket;
        return VantelConsole::WriteGameRecord(VantelConsole::AutoPlayGame(play));
    }
    std::vector<std::string> Queued() {
        VantelBridge::EngineKeyValueStore view(Store());
        return VantelAccount::RecordStore(view).Queued();
    }
    void Queue(const std::vector<std::string>& records) {
        VantelBridge::EngineKeyValueStore view(Store());
        for (const std::string& record : records) VantelAccount::RecordStore(view).Enqueue(record);
    }
    // Enough seeds in stock that none are fetched.
    void StockSeeds() {
        VantelBridge::EngineKeyValueStore view(Store());
        VantelAccount::RecordStore(view).AddSeeds({{1, "s1"}, {2, "s2"}, {3, "s3"}});
    }
    // The lobby of a player who consented before (on the records screen).
    void EnterLobby() {
        Raise("on_socket", {"hard_bit", true});
        Raise("on_socket_queue", {true});
        Raise("on_socket", {"hard_bit", false});
        Raise("on_rpc_send_games");
    }
    static std::vector<std::string> Lines(const CannedServer& canned) {
        std::vector<std::string> lines;
        for (const std::string& request : canned.Requests()) lines.push_back(request.substr(0, request.find(" HTTP/")));
        return lines;
    }
    // The records sent, each as its JSON body.
    static std::vector<json> SentGames(const CannedServer& canned) {
        std::vector<json> sent;
        const std::vector<std::string> requests = canned.Requests();
        const std::vector<std::string> bodies = canned.Bodies();
        for (std::size_t i = 0; i < requests.size(); ++i)
            if (requests[i].rfind("POST /api/players/abc123/games ", 0) == 0) sent.push_back(json::parse(bodies[i]));
        return sent;
    }
    bool Logged(const std::string& part) {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(ScoreRecords, QueuedGamesGoOutOldestFirstNumberedOnFromTheServersCount) {
    CannedServer canned({Registered, Player(300, 4), Accepted(5), Accepted(6)});
    const std::string first = Record(11, "t11");
    const std::string second = Record(12, "t12");
    Load(canned.Url());
    StockSeeds();
    Queue({first, second});
    EnterLobby();
    ASSERT_TRUE(StepUntil([&] { return Queued().empty(); }));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(Lines(canned),
                ::testing::ElementsAre("POST /api/players", "GET /api/players/abc123", "POST /api/players/abc123/games",
                                       "POST /api/players/abc123/games"));
    EXPECT_NE(canned.Requests()[1].find("Authorization: Bearer def456"), std::string::npos);
    const std::vector<json> sent = SentGames(canned);
    ASSERT_EQ(sent.size(), 2u);
    int number = 5;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto read = VantelConsole::ReadGameRecord(sent[i]["record"].get<std::string>());
        ASSERT_TRUE(read.record) << read.error;
        EXPECT_EQ(sent[i]["number"], number);
        EXPECT_EQ(read.record->number, number) << "the record's number is the one sent beside it";
        EXPECT_EQ(sent[i]["ticket"], read.record->ticket);
        EXPECT_EQ(read.record->seed, i == 0 ? 11u : 12u);
        ++number;
    }
    // The states hear the server's figures and each accepted game.
    EXPECT_EQ(Replies("get_player").size(), 1u);
    ASSERT_EQ(Replies("send_game").size(), 2u);
    EXPECT_EQ(Replies("send_game")[1]["number"], 6);
}

TEST_F(ScoreRecords, AFailureKeepsTheRecordForTheNextTryAndARefusalDropsItWithTheServersReason) {
    CannedServer canned({Registered,
                         Player(0, 0),
                         {503, R"({"error":"storage unreachable"})"},
                         TopOk,
                         Player(0, 0),
                         {422, R"({"error":"move 3: card Id 40 is not in the hand"})"},
                         Player(0, 0),
                         Accepted(1)});
    const std::string refused = Record(21, "t21");
    const std::string good = Record(22, "t22");
    Load(canned.Url());
    StockSeeds();
    Queue({refused, good});
    EnterLobby();
    ASSERT_TRUE(StepUntil([&] { return Logged("storage unreachable"); }));
    EXPECT_EQ(Queued(), (std::vector<std::string>{refused, good})) << "a failure loses no record";
    // The kill of the program while it waits loses nothing either.
    Reload();
    EnterLobby();
    ASSERT_TRUE(StepUntil([&] { return Queued().empty(); }, 30s));
    EXPECT_TRUE(Logged("game record refused, dropped: status 422 (move 3: card Id 40 is not in the hand)"));
    const std::vector<json> sent = SentGames(canned);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["ticket"], "t21");
    EXPECT_EQ(sent[1]["ticket"], "t21");
    // The refused game used up no number: the next one takes it.
    EXPECT_EQ(sent[2]["ticket"], "t22");
    EXPECT_EQ(sent[2]["number"], 1);
}

TEST_F(ScoreRecords, ARefusalOfANumberCountedOnIsSentAgainWithTheNumberReadAnew) {
    // Another device of the player sent a game between two of ours.
    CannedServer canned({Registered,
                         Player(0, 2),
                         Accepted(3),
                         {409, R"({"error":"number: game 4 is out of sequence; the next game is 6"})"},
                         Player(0, 5),
                         Accepted(6)});
    Load(canned.Url());
    StockSeeds();
    Queue({Record(31, "t31"), Record(32, "t32")});
    EnterLobby();
    ASSERT_TRUE(StepUntil([&] { return Queued().empty(); }));
    const std::vector<json> sent = SentGames(canned);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["number"], 3);
    EXPECT_EQ(sent[1]["number"], 4);
    EXPECT_EQ(sent[2]["number"], 6);
    EXPECT_EQ(sent[2]["ticket"], "t32");
    EXPECT_FALSE(Logged("dropped"));
}

TEST_F(ScoreRecords, SeedsAreFetchedWhileTheStockIsLowAndForgottenWithTheRegistration) {
    CannedServer canned({Registered,
                         {200, R"({"seeds":[{"seed":7,"ticket":"a"},{"seed":-1,"ticket":"neg"},)"
                               R"({"seed":8,"ticket":5},{"seed":4294967295,"ticket":"b"}]})"},
                         {401, R"({"error":"unknown token"})"},
                         Registered,
                         Player(0, 0)});
    Load(canned.Url());
    EnterLobby();
    VantelBridge::EngineKeyValueStore view(Store());
    ASSERT_TRUE(StepUntil([&] { return !VantelAccount::RecordStore(view).Seeds().empty(); }));
    EXPECT_EQ(VantelAccount::RecordStore(view).Seeds(),
              (std::vector<VantelAccount::IssuedSeed>{{7, "a"}, {4294967295u, "b"}}));
    EXPECT_EQ(Lines(canned)[1], "POST /api/players/abc123/seeds");

    // The server no longer knows the player: the seeds issued to it go with it.
    Raise("on_rpc_get_player");
    ASSERT_TRUE(StepUntil([&] { return Replies("get_player").size() == 1; }));
    EXPECT_TRUE(VantelAccount::RecordStore(view).Seeds().empty());
}

// The lobby asks for the record work on every entry; a batch of seeds on its
// way already answers a second ask, so the player's stock is not fetched twice.
TEST_F(ScoreRecords, AskingAgainWhileSeedsAreOnTheirWayFetchesNoSecondBatch) {
    CannedServer canned({Registered,
                         {200, R"({"seeds":[{"seed":7,"ticket":"a"},{"seed":8,"ticket":"b"},)"
                               R"({"seed":9,"ticket":"c"}]})"}});
    Load(canned.Url());
    EnterLobby();
    // The frame that takes the registration sends the fetch at once.
    ASSERT_TRUE(StepUntil([&] { return !Store().GetString(ScoreKeys::PlayerId).empty(); }));
    ASSERT_TRUE(client().Busy());
    Raise("on_rpc_send_games");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(Lines(canned), ::testing::ElementsAre("POST /api/players", "POST /api/players/abc123/seeds"));
    VantelBridge::EngineKeyValueStore view(Store());
    EXPECT_EQ(VantelAccount::RecordStore(view).Seeds().size(), 3u);
}

TEST_F(ScoreRecords, AgainstTheRealServerARefusedRecordIsDroppedAndTheNextCounted) {
    ScoreServer server;
    Load(server.Url());
    EnterLobby();  // seeds are fetched for the games to come
    VantelBridge::EngineKeyValueStore view(Store());
    VantelAccount::RecordStore records(view);
    ASSERT_TRUE(StepUntil([&] { return records.Seeds().size() >= 2; }));
    ASSERT_TRUE(StepUntilIdle());
    auto play = [&] {
        const VantelAccount::IssuedSeed seed = *records.TakeSeed();
        VantelConsole::AutoPlay game;
        game.seed = seed.seed;
        game.ticket = seed.ticket;
        return VantelConsole::AutoPlayGame(game);
    };
    VantelConsole::GameRecord forged = play();
    forged.credits += 50;  // more than the game handed back
    const VantelConsole::GameRecord good = play();
    records.Enqueue(VantelConsole::WriteGameRecord(forged));
    records.Enqueue(VantelConsole::WriteGameRecord(good));
    Raise("on_rpc_send_games");
    ASSERT_TRUE(StepUntil([&] { return records.Queued().empty() && client().Idle(); }));
    EXPECT_TRUE(Logged("game record refused, dropped: status 4")) << "the refusal is logged";
    EXPECT_TRUE(Logged("credits")) << "with the server's reason";
    const json figures = Http("GET", server.Url() + "/api/players/" + Store().GetString(ScoreKeys::PlayerId), "",
                              Store().GetString(ScoreKeys::Token))
                             .Json();
    EXPECT_EQ(figures["games"], 1);
    EXPECT_EQ(figures["credits"], VantelConsole::ReplayGame(good, {}).account.credits);
}

}  // namespace
}  // namespace ScoreTest
