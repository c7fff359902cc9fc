/*
 * Runs an HTTP or HTTPS server on libmicrohttpd and passes complete requests to one handler. Start
 * opens the daemon with the callbacks below and then the watcher thread. For a request, TargetSeen
 * checks the raw target, Access collects headers and body and answers through Send, and Completed
 * logs the outcome and frees the Exchange. Connection creates and deletes a ConnectionState per
 * socket; these sit in a set guarded by connectionsMutex, which Watch scans for connections past
 * the request deadline. Stop ends the watcher before the daemon.
 */
#include "server/HttpServer.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <set>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace VantelServer {

std::optional<std::string> HttpRequest::Query(const std::string& name) const {
    const auto it = query.find(name);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// CollectHeader stores the names in lower case, so a name with capitals finds nothing here.
std::optional<std::string> HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::nullopt : std::optional<std::string>(it->second);
}

HttpResponse HttpResponse::Json(int status, const std::string& jsonText) {
    HttpResponse response;
    response.status = status;
    response.body = jsonText;
    return response;
}

HttpResponse HttpResponse::Error(int status, const std::string& message) {
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw.
    return Json(status,
                nlohmann::json{{"error", message}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// What the server knows about one request while it is being received.
struct HttpServer::Exchange {
    // Taken at the first Access call, so the logged time includes receiving the body but not the
    // headers.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    HttpRequest request;
    // Set while body chunks arrive; the 413 itself waits for the final call of Access.
    bool tooLarge = false;
    // Set by Send. Later Access calls then drop the remaining body, and Completed knows that a
    // reply was queued.
    bool answered = false;
    bool summarised = false;  // a refusal counted for the log summary, not written alone
    int status = 0;
    size_t replyBytes = 0;
};

// What the server knows about one open connection, for the request deadline.
struct HttpServer::ConnectionState {
    // -1 when there is nothing for Watch to shut: no usable socket, or one it has already dealt
    // with.
    int fd = -1;
    sockaddr_storage peer{};
    // The deadline runs from the connect, later from the end of the previous request, so waiting
    // idle on a kept connection counts as well.
    std::chrono::steady_clock::time_point readySince = std::chrono::steady_clock::now();
    bool answering = false;    // a reply is queued or going out: the deadline does not apply
    bool nulInTarget = false;  // the request line held an escaped NUL
};

namespace {

// Gives "?" for a null address or another family. That never parses as an address, so it matches
// no trusted proxy, and such peers share one rate key.
std::string AddressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (address == nullptr) {
        return text;
    }
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    }
    return text;
}

// Header names in lower case; `repeated` collects names sent more than once.
struct HeaderCollector {
    std::map<std::string, std::string>* values;
    std::set<std::string> repeated;
};

MHD_Result CollectHeader(void* target, MHD_ValueKind /*kind*/, const char* key, const char* value) {
    auto& collector = *static_cast<HeaderCollector*>(target);
    std::string name = key ? key : "";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // emplace fails when the name is already there. The last value then wins in the map, so
    // `repeated` is the only trace of the earlier one, and FramingProblem needs it.
    if (!collector.values->emplace(name, value ? value : "").second) {
        collector.repeated.insert(name);
        (*collector.values)[name] = value ? value : "";
    }
    return MHD_YES;
}

// Of a parameter sent twice the last value stays, and one without a value is stored as an empty
// string.
MHD_Result CollectQuery(void* target, MHD_ValueKind /*kind*/, const char* key, const char* value) {
    (*static_cast<std::map<std::string, std::string>*>(target))[key ? key : ""] = value ? value : "";
    return MHD_YES;
}

void LogLibraryMessage(void* cls, const char* format, va_list args) {
    char buffer[512];
    // Cuts messages longer than 511 characters instead of overrunning the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (cls != nullptr) {
        static_cast<RequestLog*>(cls)->LibraryMessage(text);
    }
}

// Address and port must both match, since two clients can share an address. Families other than
// IPv4 and IPv6 never match.
bool SamePeer(const sockaddr_storage& a, const sockaddr_storage& b) {
    if (a.ss_family != b.ss_family) {
        return false;
    }
    if (a.ss_family == AF_INET) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in&>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
    }
    return false;
}

}  // namespace

