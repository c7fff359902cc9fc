// The record of each game: written as the game is played, continued after a
// resume, queued for the score server when the game ends or is left. A
// record is right when the model's replay of it gives the account the game
// gave.

#include "tests/states/Harness.h"

#include "account/RecordStore.h"
#include "account/StoreKeys.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"

#include <gtest/gtest.h>

namespace TableTest {
namespace {

using VantelConsole::GameMove;
using VantelConsole::GameRecord;
using VantelConsole::ReplayAccount;
using VantelConsole::ReplayResult;

std::vector<GameRecord> QueuedRecords(Table& table) {
    std::vector<GameRecord> records;
    for (const std::string& text : VantelAccount::RecordStore(table.Stored()).Queued()) {
        const VantelConsole::GameRecordRead read = VantelConsole::ReadGameRecord(text);
        EXPECT_TRUE(read.record) << read.error << " in " << text;
        if (read.record) records.push_back(*read.record);
    }
    return records;
}

// Replays the records in order from a new account, numbering them as the
// client does when it sends them; the account after the last one.
ReplayAccount ReplayAll(std::vector<GameRecord> records) {
    ReplayAccount account;
    for (GameRecord& record : records) {
        record.number = account.games + 1;
        const ReplayResult result = VantelConsole::ReplayGame(record, account);
        EXPECT_TRUE(result.accepted) << result.error << " in " << VantelConsole::WriteGameRecord(record);
        if (!result.accepted) return account;
        account = result.account;
    }
    return account;
}

// From the game's end to the lobby, by the credits table's back key.
bool FinishGame(Table& table) {
    if (!table.PlayUntilState("game_over", 20000)) return false;
    if (!table.RunUntil([&] { return table.GameOverShown; }, 5)) return false;
    table.BackKey();
    return table.RunUntilState("lobby", 5);
}

void AddSeeds(Table& table, std::initializer_list<VantelAccount::IssuedSeed> seeds) {
    VantelAccount::RecordStore(table.Stored()).AddSeeds(seeds);
}

class RecordedGame : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedGame, OnAnIssuedSeedIsQueuedAtItsEndAndReplaysToTheAccount) {
    Table table(51);
    AddSeeds(table, {{90210, "ticket-a"}, {777, "ticket-b"}});
    ASSERT_TRUE(table.EnterGame(GetParam()));
    // The seed is used up as the game starts.
    EXPECT_EQ(VantelAccount::RecordStore(table.Stored()).Seeds(),
              (std::vector<VantelAccount::IssuedSeed>{{777, "ticket-b"}}));
    EXPECT_EQ(table.Controller().Manager()->GameSeed(), 90210u);
    ASSERT_TRUE(FinishGame(table));

    const std::vector<GameRecord> queued = QueuedRecords(table);
    ASSERT_EQ(queued.size(), 1u);
    const GameRecord& record = queued[0];
    EXPECT_EQ(record.variant, GetParam());
    EXPECT_EQ(record.seed, 90210u);
    EXPECT_EQ(record.ticket, "ticket-a");
    EXPECT_FALSE(record.restarted);
    EXPECT_GT(record.moves.size(), 5u);
    EXPECT_EQ(record.credits, table.Controller().Account()->CreditTournament());
    EXPECT_EQ(ReplayAll(queued).credits, table.Controller().Account()->CreditTotal());
    EXPECT_FALSE(VantelAccount::RecordStore(table.Stored()).Current());
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

INSTANTIATE_TEST_SUITE_P(Variants, RecordedGame, ::testing::Values("seven", "nine"));

// The keys as they were before the last write of the saved round: what a
// kill between the record's write and the saved round's leaves behind.
void RollBackTheSavedRound(Table& table) {
    for (const char* key : {StoreKeys::SyncGame, StoreKeys::SyncAccount, StoreKeys::SyncDeal}) {
        std::vector<std::string> values;
        for (const StoredText& write : table.Stored().TextWrites)
            if (write.Key == key) values.push_back(write.Value);
        ASSERT_GE(values.size(), 2u) << key;
        table.Stored().SetString(key, values[values.size() - 2]);
    }
}

std::size_t RecordedMoves(Table& table) {
    const auto current = VantelAccount::RecordStore(table.Stored()).Current();
    if (!current) return 0;
    const auto read = VantelConsole::ReadGameRecord(current->record);
    return read.record ? read.record->moves.size() : 0;
}

TEST(RecordedGame, KilledAndResumedGoesOnWithTheSameRecordEvenWhenKilledBetweenItsTwoWrites) {
    for (const bool betweenWrites : {false, true}) {
        SCOPED_TRACE(betweenWrites ? "killed after the record, before the saved round" : "killed mid-deal");
        Table table(21);
        AddSeeds(table, {{4242, "t1"}});
        ASSERT_TRUE(table.EnterGame("seven"));
        // Several human moves in, right after one of them has been stored.
        std::size_t moves = 0;
        ASSERT_TRUE(table.RunUntil(
            [&] {
                const std::size_t now = RecordedMoves(table);
                const bool justMoved = now > moves;
                moves = now;
                return now >= 4 && justMoved;
            },
            500, true));
        if (betweenWrites) RollBackTheSavedRound(table);

        table.Start();  // the program starts again over the same store
        ASSERT_TRUE(table.EnterResumedGame());
        EXPECT_EQ(table.Controller().Manager()->GameSeed(), 4242u);
        EXPECT_EQ(RecordedMoves(table), betweenWrites ? moves - 1 : moves);
        ASSERT_TRUE(FinishGame(table));

        const std::vector<GameRecord> queued = QueuedRecords(table);
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].seed, 4242u);
        EXPECT_EQ(ReplayAll(queued).credits, table.Controller().Account()->CreditTotal());
        EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    }
}

