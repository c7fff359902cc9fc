// The score client in an offscreen scene against a real score server: what
// goes over the network when, what comes back to the active state, and that
// the game goes on when there is no server or it is down.

#include "ScoreTestSupport.h"

#include "account/StoreKeys.h"
#include "engine/KeyValueStore.h"
#include "engine/Time.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

namespace ScoreTest {
namespace {

using Logic::Args;
using nlohmann::json;

// The size is checked first, so that the two elements can be read. Answers to requests have other
// shapes and are told apart by it.
bool IsInitOk(const Args& input) {
    return input.size() == 2 && input[0].ToText() == "response_init" && input[1].ToText() == "init_ok";
}

class ScoreClientLive : public ClientFixture {
protected:
    // Each test starts a server of its own, so the tables and ranks it reads contain only the
    // players registered in that test.
    ScoreServer server;

    // What the lobby raises on entry.
    void EnterLobby() {
        // With the queue on, a message raised while hard_bit is off is kept for later; with it
        // off, the message is dropped.
        Raise("on_socket_queue", {true});
        Raise("on_socket", {"hard_bit", false});
    }
    // What the records screen raises when a name is entered.
    void EnterName(const std::string& name) {
        // Raising hard_bit stands for the player's consent, and init asks for the connection. The
        // name comes last, when both are in place.
        Raise("on_socket", {"hard_bit", true});
        Raise("on_socket", {"init"});
        Raise("on_rpc_set_name", {name});
    }
    // Runs frames until `count` answers to this request have arrived, and returns false if they do
    // not come in time. The count starts again with Reload, so a test can wait for the same
    // request after a restart.
    bool Answered(const std::string& request, std::size_t count = 1) {
        return StepUntil([&] { return Replies(request).size() >= count; });
    }
    // Asks the server directly, past the client, to check what is really stored there. After a
    // failure it returns an empty object, so a comparison in the caller fails without ending the
    // test run.
    json Top(const std::string& query = "") {
        HttpResult result = Http("GET", server.Url() + "/api/top" + query);
        EXPECT_EQ(result.status, 200) << result.body;
        return result.status == 200 ? result.Json() : json::object();
    }
};

TEST_F(ScoreClientLive, RegistersPublishesTheNameAndReadsTheTableWithTheOwnEntry) {
    Load(server.Url());
    EnterLobby();
    EnterName("Ann");
    ASSERT_TRUE(Answered("set_name"));
    // The answer to init is waited for separately, so the test does not depend on whether it comes
    // before or after the name's answer.
    ASSERT_TRUE(StepUntil([&] { return std::any_of(inputs().begin(), inputs().end(), IsInitOk); }));
    EXPECT_EQ(Replies("set_name")[0], (json{{"cmd", "set_username"}, {"username", "Ann"}}));

    const std::string id = Store().GetString(ScoreKeys::PlayerId);
    const std::string token = Store().GetString(ScoreKeys::Token);
    ASSERT_FALSE(id.empty());
    ASSERT_FALSE(token.empty());
    // The address is stored with the registration because id and token are valid only on the
    // server that issued them.
    EXPECT_EQ(Store().GetString(ScoreKeys::PlayerServer), server.Url());
    EXPECT_GT(Store().GetInt(ScoreKeys::Consent), 0);

    // Somebody else is ahead of us.
    json other = Http("POST", server.Url() + "/api/players").Json();
    // This second player is handled with plain requests and its own token, so nothing about it
    // passes through the client under test.
    const std::string otherToken = other["token"];
    const std::string otherId = other["id"];
    ASSERT_EQ(
        Http("PUT", server.Url() + "/api/players/" + otherId + "/name", R"({"username":"Zed"})", otherToken).status,
        200);
    // Its total is what the server counted from a whole game of its own.
    const std::string otherPath = server.Url() + "/api/players/" + otherId;
    const json seeds = Http("POST", otherPath + "/seeds", "{}", otherToken).Json();
    // The game has to be played from the seed the server issued, and sent back with the ticket
    // that belongs to it.
    VantelConsole::AutoPlay play;
    play.seed = seeds["seeds"][0]["seed"];
    play.ticket = seeds["seeds"][0]["ticket"];
    const VantelConsole::GameRecord record = VantelConsole::AutoPlayGame(play);
    const HttpResult counted =
        Http("POST", otherPath + "/games",
             json{{"number", 1}, {"ticket", record.ticket}, {"record", VantelConsole::WriteGameRecord(record)}}.dump(),
             otherToken);
    ASSERT_EQ(counted.status, 200) << counted.body;
    // The expected score is read from the server's answer, so the test does not depend on how this
    // game turns out.
    const int32_t otherCredits = counted.Json()["credits"];

    // Back in the lobby (hard_bit off again), the table opens.
    EnterLobby();
    Raise("on_rpc_get_top");
    ASSERT_TRUE(Answered("get_top"));

    const json table = Replies("get_top")[0];
    EXPECT_EQ(table["cmd"], "get_top");
    // Only Zed is listed, because Ann has no counted game. Her own entry comes separately under
    // "player", with rank 0 and score 0.
    ASSERT_EQ(table["top"].size(), 1u);
    EXPECT_EQ(table["top"][0], (json{{"rank", 1}, {"username", "Zed"}, {"score", otherCredits}}));
    EXPECT_EQ(table["player"], (json{{"rank", 0}, {"username", "Ann"}, {"score", 0}}));
    // The server agrees when asked from outside.
    EXPECT_EQ(Top("?player=" + id)["player"], table["player"]);

    // Every answer reached the state as [first element, JSON value, request
    // name].
    std::vector<std::string> firsts;
    for (const Args& input : inputs()) {
        if (IsInitOk(input)) continue;
        ASSERT_EQ(input.size(), 3u);
        // The second element carries the parsed JSON as an object. The pointer is null if the
        // element holds another type.
        EXPECT_NE(Logic::ArgObjectOrNull<json>(input, 1), nullptr);
        firsts.push_back(input[0].ToText() + " " + input[2].ToText());
    }
    // ElementsAre compares the order too: the name was answered before the table.
    EXPECT_THAT(firsts, ::testing::ElementsAre("response_ok set_name", "response_ok get_top"));
    for (const std::string& line : logLines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(ScoreClientLive, AStoredRegistrationIsUsedAgainAfterARestart) {
    Load(server.Url());
    EnterLobby();
    EnterName("Ann");
    ASSERT_TRUE(Answered("set_name"));
    const std::string id = Store().GetString(ScoreKeys::PlayerId);

    // Starts the client again with the same store, which is how id, token and consent survive.
    Reload();
    EnterLobby();
    // hard_bit is off at this point and is not raised again. The consent stored in the first run
    // is enough to let the message out.
    Raise("on_rpc_set_name", {"Al"});
    ASSERT_TRUE(Answered("set_name"));
    EXPECT_EQ(Store().GetString(ScoreKeys::PlayerId), id);
    // The same player got the new name: no second one was registered.
    EXPECT_EQ(Top("?player=" + id)["player"], (json{{"rank", 0}, {"username", "Al"}, {"score", 0}}));
}

TEST_F(ScoreClientLive, MessagesRaisedBeforeConsentWaitAndGoOutOnceTheNameIsEntered) {
    Load(server.Url());
    EnterLobby();
    Raise("on_rpc_get_top");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(inputs().empty());
    // One message waits while the client is not busy: it is being held back, not sent.
    EXPECT_EQ(client().Waiting(), 1u);
    EXPECT_FALSE(client().Busy());
    EXPECT_TRUE(Top()["top"].empty()) << "nothing may reach the server before consent";
    EXPECT_FALSE(Store().HasKey(ScoreKeys::PlayerId));

    // The table was asked for before the name was entered, yet the name overtakes it. Otherwise
    // the table would show the player without a name.
    EnterName("Bo");
    ASSERT_TRUE(Answered("get_top"));
    // The name went out first, so the table shows the player under it.
    ASSERT_EQ(Replies("set_name").size(), 1u);
    EXPECT_EQ(Replies("get_top")[0]["player"], (json{{"rank", 0}, {"username", "Bo"}, {"score", 0}}));
    EXPECT_EQ(client().Waiting(), 0u);
}

TEST_F(ScoreClientLive, ANameEnteredBeforeAServerWasSetIsPublishedOnceOneIs) {
    Load("");
    EnterLobby();
    // Written by the test itself, since EnterName only raises the events and does not store the
    // name.
    Store().SetString("my_name", "Ann");  // what the records screen stores
    EnterName("Ann");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(inputs().empty()) << "no service: nothing comes back";

    // The store is kept across this load, so name and consent from the first part are still there.
    // Only the table is requested now, so an answer to set_name can come only from the stored
    // name.
    Load(server.Url());
    EnterLobby();
    Raise("on_rpc_get_top");
    ASSERT_TRUE(Answered("get_top"));
    ASSERT_EQ(Replies("set_name").size(), 1u) << "the stored name went out before the table was read";
    EXPECT_EQ(Replies("get_top")[0]["player"], (json{{"rank", 0}, {"username", "Ann"}, {"score", 0}}));

    // Published once: the next start sends only what it is asked to.
    Reload();
    EnterLobby();
    Raise("on_rpc_get_top");
    ASSERT_TRUE(Answered("get_top"));
    EXPECT_EQ(Replies("set_name").size(), 0u);
}

TEST_F(ScoreClientLive, WithTheQueueOffMessagesRaisedOfflineAreDropped) {
    Load(server.Url());
    // The opposite of what the lobby does: with the queue off and hard_bit off, "Gus" is dropped
    // at once and the count stays 0.
    Raise("on_socket_queue", {false});
    Raise("on_socket", {"hard_bit", false});
    Raise("on_rpc_set_name", {"Gus"});
    EXPECT_EQ(client().Waiting(), 0u);
    EnterName("Cy");
    ASSERT_TRUE(Answered("set_name"));
    // Runs on until nothing is left to send, so that a second name still on its way would show up
    // in the count below.
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(Replies("set_name").size(), 1u) << "the dropped name never went out";
    EXPECT_EQ(Replies("set_name")[0]["username"], "Cy");
}

TEST_F(ScoreClientLive, ALaterNameReplacesOneStillWaiting) {
    Load(server.Url());
    EnterLobby();
    Raise("on_rpc_set_name", {"Dan"});
    Raise("on_rpc_set_name", {"Di"});
    // Two names were raised but one message waits: a name takes the place of an earlier name
    // instead of lining up behind it.
    EXPECT_EQ(client().Waiting(), 1u);
    // The consent alone starts the connection and sends what waits; no init is raised in this
    // test.
    Raise("on_socket", {"hard_bit", true});
    ASSERT_TRUE(Answered("set_name"));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(Replies("set_name").size(), 1u);
    EXPECT_EQ(Replies("set_name")[0]["username"], "Di");
}

TEST_F(ScoreClientLive, AnIdTheServerDoesNotKnowIsRegisteredAnew) {
    Load(server.Url());
    // Id and token are well formed but unknown to the server. The stored address has to match this
    // server, or the registration would be passed over for that reason and the test would prove
    // nothing.
    Store().SetString(ScoreKeys::PlayerId, "00000000000000aa");
    Store().SetString(ScoreKeys::Token, std::string(64, 'b'));
    Store().SetString(ScoreKeys::PlayerServer, server.Url());
    // The client has to start again to take up the registration that was just written to the
    // store.
    Reload();
    EnterLobby();
    EnterName("Eve");
    ASSERT_TRUE(Answered("set_name"));
    EXPECT_NE(Store().GetString(ScoreKeys::PlayerId), "00000000000000aa");
    EXPECT_NE(Store().GetString(ScoreKeys::Token), std::string(64, 'b'));
}

TEST_F(ScoreClientLive, AWrongTokenLeadsToANewRegistrationAndTheStoredNameIsPublishedFirst) {
    // A real player whose token we do not hold.
    json someone = Http("POST", server.Url() + "/api/players").Json();
    const std::string id = someone["id"];
    ASSERT_EQ(Http("PUT", server.Url() + "/api/players/" + id + "/name", R"({"username":"Real"})",
                   someone["token"].get<std::string>())
                  .status,
              200);

    Load(server.Url());
    Store().SetString(ScoreKeys::PlayerId, id);
    // A real id with a token that does not belong to it, so the server refuses what the client
    // sends for this player.
    Store().SetString(ScoreKeys::Token, std::string(64, 'c'));
    Store().SetString(ScoreKeys::PlayerServer, server.Url());
    Store().SetString("my_name", "Fay");
    // Consent is written directly because this test does not enter a name, which would normally
    // give it.
    Store().SetInt(ScoreKeys::Consent, 1);
    Reload();
    EnterLobby();
    // Only the table is requested. The name "Fay" reaches the server because a new registration
    // publishes the stored name before anything else.
    Raise("on_rpc_get_top");
    ASSERT_TRUE(Answered("get_top"));

    const std::string newId = Store().GetString(ScoreKeys::PlayerId);
    EXPECT_NE(newId, id);
    EXPECT_EQ(Top("?player=" + newId)["player"], (json{{"rank", 0}, {"username", "Fay"}, {"score", 0}}));
    EXPECT_EQ(Top("?player=" + id)["player"], (json{{"rank", 0}, {"username", "Real"}, {"score", 0}}))
        << "the other player's entry is untouched";
}

TEST_F(ScoreClientLive, ARegistrationFromAnotherServerIsNeverSentToThisOne) {
    Load(server.Url());
    Store().SetString(ScoreKeys::PlayerId, "00000000000000dd");
    Store().SetString(ScoreKeys::Token, std::string(64, 'd'));
    // Only the address differs from a registration that could be used. The client must go by it
    // and register here instead of sending id and token to a server that did not issue them.
    Store().SetString(ScoreKeys::PlayerServer, "http://127.0.0.1:1");
    Reload();
    EnterLobby();
    EnterName("Gil");
    ASSERT_TRUE(Answered("set_name"));
    EXPECT_NE(Store().GetString(ScoreKeys::PlayerId), "00000000000000dd");
    EXPECT_EQ(Store().GetString(ScoreKeys::PlayerServer), server.Url());
}

TEST_F(ScoreClientLive, ANameTheServerRefusesSendsNothingBackAndLaterMessagesStillGo) {
    Load(server.Url());
    EnterLobby();
    EnterName("no spaces!");
    // Waits for the answer to init, because no answer to the refused name will come. The table
    // request after it shows that a refused name does not stay in the queue and block what
    // follows.
    ASSERT_TRUE(StepUntil([&] { return std::any_of(inputs().begin(), inputs().end(), IsInitOk); }));
    Raise("on_rpc_get_top");
    ASSERT_TRUE(Answered("get_top"));
    EXPECT_TRUE(Replies("set_name").empty());
    // The log is the only place where the refusal can be seen, as the state gets no input for it.
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("set_name refused") != std::string::npos; }));
}

TEST_F(ScoreClientLive, InitWhenAlreadyConnectedIsAnsweredAtTheNextFrameNotInsideTheEvent) {
    Load(server.Url());
    EnterLobby();
    EnterName("Hal");
    ASSERT_TRUE(Answered("set_name"));
    ASSERT_EQ(client().State(), ScoreClient::Link::Connected);
    // Counted as a difference, because the first connection already produced one such answer.
    const auto before = std::count_if(inputs().begin(), inputs().end(), IsInitOk);
    Raise("on_socket", {"init"});
    // Unchanged straight after the event: an answer given from inside Raise would reach the state
    // while it is still handling its own event.
    EXPECT_EQ(std::count_if(inputs().begin(), inputs().end(), IsInitOk), before);
    app->Step();
    EXPECT_EQ(std::count_if(inputs().begin(), inputs().end(), IsInitOk), before + 1);
}

// No server set: exactly "no service present".
class ScoreClientNoService : public ClientFixture {};

// Raises every kind of message with the queue on and consent given, so that the missing server is
// the only reason for silence.
TEST_F(ScoreClientNoService, NothingIsSentAndNothingComesBack) {
    Load("");
    Raise("on_socket_queue", {true});
    Raise("on_socket", {"hard_bit", false});
    Raise("on_socket", {"hard_bit", true});
    Raise("on_socket", {"init"});
    Raise("on_rpc_set_name", {"Ann"});
    Store().SetString(RecordKeys::Queue, "a queued record");
    Raise("on_rpc_send_games");
    Raise("on_rpc_get_player");
    Raise("on_rpc_get_top");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Store().GetString(RecordKeys::Queue), "a queued record") << "kept for a server set later";
    EXPECT_EQ(client().State(), ScoreClient::Link::NoService);
    // Although the queue is on, nothing is kept in it: without a service the messages would pile
    // up and never be sent.
    EXPECT_EQ(client().Waiting(), 0u);
    EXPECT_FALSE(client().Busy());
    // Only the table's request is answered: there is none to be had.
    ASSERT_EQ(inputs().size(), 1u);
    // This answer has only two elements, with no JSON value between them. It lets the table screen
    // stop waiting.
    EXPECT_EQ(inputs()[0], (Logic::Args{"response_fail", "get_top"}));
    EXPECT_FALSE(Store().HasKey(ScoreKeys::PlayerId));
}

