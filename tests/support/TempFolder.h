#pragma once
// A fresh folder of its own under the system's temp folder, removed with
// everything in it when the object goes. Named by mkdtemp, so two tests (or
// two build trees running the same test) never share one.

#include <filesystem>
#include <string>

namespace TestSupport {

class TempFolder {
public:
    // `tag` starts the folder's name, to tell in /tmp whose folder it is.
    explicit TempFolder(const std::string& tag = "vantel-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

// The whole content of a file (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

}  // namespace TestSupport
