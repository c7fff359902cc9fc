/*
 * Checks typed values in the key-value store and the game settings read from them. GameSaveData is
 * the typed face of a MemoryKeyValueStore: a read of the wrong kind falls back to the caller's
 * default. MainSettings holds its values in static state, filled by Load and changed by the Switch
 * calls, which also write the new value through the GameSaveData they are given. That state
 * outlives a single test, so the fixture resets it before and after, and tests call Load before
 * they expect real values.
 */
#include "account/GameSaveData.h"
#include "account/MainSettings.h"
#include "account/MemoryKeyValueStore.h"
#include "account/StoreKeys.h"

#include <gtest/gtest.h>

using VantelAccount::GameSaveData;

namespace {

TEST(KeyValueStoreTest, KindsAreKeptApart) {
    VantelAccount::MemoryKeyValueStore store;
    VantelAccount::GameSaveData data(store);
    data.Set("n", 5);
    // 2.5 has an exact binary form, so the value read back can be compared for plain equality.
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
    VantelAccount::MemoryKeyValueStore store;
    store.SetString("a", "");
    EXPECT_TRUE(store.HasKey("a")) << "an empty text is still a value";
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.DeleteKey("never");
    VantelAccount::GameSaveData data(store);
    // The text written and the keys deleted above have not counted as saves; the count rises on
    // the Save call below.
    EXPECT_EQ(store.SaveCount(), 0);
    data.Save();
    EXPECT_EQ(store.SaveCount(), 1);
}

// Gives the tests an empty store and reset settings. The store is declared before data because
// members are built in that order and data is constructed from it.
class MainSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { VantelAccount::MainSettings::Reset(); }
    void TearDown() override { VantelAccount::MainSettings::Reset(); }

    // Names the active card mode, asking for click first, then double click, then move. If several
    // were on at once the first would hide the others, so "click" alone does not prove the other
    // two are off.
    static const char* Mode() {
        if (VantelAccount::MainSettings::CardClick()) {
            return "click";
        }
        if (VantelAccount::MainSettings::CardDoubleClick()) {
            return "double";
        }
        return VantelAccount::MainSettings::CardMoves() ? "move" : "none";
    }

    VantelAccount::MemoryKeyValueStore store;
    VantelAccount::GameSaveData data{store};
};

TEST_F(MainSettingsTest, AllOffUntilLoaded) {
    EXPECT_FALSE(VantelAccount::MainSettings::Music());
    EXPECT_STREQ(Mode(), "none");
}

