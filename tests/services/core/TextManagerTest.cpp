/*
 * Checks the text table and the named texts filled from it, with language files served from a map
 * in memory. A test stores a file under a key such as "Languages/test.txt", loads it by the bare
 * name "test" and compares lookups. The fixture also records each log line with a level prefix, so
 * tests can check what was reported and how often. Loader, log sink, table and named texts are
 * shared by the whole process, so the fixture resets table and texts around each test and puts
 * loader and sink back.
 */
#include "services/core/GameTexts.h"
#include "services/core/ServiceLog.h"
#include "services/core/TextManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Serves language files from memory and records the log.
struct TextFixture : ::testing::Test {
    std::map<std::string, std::string> files;
    std::vector<std::string> log;
    TextManager::ResourceLoader previousLoader;
    ServiceLog::Sink previousSink;

    void SetUp() override {
        TextManager::Reset();
        GameTexts::Clear();
        // Reads `files` at the time of the call, so a test can add entries after SetUp. An empty
        // optional stands for a file that does not exist.
        previousLoader = TextManager::SetResourceLoader([this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
        previousSink = ServiceLog::SetSink([this](ServiceLogLevel level, const std::string& line) {
            log.push_back((level == ServiceLogLevel::Error ? "E " : "I ") + line);
        });
    }
    void TearDown() override {
        // Loader and sink both hold a pointer to this fixture, so they have to be replaced before
        // it is destroyed.
        TextManager::SetResourceLoader(std::move(previousLoader));
        ServiceLog::SetSink(std::move(previousSink));
        TextManager::Reset();
        GameTexts::Clear();
    }
};

TEST_F(TextFixture, ReadsPairsInEitherOrderAndLaterEntriesWin) {
    // A pair is stored as soon as an id and a text are both known, whichever came first:
    // "Backwards" waits for the id "reversed" on the next line. Some lines end in "\r\n" to show
    // that the carriage return does not end up in the text.
    files["Languages/test.txt"] =
        "# a comment\n"
        "msgid \"textRules\"\n"
        "msgstr \"First line.##Second line.\"\n"
        "\n"
        "msgstr \"Backwards\"\r\n"
        "msgid \"reversed\"\r\n"
        "msgid \"dup\"\n"
        "msgstr \"old\"\n"
        "msgid \"dup\"\n"
        "msgstr \"new\"\n"
        "msgid \"empty\"\n"
        "msgstr \"\"\n"
        "msgid \"raw\"\n"
        "msgstr \"a \\\"quoted\\\" \\n word\"\n"
        "msgid \"replaced\"\n"
        "msgid \"second\"\n"
        "msgstr \"for second\"\n";
    ASSERT_TRUE(TextManager::LoadLanguage("test"));
    EXPECT_EQ(TextManager::GetString("textRules"), "First line.\nSecond line.");
    EXPECT_EQ(TextManager::GetString("reversed"), "Backwards");
    EXPECT_EQ(TextManager::GetString("dup"), "new");
    EXPECT_EQ(TextManager::GetString("empty"), "empty") << "an empty translation shows the id";
    EXPECT_EQ(TextManager::GetString("missing"), "missing");
    EXPECT_EQ(TextManager::GetString("raw"), "a \\\"quoted\\\" \\n word") << "no escapes are interpreted";
    EXPECT_EQ(TextManager::GetString("second"), "for second");
    EXPECT_EQ(TextManager::GetString("replaced"), "replaced") << "a second id before the text replaces the first";
    // The whole log is compared, so the error lines follow the order of the lookups above: empty,
    // missing, replaced. Moving one of those lookups changes this list.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "I [TextManager] loading: Languages/test.txt", "E [TextManager] no test text for empty",
                       "E [TextManager] no test text for missing", "E [TextManager] no test text for replaced"}));
}

