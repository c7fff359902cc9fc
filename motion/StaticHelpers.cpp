#include "motion/StaticHelpers.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Device.h"
#include "engine/Log.h"

namespace {

// The data folder without its trailing separator, as the log lines name it.
std::string FolderName(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string StaticHelpers::PictureFileName(const std::string& filename) {
    static const std::string ending = ".jpg";
    if (filename.size() >= ending.size() &&
        filename.compare(filename.size() - ending.size(), ending.size(), ending) == 0)
        return filename;
    return filename + ending;
}

std::optional<Engine::Image> StaticHelpers::TryLoadTextureFromFile(const std::string& filename) {
    try {
        const std::string folder = FolderName(Engine::Device::DataFolder());
        namespace fs = std::filesystem;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            Engine::Log::Warning("Directory " + folder + " Not Found");
            return std::nullopt;
        }
        const fs::path path = fs::path(folder) / PictureFileName(filename);
        if (!fs::is_regular_file(path, ec)) {
            Engine::Log::Warning("File " + filename + " Not Found in " + folder + "/");
            return std::nullopt;
        }
        const auto size = fs::file_size(path, ec);
        if (ec) throw std::runtime_error("cannot read the size of " + path.string() + ": " + ec.message());
        if (size > kMaxPictureBytes)
            throw std::runtime_error(path.string() + " is " + std::to_string(size) + " bytes, more than the " +
                                     std::to_string(kMaxPictureBytes) + " a picture may have");
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path.string());
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Engine::Image::Decode(bytes);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const Engine::Sprite> StaticHelpers::LoadTextureFromFile(
    const std::string& filename, std::shared_ptr<const Engine::Sprite> defaultAvatar) {
    std::optional<Engine::Image> image = TryLoadTextureFromFile(filename);
    if (!image || image->empty()) return defaultAvatar;
    return Engine::Sprite::Create(std::move(*image), 100, {0.5f, 0.5f}, PictureFileName(filename));
}
