// SimpleTextMesh's wrapping and its show/hide, and StaticHelpers' loading of
// the player's picture from the data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "MotionFixture.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/TextMesh.h"
#include "logic/Errors.h"
#include "motion/SimpleTextMesh.h"
#include "motion/StaticHelpers.h"
#include "tests/support/TempFolder.h"

// Tests text wrapping first as a plain function on strings, then through a component that writes
// the wrapped result into its object's mesh and switches drawing on and off. The picture tests
// then work on real files: a source picture from one folder is stored under a fixed name in the
// data folder and loaded back from there. Getting the very same default sprite back means that
// loading failed. The data folder, the picture counter and the write-back hook are shared static
// state, so tests put back what they replace or compare with an earlier value.
TEST(SimpleTextMeshWrap, BreaksLinesByWordCharacters) {
    struct Case {
        const char* name;
        std::string text;
        // The most letters a line may hold, with spaces left out: "aaaaa bbbbb" is eleven
        // characters long but fits in 10. Letters are counted, not bytes.
        int n;
        // Each word is followed by a space, even before a line break and at the end of the text,
        // so empty text gives a single space.
        std::string wrapped;
    };
    // A break comes before the word that would pass n: "abcd efgh" has 8 letters and "ijk" would
    // make 11. A word longer than n starts a line of its own and is cut every n letters, with no
    // space at the cuts. A width of 0 behaves like 1, otherwise no letter could ever be placed.
    const Case cases[] = {
        {"two lines of words", "abcd efgh ijk", 10, "abcd efgh \nijk "},
        {"a long word cut in pieces", std::string(10, 'a') + std::string(10, 'b') + "ccccc", 10,
         std::string(10, 'a') + "\n" + std::string(10, 'b') + "\nccccc "},
        {"a long word after a short one", "ab " + std::string(10, 'x') + "yy", 10,
         "ab \n" + std::string(10, 'x') + "\nyy "},
        {"two spaces stay two", "ab  cd", 10, "ab  cd "},
        {"spaces are not counted", "aaaaa bbbbb", 10, "aaaaa bbbbb "},
        {"one character over", "aaaaa bbbbbb", 10, "aaaaa \nbbbbbb "},
        {"other white space stays in the word", "ab\tcd ef\nx", 5, "ab\tcd \nef\nx "},
        {"empty text", "", 10, " "},
        {"a word of exactly n", "abc defghijklm", 10, "abc \ndefghijklm "},
        {"letters of two bytes count once", "\xD0\xB0\xD0\xB1\xD0\xB2 \xD0\xB3\xD0\xB4", 5,
         "\xD0\xB0\xD0\xB1\xD0\xB2 \xD0\xB3\xD0\xB4 "},
        {"a long word is cut between letters", "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3", 3,
         "\xD0\xB0\xD0\xB1\xD0\xB2\n\xD0\xB3 "},
        {"a line of no width holds one letter", "ab", 0, "a\nb "},
    };
    for (const Case& c : cases) EXPECT_EQ(VantelMotion::SimpleTextMesh::Wrap(c.text, c.n), c.wrapped) << c.name;
}

class TextHelperTest : public MotionTest {
protected:
    void SetUp() override {
        StartScene([](Engine::Scene& scene) {
            Engine::GameObject& rules = scene.CreateObject("rules");
            // Longer than the ten letters a line may hold and left unwrapped, so a test can tell
            // the scene's text from one that was set.
            rules.AddComponent<Engine::TextMesh>().text = "as the scene wrote it";
            rules.AddComponent<VantelMotion::SimpleTextMesh>().countCharInLine = 10;
        });
    }
    VantelMotion::SimpleTextMesh& Text() { return *Object("rules").GetComponent<VantelMotion::SimpleTextMesh>(); }
    Engine::TextMesh& Mesh() { return *Object("rules").GetComponent<Engine::TextMesh>(); }
};

TEST_F(TextHelperTest, TextReadsTheSceneTextUntilOneIsSet) {
    EXPECT_EQ(Text().Text(), "as the scene wrote it");
    Text().Text("abcd efgh ijk");
    // The getter returns the text as it was given; the line breaks exist only in the mesh.
    EXPECT_EQ(Text().Text(), "abcd efgh ijk");
    EXPECT_EQ(Mesh().text, "abcd efgh \nijk ");
}

