// Small services: resources, data folder, system language, audio sources
// with generated clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "tests/engine/EngineTestUtil.h"

namespace {

TEST(ResourcesTest, LoadsTextBelowTheRootAndRefusesPathsThatLeaveIt) {
    EngineTest::TempDir dir;
    std::filesystem::create_directories(dir.File("assets/Languages"));
    std::ofstream(dir.File("assets/Languages/english.txt")) << "msgid \"a\"\nmsgstr \"b\"\n";
    // The file exists just outside the root, so a failed load below means the path was refused,
    // not that nothing was there.
    std::ofstream(dir.File("secret.txt")) << "no";
    Engine::Resources::SetRoot(dir.File("assets"));
    EXPECT_EQ(Engine::Resources::LoadText("Languages/english.txt"), "msgid \"a\"\nmsgstr \"b\"\n");
    // A missing file gives an empty result, not an exception.
    EXPECT_FALSE(Engine::Resources::LoadText("Languages/klingon.txt"));
    // Capturing starts after the missing-file load, so that load cannot supply the "refused" line
    // expected below.
    EngineTest::LogCapture capture;
    Engine::Resources::SetRoot(dir.File("assets"));
    EXPECT_FALSE(Engine::Resources::LoadText("../secret.txt"));
    EXPECT_FALSE(Engine::Resources::LoadText(dir.File("secret.txt")));
    EXPECT_TRUE(capture.Contains("refused"));
    ASSERT_TRUE(Engine::Resources::LoadBytes("Languages/english.txt"));
    // The first line is 10 bytes and the second 11, each with its newline, which makes 21.
    EXPECT_EQ(Engine::Resources::LoadBytes("Languages/english.txt")->size(), 21u);
}

TEST(ResourcesTest, TheGamesLanguageFileIsReachable) {
    Engine::Resources::SetRoot(std::string(VANTEL_SOURCE_DIR) + "/assets");
    if (!std::filesystem::exists(std::string(VANTEL_SOURCE_DIR) + "/assets/Languages/english.txt"))
        GTEST_SKIP() << "the game's assets are not in the tree yet";
    auto text = Engine::Resources::LoadText("Languages/english.txt");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("msgid"), std::string::npos);
}

TEST(DeviceTest, DataFolderFollowsOverrideThenEnvironmentThenXdg) {
    EngineTest::TempDir dir;
    Engine::Device::SetAppName("enginetest");
    // An empty string means no override. With the variable removed as well, the lookup falls
    // through to XDG_DATA_HOME.
    Engine::Device::SetDataFolder("");
    unsetenv("VANTEL_DATA_DIR");
    setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
    // Under the XDG folder the app name is appended, and the result ends in a slash.
    EXPECT_EQ(Engine::Device::DataFolder(), dir.File("xdg/enginetest/"));
    // Asking for the folder also created it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg/enginetest")));
    setenv("VANTEL_DATA_DIR", dir.File("env").c_str(), 1);
    // A folder named by the variable is used as it is, without the app name.
    EXPECT_EQ(Engine::Device::DataFolder(), dir.File("env/"));
    // The variable is still set here, so this shows that the override wins over it.
    Engine::Device::SetDataFolder(dir.File("cli"));
    EXPECT_EQ(Engine::Device::DataFolder(), dir.File("cli/"));
    // Both settings are process-wide and would otherwise still decide the folder in later tests.
    Engine::Device::SetDataFolder("");
    unsetenv("VANTEL_DATA_DIR");
}

TEST(DeviceTest, SystemLanguageComesFromTheLocale) {
    // By locale convention these variables take precedence over LANG, so they are removed to let
    // LANG decide.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Engine::Device::SystemLanguage(), "de");
    setenv("LANG", "C", 1);
    // "C" names no language, so the answer falls back to English.
    EXPECT_EQ(Engine::Device::SystemLanguage(), "en");
}

TEST(DeviceTest, PreferredLanguagesKeepTheSystemsOrderOnce) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ru_RU.UTF-8", 1);
    setenv("LANGUAGE", "fr_CA:de:fr:C:ru", 1);
    // LANG gives "ru" first. From LANGUAGE, "fr_CA" is cut to "fr", "de" follows, the second "fr"
    // and the "ru" are repeats, and "C" is skipped.
    EXPECT_EQ(Engine::Device::PreferredLanguages(), (std::vector<std::string>{"ru", "fr", "de"}));
    unsetenv("LANGUAGE");
    setenv("LANG", "C", 1);
    // Unlike SystemLanguage, the list has no English fallback: with only "C" set it is empty.
    EXPECT_TRUE(Engine::Device::PreferredLanguages().empty());
}

class AudioTest : public EngineTest::AppTest {};

