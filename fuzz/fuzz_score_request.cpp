// The score service on arbitrary requests: the first line of the input is
// the method and target, the next ones header lines, then after an empty
// line the body. Whatever comes, the reply is a JSON object (or the page)
// with a status the API documents, never a crash or a 500. The address
// helpers take the first header line as an address and as a range.

#include "server/ClientAddress.h"
#include "server/ScoreService.h"
#include "server/SqliteScoreStore.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace VantelServer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SqliteScoreStore store(":memory:");
    static ScoreService service(store, nullptr, [] {
        ScoreServiceOptions options;
        options.registrationsPerHour = 0;
        options.allowedOrigins = {"https://play.example.org"};
        return options;
    }());
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto split = text.find("\n\n");
    std::istringstream head(text.substr(0, split));
    HttpRequest request;
    request.clientAddress = "192.0.2.1";
    std::string line;
    std::getline(head, line);
    const auto space = line.find(' ');
    request.method = line.substr(0, space);
    std::string target = space == std::string::npos ? "/" : line.substr(space + 1);
    const auto question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) {
        std::istringstream query(target.substr(question + 1));
        for (std::string pair; std::getline(query, pair, '&');) {
            const auto eq = pair.find('=');
            request.query[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        }
    }
    std::string firstHeader;
    while (std::getline(head, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            request.headers[line.substr(0, colon)] = line.substr(colon + 1);
            if (firstHeader.empty()) {
                firstHeader = line.substr(colon + 1);
            }
        }
    }
    request.body = split == std::string::npos ? "" : text.substr(split + 2);

    const HttpResponse reply = service.Handle(request);
    static const std::set<int> documented = {200, 201, 204, 400, 401, 403, 404, 405, 409, 410, 415, 422, 429, 503};
    if (!documented.count(reply.status)) {
        std::abort();
    }
    if (reply.contentType == "application/json" && reply.status != 204 &&
        !nlohmann::json::parse(reply.body, nullptr, false).is_object()) {
        std::abort();
    }

    RateKey(firstHeader);
    ResolveClientAddress("10.0.0.1", firstHeader, {AddressRange::Parse("10.0.0.0/8")});
    try {
        AddressRange::Parse(firstHeader).Contains(request.clientAddress);
    } catch (const std::invalid_argument&) {}
    return 0;
}
