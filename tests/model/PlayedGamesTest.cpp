// Plays many seeded games of both variants through the model, as the states
// do (lay with Field().Run, take the card from the hand, save, test the end,
// pass the turn), and checks the invariants after every move and pass.

#include "ModelTestSupport.h"

#include "model/PlayableScan.h"
#include "model/VantelManager.h"

#include <numeric>

using namespace ModelTest;

namespace {

// The helpers are static and work on a manager passed to them, so a game carries its state only in
// that manager. CheckInvariants stops at its first failed ASSERT, but that leaves only
// CheckInvariants itself, so PlayGame has to ask for fatal failures after each call.
class PlayedGamesTest : public SeededTest {
protected:
    // Laying a card, passing and paying out only shift credits between the seats and the bank, so
    // callers take this sum before and after a step and expect it unchanged.
    static long long Money(const VantelManager& manager) {
        long long sum = manager.CreditBank();
        for (const Player& player : manager.Players()) {
            sum += player.Credits();
        }
        return sum;
    }

    // Every card once; rows of one suit and consecutive ranks holding the
    // starting rank; CountRun the cards on the table; the saved string reads
    // back to the same string and the same offers.
    static void CheckInvariants(const VantelManager& manager) {
        // One counter per card, indexed by Id, which therefore has to lie in 0..CountInDeck() - 1;
        // at() throws for an Id beyond that instead of writing past the end.
        std::vector<int> seen(static_cast<std::size_t>(manager.CountInDeck()), 0);
        int onTable = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const auto& row = manager.Field().Field()[static_cast<std::size_t>(suit)];
            // A suit nobody has opened has no cards to check, so an empty row passes at once.
            bool holdsStart = row.empty();
            for (std::size_t i = 0; i < row.size(); ++i) {
                ++seen.at(static_cast<std::size_t>(row[i]->Id()));
                ++onTable;
                ASSERT_EQ(row[i]->Suit(), suit);
                // Rows run from the highest rank down to the lowest: ranks 7, 6, 5 pass because 7
                // == 6 + 1 and 6 == 5 + 1, while a gap or a rising order fails.
                if (i > 0) {
                    ASSERT_EQ(row[i - 1]->Meaning(), row[i]->Meaning() + 1) << "row " << suit;
                }
                holdsStart = holdsStart || row[i]->Meaning() == manager.FirstCard()->Meaning();
            }
            ASSERT_TRUE(holdsStart) << "row " << suit;
        }
        ASSERT_EQ(onTable, manager.Field().CountRun());
        for (const Player& player : manager.Players()) {
            for (const CardPtr& card : player.Collection()) {
                ++seen.at(static_cast<std::size_t>(card->Id()));
            }
        }
        // A count of 0 means a card was lost between hand and table; 2 means it was laid without
        // leaving the hand, or was dealt twice.
        for (int count : seen) {
            ASSERT_EQ(count, 1);
        }
        // The model's own turn loop reads the playable cards without lists;
        // it must agree with the listed rule for every seat.
        for (const Player& player : manager.Players()) {
            // The order matters as well as the number, because At(i) has to name the same card as
            // entry i of the list.
            const CardList listed = player.GetAvailable(manager.Field().GetAvailable(), manager.Field().GetEmpty());
            ASSERT_EQ(PlayableScan::Count(player, manager.Field()), static_cast<int>(listed.size()));
            for (std::size_t i = 0; i < listed.size(); ++i) {
                ASSERT_EQ(PlayableScan::At(player, manager.Field(), static_cast<int>(i)), listed[i]);
            }
        }
        // Equal strings alone would not show that the restored object offers the same moves, so
        // the field's offers and the current seat's playable cards are compared too.
        const std::string saved = manager.GetSyncString();
        const VantelManager restored(saved);
        ASSERT_EQ(restored.GetSyncString(), saved);
        ASSERT_EQ(Ids(restored.Field().GetAvailable()), Ids(manager.Field().GetAvailable()));
        ASSERT_EQ(Ids(restored.Field().GetEmpty()), Ids(manager.Field().GetEmpty()));
        ASSERT_EQ(
            Ids(restored.Players().Current().GetAvailable(restored.Field().GetAvailable(),
                                                          restored.Field().GetEmpty())),
            Ids(manager.Players().Current().GetAvailable(manager.Field().GetAvailable(), manager.Field().GetEmpty())));
    }

