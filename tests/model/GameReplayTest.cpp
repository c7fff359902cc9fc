// Games that can be played again: outcome generators derived from the game's
// seed, a resumed game that goes on as the uninterrupted one, and ReplayGame,
// which accepts what was played and refuses each kind of forged record with
// its own message.

#include "ModelTestSupport.h"

#include "model/GameRandom.h"
#include "model/GameReplay.h"
#include "model/Robot.h"
#include "model/VantelManager.h"

#include <algorithm>

using namespace ModelTest;

namespace {

std::unique_ptr<VantelManager> SeededGame(const std::string& variant, std::uint32_t seed,
                                          RobotLevel level = RobotLevel::Relaxed) {
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetCredits(500);
    manager->SetBet(50);
    manager->SetIndexPlayer(0);
    manager->SetLevel(level);
    manager->SetGameSeed(seed);
    return manager;
}

std::vector<std::vector<int>> Hands(const VantelManager& manager) {
    std::vector<std::vector<int>> hands;
    for (const Player& player : manager.Players()) hands.push_back(Ids(player.Collection()));
    return hands;
}

// One turn with every seat played by RobotCard (the opening card by its
// holder); false once a hand is empty. Returns the card laid, -1 for a pass.
int RobotTurn(VantelManager& manager) {
    PlayerCollection& players = manager.Players();
    CardPtr card;
    if (manager.Field().CountRun() == 0) {
        players.SetCurrentId(manager.FindFirstPlayer());
        card = players.Current().Collection().front();
        for (const CardPtr& held : players.Current().Collection()) {
            if (held->Id() == manager.FirstCard()->Id()) card = held;
        }
    } else {
        players.NextPlayer();
        card = RobotCard(manager, players.Index());
    }
    if (!card) {
        manager.ChargePass();
        return -1;
    }
    manager.Field().Run(card);
    players.Current().Pull(*card);
    manager.NotePlays(players.Index());
    return card->Id();
}

TEST(OutcomeRandomness, DealsFollowTheSeedAndTheDealNumberOnly) {
    Utils::Seed(1);
    auto first = SeededGame("seven", 77);
    first->Initialization();
    Utils::Seed(2);  // the shared generator has no say in a seeded game
    auto second = SeededGame("seven", 77);
    second->Initialization();
    EXPECT_EQ(Hands(*first), Hands(*second));

    first->Initialization();  // deal 2
    EXPECT_NE(Hands(*first), Hands(*second));
    second->Initialization();
    EXPECT_EQ(Hands(*first), Hands(*second));

    auto other = SeededGame("seven", 78);
    other->Initialization();
    other->Initialization();
    EXPECT_NE(Hands(*first), Hands(*other));
}

TEST(OutcomeRandomness, SeededPlayLeavesTheSharedGeneratorAlone) {
    Utils::SetRandomValue(std::make_shared<RandomGenerator>(5u));
    RandomGenerator untouched(5u);
    auto manager = SeededGame("nine", 9);
    manager->Initialization();
    while (!manager->CheckGameOver()) RobotTurn(*manager);
    EXPECT_EQ(Utils::RandomValue()->Next(), untouched.Next());
}

TEST(OutcomeRandomness, DerivedGeneratorsDifferByEveryPartOfTheirKey) {
    const auto first = [](RandomGenerator random) { return random.Next(); };
    EXPECT_EQ(first(DealRandom(1, 1)), first(DealRandom(1, 1)));
    EXPECT_EQ(first(ChoiceRandom(1, 2, 3)), first(ChoiceRandom(1, 2, 3)));
    const int base = first(ChoiceRandom(1, 2, 3));
    EXPECT_NE(base, first(ChoiceRandom(2, 2, 3)));
    EXPECT_NE(base, first(ChoiceRandom(1, 3, 3)));
    EXPECT_NE(base, first(ChoiceRandom(1, 2, 4)));
    EXPECT_NE(first(DealRandom(1, 2)), first(DealRandom(1, 3)));
    EXPECT_NE(first(DealRandom(1, 2)), first(ChoiceRandom(1, 2, 0)));
}

// A game stored mid-deal and read back with its seed set again goes on
// exactly as the game that was never interrupted, at every robot level,
// into the next deal.
TEST(OutcomeRandomness, AResumedGameGoesOnAsTheUninterruptedOne) {
    for (const RobotLevel level : {RobotLevel::Relaxed, RobotLevel::Sharp, RobotLevel::Master}) {
        auto played = SeededGame("seven", 4242, level);
        played->Initialization();
        for (int i = 0; i < 9; ++i) RobotTurn(*played);
        auto resumed = std::make_unique<VantelManager>(played->GetSyncString());
        resumed->SetGameSeed(4242);
        std::vector<int> straight, again;
        while (!played->CheckGameOver()) straight.push_back(RobotTurn(*played));
        while (!resumed->CheckGameOver()) again.push_back(RobotTurn(*resumed));
        EXPECT_EQ(straight, again) << RobotLevelName(level);
        EXPECT_GT(straight.size(), 20U);
        played->Initialization();
        resumed->Initialization();
        EXPECT_EQ(Hands(*played), Hands(*resumed)) << RobotLevelName(level);
    }
}

// RobotCard picks a "Relaxed" robot's card straight from the hand; it must
// be the card RelaxedRobot picks from the seat's view, draw for draw, or a
// game and its replay could part where one side uses the other.
TEST(OutcomeRandomness, RelaxedRobotCardIsTheRelaxedRobotsChoice) {
    int compared = 0;
    for (const std::string variant : {"seven", "nine"}) {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            auto manager = SeededGame(variant, seed);
            manager->Initialization();
            RobotTurn(*manager);
            while (!manager->CheckGameOver()) {
                const int seat = manager->Players().GetNextIndex();
                RandomGenerator fast = ChoiceRandom(seed, manager->CountRound(), manager->Field().CountRun());
                RandomGenerator viewed = fast;
                const CardPtr card = RobotCard(*manager, seat, RobotLevel::Relaxed, fast);
                const int id = RelaxedRobot().Choose(SeatView::Of(*manager, seat), viewed);
                EXPECT_EQ(card ? card->Id() : Robot::Pass, id) << variant << " seed " << seed;
                EXPECT_EQ(fast.Next(), viewed.Next()) << "both drew as often";
                ++compared;
                RobotTurn(*manager);
            }
        }
    }
    EXPECT_GT(compared, 2000);
}

