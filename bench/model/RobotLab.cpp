// Robot lab: plays single deals with seat 0 at one robot and the other
// seats at another, straight on card sets, and prints seat 0's share of
// the deals. Beside the game's own levels it has players that the game must
// never have: oracles that see every hand, to find how much a deeper search
// or better knowledge of the hands could give a planner at all.
//
//   build/bench/model/robot_lab VARIANT DEALS SEED SEAT0 OTHERS
//
// VARIANT is seven or nine; SEAT0 and OTHERS are one of
//   relaxed, sharp, master    the game's levels
//   master:N                  "Master" at N iterations a move
//   sharpw:A,B,C,D,E          "Sharp" with other weights (SharpRobot::Weights in order)
//   partial:P                 "Master" told where P % of the unseen cards are
//   tree:K=V,...              "Master"'s search with other settings: i
//                             iterations, c exploration, d depth, b burn-in,
//                             s chain steps, w worse accept, t trusted misses,
//                             r random model for unfit seats (0/1), j the
//                             seats judged by SeatModels (0/1), u seats
//                             with fewer plays played at random, and
//                             p told where p % of the unseen cards are (for
//                             its deals only; partial:P tells the models in
//                             the playouts too)
//   oracle, oracle:D          sees every hand: D own choices (default 1)
//                             searched exhaustively, "Sharp" for everyone else
//                             and for itself beyond them
// Seat 0's share of the deals is printed as "wins deals percent". The deals
// depend on SEED alone, so two players measured with one seed meet the same
// deals.

#include "model/MasterRobot.h"
#include "model/MasterSearch.h"
#include "model/SharpRobot.h"
#include "model/Utils.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VantelConsole;

constexpr int Seats = 4;

struct Deal {
    RobotTable table;
    RobotTable start;
    std::array<CardSet, Seats> hands{};
    std::array<CardSet, Seats> lacks{};
    DealHistory history;
    int bank = 4 * 50;
    int bet = 50;
};

SeatView ViewOf(const Deal& deal, int seat) {
    SeatView view;
    view.table = deal.table;
    view.seat = seat;
    view.countPlayer = Seats;
    view.bank = deal.bank;
    view.bet = deal.bet;
    view.hand = deal.hands[static_cast<std::size_t>(seat)];
    for (std::size_t s = 0; s < Seats; ++s) {
        view.handCount[s] = CountCards(deal.hands[s]);
    }
    view.lacks = deal.lacks;
    for (CardSet rest = view.hand; rest != 0; rest &= rest - 1) {
        view.handOrder.push_back(LowestCard(rest));
    }
    view.history = deal.history;
    view.historyStart = deal.start;
    return view;
}

using Player = std::function<int(const SeatView&, const Deal&, RandomGenerator&)>;

const SharpRobot& Sharp() {
    static const SharpRobot sharp;
    return sharp;
}

// The deal of `world` played on from `seat`'s turn, every seat by "Sharp":
// what it brings `me` (the bank when it wins, less its own passes).
long long SharpPlayOut(Deal world, int seat, int me) {
    SeatView turn;
    turn.countPlayer = Seats;
    long long passes = 0;
    for (int step = 0; step < 64 * Seats; ++step) {
        const auto s = static_cast<std::size_t>(seat);
        turn.table = world.table;
        turn.seat = seat;
        turn.hand = world.hands[s];
        for (std::size_t i = 0; i < Seats; ++i) {
            turn.handCount[i] = CountCards(world.hands[i]);
        }
        turn.lacks = world.lacks;
        const int id = Sharp().Pick(turn);
        if (id == Robot::Pass) {
            world.lacks[s] |= world.table.Playable();
            world.bank += world.bet;
            passes += seat == me ? 1 : 0;
        } else {
            world.table.Lay(id);
            world.hands[s] &= ~CardBit(id);
            if (world.hands[s] == 0) {
                return (seat == me ? world.bank : 0) - passes * world.bet;
            }
        }
        seat = (seat + 1) % Seats;
    }
    return -passes * world.bet;
}