TEST_F(TextHelperTest, ShowWrapsItsFirstArgumentAndHideStopsDrawing) {
    Text().Hide({});
    EXPECT_FALSE(Mesh().enabled);
    Text().Show({"abcd efgh ijk"});
    EXPECT_TRUE(Mesh().enabled);
    EXPECT_EQ(Mesh().text, "abcd efgh \nijk ");
    EXPECT_EQ(Text().Text(), "abcd efgh ijk");

    Text().Hide({});
    Text().Show({});
    // Show with no argument still switches drawing back on, which the Hide just before makes
    // visible.
    EXPECT_TRUE(Mesh().enabled);
    EXPECT_EQ(Mesh().text, "abcd efgh \nijk ") << "an empty list shows the present text again";

    // The list holds a number where a string is needed. The throw has to come before the stored
    // text is replaced.
    EXPECT_THROW(Text().Show({Logic::Value(5)}), Logic::InvalidCastError);
    EXPECT_EQ(Text().Text(), "abcd efgh ijk") << "a failed Show keeps the text";
}

TEST_F(TextHelperTest, ShowIsReachableByNameWithTheEventsList) {
    const VantelBridge::OperationTable& table = Text().ReachableOperations();
    EXPECT_EQ(table.ClassName(), "SimpleTextMesh");
    // The outer list holds the arguments of the call and its one value is the inner list, which
    // Show receives as its parameter. If the table had no Show, nothing would be invoked and the
    // mesh check below would fail.
    for (const VantelBridge::Operation& op : table.Operations())
        if (op.Name() == "Show") op.Invoke(Text(), Logic::Args{Logic::Value(Logic::Args{"abcd efgh ijk"})});
    EXPECT_EQ(Mesh().text, "abcd efgh \nijk ");
}

// ---- the player's picture -----------------------------------------------------

class PictureTest : public MotionTest {
protected:
    void SetUp() override {
        StartScene({});
        // The folder is set for the whole process, which is why TearDown sets it again.
        Engine::Device::SetDataFolder(DataFolder());
        // The tests compare pointers with this sprite, so a loaded picture counts as new even if
        // its pixels were alike.
        defaultPicture = Engine::Sprite::Create(Engine::Image(8, 8, Engine::Pixel{1, 2, 3, 255}));
    }
    void TearDown() override {
        Engine::Device::SetDataFolder("");
        MotionTest::TearDown();
    }
    std::string PathOf(const std::string& name) { return (std::filesystem::path(DataFolder()) / name).string(); }

    std::shared_ptr<const Engine::Sprite> defaultPicture;
};

TEST_F(PictureTest, NoPictureFileKeepsTheDefaultPicture) {
    EXPECT_EQ(VantelMotion::StaticHelpers::LoadTextureFromFile("myava", defaultPicture), defaultPicture);
    EXPECT_FALSE(VantelMotion::StaticHelpers::TryLoadTextureFromFile("myava").has_value());
}

TEST_F(PictureTest, PngPictureUnderTheJpgNameIsLoadedWithOrWithoutTheEnding) {
    Engine::Image picture(30, 20, Engine::Pixel{200, 10, 10, 255});
    picture.SavePng(PathOf("myava.jpg"));
    // Both spellings must lead to the one file saved above. Its content is PNG under a .jpg name,
    // so the ending does not decide how it is decoded.
    for (const char* name : {"myava", "myava.jpg"}) {
        auto sprite = VantelMotion::StaticHelpers::LoadTextureFromFile(name, defaultPicture);
        // An ASSERT, because the checks below would otherwise describe the default sprite.
        ASSERT_NE(sprite, defaultPicture) << name;
        ASSERT_TRUE(sprite->image);
        EXPECT_EQ(sprite->image->width(), 30) << name;
        EXPECT_EQ(sprite->image->height(), 20) << name;
        EXPECT_EQ(sprite->image->GetPixel(5, 5), (Engine::Pixel{200, 10, 10, 255}));
        EXPECT_EQ(sprite->pivot, (Engine::Vector2{0.5f, 0.5f}));
    }
}

TEST_F(PictureTest, UnreadablePictureKeepsTheDefaultPicture) {
    {
        // The inner block closes the stream, so the text is on disk before the load reads it.
        std::ofstream out(PathOf("myava.jpg"), std::ios::binary);
        out << "this is not a picture";
    }
    EXPECT_EQ(VantelMotion::StaticHelpers::LoadTextureFromFile("myava", defaultPicture), defaultPicture);
    // The file has to go first, as a folder cannot be created under a name that is taken.
    std::filesystem::remove(PathOf("myava.jpg"));
    std::filesystem::create_directory(PathOf("myava.jpg"));
    EXPECT_EQ(VantelMotion::StaticHelpers::LoadTextureFromFile("myava", defaultPicture), defaultPicture)
        << "a folder of that name";
}

