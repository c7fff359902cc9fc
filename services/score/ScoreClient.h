#pragma once
// ScoreClient: the game's client of the score server. One component on an
// object of the game scene; the game states reach it only through global
// events and get its answers as input.
//
// Served global events (the route table at the top of ScoreClient.cpp):
//   "on_socket_queue" (bool)       on: messages raised while offline are kept
//                                  and sent once connected; off: they are dropped
//   "on_socket" ("hard_bit", bool) the player's consent to publish; while it
//                                  is off (and no consent was given before)
//                                  nothing goes over the network. Switching it
//                                  on stores the consent under "score_consent",
//                                  and the lobby's switching off on every entry
//                                  does not take it back: the records screen
//                                  switches it on only when a name is entered,
//                                  so records of later games would otherwise
//                                  never be published
//   "on_socket" ("init")           opens the connection: registers the player
//                                  when needed, otherwise checks the stored id
//   "on_rpc_set_name" (text)       PUT the name
//   "on_rpc_get_top" ()            GET the top table with the own entry
//   "on_rpc_send_games" ()         send the records of finished games queued
//                                  in the store (RecordStore), oldest first,
//                                  and fetch seeds when the stock is low
//   "on_rpc_get_player" ()         GET the player's figures as the server
//                                  counted them
//
// Answers, handed to the active state at a frame step (Update):
//   ["response_ok", reply JSON (std::shared_ptr<nlohmann::json>), request name]
//       for an accepted name ("set_name", the reply {"cmd": "set_username",
//       "username": ...}) and a table ("get_top", the reply with "top" and
//       "player"). The JSON value sits second because both the records
//       screen and the top-score screen read it there; the request name
//       follows it.
//   ["response_game", reply JSON, "send_game"] for an accepted game record
//       ({"credits", "rank", "number"}): no screen relies on it, and the
//       top-score screen passes any "response_ok" on to its table as if it
//       were one.
//   ["response_player", reply JSON, "get_player"] for the player's figures
//       ({"credits": verified total, "games": games counted, ...}), also
//       when they were read to number the next record.
//   ["response_init", "init_ok"] once the connection that "init" asked for is ready.
//   ["response_fail", "get_top"] when a table asked for cannot come: no
//       service, no consent, or the server cannot be reached (the request
//       stays waiting and is answered if the server comes back).
// Other refusals (a bad name, a record the server refuses) send
// nothing: the screens wait by staying where they are.
//
// The player's stored name ("my_name") is published at every connection when
// this registration's server has not confirmed it yet (score_published_name),
// so a name entered while no server was set reaches the server once one is.
//
// Game records: each finished game on an issued seed waits in the store
// until the server accepts it, so neither a failure nor a kill loses one.
// They go out in order, each with the number the server expects next
// (its count of the player's accepted games plus one, read from the
// player's figures before the first record of a connection and counted on
// after each accepted one). A network failure or a 5xx keeps the record
// for the next try; a record the server refuses (4xx) is dropped with a
// log line naming the server's reason, once the number it went with was
// freshly read (otherwise the number is read again and the record sent
// once more). Seeds: while connected and consenting the stock in the store
// is kept to a few (RecordStore::SeedLow .. SeedStock); a new registration
// forgets the seeds of the old one.
//
// Connection: one message is in flight at a time. Waiting messages go out
// name first, then seeds, the player's figures and the game records, then
// the table request (changes before the read that should show them); a
// later message of the same kind replaces one still waiting (only the
// newest name matters, one table request serves, one record message works
// through the whole queue). A server that cannot be reached is tried again after
// retrySeconds (doubling up to a minute) while messages wait, and at the
// next message. An id the server does not know
// (401/404) is registered anew and the message sent once more.
//
// Settings (engine store): "score_server" the server's base URL (empty or
// absent: no service, nothing is ever sent); "score_player_id",
// "score_token" and "score_player_server" the registration and the server
// that issued it (a token is only ever sent to that server). The token is
// never logged.
//
// Network work runs on the HttpWorker's thread; OnDestroy aborts it and joins.

#include "bridge/AssignerBase.h"
#include "services/score/HttpWorker.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace ScoreKeys {
inline constexpr const char* Server = "score_server";
inline constexpr const char* PlayerId = "score_player_id";
inline constexpr const char* Token = "score_token";
inline constexpr const char* PlayerServer = "score_player_server";
inline constexpr const char* Consent = "score_consent";
// The name this registration's server has confirmed: the stored "my_name" is
// published whenever it differs (a name entered before a server was set, a
// new registration).
inline constexpr const char* PublishedName = "score_published_name";
}  // namespace ScoreKeys

