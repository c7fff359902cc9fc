// The game record's text form: what the writer writes reads back the same,
// and the reader refuses every damaged text with a message naming the first
// bad field or move, without throwing.

#include "model/GameRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VantelConsole;

namespace {

// Sets values that strain the text form: a seed above 2147483647, which a signed 32-bit number
// cannot hold, a ticket with punctuation, and a move list mixing cards, a pass and leaving.
GameRecord Sample() {
    GameRecord record;
    record.variant = "seven";
    record.seed = 3141592653U;
    record.level = RobotLevel::Sharp;
    record.number = 12;
    record.ticket = "AbC-9_x.~";
    record.moves = {GameMove::Play(5), GameMove::Play(18), GameMove::PassTurn(), GameMove::Play(51),
                    GameMove::LeaveGame()};
    record.credits = 0;
    return record;
}

TEST(GameRecordText, WritesTheDocumentedForm) {
    // Semicolons separate version, variant, seed, level, game number, entry, ticket, moves,
    // credits and the closing word. Level Sharp is written as 1 and an entry that is no restart as
    // "s". Among the moves a number is a card id, "p" a pass and "x" leaving the game.
    EXPECT_EQ(WriteGameRecord(Sample()), "G1;seven;3141592653;1;12;s;AbC-9_x.~;5,18,p,51,x;0;end");
}

TEST(GameRecordText, EveryRecordReadsBackAsWritten) {
    std::vector<GameRecord> records;
    records.push_back(Sample());
    GameRecord bare;  // no ticket, no moves, a restart, a negative result
    bare.variant = "nine";
    bare.seed = 0;
    bare.level = RobotLevel::Master;
    bare.number = 2147483647;
    bare.restarted = true;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be formed by negating that literal. Together with the number 2147483647 and the seed
    // 4294967295 below, it tests the limits of the 32-bit fields.
    bare.credits = -2147483647 - 1;
    records.push_back(bare);
    GameRecord ticketOnly = bare;
    ticketOnly.ticket = "t";
    // Card 35 is the last id of the 36-card deck used by "nine".
    ticketOnly.moves = {GameMove::Play(35)};
    ticketOnly.seed = 4294967295U;
    records.push_back(ticketOnly);
    for (const GameRecord& record : records) {
        const std::string text = WriteGameRecord(record);
        const GameRecordRead read = ReadGameRecord(text);
        // This must stop the test on failure, because the record is dereferenced below.
        ASSERT_TRUE(read.record.has_value()) << text << ": " << read.error;
        EXPECT_TRUE(read.error.empty());
        EXPECT_EQ(*read.record, record) << text;
    }
}

TEST(GameRecordText, RefusesEachDamageNamingTheFirstBadFieldOrMove) {
    struct Case {
        std::string text;
        std::string error;  // a part of the message
    };
    // Numbers have one accepted spelling, so "007", "+4" and "-0" are refused along with values
    // one past the limit, such as 4294967296. Moves are counted from 1, and a card id is checked
    // against the variant's deck: 51 is the highest for "seven", 35 for "nine". A field that is
    // empty because the text stops there counts as cut off. The last text is also incomplete, but
    // its length is reported first.
    const std::vector<Case> cases = {
        {"", "does not start with \"G<version>\""},
        {"X1;seven;1;0;1;s;;5;500;end", "does not start with"},
        {"G2;seven;1;0;1;s;;5;500;end", "version: 2 is not a version this reader knows"},
        {"Gx;seven;1;0;1;s;;5;500;end", "version: 'Gx'"},
        {"G1;eight;1;0;1;s;;5;500;end", "variant: 'eight'"},
        {"G1;seven;-1;0;1;s;;5;500;end", "seed: '-1'"},
        {"G1;seven;4294967296;0;1;s;;5;500;end", "seed: '4294967296'"},
        {"G1;seven;007;0;1;s;;5;500;end", "seed: '007'"},
        {"G1;seven;1;3;1;s;;5;500;end", "level: '3'"},
        {"G1;seven;1;0;0;s;;5;500;end", "game number: '0'"},
        {"G1;seven;1;0;+4;s;;5;500;end", "game number: '+4'"},
        {"G1;seven;1;0;1;q;;5;500;end", "entry: 'q'"},
        {"G1;seven;1;0;1;s;a b;5;500;end", "ticket: 'a b' holds a character"},
        {"G1;seven;1;0;1;s;" + std::string(201, 'a') + ";5;500;end", "ticket: longer than 200"},
        {"G1;seven;1;0;1;s;;5,,6;500;end", "move 2: '' is not a card Id"},
        {"G1;seven;1;0;1;s;;5,6x;500;end", "move 2: '6x' is not a card Id"},
        {"G1;seven;1;0;1;s;;5,52;500;end", "move 2: card Id 52 is not in a deck of 52"},
        {"G1;nine;1;0;1;s;;3,36;500;end", "move 2: card Id 36 is not in a deck of 36"},
        {"G1;seven;1;0;1;s;;5,x,6;0;end", "move 3: a move after leaving the game"},
        {"G1;seven;1;0;1;s;;5;5e2;end", "credits: '5e2'"},
        {"G1;seven;1;0;1;s;;5;2147483648;end", "credits: '2147483648'"},
        {"G1;seven;1;0;1;s;;5;-0;end", "credits: '-0'"},
        {"G1;seven;1;0;1;s;;5;500;en", "ends with 'en' instead of \"end\""},
        {"G1;seven;1;0;1;s;;5;500;end;", "text after the closing \"end\""},
        {"G1;seven;1;0;1;s;;5;500", "cut off: it ends before the closing \"end\""},
        {"G1;seven;1;0;1;s;;5", "cut off: it ends before the credits"},
        {"G1;seven;1;0;1;s;;5;", "cut off: it ends before the credits"},
        {"G1;seven;1;0;1;s;", "cut off: it ends before the ticket"},
        {"G1;seven", "cut off: it ends before the seed"},
        {"G1;seven;1;0;1;s;;" + std::string(140000, '5'), "characters long, more than"},
    };
    for (const Case& c : cases) {
        const GameRecordRead read = ReadGameRecord(c.text);
        EXPECT_FALSE(read.record.has_value()) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos)
            << "text: " << c.text.substr(0, 80) << "\nerror: " << read.error << "\nexpected: " << c.error;
    }
}

