// What the score server pays to check one game: ReplayGame over records of
// whole games played out by the model, per robot level, with the model's
// own deal speed beside it (one seeded deal played by the robots alone).
//   build/bench/server/bench_replay
// Figures and the command are in server/README.md.

#include "model/GameRecord.h"
#include "model/GameReplay.h"
#include "model/Robot.h"
#include "model/VantelManager.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

using namespace VantelConsole;

namespace {

std::vector<GameRecord> Records(RobotLevel level, const char* variant, int count) {
    std::vector<GameRecord> records;
    for (int i = 0; i < count; ++i) {
        AutoPlay play;
        play.variant = variant;
        play.seed = static_cast<std::uint32_t>(1000 + i);
        play.level = level;
        play.autopilotSeed = static_cast<std::uint32_t>(i);
        records.push_back(AutoPlayGame(play));
    }
    return records;
}

void BM_ReplayGame(benchmark::State& state, RobotLevel level, const char* variant) {
    const int count = level == RobotLevel::Master ? 8 : 64;
    const std::vector<GameRecord> records = Records(level, variant, count);
    double deals = 0;
    double moves = 0;
    double bytes = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const GameRecord& record = records[next];
        next = (next + 1) % records.size();
        const ReplayResult result = ReplayGame(record, {});
        if (!result.accepted) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.account.credits);
        deals += result.deals;
        moves += static_cast<double>(record.moves.size());
        bytes += static_cast<double>(WriteGameRecord(record).size());
    }
    const auto games = static_cast<double>(state.iterations());
    state.counters["deals_per_game"] = deals / games;
    state.counters["human_moves_per_game"] = moves / games;
    state.counters["record_bytes"] = bytes / games;
}

// One deal of a seeded game played by the robots on every seat, as the
// replay plays the robots' turns.
void BM_SeededDeal(benchmark::State& state, const char* variant) {
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetCredits(1000000000);
    manager->SetBet(50);
    manager->SetGameSeed(7);
    for (auto _ : state) {
        manager->Initialization();
        manager->InitBank();
        PlayerCollection& players = manager->Players();
        players.SetCurrentId(manager->FindFirstPlayer());
        CardPtr card;
        for (const CardPtr& held : players.Current().Collection()) {
            if (held->Id() == manager->FirstCard()->Id()) card = held;
        }
        while (true) {
            if (card) {
                manager->Field().Run(card);
                players.Current().Pull(*card);
            } else {
                manager->ChargePass();
            }
            manager->NotePlays(players.Index());
            if (manager->CheckGameOver()) break;
            players.NextPlayer();
            card = RobotCard(*manager, players.Index());
        }
        benchmark::DoNotOptimize(manager->IndexPlayerWin());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReplayGame, relaxed_seven, RobotLevel::Relaxed, "seven")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReplayGame, relaxed_nine, RobotLevel::Relaxed, "nine")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReplayGame, sharp_seven, RobotLevel::Sharp, "seven")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReplayGame, master_seven, RobotLevel::Master, "seven")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayGame, master_nine, RobotLevel::Master, "nine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeededDeal, seven, "seven")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SeededDeal, nine, "nine")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
