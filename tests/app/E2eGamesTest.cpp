// Whole games, one of each variant, played by pointer from the lobby: every
// card the player lays is a tap on a bright card of the hand, every deal's
// message is closed with its button, the credits table at the end of the
// game leads back to the lobby, and the records screen then counts the games.

#include <algorithm>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "account/PlayerAccount.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"
#include "views/RecordsController.h"
#include "views/StatisticPlayer.h"
#include "views/TableCreditsController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;
using VantelAccount::PlayerAccount;

class WholeGames : public E2eTest {
protected:
    struct Played {
        int deals = 0;
        int cardsLaid = 0;
        std::vector<std::string> names;  // the credits table's rows, most credits first
        std::vector<int> credits;
        std::string title;
        std::string account;  // what the table says went into the account
        // The player's own credits at the end.
        int Mine() const {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == "You") return credits[i];
            ADD_FAILURE() << "the player's row is missing";
            return 0;
        }
    };

    // From the lobby: plays one game of `variant` to its credits table and
    // back to the lobby.
    // With `resumed` the game selection finds a stored game and resumes it;
    // without `leave` it stops on the credits table.
    // Its screenshots are named after `shots` (one name per test: the tests run side by side).
    Played PlayOneGame(const std::string& variant, bool resumed = false, bool leave = true,
                       const std::string& shots = "") {
        Played played;
        EXPECT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
        Press(N::Lobby, "new_game");
        if (resumed) {
            EXPECT_TRUE(StepUntilState("Sync", 200)) << "no resume; state " << State();
        } else {
            EXPECT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
            Press(N::SelectGame, variant);
        }

        bool dealShot = false;
        bool over = false;
        const bool back = StepUntil(
            [&] {
                const std::string state = State();
                if (state == "Lobby" && over) return true;
                if (state == "PlayerRun") {
                    VantelViews::PlayerController& me = Seat(0);
                    if (!me.IsActivePlayer || me.IsBusy) return false;
                    std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                    if (cards.empty()) return false;
                    const std::size_t before = me.Hand().size();
                    TapAt(ScreenOf(cards.front()->transform().position()));
                    if (StepUntil([&] { return Seat(0).Hand().size() == before - 1; }, 30)) {
                        ++played.cardsLaid;
                    } else {
                        ADD_FAILURE() << "a tap on a bright card did not lay it (" << variant << ")";
                    }
                } else if (state == "TournamentOver" && PanelShown(N::MessageBox)) {
                    if (!dealShot) {
                        Shot("20_deal_won_" + variant + shots);
                        dealShot = true;
                    }
                    ++played.deals;
                    Press(N::MessageBox, N::MessageClose);
                    StepUntil([&] { return State() != "TournamentOver"; }, 200);
                } else if (state == "GameOver" && !over && PanelShown(N::Credits)) {
                    Frames(30);  // the counters finish counting
                    EXPECT_EQ(BankCredits(), 0) << "the last deal's bank went to its winner";
                    Shot("21_credits_table_" + variant + shots);
                    auto* table = Require(N::Credits).GetComponent<VantelViews::TableCreditsController>();
                    played.title = table->meshTitle->text;
                    played.account = table->meshAccount->text;
                    for (std::size_t row = 0; row < table->meshPlayers.size(); ++row) {
                        if (table->meshPlayers[row]->text.empty()) continue;
                        played.names.push_back(table->meshPlayers[row]->text);
                        played.credits.push_back(std::stoi(table->meshCredits[row]->text));
                    }
                    over = true;
                    if (!leave) return true;
                    Press(N::Credits, N::CreditsToLobby);
                }
                return false;
            },
            120000);
        EXPECT_TRUE(back) << variant << ": the game did not come back to the lobby; state " << State();
        if (leave) {
            EXPECT_TRUE(WaitForScreen("Lobby", N::Lobby));
        }
        return played;
    }
};