// The C callbacks, with access to the server's internals.
struct HttpServerCallbacks {
    // Reads back the pointer that Connection stored for this socket. Callers must expect null.
    static HttpServer::ConnectionState* StateOf(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<HttpServer::ConnectionState*>(info->socket_context) : nullptr;
    }

    static MHD_Result Send(HttpServer& server, MHD_Connection* connection, HttpServer::Exchange& exchange,
                           const HttpResponse& reply) {
        // The library copies the body, because `reply` may be gone before the last byte is sent.
        MHD_Response* response = MHD_create_response_from_buffer(
            reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
        MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
        // Replies are not cached unless they say how (the web game's files do).
        const bool saysCaching = std::any_of(reply.headers.begin(), reply.headers.end(),
                                             [](const auto& header) { return header.first == "Cache-Control"; });
        // The name is matched with its exact capitals, so a handler that sets its own caching must
        // spell it "Cache-Control".
        if (!saysCaching) {
            MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
        }
        // Browsers heed this header only over HTTPS, hence the condition.
        if (server.Tls()) {
            MHD_add_response_header(response, "Strict-Transport-Security", "max-age=31536000");
        }
        for (const auto& [name, value] : reply.headers) {
            MHD_add_response_header(response, name.c_str(), value.c_str());
        }
        // Set before the reply is queued, so that Watch cannot shut the socket while the reply is
        // on its way.
        if (auto* state = StateOf(connection)) {
            std::lock_guard lock(server.connectionsMutex);
            state->answering = true;
        }
        const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
        // Gives up only this function's reference; a queued response keeps its own until it is
        // sent.
        MHD_destroy_response(response);
        exchange.answered = true;
        exchange.status = reply.status;
        exchange.replyBytes = reply.body.size();
        // A client over its limit can cause many of these, so they are counted, and `summarised`
        // keeps Completed from logging the request a second time.
        if (reply.status == 429 && server.log) {
            server.log->Refused(exchange.request.clientAddress, reply.status);
            exchange.summarised = true;
        }
        return result;
    }

    static MHD_Result BadRequest(HttpServer& server, MHD_Connection* connection, HttpServer::Exchange& exchange,
                                 const std::string& message) {
        return Send(server, connection, exchange, HttpResponse::Error(400, message));
    }

    // Checks what a proxy in front could read differently: how long the
    // body is, and where the path ends. Returns the refusal, or none.
    static std::optional<std::string> FramingProblem(const HttpServer::ConnectionState* state,
                                                     const std::set<std::string>& repeated,
                                                     const HttpRequest& request) {
        if (state && state->nulInTarget) {
            return "the request target holds an escaped NUL (%00)";
        }
        // For these names a proxy might go by the first value where this server keeps the last, so
        // a repeat is refused whatever the values are.
        for (const char* name : {"content-length", "transfer-encoding", "host", "authorization", "content-type"}) {
            if (repeated.count(name)) {
                return std::string("the header ") + name + " is sent more than once";
            }
        }
        const auto length = request.Header("content-length");
        if (length && request.Header("transfer-encoding")) {
            return "Content-Length and Transfer-Encoding together";
        }
        // Only digits pass. The strtoull in Access would also take "+5" or leading blanks.
        if (length && (length->empty() || !std::all_of(length->begin(), length->end(),
                                                       [](unsigned char c) { return std::isdigit(c) != 0; }))) {
            return "Content-Length is not a number";
        }
        return std::nullopt;
    }

    // The library calls this several times per request with the same *state: first with the
    // headers alone, then for each piece of the body, and at last with *uploadSize 0, when the
    // handler runs.
    static MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char* /*version*/, const char* uploadData, size_t* uploadSize, void** state) {
        auto& server = *static_cast<HttpServer*>(cls);
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        if (exchange == nullptr) {
            // First call: headers only.
            exchange = new HttpServer::Exchange();
            *state = exchange;
            HttpRequest& request = exchange->request;
            request.method = method ? method : "";
            request.path = url ? url : "";
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            const std::string peer = AddressText(info ? info->client_addr : nullptr);
            HeaderCollector headers{&request.headers, {}};
            MHD_get_connection_values(connection, MHD_HEADER_KIND, CollectHeader, &headers);
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectQuery, &request.query);
            // Needs the collected headers, and comes before the checks so that refusals are logged
            // under the client's address as well.
            request.clientAddress =
                ResolveClientAddress(peer, request.Header("x-forwarded-for"), server.options.trustedProxies);

            HttpServer::ConnectionState* connectionState = StateOf(connection);
            const auto problem = FramingProblem(connectionState, headers.repeated, request);
            if (connectionState) {
                // The flag belongs to one request, while the connection may carry more.
                connectionState->nulInTarget = false;
            }
            if (problem) {
                return BadRequest(server, connection, *exchange, *problem);
            }
            // The limiter is asked by key and not by address, so a client cannot gain requests by
            // changing addresses within its IPv6 /64.
            const std::string bucket = RateKey(request.clientAddress);
            if (!server.limiter.Allow(bucket)) {
                const double wait = server.limiter.RetryAfter(bucket);
                HttpResponse reply = HttpResponse::Error(429, "too many requests; slow down");
                // The header takes whole seconds: a wait of 2.3 is sent as 3, and one of 0.2 as 1,
                // never 0.
                reply.headers.emplace_back(MHD_HTTP_HEADER_RETRY_AFTER,
                                           std::to_string(std::max(1, static_cast<int>(std::ceil(wait)))));
                return Send(server, connection, *exchange, reply);
            }
            if (const auto length = request.Header("content-length")) {
                // Refuse before reading the body at all.
                char* end = nullptr;
                // A number too large for the type comes back as the largest value, so it does not
                // wrap round to a small length.
                const unsigned long long bytes = std::strtoull(length->c_str(), &end, 10);
                if (end == length->c_str() || *end != '\0' || bytes > server.options.maxBodyBytes) {
                    return Send(server, connection, *exchange, TooLarge(server));
                }
            }
            // Returning without a reply tells the library to go on and receive the body.
            return MHD_YES;
        }
        if (exchange->answered) {
            // An early refusal: drop whatever body still arrives.
            *uploadSize = 0;
            return MHD_YES;
        }
        // Setting *uploadSize to 0 marks the piece as consumed; otherwise the library would offer
        // the same bytes again.
        if (*uploadSize > 0) {
            // A body without a length (chunked) is cut off at the limit.
            if (exchange->request.body.size() + *uploadSize > server.options.maxBodyBytes) {
                // With a limit of 1000 and 900 bytes held, a piece of 200 is dropped and the
                // request marked. Smaller pieces may still be appended, but the handler never sees
                // this body.
                exchange->tooLarge = true;
            } else {
                exchange->request.body.append(uploadData, *uploadSize);
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        if (exchange->tooLarge) {
            return Send(server, connection, *exchange, TooLarge(server));
        }
        HttpResponse reply;
        // An exception must not travel through the library's C code. Its text goes to the log
        // only; the client gets a plain 500.
        try {
            reply = server.handler(exchange->request);
        } catch (const std::exception& error) {
            if (server.log) {
                server.log->Note(std::string("handler failed: ") + error.what());
            }
            reply = HttpResponse::Error(500, "internal error");
        }
        return Send(server, connection, *exchange, reply);
    }

    static HttpResponse TooLarge(const HttpServer& server) {
        return HttpResponse::Error(
            413, "request body larger than " + std::to_string(server.options.maxBodyBytes) + " bytes");
    }

    // Called at the end of a request, also when it was cut off, so it is the one place that frees
    // the Exchange.
    static void Completed(void* cls, MHD_Connection* connection, void** state, MHD_RequestTerminationCode code) {
        auto& server = *static_cast<HttpServer*>(cls);
        if (auto* connectionState = StateOf(connection)) {
            // The connection waits for its next request from now on.
            std::lock_guard lock(server.connectionsMutex);
            connectionState->answering = false;
            connectionState->readySince = std::chrono::steady_clock::now();
        }
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        // Null when the request ended before Access was called for it, so there is nothing to log
        // or free.
        if (exchange == nullptr) {
            return;
        }
        *state = nullptr;
        // A summarised refusal is skipped by both branches, an unanswered broken request is only
        // counted, and the rest get a line of their own.
        if (server.log && !exchange->summarised && code != MHD_REQUEST_TERMINATED_COMPLETED_OK && !exchange->answered) {
            // Closed before any reply (the deadline, or the client went
            // away): counted for the summary, as slow attacks make many.
            server.log->Refused(exchange->request.clientAddress, 0);
        } else if (server.log && !exchange->summarised) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exchange->started).count();
            // Status 0 marks a request whose reply never went out.
            const int status = code == MHD_REQUEST_TERMINATED_COMPLETED_OK ? exchange->status : 0;
            server.log->Request(exchange->request.clientAddress, exchange->request.method, exchange->request.path,
                                status, exchange->replyBytes, ms);
        }
        delete exchange;
    }

    // Owns the ConnectionState from the opening of the socket to its close; the set holds plain
    // pointers to it.
    static void Connection(void* cls, MHD_Connection* connection, void** socketContext,
                           MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<HttpServer*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* state = new HttpServer::ConnectionState();
            if (const MHD_ConnectionInfo* info =
                    MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
                state->fd = info->connect_fd;
            }
            socklen_t length = sizeof state->peer;
            // Without a known peer Watch could not tell a reused descriptor, so the connection is
            // exempt from the deadline.
            if (state->fd < 0 || getpeername(state->fd, reinterpret_cast<sockaddr*>(&state->peer), &length) != 0) {
                state->fd = -1;
            }
            {
                // Inserted only once it is filled in, so Watch never meets a half-made entry.
                std::lock_guard lock(server.connectionsMutex);
                server.connections.insert(state);
            }
            *socketContext = state;
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto* state = static_cast<HttpServer::ConnectionState*>(*socketContext);
            if (state != nullptr) {
                // Watch holds this lock as long as it uses an entry, so the state cannot be
                // deleted under it.
                std::lock_guard lock(server.connectionsMutex);
                server.connections.erase(state);
                delete state;
            }
            *socketContext = nullptr;
        }
    }

    // Sees the request target before it is decoded: "%00" would cut the
    // decoded path or a query value short.
    static void* TargetSeen(void* cls, const char* uri, MHD_Connection* connection) {
        auto& server = *static_cast<HttpServer*>(cls);
        if (auto* state = StateOf(connection)) {
            const std::string target = uri ? uri : "";
            std::string lower = target;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::lock_guard lock(server.connectionsMutex);
            // Assigned for every request, so an earlier result is overwritten. The doubly escaped
            // "%2500" does not contain the sequence and passes.
            state->nulInTarget = lower.find("%00") != std::string::npos;
        }
        // The library hands this value to Access as the first *state, and Access knows its first
        // call by the null.
        return nullptr;
    }
};

