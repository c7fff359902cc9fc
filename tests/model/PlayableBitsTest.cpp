// The bit sets the model keeps next to its card lists (hands, deck, rows)
// and what is read from them: the playable cards of a seat, the random draw
// of the deck, and the shared generator behind both.

#include "ModelTestSupport.h"

#include "model/CardRow.h"
#include "model/FieldCollection.h"
#include "model/PlayableScan.h"
#include "model/Player.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

using namespace ModelTest;

namespace {

// The bit sets a list would have if counted afresh from its cards.
void ExpectFreshMasks(const CardCollection& list, const std::string& step) {
    const CardCollection fresh(list.Collection());
    EXPECT_EQ(list.SlotMask(), fresh.SlotMask()) << step;
    EXPECT_EQ(list.IdMask(), fresh.IdMask()) << step;
    EXPECT_EQ(list.Distinct(), fresh.Distinct()) << step;
    for (int id = -1; id < 70; ++id) {
        bool held = false;
        for (const CardPtr& card : list.Collection()) {
            held = held || card->Id() == id;
        }
        ASSERT_EQ(list.CheckInclude(id), held) << step << ", Id " << id;
    }
}

TEST(CardBitsTest, EveryChangeOfAListKeepsItsBitSetsExact) {
    const CardList deck = FullDeck(52);
    const CardPtr twin = Card::Create(5, 0, 5);     // a second object for card 5
    const CardPtr stray = Card::Create(70, 2, 20);  // outside every deck
    CardCollection hand;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"push three",
         [&] {
             hand.Push(CardList{deck[4], deck[5], deck[30]});
         }},
        {"push a twin", [&] { hand.Push(twin); }},
        {"pull one of the twins", [&] { EXPECT_EQ(hand.Pull(5), deck[5]); }},
        {"pull the other", [&] { EXPECT_EQ(hand.Pull(5), twin); }},
        {"pull an absent card", [&] { EXPECT_EQ(hand.Pull(5), nullptr); }},
        {"insert a stray card", [&] { hand.Insert(1, stray); }},
        {"pull at its place", [&] { EXPECT_EQ(hand.PullAt(1), stray); }},
        {"insert at the front", [&] { hand.Insert(0, deck[51]); }},
        {"replace the list",
         [&] {
             hand.SetCollection(CardList{deck[0], deck[13], deck[13]});
         }},
        {"take all", [&] { EXPECT_EQ(hand.TakeAll().size(), 3U); }},
        {"push after taking", [&] { hand.Push(deck[12]); }},
        {"clear", [&] { hand.Clear(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        ExpectFreshMasks(hand, name);
    }
    EXPECT_THROW(hand.PullAt(0), std::out_of_range);
    EXPECT_THROW(hand.Insert(1, deck[0]), std::out_of_range);
    EXPECT_THROW(hand.Insert(0, nullptr), std::invalid_argument);
    EXPECT_EQ(hand.Count(), 0) << "refused changes change nothing";
}

// Layouts and hands the rules cannot build (a hand holding a twin of a
// table card, a card laid on another suit's row, cards outside the deck,
// the first card laid onto a restored row): the playable cards read without
// lists must still be exactly those Player::GetAvailable lists.
class OddTableTest : public SeededTest {
protected:
    void SetUp() override {
        SeededTest::SetUp();
        deck = std::make_unique<CardDeck>(52);
        deck->Initialization();
        field = std::make_unique<FieldCollection>(C(5));
        field->Initialization(*deck);
    }
    CardPtr C(int id) const { return deck->GetBone(id); }

    void ExpectSameAsListed(const Player& player, const std::string& what) {
        const CardList listed = player.GetAvailable(field->GetAvailable(), field->GetEmpty());
        ASSERT_EQ(PlayableScan::Count(player, *field), static_cast<int>(listed.size())) << what;
        EXPECT_EQ(PlayableScan::Any(player, *field), !listed.empty()) << what;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(PlayableScan::At(player, *field, static_cast<int>(i)), listed[i]) << what << ", entry " << i;
        }
        EXPECT_THROW(PlayableScan::At(player, *field, static_cast<int>(listed.size())), std::out_of_range) << what;
    }

    std::unique_ptr<CardDeck> deck;
    std::unique_ptr<FieldCollection> field;
};

TEST_F(OddTableTest, PlayableCardsMatchTheListedRuleOnTablesTheRulesCannotBuild) {
    Player player(0);
    // A regular table first: the bit sets answer alone.
    field->Run(C(5));
    field->Run(C(6));
    field->Run(C(4));
    player.SetCollection(CardList{C(7), C(18), C(3), C(20)});
    ExpectSameAsListed(player, "regular table");
    EXPECT_TRUE(field->Regular());

    // A twin of the middle card 5 pairs with both ends, 6 and 4.
    player.SetCollection(CardList{Card::Create(5, 0, 5), C(7)});
    ExpectSameAsListed(player, "twin of a table card");

    // Cards outside every deck, and two cards with one Id.
    player.SetCollection(CardList{Card::Create(70, 0, 7), Card::Create(18, 1, 5), Card::Create(18, 1, 5), C(3)});
    ExpectSameAsListed(player, "odd hand");

    // A card of suit 1 laid on row 0 (the row rule looks at ranks only).
    ASSERT_TRUE(field->AddCardFieldItem(0, C(20)));  // 1-07 above 0-06
    EXPECT_FALSE(field->Regular());
    player.SetCollection(CardList{C(21), C(8), C(7), C(3), C(18)});
    ExpectSameAsListed(player, "off-suit row");

    // A new deal clears it; then the first card is laid onto a restored row.
    field->Initialization(*deck);
    EXPECT_TRUE(field->Regular());
    field->RestoreRow(0, CardList{C(7), C(6), C(5)});
    field->Run(C(5));  // CountRun is still 0, so this is the opening move
    player.SetCollection(CardList{C(8), C(4), C(18), C(3)});
    ExpectSameAsListed(player, "first card on a restored row");
}

// A generator that gives scripted values, each brought into the asked range.
class ScriptedDraws : public RandomGenerator {
public:
    explicit ScriptedDraws(std::vector<int> values) : script(std::move(values)) {}
    int Next(int minValue, int maxValue) override {
        const int value = script[next++ % script.size()];
        return minValue + value % (maxValue - minValue);
    }

private:
    std::vector<int> script;
    std::size_t next = 0;
};

// What the draw must give: take the card at the drawn index, remove it, and
// go on with the rest in their order.
CardList DrawByRemoving(CardList& deck, const std::vector<int>& script, int count) {
    CardList drawn;
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(script[next++ % script.size()] % static_cast<int>(deck.size()));
        drawn.push_back(deck[index]);
        deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

TEST(DeckDrawTest, EachDrawTakesTheCardAtTheDrawnIndexOfWhatIsLeft) {
    struct Case {
        std::string what;
        CardList start;
        std::vector<int> script;
        std::vector<int> counts;
    };
    const CardList full = FullDeck(52);
    CardList reversed(full.rbegin(), full.rend());
    CardList long70;
    for (int i = 0; i < 70; ++i) {
        long70.push_back(full[static_cast<std::size_t>(i % 52)]);  // more places than bits
    }
    const std::vector<Case> cases = {
        {"full deck dealt to four seats", full, {7, 0, 51, 13, 99, 3, 3, 3}, {13, 13, 13, 13}},
        {"always the first place", full, {0}, {13, 13}},
        {"always the last place", full, {51, 50, 49, 48, 47, 46, 45, 44, 43, 42}, {4, 6}},
        {"part of a reordered deck", reversed, {17, 4, 29}, {6, 0, 9}},
        {"a list longer than the bit set", long70, {63, 64, 65, 1}, {20, 10}},
    };
    for (const Case& c : cases) {
        Utils::SetRandomValue(std::make_shared<ScriptedDraws>(c.script));
        CardDeck deck(52);
        deck.SetCollection(c.start);
        CardList expectedDeck = c.start;
        std::vector<int> script = c.script;
        for (int count : c.counts) {
            const CardList expected = DrawByRemoving(expectedDeck, script, count);
            // The scripted generator goes on where the last draw stopped.
            std::rotate(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(count % script.size()),
                        script.end());
            EXPECT_EQ(deck.PullRandom(count), expected) << c.what;
            EXPECT_EQ(deck.Collection(), expectedDeck) << c.what << ": the rest keep their order";
            ExpectFreshMasks(deck, c.what);
        }
    }
}

TEST(DeckDrawTest, DealingEveryHandAtOnceDrawsWhatDrawingHandByHandDraws) {
    // A seeded game replays its deals: dealing the hands in one pass must
    // give each seat the cards that drawing seat by seat gave it, and leave
    // the same deck. Old hands are replaced.
    struct Case {
        std::string what;
        CardList start;
        int seats;
    };
    const CardList full = FullDeck(52);
    CardList reversed(full.rbegin(), full.rend());
    CardList withTwin = FullDeck(36);
    withTwin.push_back(Card::Create(3, 0, 7));  // not distinct: bit sets counted afresh
    CardList long70;
    for (int i = 0; i < 70; ++i) {
        long70.push_back(full[static_cast<std::size_t>(i % 52)]);
    }
    const std::vector<Case> cases = {
        {"four seats, 52 cards", full, 4},
        {"four seats, 36 cards", FullDeck(36), 4},
        {"three seats leave a card", full, 3},
        {"a reordered deck", reversed, 4},
        {"a deck with a twin", withTwin, 4},
        {"a list longer than the bit set", long70, 4},
        {"no seats", full, 0},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1U, 77U, 4242U}) {
            const std::string what = c.what + ", seed " + std::to_string(seed);
            Utils::SetRandomValue(std::make_shared<RandomGenerator>(seed));
            CardDeck byHand(52);
            byHand.SetCollection(c.start);
            const int each = c.seats == 0 ? 0 : byHand.Count() / c.seats;
            std::vector<CardList> expected;
            for (int seat = 0; seat < c.seats; ++seat) {
                expected.push_back(byHand.PullRandom(each));
            }
            Utils::SetRandomValue(std::make_shared<RandomGenerator>(seed));
            CardDeck atOnce(52);
            atOnce.SetCollection(c.start);
            std::vector<Player> seats;
            for (int seat = 0; seat < c.seats; ++seat) {
                seats.emplace_back(seat);
                seats.back().SetCollection(CardList{full[static_cast<std::size_t>(seat)]});  // last deal's leftover
            }
            atOnce.Deal(each, seats);
            for (int seat = 0; seat < c.seats; ++seat) {
                const Player& hand = seats[static_cast<std::size_t>(seat)];
                EXPECT_EQ(hand.Collection(), expected[static_cast<std::size_t>(seat)]) << what << ", seat " << seat;
                ExpectFreshMasks(hand, what + ", seat " + std::to_string(seat));
            }
            EXPECT_EQ(atOnce.Collection(), byHand.Collection()) << what << ": the same cards left, in order";
            ExpectFreshMasks(atOnce, what + ", the deck");
        }
    }
    CardDeck deck(36);
    deck.Initialization();
    std::vector<Player> seats{Player(0), Player(1), Player(2), Player(3)};
    EXPECT_THROW(deck.Deal(10, seats), std::out_of_range);
    EXPECT_THROW(deck.Deal(-1, seats), std::out_of_range);
    EXPECT_EQ(deck.Count(), 36) << "a refused deal deals nothing";
    EXPECT_EQ(seats[0].Count(), 0);
}

