// Whole games at the table, from the game selection to the lobby.

#include "tests/states/Harness.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "logic/TimingRandom.h"
#include "model/VantelManager.h"
#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"

#include "states/TournamentOver.h"

#include <gtest/gtest.h>

namespace TableTest {
namespace {

// One rule variant per case. `name` goes to EnterGame and also becomes the test's suffix, so it
// must stay a plain alphanumeric word. `code` is what the manager reports and the key of the
// variant's account record, and `deck` is the number of cards dealt from.
struct VariantCase {
    const char* name;
    int code;
    int deck;
};

class WholeGame : public ::testing::TestWithParam<VariantCase> {};

TEST_P(WholeGame, RunsFromSelectionToGameOverAndBackToTheLobbySettled) {
    const VariantCase variant = GetParam();
    Table table(7);
    ASSERT_TRUE(table.EnterGame(variant.name)) << table.ActiveName();

    auto manager = table.Controller().Manager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->CodeGame(), variant.code);
    EXPECT_EQ(manager->CountInDeck(), variant.deck);
    EXPECT_EQ(table.Controller().Account()->CreditTotal(), 0);  // 500 topped up, 500 staked

    ASSERT_TRUE(table.PlayUntilState("game_over", 20000)) << table.ActiveName();
    const int deals = manager->CountRound();
    EXPECT_GE(deals, 1);
    // The game ended because a seat fell below zero after a payout.
    bool someoneBelowZero = false;
    // Strictly below zero: a seat with exactly 0 credits does not satisfy this.
    for (const auto& player : manager->Players()) someoneBelowZero |= player.Credits() < 0;
    EXPECT_TRUE(someoneBelowZero);
    // Copied before the credits table is shown, so a later change to the player's credits cannot
    // slip into the comparison with the account.
    const int humanCredits = manager->MainPlayer().Credits();

    ASSERT_TRUE(table.RunUntil([&] { return table.GameOverShown; }, 5));
    auto& account = *table.Controller().Account();
    EXPECT_EQ(account.CreditTotal(), humanCredits);  // 0 before + the credits carried
    const auto& stats = account.Item(variant.code);
    // Who wins depends on the play, so only the sums are fixed: one game, and one win or loss for
    // each deal counted by the manager.
    EXPECT_EQ(stats.nGameWin + stats.nGameLoss, 1);
    EXPECT_EQ(stats.nTournamentWin + stats.nTournamentLoss, deals);

    table.PressCreditsLobby();
    ASSERT_TRUE(table.RunUntilState("lobby", 5));
    EXPECT_EQ(table.Stored().GetString(StoreKeys::AccountData, ""), account.ToData());
    // The fallback "x" tells a key stored as empty from a key that is absent, which would give "x"
    // and fail.
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncGame, "x"), "");
    EXPECT_EQ(table.Stored().GetString(StoreKeys::SyncAccount, "x"), "");
    EXPECT_TRUE(table.LobbyShown);
    EXPECT_FALSE(table.GameOverShown);

    // One store per turn: at least a hand's worth of turns per deal.
    EXPECT_GE(table.StoredGames().size(), static_cast<size_t>(deals * variant.deck / 4));
    EXPECT_EQ(CheckTurnSequence(table.StoredGames()), "");
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

// The deck sizes set the lower bound on stored turns: 52 / 4 = 13 per deal for "seven", 36 / 4 = 9
// for "nine", so three deals of "nine" need at least 27.
INSTANTIATE_TEST_SUITE_P(Variants, WholeGame,
                         ::testing::Values(VariantCase{"seven", 7, 52}, VariantCase{"nine", 9, 36}),
                         [](const ::testing::TestParamInfo<VariantCase>& p) { return std::string(p.param.name); });

// What decides a game: every card laid, in order, and the account at its end.
struct Outcome {
    std::vector<int> laid;
    std::string account;
};

