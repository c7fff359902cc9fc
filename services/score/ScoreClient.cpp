/*
 * Talks to a score service for the player: registers with it, sends waiting messages one request
 * at a time, and turns the replies into answers for the game logic. Handlers put messages in
 * `waiting`, and Pump decides whether a connection attempt, the front message or nothing goes out
 * next. HttpWorker carries the request. Update collects the reply, OnReply passes it on by
 * purpose, and that handler changes the state and pumps again. A lost connection ends in Failed,
 * which sets a growing wait before the next attempt. Game records stay in the store until the
 * server accepts or refuses them, so a SendGame message holds no record itself.
 */
#include "services/score/ScoreClient.h"

#include "logic/EventWatch.h"

#include "account/RecordStore.h"
#include "bridge/EngineKeyValueStore.h"
#include "model/GameRecord.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "services/core/ScoreMessages.h"
#include "logic/EventNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace {

// Ceiling for the doubling wait in Failed.
constexpr float MaxRetrySeconds = 60.0f;
constexpr const char* ResponseInit = Answers::ResponseInit;
constexpr const char* ResponseGame = Answers::ResponseGame;
constexpr const char* ResponsePlayer = Answers::ResponsePlayer;
constexpr const char* ResponseFail = Answers::ResponseFail;
constexpr const char* LogPrefix = "score server: ";

// Ids and tokens go into a URL path and a header line: only letters and
// digits are accepted from the server.
bool IsPlainWord(const std::string& text, std::size_t maxLength) {
    // Empty text fails too, which lets callers treat a missing id or token like a malformed one.
    if (text.empty() || text.size() > maxLength) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool IsSuccess(long status) { return status >= 200 && status < 300; }

// The server refused what was sent, and sending it again changes nothing.
// Not: 401 and 404 (the registration is gone), 408 and 429 (try later).
bool IsRefusal(long status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

// A 32-bit count from a reply member, or -1.
int CountOf(const nlohmann::json& body, const char* member) {
    if (!body.is_object()) return -1;
    auto value = body.find(member);
    if (value == body.end() || !value->is_number_integer()) return -1;
    const auto n = value->get<long long>();
    // The largest int is excluded so that callers can add 1 without overflow: 2147483646 passes
    // and gives 2147483647 as the next number.
    return n >= 0 && n < 2147483647 ? static_cast<int>(n) : -1;
}

// Whether the host of a URL (text after the scheme) is this machine:
// localhost, 127.x.x.x or [::1]. Only there may plain http carry the token.
bool IsLoopbackHost(const std::string& rest) {
    // Without a '/' find gives npos, and substr then takes the whole text.
    std::string host = rest.substr(0, rest.find('/'));
    if (!host.empty() && host.front() == '[') {
        // An IPv6 host has colons of its own, so it is cut after the bracket: "[::1]:8080" gives
        // "[::1]". Without a ']' npos + 1 wraps to 0, the host becomes empty and matches nothing
        // below.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "[::1]") return true;
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    return std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 && c < 256 &&
           d < 256;
}

// Builds the reason shown in the log: the worker's own text when no reply came, otherwise the
// status and, if the body is a JSON object with a string "error", that text in brackets.
std::string StatusText(const ScoreService::HttpReply& reply) {
    if (reply.status == 0) return reply.error;
    std::string text = "status " + std::to_string(reply.status);
    // The false turns exceptions off: a body that is not JSON gives a discarded value, for which
    // is_object() is false.
    auto body = nlohmann::json::parse(reply.body, nullptr, false);
    if (body.is_object()) {
        auto error = body.find("error");
        if (error != body.end() && error->is_string()) text += " (" + error->get<std::string>() + ")";
    }
    return text;
}

}  // namespace

using ScoreService::HttpReply;
using ScoreService::HttpRequest;
using ScoreService::HttpWorker;

ScoreClient::~ScoreClient() {
    if (worker) worker->Stop();
}

std::string ScoreClient::NormalizeServerAddress(const std::string& url) {
    std::string out = url;
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.front()))) out.erase(out.begin());
    if (out.empty()) return out;
    const bool http = out.rfind("http://", 0) == 0;
    const bool https = out.rfind("https://", 0) == 0;
    const std::size_t hostStart = http ? 7 : 8;
    if ((!http && !https) || out.size() <= hostStart) {
        throw std::invalid_argument("score server address '" + url +
                                    "' is not a URL of the form http://HOST:PORT or https://HOST:PORT");
    }
    for (unsigned char c : out) {
        // A '?' or '#' would turn the API path appended later into part of a query or fragment.
        if (std::iscntrl(c) || std::isspace(c) || c == '?' || c == '#') {
            throw std::invalid_argument("score server address '" + url +
                                        "' holds a space, a control character, '?' or '#'");
        }
    }
    if (http && !IsLoopbackHost(out.substr(hostStart))) {
        throw std::invalid_argument("score server address '" + url +
                                    "' would send the player's token in clear: use https:// (http:// only "
                                    "for this machine: localhost, 127.x.x.x, [::1])");
    }
    while (out.size() > hostStart && out.back() == '/') out.pop_back();
    return out;
}

