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
#include "engine/TextMesh.h"
#include "tests/support/TempFolder.h"
#include "views/Avatars.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

// The contents tried for the picture file: three that cannot be decoded and one that can.
enum class Picture { Garbage, Empty, CutPng, RealPng };

// Also supplies the suffix of the generated test names, so the texts must be unique and use only
// letters, digits and underscores.
std::string PictureName(Picture picture) {
    switch (picture) {
        case Picture::Garbage: return "garbage";
        case Picture::Empty: return "empty";
        case Picture::CutPng: return "cut_png";
        case Picture::RealPng: return "real_png";
    }
    return "?";
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the enum's raw
// number, so it has to stay in the namespace of Picture.
void PrintTo(Picture picture, std::ostream* out) { *out << PictureName(picture); }

// Runs the same lobby walk once for each kind of picture file.
class AvatarFile : public E2eTest, public ::testing::WithParamInterface<Picture> {
protected:
    // Puts the chosen contents under the name the game reads. The PNG cases share one path: a 64
    // by 48 two-coloured image is saved whole and, for CutPng, then shortened.
    void WritePicture(Picture picture) {
        const std::filesystem::path file = dataDir / "myava.jpg";
        if (picture == Picture::RealPng || picture == Picture::CutPng) {
            Engine::Image image(64, 48, Engine::Pixel{200, 40, 40, 255});
            image.FillRect(0, 0, 32, 48, Engine::Pixel{40, 40, 200, 255});
            image.SavePng(file.string());
            // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes in all.
            // Cutting at 40 keeps a valid start that announces the size, but leaves no complete
            // chunk after it, so the failure comes later than with garbage.
            if (picture == Picture::CutPng) std::filesystem::resize_file(file, 40);
            return;
        }
        // Opening with trunc already creates a file of zero bytes, which is all the Empty case
        // needs.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (picture == Picture::Garbage) {
            // A fixed formula gives the same bytes on every run: 7, 138, 13 and so on. As 131 is
            // odd, all 256 byte values come up before the pattern repeats.
            for (int i = 0; i < 4096; ++i) out.put(char((i * 131 + 7) & 0xff));
        }
    }
};

// The file is written before the program starts. The default picture and its size are noted before
// Show reads the file, then compared with what is shown afterwards; the real PNG takes the branch
// that expects a change, while the size checks and the walk through the lobby are the same for all
// four.
TEST_P(AvatarFile, AnUnreadablePictureKeepsTheDefaultAndTheGameGoesOn) {
    const Picture picture = GetParam();
    WritePicture(picture);
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();

    Engine::GameObject* object = Find("Avatar");
    ASSERT_NE(object, nullptr);
    auto* avatar = object->GetComponent<VantelViews::Avatars>();
    ASSERT_NE(avatar, nullptr);
    Engine::SpriteRenderer* image = avatar->image.Get();
    ASSERT_NE(image, nullptr);
    // Compared later by pointer, not by pixels. Holding the shared pointer keeps the default
    // sprite alive, so a new sprite cannot turn up at the same address and pass for it.
    const std::shared_ptr<const Engine::Sprite> defaultPicture = image->sprite();
    const Engine::Vector3 defaultSize = image->GetBounds().size;
    // A zero width here would let the size checks below pass without a picture being drawn.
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
    // A scale worked out from the already scaled picture would drift on the second reading and
    // show up here.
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

// ---- the picture chosen by the player --------------------------------------------

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

// Covers pictures the player picks by dropping a file or typing a path. The source files lie in a
// temporary folder apart from the data folder, so what is found as "myava.jpg" got there through
// the game. Pictures of a single colour let one pixel tell whose picture is on screen.
class ChosenPicture : public E2eTest {
protected:
    // A picture of one colour in the chooser's own folder.
    std::string PictureFile(const std::string& name, Engine::Pixel colour) {
        const std::string path = (chosen.Path() / name).string();
        Engine::Image(120, 90, colour).SavePng(path);
        return path;
    }
    // Throws instead of using ASSERT, which works only in functions returning void; GoogleTest
    // reports the exception as a failure of the test.
    Engine::SpriteRenderer& AvatarImage(const std::string& name) {
        auto* avatar = Require(name).GetComponent<VantelViews::Avatars>();
        if (avatar == nullptr || avatar->image.Get() == nullptr) throw std::runtime_error(name + " has no avatar");
        return *avatar->image.Get();
    }
    // The colour in the middle of what the avatar shows.
    Engine::Pixel Shown(const std::string& name) {
        // Reads the sprite's image and not the screen, so it gives a colour even while the avatar
        // is hidden; tests check enabled separately.
        const Engine::Sprite& sprite = *AvatarImage(name).sprite();
        return sprite.image->GetPixel(sprite.image->width() / 2, sprite.image->height() / 2);
    }
    std::string Notice() { return Require(N::PictureNotice).FindChild("Text")->GetComponent<Engine::TextMesh>()->text; }
    // The raw bytes of the stored picture, so a refused file can be shown to have left the stored
    // one untouched byte for byte.
    std::string StoredBytes() { return TestSupport::ReadFile(dataDir / "myava.jpg"); }

    TestSupport::TempFolder chosen;
    static constexpr Engine::Pixel Green{30, 180, 60, 255};
};

// Follows one picture through a good drop, two refused drops and a restart. The green picture and
// its stored bytes from the first drop are what the later steps are measured against.
TEST_F(ChosenPicture, ADroppedPictureIsShownAtOnceAndAFileThatIsNoPictureChangesNothing) {
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records));
    Engine::SpriteRenderer& image = AvatarImage(N::RecordsAvatar);
    EXPECT_TRUE(image.enabled) << "the records screen shows the player's picture";
    const std::shared_ptr<const Engine::Sprite> defaultPicture = image.sprite();
    const Engine::Vector3 size = image.GetBounds().size;

    app->ScriptFileDrop(PictureFile("me.png", Green));
    Frames(3);
    EXPECT_NE(image.sprite(), defaultPicture);
    EXPECT_EQ(Shown(N::RecordsAvatar), Green) << "the dropped picture is shown without leaving the screen";
    EXPECT_NEAR(image.GetBounds().size.x, size.x, 1e-3f) << "at the place's size";
    EXPECT_NEAR(image.GetBounds().size.y, size.y, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::PictureNotice); }, 10));
    EXPECT_EQ(Notice(), "Your picture is set.");
    Shot("picture_dropped_records");
    const std::string stored = StoredBytes();
    ASSERT_FALSE(stored.empty());

    // A text file named like a picture: refused, said so, nothing changes.
    const std::string notes = (chosen.Path() / "notes.jpg").string();
    std::ofstream(notes, std::ios::binary) << "not a picture";
    // The first notice has to be gone before the next drop; otherwise the check that a notice is
    // shown would be met by the old one.
    Press(N::PictureNotice, N::PictureNoticeClose);
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(N::PictureNotice); }, 10));
    app->ScriptFileDrop(notes);
    Frames(3);
    ASSERT_TRUE(PanelShown(N::PictureNotice));
    EXPECT_EQ(Notice(), "notes.jpg is not a JPEG or PNG picture. Your picture stays as it was.");
    EXPECT_EQ(Shown(N::RecordsAvatar), Green);
    EXPECT_EQ(StoredBytes(), stored);
    // A long name is cut in the middle so that the message fits its box.
    const std::string longName =
        (chosen.Path() / "a-very-long-name-of-a-holiday-picture-from-the-beach-2026.txt").string();
    std::ofstream(longName, std::ios::binary) << "not a picture either";
    app->ScriptFileDrop(longName);
    Frames(3);
    // The shortened name keeps the first ten characters, "a-very-lon", and the last ten,
    // "h-2026.txt", so the file ending stays readable. The earlier notice was still open, so its
    // text has been replaced in place.
    EXPECT_EQ(Notice(), "a-very-lon...h-2026.txt is not a JPEG or PNG picture. Your picture stays as it was.");
    Shot("picture_refused");

    // The picture is the stored one after a restart too.
    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records));
    // The avatar is looked up again by name, since the reference taken above belongs to the scene
    // from before the restart.
    EXPECT_EQ(Shown(N::RecordsAvatar), Green);
}

