// The shipped language files: each one is read by the game's reader and by
// gettext's own checker, holds every id of the English file (and no other),
// and keeps the shape the game relies on (placeholders, robot name sets).

#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ends with a slash because the language name and ".txt" are appended to it directly.
const std::string LanguagesDir = VANTEL_SOURCE_DIR "/assets/Languages/";

// Pieces between two separators are kept even when empty, but a separator at the very end adds no
// empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) out.push_back(piece);
    return out;
}

// The ids and texts of a file as written (no "##" replaced), header left out.
std::map<std::string, std::string> Entries(const std::string& language) {
    // A file that cannot be opened gives an empty map, not an error. Callers notice through their
    // size check or through at(), which throws for an id that is not there.
    std::ifstream in(LanguagesDir + language + ".txt");
    std::map<std::string, std::string> entries;
    std::string line, id;
    while (std::getline(in, line)) {
        // The opening `msgid "` is 7 characters and the closing quote one more: `msgid "ab"` has
        // 10 characters, so substr(7, 2) gives "ab".
        if (line.rfind("msgid \"", 0) == 0) id = line.substr(7, line.size() - 8);
        // The header is left out because its id is empty. Its continuation lines start with a
        // quote and match neither prefix.
        if (line.rfind("msgstr \"", 0) == 0 && !id.empty()) entries[id] = line.substr(8, line.size() - 9);
    }
    return entries;
}

// Returns a set, so order and repeats do not count: "{1} beats {0}, {1}" gives {0} and {1}. A
// translation may therefore move its placeholders around. Only digits in braces match.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

struct LoadedLanguage : ::testing::Test {
    TextManager::ResourceLoader previous;
    // The assertion leaves only this function, not its caller. From SetUp a failure still skips
    // the test body, but a test that calls Load itself runs on. The fill keeps texts that are
    // already set, so a second language in the same test would need GameTexts::Clear() first.
    void Load(const std::string& language) {
        ASSERT_TRUE(TextManager::LoadLanguage(language));
        GameTexts::FillFromTextManager();
    }
    void SetUp() override {
        TextManager::Reset();
        GameTexts::Clear();
        previous = TextManager::SetResourceLoader(TextManager::FileLoader(VANTEL_SOURCE_DIR "/assets"));
    }
    void TearDown() override {
        TextManager::SetResourceLoader(std::move(previous));
        TextManager::Reset();
        GameTexts::Clear();
    }
};

// Uses WithParamInterface because LoadedLanguage already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
struct LanguageFile : LoadedLanguage, ::testing::WithParamInterface<const char*> {
    void SetUp() override {
        // The base has to go first: it installs the file loader that Load reads through, and its
        // Reset would drop a table loaded earlier.
        LoadedLanguage::SetUp();
        Load(GetParam());
    }
};

TEST_P(LanguageFile, TheReaderFindsEveryEnglishIdAndNoOther) {
    const auto english = Entries("english");
    const auto entries = Entries(GetParam());
    // Without this floor an unreadable English file would give an empty map, and the loops below
    // would pass without checking anything.
    ASSERT_GT(english.size(), 90u);
    for (const auto& [id, text] : english) {
        EXPECT_TRUE(entries.count(id)) << id << " is missing from " << GetParam();
        // The fixture loads no fallback language, so an id without a text comes back as itself and
        // not in English. The next check depends on that.
        const std::string shown = TextManager::GetString(id);
        EXPECT_NE(shown, id) << id << " has no text in " << GetParam();
        EXPECT_EQ(shown.find('"'), std::string::npos) << id;
    }
    for (const auto& [id, text] : entries) EXPECT_TRUE(english.count(id)) << id << " is not an id of the game";
}

TEST_P(LanguageFile, EveryNamedTextIsFilled) {
    size_t count = 0;
    const GameTexts::Field* fields = GameTexts::Fields(count);
    for (size_t i = 0; i < count; ++i) EXPECT_NE(*fields[i].text, fields[i].name) << fields[i].name;
}

TEST_P(LanguageFile, EveryTextKeepsTheEnglishPlaceholders) {
    const auto entries = Entries(GetParam());
    for (const auto& [id, text] : Entries("english")) {
        // The skip is needed, since at() below would throw for an id this language lacks.
        if (!entries.count(id)) continue;  // reported above
        EXPECT_EQ(Placeholders(entries.at(id)), Placeholders(text)) << id << " in " << GetParam();
    }
}