TEST_F(ScoreClientNoService, ABadStoredAddressIsLoggedAndMeansNoService) {
    ExpectError("'ftp://somewhere' is not a URL");
    Load("");
    // Stored directly and followed by a restart, so that the address is read and checked in the
    // way it is at a normal start.
    Store().SetString(ScoreKeys::Server, "ftp://somewhere");
    Reload();
    Raise("on_socket", {"hard_bit", true});
    Raise("on_socket", {"init"});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(client().State(), ScoreClient::Link::NoService);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.rfind("E ", 0) == 0 && l.find("ftp://somewhere") != std::string::npos;
    }));
}

TEST(ScoreServerAddress, IsNormalizedOrRefusedClearly) {
    // Trailing slashes are removed because request paths such as "/api/top" begin with one. Spaces
    // around the address go too, and an empty address is accepted and means no service.
    EXPECT_EQ(ScoreClient::NormalizeServerAddress("http://127.0.0.1:8080/"), "http://127.0.0.1:8080");
    EXPECT_EQ(ScoreClient::NormalizeServerAddress("  https://scores.example.org//  "), "https://scores.example.org");
    EXPECT_EQ(ScoreClient::NormalizeServerAddress(""), "");
    // Plain http carries the token in clear: only to this machine.
    for (const char* local : {"http://localhost:8080", "http://127.1.2.3", "http://[::1]:9000", "http://LOCALHOST/"}) {
        EXPECT_NO_THROW(ScoreClient::NormalizeServerAddress(local)) << local;
    }
    for (const char* bad : {"127.0.0.1:8080", "ftp://x", "http://", "http://a b", "http://x/?q", "http://x\r\nHost: y",
                            "http://scores.example.org", "http://192.168.1.5:8080", "http://127.0.0.1.example.org",
                            "http://[::2]:80", "http://localhost.example.org"}) {
        EXPECT_THROW(ScoreClient::NormalizeServerAddress(bad), std::invalid_argument) << bad;
    }
}

