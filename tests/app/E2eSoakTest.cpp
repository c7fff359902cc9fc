// The autoplay soak: the autopilot plays the player's seat through 200
// complete games, seven and nine in turn and the card input modes in turn,
// from the lobby through every deal to the credits table and back, with the
// program restarted on the same data folder half-way. No error may be
// logged on the way (a failure dropped by an engine callback is logged as
// one), every game must end, and the account must count every game once.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "E2eSupport.h"
#include "account/PlayerAccount.h"
#include "account/StoreKeys.h"
#include "app/game/Autopilot.h"
#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Scene.h"

namespace GameTesting {
namespace {

// A long frame keeps the soak short; animations and waits still take one
// frame or more each, so every state and every routine is stepped through.
constexpr float SoakFrame = 0.5f;
constexpr float SoakInterval = 0.05f;
constexpr int Games = 200;

class AutoplaySoak : public E2eTest {
protected:
    Autopilot& Pilot() const {
        auto* entry = app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>();
        auto* pilot = entry ? entry->gameObject().GetComponent<Autopilot>() : nullptr;
        if (pilot == nullptr) throw std::runtime_error("the scene has no autopilot");
        return *pilot;
    }

    int GamesOf(int code) const {
        const std::string data = app->store().GetString(StoreKeys::AccountData);
        if (data.empty()) return 0;
        const VantelAccount::PlayerAccount account(data);
        return account.Item(code).nGameWin + account.Item(code).nGameLoss;
    }

    int GamesCounted() const {
        const std::string data = app->store().GetString(StoreKeys::AccountData);
        if (data.empty()) return 0;
        const VantelAccount::PlayerAccount account(data);
        return account.Item(7).nGameWin + account.Item(7).nGameLoss + account.Item(9).nGameWin +
               account.Item(9).nGameLoss;
    }
};

// One share of the 200 games per card input mode the autopilot starts from,
// each its own test so that the three run side by side; the program is
// restarted half-way through.
class AutoplaySoakByMode : public AutoplaySoak, public ::testing::WithParamInterface<CardMode> {};

TEST_P(AutoplaySoakByMode, ItsShareOfTheTwoHundredGamesEndsWithoutAFailure) {
    const CardMode mode = GetParam();
    const int games = mode == CardMode::Drag ? Games - 2 * (Games / 3) : Games / 3;
    const auto started = std::chrono::steady_clock::now();
    // The store commits every turn; in memory-backed storage those commits cost
    // nothing, and the soak is about the game, not the disk (the kill tests are).
    if (std::filesystem::is_directory("/dev/shm"))
        UseDataFolder(std::filesystem::path("/dev/shm") / ("vantel-soak-" + std::to_string(::getpid())));
    int played = 0;
    long long frames = 0;
    for (int part = 0; part < 2; ++part) {
        const int target = part == 0 ? games / 2 : games;
        Restart(SoakFrame, true, SoakInterval);
        Start(mode, false, 100 + unsigned(mode) * 10 + unsigned(part));
        ASSERT_TRUE(StepUntil([&] { return Find(VantelGame::Names::Entry) != nullptr; }, 200)) << "no game scene";
        // The scene stays for the whole part: one look-up (a search per frame would cost more than the game).
        Autopilot& pilot = Pilot();
        // Each game must end within its own budget of frames.
        while (played < target) {
            const int before = pilot.GamesFinished();
            int stepped = 0;
            const bool ended = StepUntil(
                [&] {
                    ++stepped;
                    return pilot.GamesFinished() > before;
                },
                40000);
            frames += stepped;
            ASSERT_TRUE(ended) << "game " << played + 1 << " did not end; state " << State() << ", deals so far "
                               << pilot.DealsFinished();
            ++played;
            ASSERT_TRUE(Errors().empty()) << "game " << played << ": " << Errors().front();
        }
        // Back in the lobby the account holds every game once and no game is stored.
        ASSERT_TRUE(StepUntil([&] { return State() == "Lobby" && GamesCounted() == played; }, 4000))
            << "state " << State() << ", games counted " << GamesCounted() << " of " << played;
        EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame), "");
        EXPECT_EQ(app->store().GetString(StoreKeys::SyncAccount), "");
    }
    EXPECT_EQ(GamesCounted(), games);
    // Both variants were played, about half each.
    EXPECT_GE(GamesOf(7), games / 2 - 1);
    EXPECT_GE(GamesOf(9), games / 2 - 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ soak ] %s: %d games, %lld frames, %.1f s\n", ModeName(mode).c_str(), played, frames, seconds);
}

INSTANTIATE_TEST_SUITE_P(CardModes, AutoplaySoakByMode,
                         ::testing::Values(CardMode::Click, CardMode::DoubleClick, CardMode::Drag),
                         [](const ::testing::TestParamInfo<CardMode>& param) { return ModeName(param.param); });

}  // namespace
}  // namespace GameTesting
