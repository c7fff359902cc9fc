#pragma once
// The score service's endpoints on top of a ScoreStore: routing, checking
// of tokens and of every value a request carries, and the JSON replies.
// The endpoint list with request and reply shapes is in server/README.md.

#include "server/HttpServer.h"
#include "server/ScoreStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VantelServer {

struct ScoreServiceOptions {
    int32_t defaultCount = 10;  // lines of the top table when the request names none
    int32_t maxCount = 100;
};

class ScoreService {
public:
    // The store and the log (may be nullptr) must outlive the service.
    ScoreService(ScoreStore& store, RequestLog* log, ScoreServiceOptions options = {});

    HttpResponse Handle(const HttpRequest& request);

    // 1 to 12 ASCII letters or digits.
    static bool IsValidName(const std::string& name);

private:
    HttpResponse Register();
    HttpResponse SetName(const HttpRequest& request, const std::string& id);
    HttpResponse SetScore(const HttpRequest& request, const std::string& id);
    HttpResponse Top(const HttpRequest& request);
    // True when the request carries the player's own token.
    bool Authorised(const HttpRequest& request, const std::string& id);

    ScoreStore& store;
    RequestLog* log;
    ScoreServiceOptions options;
};

}  // namespace VantelServer
