#pragma once
// StaticHelpers: loading the player's picture from the data folder.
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
};
