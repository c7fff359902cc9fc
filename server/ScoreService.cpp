/*
 * Answers the score API's HTTP requests and serves the leaderboard page. Handle sends a preflight
 * to Preflight and other requests to Route, which picks an endpoint by path and method and turns a
 * StorageError into a 503. The endpoints for one player check the bearer token first, then the
 * body, then call the store. A game goes through a chain: Register creates the account, Seeds
 * issues signed seeds, and Game verifies the ticket, replays the record from the stored account
 * and commits the result. The two rate limiters and the ticket signer are shared by the requests
 * of one service object.
 */
#include "server/ScoreService.h"

#include "server/LeaderboardPage.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"
#include "server/PlayerTokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace VantelServer {

namespace {

// Replies keep their members in the order written ("cmd" first).
using json = nlohmann::ordered_json;

// Writes the JSON on one line. The replace handler puts U+FFFD in place of invalid UTF-8; with the
// library's default handler such a byte would throw out of the endpoint.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json EntryJson(const ScoreEntry& entry) {
    return json{{"rank", entry.rank}, {"username", entry.username}, {"score", entry.score}};
}

HttpResponse MethodNotAllowed(const std::string& allowed) {
    HttpResponse reply = HttpResponse::Error(405, "method not allowed; use " + allowed);
    reply.headers.emplace_back("Allow", allowed);
    return reply;
}

// Also used when the player vanishes after the token check, so an unknown id and a wrong token
// give the client the same reply.
HttpResponse Unauthorised() {
    HttpResponse reply = HttpResponse::Error(401, "missing or wrong player token");
    reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

// Compares only the media type, without parameters or case: "Application/JSON ; charset=utf-8" is
// cut at the semicolon, loses its trailing blank and is lowered to "application/json". A missing
// header counts as no match.
bool IsJsonContentType(const std::optional<std::string>& header) {
    if (!header) {
        return false;
    }
    std::string type = header->substr(0, header->find(';'));
    // For a type of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased and the comparison fails.
    type.erase(type.find_last_not_of(" \t") + 1);
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type == "application/json";
}

// Takes an integer only when it fits, never by wrapping: 2147483647 passes, 2147483648 gives none.
// A value written as 1.0 is a floating-point number to the parser and gives none too.
std::optional<int32_t> AsInt32(const json& value) {
    // The unsigned test has to come first, because is_number_integer is also true for unsigned
    // values, and a large one read as int64_t could turn negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return static_cast<int32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(number);
        }
    }
    return std::nullopt;
}

// The policy lets the page load scripts and fetch data from its own origin only, allows inline
// styles and forbids framing. A page that needs anything else, such as an image or an inline
// script, is blocked by the browser until the policy is widened.
HttpResponse Page(const std::string& contentType, const std::string& body) {
    HttpResponse reply;
    reply.contentType = contentType;
    reply.body = body;
    reply.headers.emplace_back("Content-Security-Policy",
                               "default-src 'none'; script-src 'self'; connect-src 'self'; style-src 'unsafe-inline'; "
                               "frame-ancestors 'none'");
    return reply;
}

}  // namespace

// The limiters get rates per second: 10 registrations an hour become 10 / 3600, one in 360
// seconds, and 3 replays a minute become 0.05, one in 20 seconds. The initialisers read `options`,
// not `serviceOptions`, which has been moved from by then; this needs `options` declared before
// the limiters and `tickets` in the class. With a random key, tickets do not carry over to another
// process.
ScoreService::ScoreService(ScoreStore& scoreStore, RequestLog* requestLog, ScoreServiceOptions serviceOptions)
    : store(scoreStore),
      log(requestLog),
      options(std::move(serviceOptions)),
      registrations(options.registrationsPerHour / 3600.0, options.registrationBurst),
      masterReplays(options.masterReplaysPerMinute / 60.0, options.masterReplayBurst),
      tickets(options.seedKey.empty() ? SeedTickets::RandomKey() : options.seedKey) {}

