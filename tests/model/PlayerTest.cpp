/*
 * Checks the seats and their hands apart from a whole game: the turn ring, dealing, names, text
 * forms and the choice of playable cards. For the last of these, a field is built around a first
 * card, initialized from a full deck and given some laid cards. Its GetAvailable and GetEmpty
 * lists then go to Player::GetAvailable, which picks the matching cards out of the hand.
 * PlayableScan has to reach the same cards in the same order straight from the player and the
 * field.
 */
#include "ModelTestSupport.h"

#include "model/FieldCollection.h"
#include "model/PlayableScan.h"
#include "model/PlayerCollection.h"

#include <set>

using namespace ModelTest;

namespace {

class PlayerTest : public SeededTest {};

TEST_F(PlayerTest, SeatsRingFromLastToFirst) {
    PlayerCollection seats(4);
    ASSERT_EQ(seats.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seats.Item(i).Id(), i);
    }
    EXPECT_EQ(seats.Index(), 0);
    seats.SetCurrentId(3);
    // GetNextIndex only looks ahead: from seat 3 it answers 0, and the current index is still 3
    // until NextPlayer moves it.
    EXPECT_EQ(seats.GetNextIndex(), 0);
    EXPECT_EQ(seats.Index(), 3);
    seats.NextPlayer();
    EXPECT_EQ(seats.Index(), 0);
    EXPECT_EQ(seats.Current().Id(), 0);
    EXPECT_THROW(seats.SetCurrentId(4), std::out_of_range);
    EXPECT_THROW(seats.Item(-1), std::out_of_range);
    EXPECT_THROW(PlayerCollection(-1), std::invalid_argument);
}

TEST_F(PlayerTest, DealingSplitsTheDeckEvenly) {
    // Each seat gets deck / seats cards, rounded down, and the rest stays in the deck: 52 cards
    // for 3 seats give 17 each, 51 in all, with 1 left. With no seats the deck keeps all 36 cards.
    const struct {
        int deck, seats, each, left;
    } cases[] = {{52, 4, 13, 0}, {36, 4, 9, 0}, {52, 3, 17, 1}, {36, 0, 0, 36}};
    for (const auto& c : cases) {
        CardDeck deck(c.deck);
        deck.Initialization();
        PlayerCollection seats(c.seats);
        seats.Initialization(deck);
        std::set<int> dealt;
        for (const Player& player : seats) {
            EXPECT_EQ(player.Count(), c.each);
            for (const CardPtr& card : player.Collection()) {
                dealt.insert(card->Id());
            }
        }
        EXPECT_EQ(dealt.size(), static_cast<std::size_t>(c.each * c.seats)) << "no card dealt twice";
        EXPECT_EQ(deck.Count(), c.left);
    }
}

// A short list leaves the remaining seats' names alone, and a long one has its surplus dropped: of
// five names for four seats, "T" goes nowhere.
TEST_F(PlayerTest, NamesGoToTheSeatsBothHave) {
    PlayerCollection seats(4);
    seats.Item(3).SetName("Keep");
    seats.SetNames({"A", "B", "C"});
    EXPECT_EQ(seats.Item(2).Name(), "C");
    EXPECT_EQ(seats.Item(3).Name(), "Keep");
    seats.SetNames({"P", "Q", "R", "S", "T"});
    EXPECT_EQ(seats.Item(3).Name(), "S");
}

// The characters #, | and , each become one space.
TEST_F(PlayerTest, NamesCannotBreakTheSavedRoundString) {
    Player player(0);
    player.SetName("a#b|c,d");
    EXPECT_EQ(player.Name(), "a b c d");
}

TEST_F(PlayerTest, PlayableCardsFollowHandOrder) {
    const CardList deck = FullDeck(52);
    FieldCollection field(deck[5]);
    CardDeck full(52);
    full.Initialization();
    field.Initialization(full);
    field.Run(deck[5]);
    // Ids are suit * 13 + rank index, so 31 and 44 are the sevens of suits 2 and 3. Row 1 stays
    // closed on purpose.
    for (int id : {18 + 13, 44}) {
        field.Run(deck[static_cast<std::size_t>(id)]);  // open rows 2 and 3
    }
    Player player(1);
    // six and eight of suit 0, seven of suit 1, eight of suit 1.
    player.Initialization(CardList{deck[4], deck[6], deck[18], deck[19]});
    // 4 and 6 border the laid 5, and 18 is the seven that opens row 1. 19 would need 18 on the
    // table first, so it is left out.
    EXPECT_EQ(Ids(player.GetAvailable(field.GetAvailable(), field.GetEmpty())), (std::vector<int>{4, 6, 18}));
    player.Initialization(CardList{deck[19], deck[0]});
    EXPECT_TRUE(player.GetAvailable(field.GetAvailable(), field.GetEmpty()).empty());
}

TEST_F(PlayerTest, BeforeTheFirstMoveEveryStartingRankCounts) {
    const CardList deck = FullDeck(36);
    CardDeck full(36);
    full.Initialization();
    FieldCollection field(deck[3]);
    field.Initialization(full);
    Player player(0);
    // With nine cards a suit, the starting rank has index 3, giving Ids 3, 12, 21 and 30. Card 4
    // borders card 3, but card 3 is not laid yet, so 4 does not count. The result keeps the hand's
    // order, 12 before 3.
    player.Initialization(CardList{deck[12], deck[4], deck[3], deck[30]});
    EXPECT_EQ(Ids(player.GetAvailable(field.GetAvailable(), field.GetEmpty())), (std::vector<int>{12, 3, 30}));
}

TEST_F(PlayerTest, TextForms) {
    const CardList deck = FullDeck(52);
    PlayerCollection seats(2);
    seats.Item(0).SetName("Ann");
    seats.Item(0).Initialization(CardList{deck[5], deck[51]});
    EXPECT_EQ(seats.Item(0).ToString(), "Player: 0, Ann : 0-05, 3-12");
    // Cards print as suit, dash and two-digit rank index: 51 is 3 * 13 + 12, hence 3-12. An
    // unnamed seat leaves its name blank, which gives the two spaces before the colon.
    EXPECT_EQ(seats.ToString(), "Player: 0, Ann : 0-05, 3-12\nPlayer: 1,  : Array is empty\n");
}

}  // namespace

namespace {

TEST(PlayableScanTest, AgreesWithTheListedRuleForHandMadeCards) {
    CardDeck deck(52);
    deck.Initialization();
    // The ace of suit 0 opens; a hand-made card above the ace pairs with it
    // by the rule, though no deck holds one.
    FieldCollection field(deck.GetBone(12));
    field.Initialization(deck);
    field.Run(deck.GetBone(12));
    Player player(0);
    // The king, 11, borders the laid ace, and 25 is the ace that opens suit 1. The last card has
    // suit 7, for which there is no row, so both ways of looking have to pass over it.
    player.Initialization(
        CardList{Card::Create(60, 0, 13), deck.GetBone(11), deck.GetBone(25), Card::Create(61, 7, 2)});
    const CardList listed = player.GetAvailable(field.GetAvailable(), field.GetEmpty());
    EXPECT_EQ(Ids(listed), (std::vector<int>{60, 11, 25}));
    ASSERT_EQ(PlayableScan::Count(player, field), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlayableScan::At(player, field, i), listed[static_cast<std::size_t>(i)]);
    }
    // Positions run from 0 to Count - 1, so with three playable cards 3 is the first one out of
    // range.
    EXPECT_THROW(PlayableScan::At(player, field, 3), std::out_of_range);
}

}  // namespace