// Validation comes first: when it throws, the stored address is left as it was. A client already
// started keeps its own copy in `server`, which Start reads from the store.
void ScoreClient::SetServerAddress(const std::string& url) {
    const std::string normalized = NormalizeServerAddress(url);
    if (normalized.empty()) {
        Engine::Store().DeleteKey(ScoreKeys::Server);
    } else {
        Engine::Store().SetString(ScoreKeys::Server, normalized);
    }
}

// "none" deletes the stored address, an empty url leaves it as it is, and other text replaces it
// or throws. The store is written before the component is added because Start takes the address
// from there.
ScoreClient& AddScoreClient(Engine::GameObject& object, const std::string& url) {
    if (url == "none") {
        ScoreClient::SetServerAddress("");
    } else if (!url.empty()) {
        ScoreClient::SetServerAddress(url);
    }
    return object.AddComponent<ScoreClient>();
}

void ScoreClient::Start() {
    Engine::KeyValueStore& store = Engine::Store();
    server.clear();
    // A stored address that fails the checks leaves `server` empty, so the client goes on as
    // Link::NoService instead of throwing out of Start.
    try {
        server = NormalizeServerAddress(store.GetString(ScoreKeys::Server));
    } catch (const std::invalid_argument& e) {
        Engine::Log::Error(std::string(LogPrefix) + e.what() + "; the game talks to no score service");
    }
    consent = store.GetInt(ScoreKeys::Consent) > 0;
    // Id and token count only for the server that issued them. After a change of address they are
    // not loaded, and the first connection registers anew.
    if (store.GetString(ScoreKeys::PlayerServer) == server) {
        playerId = store.GetString(ScoreKeys::PlayerId);
        token = store.GetString(ScoreKeys::Token);
    }
    // Id and token are kept or cleared as a pair, because Connect looks at the id alone to choose
    // between registering and checking.
    if (!IsPlainWord(playerId, 64) || !IsPlainWord(token, 256)) {
        // None yet, or issued by another server: this one never sees it.
        playerId.clear();
        token.clear();
    }
    link = server.empty() ? Link::NoService : Link::Offline;
    retryDelay = retrySeconds;
    VantelBridge::AssignerBase::Start();
}

// Stop answers the abandoned requests with status 0. With inFlight reset, OnReply would ignore
// those replies instead of taking them for a failed connection.
void ScoreClient::OnDestroy() {
    if (worker) worker->Stop();
    inFlight.reset();
    VantelBridge::AssignerBase::OnDestroy();
}

// Creates the worker at the first request, so a client that sends nothing has none. The timeouts
// are handed over at that moment; changing them later does not reach an existing worker.
HttpWorker& ScoreClient::Worker() {
    if (!worker) worker = std::make_unique<HttpWorker>(timeouts);
    return *worker;
}

