// vantel-sim: plays complete games of "seven" or "nine" with four robot
// seats through the card-game model alone -- deal, ante, the opening by the
// first card, a robot move or a pass with its penalty, the payout, the next
// deal until a seat is below zero -- and prints per-game and summary figures.
//
// After every move it checks the model: every card in exactly one place,
// rows of one suit and consecutive ranks, credits plus bank unchanged by
// antes and passes, and the saved-round string read back and written again
// unchanged. Any failure stops the run with exit status 1.
//
//   vantel-sim [--games N] [--variant seven|nine] [--seed N] [--quiet]
// Without --variant the games alternate between "seven" and "nine".

#include "account/PlayerAccount.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using VantelConsole::CardPtr;
using VantelConsole::PlayerAccount;
using VantelConsole::VantelManager;

namespace {

struct Options {
    long long games = 10;
    std::string variant; // empty: alternate
    std::optional<std::uint32_t> seed;
    bool quiet = false;
};

struct GameResult {
    int deals = 0;
    long long moves = 0;
    int passes = 0;
    int winner = 0;
    std::array<int, 4> credits{};
};

[[noreturn]] void Usage(const std::string& problem)
{
    std::cerr << "vantel-sim: " << problem << "\n"
              << "usage: vantel-sim [--games N] [--variant seven|nine] [--seed N] [--quiet]\n";
    std::exit(2);
}

long long ParseNumber(const std::string& text, const char* option, long long low, long long high)
{
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size() && value >= low && value <= high) {
            return value;
        }
    } catch (const std::exception&) {
    }
    Usage(std::string(option) + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--games") {
            options.games = ParseNumber(value(), "--games", 1, 100000000);
        } else if (arg == "--variant") {
            options.variant = value();
            if (options.variant != "seven" && options.variant != "nine") {
                Usage("--variant is seven or nine");
            }
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(ParseNumber(value(), "--seed", 0, 4294967295LL));
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: vantel-sim [--games N] [--variant seven|nine] [--seed N] [--quiet]\n";
            std::exit(0);
        } else {
            Usage("unknown option " + arg);
        }
    }
    return options;
}

[[noreturn]] void Broken(const VantelManager& manager, const std::string& what)
{
    throw std::runtime_error("invariant broken: " + what + "\n  state: " + manager.GetSyncString());
}

long long Money(const VantelManager& manager)
{
    long long sum = manager.CreditBank();
    for (const auto& player : manager.Players()) {
        sum += player.Credits();
    }
    return sum;
}

// Every card of the deck exactly once among the rows, the hands and the
// deck; rows of their own suit with consecutive ranks; the saved-round
// string read back and written again unchanged.
void CheckModel(const VantelManager& manager)
{
    std::vector<int> seen(static_cast<std::size_t>(manager.CountInDeck()), 0);
    auto count = [&](const CardPtr& card) {
        if (!card || card->Id() < 0 || card->Id() >= manager.CountInDeck()) {
            Broken(manager, "a card outside the deck");
        }
        ++seen[static_cast<std::size_t>(card->Id())];
    };
    int onTable = 0;
    for (std::size_t suit = 0; suit < manager.Field().Field().size(); ++suit) {
        const auto& row = manager.Field().Field()[suit];
        for (std::size_t i = 0; i < row.size(); ++i) {
            count(row[i]);
            ++onTable;
            if (row[i]->Suit() != static_cast<int>(suit) ||
                (i > 0 && row[i - 1]->Meaning() != row[i]->Meaning() + 1)) {
                Broken(manager, "row " + std::to_string(suit) + " is not one suit of consecutive ranks");
            }
        }
    }
    if (onTable != manager.Field().CountRun()) {
        Broken(manager, "CountRun differs from the cards on the table");
    }
    for (const auto& player : manager.Players()) {
        for (const CardPtr& card : player.Collection()) {
            count(card);
        }
    }
    for (const CardPtr& card : manager.Deck().Collection()) {
        count(card);
    }
    const int expected = manager.CountInDeck() / 4 * 4;
    for (int id = 0; id < manager.CountInDeck(); ++id) {
        if (seen[static_cast<std::size_t>(id)] != (id < expected ? 1 : 0)) {
            Broken(manager, "card " + std::to_string(id) + " is in " + std::to_string(seen[static_cast<std::size_t>(id)]) +
                                " places");
        }
    }
    const std::string saved = manager.GetSyncString();
    const VantelManager restored(saved);
    if (restored.GetSyncString() != saved) {
        Broken(manager, "the saved-round string does not read back the same:\n  " + restored.GetSyncString());
    }
}