    // One game to its end; returns the number of deals.
    static int PlayGame(const char* variant) {
        // Credits carry over from deal to deal on the same manager, while Initialization deals
        // afresh. The game ends when a seat falls below zero credits.
        auto manager = VantelManager::CreateVariant(variant);
        manager->SetNames({"Ann,Bob,Cid,Dee"});
        manager->SetCredits(500);
        manager->SetBet(50);
        manager->SetIndexPlayer(0);
        int deals = 0;
        while (true) {
            ++deals;
            manager->Initialization();
            const long long money = Money(*manager);
            manager->InitBank();
            EXPECT_EQ(Money(*manager), money) << "the ante moves credits into the bank";
            // The holder of the first card has to be the current seat before the inner loop
            // starts, because the opening branch pulls that card from the current hand.
            manager->Players().SetCurrentId(manager->FindFirstPlayer());
            bool opening = true;
            while (true) {
                Player& seat = manager->Players().Current();
                // Taken before the move, since laying a card changes both the field's offers and
                // the hand.
                const CardList playable =
                    seat.GetAvailable(manager->Field().GetAvailable(), manager->Field().GetEmpty());
                const long long before = Money(*manager);
                const int handBefore = seat.Count();
                // The opening move is forced: it has to be the first card, whatever else the hand
                // could offer.
                if (opening) {
                    EXPECT_TRUE(VantelManager::CheckInclude(playable, *manager->FirstCard()));
                    manager->Field().Run(seat.Pull(*manager->FirstCard()));
                    opening = false;
                } else if (const CardPtr card = AlgorithmController::SelectCard(playable)) {
                    // The field has to accept a card chosen from its own offers. Pull then has to
                    // return that same card, or the hand and the table would disagree about who
                    // holds it.
                    EXPECT_TRUE(manager->Field().Run(card));
                    EXPECT_EQ(seat.Pull(*card), card);
                } else {
                    // A null selection means a pass, which costs one bet: a seat with 500 drops to
                    // 450 and the bank gains 50. Nothing stops the seat from going negative here;
                    // the check after the deal relies on that.
                    seat.SetCredits(seat.Credits() - manager->Bet());
                    manager->SetCreditBank(manager->CreditBank() + manager->Bet());
                    EXPECT_EQ(seat.Count(), handBefore);
                }
                EXPECT_EQ(Money(*manager), before) << "moves and passes keep the money at the table";
                CheckInvariants(*manager);
                // Playing on from a broken position would only add follow-up failures, so the game
                // stops here and reports the saved string that reproduces the position.
                if (::testing::Test::HasFatalFailure()) {
                    ADD_FAILURE() << manager->GetSyncString();
                    return deals;
                }
                if (manager->CheckGameOver()) {
                    break;
                }
                manager->Players().NextPlayer();
            }
            const int winner = manager->IndexPlayerWin();
            EXPECT_EQ(manager->Players().Item(winner).Count(), 0);
            // Bank and credits are read before PayBank changes them. With a bank of 350 and a
            // winner at 400, the winner must end at 750 while the total stays the same, which also
            // requires the bank to be emptied.
            const int bank = manager->CreditBank();
            const int winnerCredits = manager->Players().Item(winner).Credits();
            const long long total = Money(*manager);
            manager->PayBank(winner);
            EXPECT_EQ(manager->Players().Item(winner).Credits(), winnerCredits + bank);
            EXPECT_EQ(Money(*manager), total);
            EXPECT_EQ(total, 2000) << "four seats of 500";
            bool over = false;
            for (const Player& player : manager->Players()) {
                // Exactly zero does not end the game: with bets of 50, a seat at 0 plays on and is
                // out at -50.
                over = over || player.Credits() < 0;
            }
            // The cap keeps a game that never ruins a seat from looping forever; at deal 1001 the
            // expectation below fails and the game returns.
            if (over || deals > 1000) {
                EXPECT_LE(deals, 1000) << "a game must end";
                return deals;
            }
        }
    }
};

TEST_F(PlayedGamesTest, SeededGamesKeepEveryInvariant) {
    int deals = 0;
    // Odd seeds play "seven" and even seeds "nine", so each variant gets 20 games.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Utils::Seed(seed);
        deals += PlayGame(seed % 2 ? "seven" : "nine");
        // PlayGame carries on after a failed EXPECT, so this looks for failures of either kind and
        // names the seed to replay.
        if (HasFailure()) {
            FAIL() << "seed " << seed;
        }
    }
    // A game counts its deal before playing it, so 40 games give at least 40 deals.
    EXPECT_GE(deals, 40);
}

TEST_F(PlayedGamesTest, SameSeedPlaysTheSameGame) {
    // Plays one deal through the model's own turn methods. Seeding comes first, so that random
    // draws made during setup are repeated too.
    auto record = [](std::uint32_t seed) {
        Utils::Seed(seed);
        auto manager = VantelManager::CreateVariant("seven");
        manager->SetCredits(500);
        manager->SetBet(50);
        manager->Initialization();
        manager->InitBank();
        manager->FirstRun();
        std::vector<std::string> states;
        while (!manager->CheckGameOver()) {
            // AutoRun and PayPass also hand the turn on, so NextPlayer is not called here as it is
            // in PlayGame.
            if (manager->CheckAvailable()) {
                manager->AutoRun();
            } else {
                manager->PayPass();
            }
            states.push_back(manager->GetSyncString());
        }
        return states;
    };
    // Each call seeds again, so the second run does not continue the first one's random sequence.
    EXPECT_EQ(record(77), record(77));
    EXPECT_NE(record(77), record(78));
}

}  // namespace