// Sets the picture by keyboard: first a path that does not exist, then the same text mended to a
// real file, and at last a game is started to see the picture at the table.
TEST_F(ChosenPicture, APathTypedInTheSettingsSetsThePictureShownBesideTheSeat) {
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    EXPECT_FALSE(AvatarImage(N::SeatAvatar).enabled) << "no seat picture without a game";
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings));

    // A path that leads nowhere first: said so, nothing stored.
    Press(N::Settings, N::PicturePath);
    Type((chosen.Path() / "nowhere.png").string());
    Key(Engine::Key::Return);
    Frames(2);
    ASSERT_TRUE(PanelShown(N::PictureNotice));
    EXPECT_EQ(Notice(), "nowhere.png cannot be found. Your picture stays as it was.");
    // A failed path must not leave even an empty file behind, as the later check that the file
    // exists would then prove nothing.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "myava.jpg"));

    // The field opens again with the path typed last: it is mended, not typed again.
    PictureFile("portrait.png", Green);
    Press(N::Settings, N::PicturePath);
    for (int i = 0; i < 12; ++i) Key(Engine::Key::Backspace);  // "nowhere.png" and its separator
    // The folder part is still in the field from the first try, so adding this completes the path
    // of the file written just before.
    Type("/portrait.png");
    Frames(1);
    Shot("picture_path_typing");
    Key(Engine::Key::Return);
    Frames(2);
    EXPECT_EQ(Notice(), "Your picture is set.");
    ASSERT_TRUE(std::filesystem::exists(dataDir / "myava.jpg"));

    Press(N::PictureNotice, N::PictureNoticeClose);
    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame));
    Press(N::SelectGame, "nine");
    // The seat's picture was off in the lobby, so its being enabled marks that the table is up;
    // the colour is read only after that.
    ASSERT_TRUE(StepUntil([&] { return AvatarImage(N::SeatAvatar).enabled; }, 600));
    EXPECT_EQ(Shown(N::SeatAvatar), Green) << "the picture beside the player's seat";
    ASSERT_TRUE(StepUntilState("PlayerRun", 3000));
    Shot("picture_at_the_table");
}

}  // namespace
}  // namespace GameTesting