GameResult PlayGame(const std::string& variant, PlayerAccount& account)
{
    static const std::vector<std::string> robotNames = {"You,Mira,Olek,Tavi", "You,Brann,Cosa,Dusk",
                                                        "You,Ilse,Juno,Kade"};
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetNames(robotNames);
    manager->SetMyName("Player");
    account.StartGame();
    manager->SetCredits(PlayerAccount::CreditGames);
    manager->SetIndexPlayer(0);
    manager->SetBet(PlayerAccount::Bet);

    GameResult result;
    auto& stats = account.Item(manager->CodeGame());
    const int maxDeals = 100000;
    while (true) {
        if (++result.deals > maxDeals) {
            Broken(*manager, "the game did not end after " + std::to_string(maxDeals) + " deals");
        }
        manager->Initialization();
        const long long before = Money(*manager);
        manager->InitBank();
        if (Money(*manager) != before) {
            Broken(*manager, "the ante changed the money at the table");
        }
        manager->FirstRun();
        ++result.moves;
        CheckModel(*manager);
        const int maxTurns = 10000;
        for (int turn = 0; !manager->CheckGameOver(); ++turn) {
            if (turn > maxTurns) {
                Broken(*manager, "the deal did not end");
            }
            const long long money = Money(*manager);
            if (manager->CheckAvailable()) {
                manager->AutoRun();
                ++result.moves;
            } else {
                manager->PayPass();
                ++result.passes;
            }
            if (Money(*manager) != money) {
                Broken(*manager, "a move or pass changed the money at the table");
            }
            CheckModel(*manager);
        }
        const int winner = manager->IndexPlayerWin();
        const int bank = manager->CreditBank();
        const int winnerBefore = manager->Players().Item(winner).Credits();
        manager->PayBank(winner);
        if (manager->Players().Item(winner).Credits() != winnerBefore + bank || manager->CreditBank() != 0) {
            Broken(*manager, "the payout did not move exactly the bank to the winner");
        }
        (winner == manager->IndexPlayer() ? stats.nTournamentWin : stats.nTournamentLoss) += 1;
        account.SetCreditTournament(manager->MainPlayer().Credits());
        const auto& seats = manager->Players().Players();
        if (std::any_of(seats.begin(), seats.end(), [](const auto& p) { return p.Credits() < 0; })) {
            break;
        }
    }
    const auto& seats = manager->Players().Players();
    const auto best = std::max_element(seats.begin(), seats.end(),
                                       [](const auto& a, const auto& b) { return a.Credits() < b.Credits(); });
    result.winner = best->Id();
    for (const auto& seat : seats) {
        result.credits[static_cast<std::size_t>(seat.Id())] = seat.Credits();
    }
    (result.winner == manager->IndexPlayer() ? stats.nGameWin : stats.nGameLoss) += 1;
    account.SetCreditTotal(account.CreditTotal() + account.CreditTournament());
    // The account string must survive its own round trip too.
    if (PlayerAccount(account.ToData()).ToData() != account.ToData()) {
        throw std::runtime_error("the account string does not read back the same: " + account.ToData());
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    if (options.seed) {
        Utils::Seed(*options.seed);
    }
    PlayerAccount account({7, 9});
    long long deals = 0;
    long long moves = 0;
    long long passes = 0;
    std::array<long long, 4> wins{};
    std::array<long long, 2> gamesByVariant{};
    const auto start = std::chrono::steady_clock::now();
    for (long long game = 1; game <= options.games; ++game) {
        const std::string variant =
            !options.variant.empty() ? options.variant : (game % 2 == 1 ? std::string("seven") : std::string("nine"));
        if (account.CreditTotal() < PlayerAccount::CreditDefault) {
            account.SetCreditTotal(PlayerAccount::CreditDefault);
        }
        GameResult result;
        try {
            result = PlayGame(variant, account);
        } catch (const std::exception& error) {
            std::cerr << "vantel-sim: game " << game << " (" << variant << ") failed: " << error.what() << "\n";
            return 1;
        }
        deals += result.deals;
        moves += result.moves;
        passes += result.passes;
        ++wins[static_cast<std::size_t>(result.winner)];
        ++gamesByVariant[variant == "seven" ? 0 : 1];
        if (!options.quiet) {
            std::printf("game %lld %-5s deals %3d moves %5lld passes %4d winner seat %d credits [%d, %d, %d, %d]\n",
                        game, variant.c_str(), result.deals, result.moves, result.passes, result.winner,
                        result.credits[0], result.credits[1], result.credits[2], result.credits[3]);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("games %lld (seven %lld, nine %lld), deals %lld, moves %lld, passes %lld\n", options.games,
                gamesByVariant[0], gamesByVariant[1], deals, moves, passes);
    std::printf("deals per game %.2f, passes per deal %.2f\n", static_cast<double>(deals) / options.games,
                static_cast<double>(passes) / static_cast<double>(deals));
    std::printf("games won by seat: 0 %lld, 1 %lld, 2 %lld, 3 %lld\n", wins[0], wins[1], wins[2], wins[3]);
    std::printf("account: %s\n", account.ToData().c_str());
    std::printf("all invariants held; %.2f s\n", seconds);
    return 0;
}
