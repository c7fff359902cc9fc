#pragma once
// A small C++ layer over libmicrohttpd: an HTTP/1.1 server (HTTPS when given
// a certificate) on a pool of threads, each with its own epoll loop, so that
// thousands of idle connections cost little. It collects each request (with
// a bounded body) and hands it to one handler function, which returns the
// whole reply. It also applies the per-address connection cap and rate
// limit, a deadline for each request's headers and body, refuses requests
// whose framing a proxy in front could read differently, and writes the
// request log.
//
// The handler runs on the server's threads, several at once.

#include "server/ClientAddress.h"
#include "server/RateLimiter.h"
#include "server/RequestLog.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;

namespace VantelServer {

struct HttpRequest {
    std::string method;
    std::string path;                            // without the query
    std::map<std::string, std::string> query;    // decoded; the last value wins
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string clientAddress;  // the peer, or the client behind a trusted proxy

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
    uint16_t port = 0;                  // 0: the system picks a free port
    // A game record of a long game with its ticket fits with room to spare.
    size_t maxBodyBytes = 8192;
    unsigned threads = 4;
    unsigned connectionLimit = 10000;
    unsigned perAddressConnectionLimit = 16;  // per peer address; 0: no limit
    unsigned connectionTimeoutSeconds = 15;   // a connection with no traffic is closed
    // From the moment a connection is ready for a request (opened, or its
    // previous reply sent) its headers and body must have arrived within
    // this time, however steadily the bytes trickle in.
    unsigned requestTimeoutSeconds = 10;
    double ratePerSecond = 10;  // per client address (IPv6: per /64); 0 turns the limit off
    double rateBurst = 30;
    // Peers whose X-Forwarded-For header names the client.
    std::vector<AddressRange> trustedProxies;
    // PEM text of the certificate (chain) and private key: both for HTTPS,
    // neither for plain HTTP.
    std::string tlsCertificate;
    std::string tlsKey;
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
    bool Tls() const { return !options.tlsCertificate.empty(); }
    // Connections open right now.
    size_t OpenConnections();

private:
    struct Exchange;
    struct ConnectionState;
    friend struct HttpServerCallbacks;

    // Closes the connections whose request is overdue; writes log summaries.
    void Watch();

    HttpServerOptions options;
    Handler handler;
    RequestLog* log;
    RateLimiter limiter;
    MHD_Daemon* daemon = nullptr;
    uint16_t boundPort = 0;

    std::mutex connectionsMutex;
    std::set<ConnectionState*> connections;
    std::condition_variable watchWake;
    bool stopping = false;
    std::thread watcher;
};

}  // namespace VantelServer