// The limiter reads the options member because serverOptions has been moved from. The log may be
// null, which is checked before its use.
HttpServer::HttpServer(HttpServerOptions serverOptions, Handler requestHandler, RequestLog* requestLog)
    : options(std::move(serverOptions)),
      handler(std::move(requestHandler)),
      log(requestLog),
      limiter(options.ratePerSecond, options.rateBurst) {}

// Stop must run first: destroying a thread object that is still joinable ends the program.
HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
    if (daemon != nullptr) {
        return;
    }
    sockaddr_storage storage{};
    bool ipv6 = false;
    // Both pointers view the same storage, and the family set below tells which layout holds. Only
    // address literals are taken; a host name ends in the exception.
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, options.address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(options.port);
    } else if (inet_pton(AF_INET6, options.address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(options.port);
        ipv6 = true;
    } else {
        throw std::runtime_error("listen address '" + options.address + "' is not an IPv4 or IPv6 address");
    }
    // True when just one of the two is given; both or neither pass.
    if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
        throw std::runtime_error("HTTPS needs both a certificate and its private key");
    }

    // One epoll loop per pool thread: idle connections cost a file
    // descriptor and a little memory, never a thread.
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG;
    if (ipv6) {
        flags |= MHD_USE_IPv6;
    }
    if (Tls()) {
        flags |= MHD_USE_TLS;
    }
    // At least one thread, and below the connection limit is raised to the thread count, as the
    // pool divides it among its threads.
    const unsigned threads = std::max(1u, options.threads);
    // The logger stands first so that messages about the later options already reach it.
    std::vector<MHD_OptionItem> items = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&LogLibraryMessage), log},
        {MHD_OPTION_SOCK_ADDR, 0, &storage},
        {MHD_OPTION_THREAD_POOL_SIZE, threads, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, std::max(options.connectionLimit, threads), nullptr},
        // Behind a trusted proxy every client shares the proxy's address, so
        // the cap per address is left to the proxy.
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, options.trustedProxies.empty() ? options.perAddressConnectionLimit : 0,
         nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, options.connectionTimeoutSeconds, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, 16 * 1024, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&HttpServerCallbacks::Completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&HttpServerCallbacks::Connection), this},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&HttpServerCallbacks::TargetSeen), this},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024, nullptr},
    };
    if (Tls()) {
        // The items hold pointers only; the options member keeps the PEM text alive while the
        // daemon runs.
        items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(options.tlsCertificate.c_str())});
        items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(options.tlsKey.c_str())});
    }
    items.push_back({MHD_OPTION_END, 0, nullptr});
    daemon = MHD_start_daemon(flags, options.port, nullptr, nullptr, &HttpServerCallbacks::Access, this,
                              MHD_OPTION_ARRAY, items.data(), MHD_OPTION_END);
    if (daemon == nullptr) {
        // No watcher runs yet to call Summarise, so messages from the failed start are handed on
        // here.
        if (log) {
            log->Summarise(RequestLog::Clock::now(), true);
        }
        throw std::runtime_error("cannot listen on " + options.address + " port " + std::to_string(options.port) +
                                 (Tls() ? " with HTTPS (is the certificate and key PEM text that belong together?)"
                                        : " (in use, or not an address of this machine?)"));
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    // With port 0 the system picks a free one, and this is where the real number becomes known.
    boundPort = info ? info->port : options.port;
    {
        std::lock_guard lock(connectionsMutex);
        // Stop leaves this true; without the reset a restarted server's watcher would end at once.
        stopping = false;
    }
    // Started last, so a failed Start leaves no thread behind.
    watcher = std::thread([this] { Watch(); });
}

