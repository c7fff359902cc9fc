// vantel-sim: plays complete games of "seven" or "nine" with four robot
// seats through the card-game model alone -- deal, ante, the opening by the
// first card, a robot move or a pass with its penalty, the payout, the next
// deal until a seat is below zero -- and prints per-game and summary figures.
// Each seat plays at its own robot level (seat 0 sits where the human would).
//
// After every move it checks the model: every card in exactly one place,
// rows of one suit and consecutive ranks, credits plus bank unchanged by
// antes and passes, and the saved-round string read back and written again
// unchanged. Any failure stops the run with exit status 1.
//
// The options are in one table (ParseOptions), which also writes --help.
// Without --variant the games alternate between "seven" and "nine". --deals
// stops after that many deals (a game cut short counts for the deal share
// but not for the end credits). --table plays the robot levels' figures of
// the README: for each variant, one seat of a level against three of
// another, 20,000 deals a line (2,000 where "Master" plays), the lines in up
// to --jobs processes at once.

#include "account/PlayerAccount.h"
#include "model/Robot.h"
#include "model/Utils.h"
#include "model/VantelManager.h"

#include <sys/wait.h>
#include <unistd.h>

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

#include "engine/CommandLine.h"

using VantelAccount::PlayerAccount;
using VantelConsole::CardPtr;
using VantelConsole::RobotLevel;
using VantelConsole::VantelManager;

namespace {

using Levels = std::array<RobotLevel, 4>;

// Filled once by ParseOptions and read-only afterwards. With --table, Table copies it for each
// line and overrides the variant, levels, deals and quiet, so of the user's choices only the seed
// and the number of jobs have an effect there.
struct Options {
    long long games = 10;
    long long deals = 0;  // 0: play --games whole games
    std::string variant;  // empty: alternate
    Levels levels{RobotLevel::Relaxed, RobotLevel::Relaxed, RobotLevel::Relaxed, RobotLevel::Relaxed};
    // No value leaves the shared generator as it stands in a normal run, while --table falls back
    // to 1. Being optional, it keeps a given seed of 0 apart from no seed at all.
    std::optional<std::uint32_t> seed;
    bool quiet = false;
    bool table = false;
    int jobs = 4;
};

// What PlayGame hands to Play. Check `complete` before using `winner`: a game cut short returns
// before its winner is worked out, so the field still holds 0, which is also a real seat. The
// credits are filled in either case.
struct GameResult {
    int deals = 0;
    long long moves = 0;
    int passes = 0;
    int winner = 0;
    bool complete = true;  // false when --deals ended the game early
    std::array<int, 4> credits{};
    std::array<int, 4> dealWins{};
};

// "master,relaxed,relaxed,relaxed", or "master,relaxed" for seat 0 and the
// rest. Empty `problem` when the text is understood.
Levels ParseLevels(const std::string& text, std::string& problem) {
    // `problem` is only written on failure and never cleared, so the caller must pass it in empty.
    std::vector<RobotLevel> levels;
    std::size_t start = 0;
    // The test is <= so that the text after the last comma is read too, even when it is empty. For
    // "master,relaxed" (14 characters) the names start at 0 and 7; the second search finds no
    // comma and is clamped to 14, and start becomes 15, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto level = VantelConsole::RobotLevelFromName(std::string_view(text).substr(start, comma - start));
        if (!level) {
            problem = "takes relaxed, sharp or master, not '" + text.substr(start, comma - start) + "'";
            return {};
        }
        levels.push_back(*level);
        start = comma + 1;
    }
    // The short form spreads its second level over seats 1 to 3: "master,relaxed" becomes master,
    // relaxed, relaxed, relaxed. One name alone, or three, falls through to the count check below.
    if (levels.size() == 2) {
        return {levels[0], levels[1], levels[1], levels[1]};
    }
    if (levels.size() != 4) {
        problem = "takes 4 levels, or 2 (seat 0, then the others)";
        return {};
    }
    return {levels[0], levels[1], levels[2], levels[3]};
}