// The server is down, or goes away, or never answers.
class ScoreClientServerDown : public ClientFixture {};

TEST_F(ScoreClientServerDown, TheGameGoesOnAndTheMessagesWaitUntilTheServerIsBack) {
    const std::string url = DeadServerUrl();
    Load(url);
    Raise("on_socket_queue", {true});
    Raise("on_socket", {"hard_bit", true});
    Raise("on_socket", {"init"});
    Raise("on_rpc_set_name", {"Ivy"});
    const int framesBefore = Engine::Time::FrameCount();
    StepFor(500ms);
    // A client that waited for the connection inside a frame would hold up the loop and stay below
    // this count.
    EXPECT_GT(Engine::Time::FrameCount() - framesBefore, 20) << "frames kept running while the server was away";
    EXPECT_TRUE(inputs().empty());
    EXPECT_NE(client().State(), ScoreClient::Link::Connected);
    // The failed attempts to connect leave the name in the queue, which is what the second half of
    // the test needs.
    EXPECT_EQ(client().Waiting(), 1u);

    // The server comes up on that address; the client tries again on its own.
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    ScoreServer late({}, port);
    // Allows 20 seconds, since the wait includes the client's own pause before it tries again. The
    // test raises nothing further, so the retry has to come from the client.
    ASSERT_TRUE(StepUntil([&] { return Replies("set_name").size() == 1; }, 20s));
    EXPECT_TRUE(std::any_of(inputs().begin(), inputs().end(), IsInitOk));
    HttpResult top = Http("GET", late.Url() + "/api/top?player=" + Store().GetString(ScoreKeys::PlayerId));
    EXPECT_EQ(top.Json()["player"], (json{{"rank", 0}, {"username", "Ivy"}, {"score", 0}}));
}

