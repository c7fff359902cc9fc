// What a seat can tell about the other seats: the hands it deals them, the
// earlier choices it reads from the deal's record, and its judgement of how
// each of them plays.

#include "ModelTestSupport.h"

#include "model/Robot.h"
#include "model/SeatModels.h"
#include "model/SharpRobot.h"

using namespace ModelTest;

namespace {

constexpr std::size_t Seats = 4;

// The 52-card table before the first card.
RobotTable FreshTable() {
    RobotTable table;
    table.cardsPerSuit = 13;
    table.startIndex = 5;
    table.firstId = 5;
    return table;
}

CardSet Cards(std::initializer_list<int> ids) {
    CardSet cards = 0;
    for (int id : ids) {
        cards |= CardBit(id);
    }
    return cards;
}

TEST(HandDealerTest, DealsEveryUnseenCardByTheCountsAndNeverToASeatThatLacksIt) {
    // Seat 0 holds the rest of suit 0 and the two of suit 1; seat 1 passed
    // on suit 1 and seat 2 on suit 3, so seat 1 must fill its 13 cards from
    // suits 2 and 3, seat 2 from suits 1 and 2, and seat 3 takes the rest.
    SeatView view;
    view.table = FreshTable();
    view.table.Lay(5);
    view.hand = Cards({0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13});
    view.handCount = {13, 13, 13, 12};
    view.lacks = {0, view.table.Range(1, 0, 12), view.table.Range(3, 0, 12), 0};
    const HandDealer dealer(view);
    RandomGenerator random(7);
    for (int deal = 0; deal < 50; ++deal) {
        const std::array<CardSet, 4> hands = dealer.Deal(random);
        EXPECT_EQ(hands[0], view.hand);
        CardSet all = 0;
        for (std::size_t seat = 0; seat < Seats; ++seat) {
            EXPECT_EQ(CountCards(hands[seat]), view.handCount[seat]) << "seat " << seat;
            EXPECT_EQ(hands[seat] & view.lacks[seat], 0u) << "seat " << seat;
            EXPECT_EQ(all & hands[seat], 0u) << "a card dealt twice, seat " << seat;
            all |= hands[seat];
        }
        EXPECT_EQ(all & ~view.hand, view.Unseen());
    }
}

TEST(PastChoicesTest, ReadsTheOtherSeatsPlaysAsTheyLookedThen) {
    // Seat 1 opens with the seven of suit 0 (no choice then), seat 2 lays
    // its six, seat 3 passes, seat 0 lays the eight, seat 1 the five and
    // seat 2 the nine.
    SeatView view;
    view.seat = 0;
    view.historyStart = FreshTable();
    view.table = view.historyStart;
    view.history = {{1, 5}, {2, 4}, {3, -1}, {0, 6}, {1, 3}, {2, 7}};
    for (const DealTurn& turn : view.history) {
        if (turn.card >= 0) {
            view.table.Lay(turn.card);
        }
    }
    view.handCount = {12, 11, 11, 13};
    const std::vector<PastChoice> choices = PastChoices(view);
    ASSERT_EQ(choices.size(), 3u);

    EXPECT_EQ(choices[0].seat, 2);
    EXPECT_EQ(choices[0].card, 4);
    EXPECT_EQ(choices[0].table.Laid(), Cards({5}));
    EXPECT_EQ(choices[0].laidLater, Cards({7}));
    EXPECT_EQ(choices[0].counts, (std::array<int, 4>{13, 12, 13, 13}));
    EXPECT_EQ(choices[0].lacks, (std::array<CardSet, 4>{}));
    EXPECT_EQ(choices[0].HandThen(Cards({20})), Cards({4, 7, 20}));

    EXPECT_EQ(choices[1].seat, 1);
    EXPECT_EQ(choices[1].card, 3);
    EXPECT_EQ(choices[1].table.Laid(), Cards({4, 5, 6}));
    EXPECT_EQ(choices[1].laidLater, 0u);
    EXPECT_EQ(choices[1].counts, (std::array<int, 4>{12, 12, 12, 13}));
    // Seat 3 passed when the five and the eight of suit 0 and the sevens of
    // the other suits could be laid.
    EXPECT_EQ(choices[1].lacks[3], Cards({3, 6, 18, 31, 44}));

    EXPECT_EQ(choices[2].seat, 2);
    EXPECT_EQ(choices[2].card, 7);
    EXPECT_EQ(choices[2].laidLater, 0u);
}

// Plays deals of the 52-card deck with seat 2 choosing at random and every
// other seat by "Sharp", and judges the table from seat 0 at its first turn
// after seat 2 and the Sharp seats have each made `freeChoices` choices
// between two or more cards. Counts the seats judged right.
struct JudgeCount {
    int judged = 0;
    int randomRight = 0;
    int sharpRight = 0;
};

JudgeCount JudgeDeals(int deals, int freeChoices) {
    const SharpRobot sharp;
    const SeatModels models;
    JudgeCount count;
    for (int deal = 0; deal < deals; ++deal) {
        RandomGenerator random(static_cast<std::uint32_t>(100 + deal));
        std::vector<int> deck(52);
        for (std::size_t i = 0; i < deck.size(); ++i) {
            deck[i] = static_cast<int>(i);
        }
        for (std::size_t i = deck.size(); i > 1; --i) {
            std::swap(deck[i - 1], deck[static_cast<std::size_t>(random.Next(0, static_cast<int>(i)))]);
        }
        std::array<CardSet, Seats> hands{};
        int seat = 0;
        for (std::size_t i = 0; i < deck.size(); ++i) {
            hands[i % Seats] |= CardBit(deck[i]);
            seat = deck[i] == 5 ? static_cast<int>(i % Seats) : seat;
        }
        SeatView view;
        view.historyStart = FreshTable();
        view.table = view.historyStart;
        std::array<int, Seats> free{};
        for (;;) {
            const auto s = static_cast<std::size_t>(seat);
            view.seat = seat;
            view.hand = hands[s];
            for (std::size_t t = 0; t < Seats; ++t) {
                view.handCount[t] = CountCards(hands[t]);
            }
            view.lacks = PassLacks(view.historyStart, view.history);
            if (seat == 0 && free[1] >= freeChoices && free[2] >= freeChoices && free[3] >= freeChoices) {
                const SeatJudgement judgement = models.Judge(view, random);
                ++count.judged;
                count.randomRight += judgement.policy[2] == SeatPolicy::Random ? 1 : 0;
                count.sharpRight += judgement.policy[1] == SeatPolicy::Sharp ? 1 : 0;
                count.sharpRight += judgement.policy[3] == SeatPolicy::Sharp ? 1 : 0;
                break;
            }
            const CardSet candidates = view.Candidates();
            int id = Robot::Pass;
            if (seat == 2 && CountCards(candidates) > 1) {
                CardSet rest = candidates;
                for (int skip = random.Next(0, CountCards(candidates)); skip > 0; --skip) {
                    rest &= rest - 1;
                }
                id = LowestCard(rest);
            } else {
                id = sharp.Pick(view);
            }
            free[s] += CountCards(candidates) > 1 ? 1 : 0;
            view.history.push_back({seat, id});
            if (id != Robot::Pass) {
                view.table.Lay(id);
                hands[s] &= ~CardBit(id);
                if (hands[s] == 0) {
                    break;  // the deal ended before the seats showed enough
                }
            }
            seat = (seat + 1) % 4;
        }
    }
    return count;
}

TEST(SeatModelsTest, TellsARandomChooserFromSharpSeatsOnceTheyHaveShownEnough) {
    const JudgeCount count = JudgeDeals(150, 5);
    ASSERT_GE(count.judged, 40);
    EXPECT_GE(count.randomRight * 20, count.judged * 17) << count.randomRight << " of " << count.judged;
    EXPECT_GE(count.sharpRight * 20, count.judged * 2 * 17) << count.sharpRight << " of " << 2 * count.judged;
}

TEST(SeatModelsTest, TakesSeatsThatHaveNotChosenYetForSharpWithoutADraw) {
    SeatView view;
    view.historyStart = FreshTable();
    view.table = view.historyStart;
    view.seat = 0;
    view.hand = Cards({0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13});
    view.handCount = {13, 13, 13, 13};
    // Seat 1 opened: the first card is never a choice.
    view.history = {{1, 5}};
    view.table.Lay(5);
    view.handCount[1] = 12;
    RandomGenerator random(3);
    RandomGenerator untouched(3);
    const SeatJudgement judgement = SeatModels().Judge(view, random);
    for (std::size_t seat = 0; seat < Seats; ++seat) {
        EXPECT_EQ(judgement.policy[seat], SeatPolicy::Sharp) << "seat " << seat;
    }
    EXPECT_EQ(random.Next(), untouched.Next());
}

}  // namespace
