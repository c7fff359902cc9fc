// The player's picture: "myava.jpg" in the data folder. An unreadable file
// (garbage, empty, a cut-off PNG) keeps the default picture at its size and
// the game goes on as usual; a real picture (PNG bytes under the .jpg name)
// takes the default's place at the default's size.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "E2eSupport.h"
#include "app/game/GameScene.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "views/Avatars.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

enum class Picture { Garbage, Empty, CutPng, RealPng };

std::string PictureName(Picture picture) {
    switch (picture) {
        case Picture::Garbage: return "garbage";
        case Picture::Empty: return "empty";
        case Picture::CutPng: return "cut_png";
        case Picture::RealPng: return "real_png";
    }
    return "?";
}

void PrintTo(Picture picture, std::ostream* out) { *out << PictureName(picture); }

class AvatarFile : public E2eTest, public ::testing::WithParamInterface<Picture> {
protected:
    void WritePicture(Picture picture) {
        const std::filesystem::path file = dataDir / "myava.jpg";
        if (picture == Picture::RealPng || picture == Picture::CutPng) {
            Engine::Image image(64, 48, Engine::Pixel{200, 40, 40, 255});
            image.FillRect(0, 0, 32, 48, Engine::Pixel{40, 40, 200, 255});
            image.SavePng(file.string());
            if (picture == Picture::CutPng) std::filesystem::resize_file(file, 40);
            return;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (picture == Picture::Garbage) {
            for (int i = 0; i < 4096; ++i) out.put(char((i * 131 + 7) & 0xff));
        }
    }
};

TEST_P(AvatarFile, AnUnreadablePictureKeepsTheDefaultAndTheGameGoesOn) {
    const Picture picture = GetParam();
    WritePicture(picture);
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();

    Engine::GameObject* object = Find("Avatar");
    ASSERT_NE(object, nullptr);
    auto* avatar = object->GetComponent<Avatars>();
    ASSERT_NE(avatar, nullptr);
    Engine::SpriteRenderer* image = avatar->image.Get();
    ASSERT_NE(image, nullptr);
    const std::shared_ptr<const Engine::Sprite> defaultPicture = image->sprite();
    const Engine::Vector3 defaultSize = image->GetBounds().size;
    ASSERT_GT(defaultSize.x, 0);

    // Shown, the avatar reads the file.
    avatar->Show({});
    Frames(2);
    if (picture == Picture::RealPng) {
        EXPECT_NE(image->sprite(), defaultPicture) << "the player's own picture is shown";
    } else {
        EXPECT_EQ(image->sprite(), defaultPicture) << PictureName(picture) << ": the default picture stays";
    }
    EXPECT_NEAR(image->GetBounds().size.x, defaultSize.x, 1e-3f) << "at the default picture's size";
    EXPECT_NEAR(image->GetBounds().size.y, defaultSize.y, 1e-3f) << "at the default picture's size";
    // Shown twice (the picture is read again): the size holds.
    avatar->Show({});
    Frames(2);
    EXPECT_NEAR(image->GetBounds().size.x, defaultSize.x, 1e-3f);
    EXPECT_NEAR(image->GetBounds().size.y, defaultSize.y, 1e-3f);
    avatar->Hide({});

    // The lobby works as ever.
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
}

INSTANTIATE_TEST_SUITE_P(Files, AvatarFile,
                         ::testing::Values(Picture::Garbage, Picture::Empty, Picture::CutPng, Picture::RealPng),
                         [](const ::testing::TestParamInfo<Picture>& param) { return PictureName(param.param); });

}  // namespace
}  // namespace GameTesting