TEST_F(ScoreClientServerDown, AServerThatStopsMidwayCostsNothingButTheAnswer) {
    // Held by pointer so that the test can stop the server while the client is still connected to
    // it.
    auto server = std::make_unique<ScoreServer>();
    Load(server->Url());
    Raise("on_socket_queue", {true});
    Raise("on_socket", {"hard_bit", true});
    Raise("on_socket", {"init"});
    Raise("on_rpc_set_name", {"Jo"});
    ASSERT_TRUE(StepUntil([&] { return Replies("set_name").size() == 1; }));
    server.reset();
    Raise("on_rpc_get_top");
    // The client learns of the loss only when the request fails. Until then it still counts as
    // connected.
    ASSERT_TRUE(StepUntil([&] { return client().State() == ScoreClient::Link::Offline; }));
    EXPECT_TRUE(Replies("get_top").empty());
    EXPECT_EQ(client().Waiting(), 1u) << "kept for when the server is back";
}

TEST_F(ScoreClientServerDown, ShutdownDuringARequestThatHangsReturnsPromptly) {
    SilentServer silent;
    Load(silent.Url());
    // Set after Load, which creates the client, and before init, which starts the first request.
    // The second value, 60000 ms, is far above the 10 seconds allowed below.
    client().timeouts = {1000, 60000};
    Raise("on_socket", {"hard_bit", true});
    Raise("on_socket", {"init"});
    // Makes sure that a request is really under way, otherwise the shutdown would have nothing to
    // abort.
    ASSERT_TRUE(StepUntil([this] { return client().Busy(); }));
    ASSERT_TRUE(client().Busy());
    const auto start = std::chrono::steady_clock::now();
    // The client goes with the scene, so client() must not be used after this.
    app.reset();  // the scene goes, the client's OnDestroy stops the worker
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 10s) << "the request's own 60 s time-out was not waited for";
}

