// The model's costs: a complete deal played by the model alone, one turn's
// save (saved-round string + account string) and one read of a saved round.

#include "account/PlayerAccount.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <benchmark/benchmark.h>

using VantelConsole::PlayerAccount;
using VantelConsole::VantelManager;

namespace {

std::unique_ptr<VantelManager> NewGame(const char* variant)
{
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetNames({"Ann,Bob,Cid,Dee"});
    manager->SetCredits(500);
    manager->SetBet(50);
    return manager;
}

void PlayDeal(VantelManager& manager)
{
    manager.Initialization();
    manager.InitBank();
    manager.FirstRun();
    while (!manager.CheckGameOver()) {
        if (manager.CheckAvailable()) {
            manager.AutoRun();
        } else {
            manager.PayPass();
        }
    }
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

void BM_CompleteDeal(benchmark::State& state, const char* variant)
{
    Utils::Seed(1);
    auto manager = NewGame(variant);
    for (auto _ : state) {
        manager->SetCredits(500);
        PlayDeal(*manager);
        benchmark::DoNotOptimize(manager->IndexPlayerWin());
    }
}

void BM_SaveTurn(benchmark::State& state, const char* variant)
{
    const auto manager = MidDeal(variant);
    PlayerAccount account("1250_500_0|7:1_0_3_2|9:0_0_0_0");
    for (auto _ : state) {
        std::string game = manager->GetSyncString();
        std::string data = account.ToData();
        benchmark::DoNotOptimize(game.data());
        benchmark::DoNotOptimize(data.data());
    }
}

void BM_ReadSavedRound(benchmark::State& state, const char* variant)
{
    const std::string text = MidDeal(variant)->GetSyncString();
    for (auto _ : state) {
        VantelManager restored(text);
        benchmark::DoNotOptimize(restored.Field().CountRun());
    }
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

BENCHMARK_CAPTURE(BM_CompleteDeal, seven, "seven");
BENCHMARK_CAPTURE(BM_CompleteDeal, nine, "nine");
BENCHMARK_CAPTURE(BM_SaveTurn, seven, "seven");
BENCHMARK_CAPTURE(BM_ReadSavedRound, seven, "seven");
BENCHMARK_CAPTURE(BM_ReadSavedRound, nine, "nine");
BENCHMARK(BM_ReadAccount);

BENCHMARK_MAIN();
