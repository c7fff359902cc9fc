/*
 * Checks that a game written to one string and read back is the same game, and that a string which
 * is not a whole game is refused with a FormatError. The fixtures deal a real game, GetSyncString
 * writes it, a test keeps or edits the text, and the VantelManager constructor reads it. Reading
 * is judged largely by writing again: equal text means that nothing the text carries was lost,
 * while direct getters cover what is rebuilt from it. The fixtures reseed through Utils::Seed
 * until a deal fits, so the edits can rely on a known layout. TextWriter is tested alone at the
 * end.
 */
#include "DamagedSyncStrings.h"
#include "ModelTestSupport.h"

#include "model/ModelErrors.h"
#include "model/TextWriter.h"
#include "model/VantelManager.h"

#include <algorithm>
#include <climits>
#include <numeric>

using namespace ModelTest;

namespace {

// Fixture for games of the "seven" variant in a known state. The tests below search for literal
// pieces of the string it gives, so a change to the names, credits, bet or first card here must be
// carried into their expected texts.
class SyncStringTest : public SeededTest {
protected:
    // The first "seven" deal, seat 0 holding the first card and having laid
    // it the way the turn states do (the turn is not yet passed on).
    std::unique_ptr<VantelManager> AfterFirstCard() {
        // There is no upper limit: seeds are tried from 1 upwards until the deal gives card 5 to
        // seat 0. Setting the seed before the manager is created ties the deal to the seed and not
        // to tests run earlier.
        for (std::uint32_t seed = 1;; ++seed) {
            Utils::Seed(seed);
            auto manager = VantelManager::CreateVariant("seven");
            manager->SetNames({"Ann,Bob,Cid,Dee"});
            manager->SetCredits(500);
            manager->SetBet(50);
            manager->Initialization();
            manager->InitBank();
            if (manager->FindFirstPlayer() != 0) {
                continue;
            }
            // Pull takes card 5 out of the hand and Run lays it, so the card is in one place only.
            // The turn stays with seat 0, which is why the tests find "#0#" after the hands.
            manager->Players().SetCurrentId(0);
            manager->Field().Run(manager->MainPlayer().Pull(5));
            return manager;
        }
    }