AutoPlay Play(const std::string& variant, std::uint32_t seed, RobotLevel level = RobotLevel::Relaxed) {
    AutoPlay play;
    play.variant = variant;
    play.seed = seed;
    play.level = level;
    play.start = {1000, 4};
    play.autopilotSeed = seed * 7 + 1;
    return play;
}

TEST(ReplayGame, AcceptsPlayedGamesAndSettlesTheAccount) {
    int humanWins = 0;
    int total = 0;
    for (const std::string variant : {"seven", "nine"}) {
        for (const RobotLevel level : {RobotLevel::Relaxed, RobotLevel::Sharp, RobotLevel::Master}) {
            // A "Master" game costs its planners a third of a second (far more
            // under the sanitizers): one of "nine" shows that its replay agrees.
            const int games = level != RobotLevel::Master ? 20 : variant == "nine" ? 1 : 0;
            for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(games); ++seed) {
                const GameRecord record = AutoPlayGame(Play(variant, seed, level));
                const ReplayResult result = ReplayGame(record, {1000, 4});
                ASSERT_TRUE(result.accepted) << WriteGameRecord(record) << ": " << result.error;
                EXPECT_EQ(result.account, (ReplayAccount{500 + record.credits, 5})) << WriteGameRecord(record);
                EXPECT_EQ(result.gameCredits, record.credits);
                EXPECT_GT(result.deals, 0);
                EXPECT_FALSE(result.left);
                // Credits only move between seats: the human cannot end above all four stakes.
                EXPECT_LE(record.credits, 2000);
                humanWins += result.humanWon ? 1 : 0;
                ++total;
            }
        }
    }
    // The random autopilot wins some games and loses most.
    EXPECT_GT(humanWins, 0);
    EXPECT_LT(humanWins, total);
}

TEST(ReplayGame, TheSameRecordFromAnotherSeedIsRefused) {
    const GameRecord record = AutoPlayGame(Play("seven", 31));
    GameRecord moved = record;
    moved.seed = 32;
    EXPECT_FALSE(ReplayGame(moved, {1000, 4}).accepted);
    GameRecord harder = record;
    harder.level = RobotLevel::Sharp;
    EXPECT_FALSE(ReplayGame(harder, {1000, 4}).accepted);
}

// What entering and leaving cost, with figures worked out by hand: the
// game selection tops an account under 500 up to 500, a restart from the
// table does not, the stake is 500, and a game left gives nothing back.
TEST(ReplayGame, LeavingCostsTheStakeAndOnlyTheGameSelectionTopsUp) {
    struct Case {
        int start;
        bool restarted;
        int after;
    };
    const std::vector<Case> cases = {{100, false, 0}, {100, true, -400}, {800, false, 300}, {-900, true, -1400}};
    for (const Case& c : cases) {
        AutoPlay play = Play("nine", 5);
        play.start = {c.start, 0};
        play.restarted = c.restarted;
        play.leaveAfter = 3;
        const GameRecord record = AutoPlayGame(play);
        ASSERT_EQ(record.moves.size(), 4U);
        EXPECT_EQ(record.moves.back(), GameMove::LeaveGame());
        EXPECT_EQ(record.credits, 0);
        const ReplayResult result = ReplayGame(record, {c.start, 0});
        ASSERT_TRUE(result.accepted) << result.error;
        EXPECT_TRUE(result.left);
        EXPECT_EQ(result.account, (ReplayAccount{c.after, 1})) << c.start;
    }
    // A game played out from an account under 500 keeps what it won on top of 0.
    AutoPlay played = Play("seven", 6);
    played.start = {120, 9};
    const GameRecord record = AutoPlayGame(played);
    EXPECT_EQ(ReplayGame(record, {120, 9}).account.credits, record.credits);
}