bool ScoreClient::Allowed() const { return hardBit || consent; }

// These names go into the log and also to the game logic, as the last argument of the answers
// about a message.
const char* ScoreClient::KindName(Kind kind) {
    switch (kind) {
        case Kind::SetName: return "set_name";
        case Kind::GetTop: return "get_top";
        case Kind::FetchSeeds: return "get_seeds";
        case Kind::ReadPlayer: return "get_player";
        case Kind::SendGame: return "send_game";
    }
    return "";
}

const VantelBridge::RouteTable& ScoreClient::Routes() {
    static const VantelBridge::RouteTable table =
        VantelBridge::RouteTable::Serving("")
            .Handle(ScoreMessages::OnSocketQueue, "QueueWhileOffline", &ScoreClient::QueueWhileOffline)
            .Handle(ScoreMessages::OnSocket, "Socket", &ScoreClient::Socket)
            .Handle(ScoreMessages::OnRpcSetName, "SetName", &ScoreClient::SetName)
            .Handle(ScoreMessages::OnRpcGetTop, "GetTop", &ScoreClient::GetTop)
            .Handle(ScoreMessages::OnRpcSendGames, "SendGames", &ScoreClient::SendGames)
            .Handle(ScoreMessages::OnRpcGetPlayer, "GetPlayer", &ScoreClient::GetPlayer);
    return table;
}

// The flag matters in two places: Enqueue accepts messages before sending is allowed, and Failed
// keeps the queue after a failure instead of clearing it.
void ScoreClient::QueueWhileOffline(const Logic::LogicEventArgs& args) {
    queueOn = Logic::As<bool>(Element(args, 0), 0);
}

void ScoreClient::Socket(const Logic::LogicEventArgs& args) {
    const std::string what = Logic::As<std::string>(Element(args, 0), 0);
    if (what == ScoreMessages::HardBit) {
        hardBit = Logic::As<bool>(Element(args, 1), 1);
        // A set bit is also stored as consent, so clearing the bit later does not withdraw the
        // permission.
        if (hardBit && !consent) {
            consent = true;
            Engine::Store().SetInt(ScoreKeys::Consent, 1);
        }
        // Messages queued before permission was given leave now, without sitting out a retry wait.
        retryIn = 0;
        Pump();
    } else if (what == ScoreMessages::Init) {
        if (link == Link::NoService) return;  // no service: nothing answers
        // The flag alone makes Pump connect, even with no message waiting. It survives a failed
        // attempt, so the answer comes with a later connection.
        initAsked = true;
        if (link == Link::Connected) {
            AnnounceIfAsked();
        } else {
            retryIn = 0;
            Pump();
        }
    }
}

void ScoreClient::SetName(const Logic::LogicEventArgs& args) {
    Enqueue({Kind::SetName, Logic::As<std::string>(Element(args, 0), 0), 0});
}

void ScoreClient::GetTop(const Logic::LogicEventArgs&) { Enqueue({Kind::GetTop, {}, 0}); }

void ScoreClient::SendGames(const Logic::LogicEventArgs&) { AskForRecordWork(); }

void ScoreClient::GetPlayer(const Logic::LogicEventArgs&) { Enqueue({Kind::ReadPlayer, {}, 0}); }

// Looks into the record store and queues what it calls for: more seeds when the stock is low, and
// one SendGame message when at least one record is queued, however many there are.
void ScoreClient::AskForRecordWork() {
    if (link == Link::NoService) return;
    VantelBridge::EngineKeyValueStore view(Engine::Store());
    const VantelAccount::RecordStore records(view);
    // A batch on its way (waiting or in flight) already answers a low stock.
    const bool fetching =
        std::any_of(waiting.begin(), waiting.end(), [](const Message& m) { return m.kind == Kind::FetchSeeds; });
    if (records.NeedsSeeds() && !fetching) Enqueue({Kind::FetchSeeds, {}, 0});
    if (records.FirstQueued()) Enqueue({Kind::SendGame, {}, 0});
}

