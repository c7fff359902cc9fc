#pragma once
// A small C++ layer over libmicrohttpd: an HTTP/1.1 server on its own
// threads that collects each request (with a bounded body) and hands it to
// one handler function, which returns the whole reply. It also applies the
// per-address rate limit and writes the request log.
//
// The handler runs on the server's threads, several at once.

#include "server/RateLimiter.h"
#include "server/RequestLog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MHD_Daemon;

namespace VantelServer {

struct HttpRequest {
    std::string method;
    std::string path;                          // without the query
    std::map<std::string, std::string> query;  // decoded; the last value wins
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string clientAddress;

    std::optional<std::string> Query(const std::string& name) const;
    std::optional<std::string> Header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    static HttpResponse Json(int status, const std::string& jsonText);
    static HttpResponse Error(int status, const std::string& message);
};

struct HttpServerOptions {
    std::string address = "127.0.0.1";  // IPv4 or IPv6 literal
    uint16_t port = 0;                   // 0: the system picks a free port
    size_t maxBodyBytes = 1024;
    unsigned threads = 4;
    unsigned connectionLimit = 1024;
    unsigned perAddressConnectionLimit = 0;  // 0: no limit
    unsigned connectionTimeoutSeconds = 15;
    double ratePerSecond = 10;  // per client address; 0 turns the limit off
    double rateBurst = 30;
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // `log` may be nullptr; it must outlive the server.
    HttpServer(HttpServerOptions options, Handler handler, RequestLog* log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving. Throws std::runtime_error when the address
    // cannot be bound.
    void Start();
    // Stops accepting, finishes nothing further; safe to call twice.
    void Stop();
    // The bound port (valid after Start).
    uint16_t Port() const { return boundPort; }
    const HttpServerOptions& Options() const { return options; }

private:
    struct Exchange;
    friend struct HttpServerCallbacks;

    HttpServerOptions options;
    Handler handler;
    RequestLog* log;
    RateLimiter limiter;
    MHD_Daemon* daemon = nullptr;
    uint16_t boundPort = 0;
};

}  // namespace VantelServer