// Exhaustive search of `me`'s next `depth` choices on the true hands, the
// others (and `me` beyond the depth) by "Sharp". `seat` is to move.
long long Search(Deal world, int seat, int me, int depth, long long spent) {
    for (int step = 0; step < 64 * Seats; ++step) {
        const auto s = static_cast<std::size_t>(seat);
        const CardSet candidates = world.hands[s] & world.table.Playable();
        if (seat == me && depth > 0 && (candidates & (candidates - 1)) != 0) {
            long long best = LLONG_MIN;
            for (CardSet rest = candidates; rest != 0; rest &= rest - 1) {
                const int id = LowestCard(rest);
                Deal after = world;
                after.table.Lay(id);
                after.hands[s] &= ~CardBit(id);
                const long long value =
                    after.hands[s] == 0 ? after.bank - spent : Search(after, (seat + 1) % Seats, me, depth - 1, spent);
                best = std::max(best, value);
            }
            return best;
        }
        if (seat == me && depth <= 0) {
            return SharpPlayOut(world, seat, me) - spent;
        }
        SeatView turn;
        turn.table = world.table;
        turn.seat = seat;
        turn.hand = world.hands[s];
        turn.countPlayer = Seats;
        for (std::size_t i = 0; i < Seats; ++i) {
            turn.handCount[i] = CountCards(world.hands[i]);
        }
        turn.lacks = world.lacks;
        const int id = candidates == 0 ? Robot::Pass : Sharp().Pick(turn);
        if (id == Robot::Pass) {
            world.lacks[s] |= world.table.Playable();
            world.bank += world.bet;
            spent += seat == me ? world.bet : 0;
        } else {
            world.table.Lay(id);
            world.hands[s] &= ~CardBit(id);
            if (world.hands[s] == 0) {
                return (seat == me ? world.bank : 0) - spent;
            }
        }
        seat = (seat + 1) % Seats;
    }
    return -spent;
}

int Oracle(const SeatView& view, const Deal& truth, int depth) {
    const CardSet candidates = view.Candidates();
    if (candidates == 0) {
        return Robot::Pass;
    }
    if ((candidates & (candidates - 1)) == 0) {
        return LowestCard(candidates);
    }
    int best = Robot::Pass;
    long long bestValue = LLONG_MIN;
    for (CardSet rest = candidates; rest != 0; rest &= rest - 1) {
        const int id = LowestCard(rest);
        Deal after = truth;
        const auto s = static_cast<std::size_t>(view.seat);
        after.table.Lay(id);
        after.hands[s] &= ~CardBit(id);
        const long long value =
            after.hands[s] == 0 ? after.bank : Search(after, (view.seat + 1) % Seats, view.seat, depth - 1, 0);
        if (value > bestValue) {
            bestValue = value;
            best = id;
        }
    }
    return best;
}

// Tells `view` where each unseen card is with the chance `percent` %, as
// cards every other seat lacks.
void Tell(SeatView& view, const Deal& truth, int percent, RandomGenerator& random) {
    for (CardSet rest = view.Unseen(); rest != 0; rest &= rest - 1) {
        const int id = LowestCard(rest);
        if (random.Next(0, 100) >= percent) {
            continue;
        }
        for (std::size_t s = 0; s < Seats; ++s) {
            if ((truth.hands[s] & CardBit(id)) == 0) {
                view.lacks[s] |= CardBit(id);
            }
        }
    }
}

Player Tree(const std::string& options);

Player Make(const std::string& name) {
    const std::size_t colon = name.find(':');
    const std::string kind = name.substr(0, colon);
    const int number = colon == std::string::npos ? 0 : std::atoi(name.c_str() + colon + 1);
    if (kind == "relaxed") {
        auto robot = std::make_shared<RelaxedRobot>();
        return
            [robot](const SeatView& view, const Deal&, RandomGenerator& random) { return robot->Choose(view, random); };
    }
    if (kind == "sharp") {
        return [](const SeatView& view, const Deal&, RandomGenerator&) { return Sharp().Pick(view); };
    }
    if (kind == "sharpw") {
        // sharpw:ownBeyond,ownNext,unseenBeyond,giveNext,shortHand
        SharpRobot::Weights weights;
        std::sscanf(name.c_str() + colon + 1, "%d,%d,%d,%d,%d", &weights.ownBeyond, &weights.ownNext,
                    &weights.unseenBeyond, &weights.giveNext, &weights.shortHand);
        auto robot = std::make_shared<SharpRobot>(weights);
        return [robot](const SeatView& view, const Deal&, RandomGenerator&) { return robot->Pick(view); };
    }
    if (kind == "master") {
        auto robot = std::make_shared<MasterRobot>(number > 0 ? number : MasterRobot::DefaultIterations);
        return
            [robot](const SeatView& view, const Deal&, RandomGenerator& random) { return robot->Choose(view, random); };
    }
    if (kind == "partial") {
        // partial:P: "Master" told where P % of the unseen cards are (as
        // cards every other seat lacks), to see what better knowledge of the
        // hands is worth to the planner
        auto robot = std::make_shared<MasterRobot>();
        return [robot, number](const SeatView& view, const Deal& truth, RandomGenerator& random) {
            SeatView told = view;
            Tell(told, truth, number, random);
            return robot->Choose(told, random);
        };
    }
    if (kind == "tree") {
        return Tree(colon == std::string::npos ? std::string() : name.substr(colon + 1));
    }
    if (kind == "oracle") {
        const int depth = std::max(1, number);
        return
            [depth](const SeatView& view, const Deal& truth, RandomGenerator&) { return Oracle(view, truth, depth); };
    }
    std::fprintf(stderr, "robot_lab: unknown player '%s'\n", name.c_str());
    std::exit(2);
}