// Entry for messages from the game. Without permission but with queueOn set the message is kept,
// and Pump holds it back until Allowed() is true.
void ScoreClient::Enqueue(Message message) {
    if (link == Link::NoService || (!Allowed() && !queueOn)) {
        // Nothing is sent; a screen waiting for the table is told there is none.
        if (message.kind == Kind::GetTop) answers.push_back({ResponseFail, KindName(Kind::GetTop)});
        return;
    }
    Insert(std::move(message));
    // A new message cuts the current retry wait short. retryDelay stays as it is, so another
    // failure still leads to the longer wait.
    retryIn = 0;
    Pump();
}

void ScoreClient::Insert(Message message) {
    // Only the newest name matters, one table request serves, and one record
    // message works through the queue; the message in flight (the front
    // while Busy) stays as it is.
    const std::ptrdiff_t skip = (inFlight && inFlight->purpose == Purpose::Send) ? 1 : 0;
    // The front is spared only when it is itself under way; during Register or Check nothing
    // waiting has been sent, so the front may be replaced too. With a name in flight, a newer name
    // is placed behind it and both are sent in turn.
    waiting.erase(
        std::remove_if(waiting.begin() + skip, waiting.end(), [&](const Message& m) { return m.kind == message.kind; }),
        waiting.end());
    // Changes go before reads, and the name before the score, so a table
    // read after waiting shows the player under the name just entered.
    const auto at =
        std::find_if(waiting.begin() + skip, waiting.end(), [&](const Message& m) { return m.kind > message.kind; });
    // The order of the Kind values is the sending order: the message goes before the first one of
    // a higher kind. Changing the enum's order changes what is sent first.
    waiting.insert(at, std::move(message));
}

// The one gate for sending, called after each change that may let something go out; when nothing
// can, it simply returns. The inFlight test keeps requests to one at a time, on which OnSent
// relies to match a reply with the front message.
void ScoreClient::Pump() {
    if (link == Link::NoService || !Allowed() || inFlight) return;
    if (link == Link::Offline) {
        if (retryIn > 0) return;
        // With nothing to send and no Init asked for, the client stays offline and causes no
        // traffic.
        if (!waiting.empty() || initAsked) Connect();
        return;
    }
    if (link == Link::Connected && !waiting.empty()) SendHead();
}

// Opens a connection by registering or by checking the known id. Callers make sure that nothing is
// in flight. OnChecked calls this directly, past the retry wait in Pump, to register at once after
// a 404.
void ScoreClient::Connect() {
    link = Link::Connecting;
    // The check carries no token, so a token the server no longer accepts shows up later, as a 401
    // to a message.
    if (playerId.empty()) {
        // An empty JSON object: the server registers only requests sent as JSON.
        inFlight = Pending{Worker().Submit({"POST", server + "/api/players", "{}", ""}), Purpose::Register};
    } else {
        // A cheap read that also tells whether the server knows our id.
        inFlight =
            Pending{Worker().Submit({"GET", server + "/api/top?count=1&player=" + playerId, "", ""}), Purpose::Check};
    }
}

