// The hand sampler on positions of seeded deals whose true hands are known:
// what every drawn deal keeps, that the draws explain the "Sharp" seats'
// choices and reach every deal that does (checked against all deals of late
// positions, enumerated), and that a seat playing by another rule stops
// counting as evidence.

#include "model/HandSampler.h"
#include "model/Robot.h"
#include "model/SharpRobot.h"
#include "model/Utils.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace VantelConsole;

namespace {

constexpr int Seats = 4;
using Hands = HandSampler::Hands;

// A position seen from seat 0, with the hands as they really are.
struct Position {
    SeatView view;
    Hands truth{};
};

// Plays seeded deals on card sets, "Sharp" at the seats marked `sharp` and
// "Relaxed" at the others, and keeps seat 0's view at each of its turns with
// two or more playable cards once at least `laid` cards lie on the table.
std::vector<Position> Positions(bool seven, std::uint32_t seed, int deals, std::array<bool, Seats> sharp, int laid) {
    const SharpRobot sharpRobot;
    const RelaxedRobot relaxed;
    RandomGenerator random(seed);
    std::vector<Position> positions;
    for (int deal = 0; deal < deals; ++deal) {
        RobotTable table;
        table.cardsPerSuit = seven ? 13 : 9;
        table.startIndex = seven ? 5 : 3;
        table.firstId = table.startIndex;
        const RobotTable start = table;
        std::vector<int> deck(static_cast<std::size_t>(table.Deck()));
        for (std::size_t i = 0; i < deck.size(); ++i) {
            deck[i] = static_cast<int>(i);
        }
        for (std::size_t i = deck.size(); i > 1; --i) {
            std::swap(deck[i - 1], deck[static_cast<std::size_t>(random.Next(0, static_cast<int>(i)))]);
        }
        Hands hands{};
        std::array<CardSet, Seats> lacks{};
        DealHistory history;
        int seat = 0;
        for (std::size_t i = 0; i < deck.size(); ++i) {
            hands[i % Seats] |= CardBit(deck[i]);
            seat = deck[i] == table.firstId ? static_cast<int>(i % Seats) : seat;
        }
        for (;;) {
            const auto s = static_cast<std::size_t>(seat);
            SeatView view;
            view.table = table;
            view.seat = seat;
            view.hand = hands[s];
            for (std::size_t i = 0; i < Seats; ++i) {
                view.handCount[i] = CountCards(hands[i]);
            }
            view.lacks = lacks;
            for (CardSet rest = view.hand; rest != 0; rest &= rest - 1) {
                view.handOrder.push_back(LowestCard(rest));
            }
            view.history = history;
            view.historyStart = start;
            const CardSet candidates = view.Candidates();
            if (seat == 0 && (candidates & (candidates - 1)) != 0 && CountCards(table.Laid()) >= laid) {
                positions.push_back({view, hands});
            }
            const int id = sharp[s] ? sharpRobot.Pick(view) : relaxed.Choose(view, random);
            if (id == Robot::Pass) {
                lacks[s] |= table.Playable();
            } else {
                table.Lay(id);
                hands[s] &= ~CardBit(id);
                if (hands[s] == 0) {
                    break;
                }
            }
            history.push_back({seat, id});
            seat = (seat + 1) % Seats;
        }
    }
    return positions;
}

// The choices `seat` made in the deal so far: its plays once the deal was
// opened.
int ChoicesOf(const SeatView& view, int seat) {
    int choices = 0;
    bool opened = false;
    for (const DealTurn& turn : view.history) {
        choices += opened && turn.seat == seat && turn.card >= 0 ? 1 : 0;
        opened = opened || turn.card >= 0;
    }
    return choices;
}

constexpr std::array<bool, Seats> AllSharp{true, true, true, true};
constexpr std::array<bool, Seats> Others{false, true, true, true};

// Every deal of the unseen cards to seats 1..3 with their counts that keeps
// the lacks.
std::vector<Hands> AllDeals(const SeatView& view) {
    std::vector<int> unseen;
    for (CardSet rest = view.Unseen(); rest != 0; rest &= rest - 1) {
        unseen.push_back(LowestCard(rest));
    }
    std::vector<Hands> deals;
    Hands hands{};
    hands[0] = view.hand;
    std::array<int, Seats> room = view.handCount;
    auto place = [&](auto&& self, std::size_t i) -> void {
        if (i == unseen.size()) {
            deals.push_back(hands);
            return;
        }
        const CardSet bit = CardBit(unseen[i]);
        for (std::size_t s = 1; s < Seats; ++s) {
            if (room[s] > 0 && (view.lacks[s] & bit) == 0) {
                --room[s];
                hands[s] |= bit;
                self(self, i + 1);
                hands[s] &= ~bit;
                ++room[s];
            }
        }
    };
    place(place, 0);
    return deals;
}

TEST(HandSamplerTest, EveryDrawKeepsTheOwnHandTheCountsAndThePassesEvidence) {
    const SharpRobot sharp;
    for (const bool seven : {true, false}) {
        const std::vector<Position> positions = Positions(seven, 11, 6, AllSharp, 0);
        ASSERT_GT(positions.size(), 20u);
        RandomGenerator random(5);
        for (const Position& position : positions) {
            const SeatView& view = position.view;
            HandSampler sampler(view, sharp, Others);
            for (int draw = 0; draw < 20; ++draw) {
                const Hands hands = sampler.Draw(random);
                ASSERT_EQ(hands[0], view.hand);
                CardSet all = 0;
                for (std::size_t s = 1; s < Seats; ++s) {
                    ASSERT_EQ(CountCards(hands[s]), view.handCount[s]);
                    ASSERT_EQ(hands[s] & view.lacks[s], 0u) << "seat " << s << " got a card its passes ruled out";
                    ASSERT_EQ(all & hands[s], 0u);
                    all |= hands[s];
                }
                ASSERT_EQ(all, view.Unseen());
            }
        }
    }
}

TEST(HandSamplerTest, TheDrawsExplainTheSharpSeatsChoicesAsTheTrueHandsDo) {
    const SharpRobot sharp;
    for (const bool seven : {true, false}) {
        const std::vector<Position> positions = Positions(seven, 21, 8, AllSharp, 0);
        RandomGenerator random(9);
        int draws = 0;
        int unexplained = 0;
        int unexplainedByPlainDeals = 0;
        int seats = 0;  // seats with five choices or more, over the draws
        int taken = 0;  // of those, taken for "Sharp"
        const std::array<bool, Seats> none{};
        for (const Position& position : positions) {
            HandSampler sampler(position.view, sharp, Others);
            // The true hands fit every choice, so a deal that fails one is
            // rightly ruled out.
            ASSERT_EQ(sampler.Unexplained(position.truth), 0);
            HandSampler plain(position.view, sharp, none);
            for (int draw = 0; draw < 10; ++draw) {
                const Hands hands = sampler.Draw(random);
                const HandSampler judge(position.view, sharp, sampler.Evidence());
                unexplained += judge.Unexplained(hands);
                unexplainedByPlainDeals += sampler.Unexplained(plain.Draw(random));
                ++draws;
                for (int s = 1; s < Seats; ++s) {
                    if (ChoicesOf(position.view, s) >= 5) {
                        ++seats;
                        taken += sampler.Evidence()[static_cast<std::size_t>(s)] ? 1 : 0;
                    }
                }
            }
        }
        // Deals drawn by the passes alone fail several choices each; the
        // sampler's fail almost none of the seats it takes for "Sharp".
        EXPECT_GT(unexplainedByPlainDeals, 2 * draws) << (seven ? "seven" : "nine");
        EXPECT_LT(unexplained, draws / 20) << (seven ? "seven" : "nine");
        // A seat whose few choices fit a random chooser as well is now and
        // then taken for one; one whose many choices all fit "Sharp" seldom.
        ASSERT_GT(seats, 50);
        EXPECT_GE(taken * 100, seats * 95) << (seven ? "seven" : "nine");
    }
}

TEST(HandSamplerTest, LatePositionsDrawExactlyTheDealsThatExplainEveryChoice) {
    const SharpRobot sharp;
    RandomGenerator random(3);
    int narrowed = 0;
    int checked = 0;
    for (const Position& position : Positions(true, 31, 30, AllSharp, 36)) {
        const std::vector<Hands> all = AllDeals(position.view);
        HandSampler::Settings pure;
        pure.mixed = false;
        HandSampler sampler(position.view, sharp, Others, pure);
        std::map<Hands, int> explaining;
        for (const Hands& hands : all) {
            if (sampler.Unexplained(hands) == 0) {
                explaining[hands] = 0;
            }
        }
        if (explaining.size() > 40) {
            continue;
        }
        ++checked;
        narrowed += explaining.size() < all.size() ? 1 : 0;
        constexpr int draws = 1000;
        for (int draw = 0; draw < draws; ++draw) {
            const auto found = explaining.find(sampler.Draw(random));
            ASSERT_NE(found, explaining.end()) << "a drawn deal fails a choice";
            ++found->second;
        }
        for (const auto& [hands, times] : explaining) {
            EXPECT_GT(times, 0) << "a deal that explains every choice is never drawn";
        }
    }
    EXPECT_GT(checked, 10);
    EXPECT_GT(narrowed, checked / 4) << "the choices should rule out some deals the passes allow";
}

TEST(HandSamplerTest, ASeatWhoseChoicesNoDealExplainsStopsCounting) {
    // Seat 2 draws at random; seats 1 and 3 play like "Sharp".
    const SharpRobot sharp;
    RandomGenerator random(4);
    int dropped = 0;
    int inexplicable = 0;
    int keptSharp = 0;
    int seats = 0;  // the "Sharp" seats with five choices or more
    for (const Position& position : Positions(true, 41, 30, {true, true, false, true}, 34)) {
        const std::vector<Hands> all = AllDeals(position.view);
        // Whether any deal explains each seat's choices on its own.
        std::array<bool, Seats> explicable{};
        for (const std::size_t s : {1u, 2u, 3u}) {
            std::array<bool, Seats> one{};
            one[s] = true;
            const HandSampler judge(position.view, sharp, one);
            for (const Hands& hands : all) {
                explicable[s] = explicable[s] || judge.Unexplained(hands) == 0;
            }
        }
        HandSampler sampler(position.view, sharp, Others);
        sampler.Draw(random);
        for (const std::size_t s : {1u, 3u}) {
            if (ChoicesOf(position.view, static_cast<int>(s)) >= 5) {
                ++seats;
                keptSharp += sampler.Evidence()[s] ? 1 : 0;
            }
        }
        if (!explicable[2]) {
            ++inexplicable;
            EXPECT_FALSE(sampler.Evidence()[2]);
        }
        dropped += sampler.Evidence()[2] ? 0 : 1;
    }
    EXPECT_GT(inexplicable, 5);
    EXPECT_GE(dropped, inexplicable);
    ASSERT_GT(seats, 20);
    EXPECT_GE(keptSharp * 100, seats * 95);
}

TEST(HandSamplerTest, OneGeneratorStateGivesTheSameDraws) {
    const SharpRobot sharp;
    for (const Position& position : Positions(false, 51, 3, AllSharp, 8)) {
        HandSampler first(position.view, sharp, Others);
        HandSampler second(position.view, sharp, Others);
        RandomGenerator a(77);
        RandomGenerator b(77);
        for (int draw = 0; draw < 30; ++draw) {
            ASSERT_EQ(first.Draw(a), second.Draw(b));
        }
    }
}

}  // namespace
