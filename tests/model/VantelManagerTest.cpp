/*
 * Checks a card game's manager through its public calls, from creating a variant to paying out the
 * bank. Most tests build a seven or nine game with fixed stakes, deal with Initialization, then
 * play or charge and read back hands, turn, field and credits. The order matters: the opening move
 * needs dealt hands, and a played card or paid pass hands the turn on, so tests save the seat
 * before they move. Refused actions are checked twice, for the exception and for the state staying
 * as it was. The last tests cover the robot's card choice and the text dump.
 */
#include "ModelTestSupport.h"

#include "model/ModelErrors.h"
#include "model/VantelManager.h"

#include <map>

using namespace ModelTest;

namespace {

// Started leaves the game undealt: hands are empty until a test calls Initialization. Its 500
// credits and bet of 50 are the source of the sums expected below, such as 450 after one ante.
class ManagerTest : public SeededTest {
protected:
    // A started game as the game-start state makes it.
    std::unique_ptr<VantelManager> Started(const char* variant) {
        auto manager = VantelManager::CreateVariant(variant);
        manager->SetCredits(500);
        manager->SetBet(50);
        manager->SetIndexPlayer(0);
        return manager;
    }
};

// Pins the constants of both variants, since a deal, the opening move and the seat count all
// follow from them. A name that is neither variant throws instead of falling back to a default.
TEST_F(ManagerTest, VariantsAsTheGameStartCreatesThem) {
    const struct {
        const char* name;
        // Card ids depend on the deck: in the 52-card deck the first card has id 5 and meaning 5,
        // while in the 36-card deck id 3 has meaning 7. An id from one variant must not be used in
        // the other.
        int code, deck, firstId, firstSuit, firstMeaning;
    } cases[] = {{"seven", 7, 52, 5, 0, 5}, {"nine", 9, 36, 3, 0, 7}};
    for (const auto& c : cases) {
        auto manager = VantelManager::CreateVariant(c.name);
        EXPECT_EQ(manager->NameGame(), c.name);
        EXPECT_EQ(manager->CodeGame(), c.code);
        EXPECT_EQ(manager->CountInDeck(), c.deck);
        EXPECT_EQ(manager->CountPlayer(), 4);
        EXPECT_EQ(manager->FirstCard()->Id(), c.firstId);
        EXPECT_EQ(manager->FirstCard()->Suit(), c.firstSuit);
        EXPECT_EQ(manager->FirstCard()->Meaning(), c.firstMeaning);
        EXPECT_EQ(manager->CountRound(), 0);
    }
    EXPECT_THROW(VantelManager::CreateVariant("eight"), std::invalid_argument);
}

// Bank results are arrays of four entries, one for each possible seat, so five seats would not fit
// and zero seats make no game. A null first card and a deck of 60 are refused as well. Three seats
// are allowed, as a later test shows.
TEST_F(ManagerTest, ConstructorRefusesWhatWouldBreakTheBankArrays) {
    EXPECT_THROW(VantelManager(7, Card::Create(5, 0, 5), 52, 5), std::invalid_argument);
    EXPECT_THROW(VantelManager(7, Card::Create(5, 0, 5), 52, 0), std::invalid_argument);
    EXPECT_THROW(VantelManager(7, nullptr, 52, 4), std::invalid_argument);
    EXPECT_THROW(VantelManager(7, Card::Create(5, 0, 5), 60, 4), std::invalid_argument);
}

// Follows the money over two antes. The deal gives 52 / 4 = 13 cards to each seat and empties the
// deck. The first ante takes 50 from each 500, leaving 450 and a bank of 4 * 50 = 200; the second
// leaves 400.
TEST_F(ManagerTest, DealAndAnte) {
    auto manager = Started("seven");
    manager->Initialization();
    for (const Player& player : manager->Players()) {
        EXPECT_EQ(player.Count(), 13);
    }
    EXPECT_EQ(manager->Deck().Count(), 0);
    EXPECT_EQ(manager->CountRound(), 1);
    EXPECT_EQ(manager->IndexPlayerWin(), -1);
    EXPECT_EQ(manager->InitBank(), (VantelManager::BankArray{450, 450, 450, 450}));
    EXPECT_EQ(manager->CreditBank(), 200);
    // A marker value: if the ante were added to the old bank, the result would be 1199 and not
    // 200.
    manager->SetCreditBank(999);
    manager->InitBank();
    EXPECT_EQ(manager->CreditBank(), 200) << "the ante replaces an old bank";
    EXPECT_EQ(manager->GetBankWin(2), manager->GetBankWin(0));
    EXPECT_EQ(manager->GetBankWin(0), (VantelManager::BankArray{400, 400, 400, 400}));
    // Clears the bank so that the 200 read afterwards can come from GetInitBankEmpty alone. That
    // call fills the bank but leaves the credits at 400, where InitBank would have lowered them to
    // 350.
    manager->SetCreditBank(0);
    EXPECT_EQ(manager->GetInitBankEmpty(), (VantelManager::BankArray{400, 400, 400, 400}));
    EXPECT_EQ(manager->CreditBank(), 200) << "the empty bank charges nobody";
}

// With three seats the fourth entry holds INT_MIN, which marks an absent seat and not a debt. The
// seats that exist go to 20 - 50 = -30, and the bank gets 3 * 50 = 150.
TEST_F(ManagerTest, MissingSeatsReadAsTheSmallestInteger) {
    VantelManager manager(7, Card::Create(5, 0, 5), 52, 3);
    manager.SetCredits(20);
    manager.SetBet(50);
    manager.Initialization();
    EXPECT_EQ(manager.InitBank(), (VantelManager::BankArray{-30, -30, -30, INT_MIN}))
        << "stakes may drive credits below zero";
    EXPECT_EQ(manager.CreditBank(), 150);
}

TEST_F(ManagerTest, TheFirstCardHolderOpensAndTheTurnPasses) {
    for (const char* variant : {"seven", "nine"}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            // Seeding before the deal makes each of the eight deals repeatable, so a failing seed
            // can be run again by itself.
            Utils::Seed(seed);
            auto manager = Started(variant);
            manager->Initialization();
            const int holder = manager->FindFirstPlayer();
            EXPECT_TRUE(manager->Players().Item(holder).CheckInclude(*manager->FirstCard()));
            // FirstRun finds the holder itself, plays the first card and returns the seat that
            // moves next. With holder 3 that is (3 + 1) % 4 = 0. The holder is left with 12 cards
            // in the seven game and 8 in the nine game.
            const int after = manager->FirstRun();
            EXPECT_EQ(after, (holder + 1) % 4);
            EXPECT_EQ(manager->Players().Index(), after);
            EXPECT_EQ(manager->Field().CountRun(), 1);
            EXPECT_EQ(manager->Field().Field()[0].front()->Id(), manager->FirstCard()->Id());
            EXPECT_EQ(manager->Players().Item(holder).Count(), manager->CountInDeck() / 4 - 1);
        }
    }
}