TEST(DeckDrawTest, EveryDeckOfOneSizeHoldsTheSameLastingCards) {
    CardPtr kept;
    {
        CardDeck deck(36);
        deck.Initialization();
        kept = deck.GetBone(3);
    }
    CardDeck other(36);
    other.Initialization();
    EXPECT_EQ(other.GetBone(3).get(), kept.get());
    EXPECT_EQ(kept->ToString(), "0-07") << "a card outlives the deck that dealt it";
    CardDeck big(52);
    big.Initialization();
    EXPECT_EQ(big.GetBone(3)->ToString(), "0-03") << "each size has its own cards";
}

TEST(RandomGeneratorTest, OneSeedGivesOneSequenceEverywhere) {
    // Repeatable runs (--seed, the tests' seeded deals) depend on these.
    RandomGenerator random(12345);
    std::vector<int> values;
    for (int i = 0; i < 4; ++i) {
        values.push_back(random.Next());
    }
    values.push_back(random.Next(0, 52));
    values.push_back(random.Next(-5, 5));
    EXPECT_EQ(values, (std::vector<int>{1597315866, 279270658, 2068745070, 103809605, 28, -5}));
    random.Seed(12345);
    EXPECT_EQ(random.Next(), values[0]) << "reseeding restarts the sequence";
}

