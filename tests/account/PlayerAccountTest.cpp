/*
 * Pins down the account's text form and the rules for changing its records. The text is a head of
 * three numbers (total credits, tournament credits, resets), then one record per game code after
 * each '|', written as code:gameWins_gameLosses_tournamentWins_tournamentLosses. Most tests build
 * an account, write it with ToData and compare or read it back, so a change to the format shows up
 * here as a changed literal. The last test covers the records kept per robot level, which share
 * the same text.
 */
#include "account/PlayerAccount.h"
#include "model/ModelErrors.h"

#include <gtest/gtest.h>

#include <climits>

using VantelAccount::PlayerAccount;
using VantelConsole::FormatError;
using VantelConsole::RobotLevel;

namespace {

// An account built from codes starts with zeros in the head and one empty record per code, in the
// order given.
TEST(PlayerAccountTest, NewAccountWritesAndReadsBack) {
    const VantelAccount::PlayerAccount account({7, 9});
    EXPECT_EQ(account.ToData(), "0_0_0|7:0_0_0_0|9:0_0_0_0");
    const VantelAccount::PlayerAccount again(account.ToData());
    EXPECT_EQ(again.ToData(), account.ToData());
    ASSERT_EQ(again.Statistics().size(), 2U);
    EXPECT_EQ(again.Statistics()[0].CodeGame, 7) << "records keep their order";
    EXPECT_EQ(again.Item(9).NameGame(), "Game 9");
}

// Neighbouring fields get different values, so two pieces swapped in both writing and reading
// still show in the literal: in 7:1_0_3_2 the 3 is tournament wins and the 2 tournament losses.
TEST(PlayerAccountTest, EveryValueReturnsToItsOwnField) {
    VantelAccount::PlayerAccount account({7, 9});
    account.SetCreditTotal(-120);
    account.SetCreditTournament(640);
    account.SetNumberResetCredits(3);
    account.Item(7).nGameWin = 1;
    account.Item(7).nTournamentWin = 3;
    account.Item(7).nTournamentLoss = 2;
    account.Item(9).nGameLoss = 4;
    const VantelAccount::PlayerAccount read(account.ToData());
    EXPECT_EQ(read.CreditTotal(), -120);
    EXPECT_EQ(read.CreditTournament(), 640);
    EXPECT_EQ(read.NumberResetCredits(), 3);
    EXPECT_EQ(read.Item(7).nGameWin, 1);
    EXPECT_EQ(read.Item(7).nGameLoss, 0);
    EXPECT_EQ(read.Item(7).nTournamentWin, 3);
    EXPECT_EQ(read.Item(7).nTournamentLoss, 2);
    EXPECT_EQ(read.Item(9).nGameLoss, 4);
    EXPECT_EQ(VantelAccount::PlayerAccount("1250_500_0|7:1_0_3_2|9:0_0_0_0").ToData(),
              "1250_500_0|7:1_0_3_2|9:0_0_0_0");
}

// The five values are the code before the colon and the four counts after it. The name is not
// stored but derived from the code, so 9 gives "Game 9".
TEST(PlayerAccountTest, StatisticsRecordReadsFiveValues) {
    const VantelAccount::PlayerAccount::AccountStatistics record("9:2_5_11_7");
    EXPECT_EQ(record.CodeGame, 9);
    EXPECT_EQ(record.nGameWin, 2);
    EXPECT_EQ(record.nGameLoss, 5);
    EXPECT_EQ(record.nTournamentWin, 11);
    EXPECT_EQ(record.nTournamentLoss, 7);
    EXPECT_EQ(record.NameGame(), "Game 9");
    EXPECT_EQ(record.ToData(), "9:2_5_11_7");
    EXPECT_EQ(record.ToString(),
              "[AccountStatistics: NameGame=Game 9, CodeGame=9, GameWin=2, GameLoss=5, "
              "TournamentWin=11, TournamentLoss=7]");
}

// A text without any '|' is valid and holds no records, so asking for code 7 throws instead of
// creating one.
TEST(PlayerAccountTest, HeadOnlyGivesAnEmptyMap) {
    const VantelAccount::PlayerAccount account("800_0_1");
    EXPECT_EQ(account.CreditTotal(), 800);
    EXPECT_EQ(account.NumberResetCredits(), 1);
    EXPECT_TRUE(account.Statistics().empty());
    EXPECT_THROW(account.Item(7), std::out_of_range);
    EXPECT_EQ(VantelAccount::PlayerAccount("1_2_3_4").ToData(), "1_2_3") << "further head pieces are ignored";
}

// Each bad text is tried twice: in the constructor, and through Parse on an account that already
// holds 42 credits and two records. The second check shows that nothing is applied before the
// whole text has been accepted, even when the fault sits in the last record.
TEST(PlayerAccountTest, MalformedStringsFailAndChangeNothing) {
    const char* bad[] = {
        "",                           // empty text
        "1_2",                        // two head pieces
        "a_0_0",                      // not a number
        "1_2_ 3",                     // a space
        "1_2_+3",                     // a sign other than '-'
        "2147483648_0_0",             // above 32 bits
        "0_-2147483649_0",            // below 32 bits
        "0_0_0|7:0_0_0",              // four record pieces
        "0_0_0|7:0_0_0_x",            // record value not a number
        "0_0_0|7:0_0_0_0|7:1_1_1_1",  // one code twice
        "0_0_0|",                     // empty record
        "0_0_0|7:0_0_0_0|",           // trailing separator
    };
    for (const char* text : bad) {
        EXPECT_THROW(VantelAccount::PlayerAccount{std::string_view(text)}, FormatError) << text;
        VantelAccount::PlayerAccount account({7, 9});
        account.SetCreditTotal(42);
        EXPECT_THROW(account.Parse(text), FormatError) << text;
        EXPECT_EQ(account.ToData(), "42_0_0|7:0_0_0_0|9:0_0_0_0") << "a failed read loses nothing: " << text;
    }
    // This text is well formed and fails only because the account already holds code 7: Parse adds
    // records to those present and does not replace them.
    VantelAccount::PlayerAccount account({7});
    EXPECT_THROW(account.Parse("0_0_0|7:1_1_1_1"), FormatError) << "a second record for a code already held";
}

// Both ends of the 32-bit range are legal, in the head and in a record; one step further is among
// the malformed texts above.
TEST(PlayerAccountTest, ExtremeValuesRoundTrip) {
    const std::string text = "-2147483648_2147483647_0|7:2147483647_0_0_-1";
    EXPECT_EQ(VantelAccount::PlayerAccount(text).ToData(), text);
}

// The stake of 500 moves from the total to the tournament credits, and StartGame returns it.
TEST(PlayerAccountTest, StartGamePaysTheStake) {
    VantelAccount::PlayerAccount account({7, 9});
    account.SetCreditTotal(500);
    EXPECT_EQ(account.StartGame(), 500);
    EXPECT_EQ(account.CreditTotal(), 0);
    EXPECT_EQ(account.CreditTournament(), 500);
    // INT_MIN + 1 less 500 would overflow, so the result stops at INT_MIN.
    account.SetCreditTotal(INT_MIN + 1);
    account.StartGame();
    EXPECT_EQ(account.CreditTotal(), INT_MIN) << "the stake never wraps an absurd balance";
}

// The record is made with code 3 but written under 9, and the key wins. Writing to a held code
// replaces the record in place, while the new code 11 is appended at the end.
TEST(PlayerAccountTest, ItemWritesUnderItsCode) {
    VantelAccount::PlayerAccount account({7, 9});
    VantelAccount::PlayerAccount::AccountStatistics record(3);
    record.nGameWin = 5;
    account.SetItem(9, record);
    EXPECT_EQ(account.Item(9).nGameWin, 5);
    EXPECT_EQ(account.Item(9).CodeGame, 9) << "the record is stored under the code it was written to";
    EXPECT_EQ(account.Statistics().size(), 2U);
    account.SetItem(11, VantelAccount::PlayerAccount::AccountStatistics(11));
    EXPECT_EQ(account.ToData(), "0_0_0|7:0_0_0_0|9:5_0_0_0|11:0_0_0_0");
    EXPECT_EQ(VantelAccount::PlayerAccount(account.ToData()).ToData(), account.ToData());
}

// The diagnostic text shows the head values alone; the record for code 7 does not appear in it.
TEST(PlayerAccountTest, DiagnosticText) {
    VantelAccount::PlayerAccount account({7});
    account.SetCreditTotal(10);
    account.SetCreditTournament(20);
    EXPECT_EQ(account.ToString(), "[PlayerAccount: CreditTotal=10, CreditTournament=20, NumberResetCredits=0]");
}

}  // namespace