void HttpServer::Watch() {
    const auto deadline = std::chrono::seconds(options.requestTimeoutSeconds);
    std::unique_lock lock(connectionsMutex);
    while (!stopping) {
        // Gives up the lock while it waits. Stop can wake it early, and a chance wake-up only adds
        // a round. A connection is thus cut up to about 200 ms after its deadline.
        watchWake.wait_for(lock, std::chrono::milliseconds(200));
        const auto now = std::chrono::steady_clock::now();
        for (ConnectionState* state : connections) {
            // Until Send marks the connection as answering, time spent in the handler counts
            // towards the deadline too.
            if (state->answering || state->fd < 0 || now - state->readySince < deadline) {
                continue;
            }
            // The library closes the connection when it sees the shut socket.
            // The entry leaves the set (under this lock) before the library
            // closes the descriptor, and the peer check guards against a
            // descriptor number that was reused all the same.
            sockaddr_storage peer{};
            socklen_t length = sizeof peer;
            if (getpeername(state->fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
                SamePeer(peer, state->peer)) {
                shutdown(state->fd, SHUT_RDWR);
            }
            // Done even when the peer did not match, so the descriptor is not tried again.
            state->fd = -1;
        }
        if (log) {
            // The log is called without the lock, so requests and new connections need not wait
            // for it. The scan is over by then, so the set may change meanwhile.
            lock.unlock();
            log->Summarise();
            lock.lock();
        }
    }
}

size_t HttpServer::OpenConnections() {
    std::lock_guard lock(connectionsMutex);
    // Includes connections that Watch has shut but the library has not closed yet.
    return connections.size();
}

void HttpServer::Stop() {
    if (daemon != nullptr) {
        {
            std::lock_guard lock(connectionsMutex);
            // Set under the lock, so the watcher cannot miss it between testing the flag and
            // starting to wait. The lock must be free again for the join, as Watch needs it to
            // leave.
            stopping = true;
        }
        watchWake.notify_all();
        if (watcher.joinable()) {
            watcher.join();
        }
        // Closing the remaining connections runs Completed and Connection, which take
        // connectionsMutex, so it must not be held here.
        MHD_stop_daemon(daemon);
        // Makes a second Stop do nothing and allows a new Start.
        daemon = nullptr;
        if (log) {
            // Comes after the daemon has stopped, so requests cut off by the stop are included.
            log->Summarise(RequestLog::Clock::now(), true);
        }
    }
}

}  // namespace VantelServer
