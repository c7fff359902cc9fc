// The game's command line: what it accepts, what it refuses with a clear
// message, and the real program's behaviour with and without a display.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game/KeyShortcuts.h"
#include "app/game/PlayOptions.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using VantelGame::ParsePlayOptions;
using VantelGame::PlayOptions;

// Each case pairs a command line with a check on the parsed result. The lambdas capture nothing,
// which is what lets them be stored as plain function pointers.
TEST(PlayOptions, AcceptedForms) {
    struct Case {
        std::vector<std::string> args;
        bool (*check)(const PlayOptions&);
    };
    // The edges covered are an empty command line, which leaves the defaults (-1 for the frames,
    // 1280 for the width), the largest 32-bit seed, 4294967295, a value given as the next word or
    // after "=", and two opposite switches, of which the later one wins.
    const Case cases[] = {
        {{},
         [](const PlayOptions& o) {
             return !o.offscreen && !o.autoplay && !o.seed && o.frames == -1 && o.width == 1280;
         }},
        {{"--seed", "42"}, [](const PlayOptions& o) { return o.seed == 42u; }},
        {{"--seed=4294967295"}, [](const PlayOptions& o) { return o.seed == 4294967295u; }},
        {{"--data-dir", "/tmp/x y"}, [](const PlayOptions& o) { return o.dataDir == "/tmp/x y"; }},
        {{"--offscreen", "--frames", "10", "--screenshot", "a.png"},
         [](const PlayOptions& o) { return o.offscreen && o.frames == 10 && o.screenshot == "a.png"; }},
        {{"--size=1920x1080"}, [](const PlayOptions& o) { return o.width == 1920 && o.height == 1080; }},
        {{"--fullscreen", "--windowed"}, [](const PlayOptions& o) { return !o.fullscreen; }},
        {{"--autoplay", "-h"}, [](const PlayOptions& o) { return o.autoplay && o.help; }},
        {{"--version"}, [](const PlayOptions& o) { return o.version; }},
    };
    for (const Case& c : cases) {
        const PlayOptions o = ParsePlayOptions(c.args);
        EXPECT_EQ(o.error, "") << ::testing::PrintToString(c.args);
        EXPECT_TRUE(c.check(o)) << ::testing::PrintToString(c.args);
    }
}

TEST(PlayOptions, RefusedWithWhatWasWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The word after --seed is taken as its value even when it starts with a dash, so "-1" is
    // refused as a number and not as an option. 4294967296 is one more than 32 bits hold. "10x10"
    // has the right form but is refused with the same message as "800".
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--frames", "0"}, "--frames needs a positive whole number"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"game.sav"}, "unknown option 'game.sav'"},
    };
    for (const Case& c : cases) {
        const PlayOptions o = ParsePlayOptions(c.args);
        // The expected text only has to occur somewhere in the error, so the parser may add words
        // around it.
        EXPECT_NE(o.error.find(c.message), std::string::npos) << ::testing::PrintToString(c.args) << " -> " << o.error;
    }
}

// Runs the real program (after `env`, the words of an env(1) command before
// it); its exit code and its output with its errors.
int RunGame(std::vector<std::string> env, const std::vector<std::string>& args, std::string& output) {
    // The order matters to env: its options and NAME=value words come first, the first other word
    // is the program to run, and the rest are that program's arguments. `env` is taken by value
    // because the command line is built up in it.
    env.insert(env.begin(), "env");
    env.push_back(VANTEL_GAME_BINARY);
    env.insert(env.end(), args.begin(), args.end());
    const TestSupport::RunResult result = TestSupport::RunProgram(env, std::chrono::seconds(120), "", true);
    output = result.output;
    return result.exitCode;
}

// The shortcut keys: listed in --help, none taken by the keys that already
// act (focus, back, hint), and no key for two buttons of one screen.
TEST(KeyShortcuts, AreListedInTheHelpAndClashWithNoOtherKey) {
    const std::string help = VantelGame::UsageText("vantel");
    const Engine::Key taken[] = {Engine::Key::Left,   Engine::Key::Right, Engine::Key::Up, Engine::Key::Down,
                                 Engine::Key::Return, Engine::Key::Space, Engine::BackKey, Engine::Key::H};
    const auto& all = VantelGame::KeyShortcuts;
    for (const VantelGame::KeyShortcut& shortcut : all) {
        // The space after the name keeps a short key name from being found as the beginning of a
        // longer one.
        EXPECT_NE(help.find(std::string(shortcut.keyName) + " "), std::string::npos) << shortcut.keyName;
        EXPECT_NE(help.find(shortcut.does), std::string::npos) << shortcut.does;
        for (Engine::Key key : taken) EXPECT_NE(shortcut.key, key) << shortcut.keyName << " is taken";
        for (const VantelGame::KeyShortcut& other : all) {
            // A shortcut is told from itself by address, so two separate entries with the same key
            // are still compared.
            if (&other == &shortcut || other.key != shortcut.key) continue;
            const std::string a = shortcut.screen, b = other.screen;
            // Two shortcuts may share a key only if both name a screen and the screens differ. One
            // with an empty screen therefore needs a key of its own.
            EXPECT_TRUE(!a.empty() && !b.empty() && a != b)
                << shortcut.keyName << " presses " << shortcut.button << " and " << other.button << " on one screen";
        }
    }
}

TEST(PlayProgram, WithoutADisplayItSaysSoAndHowToRunOffscreen) {
    std::string out;
    // The variables are removed so that a display on the machine running the test makes no
    // difference. SDL_VIDEODRIVER goes too, since it could select a driver that needs no display.
    // Exit code 3 stands for this case, 2 for a bad command line and 0 for a normal end.
    EXPECT_EQ(RunGame({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"}, {}, out), 3);
    EXPECT_NE(out.find("needs a display"), std::string::npos) << out;
    EXPECT_NE(out.find("--offscreen"), std::string::npos) << out;
    EXPECT_EQ(RunGame({}, {"--help"}, out), 0);
    EXPECT_NE(out.find("--autoplay"), std::string::npos);
    EXPECT_EQ(RunGame({}, {"--seed", "x"}, out), 2);
    EXPECT_NE(out.find("Try 'vantel --help'"), std::string::npos) << out;
}

TEST(PlayProgram, OffscreenItRunsTheFramesAskedForAndSavesTheLastOne) {
    const TestSupport::TempFolder temp("vantel-play-offscreen");
    // This folder does not exist yet when the program starts, so the store found in it later shows
    // that the program made the folder itself.
    const std::filesystem::path folder = temp.Path() / "data";
    const std::filesystem::path shot = temp.Path() / "shot.png";
    std::string out;
    // SDL's dummy audio driver lets the program run on a machine without a sound device.
    EXPECT_EQ(RunGame({"SDL_AUDIODRIVER=dummy"},
                      {"--offscreen", "--autoplay", "--seed", "3", "--frames", "400", "--data-dir", folder.string(),
                       "--screenshot", shot.string()},
                      out),
              0)
        << out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // A picture of one flat colour compresses to far less than 10000 bytes as PNG, so the size
    // tells a drawn frame from an empty one.
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    EXPECT_TRUE(std::filesystem::exists(folder / "store.sqlite")) << "the data folder holds the store";
}

}  // namespace
