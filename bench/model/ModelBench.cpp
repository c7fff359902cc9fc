// The model's costs, each against a yardstick doing the same work at the
// least cost, measured in turns within one run (counter "ratio" = the
// model's median over the yardstick's median):
//   Deal        a complete deal played by the model alone vs the same game
//               on 64-bit masks (BitmaskDeal);
//   DealGrowth  how the deal's cost grows from 36 to 52 cards, for the
//               model and for the yardstick (the work itself);
//   SaveTurn    one turn's save (saved-round string + account string) vs
//               writing the same integers with to_chars into one buffer;
//   ReadSavedRound  one read of a saved round vs from_chars over its integers.

#include "account/PlayerAccount.h"
#include "bench/model/BitmaskDeal.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using VantelAccount::PlayerAccount;
using VantelConsole::VantelManager;

namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians of one call of each piece of work, and of the ratio of each to
// the first piece within one iteration.
template <std::size_t N>
struct Medians {
    std::array<double, N> nanoseconds{};
    std::array<double, N> overFirst{};  // piece k's time over piece 0's, iteration by iteration
};

// Runs `batch` calls of each piece of `work` in every iteration, the order
// turning round from one iteration to the next so that no piece always runs
// first or last. Ratios are taken within an iteration, where all pieces ran
// on the same machine load, and their median reported.
template <std::size_t N, typename Work>
Medians<N> Interleave(benchmark::State& state, int batch, std::array<Work, N> work) {
    std::array<std::vector<double>, N> times;
    std::array<std::vector<double>, N> ratios;
    std::size_t turn = 0;
    for (auto _ : state) {
        std::array<double, N> each{};
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t which = (turn + k) % N;
            const auto start = Clock::now();
            for (int i = 0; i < batch; ++i) {
                work[which]();
            }
            each[which] = Nanoseconds(Clock::now() - start) / batch;
        }
        for (std::size_t k = 0; k < N; ++k) {
            times[k].push_back(each[k]);
            ratios[k].push_back(each[k] / each[0]);
        }
        state.SetIterationTime(each[0] * 1e-9);  // the "Time" column: piece 0
        ++turn;
    }
    Medians<N> medians;
    for (std::size_t k = 0; k < N; ++k) {
        medians.nanoseconds[k] = Median(times[k]);
        medians.overFirst[k] = Median(ratios[k]);
    }
    return medians;
}

std::unique_ptr<VantelManager> NewGame(const char* variant) {
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetNames({"Ann,Bob,Cid,Dee"});
    manager->SetCredits(500);
    manager->SetBet(50);
    return manager;
}

// One complete deal as the states play it; returns the passes paid.
int PlayDeal(VantelManager& manager) {
    manager.SetCredits(500);
    manager.Initialization();
    manager.InitBank();
    manager.FirstRun();
    int passes = 0;
    while (!manager.CheckGameOver()) {
        if (manager.CheckAvailable()) {
            manager.AutoRun();
        } else {
            manager.PayPass();
            ++passes;
        }
    }
    manager.PayBank(manager.IndexPlayerWin());
    return passes;
}

// A game part-way through a deal: about half the cards on the table.
std::unique_ptr<VantelManager> MidDeal(const char* variant) {
    Utils::Seed(4242);
    auto manager = NewGame(variant);
    manager->Initialization();
    manager->InitBank();
    manager->FirstRun();
    while (manager->Field().CountRun() < manager->CountInDeck() / 2 && !manager->CheckGameOver()) {
        if (manager->CheckAvailable()) {
            manager->AutoRun();
        } else {
            manager->PayPass();
        }
    }
    return manager;
}

// A deal of the model and of the yardstick, counting the game work done.
struct DealPair {
    explicit DealPair(const char* variant)
        : manager(NewGame(variant)), yardstick(std::string(variant) == "seven" ? 13 : 9, 1) {}

    void Model() {
        modelPasses += PlayDeal(*manager);
        modelPlays += manager->Field().CountRun();
        ++modelDeals;
    }
    void Yardstick() {
        yardstick.Play();
        benchmark::DoNotOptimize(yardstick.Winner());
        yardstickPlays += yardstick.Plays();
        yardstickPasses += yardstick.Passes();
        ++yardstickDeals;
    }

    std::unique_ptr<VantelManager> manager;
    ModelBench::BitmaskDeal yardstick;
    double modelPlays = 0;
    double modelPasses = 0;
    double modelDeals = 0;
    double yardstickPlays = 0;
    double yardstickPasses = 0;
    double yardstickDeals = 0;
};

void BM_Deal(benchmark::State& state, const char* variant) {
    Utils::Seed(1);
    DealPair deals(variant);
    using Work = std::function<void()>;
    const Medians<2> m =
        Interleave<2, Work>(state, 10, {Work([&] { deals.Model(); }), Work([&] { deals.Yardstick(); })});
    state.counters["model_us"] = m.nanoseconds[0] / 1000;
    state.counters["yardstick_us"] = m.nanoseconds[1] / 1000;
    state.counters["ratio"] = 1 / m.overFirst[1];
    state.counters["plays"] = deals.modelPlays / deals.modelDeals;
    state.counters["passes"] = deals.modelPasses / deals.modelDeals;
    state.counters["yardstick_plays"] = deals.yardstickPlays / deals.yardstickDeals;
    state.counters["yardstick_passes"] = deals.yardstickPasses / deals.yardstickDeals;
}