// ---- setting the player's picture from a chosen file ----------------------------

class StorePictureTest : public PictureTest {
protected:
    // Source pictures live in a folder of their own, apart from the data folder the stored picture
    // goes to.
    std::string Chosen(const std::string& name) { return (source.Path() / name).string(); }
    std::string StoredBytes() {
        // A missing file gives an empty string rather than an error, so callers must check that
        // the first reading is not empty before comparing with it.
        std::ifstream in(PathOf("myava.jpg"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TestSupport::TempFolder source;
};

TEST_F(StorePictureTest, APictureIsStoredShrunkAndReadBackAsThePlayersPicture) {
    // A wide picture, left half blue, right half red.
    Engine::Image picture(1000, 500, Engine::Pixel{200, 20, 20, 255});
    // The colours differ left and right so that the two pixels read back below show the picture
    // was scaled as a whole and not cropped or mirrored.
    picture.FillRect(0, 0, 500, 500, Engine::Pixel{20, 20, 200, 255});
    picture.SavePng(Chosen("holiday.png"));
    // The counter goes on from earlier tests in the same process, so only the difference means
    // anything.
    const int before = VantelMotion::StaticHelpers::PictureGeneration();
    const VantelMotion::StaticHelpers::PictureOutcome outcome =
        VantelMotion::StaticHelpers::StorePicture(Chosen("holiday.png"), "myava");
    ASSERT_TRUE(outcome.ok()) << outcome.detail;
    EXPECT_EQ(VantelMotion::StaticHelpers::PictureGeneration(), before + 1);
    auto sprite = VantelMotion::StaticHelpers::LoadTextureFromFile("myava", defaultPicture);
    ASSERT_NE(sprite, defaultPicture);
    EXPECT_EQ(sprite->image->width(), VantelMotion::StaticHelpers::kStoredPictureSide);
    // 1000 by 500 keeps its ratio: the longer side becomes the limit and the other one half of it.
    EXPECT_EQ(sprite->image->height(), VantelMotion::StaticHelpers::kStoredPictureSide / 2);
    EXPECT_EQ(sprite->image->GetPixel(10, 10), (Engine::Pixel{20, 20, 200, 255}));
    EXPECT_EQ(sprite->image->GetPixel(240, 100), (Engine::Pixel{200, 20, 20, 255}));
    EXPECT_FALSE(std::filesystem::exists(PathOf("myava.jpg.partial")));
}

TEST_F(StorePictureTest, ATypedPathMayBeQuotedAndStartAtHome) {
    Engine::Image(40, 30, Engine::Pixel{9, 99, 9, 255}).SavePng(Chosen("me.jpg"));
    // Spaces in front, the quotes and the line end must all be taken off before the path is
    // opened.
    ASSERT_TRUE(VantelMotion::StaticHelpers::StorePicture("  '" + Chosen("me.jpg") + "'\n", "myava").ok());
    const char* home = std::getenv("HOME");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = home ? home : "";
    ::setenv("HOME", source.Path().c_str(), 1);
    const VantelMotion::StaticHelpers::PictureOutcome fromHome =
        VantelMotion::StaticHelpers::StorePicture("\"~/me.jpg\"", "myava");
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_TRUE(fromHome.ok()) << fromHome.detail;
    auto sprite = VantelMotion::StaticHelpers::LoadTextureFromFile("myava", defaultPicture);
    ASSERT_NE(sprite, defaultPicture);
    EXPECT_EQ(sprite->image->width(), 40) << "a small picture keeps its size";
}

TEST_F(StorePictureTest, AFileThatIsNotAPictureLeavesTheOldPictureAsItWas) {
    Engine::Image(16, 16, Engine::Pixel{1, 200, 1, 255}).SavePng(Chosen("good.png"));
    ASSERT_TRUE(VantelMotion::StaticHelpers::StorePicture(Chosen("good.png"), "myava").ok());
    const std::string good = StoredBytes();
    // Without this, a missing stored file would read as empty each time and the comparisons below
    // would pass for nothing.
    ASSERT_FALSE(good.empty());

    {
        std::ofstream(Chosen("notes.png"), std::ios::binary) << "plain text, no picture";
        // The unnamed stream opens and closes within the statement and leaves a file of no bytes.
        std::ofstream(Chosen("empty.jpg"), std::ios::binary);
        Engine::Image(64, 64, Engine::Pixel{5, 5, 5, 255}).SavePng(Chosen("cut.png"));
        // The first 60 bytes still begin like a PNG, so looking at the ending or the first bytes
        // is not enough to accept a file.
        std::filesystem::resize_file(Chosen("cut.png"), 60);
        std::filesystem::create_directory(Chosen("folder.png"));
        std::ofstream(Chosen("huge.png"), std::ios::binary);
        // One byte over the limit. The problem must be TooLarge and not NotAPicture, so the size
        // is judged before the content.
        std::filesystem::resize_file(Chosen("huge.png"), VantelMotion::StaticHelpers::kMaxPictureBytes + 1);  // sparse
    }
    using P = VantelMotion::StaticHelpers::PictureProblem;
    const struct {
        std::string path;
        P problem;
    } cases[] = {
        {Chosen("notes.png"), P::NotAPicture}, {Chosen("empty.jpg"), P::NotAPicture},
        {Chosen("cut.png"), P::NotAPicture},   {Chosen("missing.png"), P::NotFound},
        {Chosen("folder.png"), P::NotFound},   {"   ", P::NotFound},
        {Chosen("huge.png"), P::TooLarge},
    };
    // Read after the good picture was stored, so that one does not count as a change.
    const int generation = VantelMotion::StaticHelpers::PictureGeneration();
    for (const auto& c : cases) {
        const VantelMotion::StaticHelpers::PictureOutcome outcome =
            VantelMotion::StaticHelpers::StorePicture(c.path, "myava");
        EXPECT_EQ(outcome.problem, c.problem) << c.path << ": " << outcome.detail;
        EXPECT_FALSE(outcome.detail.empty()) << c.path << ": the log says why";
        EXPECT_EQ(StoredBytes(), good) << c.path << ": the old picture stays";
    }
    EXPECT_EQ(VantelMotion::StaticHelpers::PictureGeneration(), generation) << "no view reloads for a refused file";
}

// A browser keeps the data folder in the page's storage only when it is told the folder
// changed: a stored picture tells it, a refused file does not.
TEST_F(StorePictureTest, OnlyAStoredPictureAsksForTheDataFolderToBeWrittenBack) {
    // Static because the hook is a plain function pointer, and a lambda turned into one cannot
    // capture a local. It is set to 0 separately since a static keeps its value if the test runs
    // again in the same process.
    static int writeBacks = 0;
    writeBacks = 0;
    auto* const saved = Engine::KeyValueStore::AfterCommit;
    Engine::KeyValueStore::AfterCommit = [] { ++writeBacks; };
    Engine::Image(16, 16, Engine::Pixel{1, 200, 1, 255}).SavePng(Chosen("good.png"));
    std::ofstream(Chosen("notes.png"), std::ios::binary) << "plain text, no picture";
    const bool stored = VantelMotion::StaticHelpers::StorePicture(Chosen("good.png"), "myava").ok();
    const int afterStored = writeBacks;
    const bool refused = !VantelMotion::StaticHelpers::StorePicture(Chosen("notes.png"), "myava").ok();
    // The hook is put back before the ASSERTs, which may leave the test early; that is why both
    // results are kept in variables first.
    Engine::KeyValueStore::AfterCommit = saved;
    ASSERT_TRUE(stored);
    ASSERT_TRUE(refused);
    EXPECT_EQ(afterStored, 1);
    EXPECT_EQ(writeBacks, 1) << "a refused file writes nothing back";
}

TEST_F(StorePictureTest, AFolderThatTakesNoFileLeavesTheOldPictureAsItWas) {
    Engine::Image(16, 16, Engine::Pixel{1, 200, 1, 255}).SavePng(Chosen("good.png"));
    ASSERT_TRUE(VantelMotion::StaticHelpers::StorePicture(Chosen("good.png"), "myava").ok());
    // The stored name taken by a folder that cannot be replaced.
    std::filesystem::remove(PathOf("myava.jpg"));
    // The inner folder keeps the outer one from being empty, so a file cannot simply be renamed
    // over it.
    std::filesystem::create_directories(PathOf("myava.jpg/inside"));
    const VantelMotion::StaticHelpers::PictureOutcome outcome =
        VantelMotion::StaticHelpers::StorePicture(Chosen("good.png"), "myava");
    EXPECT_EQ(outcome.problem, VantelMotion::StaticHelpers::PictureProblem::NotSaved) << outcome.detail;
    EXPECT_FALSE(std::filesystem::exists(PathOf("myava.jpg.partial"))) << "nothing half-written is left";
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("myava.jpg/inside")));
}
