#pragma once
// StaticHelpers: loading the player's picture from the data folder, and
// setting it from a file the player chose.
//
// The file name gets ".jpg" appended unless it already ends with it (the
// name keeps that ending whatever the format); its content may be JPEG or
// PNG. A missing folder or file, an unreadable or undecodable file, or one
// larger than kMaxPictureBytes is not an error for the game: the caller's
// default picture stays.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/Sprite.h"

namespace VantelMotion {

class StaticHelpers {
public:
    // Files above this size are not read (a picture of a phone camera is far smaller).
    static constexpr std::size_t kMaxPictureBytes = 32u * 1024u * 1024u;

    // The picture as a sprite covering the whole image with its pivot at the
    // centre, or `defaultAvatar` when it cannot be read.
    static std::shared_ptr<const Engine::Sprite> LoadTextureFromFile(
        const std::string& filename, std::shared_ptr<const Engine::Sprite> defaultAvatar);
    // The picture as an image, or none after logging why not.
    static std::optional<Engine::Image> TryLoadTextureFromFile(const std::string& filename);
    // `filename` with ".jpg" appended unless it ends with it already.
    static std::string PictureFileName(const std::string& filename);

    // Why a picture could not be set.
    enum class PictureProblem {
        None,
        NotFound,     // no path, no such file, or not a file
        TooLarge,     // above kMaxPictureBytes
        NotAPicture,  // unreadable, or not decodable as JPEG or PNG
        NotSaved,     // the data folder does not take the file
    };
    struct PictureOutcome {
        PictureProblem problem = PictureProblem::None;
        std::string file;    // the chosen file's name, as the player would recognise it
        std::string detail;  // for the log
        bool ok() const { return problem == PictureProblem::None; }
    };

    // A picture file is kept at most this many pixels on its longer side.
    static constexpr int kStoredPictureSide = 256;
    // Makes the image at `sourcePath` the player's picture: it is read and
    // decoded first, and only a picture that decodes is written (shrunk to
    // kStoredPictureSide, as PNG under `filename`'s ".jpg" name, replacing the
    // old file in one rename). When it is not set, the outcome says why and
    // the old picture file is untouched. A path typed by hand may be quoted
    // and may start with "~/".
    static PictureOutcome StorePicture(const std::string& sourcePath, const std::string& filename);
    // Counts the pictures stored since the start: a view that shows the
    // picture loads it again when this has changed.
    static int PictureGeneration();
};

}  // namespace VantelMotion