// Plays from the selection until game_over is active and collects the outcome. The checks are
// EXPECT because gtest's ASSERT macros need a void function; after a failure the partial outcome
// is still returned.
Outcome PlayWholeGame(Table& table, const std::function<void()>& eachFrame) {
    EXPECT_TRUE(table.EnterGame("seven"));
    EXPECT_TRUE(table.RunUntil(
        [&] {
            // Runs inside the stop condition, ahead of the state check, so the hook is also called
            // on the last evaluation.
            eachFrame();
            return table.ActiveName() == "game_over";
        },
        20000, true));
    Outcome outcome;
    // Reading from mark 0 takes in the cards of every deal, not just the last one.
    for (const RaisedEvent& event : table.Since(0, "on_field_add"))
        outcome.laid.push_back(Logic::ArgObject<const VantelConsole::Card>(event.Args, 0)->Id());
    outcome.account = table.Controller().Account()->ToData();
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
    return outcome;
}

TEST(TimingApartFromOutcome, OtherPausesAndNamesAndExtraTimingDrawsPlayTheSameGame) {
    Outcome plain;
    {
        // The inner scope destroys this table before the second one is built with the same seed.
        Table table(31);
        plain = PlayWholeGame(table, [] {});
    }
    // Guards the comparison below: two runs that laid nothing would also be equal.
    ASSERT_GT(plain.laid.size(), 20u);
    // Other pauses, maybe the other name set, and a view drawing on every frame.
    Table table(31);
    // Has to come before the game is played, so that its timing draws start from a different seed
    // while the table keeps seed 31.
    Logic::SeedTiming(77);
    const Outcome busy = PlayWholeGame(table, [] { Logic::TimingRandom().Next(0, 5); });
    EXPECT_EQ(busy.laid, plain.laid);
    EXPECT_EQ(busy.account, plain.account);
}

TEST(GameWithTheLanguageFile, NamesTheRobotsAndTheWinnerFromItsTexts) {
    Table table(8);
    GameTexts::Clear();
    // The loader and the texts are static and outlive the table, so the previous loader is kept
    // and put back at the end.
    const auto previous =
        TextManager::SetResourceLoader(TextManager::FileLoader(std::string(VANTEL_SOURCE_DIR) + "/assets"));
    ASSERT_TRUE(TextManager::LoadLanguage("english"));
    // Order matters: set the loader, load the language, fill the texts, and only then enter the
    // game that uses them.
    GameTexts::FillFromTextManager();
    ASSERT_TRUE(table.EnterGame("seven"));
    const auto manager = table.Controller().Manager();
    const std::string names = manager->Players().Item(0).Name() + "," + manager->Players().Item(1).Name() + "," +
                              manager->Players().Item(2).Name() + "," + manager->Players().Item(3).Name();
    // The four names must appear side by side and in seat order within the text's comma-separated
    // list, not merely each somewhere in it.
    EXPECT_NE(GameTexts::textPlayersName.find(names), std::string::npos) << names;
    ASSERT_TRUE(table.PlayUntilState("tournament_over", 2000));
    ASSERT_TRUE(table.RunUntil([&] { return table.MessageShown; }, 3));
    const int winner = table.StateAs<Logic::Vantel::TournamentOver>("tournament_over").IndexPlayerWin();
    // Who won and how much, in a sentence that reads well for the player too.
    const std::string bank = std::to_string(manager->CreditBank());
    // The manager still holds the amount won while the message is up. Four seats going from 500 to
    // 450 make a bank of 200, the least expected here.
    EXPECT_GE(manager->CreditBank(), 200);
    if (winner == 0)
        EXPECT_EQ(table.MessageText, "You won the deal and take the bank of " + bank + " credits!");
    else
        EXPECT_EQ(table.MessageText,
                  manager->Players().Item(winner).Name() + " won the deal and takes the bank of " + bank + " credits!");
    TextManager::SetResourceLoader(previous);
    TextManager::Reset();
    EXPECT_TRUE(table.Failures().empty()) << table.Failures().front();
}

}  // namespace
}  // namespace TableTest