// The parser by itself accepts a repeated key and keeps one of the values, so the callback tracks
// keys while parsing. In {"a":1,"a":2} the second "a" is found in the list of its object and the
// body is refused; {"a":{"a":1}} passes, since the inner object has its own list.
std::optional<json> ScoreService::StrictJsonObject(const std::string& body) {
    // NUL would end the text early for the parser; a byte order mark has no
    // place in JSON sent over the network.
    if (body.find('\0') != std::string::npos || body.find("\xEF\xBB\xBF") != std::string::npos) {
        return std::nullopt;
    }
    bool duplicate = false;
    std::vector<std::vector<std::string>> keys;  // the keys seen in each open object
    const json::parser_callback_t check = [&](int /*depth*/, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            // Drops the finished object's keys, so that keys which follow are again compared with
            // those of the enclosing object.
            keys.pop_back();
        } else if (event == json::parse_event_t::key && !keys.empty()) {
            const std::string key = parsed.get<std::string>();
            auto& seen = keys.back();
            duplicate = duplicate || std::find(seen.begin(), seen.end(), key) != seen.end();
            seen.push_back(key);
        }
        // Returning true keeps the parsed element; a duplicate is only noted here and refused
        // after the parse.
        return true;
    };
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    json value = json::parse(body, check, false);
    if (duplicate || value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// The explicit ranges do not depend on the locale and refuse the bytes of non-ASCII letters, so
// size() is also the number of characters.
bool ScoreService::IsValidName(const std::string& name) {
    return !name.empty() && name.size() <= 12 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The origin must match a configured one exactly, port and scheme included. The permission header
// is added after routing, so error replies carry it too and a permitted page can read why its call
// failed.
HttpResponse ScoreService::Handle(const HttpRequest& request) {
    const auto origin = request.Header("origin");
    const bool allowedOrigin = origin && std::find(options.allowedOrigins.begin(), options.allowedOrigins.end(),
                                                   *origin) != options.allowedOrigins.end();
    HttpResponse reply = request.method == "OPTIONS" ? Preflight(request) : Route(request);
    if (allowedOrigin) {
        reply.headers.emplace_back("Access-Control-Allow-Origin", *origin);
    }
    // Added even when the request had no origin or an unknown one: the reply differs by origin,
    // and a cache must not hand one origin's copy to another.
    if (!options.allowedOrigins.empty()) {
        reply.headers.emplace_back("Vary", "Origin");
    }
    return reply;
}

// Does not set Access-Control-Allow-Origin itself; Handle adds it to this reply. An endpoint with
// a new method or request header needs it listed here, or browsers will block the call from other
// origins.
HttpResponse ScoreService::Preflight(const HttpRequest& request) {
    // A browser asks before a page of another origin may send JSON or a
    // token; only the configured origins get a yes.
    const auto origin = request.Header("origin");
    if (!origin || std::find(options.allowedOrigins.begin(), options.allowedOrigins.end(), *origin) ==
                       options.allowedOrigins.end()) {
        return HttpResponse::Error(403, "this origin may not call the score API");
    }
    HttpResponse reply = HttpResponse::Json(204, "");
    reply.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, PUT");
    reply.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
    // Seconds, so a browser may reuse the answer for up to ten minutes before it asks again.
    reply.headers.emplace_back("Access-Control-Max-Age", "600");
    return reply;
}

HttpResponse ScoreService::Route(const HttpRequest& request) {
    const std::string& path = request.path;
    const bool read = request.method == "GET" || request.method == "HEAD";
    try {
        // The web game is asked first, so a path it answers never reaches the endpoints below; an
        // empty result falls through to them.
        if (options.webGame) {
            if (auto file = options.webGame->Serve(request)) {
                return *file;
            }
        }
        if (path == "/" || path == "/index.html") {
            return read ? Page("text/html; charset=utf-8", LeaderboardHtml()) : MethodNotAllowed("GET");
        }
        if (path == "/leaderboard.js") {
            return read ? Page("text/javascript; charset=utf-8", LeaderboardScript()) : MethodNotAllowed("GET");
        }
        if (path == "/api/top") {
            return read ? Top(request) : MethodNotAllowed("GET");
        }
        if (path == "/api/players") {
            return request.method == "POST" ? Register(request) : MethodNotAllowed("POST");
        }
        // Splits at the first slash after the prefix: "/api/players/X/games" gives id "X" and what
        // "games", while "X/games/1" gives "games/1", which matches nothing and ends in the 404.
        // The id is not checked here; Authorised does that for the endpoints that receive it.
        const std::string prefix = "/api/players/";
        if (path.rfind(prefix, 0) == 0) {
            const std::string rest = path.substr(prefix.size());
            const auto slash = rest.find('/');
            if (slash != std::string::npos) {
                const std::string id = rest.substr(0, slash);
                const std::string what = rest.substr(slash + 1);
                if (what == "seeds" || what == "games") {
                    if (request.method != "POST") {
                        return MethodNotAllowed("POST");
                    }
                    return what == "seeds" ? Seeds(request, id) : Game(request, id);
                }
                if (what == "score") {
                    // Totals are only what the server computed by replaying
                    // games; a bare number is never taken.
                    return HttpResponse::Error(
                        410, "scores are no longer taken as numbers: send whole games to POST /api/players/{id}/games");
                }
                if (what == "name") {
                    if (request.method != "PUT") {
                        return MethodNotAllowed("PUT");
                    }
                    return SetName(request, id);
                }
            } else {
                return read ? PlayerFigures(request, rest) : MethodNotAllowed("GET");
            }
        }
        return HttpResponse::Error(404, "no such endpoint");
    } catch (const StorageError& error) {
        // The storage error's own text goes to the log only; the client gets a general message.
        if (log) {
            log->Note(std::string("storage failure: ") + error.what());
        }
        return HttpResponse::Error(503, "score storage unavailable; try again later");
    }
}

HttpResponse ScoreService::Register(const HttpRequest& request) {
    // A JSON content type makes a browser ask first (a preflight) before a
    // page of another origin may register its visitors.
    if (!IsJsonContentType(request.Header("content-type"))) {
        return HttpResponse::Error(415, "registration needs Content-Type: application/json");
    }
    if (!request.body.empty() && !StrictJsonObject(request.body)) {
        return HttpResponse::Error(400, "body must be empty or a JSON object");
    }
    // The limit is asked only after the header and body checks, so a malformed request uses up
    // none of the address's allowance.
    const std::string bucket = RateKey(request.clientAddress);
    if (registrations.Enabled() && !registrations.Allow(bucket)) {
        const double wait = registrations.RetryAfter(bucket);
        HttpResponse reply = HttpResponse::Error(429, "too many registrations from this address; try again later");
        // The header takes whole seconds: a wait of 2.1 is rounded up to 3 so the client does not
        // return too early, and a wait near zero still says 1.
        reply.headers.emplace_back("Retry-After", std::to_string(std::max(1, static_cast<int>(std::ceil(wait)))));
        return reply;
    }
    // A clash of 64-bit random ids is all but impossible; a few tries make
    // it harmless.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string id = NewPlayerId();
        const std::string token = NewToken();
        // The store receives only the hash, so this reply is the one place where the client can
        // learn its token. A false result means the id is taken, and the next attempt draws a new
        // id and a new token.
        if (store.CreatePlayer(id, HashToken(token))) {
            return HttpResponse::Json(201, Dump(json{{"cmd", "register"}, {"id", id}, {"token", token}}));
        }
    }
    return HttpResponse::Error(503, "could not allocate a player id; try again");
}

// The scheme is compared with case and exactly one blank, and something must follow it. Id and
// token are checked for their form before the store is asked, so malformed ones cost no lookup.
bool ScoreService::Authorised(const HttpRequest& request, const std::string& id) {
    const auto header = request.Header("authorization");
    const std::string scheme = "Bearer ";
    if (!header || header->size() <= scheme.size() || header->compare(0, scheme.size(), scheme) != 0) {
        return false;
    }
    const std::string token = header->substr(scheme.size());
    if (!IsPlayerId(id) || !IsToken(token)) {
        return false;
    }
    const auto stored = store.TokenHash(id);
    return stored && TokenMatches(token, *stored);
}

HttpResponse ScoreService::SetName(const HttpRequest& request, const std::string& id) {
    if (!Authorised(request, id)) {
        return Unauthorised();
    }
    const auto body = StrictJsonObject(request.body);
    if (!body) {
        return HttpResponse::Error(400, "body must be a JSON object like {\"username\": \"Ann\"}");
    }
    const auto name = body->find("username");
    if (name == body->end() || !name->is_string() || !IsValidName(name->get<std::string>())) {
        return HttpResponse::Error(400, "username must be 1 to 12 ASCII letters or digits");
    }
    const std::string username = name->get<std::string>();
    // The token was valid a moment ago, but the player can be removed in between, for instance by
    // PurgeIdlePlayers; false then means the id is gone.
    if (!store.SetName(id, username)) {
        return Unauthorised();
    }
    return HttpResponse::Json(200, Dump(json{{"cmd", "set_username"}, {"username", username}}));
}

HttpResponse ScoreService::PlayerFigures(const HttpRequest& request, const std::string& id) {
    if (!Authorised(request, id)) {
        return Unauthorised();
    }
    const auto account = store.Account(id);
    if (!account) {
        return Unauthorised();
    }
    // Only the player's own line is wanted, so the table is asked for a single row. Rank 0 stands
    // for a player without a rank.
    const TopTable own = store.Top(1, id);
    const int32_t rank = own.player ? own.player->rank : 0;
    // `next` is the number Game will accept: with 4 counted games it is 5.
    return HttpResponse::Json(
        200,
        Dump(json{
            {"credits", account->credits}, {"games", account->games}, {"next", account->games + 1}, {"rank", rank}}));
}

// The seeds are stored before their tickets are sent, because Game refuses a ticket whose serial
// the store does not know. With the defaults of 5 per request and 20 unused, a fifth request
// without a game played in between retires the first five.
HttpResponse ScoreService::Seeds(const HttpRequest& request, const std::string& id) {
    if (!Authorised(request, id)) {
        return Unauthorised();
    }
    if (!request.body.empty() && !StrictJsonObject(request.body)) {
        return HttpResponse::Error(400, "body must be empty or a JSON object");
    }
    std::vector<IssuedSeed> seeds;
    for (int32_t i = 0; i < options.seedBatch; ++i) {
        seeds.push_back(SeedTickets::NewSeed());
    }
    if (!store.AddSeeds(id, seeds, options.maxUnusedSeeds)) {
        return Unauthorised();
    }
    json list = json::array();
    for (const IssuedSeed& seed : seeds) {
        list.push_back(json{{"seed", seed.seed}, {"ticket", tickets.Ticket(id, seed)}});
    }
    return HttpResponse::Json(200, Dump(json{{"seeds", list}}));
}

// The cheap checks come before the replay, which is the costly step, and nothing is written to the
// store before CommitGame. A record refused on the way therefore leaves its seed unused and the
// account as it was.
HttpResponse ScoreService::Game(const HttpRequest& request, const std::string& id) {
    if (!Authorised(request, id)) {
        return Unauthorised();
    }
    const auto body = StrictJsonObject(request.body);
    if (!body) {
        return HttpResponse::Error(
            400, "body must be a JSON object like {\"number\": 1, \"ticket\": \"...\", \"record\": \"G1;...\"}");
    }
    const auto numberField = body->find("number");
    const std::optional<int32_t> number = numberField == body->end() ? std::nullopt : AsInt32(*numberField);
    if (!number || *number < 1) {
        return HttpResponse::Error(400, "number must be the game's number, an integer from 1 up");
    }
    const auto ticketField = body->find("ticket");
    if (ticketField == body->end() || !ticketField->is_string()) {
        return HttpResponse::Error(400, "ticket must be the text the server issued with the seed");
    }
    const auto recordField = body->find("record");
    if (recordField == body->end() || !recordField->is_string()) {
        return HttpResponse::Error(400, "record must be the game record's text");
    }
    const VantelConsole::GameRecordRead read = VantelConsole::ReadGameRecord(recordField->get<std::string>());
    if (!read.record) {
        return HttpResponse::Error(400, "record: " + read.error);
    }
    const VantelConsole::GameRecord& record = *read.record;
    const std::string ticket = ticketField->get<std::string>();
    // The replay works from the record, so the number and ticket checked from the body must be the
    // record's own; otherwise the checks below would cover a different game from the one replayed.
    if (record.number != *number) {
        return HttpResponse::Error(
            400, "number: the body says " + std::to_string(*number) + ", the record " + std::to_string(record.number));
    }
    if (record.ticket != ticket) {
        return HttpResponse::Error(400, "ticket: the body's ticket is not the record's");
    }
    // Both tickets were just found equal, so an empty one means the record itself names none. That
    // gets its own answer instead of passing for a malformed ticket.
    if (ticket.empty()) {
        return HttpResponse::Error(
            422, "the game was played without a seed from this server; it counts on the player's device only");
    }
    IssuedSeed seed;
    switch (tickets.Verify(ticket, id, seed)) {
        case SeedTickets::Check::Malformed: return HttpResponse::Error(400, "ticket: not a ticket of this server");
        case SeedTickets::Check::OtherPlayer:
            return HttpResponse::Error(403, "ticket: the seed was issued to another player");
        case SeedTickets::Check::BadSignature: return HttpResponse::Error(403, "ticket: the signature is wrong");
        case SeedTickets::Check::Valid: break;
    }
    // A valid ticket proves only which seed was issued. Without this comparison a record played on
    // a seed of the player's choice could be sent with it.
    if (seed.seed != record.seed) {
        return HttpResponse::Error(403, "seed: the record's seed " + std::to_string(record.seed) +
                                            " is not the ticket's " + std::to_string(seed.seed));
    }
    // An early look that spares a replay for a seed that is gone or used; it reserves nothing, and
    // CommitGame checks the seed again.
    switch (store.SeedOf(id, seed.serial)) {
        case SeedState::NotIssued:
            return HttpResponse::Error(403, "ticket: the seed is not (or no longer) issued to this player");
        case SeedState::Used: return HttpResponse::Error(409, "ticket: the seed was already used by another game");
        case SeedState::Unused: break;
    }
    // Counted per player id rather than per address, and only after the seed was found usable, so
    // records with a bad ticket do not spend the allowance.
    if (record.level == VantelConsole::RobotLevel::Master && masterReplays.Enabled() && !masterReplays.Allow(id)) {
        const double wait = masterReplays.RetryAfter(id);
        HttpResponse reply =
            HttpResponse::Error(429, "games against \"Master\" robots are replayed a few a minute; try again later");
        reply.headers.emplace_back("Retry-After", std::to_string(std::max(1, static_cast<int>(std::ceil(wait)))));
        return reply;
    }
    const auto account = store.Account(id);
    if (!account) {
        return Unauthorised();
    }
    // Takes the count of games rather than the next number: with 4 games, a record numbered 4 or 6
    // is told that the next game is 5.
    const auto outOfSequence = [&](int32_t games) {
        HttpResponse reply =
            HttpResponse::Error(409, "number: game " + std::to_string(*number) +
                                         " is out of sequence; the next game is " + std::to_string(games + 1));
        return reply;
    };
    if (*number != account->games + 1) {
        return outOfSequence(account->games);
    }
    // Starts from the stored credits and games, not from figures the client sends, and the total
    // to be stored is the one the replay arrives at.
    const VantelConsole::ReplayResult replay =
        VantelConsole::ReplayGame(record, VantelConsole::ReplayAccount{account->credits, account->games});
    if (!replay.accepted) {
        return HttpResponse::Error(422, replay.error);
    }
    // The replayed credits are a new total, not a difference, so they hold only if the account has
    // not moved since it was read. Passing the games count read above makes the store refuse the
    // commit when another game got in first.
    const GameCommitResult commit = store.CommitGame(id, seed.serial, account->games, replay.account.credits);
    switch (commit.outcome) {
        case GameCommit::UnknownPlayer: return Unauthorised();
        case GameCommit::SeedNotIssued:
            return HttpResponse::Error(403, "ticket: the seed is not (or no longer) issued to this player");
        case GameCommit::SeedUsed: return HttpResponse::Error(409, "ticket: the seed was already used by another game");
        case GameCommit::OutOfSequence: {
            // Another request changed the count during the replay, so it is read again to name the
            // right next game; the older count serves only if the account is gone.
            const auto now = store.Account(id);
            return outOfSequence(now ? now->games : account->games);
        }
        case GameCommit::Accepted: break;
    }
    return HttpResponse::Json(200, Dump(json{{"credits", replay.account.credits},
                                             {"rank", commit.rank},
                                             {"number", *number},
                                             {"games", replay.account.games}}));
}

HttpResponse ScoreService::Top(const HttpRequest& request) {
    int32_t count = options.defaultCount;
    if (const auto text = request.Query("count")) {
        const auto* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, count);
        // from_chars takes no leading blank or plus sign. "10x" stops before the end, an empty
        // text is invalid and a number too big for int32_t is out of range; these get the same 400
        // as 0 or a count above the maximum.
        if (ec != std::errc() || ptr != end || count < 1 || count > options.maxCount) {
            return HttpResponse::Error(400, "count must be an integer from 1 to " + std::to_string(options.maxCount));
        }
    }
    const auto player = request.Query("player");
    if (player && !IsPlayerId(*player)) {
        return HttpResponse::Error(400, "player must be a player id (16 hex digits)");
    }
    const TopTable table = store.Top(count, player);
    if (player && !table.player) {
        return HttpResponse::Error(404, "unknown player");
    }
    // Made an array explicitly, so that with nobody ranked the reply holds [] instead of null.
    json top = json::array();
    for (const auto& entry : table.top) {
        top.push_back(EntryJson(entry));
    }
    // When no player was asked for, a default entry with rank 0, an empty name and score 0 fills
    // the member, so the reply keeps the same shape.
    return HttpResponse::Json(
        200, Dump(json{{"cmd", "get_top"}, {"top", top}, {"player", EntryJson(table.player.value_or(ScoreEntry{}))}}));
}

}  // namespace VantelServer
