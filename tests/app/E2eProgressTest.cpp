// Nothing a player does loses progress: the real game binary, as a child
// process, closed from the middle of things (SIGTERM, SIGINT as the window's
// quit event), killed at the moments that used to lose a game, and run on a
// data folder or disk that refuses writes.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "E2eSupport.h"
#include "account/PlayerAccount.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "logic/VantelController.h"
#include "model/VantelManager.h"
#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;
using namespace std::chrono_literals;

// The exit status of a child within `timeout` (-1000 when it did not end).
int ExitOf(TestSupport::ChildProcess& child, std::chrono::milliseconds timeout) {
    return child.Wait(timeout).value_or(-1000);
}

// A text of the English language file with its "{i}" filled: what a child tells the player, since the
// tests' locale names no language and the game then speaks English. Empty when the file cannot be read.
std::string EnglishText(const std::string& id, const std::vector<std::string>& values) {
    TextManager::ResourceLoader previous =
        TextManager::SetResourceLoader(TextManager::FileLoader(VANTEL_SOURCE_DIR "/assets"));
    const bool loaded = TextManager::LoadLanguage("english");
    const std::string text = GameTexts::Format(TextManager::GetString(id), values);
    TextManager::SetResourceLoader(std::move(previous));
    return loaded ? text : std::string();
}