// A result of 0 from FindFirstPlayer is ambiguous: it can mean seat 0 or that nobody holds the
// card. FirstRun does not rely on it alone and throws RuleError, leaving the field without a run.
TEST_F(ManagerTest, FirstRunWithoutAHolderFailsAndChangesNothing) {
    auto manager = Started("seven");
    EXPECT_EQ(manager->FindFirstPlayer(), 0) << "no hand holds the first card before a deal";
    EXPECT_THROW(manager->FirstRun(), RuleError);
    EXPECT_EQ(manager->Field().CountRun(), 0);
}

TEST_F(ManagerTest, RefusedRunKeepsTheTurnAndTheHand) {
    auto manager = Started("seven");
    manager->Initialization();
    const int holder = manager->FindFirstPlayer();
    // Run plays for the current seat, so the holder is made current first; the card tried below
    // then really lies in the mover's hand.
    manager->Players().SetCurrentId(holder);
    // Any card but the first is refused as the opening move.
    const CardPtr other = manager->Players().Item(holder).Collection().front()->Id() == 5
                              ? manager->Players().Item(holder).Collection().back()
                              : manager->Players().Item(holder).Collection().front();
    EXPECT_THROW(manager->Run(other), RuleError);
    EXPECT_EQ(manager->Players().Index(), holder);
    EXPECT_EQ(manager->Players().Item(holder).Count(), 13);
}

