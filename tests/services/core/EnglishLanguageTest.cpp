// The shipped English language file: every named text is there, readable and
// in the shape its users expect.

#include "services/core/GameTexts.h"
#include "services/core/ServiceLog.h"
#include "services/core/TextManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty piece in the middle is kept, one after a trailing separator is not: "a;;b" gives three
// pieces, "a;b;" gives two.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) out.push_back(piece);
    return out;
}

struct EnglishFixture : ::testing::Test {
    // The loader in place before the test, kept so that TearDown can put it back for tests that
    // run later in the same process.
    TextManager::ResourceLoader previous;
    void SetUp() override {
        TextManager::Reset();
        GameTexts::Clear();
        previous = TextManager::SetResourceLoader(TextManager::FileLoader(VANTEL_SOURCE_DIR "/assets"));
        // A failed assertion here makes GoogleTest skip the test body, so no test compares texts
        // that were not loaded. TearDown still runs.
        ASSERT_TRUE(TextManager::LoadLanguage("english"));
        // Has to follow the load, because it copies the texts the table holds at this moment. It
        // fills only empty texts, hence the Clear above.
        GameTexts::FillFromTextManager();
    }
    void TearDown() override {
        TextManager::SetResourceLoader(std::move(previous));
        TextManager::Reset();
        GameTexts::Clear();
    }
};

TEST_F(EnglishFixture, EveryNamedTextIsTranslated) {
    size_t count = 0;
    const GameTexts::Field* fields = GameTexts::Fields(count);
    for (size_t i = 0; i < count; ++i) {
        // A lookup that finds nothing returns the id, so a text equal to its own name means the
        // file has no entry for it.
        EXPECT_NE(*fields[i].text, fields[i].name) << fields[i].name << " is missing from english.txt";
        EXPECT_EQ(fields[i].text->find('"'), std::string::npos) << fields[i].name;
    }
}

// Sets are separated by ';' and the names in a set by ',': "A,B,C,D;E,F,G,H" is two sets of four.
TEST_F(EnglishFixture, RobotNameSetsHaveOneNameForEverySeat) {
    const auto sets = Split(GameTexts::textPlayersName, ';');
    EXPECT_GE(sets.size(), 6u);
    for (const auto& set : sets) {
        const auto names = Split(set, ',');
        ASSERT_EQ(names.size(), 4u) << set;
        std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), 4u) << set;
        for (const auto& name : names) {
            EXPECT_FALSE(name.empty()) << set;
            EXPECT_EQ(name.find(' '), std::string::npos) << set;
        }
    }
}

TEST_F(EnglishFixture, WinnerMessageAndRulesHaveTheirShape) {
    EXPECT_NE(GameTexts::textPlayerWin.find("{0}"), std::string::npos);
    EXPECT_EQ(GameTexts::textRules.find("##"), std::string::npos) << "line breaks are replaced";
    // Each "##" in the file becomes one line break, so the rules need at least eleven of them.
    EXPECT_GT(std::count(GameTexts::textRules.begin(), GameTexts::textRules.end(), '\n'), 10);
    for (const char* word : {"Seven", "Nine", "50 credits", "500", "bank", "Double click", "Drag"}) {
        EXPECT_NE(GameTexts::textRules.find(word), std::string::npos) << word;
    }
}

TEST_F(EnglishFixture, EveryEntryIsAWellFormedPairWithAUniqueId) {
    std::ifstream in(VANTEL_SOURCE_DIR "/assets/Languages/english.txt");
    ASSERT_TRUE(in);
    std::string line;
    std::set<std::string> ids;
    int pending = 0;  // +1 after an id, back to 0 after its text
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        // Blank lines were skipped above, so back() has a character to read. A trailing space or
        // carriage return after the quote fails here too.
        ASSERT_EQ(line.back(), '"') << "line " << lineNumber;
        if (line.rfind("msgid \"", 0) == 0) {
            ASSERT_EQ(pending, 0) << "line " << lineNumber << ": id without text before it";
            EXPECT_TRUE(ids.insert(line).second) << "duplicate " << line;
            pending = 1;
        } else {
            ASSERT_EQ(line.rfind("msgstr \"", 0), 0u) << "line " << lineNumber << ": " << line;
            ASSERT_EQ(pending, 1) << "line " << lineNumber << ": text without id";
            // The opening `msgstr "` takes 8 characters and the closing quote one, so a line of 9
            // holds an empty text.
            EXPECT_GT(line.size(), 9u) << "line " << lineNumber << ": empty text";
            pending = 0;
        }
    }
    // Catches a last id that has no text after it, which the checks inside the loop cannot see.
    EXPECT_EQ(pending, 0);
}

}  // namespace