TEST(GameRecordText, EveryCutOffRecordIsRefused) {
    const std::string text = WriteGameRecord(Sample());
    // The loop stops one short of the full text, so it tries each proper prefix, from the empty
    // one to the one ending in "en". The closing word makes this possible: without it, credits of
    // 500 cut down to 50 would still read as a complete record.
    for (std::size_t length = 0; length < text.size(); ++length) {
        const GameRecordRead read = ReadGameRecord(std::string_view(text).substr(0, length));
        EXPECT_FALSE(read.record.has_value()) << text.substr(0, length);
        EXPECT_FALSE(read.error.empty());
        // A cut right after a separator leaves an empty last field: still a cut.
        if (length > 0 && text[length - 1] == ';') {
            EXPECT_NE(read.error.find("cut off"), std::string::npos) << text.substr(0, length) << ": " << read.error;
        }
    }
}

TEST(GameRecordText, RefusesMoreMovesThanAnyGameNeeds) {
    std::string moves = "5";
    // One card plus MaxMoves passes is one move over the limit, 20001 in all. At two characters
    // per pass the moves take about 40000 characters, well below the 140000 used above to trigger
    // the length refusal, so the count of moves is what gets reported.
    for (std::size_t i = 1; i <= GameRecord::MaxMoves; ++i) moves += ",p";
    const GameRecordRead read = ReadGameRecord("G1;seven;1;0;1;s;;" + moves + ";0;end");
    EXPECT_FALSE(read.record.has_value());
    EXPECT_NE(read.error.find("more than 20000 moves"), std::string::npos) << read.error;
}

}  // namespace
