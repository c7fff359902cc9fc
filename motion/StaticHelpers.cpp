/*
 * Stores a picture chosen by the player in the data folder and loads it back as a sprite.
 * StorePicture cleans the typed path, checks, decodes and shrinks the image, then puts it in place
 * by a rename; refusals come back as a PictureOutcome. Loading goes from LoadTextureFromFile to
 * TryLoadTextureFromFile, which logs a warning and gives nothing on failure, so the caller's
 * default sprite is used. Both directions share PictureFileName and the size limit, so a stored
 * name is found again.
 */
#include "motion/StaticHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Log.h"

namespace VantelMotion {

namespace {

// The data folder without its trailing separator, as the log lines name it.
std::string FolderName(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Counts successful stores in this run, so a caller can compare two readings to see whether the
// picture changed.
int pictureGeneration = 0;

// A typed path as the player means it: surrounding quotes and blanks off, "~/" the home folder.
std::string CleanPath(std::string path) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!path.empty() && blank(path.back())) path.pop_back();
    std::size_t start = 0;
    while (start < path.size() && blank(path[start])) ++start;
    path.erase(0, start);
    // Quotes come off after the outer blanks and before the "~/" test, so a quoted "~/a.png" still
    // expands. A matching pair is required, and one pair is removed; blanks inside the quotes
    // stay.
    if (path.size() >= 2 && (path.front() == '"' || path.front() == '\'') && path.back() == path.front())
        path = path.substr(1, path.size() - 2);
    if (path.rfind("~/", 0) == 0) {
        // substr(1) keeps the slash: with HOME as /home/x, "~/a.png" becomes /home/x/a.png.
        // Without a HOME value the path stays as typed.
        if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) path = home + path.substr(1);
    }
    return path;
}

// The image shrunk by averaging so that its longer side is at most `side`.
Engine::Image Shrunk(const Engine::Image& source, int side) {
    const int w = source.width(), h = source.height();
    if (w <= side && h <= side) return source;
    // One factor for both sides keeps the proportions: 800 x 400 with side 200 gives k = 4 and 200
    // x 100. The lower bound of 1 keeps a very thin picture from losing a whole dimension.
    const double k = double(std::max(w, h)) / side;
    const int nw = std::max(1, int(w / k)), nh = std::max(1, int(h / k));
    Engine::Image out(nw, nh);
    for (int y = 0; y < nh; ++y) {
        // The source rows averaged into output row y, end excluded. With k = 2.5, row 0 takes rows
        // 0 and 1, and row 1 takes rows 2 to 4. Having at least one row and one column keeps n
        // above zero for the division.
        const int y0 = int(y * k), y1 = std::max(y0 + 1, std::min(h, int((y + 1) * k)));
        for (int x = 0; x < nw; ++x) {
            const int x0 = int(x * k), x1 = std::max(x0 + 1, std::min(w, int((x + 1) * k)));
            unsigned long r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Engine::Pixel p = source.GetPixel(sx, sy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    a += p.a;
                    ++n;
                }
            out.SetPixel(x, y, {std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), std::uint8_t(a / n)});
        }
    }
    return out;
}

}  // namespace

int StaticHelpers::PictureGeneration() { return pictureGeneration; }

StaticHelpers::PictureOutcome StaticHelpers::StorePicture(const std::string& sourcePath, const std::string& filename) {
    namespace fs = std::filesystem;
    const std::string path = CleanPath(sourcePath);
    PictureOutcome outcome;
    outcome.file = fs::path(path).filename().string();
    // Fills in the outcome and returns a copy of it, so a refusal still carries the file name set
    // above.
    auto refuse = [&](PictureProblem problem, std::string detail) {
        outcome.problem = problem;
        outcome.detail = std::move(detail);
        return outcome;
    };
    if (path.empty()) return refuse(PictureProblem::NotFound, "no file was given");
    // With an error code these filesystem queries report failures through `ec` instead of
    // throwing. A missing file and a folder both fail the next test.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return refuse(PictureProblem::NotFound, path + " is not a file");
    const auto size = fs::file_size(path, ec);
    if (ec) return refuse(PictureProblem::NotAPicture, "cannot read the size of " + path + ": " + ec.message());
    // Checked before reading, so an oversized file is refused without being loaded into memory.
    if (size > kMaxPictureBytes)
        return refuse(PictureProblem::TooLarge, path + " is " + std::to_string(size) + " bytes, more than the " +
                                                    std::to_string(kMaxPictureBytes) + " a picture may have");
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return refuse(PictureProblem::NotAPicture, "cannot open " + path);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return refuse(PictureProblem::NotAPicture, "cannot read " + path);
    }
    Engine::Image picture;
    try {
        picture = Engine::Image::Decode(bytes);
    } catch (const std::exception& e) {
        return refuse(PictureProblem::NotAPicture, path + ": " + e.what());
    }
    if (picture.empty()) return refuse(PictureProblem::NotAPicture, path + " holds an empty picture");

    const fs::path folder = FolderName(Engine::Device::DataFolder());
    fs::create_directories(folder, ec);
    const fs::path target = folder / PictureFileName(filename);
    // The picture is written under a second name in the same folder and then renamed over the
    // target. If encoding or writing fails, the picture stored earlier stays as it was.
    const fs::path partial = folder / (PictureFileName(filename) + ".partial");
    try {
        Shrunk(picture, kStoredPictureSide).SavePng(partial.string());
    } catch (const std::exception& e) {
        fs::remove(partial, ec);
        return refuse(PictureProblem::NotSaved, e.what());
    }
    fs::rename(partial, target, ec);
    if (ec) {
        // The message is taken first because the remove below reuses `ec` and would overwrite the
        // reason.
        const std::string why = ec.message();
        fs::remove(partial, ec);
        return refuse(PictureProblem::NotSaved, "cannot rename " + partial.string() + ": " + why);
    }
    // Reached after the rename has succeeded, so refused pictures do not change the count.
    ++pictureGeneration;
    Engine::DataFolderChanged();  // a browser keeps the new picture over a reload
    Engine::Log::Info("The player's picture is now " + path);
    return outcome;
}

// Adds the ending unless it is there: "me" becomes "me.jpg" and "me.jpg" stays. The comparison is
// case-sensitive, so "me.JPG" becomes "me.JPG.jpg". The ending does not tell the format:
// StorePicture writes PNG data under this name, and loading passes Decode the bytes without the
// name.
std::string StaticHelpers::PictureFileName(const std::string& filename) {
    static const std::string ending = ".jpg";
    if (filename.size() >= ending.size() &&
        filename.compare(filename.size() - ending.size(), ending.size(), ending) == 0)
        return filename;
    return filename + ending;
}

std::optional<Engine::Image> StaticHelpers::TryLoadTextureFromFile(const std::string& filename) {
    // The exceptions thrown below and those from decoding end in the same handler, so a damaged
    // picture costs a warning and not the caller's flow.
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
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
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
    // An image that decodes but is empty counts as missing too. The default is handed back as
    // given, so it may be null if the caller passed null.
    if (!image || image->empty()) return defaultAvatar;
    return Engine::Sprite::Create(std::move(*image), 100, {0.5f, 0.5f}, PictureFileName(filename));
}

}  // namespace VantelMotion
