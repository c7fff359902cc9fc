// The server as it meets the open internet: requests whose framing a proxy
// could read differently, slow clients, connection caps, registration
// floods and cross-origin pages, proxies in front, HTTPS, and a log that an
// attack cannot flood.

#include "ServerTestSupport.h"

#include "server/ClientAddress.h"
#include "server/PlayerTokens.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

using namespace VantelServer;
using namespace VantelServerTest;
using nlohmann::json;

namespace {

// Drives an in-process server over loopback and checks its replies and its request log.
// RawConnection and RawExchange() send bytes that a normal client would not produce, while Http()
// makes ordinary calls and can pick a source address, since limits are kept per address. A test
// that needs a server builds its own on a new store, so a budget spent in one test does not carry
// over to another. Where such a test checks the log, it destroys the server, then the log, and
// reads the file after that. Address parsing and parts of the log are tested directly, without a
// server.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

long CountContaining(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// A raw TCP connection from a chosen loopback address, for clients that
// misbehave on purpose.
class RawConnection {
public:
    RawConnection(uint16_t port, const std::string& from = "127.0.0.1") {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawConnection() { close(fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a SIGPIPE
    // that would end the test program. A partly sent string also counts as success.
    bool Send(const std::string& bytes) { return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // True when the server has closed the connection (or reset it) within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        pollfd ready{fd, POLLIN, 0};
        // Nothing to read within the wait, or a failed poll, counts as still open. A close also
        // makes the socket readable, so it wakes the poll.
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        while (true) {
            // Reads without blocking until the queue is empty. A result of 0 is an orderly close,
            // and an error other than EAGAIN is taken as a reset. EAGAIN means that the data ran
            // out on an open connection, so the call may return false before the wait is over.
            const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN)) {
                return true;
            }
            if (got < 0) {
                return false;
            }
            received.append(buffer, static_cast<size_t>(got));
        }
    }
    // Says that the TCP handshake succeeded, which the kernel can complete before the server
    // accepts or drops the connection.
    bool connected = false;
    std::string received;

private:
    int fd = -1;
};

long CountReplies(const std::string& received) {
    long count = 0;
    for (auto at = received.find("HTTP/1.1 200"); at != std::string::npos; at = received.find("HTTP/1.1 200", at + 1)) {
        ++count;
    }
    return count;
}

class FramingTest : public testing::Test {
protected:
    // Members are initialised in declaration order, and Register() needs the running server, so
    // ann comes last.
    FramingTest() : kit(MakeStore("sqlite")), server(*kit.store), ann(Register(server)) {}

    // The caller supplies the length headers, each ending in CRLF, and the body as it goes on the
    // wire; nothing is computed or corrected here. "Connection: close" asks the server to end the
    // exchange after its reply.
    std::string NamePut(const std::string& headers, const std::string& body) const {
        return "PUT /api/players/" + ann.id + "/name HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
               ann.token + "\r\nContent-Type: application/json\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

    StoreKit kit;
    InProcessServer server;
    Player ann;
};

TEST_F(FramingTest, RequestsAProxyCouldReadDifferentlyAreRefusedWith400) {
    // The body is 17 bytes long, or 11 in hexadecimal, which is the chunk size used below.
    const std::string body = R"({"username":"Bo"})";
    // The well-formed request passes, so the refusals below are about framing.
    ASSERT_EQ(StatusOf(RawExchange(server.Port(), NamePut("Content-Length: 17\r\n", body))), 200);

    struct Case {
        const char* what;
        std::string request;
    };
    // In the first case 18 bytes are sent, so both lengths fit, and a parser that takes 17 would
    // leave one byte as the start of the next request. A decoded %00 is a zero byte, which ends a
    // C string early, so two programs could see different paths.
    const std::vector<Case> cases = {
        {"two different lengths", NamePut("Content-Length: 17\r\nContent-Length: 18\r\n", body + " ")},
        {"the same length twice", NamePut("Content-Length: 17\r\nContent-Length: 17\r\n", body)},
        {"length and chunked",
         NamePut("Content-Length: 17\r\nTransfer-Encoding: chunked\r\n", "11\r\n" + body + "\r\n0\r\n\r\n")},
        {"a length that is not a number", NamePut("Content-Length: +17\r\n", body)},
        {"%00 in the path", "GET /api/top%00 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"},
        {"%00 after a path that exists", "GET /api/top%00.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"},
        {"%00 in a query value", "GET /api/top?count=3%00x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"},
    };
    for (const Case& testCase : cases) {
        const std::string reply = RawExchange(server.Port(), testCase.request);
        EXPECT_EQ(StatusOf(reply), 400) << testCase.what << "\n" << reply;
    }
    EXPECT_EQ(GetTop(server, "?player=" + ann.id).Json()["player"]["username"], "Bo");
}

TEST_F(FramingTest, BodiesWithBytesOrKeysJsonHasNoPlaceForAreRefusedWith400) {
    const std::string url = server.Url("/api/players/" + ann.id + "/name");
    const std::string auth = "Authorization: Bearer " + ann.token;
    ASSERT_EQ(Http({"PUT", url, R"({"username":"Bo"})", {auth}}).status, 200);
    // The zero byte is added to a std::string, because a plain literal would be cut off at it. The
    // last two bodies repeat a key, once at the top level and once in a nested object; JSON
    // parsers differ in which value they keep.
    for (const std::string& body :
         {std::string(R"({"username":"Cy"})") + '\0', std::string(R"({"username":"Cy"})") + '\0' + "x",
          std::string(R"({"username":"Cy"})") + "\xEF\xBB\xBF", std::string("\xEF\xBB\xBF") + R"({"username":"Cy"})",
          std::string(R"({"username":"Cy","username":"Di"})"), std::string(R"({"username":"Cy","x":{"a":1,"a":2}})")}) {
        const HttpResult reply = Http({"PUT", url, body, {auth}});
        EXPECT_EQ(reply.status, 400) << json(body).dump();
    }
    // The same key in two different objects is fine.
    EXPECT_EQ(Http({"PUT", url, R"({"username":"Ed","x":{"username":1}})", {auth}}).status, 200);
    EXPECT_EQ(GetTop(server, "?player=" + ann.id).Json()["player"]["username"], "Ed");
}

TEST_F(FramingTest, ThePageMayNotBeFramed) {
    for (const char* path : {"/", "/leaderboard.js"}) {
        const std::string policy = Http({"GET", server.Url(path)}).Header("content-security-policy");
        EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << path << ": " << policy;
    }
}

TEST(SlowClientTest, ARequestMustArriveWithinItsDeadlineHoweverSteadilyItTrickles) {
    StoreKit kit = MakeStore("sqlite");
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    auto log = std::make_unique<RequestLog>(logPath.string());
    HttpServerOptions options = InProcessServer::Unlimited();
    options.requestTimeoutSeconds = 1;
    options.connectionTimeoutSeconds = 30;  // the idle timer alone would wait this long
    auto server = std::make_unique<InProcessServer>(*kit.store, options, log.get());
    const Player ann = Register(*server);

    // The loop below sends at most 40 bytes, so neither case can end by completing the request:
    // the headers are longer than that, and the announced body is 500 bytes.
    const std::string headers = "PUT /api/players/" + ann.id + "/name HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                ann.token + "\r\nContent-Length: 500\r\n\r\n";
    for (const bool inBody : {false, true}) {
        RawConnection slow(server->Port());
        ASSERT_TRUE(slow.connected);
        if (inBody) {
            ASSERT_TRUE(slow.Send(headers));
        }
        // One byte every 100 ms for up to 4 s: each byte would reset an idle timer.
        bool closed = false;
        for (int i = 0; i < 40 && !closed; ++i) {
            slow.Send(inBody ? " " : std::string(1, headers[static_cast<size_t>(i) % headers.size()]));
            closed = slow.ClosedWithin(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(closed) << (inBody ? "body" : "headers") << " still open after 4 s";
    }
    // A client that sends its request at once is served as before, also a
    // second time on the same kept-alive connection.
    RawConnection keptAlive(server->Port());
    const std::string request = "GET /api/top HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(keptAlive.Send(request));
        // ClosedWithin() serves as the reader here: it fills received, for up to 20 x 50 ms = 1 s.
        // The count runs over both rounds, so the second round waits for 2.
        for (int i = 0; i < 20 && CountReplies(keptAlive.received) < round; ++i) {
            EXPECT_FALSE(keptAlive.ClosedWithin(std::chrono::milliseconds(50)));
        }
        EXPECT_EQ(CountReplies(keptAlive.received), round);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // The server was given a pointer to the log, so it goes first. The file is read after both are
    // gone, so that a summary written at shutdown is included.
    server.reset();
    log.reset();
    // The request closed by its deadline is counted in the summary, not written alone.
    const auto lines = ReadLines(logPath);
    EXPECT_EQ(CountContaining(lines, "1 closed before a reply"), 1);
    EXPECT_EQ(CountContaining(lines, " 0 0 "), 0);
}

TEST(SlowClientTest, ConnectionsPerAddressAreCappedAndOtherAddressesAreStillServed) {
    StoreKit kit = MakeStore("sqlite");
    HttpServerOptions options = InProcessServer::Unlimited();
    options.perAddressConnectionLimit = 4;
    InProcessServer server(*kit.store, options);
    // RawConnection can be neither copied nor moved, so the vector holds pointers; they keep the
    // connections open until the test ends.
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0.3"));
        ASSERT_TRUE(held.back()->connected);
        // The request lacks its closing blank line, so the server has to keep waiting and the
        // connection keeps its place under the cap.
        held.back()->Send("GET /api/top HTTP/1.1\r\n");
    }
    for (auto& connection : held) {
        EXPECT_FALSE(connection->ClosedWithin(std::chrono::milliseconds(50)));
    }
    RawConnection oneTooMany(server.Port(), "127.0.0.3");
    // connect() may succeed before the server applies the cap, so the test waits for the close
    // instead of checking connected.
    EXPECT_TRUE(oneTooMany.ClosedWithin(std::chrono::milliseconds(2000)));
    HttpCall other{"GET", server.Url("/api/top")};
    other.sourceAddress = "127.0.0.4";
    EXPECT_EQ(Http(other).status, 200);
    EXPECT_EQ(GetTop(server).status, 200);
}

TEST(RegistrationTest, OnlyJsonRequestsRegisterAndEachAddressHasAStricterBudget) {
    StoreKit kit = MakeStore("sqlite");
    ScoreServiceOptions service;
    // Two registrations at once, then one per hour, so no refill is to be expected while the test
    // runs.
    service.registrationsPerHour = 1;
    service.registrationBurst = 2;
    InProcessServer server(*kit.store, InProcessServer::Unlimited(), nullptr, service);
    const std::string url = server.Url("/api/players");

    // What a page of any origin can send without asking first.
    for (const std::vector<std::string>& headers :
         std::vector<std::vector<std::string>>{{},
                                               {"Content-Type: text/plain"},
                                               {"Content-Type: application/x-www-form-urlencoded"},
                                               {"Content-Type: multipart/form-data; boundary=x"},
                                               {"Content-Type: application/jsonx"}}) {
        // The list ends with application/jsonx because a check for the prefix alone would let it
        // through.
        const HttpResult reply = Http({"POST", url, "{}", headers});
        EXPECT_EQ(reply.status, 415) << (headers.empty() ? "none" : headers[0]);
    }
    EXPECT_EQ(Http({"POST", url, "[1]", kJsonHeader}).status, 400);
    // The media type is matched without regard to case and may carry a charset, and an empty body
    // is accepted. This is the first of the two registrations in the burst: the six refused
    // requests above spent nothing.
    EXPECT_EQ(Http({"POST", url, "", {"Content-Type: Application/JSON; charset=utf-8"}}).status, 201);
    EXPECT_EQ(Http({"POST", url, "{}", kJsonHeader}).status, 201);
    const HttpResult third = Http({"POST", url, "{}", kJsonHeader});
    EXPECT_EQ(third.status, 429);
    EXPECT_GE(std::stoi(third.Header("retry-after")), 1);
    // The table is not affected, nor is another address.
    EXPECT_EQ(GetTop(server).status, 200);
    HttpCall other{"POST", url, "{}", kJsonHeader};
    other.sourceAddress = "127.0.0.5";
    EXPECT_EQ(Http(other).status, 201);
}

TEST(RegistrationTest, CorsIsAnsweredOnlyForConfiguredOrigins) {
    StoreKit kit = MakeStore("sqlite");
    ScoreServiceOptions service = InProcessServer::UnlimitedService();
    service.allowedOrigins = {"https://play.example.org"};
    InProcessServer server(*kit.store, InProcessServer::Unlimited(), nullptr, service);
    const std::string url = server.Url("/api/players");
    // A browser sends these headers in its preflight before a cross-origin POST with a JSON body.
    const std::vector<std::string> preflight = {"Access-Control-Request-Method: POST",
                                                "Access-Control-Request-Headers: content-type"};

    auto withOrigin = [&](const std::string& origin) {
        std::vector<std::string> headers = preflight;
        headers.push_back("Origin: " + origin);
        return headers;
    };
    const HttpResult allowed = Http({"OPTIONS", url, "", withOrigin("https://play.example.org")});
    EXPECT_EQ(allowed.status, 204);
    EXPECT_EQ(allowed.Header("access-control-allow-origin"), "https://play.example.org");
    EXPECT_NE(allowed.Header("access-control-allow-headers").find("Content-Type"), std::string::npos);
    EXPECT_NE(allowed.Header("access-control-allow-methods").find("POST"), std::string::npos);

    // The second origin begins with the allowed one, so a prefix comparison would accept it.
    // Browsers send "null" for pages without a usable origin, such as sandboxed frames.
    for (const char* origin : {"https://evil.example", "https://play.example.org.evil.example", "null"}) {
        const HttpResult refused = Http({"OPTIONS", url, "", withOrigin(origin)});
        EXPECT_EQ(refused.status, 403) << origin;
        EXPECT_EQ(refused.Header("access-control-allow-origin"), "") << origin;
        const HttpResult read = Http({"GET", server.Url("/api/top"), "", {std::string("Origin: ") + origin}});
        // The read itself is answered; without the allow-origin header the browser keeps the reply
        // from the page.
        EXPECT_EQ(read.status, 200);
        EXPECT_EQ(read.Header("access-control-allow-origin"), "") << origin;
    }
    const HttpResult read = Http({"GET", server.Url("/api/top"), "", {"Origin: https://play.example.org"}});
    EXPECT_EQ(read.Header("access-control-allow-origin"), "https://play.example.org");
    // The reply depends on the Origin header, so a shared cache must keep the replies to different
    // origins apart.
    EXPECT_EQ(read.Header("vary"), "Origin");

    // With no origins configured nothing gets permission.
    StoreKit plainKit = MakeStore("sqlite");
    InProcessServer plain(*plainKit.store);
    EXPECT_EQ(Http({"OPTIONS", plain.Url("/api/players"), "", withOrigin("https://play.example.org")}).status, 403);
}

TEST(ClientAddressTest, RangesOfBothFamilies) {
    const AddressRange eight = AddressRange::Parse("10.0.0.0/8");
    EXPECT_TRUE(eight.Contains("10.255.1.2"));
    EXPECT_FALSE(eight.Contains("11.0.0.1"));
    EXPECT_FALSE(eight.Contains("::ffff:11.0.0.1"));
    EXPECT_TRUE(eight.Contains("::ffff:10.0.0.1"));
    EXPECT_FALSE(eight.Contains("fd00::1"));
    EXPECT_FALSE(eight.Contains("not an address"));
    EXPECT_TRUE(AddressRange::Parse("192.0.2.7").Contains("192.0.2.7"));
    EXPECT_FALSE(AddressRange::Parse("192.0.2.7").Contains("192.0.2.8"));
    // This prefix ends inside a byte: bit 25 is the top bit of the last byte, 0 in 127 and 1 in
    // 128.
    EXPECT_TRUE(AddressRange::Parse("192.0.2.0/25").Contains("192.0.2.127"));
    EXPECT_FALSE(AddressRange::Parse("192.0.2.0/25").Contains("192.0.2.128"));
    EXPECT_TRUE(AddressRange::Parse("2001:db8::/32").Contains("2001:db8:ffff::1"));
    EXPECT_FALSE(AddressRange::Parse("2001:db8::/32").Contains("2001:db9::1"));
    EXPECT_TRUE(AddressRange::Parse("0.0.0.0/0").Contains("203.0.113.9"));
    for (const char* bad : {"", "10.0.0.0/", "10.0.0.0/33", "::/129", "10.0.0/8", "proxy", "10.0.0.0/8x"}) {
        EXPECT_THROW(AddressRange::Parse(bad), std::invalid_argument) << bad;
    }
}

TEST(ClientAddressTest, ForwardedForIsBelievedOnlyFromTrustedPeersAndReadFromTheRight) {
    const std::vector<AddressRange> proxies = {AddressRange::Parse("10.0.0.0/8")};
    struct Case {
        const char* peer;
        std::optional<std::string> header;
        const char* client;
    };
    for (const Case& c : std::vector<Case>{
             {"10.0.0.2", "203.0.113.5", "203.0.113.5"},
             {"10.0.0.2", "198.51.100.1, 203.0.113.5", "203.0.113.5"},            // a client can forge the left part
             {"10.0.0.2", "198.51.100.1, 203.0.113.5, 10.0.0.9", "203.0.113.5"},  // two proxies in a row
             {"10.0.0.2", std::nullopt, "10.0.0.2"},
             {"10.0.0.2", "garbage", "10.0.0.2"},
             {"10.0.0.2", "10.0.0.7", "10.0.0.7"},
             {"203.0.113.5", "198.51.100.1", "203.0.113.5"},  // not a trusted peer: the header is ignored
             {"10.0.0.2", " 2001:db8::5 ", "2001:db8::5"},
         }) {
        EXPECT_EQ(ResolveClientAddress(c.peer, c.header, proxies), c.client) << c.peer << " " << c.header.value_or("-");
    }
    EXPECT_EQ(ResolveClientAddress("10.0.0.2", "203.0.113.5", {}), "10.0.0.2");
}

TEST(ClientAddressTest, IPv6AddressesShareTheBucketOfTheirSlash64) {
    // One IPv6 client often has a whole /64 to choose from, so a key per address would let it take
    // a fresh bucket for every request. The first four groups agree here, and the rest is dropped.
    EXPECT_EQ(RateKey("2001:db8:1:2::5"), RateKey("2001:db8:1:2:ffff:1:2:3"));
    EXPECT_NE(RateKey("2001:db8:1:2::5"), RateKey("2001:db8:1:3::5"));
    EXPECT_EQ(RateKey("2001:db8:1:2::5"), "2001:db8:1:2::/64");
    EXPECT_EQ(RateKey("203.0.113.5"), "203.0.113.5");
    EXPECT_NE(RateKey("203.0.113.5"), RateKey("203.0.113.6"));
    // Both spellings of an IPv4 client give the same key, so it has one bucket.
    EXPECT_EQ(RateKey("::ffff:203.0.113.5"), "203.0.113.5");
}

TEST(TrustedProxyTest, TheClientBehindATrustedProxyHasItsOwnBucketAndLogLine) {
    StoreKit kit = MakeStore("sqlite");
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    {
        // The log is declared before the server and so outlives it, and the scope ends both before
        // the file is read.
        RequestLog log(logPath.string());
        HttpServerOptions options = InProcessServer::OnlyABurst(2);
        options.trustedProxies = {AddressRange::Parse("127.0.0.0/8")};
        InProcessServer server(*kit.store, options, &log);
        auto from = [&](const std::string& client) {
            return Http({"GET", server.Url("/api/top"), "", {"X-Forwarded-For: " + client}}).status;
        };
        EXPECT_EQ(from("203.0.113.5"), 200);
        EXPECT_EQ(from("198.51.100.9, 203.0.113.5"), 200);
        EXPECT_EQ(from("203.0.113.5"), 429);
        EXPECT_EQ(from("203.0.113.6"), 200);
        // One network's IPv6 addresses share a bucket.
        EXPECT_EQ(from("2001:db8:1:2::5"), 200);
        EXPECT_EQ(from("2001:db8:1:2::6"), 200);
        EXPECT_EQ(from("2001:db8:1:2::7"), 429);
        EXPECT_EQ(from("2001:db8:1:3::5"), 200);
    }
    const auto lines = ReadLines(logPath);
    EXPECT_EQ(CountContaining(lines, " 203.0.113.5 GET /api/top 200 "), 2);
    EXPECT_EQ(CountContaining(lines, " 203.0.113.6 GET /api/top 200 "), 1);
    EXPECT_EQ(CountContaining(lines, " 127.0.0.1 "), 0);

    // Without the proxy trusted, the header is the client's own claim and is ignored.
    StoreKit other = MakeStore("sqlite");
    HttpServerOptions options = InProcessServer::OnlyABurst(2);
    options.trustedProxies = {AddressRange::Parse("10.0.0.0/8")};
    InProcessServer untrusting(*other.store, options);
    for (const char* client : {"203.0.113.1", "203.0.113.2"}) {
        EXPECT_EQ(Http({"GET", untrusting.Url("/api/top"), "", {std::string("X-Forwarded-For: ") + client}}).status,
                  200);
    }
    // All three requests count against the peer's address, so the third exceeds the burst of 2
    // although its header names a new client.
    EXPECT_EQ(Http({"GET", untrusting.Url("/api/top"), "", {"X-Forwarded-For: 203.0.113.3"}}).status, 429);
}

TEST(RequestLogTest, RefusalsAreSummarisedPerAddressInsteadOfWrittenOneByOne) {
    StoreKit kit = MakeStore("sqlite");
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    {
        RequestLog log(logPath.string());
        HttpServerOptions options = InProcessServer::OnlyABurst(3);
        InProcessServer server(*kit.store, options, &log);
        // The burst lets 3 through, so 37 of these 40 are refused, and 2 of the 5 from the other
        // address.
        for (int i = 0; i < 40; ++i) {
            Http({"GET", server.Url("/api/top")});
        }
        HttpCall other{"GET", server.Url("/api/top")};
        other.sourceAddress = "127.0.0.6";
        for (int i = 0; i < 5; ++i) {
            Http(other);
        }
    }
    const auto lines = ReadLines(logPath);
    EXPECT_EQ(CountContaining(lines, " GET /api/top 200 "), 6);
    EXPECT_EQ(CountContaining(lines, " 429 "), 0);
    EXPECT_EQ(CountContaining(lines, "refused 37 requests from 127.0.0.1 (37 x 429)"), 1);
    EXPECT_EQ(CountContaining(lines, "refused 2 requests from 127.0.0.6 (2 x 429)"), 1);
    EXPECT_LE(lines.size(), 10u);
}

TEST(RequestLogTest, SummariesComeOncePerIntervalAndKeepToABoundedNumberOfLines) {
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    {
        RequestLog log(logPath.string());
        log.SetSummaryInterval(std::chrono::seconds(60));
        const auto start = RequestLog::Clock::now();
        // The forced call sets the start of the interval that the 61 s below are measured from.
        // Nothing has been refused yet, so it writes no line.
        log.Summarise(start, true);
        for (int address = 0; address < 300; ++address) {
            for (int i = 0; i <= address % 3; ++i) {
                // The number after the slash keeps the keys distinct: addresses 0 and 250 would
                // otherwise both be 198.51.100.0. Each key is refused one to three times.
                log.Refused("198.51.100." + std::to_string(address % 250) + "/" + std::to_string(address), 429);
            }
        }
        log.Summarise(start + std::chrono::seconds(30));  // not yet
        EXPECT_TRUE(ReadLines(logPath).empty());
        log.Summarise(start + std::chrono::seconds(61));
        const auto lines = ReadLines(logPath);
        // Fifty addresses get a line each and the other 250 share one, so 300 keys give at most 51
        // lines.
        EXPECT_LE(lines.size(), 51u);
        EXPECT_EQ(CountContaining(lines, "further addresses"), 1);
        EXPECT_EQ(CountContaining(lines, " x 429) in the last 61 s"), 50);
    }
}

TEST(RequestLogTest, ReopenStartsANewFileUnderTheSameNameAfterRotation) {
    TempDir dir;
    const auto logPath = dir.Path() / "requests.log";
    RequestLog log(logPath.string());
    log.Request("192.0.2.1", "GET", "/before", 200, 10, 0.5);
    // Renaming does not affect the open file, so /moved still lands in the old one until Reopen()
    // opens the path again.
    std::filesystem::rename(logPath, dir.Path() / "requests.log.1");
    log.Request("192.0.2.1", "GET", "/moved", 200, 10, 0.5);
    log.Reopen();
    log.Request("192.0.2.1", "GET", "/after", 200, 10, 0.5);
    const auto old = ReadLines(dir.Path() / "requests.log.1");
    const auto fresh = ReadLines(logPath);
    EXPECT_EQ(CountContaining(old, "/before"), 1);
    EXPECT_EQ(CountContaining(old, "/moved"), 1);
    EXPECT_EQ(CountContaining(fresh, "/after"), 1);
    EXPECT_EQ(CountContaining(fresh, "/before"), 0);
}

TEST(HttpsTest, TheApiWorksOverHttpsWithACertificateMadeForTheTest) {
    TestCertificate certificate;
    StoreKit kit = MakeStore("sqlite");
    HttpServerOptions options = InProcessServer::Unlimited();
    options.tlsCertificate = certificate.certPem;
    options.tlsKey = certificate.keyPem;
    InProcessServer server(*kit.store, options);
    ASSERT_EQ(server.Url("/").rfind("https://", 0), 0u);

    HttpCall registerCall{"POST", server.Url("/api/players"), "{}", kJsonHeader};
    // The client does not trust the test's certificate by itself, so each call that should succeed
    // has to name it.
    registerCall.caFile = certificate.certFile;
    const HttpResult registered = Http(registerCall);
    ASSERT_EQ(registered.status, 201);
    EXPECT_EQ(registered.Header("strict-transport-security"), "max-age=31536000");
    const Player ann{registered.Json()["id"], registered.Json()["token"]};
    HttpCall name{"PUT",
                  server.Url("/api/players/" + ann.id + "/name"),
                  R"({"username":"Ann"})",
                  {"Authorization: Bearer " + ann.token}};
    name.caFile = certificate.certFile;
    EXPECT_EQ(Http(name).status, 200);
    HttpCall top{"GET", server.Url("/api/top?player=" + ann.id)};
    top.caFile = certificate.certFile;
    EXPECT_EQ(Http(top).Json()["player"]["username"], "Ann");

    // Without the certificate trusted the client refuses the server; plain
    // HTTP gets no answer from an HTTPS port.
    EXPECT_THROW(Http({"GET", server.Url("/api/top")}), std::runtime_error);
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/top";
    // The failure may show as an exception or as a reply other than 200; both are accepted.
    bool plainServed = false;
    try {
        plainServed = Http({"GET", plain}).status == 200;
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(plainServed);
}

TEST(HttpsTest, AKeyThatIsNotPemStopsTheStart) {
    TestCertificate certificate;
    StoreKit kit = MakeStore("sqlite");
    HttpServerOptions options = InProcessServer::Unlimited();
    options.tlsCertificate = certificate.certPem;
    options.tlsKey = "not a key";
    // The server is set up by hand to leave Start() to the test, since the exception must come
    // from there. The handler refers to the service, which is declared first so that it outlives
    // the server.
    ScoreService service(*kit.store, nullptr);
    HttpServer server(
        options, [&](const HttpRequest& request) { return service.Handle(request); }, nullptr);
    EXPECT_THROW(server.Start(), std::runtime_error);
}

}  // namespace
