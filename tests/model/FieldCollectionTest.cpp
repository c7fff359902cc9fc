/*
 * Checks the table layout, which has one row per suit that starts at a middle rank and grows by
 * one rank at either end. Each test calls Use to build a deck and a layout, lays cards by id, and
 * then reads the rows, the row ends that can still be built on, and the cards that may open an
 * empty row. A forbidden card makes Run throw a rule error and AddCardFieldItem return false,
 * while a malformed stored row makes RestoreRow throw a format error.
 */
#include "ModelTestSupport.h"

#include "model/FieldCollection.h"
#include "model/ModelErrors.h"

using namespace ModelTest;

namespace {

// A fresh layout for the deck of `size` with its variant's first card.
class FieldTest : public SeededTest {
protected:
    void Use(int size) {
        deck = std::make_unique<CardDeck>(size);
        deck->Initialization();
        // Card 5 of the 52-card deck is the seven of suit 0. The 36-card deck starts at rank 4, so
        // its card 3 has rank 7, the nine.
        const int firstId = size == 52 ? 5 : 3;
        // GetBone leaves the card in the deck, which matters because the next line needs a deck
        // with all its opening cards.
        field = std::make_unique<FieldCollection>(deck->GetBone(firstId));
        field->Initialization(*deck);
    }
    CardPtr C(int id) const { return deck->GetBone(id); }
    void Lay(std::initializer_list<int> ids) {
        for (int id : ids) {
            // A failed ASSERT returns from Lay only; the calling test carries on. Run does not
            // take the card out of the deck, so C finds it again later.
            ASSERT_TRUE(field->Run(C(id))) << id;
        }
    }
    std::string RunError(int id) {
        try {
            // Only a RuleError becomes text. Any other exception leaves this helper and fails the
            // test.
            field->Run(C(id));
        } catch (const RuleError& error) {
            return error.what();
        }
        return "no failure";
    }