// Replies a real server never gives.
class ScoreClientOddReplies : public ClientFixture {
protected:
    // Does what entering a name does, but without the name, so that each test decides which
    // message follows the registration.
    void Connect() {
        Raise("on_socket_queue", {true});
        Raise("on_socket", {"hard_bit", true});
        Raise("on_socket", {"init"});
    }
    bool Logged(const std::string& part) {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// The id and the token come back in the request paths and headers that a later test expects, so
// both places have to change together.
const CannedServer::Reply Registered{201, R"({"cmd":"register","id":"abc123","token":"def456"})"};
const CannedServer::Reply EmptyTable{200, R"({"cmd":"get_top","top":[],"player":{"rank":0,"username":"","score":0}})"};

TEST_F(ScoreClientOddReplies, AReplyThatIsNoJsonIsDroppedAndTheNextMessageStillGoes) {
    // The replies are used in order: registration, the broken page, the table. The page came with
    // status 200, so the client drops the request and does not repeat it; the second get_top is
    // raised by the test and gets the table.
    CannedServer canned({Registered, {200, "<html>not json</html>"}, EmptyTable});
    Load(canned.Url());
    Connect();
    Raise("on_rpc_get_top");
    ASSERT_TRUE(StepUntil([&] { return Logged("answered with no JSON"); }));
    EXPECT_TRUE(Replies("get_top").empty());
    Raise("on_rpc_get_top");
    ASSERT_TRUE(StepUntil([&] { return Replies("get_top").size() == 1; }));
    EXPECT_EQ(Replies("get_top")[0]["cmd"], "get_top");
}

TEST_F(ScoreClientOddReplies, ARegistrationWithAnIdUnfitForAPathIsRefused) {
    // The id would lead out of the player's path, and the token holds JSON escapes that turn into
    // a real line break, which would start a new header line.
    CannedServer canned({{201, R"({"id":"../admin","token":"x\r\nHost: evil"})"}});
    Load(canned.Url());
    Connect();
    Raise("on_rpc_set_name", {"Ann"});
    ASSERT_TRUE(StepUntil([&] { return Logged("without a usable id and token"); }));
    // Neither value may be stored, or the next start would take them up as a valid registration.
    EXPECT_FALSE(Store().HasKey(ScoreKeys::PlayerId));
    EXPECT_FALSE(Store().HasKey(ScoreKeys::Token));
    EXPECT_NE(client().State(), ScoreClient::Link::Connected);
    // The refused registration costs nothing but time: the name still waits for a later one.
    EXPECT_EQ(client().Waiting(), 1u);
}

TEST_F(ScoreClientOddReplies, AServerFailureIsTriedAgainAndTheMessageGoesThrough) {
    // The 503 goes to the first attempt to send the name. It is treated as a passing failure,
    // unlike a refusal, so the name stays in the queue and is sent again.
    CannedServer canned(
        {Registered, {503, R"({"error":"storage unreachable"})"}, {200, R"({"cmd":"set_username","username":"Ann"})"}});
    Load(canned.Url());
    Connect();
    Raise("on_rpc_set_name", {"Ann"});
    ASSERT_TRUE(StepUntil([&] { return Replies("set_name").size() == 1; }));
    EXPECT_TRUE(Logged("storage unreachable")) << "the server's reason is logged";
    // What went over the wire: the same name twice, with the token as a bearer.
    std::vector<std::string> requests = canned.Requests();
    // After the failure the client first checks its stored id and then repeats the name. It does
    // not register again, so the player keeps one entry.
    ASSERT_EQ(requests.size(), 4u);  // register, name (503), the id checked, name
    EXPECT_EQ(requests[0].substr(0, requests[0].find('\r')), "POST /api/players HTTP/1.1");
    EXPECT_EQ(requests[1].substr(0, requests[1].find('\r')), "PUT /api/players/abc123/name HTTP/1.1");
    EXPECT_NE(requests[1].find("Authorization: Bearer def456"), std::string::npos);
    EXPECT_EQ(requests[3].substr(0, requests[3].find('\r')), "PUT /api/players/abc123/name HTTP/1.1");
    // Covers the failed attempt as well, where the reason is logged but the token must not be.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("def456"), std::string::npos) << line;
}

}  // namespace
}  // namespace ScoreTest