// The search of "Master" with the settings of `options` ("i=3000,d=6,...").
Player Tree(const std::string& options) {
    MasterSearch::Settings settings;
    int told = 0;
    std::size_t at = 0;
    while (at < options.size()) {
        std::size_t end = options.find(',', at);
        end = end == std::string::npos ? options.size() : end;
        const std::string item = options.substr(at, end - at);
        at = end + 1;
        if (item.size() < 3 || item[1] != '=') {
            std::fprintf(stderr, "robot_lab: tree option '%s' is not K=V\n", item.c_str());
            std::exit(2);
        }
        const int value = std::atoi(item.c_str() + 2);
        switch (item[0]) {
            case 'i': settings.iterations = value; break;
            case 'c': settings.exploration = value; break;
            case 'd': settings.depth = value; break;
            case 'b': settings.burnIn = value; break;
            case 's': settings.chainSteps = value; break;
            case 'w': settings.worseAccept = value; break;
            case 't': settings.trustedMisses = value; break;
            case 'r': settings.randomUnfit = value != 0; break;
            case 'j': settings.judgeSeats = value != 0; break;
            case 'u': settings.shownPlays = value; break;
            case 'p': told = value; break;
            default: std::fprintf(stderr, "robot_lab: unknown tree option '%s'\n", item.c_str()); std::exit(2);
        }
    }
    auto search = std::make_shared<MasterSearch>(settings);
    return [search, told](const SeatView& view, const Deal& truth, RandomGenerator& random) {
        const CardSet candidates = view.Candidates();
        if (candidates == 0) {
            return static_cast<int>(Robot::Pass);
        }
        if ((candidates & (candidates - 1)) == 0) {
            return LowestCard(candidates);
        }
        // What the seat is told goes to the deals only: the models of the
        // other seats in the playouts know what the table shows.
        SeatView seen = view;
        seen.lacks = {};
        if (told > 0) {
            Tell(seen, truth, told, random);
        }
        return search->Choose(view, random, seen.lacks);
    };
}

// Plays one deal and returns the winning seat. The cards are dealt from
// `dealing` alone, so that two runs with one seed meet the same deals
// whatever the players draw from `choosing`.
int PlayDeal(bool seven, RandomGenerator& dealing, RandomGenerator& choosing,
             const std::array<Player, Seats>& players) {
    Deal deal;
    deal.table.cardsPerSuit = seven ? 13 : 9;
    deal.table.startIndex = seven ? 5 : 3;
    deal.table.firstId = deal.table.startIndex;
    deal.start = deal.table;
    std::vector<int> deck(static_cast<std::size_t>(deal.table.Deck()));
    for (std::size_t i = 0; i < deck.size(); ++i) {
        deck[i] = static_cast<int>(i);
    }
    for (std::size_t i = deck.size(); i > 1; --i) {
        std::swap(deck[i - 1], deck[static_cast<std::size_t>(dealing.Next(0, static_cast<int>(i)))]);
    }
    int seat = 0;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        deal.hands[i % Seats] |= CardBit(deck[i]);
        if (deck[i] == deal.table.firstId) {
            seat = static_cast<int>(i % Seats);
        }
    }
    for (;;) {
        const auto s = static_cast<std::size_t>(seat);
        const SeatView view = ViewOf(deal, seat);
        const int id = players[s](view, deal, choosing);
        if (id == Robot::Pass) {
            if (view.Candidates() != 0) {
                std::fprintf(stderr, "robot_lab: seat %d passed with a playable card\n", seat);
                std::exit(1);
            }
            deal.lacks[s] |= deal.table.Playable();
            deal.bank += deal.bet;
        } else {
            if ((view.Candidates() & CardBit(id)) == 0) {
                std::fprintf(stderr, "robot_lab: seat %d played card %d, which it cannot\n", seat, id);
                std::exit(1);
            }
            deal.table.Lay(id);
            deal.hands[s] &= ~CardBit(id);
            if (deal.hands[s] == 0) {
                return seat;
            }
        }
        deal.history.push_back({seat, id});
        seat = (seat + 1) % Seats;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: robot_lab seven|nine DEALS SEED SEAT0 OTHERS\n");
        return 2;
    }
    const std::string variant = argv[1];
    char* end = nullptr;
    const long deals = std::strtol(argv[2], &end, 10);
    if ((variant != "seven" && variant != "nine") || *end != '\0' || deals < 1) {
        std::fprintf(stderr, "robot_lab: the variant is seven or nine and DEALS a whole number above 0\n");
        return 2;
    }
    const bool seven = variant == "seven";
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    RandomGenerator dealing(seed);
    RandomGenerator choosing(seed ^ 0x9e3779b9u);
    const Player first = Make(argv[4]);
    const Player other = Make(argv[5]);
    const std::array<Player, Seats> players{first, other, other, other};
    int wins = 0;
    for (long deal = 0; deal < deals; ++deal) {
        wins += PlayDeal(seven, dealing, choosing, players) == 0 ? 1 : 0;
    }
    std::printf("%d %ld %.1f %%\n", wins, deals, 100.0 * wins / static_cast<double>(deals));
    return 0;
}