TEST_F(AudioTest, GeneratedClipPlaysAndStopsAndASourceWithoutDeviceIsSilent) {
    // The sine has amplitude 2 on purpose, so that the clamping to 1 can be seen.
    auto clip =
        Engine::AudioClip::Generate("beep", 0.5f, [](float t) { return 2.f * std::sin(6.2831853f * 440.f * t); });
    // Half a second at 44100 samples a second.
    EXPECT_EQ(clip->samples().size(), 22050u);
    EXPECT_LE(*std::max_element(clip->samples().begin(), clip->samples().end()), 1.f);  // clamped
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    Load([clip](Engine::Scene& s) {
        auto& src = s.CreateObject("speaker").AddComponent<Engine::AudioSource>();
        src.clip = clip;
    });
    auto* src = scene().Find("speaker")->GetComponent<Engine::AudioSource>();
    EXPECT_EQ(Engine::AudioDevice::current, nullptr) << "the device opens at the first sound, not at start-up";
    src->Play();
    // An assertion, because the playing checks below mean nothing without an open device.
    ASSERT_NE(Engine::AudioDevice::current, nullptr) << "the dummy audio driver should open";
    EXPECT_TRUE(src->IsPlaying());
    // A copy of the source does not own the sound of the original.
    auto& copy = scene().Instantiate(src->gameObject());
    // The copy is made while the original plays; stopping it must leave the original's sound
    // running.
    copy.GetComponent<Engine::AudioSource>()->Stop();
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    // Play on a muted source starts nothing, so IsPlaying stays false.
    src->mute = true;
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioTest, WithoutASoundDeviceEverythingIsHarmless) {
    auto cfg = Config();
    // The setting has to be in the configuration before Start receives it.
    cfg.audio = false;
    Start(cfg);
    Load([](Engine::Scene& s) {
        auto& src = s.CreateObject("speaker").AddComponent<Engine::AudioSource>();
        src.clip = Engine::AudioClip::Generate("tick", 0.1f, [](float) { return 0.5f; });
    });
    auto* src = scene().Find("speaker")->GetComponent<Engine::AudioSource>();
    // Without a device, Play must return quietly and leave nothing playing; the Stop that follows
    // then has no sound to end.
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
    src->Stop();
}

}  // namespace

namespace {

TEST(AppConfigTest, CommandLineSetsFoldersModeFrameTimeAndSize) {
    // Both spellings are covered: --option=value in one argument, and --assets with its value in
    // the next. That makes seven arguments, program name included.
    const char* args[] = {"game",        "--data-dir=/tmp/d", "--assets",      "/tmp/a",
                          "--offscreen", "--fixed-dt=0.02",   "--size=800x600"};
    Engine::AppConfig cfg;
    // Starts from the other mode, so the check below proves that --offscreen changed it.
    cfg.mode = Engine::AppConfig::Mode::Window;
    cfg.ParseCommandLine(7, const_cast<char**>(args));
    EXPECT_EQ(cfg.dataFolder, "/tmp/d");
    EXPECT_EQ(cfg.assetsRoot, "/tmp/a");
    EXPECT_EQ(cfg.mode, Engine::AppConfig::Mode::Offscreen);
    EXPECT_FLOAT_EQ(cfg.fixedDeltaTime, 0.02f);
    EXPECT_EQ(cfg.width, 800);
    EXPECT_EQ(cfg.height, 600);
    const std::string help = Engine::AppConfig::CommandLineHelp("game");
    for (const char* option : {"--data-dir", "--assets", "--offscreen", "--window", "--fixed-dt", "--size"})
        EXPECT_NE(help.find(option), std::string::npos) << option << " in:\n" << help;
}

// An option it does not know or a value it cannot read is an error that says
// which, and the configuration stays as it was.
TEST(AppConfigTest, CommandLineRefusesUnknownOptionsAndBadValuesAndChangesNothing) {
    struct Case {
        std::vector<const char*> args;
        // Only a part of the exception's text; it is searched for, not compared whole.
        const char* message;
    };
    // The cases cover unknown names, unreadable values, values out of range ("0x10" has width 0,
    // "-1" is not above 0), a missing value, and a value given to a plain switch.
    const Case cases[] = {
        {{"--seed=4"}, "unknown option '--seed=4'"},
        {{"extra"}, "unknown option 'extra'"},
        {{"--size=bad"}, "--size needs WIDTHxHEIGHT, not 'bad'"},
        {{"--size", "0x10"}, "--size needs WIDTHxHEIGHT, not '0x10'"},
        {{"--fixed-dt=fast"}, "--fixed-dt needs a number above 0, not 'fast'"},
        {{"--fixed-dt", "-1"}, "--fixed-dt needs a number above 0"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--offscreen=yes"}, "--offscreen takes no value"},
    };
    for (const Case& c : cases) {
        // The casts only satisfy the char** parameter; these are string literals and must not be
        // written through.
        std::vector<char*> argv{const_cast<char*>("game")};
        // A valid option comes before the bad one. A parser that applied options as it read them
        // would leave "/tmp/d" behind, which the dataFolder check would catch.
        argv.push_back(const_cast<char*>("--data-dir=/tmp/d"));
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        Engine::AppConfig cfg;
        try {
            cfg.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
            // Reached only when nothing was thrown, which means the bad argument was accepted.
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(cfg.dataFolder, "") << "nothing changed";
        // 1280 is the default width, so a refused --size leaves it untouched.
        EXPECT_EQ(cfg.width, 1280);
    }
}

}  // namespace
