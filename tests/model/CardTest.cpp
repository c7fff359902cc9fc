/*
 * Checks the card model from single cards up to lists and decks, along with the random helpers
 * they rely on. A deck builds its cards so that the id fixes suit and rank, and lists pass around
 * shared pointers to those same objects, compared by id. Deals and shuffles draw on the generator
 * held in Utils, so tests seed or replace it before drawing to get repeatable results.
 */
#include "ModelTestSupport.h"

#include "model/CardCollection.h"
#include "model/Point.h"

#include <algorithm>
#include <map>
#include <set>

using namespace ModelTest;

namespace {

class CardTest : public SeededTest {};

TEST_F(CardTest, TextFormIsSuitAndTwoDigitMeaning) {
    const struct {
        int suit, meaning;
        const char* text;
    } cases[] = {{2, 5, "2-05"}, {0, 12, "0-12"}, {3, 9, "3-09"}, {1, 10, "1-10"}, {0, 0, "0-00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Card(0, c.suit, c.meaning).ToString(), c.text);
    }
}

TEST_F(CardTest, PairingNeedsSameSuitAndAdjacentRankWithoutWrap) {
    const struct {
        int suitA, meaningA, suitB, meaningB;
        bool pairs;
    } cases[] = {
        {0, 5, 0, 6, true},  {0, 6, 0, 5, true},  {0, 5, 1, 6, false},
        {0, 5, 0, 7, false}, {2, 5, 2, 5, false}, {3, 12, 3, 0, false},
    };
    for (const auto& c : cases) {
        // The two ids always differ, so the row {2, 5, 2, 5} is refused for its rank distance of 0
        // and not for being the same card. The last row puts the ace, rank 12, beside the two,
        // rank 0.
        const Card a(0, c.suitA, c.meaningA);
        const Card b(1, c.suitB, c.meaningB);
        EXPECT_EQ(a.CheckPairing(b), c.pairs) << a.ToString() << " / " << b.ToString();
    }
    const Card six(4, 0, 4);
    // Rank 0 is the two, so rank 4 is the six. One pairing card in the list is enough: 1-07 fails
    // on suit, then 0-05 matches. An empty list pairs with nothing.
    EXPECT_TRUE(six.CheckPairing(CardList{Card::Create(20, 1, 7), Card::Create(5, 0, 5)}));
    EXPECT_FALSE(six.CheckPairing(CardList{Card::Create(20, 1, 5)}));
    EXPECT_FALSE(six.CheckPairing(CardList{}));
}

TEST_F(CardTest, CardsCompareByIdAlone) {
    EXPECT_TRUE(Card(7, 0, 7).Equals(Card(7, 3, 1)));
    EXPECT_FALSE(Card(7, 0, 7).Equals(Card(8, 0, 7)));
    // Only ranks count here: 9 - 4 = 5, although the suits differ.
    EXPECT_EQ(Card(0, 1, 9).Difference(Card(0, 2, 4)), 5);
    EXPECT_TRUE(Card(0, 1, 9).CompareSuit(Card(3, 1, 2)));
    EXPECT_TRUE(Card(0, 1, 9).CompareMeaning(Card(3, 2, 9)));
}

TEST_F(CardTest, DecksHoldTheHighestRanksInIdOrder) {
    // `suitCount` is the number of cards in one suit, 52 / 4 = 13 or 36 / 4 = 9. The short deck
    // leaves out ranks 0 to 3, so both decks end at rank 12.
    const struct { int size, suitCount, lowest; } decks[] = {{52, 13, 0}, {36, 9, 4}};
    for (const auto& d : decks) {
        CardDeck deck(d.size);
        EXPECT_EQ(deck.Count(), 0) << "a new deck holds no cards";
        EXPECT_EQ(deck.CountCardSuit(), d.suitCount);
        deck.Initialization();
        ASSERT_EQ(deck.Count(), d.size);
        for (int i = 0; i < d.size; ++i) {
            const Card& card = *deck.Collection()[static_cast<std::size_t>(i)];
            EXPECT_EQ(card.Id(), i);
            // In the 36-card deck id 12 is suit 12 / 9 = 1 and rank 4 + 12 % 9 = 7, the nine of
            // suit 1.
            EXPECT_EQ(card.Suit(), i / d.suitCount);
            EXPECT_EQ(card.Meaning(), d.lowest + i % d.suitCount);
        }
        deck.Initialization();
        EXPECT_EQ(deck.Count(), d.size) << "rebuilding replaces, never adds";
    }
    const CardList nine = FullDeck(36);
    EXPECT_EQ(nine[3]->Meaning(), 7) << "card 3 of the 36-card deck is the nine of suit 0";
    EXPECT_EQ(FullDeck(52)[13]->ToString(), "1-00");
}

TEST_F(CardTest, DeckRefusesSizesOutsideTheIdentityScheme) {
    // Both -4 and 56 divide evenly into four suits, so it is the range that refuses them. Size 0
    // is allowed and gives a deck that stays empty.
    EXPECT_THROW(CardDeck(-4), std::invalid_argument);
    EXPECT_THROW(CardDeck(56), std::invalid_argument);
    CardDeck empty(0);
    empty.Initialization();
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(CardTest, RandomDrawsEmptyTheDeckWithDistinctCards) {
    CardDeck deck(52);
    deck.Initialization();
    std::set<int> drawn;
    for (int hand = 0; hand < 4; ++hand) {
        const CardList cards = deck.PullRandom(13);
        ASSERT_EQ(cards.size(), 13U);
        for (const CardPtr& card : cards) {
            EXPECT_TRUE(drawn.insert(card->Id()).second) << "card drawn twice: " << card->Id();
            EXPECT_FALSE(deck.CheckInclude(*card));
        }
    }
    EXPECT_EQ(deck.Count(), 0);
    // Drawing nothing from an empty deck is valid, but asking for more cards than are left throws
    // instead of returning a shorter list.
    EXPECT_TRUE(deck.PullRandom(0).empty());
    EXPECT_THROW(deck.PullRandom(1), std::out_of_range);
    EXPECT_THROW(deck.PullRandom(-1), std::out_of_range);
}

TEST_F(CardTest, SameSeedGivesTheSameDeal) {
    // Seeding and building a new deck inside the lambda makes every deal depend on the seed alone.
    // Drawing all 36 cards compares the whole order, not just a few cards.
    auto deal = [](std::uint32_t seed) {
        Utils::Seed(seed);
        CardDeck deck(36);
        deck.Initialization();
        return Ids(deck.PullRandom(36));
    };
    EXPECT_EQ(deal(7), deal(7));
    EXPECT_NE(deal(7), deal(8));
}

TEST_F(CardTest, ReseedingReachesDecksCreatedEarlier) {
    // The deck exists before the seed is set, so it must not keep generator state of its own from
    // construction. The second Initialization puts back the ten cards drawn, since an equal seed
    // repeats a deal only from an equal deck.
    CardDeck early(52);
    Utils::Seed(99);
    early.Initialization();
    const std::vector<int> first = Ids(early.PullRandom(10));
    Utils::Seed(99);
    early.Initialization();
    EXPECT_EQ(Ids(early.PullRandom(10)), first);
}

TEST_F(CardTest, GetBoneFindsWithoutRemoving) {
    CardDeck deck(36);
    deck.Initialization();
    const CardPtr card = deck.GetBone(20);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Id(), 20);
    EXPECT_EQ(deck.Count(), 36);
    // Ids run from 0 to 35 here; one outside that range gives null, not an exception.
    EXPECT_EQ(deck.GetBone(36), nullptr);
    EXPECT_EQ(deck.GetBone(-1), nullptr);
}

TEST_F(CardTest, DeckTextHasOneLinePerCard) {
    CardDeck deck(36);
    deck.Initialization();
    const std::string text = deck.ToString();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 36);
    // A line such as "Id: 0, Value: 0-04" takes 19 characters with its line break, so 38
    // characters cover exactly two cards.
    EXPECT_EQ(text.substr(0, 38), "Id: 0, Value: 0-04\nId: 1, Value: 0-05\n");
}

TEST_F(CardTest, PullReturnsTheObjectThatWasInTheList) {
    const CardList deck = FullDeck(52);
    CardCollection hand(CardList{deck[4], deck[5], deck[6]});
    // A separate object with id 5 serves as the key: the search goes by id, while the result is
    // the pointer that was stored in the list.
    const Card sameId(5, 0, 5);
    const CardPtr pulled = hand.Pull(sameId);
    EXPECT_EQ(pulled, deck[5]) << "the shared object, not a copy";
    EXPECT_EQ(Ids(hand.Collection()), (std::vector<int>{4, 6}));
    EXPECT_EQ(hand.Pull(30), nullptr);
    EXPECT_EQ(hand.Count(), 2) << "pulling an absent card changes nothing";
    EXPECT_EQ(hand.Pull(6), deck[6]);
}

TEST_F(CardTest, CollectionsNeverHoldAnEmptyEntry) {
    CardCollection list;
    EXPECT_THROW(list.Push(CardPtr()), std::invalid_argument);
    // The valid card stands before the null one, so the list must be checked as a whole before
    // anything is added; otherwise the count below would be 1.
    EXPECT_THROW(list.Push(CardList{Card::Create(1, 0, 1), nullptr}), std::invalid_argument);
    EXPECT_THROW(list.SetCollection(CardList{nullptr}), std::invalid_argument);
    EXPECT_THROW(CardCollection(CardList{nullptr}), std::invalid_argument);
    EXPECT_EQ(list.Count(), 0) << "a refused push adds nothing";
}

TEST_F(CardTest, ListTextForms) {
    const CardList deck = FullDeck(52);
    EXPECT_EQ(CardCollection(CardList{deck[5]}).ToString(), "0-05");
    EXPECT_EQ(CardCollection(CardList{deck[5], deck[18], deck[51]}).ToString(), "0-05, 1-05, 3-12");
    EXPECT_EQ(CardCollection().ToString(), "Array is empty");
    // A null pointer and an empty list have different texts, so a log can tell them apart.
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(Utils::ToString(absent), "Array in null");
    EXPECT_EQ(Utils::ToString(std::vector<int>{1, 2, 3}, "; "), "1; 2; 3");
    EXPECT_EQ(Utils::ToString(std::vector<std::string>{"a", "b"}), "a, b");
}

TEST_F(CardTest, GetAvailableKeepsPairingCardsInOrder) {
    const CardList deck = FullDeck(52);
    const CardList hand = {deck[6], deck[20], deck[4], deck[30]};
    // The table shows 0-05 and 1-06. Card 6 (0-06) and card 4 (0-04) pair with the first, card 20
    // (1-07) with the second, and card 30 (2-04) with neither. The result keeps the order of the
    // hand.
    EXPECT_EQ(Ids(CardCollection::GetAvailable(hand, CardList{deck[5], deck[19]})), (std::vector<int>{6, 20, 4}));
}

TEST_F(CardTest, SelectRandomUsesOneDrawModuloTheCount) {
    class Scripted : public RandomGenerator {
    public:
        int Next() override { return 7; }
    };
    Utils::SetRandomValue(std::make_shared<Scripted>());
    // The scripted draw is 7 and 7 % 3 = 1, which picks the element at index 1. An empty list has
    // to be refused before that step, as a remainder by zero is undefined.
    EXPECT_EQ(Utils::SelectRandom(std::vector<int>{10, 11, 12}), 11);
    EXPECT_THROW(Utils::SelectRandom(std::vector<int>{}), std::out_of_range);
}

TEST_F(CardTest, ShuffleKeepsEveryElement) {
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& same = Utils::ListShufle(values);
    // The shuffle works in place and returns its own argument, so callers must not expect the
    // original order to survive.
    EXPECT_EQ(&same, &values);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::array<int, 3> three{1, 2, 3};
    Utils::ArrayShufle(three);
    EXPECT_EQ(three[0] + three[1] + three[2], 6);
    EXPECT_EQ(Utils::CreateArray(3, 9), (std::vector<int>{9, 9, 9}));
    // A negative count gives an empty list; converted straight to an unsigned size it would ask
    // for an enormous one.
    EXPECT_TRUE(Utils::CreateArray(-2, 9).empty());
}

TEST_F(CardTest, GeneratorRangesAndFailures) {
    RandomGenerator random(5);
    for (int i = 0; i < 1000; ++i) {
        // The lower bound is included and the upper one is not, so -3 to 3 can come out. Equal
        // bounds return that value, and reversed bounds throw.
        const int value = random.Next(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        ASSERT_GE(random.Next(), 0);
        const float pause = random.NextFloat(0.3f, 1.1f);
        ASSERT_GE(pause, 0.3f);
        ASSERT_LT(pause, 1.1f);
    }
    EXPECT_EQ(random.Next(6, 6), 6);
    EXPECT_THROW(random.Next(6, 5), std::out_of_range);
}

TEST_F(CardTest, PointTextAndEquality) {
    Point point(3, -4);
    EXPECT_EQ(point.ToString(), "[X=3; Y=-4]");
    Point other;
    other.Set(3, -4);
    EXPECT_TRUE(point.Equals(other));
    other.Set(3, 4);
    EXPECT_FALSE(point.Equals(other));
    EXPECT_EQ(PointOf<double>(1.5, 2).ToString(), "[X=1.5; Y=2]");
}

}  // namespace
