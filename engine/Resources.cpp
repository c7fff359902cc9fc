/*
 * Maps a resource path to a file under one root folder and reads it whole. LoadText and LoadBytes
 * share ReadAll, which lets Resolve check the path first and logs only refused paths; a file that
 * can't be opened or read just gives nullopt.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace Engine {

namespace {
// The environment is read once, on the first call; SetRoot later overwrites the stored string. A
// variable that is set but empty counts as unset.
std::string& RootFolder() {
    static std::string root = [] {
        const char* env = std::getenv("VANTEL_ASSETS");
        return std::string(env && *env ? env : "assets");
    }();
    return root;
}

// The file for a resource path, or empty when the path would leave the root.
std::string Resolve(const std::string& path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return {};
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return {};
    return (std::filesystem::path(RootFolder()) / p).string();
}

template <class Out>
std::optional<Out> ReadAll(const std::string& path) {
    const std::string file = Resolve(path);
    if (file.empty()) {
        Log::Error("Resources: refused path '" + path + "' (it must stay inside the assets folder)");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Out out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
}
}  // namespace

void Resources::SetRoot(const std::string& folder) { RootFolder() = folder; }
const std::string& Resources::Root() { return RootFolder(); }

std::optional<std::string> Resources::LoadText(const std::string& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    return ReadAll<std::vector<std::uint8_t>>(path);
}

}  // namespace Engine