class ScoreClient : public VantelBridge::AssignerBase {
public:
    ENGINE_COMPONENT(ScoreClient)

    enum class Link { NoService, Offline, Connecting, Connected };

    // Rows asked for in the top table (the table on screen shows 11).
    int32_t topCount = 11;
    // Seconds of game time before a server that could not be reached is tried again.
    float retrySeconds = 5.0f;
    ScoreService::HttpTimeouts timeouts;

    ScoreClient() = default;
    // A copy (a template cloned into a scene) keeps the settings only.
    ScoreClient(const ScoreClient& other)
        : VantelBridge::AssignerBase(other),
          topCount(other.topCount),
          retrySeconds(other.retrySeconds),
          timeouts(other.timeouts) {}
    ~ScoreClient() override;

    // Stores the server's base URL under "score_server" ("http://host:port",
    // a trailing '/' is dropped). Empty: forget the server (no service).
    // Throws std::invalid_argument for anything but an http:// or https:// URL.
    static void SetServerAddress(const std::string& url);
    // The URL as SetServerAddress would store it, or the reason it is refused.
    static std::string NormalizeServerAddress(const std::string& url);

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;
    static const VantelBridge::RouteTable& Routes();
    const VantelBridge::RouteTable& ReachableRoutes() const override { return Routes(); }

    // For inspection (tests, a debug overlay).
    Link State() const { return link; }
    const std::string& Server() const { return server; }
    std::size_t Waiting() const { return waiting.size(); }
    bool Busy() const { return inFlight.has_value(); }
    // Nothing on the network and no answer left to hand over: what the client
    // does next waits for a new event or for the retry timer.
    bool Idle() const { return !inFlight && answers.empty(); }

private:
    void QueueWhileOffline(const Logic::LogicEventArgs& args);
    void Socket(const Logic::LogicEventArgs& args);
    void SetName(const Logic::LogicEventArgs& args);
    void GetTop(const Logic::LogicEventArgs& args);
    void SendGames(const Logic::LogicEventArgs& args);
    void GetPlayer(const Logic::LogicEventArgs& args);

    enum class Kind { SetName, FetchSeeds, ReadPlayer, SendGame, GetTop };  // also the order of sending
    struct Message {
        Kind kind;
        std::string name;
        int attempts = 0;
    };
    enum class Purpose { Register, Check, Send };
    struct Pending {
        uint64_t ticket;
        Purpose purpose;
    };

    bool Allowed() const;
    void Enqueue(Message message);
    // Puts `message` in line (replacing a waiting one of its kind) without sending.
    void Insert(Message message);
    // Seeds when the stock is low and the queued game records, if any.
    void AskForRecordWork();
    void SendRecord();
    void OnRecordSent(const ScoreService::HttpReply& reply);
    void OnRecordRefused(const ScoreService::HttpReply& reply);
    void Pump();
    void Connect();
    void SendHead();
    void OnReply(const ScoreService::HttpReply& reply);
    void OnRegistered(const ScoreService::HttpReply& reply);
    void OnChecked(const ScoreService::HttpReply& reply);
    void OnSent(const ScoreService::HttpReply& reply);
    void Failed(const std::string& what);
    void ForgetRegistration();
    void AnnounceIfAsked();
    // Puts the stored player name first in line when this server does not have it yet.
    void PublishStoredName();
    static const char* KindName(Kind kind);
    ScoreService::HttpWorker& Worker();

    std::string server;  // base URL, empty: no service
    std::string playerId;
    std::string token;
    bool queueOn = false;
    bool hardBit = false;
    bool consent = false;
    bool initAsked = false;
    Link link = Link::NoService;
    std::deque<Message> waiting;
    std::optional<Pending> inFlight;
    std::optional<int> nextNumber;     // the number the server expects on the next record
    bool numberFresh = false;          // read from the server since the last record was sent
    std::string recordInFlight;        // the queued text of the record being sent
    float retryIn = 0;                 // > 0: seconds until the next try
    float retryDelay = 0;              // the delay after the next failure
    std::vector<Logic::Args> answers;  // delivered at the next Update
    std::unique_ptr<ScoreService::HttpWorker> worker;
};

// Puts a ScoreClient on `object` (the game scene's builder calls it). A
// non-empty `url` is stored first as the server's address
// (SetServerAddress; "none" forgets the stored one); an empty one keeps the
// stored setting. A `url` that is not an http(s) URL throws
// std::invalid_argument before anything is stored: check a command line's
// value early with NormalizeServerAddress.
ScoreClient& AddScoreClient(Engine::GameObject& object, const std::string& url = "");
