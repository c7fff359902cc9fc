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

using VantelConsole::PlayerAccount;
using VantelConsole::VantelManager;

namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::nano>(d).count();
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs `batch` calls of each of `work` in every iteration, the order turning
// round from one iteration to the next so that neither side always runs on
// a warm or a cold machine, and returns the median time of one call of each.
template <std::size_t N, typename Work>
std::array<double, N> Interleave(benchmark::State& state, int batch, std::array<Work, N> work)
{
    std::array<std::vector<double>, N> times;
    std::size_t turn = 0;
    for (auto _ : state) {
        double first = 0;
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t which = (turn + k) % N;
            const auto start = Clock::now();
            for (int i = 0; i < batch; ++i) {
                work[which]();
            }
            const double each = Nanoseconds(Clock::now() - start) / batch;
            times[which].push_back(each);
            if (which == 0) {
                first = each;
            }
        }
        state.SetIterationTime(first * 1e-9); // the "Time" column: the model's call
        ++turn;
    }
    std::array<double, N> medians{};
    for (std::size_t k = 0; k < N; ++k) {
        medians[k] = Median(times[k]);
    }
    return medians;
}

std::unique_ptr<VantelManager> NewGame(const char* variant)
{
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetNames({"Ann,Bob,Cid,Dee"});
    manager->SetCredits(500);
    manager->SetBet(50);
    return manager;
}

// One complete deal as the states play it; returns the passes paid.
int PlayDeal(VantelManager& manager)
{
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
std::unique_ptr<VantelManager> MidDeal(const char* variant)
{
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
        : manager(NewGame(variant)), yardstick(std::string(variant) == "seven" ? 13 : 9, 1)
    {
    }

    void Model()
    {
        modelPasses += PlayDeal(*manager);
        modelPlays += manager->Field().CountRun();
        ++modelDeals;
    }
    void Yardstick()
    {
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

void BM_Deal(benchmark::State& state, const char* variant)
{
    Utils::Seed(1);
    DealPair deals(variant);
    using Work = std::function<void()>;
    const auto [model, yardstick] = Interleave<2, Work>(
        state, 50, {Work([&] { deals.Model(); }), Work([&] { deals.Yardstick(); })});
    state.counters["model_us"] = model / 1000;
    state.counters["yardstick_us"] = yardstick / 1000;
    state.counters["ratio"] = model / yardstick;
    state.counters["plays"] = deals.modelPlays / deals.modelDeals;
    state.counters["passes"] = deals.modelPasses / deals.modelDeals;
    state.counters["yardstick_plays"] = deals.yardstickPlays / deals.yardstickDeals;
    state.counters["yardstick_passes"] = deals.yardstickPasses / deals.yardstickDeals;
}

void BM_DealGrowth(benchmark::State& state)
{
    Utils::Seed(1);
    DealPair seven("seven");
    DealPair nine("nine");
    using Work = std::function<void()>;
    const auto [model7, model9, yard7, yard9] = Interleave<4, Work>(
        state, 25,
        {Work([&] { seven.Model(); }), Work([&] { nine.Model(); }), Work([&] { seven.Yardstick(); }),
         Work([&] { nine.Yardstick(); })});
    state.counters["model_growth"] = model7 / model9;
    state.counters["work_growth"] = yard7 / yard9;
    state.counters["ratio"] = (model7 / model9) / (yard7 / yard9);
    state.counters["plays_growth"] = (seven.modelPlays / seven.modelDeals) / (nine.modelPlays / nine.modelDeals);
}

// Every integer written in `text`, in order (the names hold none).
std::vector<int> IntegersIn(const std::string& text)
{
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

void BM_SaveTurn(benchmark::State& state, const char* variant)
{
    const auto manager = MidDeal(variant);
    const PlayerAccount account("1250_500_0|7:1_0_3_2|9:0_0_0_0");
    std::vector<int> values = IntegersIn(manager->GetSyncString());
    for (int value : IntegersIn(account.ToData())) {
        values.push_back(value);
    }
    using Work = std::function<void()>;
    const auto [save, yardstick] = Interleave<2, Work>(
        state, 200,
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
    state.counters["save_ns"] = save;
    state.counters["yardstick_ns"] = yardstick;
    state.counters["ratio"] = save / yardstick;
    state.counters["integers"] = static_cast<double>(values.size());
    state.counters["bytes"] = static_cast<double>(manager->GetSyncString().size() + account.ToData().size());
}

void BM_ReadSavedRound(benchmark::State& state, const char* variant)
{
    const std::string text = MidDeal(variant)->GetSyncString();
    using Work = std::function<void()>;
    const auto [read, yardstick] = Interleave<2, Work>(
        state, 200,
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
                     ++at; // a separator or a letter of a name
                 }
             }
             benchmark::DoNotOptimize(sum);
         })});
    state.counters["read_ns"] = read;
    state.counters["yardstick_ns"] = yardstick;
    state.counters["ratio"] = read / yardstick;
    state.counters["integers"] = static_cast<double>(IntegersIn(text).size());
}

void BM_ReadAccount(benchmark::State& state)
{
    const std::string text = "1250_500_0|7:1_0_3_2|9:0_0_0_0";
    for (auto _ : state) {
        PlayerAccount account(text);
        benchmark::DoNotOptimize(account.CreditTotal());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Deal, seven, "seven")->UseManualTime()->Iterations(300);
BENCHMARK_CAPTURE(BM_Deal, nine, "nine")->UseManualTime()->Iterations(300);
BENCHMARK(BM_DealGrowth)->UseManualTime()->Iterations(300);
BENCHMARK_CAPTURE(BM_SaveTurn, seven, "seven")->UseManualTime()->Iterations(300);
BENCHMARK_CAPTURE(BM_ReadSavedRound, seven, "seven")->UseManualTime()->Iterations(300);
BENCHMARK_CAPTURE(BM_ReadSavedRound, nine, "nine")->UseManualTime()->Iterations(300);
BENCHMARK(BM_ReadAccount);

BENCHMARK_MAIN();