    // Builds the hands section independently of the writer: a comma after each id, the last one
    // included, and a bar between seats but not before the first. An empty hand would leave
    // nothing between its bars.
    static std::string HandsOf(const VantelManager& manager) {
        std::string text;
        for (int seat = 0; seat < 4; ++seat) {
            text += seat > 0 ? "|" : "";
            for (const CardPtr& card : manager.Players().Item(seat).Collection()) {
                text += std::to_string(card->Id()) + ",";
            }
        }
        return text;
    }
};

TEST_F(SyncStringTest, WriterFormatAfterTheFirstCard) {
    const auto manager = AfterFirstCard();
    // Each of the four seats paid the bet of 50 out of 500, which leaves 450 a seat and 4 * 50 =
    // 200 in the bank. The row section "5,|||" holds card 5 in the first row and three empty rows,
    // and the closing 1 is the single card laid so far.
    EXPECT_EQ(manager->GetSyncString(),
              "4,52,1,-1,0,200,50,7#5,0,5#5,|||#" + HandsOf(*manager) + "#0#450,Ann|450,Bob|450,Cid|450,Dee#seven#1");
}

TEST_F(SyncStringTest, AnEmptyTableIsThreeBars) {
    auto manager = VantelManager::CreateVariant("nine");
    manager->SetCredits(500);
    manager->Initialization();
    const std::string text = manager->GetSyncString();
    // The first card has its own section even before it is laid, so a reader can tell which card
    // must open. Three bars part four empty rows.
    EXPECT_NE(text.find("#3,0,7#|||#"), std::string::npos) << text;
    EXPECT_EQ(VantelManager(text).GetSyncString(), text);
}

TEST_F(SyncStringTest, ReadingRestoresEveryFieldAndTheTable) {
    // AfterFirstCard leaves the turn with the seat that has just laid, so the turn must be passed
    // on before play goes on.
    auto manager = AfterFirstCard();
    // Play on a little so rows have fronts and backs.
    manager->Players().NextPlayer();
    // Twelve turns are three for each of the four seats. With 13 cards dealt to a seat, nobody can
    // run out, so the string is taken in the middle of a deal.
    for (int i = 0; i < 12; ++i) {
        if (manager->CheckAvailable()) {
            manager->AutoRun();
        } else {
            manager->PayPass();
        }
    }
    manager->SetMyName("Me");
    const std::string text = manager->GetSyncString();
    const VantelManager restored(text);
    // Equal text alone would miss a value that reading puts in the wrong place and writing takes
    // from there again, so the getters are compared with the first game as well.
    EXPECT_EQ(restored.GetSyncString(), text);
    EXPECT_EQ(restored.CodeGame(), 7);
    EXPECT_EQ(restored.NameGame(), "seven");
    EXPECT_EQ(restored.CreditBank(), manager->CreditBank());
    EXPECT_EQ(restored.Players().Index(), manager->Players().Index());
    EXPECT_EQ(restored.MainPlayer().Name(), "Me");
    EXPECT_EQ(restored.Field().CountRun(), manager->Field().CountRun());
    // The string has no section for the cards that can be laid or for the empty places. These two
    // comparisons show that reading brings them back in line with the rows.
    EXPECT_EQ(Ids(restored.Field().GetAvailable()), Ids(manager->Field().GetAvailable()));
    EXPECT_EQ(Ids(restored.Field().GetEmpty()), Ids(manager->Field().GetEmpty()));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(RowIds(restored.Field().Field()[static_cast<std::size_t>(row)]),
                  RowIds(manager->Field().Field()[static_cast<std::size_t>(row)]));
    }
    // 52 cards among four seats leave no remainder, so once hands and rows are filled the deck
    // must be empty.
    EXPECT_EQ(restored.Deck().Count(), 0);
    EXPECT_EQ(restored.FirstCard()->Id(), 5);
}

// Three seats get 17 cards each, 51 of the 52, which leaves one. No section lists the deck, so the
// reader has to find that card as the id that is in no hand and no row.
TEST_F(SyncStringTest, CardsLeftOverStayInTheDeck) {
    VantelManager manager(7, Card::Create(5, 0, 5), 52, 3);
    manager.SetCredits(500);
    manager.Initialization();
    ASSERT_EQ(manager.Deck().Count(), 1);
    const int left = manager.Deck().Collection().front()->Id();
    const VantelManager restored(manager.GetSyncString());
    ASSERT_EQ(restored.Deck().Count(), 1);
    EXPECT_EQ(restored.Deck().Collection().front()->Id(), left);
    EXPECT_EQ(restored.GetSyncString(), manager.GetSyncString());
}