    std::unique_ptr<CardDeck> deck;
    std::unique_ptr<FieldCollection> field;
};

TEST_F(FieldTest, NewDealOffersOnlyTheFourOpeningCards) {
    Use(52);
    EXPECT_TRUE(field->GetAvailable().empty());
    // Opening cards lie one suit apart: steps of 13 from 5, or steps of 9 from 3.
    EXPECT_EQ(Ids(field->GetEmpty()), (std::vector<int>{5, 18, 31, 44}));
    Use(36);
    EXPECT_EQ(Ids(field->GetEmpty()), (std::vector<int>{3, 12, 21, 30}));
}

TEST_F(FieldTest, OnlyTheFirstCardOpensTheDeal) {
    Use(52);
    // Card 18 has the right rank but the wrong suit. The first move must be the very card given to
    // the constructor.
    EXPECT_EQ(RunError(18), "Error: Invalid first card: 1-05");
    EXPECT_EQ(field->CountRun(), 0);
    EXPECT_EQ(Ids(field->GetEmpty()).size(), 4U) << "a refused card leaves the table unchanged";
    Lay({5});
    EXPECT_EQ(field->CountRun(), 1);
    EXPECT_EQ(RowIds(field->Field()[0]), (std::vector<int>{5}));
}

TEST_F(FieldTest, RowsGrowUpAtTheFrontAndDownAtTheBack) {
    Use(52);
    Lay({5});
    EXPECT_EQ(Ids(field->GetAvailable()), (std::vector<int>{5})) << "a lone opening card is listed once";
    Lay({6, 4});
    EXPECT_EQ(RowIds(field->Field()[0]), (std::vector<int>{6, 5, 4}));
    EXPECT_EQ(Ids(field->GetAvailable()), (std::vector<int>{6, 4}));
    EXPECT_EQ(field->CountRun(), 3);
}

TEST_F(FieldTest, RefusedCardsNameTheCardAndLogTheRowEnds) {
    Use(52);
    Lay({5});
    // Cleared so that only lines logged by the refused card are compared. The lone 0-05 is both
    // ends of its row and is logged once.
    errorLines.clear();
    EXPECT_EQ(RunError(7), "Error: Unable to move this card: 0-07");
    EXPECT_EQ(errorLines, (std::vector<std::string>{"0-05"}));
    EXPECT_EQ(field->CountRun(), 1);
    EXPECT_EQ(RowIds(field->Field()[0]), (std::vector<int>{5}));
    Lay({31});
    EXPECT_EQ(RunError(18 + 1), "Error: Unable to move this card: 1-06") << "row 1 is still empty";
}

TEST_F(FieldTest, StartingRankOpensAnyRowLaterButNeverJoinsARow) {
    Use(52);
    Lay({5, 31});
    EXPECT_EQ(RowIds(field->Field()[2]), (std::vector<int>{31}));
    EXPECT_EQ(Ids(field->GetEmpty()), (std::vector<int>{18, 44}));
    EXPECT_FALSE(field->AddCardFieldItem(0, C(31))) << "a second seven never goes on a non-empty row";
    EXPECT_FALSE(field->AddCardFieldItem(1, C(19))) << "an empty row takes only its starting rank";
}

TEST_F(FieldTest, RanksEndAtTheDeckLimitsWithoutWrapping) {
    Use(36);
    // Suit 0 of the 36-card deck: Id 0 is the six, 8 the ace; 3 the nine.
    Lay({3, 2, 1, 0, 4, 5, 6, 7, 8});
    EXPECT_EQ(RowIds(field->Field()[0]), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(Ids(field->GetAvailable()), (std::vector<int>{8, 0}));
    for (const CardPtr& card : deck->Collection()) {
        if (card->Suit() == 0) {
            // The cards of suit 0 already lie in the row, so the loop tries the 27 cards of the
            // other suits.
            continue;
        }
        EXPECT_FALSE(field->AddCardFieldItem(0, card)) << "the full row takes nothing more: " << card->ToString();
    }

    Use(52);
    Lay({5, 4, 3, 2, 1, 0, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(RowIds(field->Field()[0]).front(), 12);
    EXPECT_EQ(RowIds(field->Field()[0]).back(), 0) << "the ace and the two end the full suit";
}

TEST_F(FieldTest, InitializationNeedsAFullDeckAndResetsTheTable) {
    Use(52);
    Lay({5, 6});
    field->Initialization(*deck);
    EXPECT_EQ(field->CountRun(), 0);
    EXPECT_TRUE(field->Field()[0].empty());
    CardDeck partial(52);
    partial.Initialization();
    // Card 31 is the opening card of suit 2.
    partial.Pull(31);
    EXPECT_THROW(field->Initialization(partial), std::invalid_argument)
        << "a missing opening card would leave an empty entry among the empty rows";
}

TEST_F(FieldTest, EmptyCardsAndBadRowsAreRefused) {
    Use(52);
    EXPECT_THROW(field->Run(nullptr), std::invalid_argument);
    EXPECT_THROW(field->AddCardFieldItem(4, C(5)), std::out_of_range);
    EXPECT_THROW(FieldCollection(nullptr), std::invalid_argument);
}

TEST_F(FieldTest, RestoreRowAcceptsOnlyValidRows) {
    Use(52);
    field->RestoreRow(0, CardList{C(7), C(6), C(5), C(4)});
    EXPECT_EQ(RowIds(field->Field()[0]), (std::vector<int>{7, 6, 5, 4}));
    const struct {
        // In order: suit 0 cards in row 1, a gap between 6 and 4, ascending instead of descending
        // order, a row without its starting card 5, and an ascending row that also lacks its
        // starting card 18.
        int row;
        std::vector<int> ids;
    } bad[] = {{1, {7, 6, 5}}, {0, {6, 4}}, {0, {4, 5}}, {0, {8, 7}}, {1, {19, 20}}};
    for (const auto& c : bad) {
        CardList cards;
        for (int id : c.ids) {
            cards.push_back(C(id));
        }
        EXPECT_THROW(field->RestoreRow(c.row, cards), FormatError) << "row " << c.row;
    }
    EXPECT_EQ(RowIds(field->Field()[0]), (std::vector<int>{7, 6, 5, 4})) << "a refused row changes nothing";
}

}  // namespace