TEST_F(WholeGames, OneGameOfEachVariantToTheCreditsTableAndTheRecordsCountThem) {
    Start(CardMode::Click);
    int dealsTotal = 0;
    for (const std::string variant : {"seven", "nine"}) {
        SCOPED_TRACE(variant);
        const std::string accountBefore = app->store().GetString(StoreKeys::AccountData);
        const Played played = PlayOneGame(variant);
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(played.cardsLaid, 0) << "the player laid cards";
        EXPECT_GE(played.deals, 1);
        dealsTotal += played.deals;

        // The credits table: four seats, the player's own among them, someone below zero.
        // The rows run from the most credits down; the title says who won and with how much.
        ASSERT_EQ(played.names.size(), 4u);
        EXPECT_TRUE(std::is_sorted(played.credits.rbegin(), played.credits.rend()))
            << ::testing::PrintToString(played.credits);
        EXPECT_LT(played.credits.back(), 0) << "a game ends when a seat's credits are below zero";
        const bool won = played.Mine() == played.credits[0];
        EXPECT_EQ(played.title,
                  won ? "You won the game!"
                      : played.names[0] + " won the game with " + std::to_string(played.credits[0]) + " credits");

        // Leaving the credits table ends the stored game and stores the account.
        EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame), "");
        EXPECT_EQ(app->store().GetString(StoreKeys::SyncAccount), "");
        const VantelAccount::PlayerAccount account(app->store().GetString(StoreKeys::AccountData));
        const int code = variant == "seven" ? 7 : 9;
        EXPECT_EQ(account.Item(code).nGameWin + account.Item(code).nGameLoss, 1) << account.ToData();
        EXPECT_EQ(account.Item(code).nTournamentWin + account.Item(code).nTournamentLoss, played.deals)
            << account.ToData();
        EXPECT_NE(account.ToData(), accountBefore);
        // The player's final credits went back into the account (staked from a topped-up 500).
        const int before = accountBefore.empty() ? 0 : VantelAccount::PlayerAccount(accountBefore).CreditTotal();
        EXPECT_EQ(account.CreditTotal(), std::max(before, 500) - 500 + played.Mine()) << account.ToData();
        const std::string holds = "which now holds " + std::to_string(account.CreditTotal()) + ".";
        EXPECT_EQ(played.account, played.Mine() >= 0
                                      ? std::to_string(played.Mine()) + " credits go back into your account, " + holds
                                      : "Your debt of " + std::to_string(-played.Mine()) +
                                            " credits is taken from your account, " + holds);
        EXPECT_EQ(account.Item(code).nGameWin, won ? 1 : 0) << account.ToData();
    }

    // The records screen shows the two games.
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    auto* records = app->scene()->FindObjectOfType<VantelViews::RecordsController>(true);
    ASSERT_NE(records, nullptr);
    VantelViews::StatisticPlayer* statistics = records->statisticPlayer.Get();
    if (!statistics->IsShow()) Press(N::Records, "local");
    ASSERT_TRUE(StepUntil([&] { return statistics->IsShow(); }, 60));
    const VantelAccount::PlayerAccount account(app->store().GetString(StoreKeys::AccountData));
    const int wins = account.Item(7).nGameWin + account.Item(9).nGameWin;
    EXPECT_EQ(statistics->totalGames->text, "2");
    EXPECT_EQ(statistics->totalWin->text, std::to_string(wins));
    EXPECT_EQ(statistics->totalLose->text, std::to_string(2 - wins));
    // Below 500 the account is topped up, on the records screen as for the next game.
    EXPECT_EQ(statistics->credits->text, std::to_string(std::max(500, account.CreditTotal())));
    Shot("22_records_after_two_games");
    EXPECT_GE(dealsTotal, 2);
}

// A game over whose credits table was on screen when the program closed is
// neither lost nor counted twice: the next start resumes the last stored turn,
// which ends the deal and the game again, and the account counts it once.
TEST_F(WholeGames, AGameClosedOnItsCreditsTableIsCountedOnceAfterTheNextStart) {
    Start(CardMode::Click);
    const Played first = PlayOneGame("nine", false, false, "_before_close");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(first.names.size(), 4u);
    const std::string storedGame = app->store().GetString(StoreKeys::SyncGame);
    EXPECT_FALSE(storedGame.empty()) << "the game over is not stored as ended before its table is left";
    Close();
    EXPECT_EQ(ReadStoreValue((dataDir / "store.sqlite").string(), StoreKeys::SyncGame).value_or(""), storedGame)
        << "the close kept the stored game";
    Restart();
    EXPECT_FALSE(app->store().movedAsidePath().has_value()) << *app->store().movedAsidePath();
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame), storedGame) << "the next start reads the stored game";
    Launch();
    const Played again = PlayOneGame("nine", true, true, "_after_restart");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(again.credits, first.credits) << "the same game ended the same way";
    const VantelAccount::PlayerAccount account(app->store().GetString(StoreKeys::AccountData));
    EXPECT_EQ(account.Item(9).nGameWin + account.Item(9).nGameLoss, 1) << account.ToData();
    EXPECT_EQ(account.Item(9).nTournamentWin + account.Item(9).nTournamentLoss, first.deals) << account.ToData();
    EXPECT_EQ(account.CreditTotal(), first.Mine()) << account.ToData();
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame), "");
}

}  // namespace
}  // namespace GameTesting