// Each case spoils the string of a valid game. The unchanged string is read first, since otherwise
// a reader that refused everything would pass.
TEST_F(SyncStringTest, MalformedStringsFailWithAClearMessage) {
    const std::string good = AfterFirstCard()->GetSyncString();
    ASSERT_NO_THROW(VantelManager{good});
    // Cuts out the hands section: it starts after the four characters "|||#" and ends before the
    // "#0#" that carries the turn. Cases that rebuild the string put it between head and tail.
    const std::string hands = good.substr(good.find("|||#") + 4, good.find("#0#") - good.find("|||#") - 4);
    // Changes the first match only, in a copy of the good string. The expectation names a pattern
    // that no longer occurs; without it, replacing at npos would only throw out_of_range.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string tail = "#0#450,Ann|450,Bob|450,Cid|450,Dee#seven#1";
    const std::string head = "4,52,1,-1,0,200,50,7#5,0,5#";
    // Some cases rest on arithmetic. With 13 cards a suit, id 31 is in suit 2 (31 / 13), so it
    // cannot lie in the fourth row, and id 18 is in suit 1, so it fits its row but leaves the
    // first card unlaid. The credits must total 4 * 500 = 2000: 4 * 450 + 200 does, while a bank
    // of 250 gives 2050. Two seats with 2147483647 each have a sum beyond 32 bits, so adding them
    // must not wrap round to an accepted total.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty text", ""},
        {"seven sections", good.substr(0, good.rfind('#'))},
        {"nine sections", good + "#1"},
        {"seven counts", replace("4,52,1,-1,0,200,50,7#", "4,52,1,-1,0,200,50#")},
        {"nine counts", replace("4,52,1,-1,0,200,50,7#", "4,52,1,-1,0,200,50,7,1#")},
        {"not an integer", replace("200,50", "2x0,50")},
        {"plus sign", replace("200,50", "+200,50")},
        {"empty value", replace("200,50", ",50")},
        {"above 32 bits", replace("200,50", "2147483648,50")},
        {"below 32 bits", replace("200,50", "-2147483649,50")},
        {"five seats", replace("4,52,", "5,52,")},
        {"no seats", replace("4,52,", "0,52,")},
        {"huge seat count", replace("4,52,", "2147483647,52,")},
        {"deck too big", replace("4,52,", "4,60,")},
        {"negative deck", replace("4,52,", "4,-4,")},
        {"winner out of range", replace(",-1,0,", ",4,0,")},
        {"player out of range", replace(",-1,0,", ",-1,-1,")},
        {"first card not in deck", replace("#5,0,5#", "#5,1,5#")},
        {"first card id beyond deck", replace("#5,0,5#", "#60,0,5#")},
        {"two first-card values", replace("#5,0,5#", "#5,0#")},
        {"three row parts", replace("#5,|||#", "#5,||#")},
        {"five row parts", replace("#5,|||#", "#5,||||#")},
        {"row id not a number", replace("#5,|||#", "#5,x,|||#")},
        {"row id beyond deck", replace("#5,|||#", "#5,|||99,#")},
        {"row of the wrong suit", replace("#5,|||#", "#5,|||31,#")},
        {"table without first card", head + "|18,||#" + hands + tail},
        {"card on table twice", replace("#5,|||#", "#5,|||5,#")},
        {"three hand parts", head + "5,|||#" + hands.substr(0, hands.rfind('|')) + tail},
        {"turn out of range", replace("#0#450", "#4#450")},
        {"turn not a number", replace("#0#450", "##450")},
        {"three seat parts", replace("|450,Dee", "")},
        {"seat without name part", replace("450,Dee", "450")},
        {"credits not a number", replace("450,Dee", "lots,Dee")},
        {"count run differs", good.substr(0, good.size() - 1) + "2"},
        {"count run not a number", good.substr(0, good.size() - 1) + "one"},
        // Credits only move between the seats and the bank: 500 a seat in all.
        {"a seat with credits play cannot produce", replace("450,Ann", "100000,Ann")},
        {"a bank that does not add up", replace(",200,50,", ",250,50,")},
        {"credits near the 32-bit limits", replace("450,Ann|450,Bob", "2147483647,Ann|2147483647,Bob")},
    };
    // A string that is read is recorded as a failure and the loop goes on, so one run reports all
    // the wrongly accepted cases. An exception of another type is not caught here and ends the
    // test as failed.
    for (const auto& [name, text] : cases) {
        try {
            VantelManager restored(text);
            ADD_FAILURE() << name << " was read: " << text;
        } catch (const FormatError& error) {
            // rfind with position 0 can match only at the very start, so this demands that the
            // message begins with "Error: ".
            EXPECT_EQ(std::string(error.what()).rfind("Error: ", 0), 0U) << name << ": " << error.what();
        }
    }
}