TEST(PlayerAccountTest, LevelRecordsAndHintsKeepEarlierStringsAsTheyWere) {
    // An account of today, with no level records, reads and writes unchanged.
    const std::string earlier = "1250_500_0|7:1_0_3_2|9:0_0_0_0";
    VantelAccount::PlayerAccount account(earlier);
    EXPECT_EQ(account.ToData(), earlier);
    // LevelRecord only reads and gives zeros for a missing record, whereas LevelItem creates the
    // record so that it can be counted in.
    EXPECT_EQ(account.LevelRecord(7, RobotLevel::Sharp).nGameWin, 0);
    EXPECT_EQ(account.ToData(), earlier) << "reading a level record does not create one";

    // Counting at a level adds that level's record after the variant ones.
    ++account.LevelItem(7, RobotLevel::Sharp).nTournamentWin;
    ++account.LevelItem(9, RobotLevel::Master).nGameLoss;
    account.LevelItem(9, RobotLevel::Master).nHints += 3;
    account.LevelItem(7, RobotLevel::Relaxed);  // created, still empty: not written
    // The key is the level's number times 100 plus the game code: Sharp with 7 gives 207, Master
    // with 9 gives 309. Hints are a fifth piece, written only when there are some, so 207 has four
    // pieces and 309 ends in _3.
    EXPECT_EQ(account.ToData(), earlier + "|207:0_0_1_0|309:0_1_0_0_3");
    EXPECT_EQ(account.Statistics().size(), 2U) << "level records are not variant records";

    const VantelAccount::PlayerAccount back(account.ToData());
    EXPECT_EQ(back.ToData(), account.ToData());
    EXPECT_EQ(back.LevelRecord(9, RobotLevel::Master).nHints, 3);
    EXPECT_EQ(back.LevelRecord(7, RobotLevel::Sharp).nTournamentWin, 1);
    // Record 207 holds 1 tournament win and record 7 still holds 3, so reading back does not add
    // one to the other.
    EXPECT_EQ(back.Item(7).nTournamentWin, 3) << "the variant record keeps its own counts";

    // The rule against a repeated code holds for level records too, and the optional fifth piece
    // is checked as strictly as the other four.
    EXPECT_THROW(VantelAccount::PlayerAccount("0_0_0|7:0_0_0_0|207:0_0_0_0|207:1_0_0_0"), FormatError)
        << "a level record twice";
    EXPECT_THROW(VantelAccount::PlayerAccount("0_0_0|207:0_0_0_0_x"), FormatError) << "hints that are not a number";
}
