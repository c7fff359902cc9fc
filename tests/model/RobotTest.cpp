// The robot levels on small fixed tables whose right card is known, the
// deal's record the robots learn from, and whole games replayed from a seed.

#include "ModelTestSupport.h"

#include "model/MasterRobot.h"
#include "model/ModelErrors.h"
#include "model/Robot.h"
#include "model/SharpRobot.h"
#include "model/VantelManager.h"

#include <deque>

using namespace ModelTest;

namespace {

// A generator that answers Next() from a script and counts the draws.
class ScriptedRandom : public RandomGenerator {
public:
    explicit ScriptedRandom(std::deque<int> script) : answers(std::move(script)) {}
    int Next() override {
        ++draws;
        const int value = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return value;
    }
    int draws = 0;

private:
    std::deque<int> answers;
};

// A row of a position: laid rank indices low..high of a suit; {-1, -1} empty.
struct Row {
    int low = -1;
    int high = -1;
};

// A position of the 52-card deal (13 cards a suit, opened by Id 5) seen from
// seat 0. Card Id = suit * 13 + rank index (0 the two, 5 the seven, 12 the ace).
struct Position {
    const char* what;
    Row rows[4];
    std::vector<int> hand;         // seat 0, in hand order
    std::array<int, 4> counts;     // cards held by seats 0..3
    std::array<CardSet, 4> lacks;  // from passes
    int expected;
};

SeatView ViewOf(const Position& position) {
    SeatView view;
    view.seat = 0;
    view.countPlayer = 4;
    view.bank = 200;
    view.bet = 50;
    view.table.opened = true;
    for (std::size_t suit = 0; suit < 4; ++suit) {
        view.table.low[suit] = position.rows[suit].low;
        view.table.high[suit] = position.rows[suit].high;
    }
    for (int id : position.hand) {
        view.hand |= CardBit(id);
    }
    view.handOrder = position.hand;
    view.handCount = position.counts;
    view.lacks = position.lacks;
    return view;
}

// Every card neither laid nor in the hand belongs to the other seats, so the
// counts of a position must add up.
void CheckCounts(const Position& position) {
    const SeatView view = ViewOf(position);
    ASSERT_EQ(CountCards(view.Unseen()), position.counts[1] + position.counts[2] + position.counts[3]) << position.what;
    ASSERT_EQ(static_cast<int>(position.hand.size()), position.counts[0]) << position.what;
}

constexpr Row Full{0, 12};
constexpr Row Seven{5, 5};
constexpr Row Empty{};

TEST(SharpRobotTest, PlaysTheCardTheRulesOfAGoodPlayerChoose) {
    const std::vector<Position> positions = {
        // The eight of suit 0 leads to its own nine, ten and jack; the six
        // leads down to cards it does not hold.
        {"frees its own run", {Seven, Full, Full, Full}, {4, 6, 7, 8, 9}, {5, 3, 2, 2}, {}, 6},
        // Neither card frees an own card; the six of suit 0 gives away the
        // five, four and three, the nine gives away the ten to the ace.
        {"keeps the card that blocks more waiting cards", {{3, 6}, Full, Full, Full}, {2, 7}, {2, 3, 2, 2}, {}, 2},
        // The seven of suit 1 would open a whole row for the others; the ace
        // of suit 0 gives nothing away.
        {"holds a card that opens a row for an opponent", {{5, 11}, Empty, Full, Full}, {12, 18}, {2, 6, 6, 5}, {}, 12},
        // The king of suit 0 or of suit 1 each give away one ace. The passes
        // say seats 1 and 2, one card each, do not hold the ace of suit 1:
        // it is with seat 3 and its four cards, while the ace of suit 0 may
        // be the last card of seat 1 or 2.
        {"weighs who can hold the card it gives away",
         {{0, 10}, {0, 10}, Full, {0, 8}},
         {11, 24},
         {2, 1, 1, 4},
         {0, CardBit(25), CardBit(25), 0},
         24},
    };
    for (const Position& position : positions) {
        CheckCounts(position);
        const SeatView view = ViewOf(position);
        ScriptedRandom random({});
        EXPECT_EQ(SharpRobot().Choose(view, random), position.expected) << position.what;
        EXPECT_EQ(random.draws, 0) << position.what;
    }
}

TEST(SharpRobotTest, WithoutEvidenceTheSameTwoKingsAreATie) {
    // The last position above without the passes: nothing tells the two
    // kings apart, and the tie goes to the lowest Id.
    Position position{"tie", {{0, 10}, {0, 10}, Full, {0, 8}}, {11, 24}, {2, 1, 1, 4}, {}, 11};
    CheckCounts(position);
    ScriptedRandom random({});
    EXPECT_EQ(SharpRobot().Choose(ViewOf(position), random), 11);
}

TEST(MasterRobotTest, PlaysTheCardThatWinsTheDeal) {
    // Seat 0 holds the king of suit 0 (11) and the jack of suit 1 (22).
    // Unseen: the ace of suit 0 (12) and the queen, king and ace of suit 1
    // (23, 24, 25). The passes say seat 1 holds neither 12 nor 23, seat 2
    // not 12: so seat 3's only card is 12 and seat 2 holds 23. Playing 11
    // hands seat 3 its last card; playing 22 lets seat 2 play 23, seat 3
    // pass, and seat 0 win with 11. "Sharp" sees two cards that each give
    // something away and keeps the jack; "Master" plays the deal out.
    const Position position{"wins by giving the safe card",
                            {{0, 10}, {0, 8}, Full, Full},
                            {11, 22},
                            {2, 1, 2, 1},
                            {0, CardBit(12) | CardBit(23), CardBit(12), 0},
                            22};
    CheckCounts(position);
    const SeatView view = ViewOf(position);
    RandomGenerator random(7);
    EXPECT_EQ(MasterRobot(200).Choose(view, random), 22);
    EXPECT_EQ(SharpRobot().Pick(view), 11) << "the position needs planning, not rules";
}

TEST(MasterRobotTest, PlansSeveralOfItsOwnDecisionsAhead) {
    // Every other hand is known: each seat lacks every card but its own.
    // With the other seats playing as "Sharp", a search of every line of
    // seat 0's own choices finds exactly one first card that wins the deal;
    // the wins take more than one decision of seat 0 to reach, so choosing
    // the first card and then playing by the rules misses them.
    struct Case {
        const char* what;
        Row rows[4];
        std::array<std::vector<int>, 4> hands;
        int expected;
    };
    const std::vector<Case> cases = {
        {"three choices",
         {{0, 5}, {0, 11}, {1, 10}, {4, 9}},
         {{{7, 9, 12, 26, 37, 42}, {8, 10, 39, 40, 41, 49}, {6, 25, 51}, {11, 38, 50}}},
         42},
        {"four choices",
         {{0, 11}, {4, 10}, {3, 6}, {2, 12}},
         {{{12, 16, 24, 28, 37}, {14, 25, 35, 36, 38, 39}, {26, 27, 33}, {13, 15, 34, 40}}},
         24},
        {"two choices",
         {{0, 9}, {0, 10}, {0, 12}, {4, 6}},
         {{{10, 11, 40, 42, 49}, {12, 47}, {25, 46, 48}, {24, 39, 41, 50, 51}}},
         42},
    };
    for (const Case& c : cases) {
        Position position{c.what, {c.rows[0], c.rows[1], c.rows[2], c.rows[3]}, c.hands[0], {}, {}, c.expected};
        for (std::size_t seat = 0; seat < 4; ++seat) {
            position.counts[seat] = static_cast<int>(c.hands[seat].size());
            CardSet held = 0;
            for (int id : c.hands[seat]) {
                held |= CardBit(id);
            }
            position.lacks[seat] = seat == 0 ? 0 : (CardBit(52) - 1) & ~held;
        }
        CheckCounts(position);
        const SeatView view = ViewOf(position);
        for (std::uint32_t seed : {1U, 2U, 3U}) {
            RandomGenerator random(seed);
            EXPECT_EQ(MasterRobot(300).Choose(view, random), c.expected) << c.what << ", seed " << seed;
        }
        MasterSearch::Settings oneDecision;
        oneDecision.depth = 1;
        RandomGenerator random(7);
        EXPECT_NE(MasterSearch(oneDecision).Choose(view, random), c.expected)
            << c.what << ": the position needs more than one own decision planned";
        EXPECT_NE(SharpRobot().Pick(view), c.expected) << c.what;
    }
}

TEST(MasterRobotTest, PlaysASeatWhoseChoicesShowChanceAtRandom) {
    // A deal of "seven" after sixteen turns, seat 0 to choose between the
    // three of suit 0 (1) and the six of suit 1 (17). Seats 2 and 3 play as
    // "Sharp"; seat 1 has laid cards "Sharp" would not have laid with its
    // hand, so it is taken for a seat that picks at random. The deals
    // are told the true hands (the models are not). Against a seat 1 that
    // picks at random, the six wins about three deals in four and the three
    // under half; a search that plays seat 1 as "Sharp" takes the three.
    const DealHistory history = {{0, 5}, {1, 6},  {2, 4}, {3, -1}, {0, 7},  {1, 31}, {2, 3},  {3, 30},
                                 {0, 8}, {1, 29}, {2, 9}, {3, -1}, {0, -1}, {1, 2},  {2, 18}, {3, -1}};
    const std::array<std::vector<int>, 4> hands = {{{1, 11, 14, 15, 17, 22, 35, 45, 47, 49},
                                                    {13, 19, 20, 23, 26, 34, 43, 46, 50},
                                                    {0, 10, 16, 24, 28, 32, 39, 41, 44},
                                                    {12, 21, 25, 27, 33, 36, 37, 38, 40, 42, 48, 51}}};
    SeatView view;
    view.countPlayer = 4;
    view.historyStart.cardsPerSuit = 13;
    view.historyStart.startIndex = 5;
    view.historyStart.firstId = 5;
    view.table = view.historyStart;
    for (const DealTurn& turn : history) {
        if (turn.card >= 0) {
            view.table.Lay(turn.card);
        }
    }
    view.history = history;
    view.lacks = PassLacks(view.historyStart, history);
    std::array<CardSet, 4> ruledOut{};
    for (std::size_t seat = 0; seat < 4; ++seat) {
        CardSet held = 0;
        for (int id : hands[seat]) {
            held |= CardBit(id);
        }
        view.handCount[seat] = CountCards(held);
        ruledOut[seat] = seat == 0 ? 0 : view.table.All() & ~held;
    }
    view.hand = 0;
    for (int id : hands[0]) {
        view.hand |= CardBit(id);
        view.handOrder.push_back(id);
    }
    ASSERT_EQ(view.Candidates(), CardBit(1) | CardBit(17));
    ASSERT_EQ(CountCards(view.Unseen()), view.handCount[1] + view.handCount[2] + view.handCount[3]);

    MasterSearch::Settings sharpEverywhere;
    sharpEverywhere.randomUnfit = false;
    for (std::uint32_t seed : {1U, 2U, 3U}) {
        RandomGenerator random(seed);
        EXPECT_EQ(MasterSearch(MasterSearch::Settings{}).Choose(view, random, ruledOut), 17) << "seed " << seed;
        RandomGenerator again(seed);
        EXPECT_EQ(MasterSearch(sharpEverywhere).Choose(view, again, ruledOut), 1)
            << "seed " << seed << ": the position needs seat 1 played at random";
    }
}

TEST(MasterRobotTest, DrawsNothingWithoutAChoice) {
    const std::vector<Position> positions = {
        {"one playable card", {{5, 11}, Full, Full, Full}, {12}, {1, 2, 2, 1}, {}, 12},
        {"none: it passes", {{5, 10}, Full, Full, Full}, {12}, {1, 2, 2, 2}, {}, Robot::Pass},
    };
    for (const Position& position : positions) {
        CheckCounts(position);
        ScriptedRandom random({});
        EXPECT_EQ(MasterRobot().Choose(ViewOf(position), random), position.expected) << position.what;
        EXPECT_EQ(random.draws, 0) << position.what;
    }
}

TEST(RelaxedRobotTest, PicksByPositionAmongThePlayableCardsInHandOrder) {
    struct Case {
        const char* what;
        std::vector<int> hand;
        std::deque<int> draws;
        int expected;
        int drawsUsed;
    };
    // Row 0 holds 4..6: playable are 3 and 7 of suit 0 and every suit's seven.
    const std::vector<Case> cases = {
        {"no playable card: a pass, no draw", {0, 10, 14}, {}, Robot::Pass, 0},
        {"one playable card, no draw", {0, 7, 14}, {}, 7, 0},
        {"three playable: draw 4 picks the second", {7, 0, 18, 3}, {4}, 18, 1},
        {"three playable: draw 3 picks the first", {7, 0, 18, 3}, {3}, 7, 1},
    };
    for (const Case& c : cases) {
        Position position{c.what, {{4, 6}, Empty, Empty, Empty}, c.hand, {}, {}, 0};
        ScriptedRandom random(c.draws);
        EXPECT_EQ(RelaxedRobot().Choose(ViewOf(position), random), c.expected) << c.what;
        EXPECT_EQ(random.draws, c.drawsUsed) << c.what;
    }
}

// The deal's record: plays and passes as every seat saw them, and what the
// passes reveal.
class DealRecordTest : public SeededTest {};

TEST_F(DealRecordTest, RecordsPlaysAndPassesAndWhatThePassesReveal) {
    auto manager = VantelManager::CreateVariant("seven");
    manager->SetCredits(500);
    manager->SetBet(50);
    manager->Initialization();
    const int opener = manager->FindFirstPlayer();
    manager->Players().SetCurrentId(opener);
    manager->FirstRun();
    manager->NotePlays(opener);
    manager->NotePlays(opener);  // a second call for the same turn adds nothing
    const int next = manager->Players().Index();
    manager->NotePass(next);
    EXPECT_EQ(manager->History(), (DealHistory{{opener, 5}, {next, -1}}));
    // With the seven of suit 0 alone on the table, the six, the eight and
    // the other three sevens were playable: the passing seat holds none.
    const CardSet revealed = CardBit(4) | CardBit(6) | CardBit(18) | CardBit(31) | CardBit(44);
    EXPECT_EQ(manager->PassLacks()[static_cast<std::size_t>(next)], revealed);
    EXPECT_EQ(manager->PassLacks()[static_cast<std::size_t>(opener)], CardSet{0});
    // A new deal starts a new record.
    manager->Initialization();
    EXPECT_TRUE(manager->History().empty());
    EXPECT_EQ(manager->PassLacks()[static_cast<std::size_t>(next)], CardSet{0});
}

TEST_F(DealRecordTest, SetHistoryAcceptsOnlyARecordOfTheTable) {
    auto manager = VantelManager::CreateVariant("seven");
    manager->Initialization();
    manager->Players().SetCurrentId(manager->FindFirstPlayer());
    manager->FirstRun();
    const struct {
        const char* what;
        DealHistory history;
        bool accepted;
    } cases[] = {
        {"the first card, then a pass", {{1, 5}, {2, -1}}, true},
        {"a card that is not on the table", {{1, 5}, {2, 6}}, false},
        {"the first card missing", {{2, -1}}, false},
        {"a card laid before the first card", {{1, 6}, {1, 5}}, false},
        {"a seat that does not exist", {{1, 5}, {4, -1}}, false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(manager->SetHistory(c.history)) << c.what;
            EXPECT_EQ(manager->History(), c.history) << c.what;
        } else {
            const DealHistory before = manager->History();
            EXPECT_THROW(manager->SetHistory(c.history), FormatError) << c.what;
            EXPECT_EQ(manager->History(), before) << c.what << ": the record is unchanged";
        }
    }
}

TEST_F(DealRecordTest, SeatViewHoldsTheOwnHandAndOnlyTheCountsOfTheOthers) {
    auto manager = VantelManager::CreateVariant("nine");
    manager->Initialization();
    const SeatView view = SeatView::Of(*manager, 2);
    CardSet own = 0;
    for (const CardPtr& card : manager->Players().Item(2).Collection()) {
        own |= CardBit(card->Id());
    }
    EXPECT_EQ(view.hand, own);
    EXPECT_EQ(view.handCount, (std::array<int, 4>{9, 9, 9, 9}));
    EXPECT_EQ(view.Unseen(), view.table.All() & ~own);
    EXPECT_EQ(view.table.Playable(), CardBit(3)) << "before the deal is opened only the first card";
}

// Whole games with seat 0 as a scripted human (it plays its first playable
// card) and the robots at one level, every move recorded.
std::vector<DealTurn> PlayGame(std::uint32_t seed, const char* variant, RobotLevel level, int masterPlayouts) {
    Utils::SetRandomValue(std::make_shared<RandomGenerator>(seed));
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetLevel(level);
    manager->SetCredits(500);
    manager->SetBet(50);
    const MasterRobot master(masterPlayouts);
    std::vector<DealTurn> moves;
    for (int deal = 0; deal < 3; ++deal) {
        manager->Initialization();
        manager->InitBank();
        manager->Players().SetCurrentId(manager->FindFirstPlayer());
        const int opener = manager->Players().Index();
        manager->FirstRun();
        manager->NotePlays(opener);
        while (!manager->CheckGameOver()) {
            const int seat = manager->Players().Index();
            const SeatView view = SeatView::Of(*manager, seat);
            int id = Robot::Pass;
            if (seat == 0) {
                const CardSet playable = view.Candidates();
                for (int held : view.handOrder) {
                    if ((playable & CardBit(held)) != 0) {
                        id = held;
                        break;
                    }
                }
            } else if (level == RobotLevel::Master) {
                id = master.Choose(view, *Utils::RandomValue());
            } else {
                id = Robot::Create(level)->Choose(view, *Utils::RandomValue());
            }
            moves.push_back({seat, id});
            if (id == Robot::Pass) {
                manager->NotePass(seat);
                manager->PayPass();
                continue;
            }
            CardPtr card = manager->Players().Item(seat).Pull(id);
            EXPECT_TRUE(card) << "a robot chooses from its own hand";
            if (!card) {
                return moves;
            }
            manager->Run(card);
            manager->NotePlays(seat);
        }
        manager->PayBank(manager->IndexPlayerWin());
    }
    return moves;
}

TEST(RobotReplayTest, TheSameSeedAndHumanMovesReplayEveryMoveAtEveryLevel) {
    for (RobotLevel level : {RobotLevel::Relaxed, RobotLevel::Sharp, RobotLevel::Master}) {
        for (const char* variant : {"seven", "nine"}) {
            const auto first = PlayGame(31, variant, level, 40);
            const auto again = PlayGame(31, variant, level, 40);
            EXPECT_GT(first.size(), 60U) << variant;
            EXPECT_EQ(first, again) << RobotLevelName(level) << " " << variant;
            EXPECT_NE(first, PlayGame(32, variant, level, 40))
                << RobotLevelName(level) << " " << variant << ": another seed, another game";
        }
    }
}

TEST(RobotLevelTest, NamesCodesAndTheSettingsCycle) {
    for (RobotLevel level : {RobotLevel::Relaxed, RobotLevel::Sharp, RobotLevel::Master}) {
        EXPECT_EQ(RobotLevelFromCode(RobotLevelCode(level)), level);
        EXPECT_EQ(RobotLevelFromName(RobotLevelName(level)), level);
    }
    EXPECT_EQ(RobotLevelFromName("master"), RobotLevel::Master);
    EXPECT_EQ(RobotLevelFromName("expert"), std::nullopt);
    EXPECT_EQ(RobotLevelFromCode(3), std::nullopt);
    EXPECT_EQ(RobotLevelFromCode(-1), std::nullopt);
    EXPECT_EQ(NextRobotLevel(RobotLevel::Relaxed), RobotLevel::Sharp);
    EXPECT_EQ(NextRobotLevel(RobotLevel::Sharp), RobotLevel::Master);
    EXPECT_EQ(NextRobotLevel(RobotLevel::Master), RobotLevel::Relaxed);
}

}  // namespace