void ScoreClient::SendHead() {
    // A record goes with the number the server expects: read it first.
    if (waiting.front().kind == Kind::SendGame && !nextNumber) waiting.push_front({Kind::ReadPlayer, {}, 0});
    // Taken after the push above, so that it refers to the ReadPlayer message when one was put in
    // front. Its reply sets nextNumber, and the SendGame message behind it then has its turn.
    const Message& head = waiting.front();
    HttpRequest request;
    switch (head.kind) {
        // SendRecord fills inFlight itself or takes the message off the queue, so the common
        // submit below must be skipped.
        case Kind::SendGame: SendRecord(); return;
        case Kind::FetchSeeds: request = {"POST", server + "/api/players/" + playerId + "/seeds", "{}", token}; break;
        case Kind::ReadPlayer: request = {"GET", server + "/api/players/" + playerId, "", token}; break;
        // Building the body through the JSON library escapes quotes and backslashes in the name
        // the player typed.
        case Kind::SetName:
            request = {"PUT", server + "/api/players/" + playerId + "/name",
                       nlohmann::json{{ScoreMessages::Username, head.name}}.dump(), token};
            break;
        case Kind::GetTop:
            request = {"GET", server + "/api/top?count=" + std::to_string(topCount) + "&player=" + playerId, "", ""};
            break;
    }
    inFlight = Pending{Worker().Submit(std::move(request)), Purpose::Send};
}

// Replies come first, then the retry timer, then the answers, so an answer caused by a reply
// reaches the game logic in the same frame.
void ScoreClient::Update(float deltaTime) {
    if (worker) {
        for (const HttpReply& reply : worker->TakeReplies()) OnReply(reply);
    }
    if (retryIn > 0) {
        retryIn -= deltaTime;
        if (retryIn <= 0) {
            retryIn = 0;
            Pump();
        }
    }
    // One at a time: a state that fails on an answer leaves the rest for the next frame.
    while (!answers.empty()) {
        // The answer is moved out and removed before it is sent: one that throws is not sent
        // again, and answers added meanwhile do not disturb the one being delivered.
        Logic::Args answer = std::move(answers.front());
        answers.erase(answers.begin());
        SendActiveLogic(answer);
    }
}

void ScoreClient::OnReply(const HttpReply& reply) {
    if (!inFlight || inFlight->ticket != reply.ticket) return;  // from before a shutdown
    const Purpose purpose = inFlight->purpose;
    // Must be cleared before the handlers run: they call Pump, which sends nothing while inFlight
    // is set, and Insert, which would spare the front message.
    inFlight.reset();
    switch (purpose) {
        case Purpose::Register: OnRegistered(reply); break;
        case Purpose::Check: OnChecked(reply); break;
        case Purpose::Send: OnSent(reply); break;
    }
}

void ScoreClient::OnRegistered(const HttpReply& reply) {
    if (!IsSuccess(reply.status)) {
        Failed("registration failed: " + StatusText(reply));
        return;
    }
    auto body = nlohmann::json::parse(reply.body, nullptr, false);
    std::string id;
    std::string secret;
    if (body.is_object() && body.contains("id") && body["id"].is_string() && body.contains("token") &&
        body["token"].is_string()) {
        id = body["id"].get<std::string>();
        secret = body["token"].get<std::string>();
    }
    // The same limits as in Start, so a stored registration passes there at the next launch. A
    // missing or mistyped member left its string empty and fails here too.
    if (!IsPlainWord(id, 64) || !IsPlainWord(secret, 256)) {
        Failed("registration answered without a usable id and token");
        return;
    }
    playerId = id;
    token = secret;
    Engine::KeyValueStore& store = Engine::Store();
    store.SetString(ScoreKeys::PlayerId, playerId);
    store.SetString(ScoreKeys::Token, token);
    // Ties the id and token to this server; Start compares this value before using them.
    store.SetString(ScoreKeys::PlayerServer, server);
    store.DeleteKey(ScoreKeys::PublishedName);  // a new registration has no name yet
    store.Save();                               // a registration lost in a crash would leave an orphan on the server
    Engine::Log::Info(std::string(LogPrefix) + "registered as player " + playerId + " at " + server);
    link = Link::Connected;
    retryDelay = retrySeconds;
    AnnounceIfAsked();
    // Runs before Pump so that the name is at the front when the first message leaves.
    PublishStoredName();
    Pump();
}

