// SimpleTextMesh's wrapping and its show/hide, and StaticHelpers' loading of
// the player's picture from the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MotionFixture.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/TextMesh.h"
#include "logic/Errors.h"
#include "motion/SimpleTextMesh.h"
#include "motion/StaticHelpers.h"

TEST(SimpleTextMeshWrap, BreaksLinesByWordCharacters) {
    struct Case {
        const char* name;
        std::string text;
        int n;
        std::string wrapped;
    };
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
    for (const Case& c : cases) EXPECT_EQ(SimpleTextMesh::Wrap(c.text, c.n), c.wrapped) << c.name;
}

class TextHelperTest : public MotionTest {
protected:
    void SetUp() override {
        StartScene([](Engine::Scene& scene) {
            Engine::GameObject& rules = scene.CreateObject("rules");
            rules.AddComponent<Engine::TextMesh>().text = "as the scene wrote it";
            rules.AddComponent<SimpleTextMesh>().countCharInLine = 10;
        });
    }
    SimpleTextMesh& Text() { return *Object("rules").GetComponent<SimpleTextMesh>(); }
    Engine::TextMesh& Mesh() { return *Object("rules").GetComponent<Engine::TextMesh>(); }
};

TEST_F(TextHelperTest, TextReadsTheSceneTextUntilOneIsSet) {
    EXPECT_EQ(Text().Text(), "as the scene wrote it");
    Text().Text("abcd efgh ijk");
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
    EXPECT_TRUE(Mesh().enabled);
    EXPECT_EQ(Mesh().text, "abcd efgh \nijk ") << "an empty list shows the present text again";

    EXPECT_THROW(Text().Show({Logic::Value(5)}), Logic::InvalidCastError);
    EXPECT_EQ(Text().Text(), "abcd efgh ijk") << "a failed Show keeps the text";
}

TEST_F(TextHelperTest, ShowIsReachableByNameWithTheEventsList) {
    const OperationTable& table = Text().ReachableOperations();
    EXPECT_EQ(table.ClassName(), "SimpleTextMesh");
    for (const Operation& op : table.Operations())
        if (op.Name() == "Show") op.Invoke(Text(), Logic::Args{Logic::Value(Logic::Args{"abcd efgh ijk"})});
    EXPECT_EQ(Mesh().text, "abcd efgh \nijk ");
}

// ---- the player's picture -----------------------------------------------------

class PictureTest : public MotionTest {
protected:
    void SetUp() override {
        StartScene({});
        Engine::Device::SetDataFolder(DataFolder());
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
    EXPECT_EQ(StaticHelpers::LoadTextureFromFile("myava", defaultPicture), defaultPicture);
    EXPECT_FALSE(StaticHelpers::TryLoadTextureFromFile("myava").has_value());
}

TEST_F(PictureTest, PngPictureUnderTheJpgNameIsLoadedWithOrWithoutTheEnding) {
    Engine::Image picture(30, 20, Engine::Pixel{200, 10, 10, 255});
    picture.SavePng(PathOf("myava.jpg"));
    for (const char* name : {"myava", "myava.jpg"}) {
        auto sprite = StaticHelpers::LoadTextureFromFile(name, defaultPicture);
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
        std::ofstream out(PathOf("myava.jpg"), std::ios::binary);
        out << "this is not a picture";
    }
    EXPECT_EQ(StaticHelpers::LoadTextureFromFile("myava", defaultPicture), defaultPicture);
    std::filesystem::remove(PathOf("myava.jpg"));
    std::filesystem::create_directory(PathOf("myava.jpg"));
    EXPECT_EQ(StaticHelpers::LoadTextureFromFile("myava", defaultPicture), defaultPicture) << "a folder of that name";
}
