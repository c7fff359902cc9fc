/*
 * Feeds text messages to a game state and checks the table it ends up with. Parts are split by '|'
 * and the first is the command code: 30 and 31 carry the table in ten parts, 50 the winner and
 * loser, 54 the scores and shown hands. Cards travel as two-digit Ids looked up in the game's own
 * deck, so Initialization must come before a message that names cards. State lasts between
 * messages, and 54 is read relative to a local seat set earlier.
 */
#include "ModelTestSupport.h"

#include "model/ModelErrors.h"
#include "model/MpStateGame.h"

using namespace ModelTest;

namespace {

class MpStateGameTest : public SeededTest {
protected:
    // Builds the deck as well, since a constructed game has no cards for Parse to find. With 52
    // cards the valid Ids are 0 to 51.
    MpStateGame Game(int seats) {
        MpStateGame game(3, seats, 52);
        game.Initialization();
        return game;
    }
};

TEST_F(MpStateGameTest, ConstructionAndNumbering) {
    const MpStateGame game(3, 2, 52);
    EXPECT_EQ(game.NumberGame(), "03");
    EXPECT_EQ(game.CountPlayer(), 2);
    EXPECT_EQ(game.Players(), (std::vector<int>{0, 0}));
    EXPECT_EQ(game.CardsPlayer().size(), 2U);
    // The number is padded to two digits but not cut to them: 3 gives "03", 123 stays whole.
    EXPECT_EQ(MpStateGame(123, 2, 36).NumberGame(), "123");
    EXPECT_THROW(MpStateGame(1, 0, 52), std::invalid_argument);
    EXPECT_THROW(MpStateGame(1, -5, 52), std::invalid_argument);
}

TEST_F(MpStateGameTest, GameStateMessageFillsTheTable) {
    MpStateGame game = Game(2);
    // 13 cards in hand, local seat 1, the other seat holds 12.
    game.Parse("31|x|07|00010203040506070809101112|12|26|1|0|5|77");
    EXPECT_EQ(game.Command(), 31);
    ASSERT_TRUE(game.CardRun());
    EXPECT_EQ(game.CardRun()->Id(), 7);
    EXPECT_EQ(game.CardRunIndex(), 7);
    EXPECT_EQ(game.CardsId().size(), 13U);
    EXPECT_EQ(Ids(game.Cards()), game.CardsId());
    EXPECT_EQ(game.Cards()[5], game.Deck().GetBone(5)) << "the deck's own card objects";
    // The message gives sizes for the other seats only. The local seat's 13 is the length of its
    // own hand, 26 digits at two per card.
    EXPECT_EQ(game.Players(), (std::vector<int>{12, 13}));
    EXPECT_EQ(game.CountDeck(), 26);
    EXPECT_EQ(game.IndexPlayer(), 1);
    EXPECT_EQ(game.IndexActive(), 0);
    EXPECT_EQ(game.IndexRun(), 5);
    EXPECT_EQ(game.CommandId(), 77);

    game.Parse("30|x||0512|12|26|1|0|5|78");
    EXPECT_EQ(game.CardRun()->Id(), 7) << "an empty played card keeps the last one";
    // The new hand replaces the 13 cards of the first message and is not added to them.
    EXPECT_EQ(Ids(game.Cards()), (std::vector<int>{5, 12}));
}

TEST_F(MpStateGameTest, ResultAndFinalMessages) {
    MpStateGame game = Game(2);
    // Sets the local seat to 1, which the 54 message below needs but does not carry.
    game.Parse("30|x||0512|12|26|1|0|5|78");
    game.Parse("50|x|x|1|0");
    EXPECT_EQ(game.IndexPlayerWin(), 1);
    EXPECT_EQ(game.IndexPlayerLoss(), 0);
    game.Parse("54|x|x|40,90|0001,0203|0");
    // Seat 1 is local, so its 90 moves to index 0 and seat 0's 40 to index 1. The hands turn the
    // same way: 0001 belongs to seat 0 and lands at index 1.
    EXPECT_EQ(game.Score(), (std::vector<int>{90, 40})) << "scores by seat relative to the local player";
    EXPECT_EQ(Ids(game.CardsPlayer()[1]), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ids(game.CardsPlayer()[0]), (std::vector<int>{2, 3}));
    EXPECT_EQ(game.IndexPlayerWin(), 0);
}

TEST_F(MpStateGameTest, UnknownCodesChangeNothing) {
    MpStateGame game = Game(2);
    // The first message has ten well-formed parts and fails only by its code. One game takes them
    // all, so a change made by any of them would show below.
    for (const char* message : {"40|1|07|0001|12|26|1|0|5|77", "", "|||", "3", "abc|def"}) {
        game.Parse(message);
    }
    EXPECT_EQ(game.Command(), 0);
    EXPECT_EQ(game.CardRun(), nullptr);
    EXPECT_TRUE(game.Cards().empty());
}

TEST_F(MpStateGameTest, SeatHelpersAndCardLists) {
    MpStateGame game = Game(2);
    game.SetIndexPlayer(1);
    EXPECT_EQ(game.GetRealId(0), 1);
    EXPECT_EQ(game.GetRealId(1), 0);
    // The result is not wrapped to the table, which has only seats 0 and 1.
    EXPECT_EQ(game.GetRealId(3, 1), 2);
    EXPECT_EQ(MpStateGame::ConvertToArray("0512"), (std::vector<int>{5, 12}));
    EXPECT_EQ(MpStateGame::ConvertToArray("05123"), (std::vector<int>{5, 12})) << "a trailing odd digit is ignored";
    EXPECT_TRUE(MpStateGame::ConvertToArray("").empty());
    EXPECT_THROW(MpStateGame::ConvertToArray("0x"), FormatError);
    const CardList hidden = MpStateGame::GetEmptyCollection(3);
    ASSERT_EQ(hidden.size(), 3U);
    EXPECT_EQ(hidden[2]->Id(), 0);
    EXPECT_NE(hidden[0], hidden[1]) << "each hidden card is its own object";
}

TEST_F(MpStateGameTest, MalformedMessagesFailClearly) {
    const char* bad[] = {
        "31|x|07|0001|12|26|1|0|5",             // nine parts
        "31|x|77|0001|12|26|1|0|5|1",           // played card not in the deck
        "31|x|07|0060|12|26|1|0|5|1",           // hand card not in the deck
        "31|x|07|00a1|12|26|1|0|5|1",           // hand not digits
        "31|x|07|0001|12|26|2|0|5|1",           // local seat beyond the table
        "31|x|07|0001|12|26|-1|0|5|1",          // negative local seat
        "31|x|07|0001||26|0|0|5|1",             // hand sizes too short
        "31|x|07|0001|1x|26|0|0|5|1",           // hand size not digits
        "31|x|07|0001|12|99999999999|0|0|5|1",  // deck count beyond 32 bits
        "50|x|x|1",                             // four parts
        "50|x|x|one|0",                         // not a number
        "54|x|x|40|0001,0203|0",                // one score for two seats
        "54|x|x|40,90|0001,0203,0405,0607|0",   // four hands for two seats
        "54|x|x|40,90|0001,0299|0",             // unknown card
        "54|x|x|40,90|0001",                    // five parts
    };
    for (const char* message : bad) {
        MpStateGame game = Game(2);
        // The 54 messages name no local seat, so it is set by hand. Each message gets a new game,
        // so one failure cannot affect the next.
        game.SetIndexPlayer(1);
        EXPECT_THROW(game.Parse(message), FormatError) << message;
        // A failed Parse must leave no null card in any list, even when valid cards came before
        // the bad one, as 02 does before 99 in "0299".
        for (const CardList& hand : game.CardsPlayer()) {
            for (const CardPtr& card : hand) {
                EXPECT_TRUE(card) << message;
            }
        }
        for (const CardPtr& card : game.Cards()) {
            EXPECT_TRUE(card) << message;
        }
    }
}

TEST_F(MpStateGameTest, CardsNeedTheDeckToBeBuilt) {
    MpStateGame game(1, 2, 52);
    EXPECT_THROW(game.Parse("31|x|07|0001|12|26|1|0|5|77"), FormatError);
    EXPECT_EQ(game.CardRun(), nullptr);
}

}  // namespace