// Only a 404 means that the id is unknown. Other failures keep the registration and go through the
// retry wait.
void ScoreClient::OnChecked(const HttpReply& reply) {
    if (reply.status == 404) {
        Engine::Log::Warning(std::string(LogPrefix) + "the server does not know player " + playerId +
                             "; registering anew");
        // Clears playerId, so the following Connect registers instead of checking again.
        ForgetRegistration();
        Connect();
        return;
    }
    if (!IsSuccess(reply.status)) {
        Failed("cannot reach " + server + ": " + StatusText(reply));
        return;
    }
    link = Link::Connected;
    retryDelay = retrySeconds;
    AnnounceIfAsked();
    PublishStoredName();
    Pump();
}

// Sends the oldest readable record. Expects a SendGame message at the front and nextNumber to be
// set, both arranged by SendHead.
void ScoreClient::SendRecord() {
    VantelBridge::EngineKeyValueStore view(Engine::Store());
    VantelAccount::RecordStore records(view);
    while (const std::optional<std::string> first = records.FirstQueued()) {
        VantelConsole::GameRecordRead read = VantelConsole::ReadGameRecord(*first);
        if (!read.record) {
            // Nothing could ever accept it: a damaged store must not hold up the games after it.
            Engine::Log::Warning(std::string(LogPrefix) + "a queued game record does not read (" + read.error +
                                 "); dropped");
            records.DropFirst(*first);
            continue;
        }
        // The number is set at sending time, since it depends on how many games the server has
        // counted by then.
        read.record->number = *nextNumber;
        const std::string text = VantelConsole::WriteGameRecord(*read.record);
        // Keeps the text as stored, not as sent: the number has just been changed in the sent one,
        // and DropFirst is given the stored form.
        recordInFlight = *first;
        inFlight = Pending{
            Worker().Submit(
                {"POST", server + "/api/players/" + playerId + "/games",
                 nlohmann::json{{"number", read.record->number}, {"ticket", read.record->ticket}, {"record", text}}
                     .dump(),
                 token}),
            Purpose::Send};
        return;
    }
    // Reached when no record is left to send, so the message is done and the next one gets its
    // turn.
    waiting.pop_front();
    Pump();
}

