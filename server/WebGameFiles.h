#pragma once
// The web game's files, served under /play/ beside the API and the
// leaderboard page, so that one server (one origin) gives all three.
//
// The files are a fixed set read once at start from the folder the web build
// writes (index.html, vantel.js, vantel.wasm, vantel.data, icon.png): no
// request path ever reaches the file system. Each reply carries its type, an
// ETag (a request that names it gets 304), "Cache-Control: no-cache" so that
// a new build is seen at once, and the gzip twin of the file when the build
// made one and the client accepts gzip.

#include "server/HttpServer.h"

#include <map>
#include <optional>
#include <string>

namespace VantelServer {

class WebGameFiles {
public:
    // Throws std::runtime_error naming the first file that cannot be read.
    explicit WebGameFiles(const std::string& folder);

    // The reply for `request` when its path is under /play/ (or is /play
    // itself, which redirects), else nullopt.
    std::optional<HttpResponse> Serve(const HttpRequest& request) const;

private:
    struct File {
        std::string type;
        std::string body;
        std::string gzipBody;  // empty: no twin
        std::string etag;
    };
    std::map<std::string, File> files;  // by name within /play/
};

}  // namespace VantelServer