TEST_P(LanguageFile, RobotNameSetsHaveOneNameForEverySeat) {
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

TEST_P(LanguageFile, RulesKeepTheirSections) {
    // Taken from the raw file, because the loaded text has its "##" already turned into line
    // breaks.
    const std::string english = Entries("english").at("textRules");
    const std::string rules = Entries(GetParam()).at("textRules");
    const auto sections = [](const std::string& text) {
        // "####" is two line breaks, which is the blank line between sections. It is first turned
        // into one control character because Split takes a single character. "A####B##C####D"
        // counts as three sections.
        return Split(std::regex_replace(text, std::regex("####"), "\x1f"), '\x1f').size();
    };
    EXPECT_EQ(sections(rules), sections(english));
    EXPECT_EQ(GameTexts::textRules.find("##"), std::string::npos) << "line breaks are replaced";
}

// Every entry on one line: a msgid line, then its msgstr line, each id once.
// The header entry (empty id) is the only one with continuation lines.
TEST_P(LanguageFile, EveryEntryIsAWellFormedPairWithAUniqueId) {
    std::ifstream in(LanguagesDir + GetParam() + ".txt");
    ASSERT_TRUE(in);
    std::string line;
    std::set<std::string> ids;
    int pending = 0;  // +1 after an id, back to 0 after its text
    int lineNumber = 0;
    bool inHeader = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        ASSERT_EQ(line.back(), '"') << "line " << lineNumber;
        // Continuation lines have to be handled before the pair checks, which would reject them as
        // neither id nor text.
        if (line[0] == '"') {
            EXPECT_TRUE(inHeader) << "line " << lineNumber << ": a continuation line outside the header";
            continue;
        }
        inHeader = false;
        if (line.rfind("msgid \"", 0) == 0) {
            ASSERT_EQ(pending, 0) << "line " << lineNumber << ": id without text before it";
            EXPECT_TRUE(ids.insert(line).second) << "duplicate " << line;
            pending = 1;
        } else {
            ASSERT_EQ(line.rfind("msgstr \"", 0), 0u) << "line " << lineNumber << ": " << line;
            ASSERT_EQ(pending, 1) << "line " << lineNumber << ": text without id";
            // True only while the empty id is the sole id read so far, so the header has to be the
            // first entry. Further down, its empty text would fail the next check.
            inHeader = ids.size() == 1 && *ids.begin() == "msgid \"\"";
            EXPECT_TRUE(inHeader || line.size() > 9u) << "line " << lineNumber << ": empty text";
            pending = 0;
        }
    }
    EXPECT_EQ(pending, 0);
    EXPECT_TRUE(ids.count("msgid \"\"")) << "no header entry";
}

// gettext's own checker takes the file without a single warning.
TEST_P(LanguageFile, MsgfmtChecksItCleanly) {
    // The compiled catalogue is thrown away; only the messages matter. They go to the error
    // stream, which popen does not read, hence the redirection.
    const std::string command = "msgfmt --check -o /dev/null '" + LanguagesDir + GetParam() + ".txt' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    // Waits for the command to end, so it comes after all output has been read. A shell that
    // cannot find msgfmt also gives a status other than 0.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output << "(msgfmt comes with Debian's gettext package)";
    // A warning can leave the exit status at 0, so the output has to be empty as well.
    EXPECT_EQ(output, "");
}

// A newly shipped language has to be added to this list, or none of the LanguageFile tests will
// run for it.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::Values("english", "german", "russian"));

TEST_F(LoadedLanguage, EnglishWinnerMessageAndRulesHaveTheirShape) {
    Load("english");
    EXPECT_NE(GameTexts::textPlayerWin.find("{0}"), std::string::npos);
    EXPECT_GT(std::count(GameTexts::textRules.begin(), GameTexts::textRules.end(), '\n'), 10);
    for (const char* word : {"Seven", "Nine", "50 credits", "500", "bank", "Double click", "Drag"}) {
        EXPECT_NE(GameTexts::textRules.find(word), std::string::npos) << word;
    }
}

// A catalogue header in the file is invisible to the game: the reader pairs
// the header's empty id with an empty text and ignores its continuation lines.
TEST_F(LoadedLanguage, TheHeaderEntryChangesNoText) {
    std::map<std::string, std::string> files;
    files["Languages/head.txt"] =
        "msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"a\"\nmsgstr \"A\"\n";
    // The loader refers to a local map, so it must not be called after the test body ends;
    // TearDown replaces it first. The loader returned here can be ignored because SetUp already
    // kept the original one.
    TextManager::SetResourceLoader([&](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    Load("head");
    EXPECT_EQ(TextManager::GetString("a"), "A");
    // An unknown id comes back unchanged, which shows that the header line was not stored as an id
    // with a text.
    EXPECT_EQ(TextManager::GetString("Language: de\\n"), "Language: de\\n");
    EXPECT_EQ(TextManager::GetString(""), "");
}

}  // namespace