// The one table of the tool's options: parsing and --help both come from it.
Options ParseOptions(int argc, char** argv) {
    namespace CommandLine = Engine::CommandLine;
    Options options;
    // Kept as text while parsing, so that an empty string afterwards means the option was not
    // given and the default in `options` stays.
    std::string levels, seed;
    bool help = false;
    CLI::App app(
        "Plays complete games with four robot seats through the card-game model alone, checking its rules "
        "after every move.",
        "vantel-sim");
    // Called without arguments this removes CLI11's built-in help flag. The tool's own -h only
    // sets `help`, so printing and exiting stay in this function.
    app.set_help_flag();
    app.add_flag("-h,--help", help, "show this help and exit");
    app.add_option("--games", options.games, "play N whole games (default 10)")
        ->type_name("N")
        ->check(CommandLine::WholeNumber(1, 100000000));
    app.add_option("--deals", options.deals,
                   "stop after N deals (a game cut short counts for the deal share, not for the end credits)")
        ->type_name("N")
        ->check(CommandLine::WholeNumber(1, 100000000));
    // The match is exact, including case. Play relies on it: whatever is not "seven" is counted as
    // a game of "nine" in the summary.
    app.add_option("--variant", options.variant, "seven or nine (default: the games alternate)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text == "seven" || text == "nine" ? "" : "is seven or nine";
            },
            ""));
    app.add_option("--levels", levels,
                   "the robots' levels, relaxed, sharp or master: one for every seat, or one for seat 0 and one "
                   "for the others")
        ->type_name("L0,L1,L2,L3")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // A trial run of ParseLevels, done for its message alone; the levels it returns
                // are dropped. The text is parsed again for its result once the whole command line
                // has been accepted.
                std::string problem;
                ParseLevels(text, problem);
                return problem;
            },
            ""));
    // The upper bound is the largest 32-bit unsigned value, so the narrowing cast further down
    // cannot lose digits.
    app.add_option("--seed", seed, "start the random generator at N")
        ->type_name("N")
        ->check(CommandLine::WholeNumber(0, 4294967295LL));
    app.add_flag("--quiet", options.quiet, "print the summary only");
    app.add_flag("--table", options.table, "play the robot levels' figures of the README's table");
    app.add_option("--jobs", options.jobs, "with --table: up to N processes at once (default 4)")
        ->type_name("N")
        ->check(CommandLine::WholeNumber(1, 64));
    const std::string problem = CommandLine::Parse(app, std::vector<std::string>(argv + 1, argv + argc));
    // Tested before `help`, so a command line with a reported problem ends with status 2 even if
    // it also asks for help.
    if (!problem.empty()) {
        std::cerr << CommandLine::ErrorText("vantel-sim", problem);
        std::exit(2);
    }
    if (help) {
        std::cout << app.help();
        std::exit(0);
    }
    if (!levels.empty()) {
        // Nothing can be reported here, because the validator of --levels has already refused any
        // text that ParseLevels does not understand.
        std::string ignored;
        options.levels = ParseLevels(levels, ignored);
    }
    if (!seed.empty()) {
        options.seed = static_cast<std::uint32_t>(std::stoull(seed));
    }
    return options;
}

// Ends the run by exception: Play catches it, names the game and returns false. Since it never
// returns, the checks can use a pointer or an index right after the test that guards it. The
// saved-round string goes into the message so that the failing position can be looked at.
[[noreturn]] void Broken(const VantelManager& manager, const std::string& what) {
    throw std::runtime_error("invariant broken: " + what + "\n  state: " + manager.GetSyncString());
}

// Bank plus the credits of every seat. PlayGame takes this sum before and after an ante, a move or
// a pass and compares the two, so credits that only change hands leave it equal. Seats below zero
// count with their sign.
long long Money(const VantelManager& manager) {
    long long sum = manager.CreditBank();
    for (const auto& player : manager.Players()) {
        sum += player.Credits();
    }
    return sum;
}

