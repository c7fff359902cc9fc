#pragma once
// The score service's endpoints on top of a ScoreStore: routing, checking
// of tokens and of every value a request carries, and the JSON replies.
// The endpoint list with request and reply shapes is in server/README.md.

#include "server/HttpServer.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/SeedTickets.h"
#include "server/WebGameFiles.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace VantelServer {

struct ScoreServiceOptions {
    int32_t defaultCount = 10;  // lines of the top table when the request names none
    int32_t maxCount = 100;
    // Registrations per client address (IPv6: per /64) and hour, on top of
    // the general rate limit; 0 turns this limit off.
    double registrationsPerHour = 10;
    double registrationBurst = 5;
    // Web origins ("https://example.org") whose pages may call the API;
    // every other origin gets no CORS permission.
    std::vector<std::string> allowedOrigins;
    // The web game's files under /play/ (--web-game); none when null.
    std::shared_ptr<const WebGameFiles> webGame;
    // The key that signs seed tickets (SeedTickets::KeyBytes bytes); a
    // random one for this process when empty.
    std::string seedKey;
    int32_t seedBatch = 5;        // seeds handed out per request
    int32_t maxUnusedSeeds = 20;  // unused seeds a player may hold; older ones are retired
    // A "Master" game costs the replay about a third of a second of one core
    // (the robots plan by playing out sampled deals), a "Relaxed" or "Sharp"
    // one a fraction of a millisecond: "Master" records are replayed at most
    // this often per player (a refused record uses no seed up, so without a
    // limit one could be sent again and again); 0 turns the limit off.
    double masterReplaysPerMinute = 3;
    double masterReplayBurst = 5;
};

class ScoreService {
public:
    // The store and the log (may be nullptr) must outlive the service.
    ScoreService(ScoreStore& store, RequestLog* log, ScoreServiceOptions options = {});

    HttpResponse Handle(const HttpRequest& request);

    // 1 to 12 ASCII letters or digits.
    static bool IsValidName(const std::string& name);

    // The JSON object of a request body, or none when the body is anything
    // else: malformed JSON, not an object, a key twice in one object, or
    // bytes a JSON text has no place for (NUL, a byte order mark, invalid
    // UTF-8), wherever they stand.
    static std::optional<nlohmann::ordered_json> StrictJsonObject(const std::string& body);

private:
    HttpResponse Route(const HttpRequest& request);
    HttpResponse Preflight(const HttpRequest& request);
    HttpResponse Register(const HttpRequest& request);
    HttpResponse SetName(const HttpRequest& request, const std::string& id);
    HttpResponse Top(const HttpRequest& request);
    HttpResponse PlayerFigures(const HttpRequest& request, const std::string& id);
    HttpResponse Seeds(const HttpRequest& request, const std::string& id);
    HttpResponse Game(const HttpRequest& request, const std::string& id);
    // True when the request carries the player's own token.
    bool Authorised(const HttpRequest& request, const std::string& id);

    ScoreStore& store;
    RequestLog* log;
    ScoreServiceOptions options;
    RateLimiter registrations;
    RateLimiter masterReplays;
    SeedTickets tickets;
};

}  // namespace VantelServer