// The front of `waiting` is the message this reply belongs to, because Insert leaves it in place
// while it is in flight. It is removed only once it is settled; a retry finds it still there.
void ScoreClient::OnSent(const HttpReply& reply) {
    if (waiting.empty()) return;
    Message& head = waiting.front();
    if (head.kind == Kind::SendGame && (IsSuccess(reply.status) || IsRefusal(reply.status))) {
        if (IsSuccess(reply.status)) {
            OnRecordSent(reply);
        } else {
            OnRecordRefused(reply);
        }
        return;
    }
    if (IsSuccess(reply.status)) {
        // Shared because the answer holds the body beyond this call, until Update delivers it.
        auto body = std::make_shared<nlohmann::json>(nlohmann::json::parse(reply.body, nullptr, false));
        // A success without JSON still counts as done: the message is removed below and not
        // repeated.
        if (body->is_discarded()) {
            Engine::Log::Warning(std::string(LogPrefix) + KindName(head.kind) + " answered with no JSON; dropped");
        } else if (head.kind == Kind::FetchSeeds) {
            std::vector<VantelAccount::IssuedSeed> seeds;
            auto list = body->find("seeds");
            if (list != body->end() && list->is_array()) {
                for (const nlohmann::json& item : *list) {
                    // Entries are checked one by one: a malformed one is skipped and the others
                    // are kept. The range test comes before the cast to 32 bits, which would
                    // otherwise cut a larger seed to a different number.
                    if (!item.is_object() || !item.contains("seed") || !item["seed"].is_number_unsigned() ||
                        item["seed"].get<unsigned long long>() > 4294967295ULL || !item.contains("ticket") ||
                        !item["ticket"].is_string())
                        continue;
                    seeds.push_back(
                        {static_cast<std::uint32_t>(item["seed"].get<unsigned long long>()), item["ticket"]});
                }
            }
            VantelBridge::EngineKeyValueStore view(Engine::Store());
            VantelAccount::RecordStore(view).AddSeeds(seeds);
        } else if (head.kind == Kind::ReadPlayer) {
            const int games = CountOf(*body, ScoreMessages::Games);
            if (games >= 0) {
                // With 7 games counted the next record is number 8. numberFresh notes that this
                // came straight from the server, so a refusal now is put down to the record.
                nextNumber = games + 1;
                numberFresh = true;
            }
            // This also goes out when SendHead put the read in front by itself, not just when the
            // game asked for the player.
            answers.push_back({ResponsePlayer, body, KindName(head.kind)});
        } else {
            answers.push_back({ScoreMessages::ResponseOk, body, KindName(head.kind)});
            // Lets PublishStoredName see that this name needs no sending. `head` must be read
            // before pop_front destroys it.
            if (head.kind == Kind::SetName) Engine::Store().SetString(ScoreKeys::PublishedName, head.name);
        }
        waiting.pop_front();
        retryDelay = retrySeconds;
        Pump();
        return;
    }
    // Must stand before the IsRefusal test below, which is true for 401 and 404 as well and would
    // drop the message. The first such reply leads to a new registration with the message still
    // queued; a second one falls through and drops it.
    if (reply.status == 401 || reply.status == 404) {
        // The server lost or never had our registration (a reset table, another server).
        if (++head.attempts < 2) {
            Engine::Log::Warning(std::string(LogPrefix) + "player " + playerId + " refused (" + StatusText(reply) +
                                 "); registering anew");
            ForgetRegistration();
            // The new registration has no name yet: publish the stored one first.
            const std::string stored = Engine::Store().GetString("my_name");
            if (head.kind != Kind::SetName && !stored.empty() &&
                std::none_of(waiting.begin(), waiting.end(),
                             [](const Message& m) { return m.kind == Kind::SetName; })) {
                waiting.push_front({Kind::SetName, stored, 0});
            }
            Connect();
            return;
        }
    }
    // A refusal ends this message only: the link stays connected and the next message follows.
    if (IsRefusal(reply.status)) {
        Engine::Log::Warning(std::string(LogPrefix) + KindName(head.kind) + " refused: " + StatusText(reply));
        waiting.pop_front();
        Pump();
        return;
    }
    // What is left, such as no reply, 408, 429 or a 5xx status, counts as a lost connection.
    Failed(std::string(KindName(head.kind)) + " failed: " + StatusText(reply));
}

void ScoreClient::OnRecordSent(const HttpReply& reply) {
    VantelBridge::EngineKeyValueStore view(Engine::Store());
    VantelAccount::RecordStore records(view);
    records.DropFirst(recordInFlight);
    view.Save();  // an accepted game sent again would be refused as a reused seed: no harm, but no need either
    auto body = std::make_shared<nlohmann::json>(nlohmann::json::parse(reply.body, nullptr, false));
    // The game just counted is the player's "number"-th, or "games" now count it.
    const int number = CountOf(*body, "number");
    const int games = CountOf(*body, ScoreMessages::Games);
    // A "number" of 8 makes the next one 9, and so does a "games" of 8. With neither, the number
    // is reset and SendHead reads the player before the next record.
    if (number > 0) {
        nextNumber = number + 1;
    } else if (games > 0) {
        nextNumber = games + 1;
    } else {
        nextNumber.reset();
    }
    // The number is now counted on from our own game, and another device may add one in between,
    // so a refusal should lead to a new read first.
    numberFresh = false;
    if (!body->is_discarded()) answers.push_back({ResponseGame, body, KindName(Kind::SendGame)});
    // The same message goes on with the next record, if any.
    if (!records.FirstQueued()) waiting.pop_front();
    retryDelay = retrySeconds;
    Pump();
}