TEST_F(ManagerTest, GameOverOnceAHandIsEmpty) {
    auto manager = Started("nine");
    manager->Initialization();
    EXPECT_FALSE(manager->CheckGameOver());
    EXPECT_EQ(manager->IndexPlayerWin(), -1);
    // Emptying one hand directly stands in for playing it out, which keeps the test independent of
    // the deal.
    manager->Players().Item(2).Clear();
    EXPECT_TRUE(manager->CheckGameOver());
    EXPECT_EQ(manager->IndexPlayerWin(), 2);
    // A new deal must refill the hands and reset the winner to -1, or the next round would end
    // before its first move. The round counter carries on to 2.
    manager->Initialization();
    EXPECT_EQ(manager->IndexPlayerWin(), -1);
    EXPECT_FALSE(manager->CheckGameOver());
    EXPECT_EQ(manager->CountRound(), 2);
}

// Plays a whole round with the robot in all seats. A seat with a playable card loses exactly one
// card; a seat without one gets an exception and has to pay a pass.
TEST_F(ManagerTest, AutoRunPlaysAPlayableCardOrFailsWithoutOne) {
    auto manager = Started("seven");
    manager->Initialization();
    manager->FirstRun();
    int moves = 0;
    while (!manager->CheckGameOver()) {
        // Saved before the move because AutoRun and PayPass change the current seat; afterwards
        // Current() would give another player's hand.
        const int seat = manager->Players().Index();
        const int before = manager->Players().Current().Count();
        if (manager->CheckAvailable()) {
            manager->AutoRun();
            EXPECT_EQ(manager->Players().Item(seat).Count(), before - 1);
            ++moves;
        } else {
            const int runBefore = manager->Field().CountRun();
            EXPECT_THROW(manager->AutoRun(), std::out_of_range);
            EXPECT_EQ(manager->Field().CountRun(), runBefore);
            EXPECT_EQ(manager->Players().Current().Count(), before) << "a failed AutoRun loses no card";
            // The failed AutoRun leaves the turn where it was, so the pass is what moves the loop
            // on to the next seat.
            manager->PayPass();
        }
        EXPECT_NE(manager->Players().Index(), seat) << "every move or pass passes the turn";
    }
    EXPECT_GT(moves, 0);
    EXPECT_EQ(manager->Players().Item(manager->IndexPlayerWin()).Count(), 0);
}

// After the ante each seat has 450 and the bank 200. The pass moves 50 from seat 1, giving 400 and
// 250, and the turn goes to seat 2. Paying seat 3 gives 450 + 250 = 700 and empties the bank. Seat
// 4 is past the last seat.
TEST_F(ManagerTest, PassAndPayout) {
    auto manager = Started("seven");
    manager->Initialization();
    manager->InitBank();
    manager->Players().SetCurrentId(1);
    manager->PayPass();
    EXPECT_EQ(manager->Players().Item(1).Credits(), 400);
    EXPECT_EQ(manager->CreditBank(), 250);
    EXPECT_EQ(manager->Players().Index(), 2);
    manager->PayBank(3);
    EXPECT_EQ(manager->Players().Item(3).Credits(), 700);
    EXPECT_EQ(manager->CreditBank(), 0);
    EXPECT_THROW(manager->PayBank(4), std::out_of_range);
}

// Signed overflow is undefined in C++, so sums have to stop at the limits. INT_MIN + 10 less a bet
// of 50 stays at INT_MIN, and four bets of INT_MAX make a bank of INT_MAX.
TEST_F(ManagerTest, CreditsSaturateInsteadOfOverflowing) {
    auto manager = Started("seven");
    manager->SetCredits(INT_MIN + 10);
    manager->Initialization();
    EXPECT_EQ(manager->InitBank()[0], INT_MIN);
    manager->SetBet(INT_MAX);
    EXPECT_EQ(manager->GetInitBankEmpty()[0], INT_MIN);
    EXPECT_EQ(manager->CreditBank(), INT_MAX);
    // A pass charged at the limits: neither sum wraps, and the turn stays.
    manager->Players().SetCurrentId(2);
    // ChargePass takes the stake but keeps the turn, unlike PayPass, which also moves to the next
    // seat.
    manager->ChargePass();
    EXPECT_EQ(manager->Players().Item(2).Credits(), INT_MIN);
    EXPECT_EQ(manager->CreditBank(), INT_MAX);
    EXPECT_EQ(manager->Players().Index(), 2);
}