// The counterpart of the refused credit cases: uneven and even negative credits are valid as long
// as the total holds.
TEST_F(SyncStringTest, CreditsMovedBetweenSeatsAndBankReadWhenTheyAddUp) {
    const std::string good = AfterFirstCard()->GetSyncString();
    std::string moved = good;
    // Seat 0 paid two passes and seat 3 won an earlier deal's bank of 300; one seat below zero.
    const std::string seats = "#0#450,Ann|450,Bob|450,Cid|450,Dee#";
    // -50 + 450 + 300 + 1000 is 1700 in the seats. The next line raises the bank from 200 to 300,
    // which brings the total back to 2000; with either edit alone the sum would be wrong.
    moved.replace(moved.find(seats), seats.size(), "#0#-50,Ann|450,Bob|300,Cid|1000,Dee#");
    moved.replace(0, moved.find('#'), "4,52,1,-1,0,300,50,7");
    const VantelManager restored(moved);
    EXPECT_EQ(restored.Players().Item(0).Credits(), -50);
    EXPECT_EQ(restored.CreditBank(), 300);
    EXPECT_EQ(restored.GetSyncString(), moved);
}

TEST_F(SyncStringTest, UnknownOrRepeatedCardIdsFailInsteadOfLeavingEmptyEntries) {
    auto manager = AfterFirstCard();
    const std::string good = manager->GetSyncString();
    // The card comes from seat 1 and is inserted below at the front of seat 0's hand, so that it
    // stands in two hands.
    const int handCard = manager->Players().Item(1).Collection().front()->Id();
    const std::string handIds = std::to_string(handCard) + ",";
    // Card 5 already lies in the first row. The insertion point, just past "|||#", is the start of
    // seat 0's hand.
    const std::string onTableTwice = [&] {
        std::string text = good;
        const auto hands = text.find("|||#") + 4;
        return text.insert(hands, "5,");
    }();
    const std::string inTwoHands = [&] {
        std::string text = good;
        const auto hands = text.find("|||#") + 4;
        return text.insert(hands, handIds);
    }();
    // Ids run from 0 to 51, so 52 is the first one outside the deck.
    const std::string notInDeck = [&] {
        std::string text = good;
        const auto hands = text.find("|||#") + 4;
        return text.insert(hands, "52,");
    }();
    // All three must give the same message, since in each case the card asked for cannot be taken
    // from the deck: it has gone already or was never there.
    for (const std::string& text : {onTableTwice, inTwoHands, notInDeck}) {
        try {
            VantelManager restored(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("is not in the deck or appears twice"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(SyncStringTest, NamesWithSeparatorsStillReadBack) {
    auto manager = AfterFirstCard();
    // The name contains all three separators. Left as they are, they would split the string into
    // extra sections and parts, so each comes back as a space.
    manager->SetMyName("Ann|Lee#1,2");
    const std::string text = manager->GetSyncString();
    const VantelManager restored(text);
    EXPECT_EQ(restored.MainPlayer().Name(), "Ann Lee 1 2");
    EXPECT_EQ(restored.GetSyncString(), text);
}

}  // namespace

// Damaged strings of real games, both variants: one character changed,
// dropped or added, or two swapped. The reader refuses with a FormatError
// or gives a whole game: every card of the deck exactly once among the
// deck, the rows and the hands, and a string that reads back as itself.
TEST_F(SyncStringTest, DamagedStringsFailClearlyOrReadAsAWholeGame) {
    // Both outcomes are counted, because a reader that refused everything would never reach the
    // checks on a whole game.
    int accepted = 0;
    int refused = 0;
    for (const std::string& text : DamagedSyncStrings()) {
        std::unique_ptr<VantelManager> restored;
        try {
            restored = std::make_unique<VantelManager>(text);
        } catch (const FormatError& error) {
            ++refused;
            EXPECT_EQ(std::string(error.what()).rfind("Error: ", 0), 0U) << error.what();
            continue;
        } catch (const std::exception& error) {
            // An exception of another type means that damage got past the reader's own checks, so
            // it counts as a failure, not as a refusal.
            ADD_FAILURE() << "not a FormatError for " << text << ": " << error.what();
            continue;
        }
        ++accepted;
        // Gathers the ids from the three places a card can be. Sorted, they must equal 0, 1, 2 and
        // so on, which shows a missing card and a doubled one alike.
        std::vector<int> ids;
        for (const CardPtr& card : restored->Deck().Collection()) {
            ids.push_back(card->Id());
        }
        for (const auto& row : restored->Field().Field()) {
            for (const CardPtr& card : row) {
                ids.push_back(card->Id());
            }
        }
        for (const Player& player : restored->Players()) {
            for (const CardPtr& card : player.Collection()) {
                ids.push_back(card->Id());
            }
        }
        std::sort(ids.begin(), ids.end());
        // The integer division rounds the deck down to four equal suits: 52 gives 52, and a count
        // of 54 would also give 13 * 4 = 52.
        std::vector<int> all(static_cast<std::size_t>(restored->CountInDeck() / 4 * 4));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(ids, all) << text;
        const std::string written = restored->GetSyncString();
        // The damaged text is not required to come back unchanged. What must be stable is the
        // string written from the game that was read.
        EXPECT_EQ(VantelManager(written).GetSyncString(), written) << text;
    }
    EXPECT_GT(accepted, 0);  // the damage reaches both outcomes
    EXPECT_GT(refused, 0);
}

// The reader is written for speed; what it accepts and refuses, and every
// message it refuses with, stay what they were: the verdicts over the
// damaged strings above are pinned by their digest (taken with the reader
// before it was made faster). A deliberate change of a message or of what
// is accepted changes the digest: check the new verdicts, then pin it anew.
TEST_F(SyncStringTest, DamagedStringsKeepTheVerdictsTheyHadBefore) {
    const std::vector<std::string> texts = DamagedSyncStrings();
    // Stops before the digest if the number of strings has changed, so that a different input is
    // not taken for a different verdict.
    ASSERT_EQ(texts.size(), 3400U);
    EXPECT_EQ(VerdictDigest(texts), 0xd947fba3bd59fb18ULL);
}

// Above "Relaxed" the string carries a ninth section: the level and the
// deal's record, which a resumed game needs to play as it would have.
class SyncRobotsTest : public SeededTest {
protected:
    // A "seven" deal played some turns in, with at least one pass recorded.
    static std::unique_ptr<VantelManager> MidDeal(RobotLevel level) {
        // Deals are replayed from seed 1 upwards until one has a pass and is still running after
        // the turns below.
        for (std::uint32_t seed = 1;; ++seed) {
            Utils::Seed(seed);
            auto manager = VantelManager::CreateVariant("seven");
            manager->SetNames({"Ann,Bob,Cid,Dee"});
            manager->SetLevel(level);
            manager->SetCredits(500);
            manager->SetBet(50);
            manager->Initialization();
            manager->InitBank();
            manager->Players().SetCurrentId(manager->FindFirstPlayer());
            // The seat is noted before the card is laid, because the play is recorded afterwards
            // under the seat that made it. The loop below does the same, since AutoRun moves the
            // turn on.
            const int opener = manager->Players().Index();
            manager->FirstRun();
            manager->NotePlays(opener);
            bool passed = false;
            for (int turn = 0; turn < 24 && !manager->CheckGameOver(); ++turn) {
                const int seat = manager->Players().Index();
                if (manager->CheckAvailable()) {
                    manager->AutoRun();  // lays the card and passes the turn
                    manager->NotePlays(seat);
                } else {
                    manager->NotePass(seat);
                    manager->PayPass();
                    passed = true;
                }
            }
            // Without a pass, comparing PassLacks after reading would prove little, as it is the
            // passes that show which cards a seat lacks.
            if (passed && !manager->CheckGameOver()) {
                return manager;
            }
        }
    }
};

TEST_F(SyncRobotsTest, ARelaxedGameWritesTheEightSectionsAlone) {
    const auto manager = MidDeal(RobotLevel::Relaxed);
    const std::string text = manager->GetSyncString();
    // Seven separators part eight sections, so there is no ninth, not even an empty one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 7) << text;
    // With no ninth section to read, the level has to come back as Relaxed.
    const VantelManager back(text);
    EXPECT_EQ(back.Level(), RobotLevel::Relaxed);
    EXPECT_TRUE(back.History().empty()) << "nothing of the record is kept";
    EXPECT_EQ(back.GetSyncString(), text);
}

TEST_F(SyncRobotsTest, AboveRelaxedTheLevelAndTheRecordReadBack) {
    for (RobotLevel level : {RobotLevel::Sharp, RobotLevel::Master}) {
        const auto manager = MidDeal(level);
        const std::string text = manager->GetSyncString();
        const std::string section = text.substr(text.rfind('#') + 1);
        // The ninth section starts with the level's code, a single digit at these levels, and a
        // bar; the record follows.
        EXPECT_EQ(section.substr(0, 2), std::to_string(RobotLevelCode(level)) + "|") << text;
        const VantelManager back(text);
        EXPECT_EQ(back.Level(), level);
        EXPECT_EQ(back.History(), manager->History());
        // The lacks have no place of their own in the string, so equal values here show that they
        // follow from the record that was read.
        EXPECT_EQ(back.PassLacks(), manager->PassLacks());
        EXPECT_EQ(back.GetSyncString(), text);
        // The eight sections before it are those a "Relaxed" game writes.
        manager->SetLevel(RobotLevel::Relaxed);
        // Lowering the level of the same game removes the ninth section and must leave the text
        // before it untouched.
        EXPECT_EQ(text.substr(0, text.rfind('#')), manager->GetSyncString());
    }
}

TEST_F(SyncRobotsTest, AMalformedRobotSectionFailsToRead) {
    const auto manager = MidDeal(RobotLevel::Sharp);
    const std::string text = manager->GetSyncString();
    // The head keeps its closing separator, so a replacement section can be appended directly. The
    // record is what follows the first bar after that separator, without the level.
    const std::string head = text.substr(0, text.rfind('#') + 1);
    const std::string record = text.substr(text.find('|', text.rfind('#')) + 1);
    // The record is made of pairs, a seat and its card, so one more value leaves a seat without a
    // card. An empty record is well formed but cannot explain the cards already on the table.
    const struct {
        const char* what;
        std::string section;
    } cases[] = {
        {"an unknown level", "3|" + record},
        {"no record part", "1"},
        {"an odd number of values", "1|" + record + "7,"},
        {"a record that does not match the table", "1|"},
        {"a value that is not a number", "1|x," + record},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(VantelManager(head + c.section), FormatError) << c.what;
    }
    // The string has nine sections already, so one more, though shaped like a robot section, must
    // be refused.
    EXPECT_THROW(VantelManager(text + "#1|"), FormatError) << "ten sections";
}

TEST(TextWriterTest, WritesEveryNumberAsToStringDoesAndGrowsPastItsGuess) {
    // The values sit where the number of digits or the sign changes, such as 9 and 10 or 99 and
    // 100. INT_MIN is there because its positive counterpart does not fit in an int, so a writer
    // cannot simply negate it.
    const std::vector<int> values = {INT_MIN, -100, -10, -9, -1, 0, 1, 9, 10, 51, 99, 100, 999, 123456, INT_MAX};
    TextWriter writer(1);  // far too short a guess: the buffer must grow
    std::string expected;
    for (int value : values) {
        writer.Int(value);
        writer.Char(',');
        expected += std::to_string(value) + ",";
    }
    writer.Text("a name that does not fit either");
    expected += "a name that does not fit either";
    EXPECT_EQ(writer.Take(), expected);
}
