#include "server/ScoreService.h"

#include "server/LeaderboardPage.h"
#include "server/PlayerTokens.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace VantelServer {

namespace {

// Replies keep their members in the order written ("cmd" first).
using json = nlohmann::ordered_json;

std::string Dump(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json EntryJson(const ScoreEntry& entry)
{
    return json{{"rank", entry.rank}, {"username", entry.username}, {"score", entry.score}};
}

HttpResponse MethodNotAllowed(const std::string& allowed)
{
    HttpResponse reply = HttpResponse::Error(405, "method not allowed; use " + allowed);
    reply.headers.emplace_back("Allow", allowed);
    return reply;
}

HttpResponse Unauthorised()
{
    HttpResponse reply = HttpResponse::Error(401, "missing or wrong player token");
    reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

// The JSON object of a request body, or none when the body is not one.
std::optional<json> BodyObject(const std::string& body)
{
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> AsInt32(const json& value)
{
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

HttpResponse Page(const std::string& contentType, const std::string& body)
{
    HttpResponse reply;
    reply.contentType = contentType;
    reply.body = body;
    reply.headers.emplace_back("Content-Security-Policy",
                               "default-src 'none'; script-src 'self'; connect-src 'self'; style-src 'unsafe-inline'");
    return reply;
}

}  // namespace

ScoreService::ScoreService(ScoreStore& scoreStore, RequestLog* requestLog, ScoreServiceOptions serviceOptions)
    : store(scoreStore), log(requestLog), options(serviceOptions)
{
}

bool ScoreService::IsValidName(const std::string& name)
{
    return !name.empty() && name.size() <= 12 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

HttpResponse ScoreService::Handle(const HttpRequest& request)
{
    const std::string& path = request.path;
    const bool read = request.method == "GET" || request.method == "HEAD";
    try {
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
            return request.method == "POST" ? Register() : MethodNotAllowed("POST");
        }
        const std::string prefix = "/api/players/";
        if (path.rfind(prefix, 0) == 0) {
            const std::string rest = path.substr(prefix.size());
            const auto slash = rest.find('/');
            if (slash != std::string::npos) {
                const std::string id = rest.substr(0, slash);
                const std::string what = rest.substr(slash + 1);
                if (what == "name" || what == "score") {
                    if (request.method != "PUT") {
                        return MethodNotAllowed("PUT");
                    }
                    return what == "name" ? SetName(request, id) : SetScore(request, id);
                }
            }
        }
        return HttpResponse::Error(404, "no such endpoint");
    } catch (const StorageError& error) {
        if (log) {
            log->Note(std::string("storage failure: ") + error.what());
        }
        return HttpResponse::Error(503, "score storage unavailable; try again later");
    }
}

HttpResponse ScoreService::Register()
{
    // A clash of 64-bit random ids is all but impossible; a few tries make
    // it harmless.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string id = NewPlayerId();
        const std::string token = NewToken();
        if (store.CreatePlayer(id, HashToken(token))) {
            return HttpResponse::Json(201, Dump(json{{"cmd", "register"}, {"id", id}, {"token", token}}));
        }
    }
    return HttpResponse::Error(503, "could not allocate a player id; try again");
}

bool ScoreService::Authorised(const HttpRequest& request, const std::string& id)
{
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

HttpResponse ScoreService::SetName(const HttpRequest& request, const std::string& id)
{
    if (!Authorised(request, id)) {
        return Unauthorised();
    }
    const auto body = BodyObject(request.body);
    if (!body) {
        return HttpResponse::Error(400, "body must be a JSON object like {\"username\": \"Ann\"}");
    }
    const auto name = body->find("username");
    if (name == body->end() || !name->is_string() || !IsValidName(name->get<std::string>())) {
        return HttpResponse::Error(400, "username must be 1 to 12 ASCII letters or digits");
    }
    const std::string username = name->get<std::string>();
    if (!store.SetName(id, username)) {
        return Unauthorised();
    }
    return HttpResponse::Json(200, Dump(json{{"cmd", "set_username"}, {"username", username}}));
}

HttpResponse ScoreService::SetScore(const HttpRequest& request, const std::string& id)
{
    if (!Authorised(request, id)) {
        return Unauthorised();
    }
    const auto body = BodyObject(request.body);
    if (!body) {
        return HttpResponse::Error(400, "body must be a JSON object like {\"score\": 1200}");
    }
    const auto field = body->find("score");
    const std::optional<int32_t> score = field == body->end() ? std::nullopt : AsInt32(*field);
    if (!score) {
        return HttpResponse::Error(400, "score must be an integer from -2147483648 to 2147483647");
    }
    const auto rank = store.SetScore(id, *score);
    if (!rank) {
        return Unauthorised();
    }
    return HttpResponse::Json(200, Dump(json{{"cmd", "set_score"}, {"score", *score}, {"rank", *rank}}));
}

HttpResponse ScoreService::Top(const HttpRequest& request)
{
    int32_t count = options.defaultCount;
    if (const auto text = request.Query("count")) {
        const auto* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, count);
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
    json top = json::array();
    for (const auto& entry : table.top) {
        top.push_back(EntryJson(entry));
    }
    return HttpResponse::Json(
        200, Dump(json{{"cmd", "get_top"}, {"top", top}, {"player", EntryJson(table.player.value_or(ScoreEntry{}))}}));
}

}  // namespace VantelServer