TEST(RecordedGame, LeftThroughTheMenuIsQueuedAsLostAndARestartedOneSaysSo) {
    Table table(61);
    AddSeeds(table, {{11, "first"}, {12, "second"}});
    ASSERT_TRUE(table.EnterGame("nine"));
    ASSERT_TRUE(table.RunUntil([&] { return RecordedMoves(table) >= 3 && table.HumanCanPlay(); }, 500, true));
    table.PressMenu("menu");
    table.PressMenu("restart");
    ASSERT_TRUE(table.RunUntilState("start_game", 2));
    ASSERT_TRUE(table.RunUntil([&] { return RecordedMoves(table) >= 2 && table.HumanCanPlay(); }, 500, true));
    table.PressMenu("menu");
    table.PressMenu("exit");
    ASSERT_TRUE(table.RunUntilState("lobby", 2));

    const std::vector<GameRecord> queued = QueuedRecords(table);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].seed, 11u);
    EXPECT_FALSE(queued[0].restarted);
    EXPECT_EQ(queued[1].seed, 12u);
    EXPECT_TRUE(queued[1].restarted);
    for (const GameRecord& record : queued) {
        EXPECT_EQ(record.moves.back(), GameMove::LeaveGame());
        EXPECT_EQ(record.credits, 0);
    }
    // Two stakes lost, the second without a top-up: the account holds -500,
    // and keeps it through a kill.
    const int total = table.Controller().Account()->CreditTotal();
    EXPECT_EQ(total, -500);
    EXPECT_EQ(ReplayAll(queued).credits, total);
    EXPECT_EQ(table.Stored().GetString(StoreKeys::AccountData, ""), table.Controller().Account()->ToData());
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

TEST(RecordedGame, WithoutAnIssuedSeedOrARecordTheGameIsPlayedAndCountedButNeverQueued) {
    {
        SCOPED_TRACE("a seed of the game's own");
        Table table(71);
        ASSERT_TRUE(table.EnterGame("seven"));
        ASSERT_TRUE(table.Controller().Manager()->GameSeed());
        ASSERT_TRUE(FinishGame(table));
        EXPECT_TRUE(VantelAccount::RecordStore(table.Stored()).Queued().empty());
        EXPECT_FALSE(VantelAccount::RecordStore(table.Stored()).Current());
        const auto& account = *table.Controller().Account();
        EXPECT_EQ(account.Item(7).nGameWin + account.Item(7).nGameLoss, 1);
        EXPECT_EQ(account.CreditTotal(), account.CreditTournament());  // 500 topped up, 500 staked
        EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    }
    {
        SCOPED_TRACE("a game stored before games had records");
        Table table(72);
        GameSetup setup;
        setup.variant = "nine";
        setup.rows = {{3}, {}, {}, {}};
        setup.hands[0] = std::vector<int>{2, 4, 0};
        setup.hands[1] = std::vector<int>{1, 5, 6, 7, 8};
        setup.hands[2] = std::vector<int>{9, 10, 11, 12, 13, 14, 15};
        table.StoreGame(setup);
        ASSERT_TRUE(table.EnterResumedGame());
        EXPECT_FALSE(table.Controller().Manager()->GameSeed());
        ASSERT_TRUE(FinishGame(table));
        EXPECT_TRUE(VantelAccount::RecordStore(table.Stored()).Queued().empty());
        EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    }
}

}  // namespace
}  // namespace TableTest