// True once `text` shows in the file within `seconds`.
bool WaitForOutput(const std::string& file, const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

int DealsCounted(const VantelAccount::PlayerAccount& account) {
    int deals = 0;
    for (const auto& record : account.Statistics()) deals += record.nTournamentWin + record.nTournamentLoss;
    return deals;
}

class StoredProgress : public E2eTest {
protected:
    std::string StoreFile() const { return (dataDir / "store.sqlite").string(); }
    std::string Output(const std::string& name) const { return (dataDir / (name + ".txt")).string(); }
    std::string Stored(const char* key) const { return ReadStoreValue(StoreFile(), key).value_or(""); }

    // The binary plays by itself until the store holds a deal in its middle,
    // then is killed; the stored pair is returned.
    void KillMidDeal(std::string& game, std::string& account) {
        auto child = StartGame(
            {"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "2000000", "--seed", "5"},
            Output("first"));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && child->Running()) {
            const std::string now = Stored(StoreKeys::SyncGame);
            if (MidDeal(now) && ReadSavedRound(now)->Field().CountRun() >= 8) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        child->Kill();
        game = Stored(StoreKeys::SyncGame);
        account = Stored(StoreKeys::SyncAccount);
        ASSERT_TRUE(MidDeal(game)) << game;
        ASSERT_FALSE(account.empty());
    }
};

struct CloseCase {
    const char* label;
    bool window;  // a window (dummy video driver) rather than offscreen
    int signal;
};

class CloseFromAnyState : public StoredProgress, public ::testing::WithParamInterface<CloseCase> {};

// A game left through the in-game menu, then the program closed: the next
// start counts that game's deal and its stake, as after the lobby's exit.
TEST_P(CloseFromAnyState, AGameLeftThenTheProgramClosedIsCountedAfterTheNextStart) {
    const CloseCase c = GetParam();
    Close();
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::vector<std::string> arguments{"--autoplay",     "--autoplay-menu", "exit", "--data-dir",
                                       dataDir.string(), "--seed",          "7"};
    if (!c.window) arguments.insert(arguments.end(), {"--offscreen", "--frames", "2000000"});
    auto child = StartGame(arguments, Output("close"));
    ASSERT_TRUE(WaitForOutput(Output("close"), "pressed \"exit\"", 180)) << ReadFile(Output("close"));
    // The table is left once its stored game is forgotten (or a new game's start replaced it).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        const std::string now = Stored(StoreKeys::SyncGame);
        if (now.empty() || ReadSavedRound(now)->CountRound() == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child->Signal(c.signal);
    ASSERT_EQ(ExitOf(*child, 60s), 0) << ReadFile(Output("close"));

    const std::string stored = Stored(StoreKeys::AccountData);
    ASSERT_FALSE(stored.empty()) << "the close stored no account";
    const VantelAccount::PlayerAccount account(stored);
    EXPECT_GE(DealsCounted(account), 1) << stored;

    // Started again, the records hold the game.
    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    ASSERT_NE(Controller().Account(), nullptr);
    EXPECT_EQ(DealsCounted(*Controller().Account()), DealsCounted(account));
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseFromAnyState,
                         ::testing::Values(CloseCase{"SigtermOffscreen", false, SIGTERM},
                                           CloseCase{"WindowQuitEventFromCtrlC", true, SIGINT}),
                         [](const ::testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.label); });

// The resume keeps the interrupted game stored: killed right after the frame
// in which the game selection found it and the resume began, the program
// still holds it, and it resumes on the next start.
TEST_F(StoredProgress, AKillDuringTheResumeLeavesTheInterruptedGameStored) {
    Close();
    std::string game, account;
    KillMidDeal(game, account);
    ASSERT_FALSE(HasFatalFailure());

    auto child = StartGame(
        {"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "2000000", "--hold-in-state", "Sync"},
        Output("resume"));
    ASSERT_TRUE(WaitForOutput(Output("resume"), "holding in Sync", 60)) << ReadFile(Output("resume"));
    child->Kill();
    EXPECT_EQ(Stored(StoreKeys::SyncGame), game);
    EXPECT_EQ(Stored(StoreKeys::SyncAccount), account);

    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(StepUntilState("Sync", 200)) << State();
    EXPECT_EQ(Controller().Manager()->GetSyncString(), game);
}

// A restart is stored at once: killed before the new game's first turn, the
// program deals the new game on the next start, with both stakes spent,
// instead of resuming the game restarted away from.
TEST_F(StoredProgress, AKillRightAfterARestartDealsTheNewGameOnTheNextStart) {
    Close();
    auto child = StartGame({"--offscreen", "--autoplay", "--autoplay-menu", "restart", "--data-dir", dataDir.string(),
                            "--frames", "2000000", "--seed", "5", "--hold-in-state", "StartGame:2"},
                           Output("restart"));
    ASSERT_TRUE(WaitForOutput(Output("restart"), "holding in StartGame", 120)) << ReadFile(Output("restart"));
    child->Kill();
    const auto fresh = ReadSavedRound(Stored(StoreKeys::SyncGame));
    EXPECT_EQ(fresh->CountRound(), 0) << Stored(StoreKeys::SyncGame);
    EXPECT_EQ(fresh->Field().CountRun(), 0);
    for (const auto& player : fresh->Players()) EXPECT_EQ(player.Count(), 0);
    const VantelAccount::PlayerAccount stake(Stored(StoreKeys::SyncAccount));
    EXPECT_EQ(stake.CreditTotal(), -500) << "two stakes taken from the 500 of the selection";

    // Started again, the new game is dealt and played; no stake comes back.
    auto again =
        StartGame({"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "600"}, Output("again"));
    ASSERT_EQ(ExitOf(*again, 120s), 0) << ReadFile(Output("again"));
    const auto dealt = ReadSavedRound(Stored(StoreKeys::SyncGame));
    EXPECT_EQ(dealt->CountRound(), 1) << Stored(StoreKeys::SyncGame);
    EXPECT_GT(dealt->Field().CountRun(), 0);
    EXPECT_EQ(dealt->NameGame(), fresh->NameGame());
    EXPECT_EQ(VantelAccount::PlayerAccount(Stored(StoreKeys::SyncAccount)).CreditTotal(), -500);
}

// Writes refused: the log says so once per episode, the player is told once,
// play goes on from memory with the player's data, and saving resumes (and
// the log file with it) once the disk takes writes again.
TEST_F(StoredProgress, AReadOnlyDataFolderIsReadPlayedFromAndSaidOnce) {
    Close();
    // A game under way, closed in order (the store's journal files are gone).
    auto first =
        StartGame({"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "700", "--seed", "5"},
                  Output("first"));
    ASSERT_EQ(ExitOf(*first, 120s), 0) << ReadFile(Output("first"));
    ASSERT_FALSE(Stored(StoreKeys::SyncGame).empty());
    // Reading it here left empty journal files beside it; a closed store has none.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!std::filesystem::exists(StoreFile() + suffix)) continue;
        if (std::string(suffix) == "-wal") {
            ASSERT_EQ(std::filesystem::file_size(StoreFile() + suffix), 0u);
        }
        std::filesystem::remove(StoreFile() + suffix);
    }
    const std::string before = ReadFile(StoreFile());
    // The folder refuses writes, even to root (the capabilities that override
    // permissions are dropped for the child).
    ASSERT_EQ(::chmod(dataDir.c_str(), 0555), 0);
    std::vector<std::string> argv;
    if (::geteuid() == 0) argv = {"setpriv", "--bounding-set", "-dac_override,-dac_read_search,-fowner", "--"};
    argv.insert(argv.end(), {VANTEL_GAME_BINARY, "--offscreen", "--autoplay", "--data-dir", dataDir.string(),
                             "--frames", "2000000", "--hold-in-state", "RivalRun:3"});
    // The output goes beside the folder, which takes no files now.
    const std::string output = (dataDir.parent_path() / (dataDir.filename().string() + "-readonly.txt")).string();
    TestSupport::ChildProcess child(argv, TestSupport::ChildProcess::Output{false, output, "", true});
    const bool held = WaitForOutput(output, "holding in RivalRun", 120);
    child.Kill();
    ::chmod(dataDir.c_str(), 0755);
    const std::string text = ReadFile(output);
    std::filesystem::remove(output);
    ASSERT_TRUE(held) << text;
    EXPECT_EQ(CountOf(text, "[error]"), 1) << text;
    EXPECT_EQ(CountOf(text, "saving to '" + StoreFile() + "' failed"), 1) << text;
    const std::string told = EnglishText("textSaveProblem", {"the data folder cannot be written"});
    ASSERT_NE(told.find("the data folder cannot be written"), std::string::npos) << told;
    EXPECT_EQ(CountOf(text, "Told the player: " + told), 1) << text;
    EXPECT_EQ(text.find("moved to"), std::string::npos) << text;
    EXPECT_TRUE(ReadFile(StoreFile()) == before) << "the store is left as it was";
}

TEST_F(StoredProgress, AFullDiskIsOneEpisodeAndTheLogAndTheStoreComeBackWithTheSpace) {
    Close();
    // Writes past a file's size limit fail as on a full disk, instead of ending the process.
    sighandler_t previous = ::signal(SIGXFSZ, SIG_IGN);
    auto child =
        StartGame({"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "2000000", "--seed", "9"},
                  Output("full"));
    ::signal(SIGXFSZ, previous);
    ASSERT_TRUE(WaitForOutput(Output("full"), "[info]", 30));
    // A game under way, then the disk is full for a while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until && Stored(StoreKeys::SyncGame).empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    rlimit normal{};
    ASSERT_EQ(::prlimit(child->Pid(), RLIMIT_FSIZE, nullptr, &normal), 0);
    rlimit full = normal;
    full.rlim_cur = 1;
    ASSERT_EQ(::prlimit(child->Pid(), RLIMIT_FSIZE, &full, nullptr), 0);
    // Turns go on meanwhile; what is written to the full disk (the log too) is lost.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(::prlimit(child->Pid(), RLIMIT_FSIZE, &normal, nullptr), 0);
    const bool recovered = WaitForOutput(Output("full"), "works again", 30);
    // Play goes on and is stored again; then the program is closed.
    const std::string storedThen = Stored(StoreKeys::SyncGame);
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < later && Stored(StoreKeys::SyncGame) == storedThen)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    child->Signal(SIGTERM);
    EXPECT_EQ(ExitOf(*child, 60s), 0);
    const std::string text = ReadFile(Output("full"));
    ASSERT_TRUE(recovered) << text;
    EXPECT_EQ(CountOf(text, "works again"), 1) << "one episode: " << text;
    EXPECT_LE(CountOf(text, "[error]"), 1) << text;
    EXPECT_NE(Stored(StoreKeys::SyncGame), storedThen) << "play was stored again";
    EXPECT_NE(ReadFile((dataDir / "log.txt").string()).find("works again"), std::string::npos)
        << "the log file takes lines again";
    EXPECT_LT(std::filesystem::file_size(StoreFile()) + std::filesystem::file_size(StoreFile() + "-wal"), 400u * 1024u);
}

}  // namespace
}  // namespace GameTesting