// Each string is one set of names split at commas, and one set serves the whole table. With the
// empty piece dropped, Cid is at seat 2; if it were kept, seat 2 would have no name.
TEST_F(ManagerTest, NamesComeFromOneRandomSet) {
    auto manager = Started("seven");
    manager->SetNames({"Ann,Bob,,Cid,Dee", "Eve,Fay,Gus,Hal"});
    const std::string first = manager->Players().Item(0).Name();
    ASSERT_TRUE(first == "Ann" || first == "Eve") << first;
    if (first == "Ann") {
        EXPECT_EQ(manager->Players().Item(2).Name(), "Cid") << "empty pieces are dropped";
    }
    manager->SetMyName("Me");
    EXPECT_EQ(manager->MainPlayer().Name(), "Me");
    EXPECT_THROW(manager->SetNames({}), std::out_of_range);
    EXPECT_THROW(manager->SetIndexPlayer(4), std::out_of_range);
}

// Equality goes by id: Card(9, 0, 0) is found through deck[9], while id 4 is not found in a list
// that holds just deck[3].
TEST_F(ManagerTest, CheckIncludeComparesIds) {
    const CardList deck = FullDeck(52);
    EXPECT_TRUE(VantelManager::CheckInclude(CardList{deck[3], deck[9]}, Card(9, 0, 0)));
    EXPECT_FALSE(VantelManager::CheckInclude(CardList{deck[3]}, Card(4, 0, 3)));
}

TEST_F(ManagerTest, RobotChoiceIsUniformAndSkipsTheDrawForOneCard) {
    const CardList deck = FullDeck(52);
    // An empty list gives nullptr here, whereas GetOptimalChoice throws out_of_range when nothing
    // can be played.
    EXPECT_EQ(AlgorithmController::SelectCard({}), nullptr);
    // Notes the first value after seed 3, then seeds again. If SelectCard used up a draw for a
    // single card, the next value would be the second of the sequence and the comparison would
    // fail.
    Utils::Seed(3);
    const int before = Utils::RandomValue()->Next();
    Utils::Seed(3);
    EXPECT_EQ(AlgorithmController::SelectCard({deck[7]}), deck[7]);
    EXPECT_EQ(Utils::RandomValue()->Next(), before) << "one playable card draws nothing";

    std::map<int, int> chosen;
    const CardList three = {deck[4], deck[6], deck[18]};
    for (int i = 0; i < 3000; ++i) {
        ++chosen[AlgorithmController::SelectCard(three)->Id()];
    }
    // An even choice gives about 3000 / 3 = 1000 hits for each card. The standard deviation is
    // near 26, so the margin of 150 is wide, yet a skipped or favoured card would still show.
    for (int id : {4, 6, 18}) {
        EXPECT_GT(chosen[id], 850) << id;
        EXPECT_LT(chosen[id], 1150) << id;
    }
}

// Asks for each seat in turn, not just the one to move, so one deal can cover hands with and
// without a playable card. The chooser reads the field and the player and plays nothing.
TEST_F(ManagerTest, OptimalChoiceIsAPlayableCard) {
    auto manager = Started("seven");
    manager->Initialization();
    manager->FirstRun();
    AlgorithmController chooser;
    for (int seat = 0; seat < 4; ++seat) {
        const Player& player = manager->Players().Item(seat);
        const CardList playable = player.GetAvailable(manager->Field().GetAvailable(), manager->Field().GetEmpty());
        if (playable.empty()) {
            EXPECT_THROW(chooser.GetOptimalChoice(manager->Field(), player), std::out_of_range);
        } else {
            EXPECT_TRUE(VantelManager::CheckInclude(playable, *chooser.GetOptimalChoice(manager->Field(), player)));
        }
    }
}

// Nothing has been dealt, so the empty-array text appears five times: once before the seats and
// once for each seat. Seats without a name leave two spaces before the colon. The match is exact,
// so a change in spacing breaks it.
TEST_F(ManagerTest, DiagnosticTextHoldsDeckLayoutAndSeats) {
    auto manager = Started("nine");
    manager->SetMyName("Me");
    const std::string text = manager->ToString();
    EXPECT_EQ(text,
              "\nArray is empty\nPlayer: 0, Me : Array is empty\nPlayer: 1,  : Array is empty\n"
              "Player: 2,  : Array is empty\nPlayer: 3,  : Array is empty\n\n");
}

}  // namespace
