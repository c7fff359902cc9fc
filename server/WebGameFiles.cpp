/*
 * Answers requests for the web game from memory. The constructor loads a fixed list of files into
 * a map, each with its media type, an optional gzip twin and an entity tag, and throws if a main
 * file cannot be read, so a constructed object holds the whole set. Serve then only reads that map
 * and settles a request in a fixed order: redirect, foreign path, unknown name, wrong method,
 * unchanged copy, full body.
 */
#include "server/WebGameFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace VantelServer {

namespace {

// Returns nullopt when the file cannot be opened; an empty file gives an empty string instead.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page runs the game's WebAssembly and its own inline script and style;
// it talks only to this server.
const char* const pagePolicy =
    "default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; "
    "img-src 'self'; connect-src 'self'; frame-ancestors 'none'";

}  // namespace

WebGameFiles::WebGameFiles(const std::string& folder) {
    const std::pair<const char*, const char*> wanted[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"vantel.js", "text/javascript; charset=utf-8"},
        {"vantel.wasm", "application/wasm"},
        {"vantel.data", "application/octet-stream"},
        {"icon.png", "image/png"},
    };
    for (const auto& [name, type] : wanted) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        auto body = ReadWhole(path);
        if (!body) {
            throw std::runtime_error("--web-game: cannot read '" + path.string() +
                                     "' (build the web game with scripts/web/build.sh)");
        }
        File file;
        file.type = type;
        file.body = std::move(*body);
        // A missing twin and an empty one both end up as an empty string, which Serve takes to
        // mean that there is no twin.
        file.gzipBody = ReadWhole(path.string() + ".gz").value_or("");
        std::ostringstream tag;
        // std::hex stays in force for the size too: a body of 4096 bytes gets a tag ending in
        // -1000. The quotes belong to the tag, since Serve compares it with the whole header
        // value.
        tag << '"' << std::hex << std::hash<std::string>{}(file.body) << '-' << file.body.size() << '"';
        file.etag = tag.str();
        files.emplace(name, std::move(file));
    }
}

std::optional<HttpResponse> WebGameFiles::Serve(const HttpRequest& request) const {
    const std::string& path = request.path;
    if (path == "/play") {
        HttpResponse moved;
        moved.status = 301;
        moved.contentType = "text/plain; charset=utf-8";
        moved.body = "the game is at /play/\n";
        moved.headers.emplace_back("Location", "/play/");
        return moved;
    }
    const std::string prefix = "/play/";
    // The trailing slash matters: /playground fails this test and is left to the caller.
    if (path.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::string name = path.substr(prefix.size());
    if (name.empty()) {
        name = "index.html";
    }
    const auto found = files.find(name);
    // Checked before the method, so a POST to an unknown name gets 404, not 405.
    if (found == files.end()) {
        return HttpResponse::Error(404, "no such file of the game");
    }
    if (request.method != "GET" && request.method != "HEAD") {
        HttpResponse refused = HttpResponse::Error(405, "the game's files can only be read");
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    const File& file = found->second;
    HttpResponse reply;
    reply.contentType = file.type;
    reply.headers.emplace_back("ETag", file.etag);
    reply.headers.emplace_back("Cache-Control", "no-cache");
    if (!file.gzipBody.empty()) {
        // Sent with the plain body and the 304 as well, so that a shared cache keeps the encodings
        // apart.
        reply.headers.emplace_back("Vary", "Accept-Encoding");
    }
    if (name == "index.html") {
        reply.headers.emplace_back("Content-Security-Policy", pagePolicy);
    }
    if (request.Header("if-none-match").value_or("") == file.etag) {
        reply.status = 304;
        return reply;
    }
    const std::string accepted = request.Header("accept-encoding").value_or("");
    if (!file.gzipBody.empty() && accepted.find("gzip") != std::string::npos) {
        reply.body = file.gzipBody;
        reply.headers.emplace_back("Content-Encoding", "gzip");
    } else {
        reply.body = file.body;
    }
    return reply;
}

}  // namespace VantelServer