TEST_F(MainSettingsTest, FirstRunGivesMusicAndClickAndWritesNothing) {
    VantelAccount::MainSettings::Load(data);
    EXPECT_TRUE(VantelAccount::MainSettings::Music());
    EXPECT_STREQ(Mode(), "click");
    // Mode() stops at click, so the other two flags are checked on their own here.
    EXPECT_FALSE(VantelAccount::MainSettings::CardMoves());
    EXPECT_FALSE(VantelAccount::MainSettings::CardDoubleClick());
    // The defaults live in memory alone: after a first Load the store still has none of these
    // keys.
    for (const char* key : {StoreKeys::Music, StoreKeys::CardMoves, StoreKeys::CardClick, StoreKeys::CardDoubleClick}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
}

TEST_F(MainSettingsTest, StoredModesAreReadAndCorrected) {
    // A stored value above 0 means on. In the last row 5 turns move on while -7 and 0 leave the
    // others off, giving "move". With nothing on, as in {0, 0, 0}, the mode falls back to click,
    // and with both move and click stored it reads as click.
    const struct {
        int moves, click, dclick;
        const char* mode;
    } cases[] = {
        {-1, -1, 1, "double"}, {1, -1, -1, "move"},   {-1, 1, -1, "click"}, {0, 0, 0, "click"},
        {1, 1, -1, "click"},   {-1, -1, -1, "click"}, {5, -7, 0, "move"},
    };
    for (const auto& c : cases) {
        VantelAccount::MainSettings::Reset();
        data.Set(StoreKeys::CardMoves, c.moves);
        data.Set(StoreKeys::CardClick, c.click);
        data.Set(StoreKeys::CardDoubleClick, c.dclick);
        VantelAccount::MainSettings::Load(data);
        EXPECT_STREQ(Mode(), c.mode) << c.moves << " " << c.click << " " << c.dclick;
        EXPECT_EQ(data.GetInt(StoreKeys::CardClick), c.click) << "corrections are not written back";
    }
    data.Set(StoreKeys::Music, 0);
    VantelAccount::MainSettings::Load(data);
    EXPECT_FALSE(VantelAccount::MainSettings::Music()) << "0 is not above 0";
    // The load before this left music off, so reading it as on shows that the default was applied
    // and not an older value kept.
    data.Set(StoreKeys::Music, "1");
    VantelAccount::MainSettings::Load(data);
    EXPECT_TRUE(VantelAccount::MainSettings::Music()) << "a text under an integer key reads as the default";
}

TEST_F(MainSettingsTest, CardModeCyclesAndIsWritten) {
    VantelAccount::MainSettings::Load(data);
    // The cycle starts from click, the first-run mode, so three switches come back to it.
    const char* expected[] = {"double", "move", "click"};
    for (const char* mode : expected) {
        VantelAccount::MainSettings::SwitchCardMode(data);
        EXPECT_STREQ(Mode(), mode);
        // Off is written as -1 and not as 0, and the three keys are rewritten together so that
        // exactly one of them holds 1.
        EXPECT_EQ(data.GetInt(StoreKeys::CardClick), VantelAccount::MainSettings::CardClick() ? 1 : -1);
        EXPECT_EQ(data.GetInt(StoreKeys::CardDoubleClick), VantelAccount::MainSettings::CardDoubleClick() ? 1 : -1);
        EXPECT_EQ(data.GetInt(StoreKeys::CardMoves), VantelAccount::MainSettings::CardMoves() ? 1 : -1);
    }
    // The keys are spelled out here, not taken from StoreKeys, so that renaming a constant's text,
    // which would orphan settings already stored, fails the test.
    EXPECT_EQ(data.GetInt("card_click"), 1);
    EXPECT_EQ(data.GetInt("card_moves"), -1);
    EXPECT_EQ(data.GetInt("card_dclick"), -1);
    VantelAccount::MainSettings::Load(data);
    EXPECT_STREQ(Mode(), "click") << "the written keys load back as the same mode";
}

TEST_F(MainSettingsTest, MusicSwitchInvertsAndWrites) {
    VantelAccount::MainSettings::Load(data);
    VantelAccount::MainSettings::SwitchMusic(data);
    EXPECT_FALSE(VantelAccount::MainSettings::Music());
    EXPECT_EQ(data.GetInt("music"), -1);
    VantelAccount::MainSettings::SwitchMusic(data);
    EXPECT_TRUE(VantelAccount::MainSettings::Music());
    EXPECT_EQ(data.GetInt("music"), 1);
}

}  // namespace

// Walks the robot level through its cycle, Relaxed, Sharp, Master and back to Relaxed; the fourth
// step shows that it starts over after the wrap. Stored numbers run from 0 for Relaxed to 2 for
// Master.
TEST_F(MainSettingsTest, RobotLevelCyclesIsWrittenAndReadsBack) {
    VantelAccount::MainSettings::Load(data);
    EXPECT_EQ(VantelAccount::MainSettings::Level(), VantelConsole::RobotLevel::Relaxed) << "absent: the first robot";
    EXPECT_FALSE(store.HasKey(StoreKeys::RobotLevel));
    const struct {
        VantelConsole::RobotLevel level;
        int stored;
    } cycle[] = {{VantelConsole::RobotLevel::Sharp, 1},
                 {VantelConsole::RobotLevel::Master, 2},
                 {VantelConsole::RobotLevel::Relaxed, 0},
                 {VantelConsole::RobotLevel::Sharp, 1}};
    for (const auto& step : cycle) {
        VantelAccount::MainSettings::SwitchLevel(data);
        EXPECT_EQ(VantelAccount::MainSettings::Level(), step.level);
        EXPECT_EQ(data.GetInt(StoreKeys::RobotLevel), step.stored);
        // Without the Reset the level left in memory by the switch would satisfy the check even if
        // Load read nothing.
        VantelAccount::MainSettings::Reset();
        VantelAccount::MainSettings::Load(data);
        EXPECT_EQ(VantelAccount::MainSettings::Level(), step.level) << "the stored level loads back";
    }
    // The cycle above ended on Sharp, so the first unknown number, 3, must really bring the level
    // back to Relaxed.
    for (int unknown : {3, -1, 99}) {
        data.Set(StoreKeys::RobotLevel, unknown);
        VantelAccount::MainSettings::Load(data);
        EXPECT_EQ(VantelAccount::MainSettings::Level(), VantelConsole::RobotLevel::Relaxed) << unknown;
    }
}
