#include "account/GameSaveData.h"
#include "account/MainSettings.h"
#include "account/MemoryKeyValueStore.h"
#include "account/StoreKeys.h"

#include <gtest/gtest.h>

using Logic::Vantel::GameSaveData;

namespace {

TEST(KeyValueStoreTest, KindsAreKeptApart) {
    MemoryKeyValueStore store;
    GameSaveData data(store);
    data.Set("n", 5);
    data.Set("f", 2.5f);
    data.Set("s", "text");
    EXPECT_EQ(data.Get("n", 1), 5);
    EXPECT_EQ(data.Get("f", 0.0f), 2.5f);
    EXPECT_EQ(data.Get("s", ""), "text");
    EXPECT_EQ(data.Get("n", 0.5f), 0.5f) << "an integer read as a float gives the default";
    EXPECT_EQ(data.Get("n", "none"), "none");
    EXPECT_EQ(data.Get("s", 7), 7);
    EXPECT_EQ(data.GetInt("absent"), 0);
    EXPECT_EQ(data.GetFloat("absent"), 0.0f);
    EXPECT_EQ(data.GetString("absent"), "");
    data.Set("n", "now text");
    EXPECT_EQ(data.Get("n", -1), -1) << "writing another kind replaces the value";
    EXPECT_EQ(data.GetString("n"), "now text");
    EXPECT_EQ(data.Get("Tutorial", 0), 0);
    data.Set(StoreKeys::Tutorial, 1);
    EXPECT_EQ(data.GetInt("tutorial"), 0) << "keys are case-sensitive";
}

TEST(KeyValueStoreTest, DeleteHasKeyAndSave) {
    MemoryKeyValueStore store;
    store.SetString("a", "");
    EXPECT_TRUE(store.HasKey("a")) << "an empty text is still a value";
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.DeleteKey("never");
    GameSaveData data(store);
    EXPECT_EQ(store.SaveCount(), 0);
    data.Save();
    EXPECT_EQ(store.SaveCount(), 1);
}

class MainSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { MainSettings::Reset(); }
    void TearDown() override { MainSettings::Reset(); }

    static const char* Mode() {
        if (MainSettings::CardClick()) {
            return "click";
        }
        if (MainSettings::CardDoubleClick()) {
            return "double";
        }
        return MainSettings::CardMoves() ? "move" : "none";
    }

    MemoryKeyValueStore store;
    GameSaveData data{store};
};

TEST_F(MainSettingsTest, AllOffUntilLoaded) {
    EXPECT_FALSE(MainSettings::Music());
    EXPECT_STREQ(Mode(), "none");
}

TEST_F(MainSettingsTest, FirstRunGivesMusicAndClickAndWritesNothing) {
    MainSettings::Load(data);
    EXPECT_TRUE(MainSettings::Music());
    EXPECT_STREQ(Mode(), "click");
    EXPECT_FALSE(MainSettings::CardMoves());
    EXPECT_FALSE(MainSettings::CardDoubleClick());
    for (const char* key : {StoreKeys::Music, StoreKeys::CardMoves, StoreKeys::CardClick, StoreKeys::CardDoubleClick}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
}

TEST_F(MainSettingsTest, StoredModesAreReadAndCorrected) {
    const struct {
        int moves, click, dclick;
        const char* mode;
    } cases[] = {
        {-1, -1, 1, "double"}, {1, -1, -1, "move"},   {-1, 1, -1, "click"}, {0, 0, 0, "click"},
        {1, 1, -1, "click"},   {-1, -1, -1, "click"}, {5, -7, 0, "move"},
    };
    for (const auto& c : cases) {
        MainSettings::Reset();
        data.Set(StoreKeys::CardMoves, c.moves);
        data.Set(StoreKeys::CardClick, c.click);
        data.Set(StoreKeys::CardDoubleClick, c.dclick);
        MainSettings::Load(data);
        EXPECT_STREQ(Mode(), c.mode) << c.moves << " " << c.click << " " << c.dclick;
        EXPECT_EQ(data.GetInt(StoreKeys::CardClick), c.click) << "corrections are not written back";
    }
    data.Set(StoreKeys::Music, 0);
    MainSettings::Load(data);
    EXPECT_FALSE(MainSettings::Music()) << "0 is not above 0";
    data.Set(StoreKeys::Music, "1");
    MainSettings::Load(data);
    EXPECT_TRUE(MainSettings::Music()) << "a text under an integer key reads as the default";
}

TEST_F(MainSettingsTest, CardModeCyclesAndIsWritten) {
    MainSettings::Load(data);
    const char* expected[] = {"double", "move", "click"};
    for (const char* mode : expected) {
        MainSettings::SwitchCardMode(data);
        EXPECT_STREQ(Mode(), mode);
        EXPECT_EQ(data.GetInt(StoreKeys::CardClick), MainSettings::CardClick() ? 1 : -1);
        EXPECT_EQ(data.GetInt(StoreKeys::CardDoubleClick), MainSettings::CardDoubleClick() ? 1 : -1);
        EXPECT_EQ(data.GetInt(StoreKeys::CardMoves), MainSettings::CardMoves() ? 1 : -1);
    }
    EXPECT_EQ(data.GetInt("card_click"), 1);
    EXPECT_EQ(data.GetInt("card_moves"), -1);
    EXPECT_EQ(data.GetInt("card_dclick"), -1);
    MainSettings::Load(data);
    EXPECT_STREQ(Mode(), "click") << "the written keys load back as the same mode";
}

TEST_F(MainSettingsTest, MusicSwitchInvertsAndWrites) {
    MainSettings::Load(data);
    MainSettings::SwitchMusic(data);
    EXPECT_FALSE(MainSettings::Music());
    EXPECT_EQ(data.GetInt("music"), -1);
    MainSettings::SwitchMusic(data);
    EXPECT_TRUE(MainSettings::Music());
    EXPECT_EQ(data.GetInt("music"), 1);
}

}  // namespace

TEST_F(MainSettingsTest, RobotLevelCyclesIsWrittenAndReadsBack) {
    MainSettings::Load(data);
    EXPECT_EQ(MainSettings::Level(), VantelConsole::RobotLevel::Relaxed) << "absent: the first robot";
    EXPECT_FALSE(store.HasKey(StoreKeys::RobotLevel));
    const struct {
        VantelConsole::RobotLevel level;
        int stored;
    } cycle[] = {{VantelConsole::RobotLevel::Sharp, 1},
                 {VantelConsole::RobotLevel::Master, 2},
                 {VantelConsole::RobotLevel::Relaxed, 0},
                 {VantelConsole::RobotLevel::Sharp, 1}};
    for (const auto& step : cycle) {
        MainSettings::SwitchLevel(data);
        EXPECT_EQ(MainSettings::Level(), step.level);
        EXPECT_EQ(data.GetInt(StoreKeys::RobotLevel), step.stored);
        MainSettings::Reset();
        MainSettings::Load(data);
        EXPECT_EQ(MainSettings::Level(), step.level) << "the stored level loads back";
    }
    for (int unknown : {3, -1, 99}) {
        data.Set(StoreKeys::RobotLevel, unknown);
        MainSettings::Load(data);
        EXPECT_EQ(MainSettings::Level(), VantelConsole::RobotLevel::Relaxed) << unknown;
    }
}