TEST(RandomGeneratorTest, DrawsAreUniformOverTheWholeRange) {
    RandomGenerator random(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        ++counts[static_cast<std::size_t>(random.Next(0, 3))];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 400);
    }
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = random.Next(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
        ASSERT_LT(value, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
    const float low = 1.0f;
    const float high = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(random.NextFloat(low, high), low) << "the upper end stays out even where rounding reaches it";
    }
}

TEST(CardRowTest, GrowsAtBothEndsKeepingItsOrder) {
    const CardList deck = FullDeck(52);
    CardRow row;
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) {
        row.push_front(deck[static_cast<std::size_t>(20 + i)]);
        expected.insert(expected.begin(), 20 + i);
        row.push_back(deck[static_cast<std::size_t>(19 - i)]);
        expected.push_back(19 - i);
    }
    EXPECT_EQ(RowIds(row), expected);
    EXPECT_EQ(row.front()->Id(), 39);
    EXPECT_EQ(row.back()->Id(), 0);
    EXPECT_EQ(row[1]->Id(), 38);
    row.clear();
    EXPECT_TRUE(row.empty());
    row.push_back(deck[7]);
    row.push_front(deck[8]);
    EXPECT_EQ(RowIds(row), (std::vector<int>{8, 7}));
}

// A row keeps a suit's places in itself: every run the rules can lay, from
// any starting rank, reads back in order whether laid card by card, set at
// once, copied or moved on to the heap by cards outside the rules.
TEST(CardRowTest, EveryRunOfASuitReadsBackHoweverItWasBuilt) {
    const CardList deck = FullDeck(52);  // suit 0 is Ids 0..12, meaning = Id
    for (int start = 0; start <= Card::MaxMeaning; ++start) {
        SCOPED_TRACE("starting meaning " + std::to_string(start));
        CardRow laid;
        laid.push_back(deck[static_cast<std::size_t>(start)]);
        for (int up = start + 1, down = start - 1; up <= Card::MaxMeaning || down >= 0; ++up, --down) {
            if (up <= Card::MaxMeaning) {
                laid.push_front(deck[static_cast<std::size_t>(up)]);
            }
            if (down >= 0) {
                laid.push_back(deck[static_cast<std::size_t>(down)]);
            }
        }
        std::vector<int> whole(Card::MaxMeaning + 1);
        for (int i = 0; i <= Card::MaxMeaning; ++i) {
            whole[static_cast<std::size_t>(i)] = Card::MaxMeaning - i;
        }
        EXPECT_EQ(RowIds(laid), whole);

        // The upper part of the suit from `start`, set at once, then grown
        // at both ends.
        CardList upper;
        for (int meaning = Card::MaxMeaning; meaning >= start; --meaning) {
            upper.push_back(deck[static_cast<std::size_t>(meaning)]);
        }
        CardRow set;
        set.assign(upper);
        if (start > 0) {
            set.push_back(deck[static_cast<std::size_t>(start - 1)]);
        }
        std::vector<int> expected(whole.begin(), whole.begin() + (Card::MaxMeaning - start + 1) + (start > 0 ? 1 : 0));
        EXPECT_EQ(RowIds(set), expected);

        const CardRow copy = laid;
        EXPECT_EQ(RowIds(copy), whole);
        // A card beyond the ace (outside the rules) sends the row to the heap.
        laid.push_front(Card::Create(99, 0, Card::MaxMeaning + 1));
        EXPECT_EQ(laid.front()->Id(), 99);
        EXPECT_EQ(laid.size(), whole.size() + 1);
        EXPECT_EQ(laid[1]->Id(), Card::MaxMeaning);
        EXPECT_EQ(laid.back()->Id(), 0);
    }
    CardRow odd;
    odd.push_back(Card::Create(60, 0, -3));  // no place of its own
    odd.push_back(deck[0]);
    odd.push_front(deck[5]);
    EXPECT_EQ(RowIds(odd), (std::vector<int>{5, 60, 0}));
}

}  // namespace