TEST_F(TextFixture, AnIdTheLanguageLacksShowsTheFallbackTextAndIsLoggedOnce) {
    files["Languages/english.txt"] = "msgid \"a\"\nmsgstr \"A\"\nmsgid \"b\"\nmsgstr \"B##b\"\n";
    files["Languages/german.txt"] = "msgid \"a\"\nmsgstr \"Ä\"\nmsgid \"b\"\nmsgstr \"\"\n";
    ASSERT_TRUE(TextManager::LoadFallback("english"));
    ASSERT_TRUE(TextManager::LoadLanguage("german"));
    EXPECT_EQ(TextManager::Language(), "german");
    // Drops the lines written by the two loads, so that the comparison below sees only what the
    // lookups report.
    log.clear();
    EXPECT_EQ(TextManager::GetString("a"), "Ä");
    EXPECT_EQ(TextManager::GetString("b"), "B\nb") << "an empty text counts as missing";
    EXPECT_EQ(TextManager::GetString("b"), "B\nb");
    EXPECT_EQ(TextManager::GetString("c"), "c") << "neither table has it";
    EXPECT_EQ(TextManager::GetString("c"), "c");
    // Four failed lookups give two lines, one for each id. "b" is reported although the fallback
    // had a text for it.
    EXPECT_EQ(log, (std::vector<std::string>{"E [TextManager] no german text for b",
                                             "E [TextManager] no german text for c"}));
    // Loading the same language again also forgets which ids were already reported.
    ASSERT_TRUE(TextManager::LoadLanguage("german"));
    TextManager::GetString("b");
    EXPECT_EQ(log.back(), "E [TextManager] no german text for b") << "a new load reports again";
    EXPECT_FALSE(TextManager::LoadFallback("klingon"));
    EXPECT_EQ(TextManager::GetString("b"), "B\nb") << "a missing fallback file keeps the old fallback";
}

TEST_F(TextFixture, LinesAreCutByPositionWhateverTheirLastCharacter) {
    // The last character is dropped without looking at it: `msgstr "xyz!` loses the "!" that
    // stands where the closing quote would be and gives "xyz". The next id line has nothing after
    // its opening quote.
    files["Languages/cut.txt"] = "msgid \"a\"\nmsgstr \"xyz!\nmsgid \"\nmsgstr \"short\"\n";
    ASSERT_TRUE(TextManager::LoadLanguage("cut"));
    EXPECT_EQ(TextManager::GetString("a"), "xyz");
    EXPECT_EQ(TextManager::GetString(""), "short") << "a bare `msgid \"` gives the empty id";
}

TEST_F(TextFixture, WithoutATableLookupsReturnTheIdWithLineBreaks) {
    EXPECT_FALSE(TextManager::HasTable());
    // Pairs of "#" are replaced from left to right: "####" gives two breaks, and "###" gives one
    // break and a "#" left over.
    EXPECT_EQ(TextManager::GetString("a##b####c"), "a\nb\n\nc");
    EXPECT_EQ(TextManager::GetString("x###y"), "x\n#y");
}

TEST_F(TextFixture, AMissingFileIsLoggedAndKeepsTheTable) {
    files["Languages/english.txt"] = "msgid \"hello\"\nmsgstr \"Hello\"\n";
    ASSERT_TRUE(TextManager::LoadLanguage("english"));
    EXPECT_FALSE(TextManager::LoadLanguage("klingon"));
    EXPECT_EQ(TextManager::GetString("hello"), "Hello");
    EXPECT_EQ(log.back(), "E [TextManager] Languages/klingon.txt file not found.");
    // Both failed loads return false but leave different states: an unknown name keeps the old
    // table, while no name at all removes it.
    EXPECT_FALSE(TextManager::LoadLanguage(std::nullopt));
    EXPECT_EQ(TextManager::GetString("hello"), "hello") << "no file name drops the table";
}

TEST_F(TextFixture, ALoadReplacesTheWholeTable) {
    files["Languages/one.txt"] = "msgid \"a\"\nmsgstr \"A\"\n";
    files["Languages/two.txt"] = "msgid \"b\"\nmsgstr \"B\"\n";
    ASSERT_TRUE(TextManager::LoadLanguage("one"));
    ASSERT_TRUE(TextManager::LoadLanguage("two"));
    EXPECT_EQ(TextManager::GetString("a"), "a");
    EXPECT_EQ(TextManager::GetString("b"), "B");
}

TEST_F(TextFixture, NamedTextsFillOnlyWhatIsStillEmpty) {
    files["Languages/english.txt"] =
        "msgid \"textRules\"\nmsgstr \"Rules##here\"\nmsgid \"textMusicOn\"\nmsgstr \"Music: on\"\n";
    ASSERT_TRUE(TextManager::LoadLanguage("english"));
    // Set before the fill to show that a text which is not empty stays. Changing the language
    // therefore needs a Clear before the next fill.
    GameTexts::textMusicOn = "kept";
    GameTexts::FillFromTextManager();
    EXPECT_EQ(GameTexts::textRules, "Rules\nhere");
    EXPECT_EQ(GameTexts::textMusicOn, "kept");
    EXPECT_EQ(GameTexts::textWaitOpponent, "textWaitOpponent") << "an id the file lacks shows the id";
    size_t count = 0;
    GameTexts::Fields(count);
    // Has to be changed whenever a named text is added or removed.
    EXPECT_EQ(count, 41u);
}

}  // namespace