// Every card of the deck exactly once among the rows, the hands and the
// deck; rows of their own suit with consecutive ranks; the saved-round
// string read back and written again unchanged.
void CheckModel(const VantelManager& manager) {
    // One counter per card id, filled from the rows, the hands and the deck in turn and judged
    // only at the end, so a card held in two places shows up as 2 and a lost one as 0.
    std::vector<int> seen(static_cast<std::size_t>(manager.CountInDeck()), 0);
    auto count = [&](const CardPtr& card) {
        // Must come before the increment, since the id is the index into `seen`. It also rules out
        // null cards, which the row check below depends on when it reads the suit and rank of the
        // card just counted.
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
            // The row's index is its suit, and ranks fall by one from each card to the next: 9
            // followed by 8 passes, 9 followed by 10 does not. The i > 0 test keeps the first card
            // from looking at a neighbour before the row.
            if (row[i]->Suit() != static_cast<int>(suit) || (i > 0 && row[i - 1]->Meaning() != row[i]->Meaning() + 1)) {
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
    // Rounds the deck down to a multiple of the four seats. 36 cards give 36, whereas 38 would
    // also give 36, and ids 36 and 37 would then have to be found nowhere at all. Ids below the
    // limit must be found exactly once.
    const int expected = manager.CountInDeck() / 4 * 4;
    for (int id = 0; id < manager.CountInDeck(); ++id) {
        if (seen[static_cast<std::size_t>(id)] != (id < expected ? 1 : 0)) {
            Broken(manager, "card " + std::to_string(id) + " is in " +
                                std::to_string(seen[static_cast<std::size_t>(id)]) + " places");
        }
    }
    // Comparing strings rather than objects covers whatever the string holds. A restored manager
    // that writes a different string has lost or changed something on the way in or out.
    const std::string saved = manager.GetSyncString();
    const VantelManager restored(saved);
    if (restored.GetSyncString() != saved) {
        Broken(manager, "the saved-round string does not read back the same:\n  " + restored.GetSyncString());
    }
}

// Plays one game, or its first `dealsLeft` deals when that is smaller
// (0: no limit).
GameResult PlayGame(const std::string& variant, const Levels& levels, long long dealsLeft,
                    VantelAccount::PlayerAccount& account) {
    static const std::vector<std::string> robotNames = {"You,Mira,Olek,Tavi", "You,Brann,Cosa,Dusk",
                                                        "You,Ilse,Juno,Kade"};
    auto manager = VantelManager::CreateVariant(variant);
    manager->SetNames(robotNames);
    manager->SetMyName("Player");
    account.StartGame();
    manager->SetCredits(VantelAccount::PlayerAccount::CreditGames);
    manager->SetIndexPlayer(0);
    manager->SetBet(VantelAccount::PlayerAccount::Bet);

    GameResult result;
    // A reference into the account, so the win and loss counts below land there directly and need
    // no copying back at the end.
    auto& stats = account.Item(manager->CodeGame());
    const int maxDeals = 100000;
    while (true) {
        // Tested before a new deal starts, so the limit never cuts a deal in half. If the last
        // permitted deal also finishes the game, the loop is left at its foot instead and the game
        // still counts as complete.
        if (dealsLeft > 0 && result.deals == dealsLeft) {
            result.complete = false;
            break;
        }
        // A guard against a game that never ends. Credits only move between the seats and the
        // bank, so nothing in the loop itself forces a seat below zero within a fixed number of
        // deals.
        if (++result.deals > maxDeals) {
            Broken(*manager, "the game did not end after " + std::to_string(maxDeals) + " deals");
        }
        manager->Initialization();
        // Taken after Initialization so that the comparison covers the ante alone.
        const long long before = Money(*manager);
        manager->InitBank();
        if (Money(*manager) != before) {
            Broken(*manager, "the ante changed the money at the table");
        }
        manager->Players().SetCurrentId(manager->FindFirstPlayer());
        // Noted before FirstRun, so that the opening play is credited to the seat that
        // FindFirstPlayer chose, whatever FirstRun does to the turn.
        const int opener = manager->Players().Index();
        manager->FirstRun();
        manager->NotePlays(opener);
        ++result.moves;
        // The opening card is not pulled from the hand here as it is for later moves. FirstRun has
        // to have both laid and removed it by now, or this check would find it in two places.
        CheckModel(*manager);
        const int maxTurns = 10000;
        for (int turn = 0; !manager->CheckGameOver(); ++turn) {
            if (turn > maxTurns) {
                Broken(*manager, "the deal did not end");
            }
            const long long money = Money(*manager);
            // Remembered before the move because Run passes the turn on. Afterwards the current
            // index no longer has to be the seat whose hand, pass or play is being recorded.
            const int seat = manager->Players().Index();
            if (manager->CheckAvailable()) {
                // Every seat, including seat 0, is played by RobotCard at its own level. All of
                // them draw on the one shared generator, so the seed fixes the stream of random
                // numbers they use.
                const CardPtr card = VantelConsole::RobotCard(*manager, seat, levels[static_cast<std::size_t>(seat)],
                                                              *Utils::RandomValue());
                if (!card) {
                    Broken(*manager, "a robot with a playable card chose none");
                }
                manager->Run(card);  // lays it and passes the turn
                // Between Run and this line the card lies on the table and is still in the hand.
                // CheckModel must therefore wait until after the pull, or it would count the card
                // twice.
                manager->Players().Item(seat).Pull(*card);
                ++result.moves;
                manager->NotePlays(seat);
            } else {
                manager->NotePass(seat);
                manager->PayPass();
                ++result.passes;
            }
            if (Money(*manager) != money) {
                Broken(*manager, "a move or pass changed the money at the table");
            }
            CheckModel(*manager);
        }
        // Winner, bank and the winner's credits are all read before PayBank, which has to leave
        // the bank at 0. With a bank of 30 and a winner at 470, the check accepts only 500 and an
        // empty bank.
        const int winner = manager->IndexPlayerWin();
        const int bank = manager->CreditBank();
        const int winnerBefore = manager->Players().Item(winner).Credits();
        manager->PayBank(winner);
        if (manager->Players().Item(winner).Credits() != winnerBefore + bank || manager->CreditBank() != 0) {
            Broken(*manager, "the payout did not move exactly the bank to the winner");
        }
        (winner == manager->IndexPlayer() ? stats.nTournamentWin : stats.nTournamentLoss) += 1;
        ++result.dealWins[static_cast<std::size_t>(winner)];
        // Updated after every deal, so the account holds seat 0's latest credits whenever the loop
        // ends, and the total at the end of a complete game adds the final figure.
        account.SetCreditTournament(manager->MainPlayer().Credits());
        const auto& seats = manager->Players().Players();
        // Only a seat below zero ends the game. One with exactly 0 credits plays the next deal.
        if (std::any_of(seats.begin(), seats.end(), [](const auto& p) { return p.Credits() < 0; })) {
            break;
        }
    }
    const auto& seats = manager->Players().Players();
    for (const auto& seat : seats) {
        // Seat ids serve as array indexes here and for the winner, so they have to stay within 0
        // to 3.
        result.credits[static_cast<std::size_t>(seat.Id())] = seat.Credits();
    }
    // A game cut short leaves here: its deals are already in the win and loss counts of the
    // account, but it adds no game won or lost and nothing to the credit total.
    if (!result.complete) {
        return result;
    }
    // On a tie max_element keeps the first one, so of two seats with equal top credits the earlier
    // in the list wins the game.
    const auto best = std::max_element(seats.begin(), seats.end(),
                                       [](const auto& a, const auto& b) { return a.Credits() < b.Credits(); });
    result.winner = best->Id();
    (result.winner == manager->IndexPlayer() ? stats.nGameWin : stats.nGameLoss) += 1;
    account.SetCreditTotal(account.CreditTotal() + account.CreditTournament());
    // The account string must survive its own round trip too.
    if (VantelAccount::PlayerAccount(account.ToData()).ToData() != account.ToData()) {
        // Thrown directly rather than through Broken, since the text that matters here is the
        // account's and not the state of the round.
        throw std::runtime_error("the account string does not read back the same: " + account.ToData());
    }
    return result;
}

// What one run of games gives.
struct Summary {
    long long games = 0;  // complete games
    long long seven = 0;
    long long nine = 0;
    long long deals = 0;
    long long moves = 0;
    long long passes = 0;
    std::array<long long, 4> wins{};        // games won by seat
    std::array<long long, 4> dealWins{};    // deals won by seat
    std::array<long long, 4> endCredits{};  // summed over complete games
    // Wall-clock time of Play, set only when it succeeds.
    double seconds = 0;
};

// Plays the games of `options` from the current shared generator. Returns
// false (after saying why) when an invariant broke.
bool Play(const Options& options, Summary& summary, VantelAccount::PlayerAccount& account) {
    const auto start = std::chrono::steady_clock::now();
    // With --deals the number of games is ignored and the total of deals played decides. `game`
    // counts on in both modes, as its parity picks the variant: odd games are "seven", even ones
    // "nine".
    for (long long game = 1; options.deals > 0 ? summary.deals < options.deals : game <= options.games; ++game) {
        const std::string variant =
            !options.variant.empty() ? options.variant : (game % 2 == 1 ? std::string("seven") : std::string("nine"));
        // Raised to the default before each game, so a long losing streak cannot start a game with
        // less than that.
        if (account.CreditTotal() < VantelAccount::PlayerAccount::CreditDefault) {
            account.SetCreditTotal(VantelAccount::PlayerAccount::CreditDefault);
        }
        GameResult result;
        try {
            // Hands over what is left of the limit: with --deals 100 and 37 played, the next game
            // may use 63. The loop condition keeps this above 0, which matters because PlayGame
            // reads 0 as no limit.
            result = PlayGame(variant, options.levels, options.deals > 0 ? options.deals - summary.deals : 0, account);
        } catch (const std::exception& error) {
            std::cerr << "vantel-sim: game " << game << " (" << variant << ") failed: " << error.what() << "\n";
            return false;
        }
        // Deals, moves, passes and deal wins are added before the completeness test, so a game cut
        // short still counts in them. Games, winners and end credits are added after it and cover
        // whole games only.
        summary.deals += result.deals;
        summary.moves += result.moves;
        summary.passes += result.passes;
        for (std::size_t seat = 0; seat < 4; ++seat) {
            summary.dealWins[seat] += result.dealWins[seat];
        }
        if (!result.complete) {
            break;
        }
        ++summary.games;
        ++summary.wins[static_cast<std::size_t>(result.winner)];
        ++(variant == "seven" ? summary.seven : summary.nine);
        for (std::size_t seat = 0; seat < 4; ++seat) {
            summary.endCredits[seat] += result.credits[seat];
        }
        if (!options.quiet) {
            std::printf("game %lld %-5s deals %3d moves %5lld passes %4d winner seat %d credits [%d, %d, %d, %d]\n",
                        game, variant.c_str(), result.deals, result.moves, result.passes, result.winner,
                        result.credits[0], result.credits[1], result.credits[2], result.credits[3]);
        }
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// A percentage: 1 of 4 gives 25.0. An empty whole gives 0 instead of a division by zero, which
// happens when no deal was played.
double Share(long long part, long long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}
// Like Share without the factor of 100. The count can really be 0: a small --deals may stop the
// run before any game is complete.
double Mean(long long sum, long long count) {
    return count > 0 ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
}

std::string LevelName(RobotLevel level) { return std::string(VantelConsole::RobotLevelName(level)); }

// One line of the levels' table: seat 0 at `level` against three `others`.
struct Line {
    std::string variant;
    RobotLevel level;
    RobotLevel others;
    long long deals;
    double target;  // least deal share of seat 0, in %; 0 for none
};

// Plays every line, up to `jobs` at once in child processes, and prints the
// table. Returns the exit status.
int Table(const Options& options) {
    std::vector<Line> lines;
    // Five pairings for each of the two variants, ten lines in all. The order matters twice: it is
    // the order of the printed table, and a line's position is added to the base seed. Inserting a
    // line therefore changes the seeds of those after it.
    for (const char* variant : {"seven", "nine"}) {
        lines.push_back({variant, RobotLevel::Relaxed, RobotLevel::Relaxed, 20000, 0});
        lines.push_back({variant, RobotLevel::Sharp, RobotLevel::Relaxed, 20000, 40});
        lines.push_back({variant, RobotLevel::Sharp, RobotLevel::Sharp, 20000, 0});
        lines.push_back({variant, RobotLevel::Master, RobotLevel::Relaxed, 2000, 50});
        lines.push_back({variant, RobotLevel::Master, RobotLevel::Sharp, 2000, 33});
    }
    const std::uint32_t seed = options.seed.value_or(1);
    // Each child plays one line with its own seed and writes its figures to a pipe.
    std::vector<Summary> results(lines.size());
    // Runs parallel to `lines` and `results`. A line whose child failed stays false and is left
    // out of the printed table, so its zeroed summary is never mistaken for figures.
    std::vector<bool> done(lines.size(), false);
    struct Child {
        pid_t pid;
        int pipe;
        std::size_t line;
    };
    std::vector<Child> running;
    std::size_t next = 0;
    bool failed = false;
    // Empties the output buffer before the first fork, so no child starts with a copy of pending
    // text.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    while (next < lines.size() || !running.empty()) {
        // Tops the running children up to the limit. Each pass of the outer loop collects one
        // child, so a place is free again the next time round.
        while (next < lines.size() && static_cast<int>(running.size()) < options.jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("vantel-sim: pipe");
                return 1;
            }
            const pid_t pid = fork();
            if (pid < 0) {
                std::perror("vantel-sim: fork");
                return 1;
            }
            if (pid == 0) {
                close(fds[0]);
                Options line = options;
                line.variant = lines[next].variant;
                line.levels = {lines[next].level, lines[next].others, lines[next].others, lines[next].others};
                // Puts Play into its deals mode, where the number of games in the copied options
                // has no effect.
                line.deals = lines[next].deals;
                line.quiet = true;
                // The seed depends on the line's position alone, so the number of jobs does not
                // change it: from base 1 the lines use 1 to 10. The addition is unsigned and wraps
                // to 0 past the largest value.
                Utils::Seed(seed + static_cast<std::uint32_t>(next));
                VantelAccount::PlayerAccount account({7, 9});
                Summary summary;
                const bool ok = Play(line, summary, account);
                // The summary crosses the pipe as raw bytes. That works because it holds only
                // numbers and arrays of numbers and both ends are the same program. A string or
                // vector added to Summary would send a pointer that means nothing to the parent.
                const auto* bytes = reinterpret_cast<const char*>(&summary);
                std::size_t left = sizeof summary;
                while (ok && left > 0) {
                    // write may take only part of the data, so the offset is what has been sent so
                    // far: after 100 of 152 bytes, left is 52 and the next call starts at byte
                    // 100.
                    const ssize_t written = write(fds[1], bytes + (sizeof summary - left), left);
                    if (written <= 0) {
                        _exit(1);
                    }
                    left -= static_cast<std::size_t>(written);
                }
                // _exit and not a return: the child must not go on in the parent's loop, nor run
                // the exit handlers and buffer flushes it inherited from the parent.
                _exit(ok ? 0 : 1);
            }
            // The parent must give up its copy of the write end. Otherwise read would wait forever
            // on a child that died early, because end of file only comes once every writer has
            // closed.
            close(fds[1]);
            running.push_back({pid, fds[0], next});
            ++next;
        }
        // Collect the oldest child (they run side by side; order does not matter).
        const Child child = running.front();
        running.erase(running.begin());
        Summary summary;
        auto* bytes = reinterpret_cast<char*>(&summary);
        std::size_t got = 0;
        // Read until the whole summary is in or the pipe ends. A failed child writes nothing, so
        // the first read returns 0 and `got` stays short of the full size.
        while (got < sizeof summary) {
            const ssize_t n = read(child.pipe, bytes + got, sizeof summary - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        close(child.pipe);
        int status = 0;
        // Called after reading, so the child is never waited for while its data is still unread.
        // It also clears the finished process from the system's table.
        waitpid(child.pid, &status, 0);
        // A line counts only if the summary arrived whole and the child ended by itself with
        // status 0; one killed by a signal fails the WIFEXITED test.
        if (got != sizeof summary || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "vantel-sim: line " << child.line + 1 << " failed\n";
            failed = true;
            continue;
        }
        // Stored under the line's own index, so the table comes out in its fixed order.
        results[child.line] = summary;
        done[child.line] = true;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "| variant | seat 0 | seats 1-3 | deals | deals won by seat 0 | target | games | end credits, seat 0 | "
        "end credits, seats 1-3 |\n");
    std::printf("|---|---|---|---:|---:|---|---:|---:|---:|\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!done[i]) {
            continue;
        }
        const Line& line = lines[i];
        const Summary& r = results[i];
        const double share = Share(r.dealWins[0], r.deals);
        // Compares the unrounded share, so 39.96 prints as 40.0 % and still misses a target of 40.
        // A missed target is only marked in the table; the exit status tells of failed children.
        const std::string target = line.target > 0 ? (">= " + std::to_string(static_cast<int>(line.target)) + " % " +
                                                      (share >= line.target ? "(met)" : "(NOT MET)"))
                                                   : std::string("");
        std::printf("| %s | %s | %s | %lld | %.1f %% | %s | %lld | %.0f | %.0f |\n", line.variant.c_str(),
                    LevelName(line.level).c_str(), LevelName(line.others).c_str(), r.deals, share, target.c_str(),
                    r.games, Mean(r.endCredits[0], r.games),
                    Mean(r.endCredits[1] + r.endCredits[2] + r.endCredits[3], 3 * r.games));
    }
    std::printf("\nseed %u, %d jobs, %.0f s\n", seed, options.jobs, seconds);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    if (options.table) {
        return Table(options);
    }
    // Seeded once, before the first game, so all games of the run draw on one continuing stream.
    if (options.seed) {
        Utils::Seed(*options.seed);
    }
    // One account for the whole run, so its counts and credit total build up from game to game
    // until they are printed at the end.
    VantelAccount::PlayerAccount account({7, 9});
    Summary summary;
    // Play has already printed the reason, and the summary is skipped, so the closing line about
    // the invariants appears only after a run in which every check passed.
    if (!Play(options, summary, account)) {
        return 1;
    }
    std::printf("games %lld (seven %lld, nine %lld), deals %lld, moves %lld, passes %lld\n", summary.games,
                summary.seven, summary.nine, summary.deals, summary.moves, summary.passes);
    std::printf("deals per game %.2f, passes per deal %.2f\n", Mean(summary.deals, summary.games),
                Mean(summary.passes, summary.deals));
    std::printf("levels: %s, %s, %s, %s\n", LevelName(options.levels[0]).c_str(), LevelName(options.levels[1]).c_str(),
                LevelName(options.levels[2]).c_str(), LevelName(options.levels[3]).c_str());
    std::printf("games won by seat: 0 %lld, 1 %lld, 2 %lld, 3 %lld\n", summary.wins[0], summary.wins[1],
                summary.wins[2], summary.wins[3]);
    std::printf("deals won by seat: 0 %.1f %%, 1 %.1f %%, 2 %.1f %%, 3 %.1f %%\n",
                Share(summary.dealWins[0], summary.deals), Share(summary.dealWins[1], summary.deals),
                Share(summary.dealWins[2], summary.deals), Share(summary.dealWins[3], summary.deals));
    std::printf("end credits by seat: 0 %.0f, 1 %.0f, 2 %.0f, 3 %.0f\n", Mean(summary.endCredits[0], summary.games),
                Mean(summary.endCredits[1], summary.games), Mean(summary.endCredits[2], summary.games),
                Mean(summary.endCredits[3], summary.games));
    std::printf("account: %s\n", account.ToData().c_str());
    std::printf("all invariants held; %.2f s\n", summary.seconds);
    return 0;
}
