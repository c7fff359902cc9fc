// The robots' thinking time per move. Positions come from seeded games of
// four "Sharp" seats: every choice with at least two playable cards, and
// separately the first such choice of each seat in a deal (most cards
// unseen, the longest playouts: the slowest moves of "Master").
//
//   build/bench/model/bench_robots

#include "model/MasterRobot.h"
#include "model/SharpRobot.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace VantelConsole;

struct Positions {
    std::vector<SeatView> all;
    std::vector<SeatView> early;
};

Positions Collect(const char* variant) {
    Positions positions;
    Utils::SetRandomValue(std::make_shared<RandomGenerator>(2024u));
    const SharpRobot sharp;
    for (int deal = 0; deal < 40; ++deal) {
        auto manager = VantelManager::CreateVariant(variant);
        manager->SetCredits(500);
        manager->SetBet(50);
        manager->Initialization();
        manager->InitBank();
        manager->Players().SetCurrentId(manager->FindFirstPlayer());
        const int opener = manager->Players().Index();
        manager->FirstRun();
        manager->NotePlays(opener);
        std::array<bool, 4> chose{};
        while (!manager->CheckGameOver()) {
            const int seat = manager->Players().Index();
            SeatView view = SeatView::Of(*manager, seat);
            const CardSet candidates = view.Candidates();
            if (candidates == 0) {
                manager->NotePass(seat);
                manager->PayPass();
                continue;
            }
            if ((candidates & (candidates - 1)) != 0) {
                if (!chose[static_cast<std::size_t>(seat)]) {
                    chose[static_cast<std::size_t>(seat)] = true;
                    positions.early.push_back(view);
                }
                positions.all.push_back(view);
            }
            const CardPtr card = manager->Players().Item(seat).Pull(sharp.Pick(view));
            manager->Run(card);
            manager->NotePlays(seat);
        }
    }
    // A run times as many positions as fit its time, from the front: mixed,
    // so that a short run still meets every stage of many deals.
    std::mt19937 mix(1);
    std::shuffle(positions.all.begin(), positions.all.end(), mix);
    std::shuffle(positions.early.begin(), positions.early.end(), mix);
    return positions;
}

void Choose(benchmark::State& state, const std::vector<SeatView>& views, const Robot& robot) {
    RandomGenerator random(7);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(robot.Choose(views[next], random));
        next = next + 1 < views.size() ? next + 1 : 0;
    }
    state.counters["positions"] = static_cast<double>(views.size());
}

void BM_Master(benchmark::State& state, const char* variant, bool early) {
    static const Positions seven = Collect("seven");
    static const Positions nine = Collect("nine");
    const Positions& positions = std::string_view(variant) == "seven" ? seven : nine;
    Choose(state, early ? positions.early : positions.all, MasterRobot(MasterRobot::DefaultIterations));
}

void BM_Sharp(benchmark::State& state, const char* variant) {
    const Positions positions = Collect(variant);
    Choose(state, positions.all, SharpRobot());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Master, seven_any_move, "seven", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Master, seven_first_choice, "seven", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Master, nine_any_move, "nine", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Master, nine_first_choice, "nine", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sharp, seven, "seven");
BENCHMARK_CAPTURE(BM_Sharp, nine, "nine");

BENCHMARK_MAIN();
