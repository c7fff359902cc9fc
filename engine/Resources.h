#pragma once
// Read-only game resources (language files and other data) by path relative
// to the assets root, e.g. Resources::LoadText("Languages/english.txt").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Resources {
public:
    // The folder resource paths are relative to. Default: $VANTEL_ASSETS if
    // set, else "assets" in the working directory.
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // The whole text, or nullopt when there is no such resource. Paths that
    // leave the root ("..", absolute paths) are refused (nullopt, logged).
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);
};

}  // namespace Engine
