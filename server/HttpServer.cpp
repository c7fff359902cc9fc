#include "server/HttpServer.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace VantelServer {

std::optional<std::string> HttpRequest::Query(const std::string& name) const
{
    const auto it = query.find(name);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> HttpRequest::Header(const std::string& lowerCaseName) const
{
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::nullopt : std::optional<std::string>(it->second);
}

HttpResponse HttpResponse::Json(int status, const std::string& jsonText)
{
    HttpResponse response;
    response.status = status;
    response.body = jsonText;
    return response;
}

HttpResponse HttpResponse::Error(int status, const std::string& message)
{
    return Json(status, nlohmann::json{{"error", message}}.dump(-1, ' ', false,
                                                               nlohmann::json::error_handler_t::replace));
}

// What the server knows about one request while it is being received.
struct HttpServer::Exchange {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    HttpRequest request;
    bool tooLarge = false;
    bool answered = false;
    int status = 0;
    size_t replyBytes = 0;
};

namespace {

std::string AddressText(const sockaddr* address)
{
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

MHD_Result CollectValue(void* target, MHD_ValueKind kind, const char* key, const char* value)
{
    auto& values = *static_cast<std::map<std::string, std::string>*>(target);
    std::string name = key ? key : "";
    if (kind == MHD_HEADER_KIND) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    values[name] = value ? value : "";
    return MHD_YES;
}

void LogLibraryMessage(void* cls, const char* format, va_list args)
{
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (cls != nullptr) {
        static_cast<RequestLog*>(cls)->Note("http: " + text);
    }
}

}  // namespace

// The C callbacks, with access to the server's internals.
struct HttpServerCallbacks {
    static MHD_Result Send(MHD_Connection* connection, HttpServer::Exchange& exchange, const HttpResponse& reply)
    {
        MHD_Response* response = MHD_create_response_from_buffer(
            reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
        MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
        for (const auto& [name, value] : reply.headers) {
            MHD_add_response_header(response, name.c_str(), value.c_str());
        }
        const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
        MHD_destroy_response(response);
        exchange.answered = true;
        exchange.status = reply.status;
        exchange.replyBytes = reply.body.size();
        return result;
    }

    static MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                             const char* /*version*/, const char* uploadData, size_t* uploadSize, void** state)
    {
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
            request.clientAddress = AddressText(info ? info->client_addr : nullptr);
            MHD_get_connection_values(connection, MHD_HEADER_KIND, CollectValue, &request.headers);
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectValue, &request.query);

            if (!server.limiter.Allow(request.clientAddress)) {
                const double wait = server.limiter.RetryAfter(request.clientAddress);
                HttpResponse reply = HttpResponse::Error(429, "too many requests; slow down");
                reply.headers.emplace_back(MHD_HTTP_HEADER_RETRY_AFTER,
                                           std::to_string(std::max(1, static_cast<int>(std::ceil(wait)))));
                return Send(connection, *exchange, reply);
            }
            if (const auto length = request.Header("content-length")) {
                // Refuse before reading the body at all.
                char* end = nullptr;
                const unsigned long long bytes = std::strtoull(length->c_str(), &end, 10);
                if (end == length->c_str() || *end != '\0' || bytes > server.options.maxBodyBytes) {
                    return Send(connection, *exchange, TooLarge(server));
                }
            }
            return MHD_YES;
        }
        if (exchange->answered) {
            // An early refusal: drop whatever body still arrives.
            *uploadSize = 0;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            // A body without a length (chunked) is cut off at the limit.
            if (exchange->request.body.size() + *uploadSize > server.options.maxBodyBytes) {
                exchange->tooLarge = true;
            } else {
                exchange->request.body.append(uploadData, *uploadSize);
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        if (exchange->tooLarge) {
            return Send(connection, *exchange, TooLarge(server));
        }
        HttpResponse reply;
        try {
            reply = server.handler(exchange->request);
        } catch (const std::exception& error) {
            if (server.log) {
                server.log->Note(std::string("handler failed: ") + error.what());
            }
            reply = HttpResponse::Error(500, "internal error");
        }
        return Send(connection, *exchange, reply);
    }

    static HttpResponse TooLarge(const HttpServer& server)
    {
        return HttpResponse::Error(413, "request body larger than " + std::to_string(server.options.maxBodyBytes) +
                                            " bytes");
    }

    static void Completed(void* cls, MHD_Connection* /*connection*/, void** state, MHD_RequestTerminationCode code)
    {
        auto& server = *static_cast<HttpServer*>(cls);
        auto* exchange = static_cast<HttpServer::Exchange*>(*state);
        if (exchange == nullptr) {
            return;
        }
        *state = nullptr;
        if (server.log) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exchange->started)
                    .count();
            // Status 0 marks a request whose reply never went out.
            const int status = code == MHD_REQUEST_TERMINATED_COMPLETED_OK ? exchange->status : 0;
            server.log->Request(exchange->request.clientAddress, exchange->request.method, exchange->request.path,
                                status, exchange->replyBytes, ms);
        }
        delete exchange;
    }
};

HttpServer::HttpServer(HttpServerOptions serverOptions, Handler requestHandler, RequestLog* requestLog)
    : options(std::move(serverOptions)),
      handler(std::move(requestHandler)),
      log(requestLog),
      limiter(options.ratePerSecond, options.rateBurst)
{
}

HttpServer::~HttpServer()
{
    Stop();
}

void HttpServer::Start()
{
    if (daemon != nullptr) {
        return;
    }
    sockaddr_storage storage{};
    bool ipv6 = false;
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

    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG;
    if (ipv6) {
        flags |= MHD_USE_IPv6;
    }
    const unsigned threads = std::max(1u, options.threads);
    daemon = MHD_start_daemon(
        flags, options.port, nullptr, nullptr, &HttpServerCallbacks::Access, this,
        MHD_OPTION_EXTERNAL_LOGGER, &LogLibraryMessage, log,
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&storage),
        MHD_OPTION_THREAD_POOL_SIZE, threads,
        MHD_OPTION_CONNECTION_LIMIT, std::max(options.connectionLimit, threads),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, options.perAddressConnectionLimit,
        MHD_OPTION_CONNECTION_TIMEOUT, options.connectionTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(32 * 1024),
        MHD_OPTION_NOTIFY_COMPLETED, &HttpServerCallbacks::Completed, this,
        MHD_OPTION_END);
    if (daemon == nullptr) {
        throw std::runtime_error("cannot listen on " + options.address + " port " + std::to_string(options.port) +
                                 " (in use, or not an address of this machine?)");
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    boundPort = info ? info->port : options.port;
}

void HttpServer::Stop()
{
    if (daemon != nullptr) {
        MHD_stop_daemon(daemon);
        daemon = nullptr;
    }
}

}  // namespace VantelServer
