// Which language file the game loads, and the settings' cycle of choices.

#include "services/core/Languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChooseCase {
    const char* choice;
    std::vector<std::string> preferred;
    const char* loaded;
};

class ChooseLanguage : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseLanguage, LoadsTheChoiceElseTheFirstShippedPreferredElseEnglish) {
    EXPECT_EQ(Languages::Choose(GetParam().choice, GetParam().preferred), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLanguage,
    ::testing::Values(ChooseCase{"", {"de"}, "german"},                     // the system's language
                      ChooseCase{"", {"fr", "it", "ru", "de"}, "russian"},  // the first one shipped
                      ChooseCase{"", {"pt-BR", "DE_at", "en"}, "german"},   // region and case ignored
                      ChooseCase{"", {"fr"}, "english"},                    // none shipped
                      ChooseCase{"", {}, "english"},                        // the system tells nothing
                      ChooseCase{"russian", {"de"}, "russian"},             // the player's choice wins
                      ChooseCase{"english", {"ru"}, "english"},
                      ChooseCase{"klingon", {"de"}, "german"},  // an unknown choice is ignored
                      ChooseCase{"de", {"ru"}, "russian"}));    // a choice is a file name, not a code

TEST(LanguageCycle, GoesThroughEveryShippedLanguageAndBackToTheSystems) {
    std::vector<std::string> seen;
    std::string choice;
    for (int i = 0; i < 5; ++i) {
        choice = Languages::Next(choice);
        seen.push_back(choice);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"english", "german", "russian", "", "english"}));
    EXPECT_EQ(Languages::Next("klingon"), "english");
}

}  // namespace