// The human's hand at the start of the first deal of `record`.
CardList FirstHand(const GameRecord& record) {
    auto manager = SeededGame(record.variant, record.seed, record.level);
    manager->Initialization();
    return manager->Players().Item(0).Collection();
}

TEST(ReplayGame, RefusesEachForgedRecordWithItsOwnMessage) {
    const GameRecord played = AutoPlayGame(Play("seven", 11));
    ASSERT_GE(played.moves.size(), 3U);
    ASSERT_EQ(played.moves.back().kind, GameMove::Kind::Card);
    const CardList hand = FirstHand(played);
    const int firstMove = played.moves[0].card;

    int notHeld = -1;
    for (int id = 0; id < 52 && notHeld < 0; ++id) {
        if (std::none_of(hand.begin(), hand.end(), [&](const CardPtr& card) { return card->Id() == id; })) notHeld = id;
    }
    // An ace or a two cannot fit at the human's first turn: at most three cards lie on the table.
    int unfit = -1;
    for (const CardPtr& card : hand) {
        if ((card->Meaning() == 12 || card->Meaning() == 0) && card->Id() != firstMove) unfit = card->Id();
    }
    ASSERT_GE(unfit, 0) << "the fixture needs a deal that gives the human an ace or a two";

    struct Case {
        const char* what;
        GameRecord record;
        int moveIndex;
        std::string error;
    };
    std::vector<Case> cases;
    const auto with = [&](auto change) {
        GameRecord record = played;
        change(record);
        return record;
    };
    cases.push_back({"a card not in the hand", with([&](GameRecord& r) { r.moves[0] = GameMove::Play(notHeld); }), 0,
                     "move 1: card Id " + std::to_string(notHeld) + " is not in the hand"});
    cases.push_back(
        {"a card that does not fit", with([&](GameRecord& r) { r.moves[0] = GameMove::Play(unfit); }), 0,
         "move 1: card " + FullDeck(52)[static_cast<std::size_t>(unfit)]->ToString() + " does not fit the layout"});
    cases.push_back({"a pass while holding a playable card",
                     with([](GameRecord& r) { r.moves[0] = GameMove::PassTurn(); }), 0,
                     "move 1: a pass while holding a playable card"});
    cases.push_back({"a wrong final credit", with([](GameRecord& r) { r.credits += 50; }), -1,
                     "credits: the record says the game handed back " + std::to_string(played.credits + 50) +
                         ", the replay gives " + std::to_string(played.credits)});
    cases.push_back({"a record that ends before the game", with([](GameRecord& r) { r.moves.pop_back(); }),
                     static_cast<int>(played.moves.size()) - 1, "the record ends before the game does"});
    cases.push_back({"a move after the end", with([](GameRecord& r) { r.moves.push_back(GameMove::Play(0)); }),
                     static_cast<int>(played.moves.size()), "a move after the end of the game"});
    cases.push_back({"a skipped game number", with([](GameRecord& r) { r.number = 7; }), -1,
                     "game number 7 is out of sequence: the next game is 5"});
    cases.push_back(
        {"a repeated game number", with([](GameRecord& r) { r.number = 4; }), -1, "game number 4 is out of sequence"});

    for (const Case& c : cases) {
        const ReplayResult result = ReplayGame(c.record, {1000, 4});
        EXPECT_FALSE(result.accepted) << c.what;
        EXPECT_EQ(result.moveIndex, c.moveIndex) << c.what;
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << c.what << "\nerror: " << result.error << "\nexpected: " << c.error;
    }
    EXPECT_TRUE(ReplayGame(played, {1000, 4}).accepted);
}

// A forced pass has no entry and the rules allow no other: a pass written
// anywhere into a played game is refused at its own place.
TEST(ReplayGame, EveryWrittenPassIsRefusedWhereItStands) {
    for (const std::string variant : {"seven", "nine"}) {
        const GameRecord played = AutoPlayGame(Play(variant, 21));
        for (std::size_t at = 0; at < played.moves.size(); ++at) {
            GameRecord withPass = played;
            withPass.moves.insert(withPass.moves.begin() + static_cast<std::ptrdiff_t>(at), GameMove::PassTurn());
            const ReplayResult result = ReplayGame(withPass, {1000, 4});
            EXPECT_FALSE(result.accepted);
            EXPECT_EQ(result.moveIndex, static_cast<int>(at));
            EXPECT_NE(result.error.find("a pass while holding a playable card"), std::string::npos) << result.error;
        }
    }
}

}  // namespace