void BM_DealGrowth(benchmark::State& state) {
    Utils::Seed(1);
    DealPair seven("seven");
    DealPair nine("nine");
    using Work = std::function<void()>;
    // Pieces: model "nine", model "seven", yardstick "nine", yardstick "seven".
    const Medians<4> m = Interleave<4, Work>(state, 10,
                                             {Work([&] { nine.Model(); }), Work([&] { seven.Model(); }),
                                              Work([&] { nine.Yardstick(); }), Work([&] { seven.Yardstick(); })});
    const double modelGrowth = m.overFirst[1];
    const double workGrowth = m.overFirst[3] / m.overFirst[2];
    state.counters["model_growth"] = modelGrowth;
    state.counters["work_growth"] = workGrowth;
    state.counters["ratio"] = modelGrowth / workGrowth;
    state.counters["plays_growth"] = (seven.modelPlays / seven.modelDeals) / (nine.modelPlays / nine.modelDeals);
}

// Every integer written in `text`, in order (the names hold none).
std::vector<int> IntegersIn(const std::string& text) {
    std::vector<int> values;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error == std::errc()) {
            values.push_back(value);
            at = next;
        } else {
            ++at;
        }
    }
    return values;
}

void BM_SaveTurn(benchmark::State& state, const char* variant) {
    const auto manager = MidDeal(variant);
    const VantelAccount::PlayerAccount account("1250_500_0|7:1_0_3_2|9:0_0_0_0");
    std::vector<int> values = IntegersIn(manager->GetSyncString());
    for (int value : IntegersIn(account.ToData())) {
        values.push_back(value);
    }
    using Work = std::function<void()>;
    const Medians<2> m = Interleave<2, Work>(state, 50,
                                             {Work([&] {
                                                  std::string game = manager->GetSyncString();
                                                  std::string data = account.ToData();
                                                  benchmark::DoNotOptimize(game.data());
                                                  benchmark::DoNotOptimize(data.data());
                                              }),
                                              Work([&] {
                                                  char buffer[1024];
                                                  char* at = buffer;
                                                  for (int value : values) {
                                                      at = std::to_chars(at, buffer + sizeof buffer, value).ptr;
                                                      *at++ = ',';
                                                  }
                                                  benchmark::DoNotOptimize(buffer);
                                                  benchmark::DoNotOptimize(at);
                                              })});
    state.counters["save_ns"] = m.nanoseconds[0];
    state.counters["yardstick_ns"] = m.nanoseconds[1];
    state.counters["ratio"] = 1 / m.overFirst[1];
    state.counters["integers"] = static_cast<double>(values.size());
    state.counters["bytes"] = static_cast<double>(manager->GetSyncString().size() + account.ToData().size());
}

void BM_ReadSavedRound(benchmark::State& state, const char* variant) {
    const std::string text = MidDeal(variant)->GetSyncString();
    using Work = std::function<void()>;
    const Medians<2> m = Interleave<2, Work>(state, 50,
                                             {Work([&] {
                                                  const VantelManager restored(text);
                                                  benchmark::DoNotOptimize(restored.Field().CountRun());
                                              }),
                                              Work([&] {
                                                  const char* at = text.data();
                                                  const char* end = at + text.size();
                                                  int sum = 0;
                                                  while (at < end) {
                                                      if (*at == '-' || (*at >= '0' && *at <= '9')) {
                                                          int value = 0;
                                                          at = std::from_chars(at, end, value).ptr;
                                                          sum += value;
                                                      } else {
                                                          ++at;  // a separator or a letter of a name
                                                      }
                                                  }
                                                  benchmark::DoNotOptimize(sum);
                                              })});
    state.counters["read_ns"] = m.nanoseconds[0];
    state.counters["yardstick_ns"] = m.nanoseconds[1];
    state.counters["ratio"] = 1 / m.overFirst[1];
    state.counters["integers"] = static_cast<double>(IntegersIn(text).size());
}

void BM_ReadAccount(benchmark::State& state) {
    const std::string text = "1250_500_0|7:1_0_3_2|9:0_0_0_0";
    for (auto _ : state) {
        VantelAccount::PlayerAccount account(text);
        benchmark::DoNotOptimize(account.CreditTotal());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Deal, seven, "seven")->UseManualTime()->Iterations(3000);
BENCHMARK_CAPTURE(BM_Deal, nine, "nine")->UseManualTime()->Iterations(3000);
BENCHMARK(BM_DealGrowth)->UseManualTime()->Iterations(3000);
BENCHMARK_CAPTURE(BM_SaveTurn, seven, "seven")->UseManualTime()->Iterations(3000);
BENCHMARK_CAPTURE(BM_ReadSavedRound, seven, "seven")->UseManualTime()->Iterations(3000);
BENCHMARK_CAPTURE(BM_ReadSavedRound, nine, "nine")->UseManualTime()->Iterations(3000);
BENCHMARK(BM_ReadAccount);

BENCHMARK_MAIN();