void ScoreClient::OnRecordRefused(const HttpReply& reply) {
    VantelBridge::EngineKeyValueStore view(Engine::Store());
    VantelAccount::RecordStore records(view);
    // Example: we send number 8, but another device already sent its own. The reset makes SendHead
    // read the player, 8 games give number 9 marked fresh, and the same record goes out again. If
    // that is refused too, the record is dropped below.
    if (!numberFresh) {
        // The number may be what the server refused (another device of this
        // player sent a game): read it again and send the record once more.
        nextNumber.reset();
        Pump();
        return;
    }
    Engine::Log::Warning(std::string(LogPrefix) + "game record refused, dropped: " + StatusText(reply));
    records.DropFirst(recordInFlight);
    // The next record starts with a new read of the player, and so with a number from the server.
    nextNumber.reset();
    numberFresh = false;
    if (!records.FirstQueued()) waiting.pop_front();
    Pump();
}

// Common end of every failed exchange: goes offline, decides what stays queued and sets the wait.
// Update counts it down and pumps again.
void ScoreClient::Failed(const std::string& what) {
    link = Link::Offline;
    // A table asked for cannot come now (it is asked for again if it stays waiting).
    if (std::any_of(waiting.begin(), waiting.end(), [](const Message& m) { return m.kind == Kind::GetTop; }))
        answers.push_back({ResponseFail, KindName(Kind::GetTop)});
    if (!queueOn) waiting.clear();
    // Records wait in the store whatever happens: they are tried again.
    VantelBridge::EngineKeyValueStore view(Engine::Store());
    // Insert and not Enqueue, which would set retryIn to 0 and pump, and so start the next attempt
    // without a wait.
    if (VantelAccount::RecordStore(view).FirstQueued()) Insert({Kind::SendGame, {}, 0});
    retryIn = retryDelay;
    Engine::Log::Warning(std::string(LogPrefix) + what +
                         (waiting.empty()
                              ? std::string()
                              : "; " + std::to_string(waiting.size()) + " message(s) kept, trying again in " +
                                    std::to_string(static_cast<int>(retryIn)) + " s"));
    // Doubles for the next failure, up to the ceiling: starting from 5 the waits would be 5, 10,
    // 20, 40, 60, 60. A successful connection or message sets it back to retrySeconds.
    retryDelay = std::min(retryDelay * 2, MaxRetrySeconds);
}

// Clears the registration in memory and in the store together. Waiting messages are left alone and
// go out under the next registration. It does not connect; the callers do that next.
void ScoreClient::ForgetRegistration() {
    playerId.clear();
    token.clear();
    Engine::KeyValueStore& store = Engine::Store();
    store.DeleteKey(ScoreKeys::PlayerId);
    store.DeleteKey(ScoreKeys::Token);
    store.DeleteKey(ScoreKeys::PlayerServer);
    store.DeleteKey(ScoreKeys::PublishedName);
    // Seeds and numbers belong to the registration that is gone.
    VantelBridge::EngineKeyValueStore view(store);
    VantelAccount::RecordStore(view).ForgetSeeds();
    nextNumber.reset();
    numberFresh = false;
    link = Link::Offline;
}

// Catches up on a name the server has not confirmed, for instance one entered while offline. A
// SetName already waiting takes precedence. Called just after connecting, when nothing is in
// flight, so pushing to the front displaces no message under way.
void ScoreClient::PublishStoredName() {
    Engine::KeyValueStore& store = Engine::Store();
    const std::string stored = store.GetString("my_name");
    if (stored.empty() || stored == store.GetString(ScoreKeys::PublishedName)) return;
    if (std::any_of(waiting.begin(), waiting.end(), [](const Message& m) { return m.kind == Kind::SetName; })) return;
    waiting.push_front({Kind::SetName, stored, 0});
}

// Clearing the flag gives one answer however often Init was asked before the connection stood. The
// answer is only queued here; Update delivers it.
void ScoreClient::AnnounceIfAsked() {
    if (!initAsked) return;
    initAsked = false;
    answers.push_back({ResponseInit, ScoreMessages::InitOk});
}
