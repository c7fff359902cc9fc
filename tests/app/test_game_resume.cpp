// A game killed in the middle of a deal (a real child process, SIGKILL) is
// resumed by the next start with the table exactly as it was stored.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GameTestSupport.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/KeyValueStore.h"
#include "model/VantelManager.h"
#include "views/CardOrvia.h"
#include "views/FieldController.h"
#include "views/PlayerController.h"
#include "views/art/CardArt.h"

extern char** environ;

namespace GameTesting {
namespace {

class Resume : public GameTest {
protected:
    // Runs the game with the autopilot in `folder` for about `millis` of real
    // time, then kills it without warning. Returns whether it was still running.
    static bool RunAndKill(const std::filesystem::path& folder, int millis) {
        std::vector<std::string> args{VANTEL_GAME_BINARY, "--offscreen", "--autoplay", "--seed", "7",
                                      "--data-dir", folder.string(), "--frames", "100000000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(millis));
        const bool running = waitpid(child, nullptr, WNOHANG) == 0;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return running;
    }
};

TEST_F(Resume, AGameKilledInTheMiddleOfADealResumesWithTheTableAsStored) {
    // The child needs the data folder to itself: this test's own application
    // opens it only after the kill.
    app.reset();
    const std::filesystem::path folder = dataDir / "child";
    std::string stored;
    for (int attempt = 0; attempt < 6 && stored.empty(); ++attempt) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(RunAndKill(folder, 700 + 150 * attempt)) << "the game ended by itself";
        Engine::KeyValueStore store((folder / "store.sqlite").string());
        stored = store.GetString(StoreKeys::SyncGame, "");
    }
    ASSERT_FALSE(stored.empty()) << "the killed game never stored a round in progress";
    const VantelConsole::VantelManager expected(stored);

    Reopen(folder);
    Start();
    ASSERT_TRUE(StepUntilState("Lobby", 600));
    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::Lobby); }, 600));
    Tap("new_game");
    auto* field = Require(VantelGame::Names::Field).GetComponent<FieldController>();
    auto placed = [&] {
        std::size_t n = field->Cards().size();
        for (int s = 0; s < 4; ++s) n += Seat(s).Hand().size();
        return int(n);
    };
    // Nothing is on the table before the resume; the first frame with every card
    // placed is the restored table, before anybody moves.
    ASSERT_TRUE(StepUntil([&] { return placed() == expected.CountInDeck(); }, 600)) << "state " << State();

    std::map<int, std::size_t> hands;
    for (int s = 0; s < 4; ++s) hands[Seat(s).id] = Seat(s).Hand().size();
    for (const VantelConsole::Player& player : expected.Players())
        EXPECT_EQ(hands[player.Id()], std::size_t(player.Count())) << "seat " << player.Id();

    std::vector<int> mine, storedMine;
    for (CardOrvia* card : Seat(0).Hand()) mine.push_back(card->Id);
    for (const auto& card : expected.Players().Item(expected.IndexPlayer()).Collection()) storedMine.push_back(card->Id());
    std::sort(mine.begin(), mine.end());
    std::sort(storedMine.begin(), storedMine.end());
    EXPECT_EQ(mine, storedMine) << "the player's own cards";

    // The restored layout's views show their cards' faces (they carry no model card).
    std::vector<std::string> onTable, storedTable;
    for (CardOrvia* card : field->Cards()) {
        const std::string& sprite = card->SpriteCard.Get()->sprite()->name;
        onTable.push_back(sprite.substr(sprite.find('_') + 1));
    }
    for (const auto& row : expected.Field().Field())
        for (const auto& card : row) storedTable.push_back(VantelArt::CardText(card->Suit(), card->Meaning()));
    std::sort(onTable.begin(), onTable.end());
    std::sort(storedTable.begin(), storedTable.end());
    EXPECT_EQ(onTable, storedTable) << "the layout";

    Frames(10);
    EXPECT_EQ(BankCredits(), expected.CreditBank());
    for (int s = 0; s < 4; ++s) {
        const int id = Seat(s).id;
        EXPECT_EQ(SeatCredits(s), expected.Players().Item(id).Credits()) << "seat " << id;
    }
    Screenshot("resumed_table");
}

}  // namespace
}  // namespace GameTesting
