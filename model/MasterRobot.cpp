#include "model/MasterRobot.h"

#include "model/Utils.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace VantelConsole {

namespace {

constexpr int Seats = 4;

// One sampled deal: every hand, and what the passes revealed so far.
struct World {
    RobotTable table;
    std::array<CardSet, Seats> hands{};
    std::array<CardSet, Seats> lacks{};
};

// A choice another seat made earlier in the deal, as it looked then.
struct Decision {
    RobotTable table;
    std::array<int, Seats> counts{};
    std::array<CardSet, Seats> lacks{};
    CardSet laidLater = 0;  // the cards this seat laid after this turn
    int seat = 0;
    int card = 0;
};

// The other seats' earlier plays, to test sampled deals against.
std::vector<Decision> Decisions(const SeatView& view) {
    std::vector<Decision> decisions;
    std::array<int, Seats> counts = view.handCount;
    std::array<CardSet, Seats> laidLater{};
    // Walk back from now: hands were larger by the cards laid since.
    std::vector<std::pair<std::array<int, Seats>, CardSet>> before(view.history.size());
    for (std::size_t i = view.history.size(); i-- > 0;) {
        const DealTurn& turn = view.history[i];
        if (turn.card >= 0 && turn.seat >= 0 && turn.seat < Seats) {
            ++counts[static_cast<std::size_t>(turn.seat)];
            before[i] = {counts, laidLater[static_cast<std::size_t>(turn.seat)]};
            laidLater[static_cast<std::size_t>(turn.seat)] |= CardBit(turn.card);
        }
    }
    RobotTable table = view.historyStart;
    std::array<CardSet, Seats> lacks{};
    for (std::size_t i = 0; i < view.history.size(); ++i) {
        const DealTurn& turn = view.history[i];
        if (turn.seat < 0 || turn.seat >= Seats) {
            continue;
        }
        if (turn.card < 0) {
            lacks[static_cast<std::size_t>(turn.seat)] |= table.Playable();
            continue;
        }
        if (turn.seat != view.seat && table.opened) {
            decisions.push_back({table, before[i].first, lacks, before[i].second, turn.seat, turn.card});
        }
        table.Lay(turn.card);
    }
    return decisions;
}

// How many of the earlier choices `world` fails to explain when every seat
// plays as `model` does (stops counting at `limit`).
int Mismatches(const World& world, const std::vector<Decision>& decisions, const SharpRobot& model, int limit) {
    SeatView then;
    int mismatches = 0;
    for (const Decision& decision : decisions) {
        const auto s = static_cast<std::size_t>(decision.seat);
        const CardSet hand = world.hands[s] | decision.laidLater | CardBit(decision.card);
        const CardSet candidates = hand & decision.table.Playable();
        if ((candidates & (candidates - 1)) == 0) {
            continue;  // a forced play tells nothing
        }
        then.table = decision.table;
        then.seat = decision.seat;
        then.hand = hand;
        then.handCount = decision.counts;
        then.lacks = decision.lacks;
        if (model.Pick(then) != decision.card && ++mismatches >= limit) {
            break;
        }
    }
    return mismatches;
}

// Deals the unseen cards among the other seats with their card counts,
// never giving a seat a card it is known to lack.
class Sampler {
public:
    explicit Sampler(const SeatView& seen) : view(seen) {
        // The most constrained cards first, so that a seat's last free slots
        // are not taken by cards that could have gone elsewhere.
        const CardSet unseen = view.Unseen();
        for (int allowed = 0; allowed <= Seats; ++allowed) {
            for (CardSet rest = unseen; rest != 0; rest &= rest - 1) {
                const int id = LowestCard(rest);
                if (Allowed(id) == allowed) {
                    order.push_back(id);
                }
            }
        }
    }

    // Fills the hands of `world`. Draws from `random`.
    void Deal(World& world, RandomGenerator& random) const {
        constexpr int attempts = 20;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (TryDeal(world, random, true)) {
                return;
            }
        }
        // Evidence that no deal satisfies cannot come from real play; keep
        // the counts at least.
        TryDeal(world, random, false);
    }

private:
    bool Open(std::size_t seat, int id) const {
        return static_cast<int>(seat) != view.seat && static_cast<int>(seat) < view.countPlayer &&
               view.handCount[seat] > 0 && (view.lacks[seat] & CardBit(id)) == 0;
    }

    int Allowed(int id) const {
        int allowed = 0;
        for (std::size_t seat = 0; seat < Seats; ++seat) {
            allowed += Open(seat, id) ? 1 : 0;
        }
        return allowed;
    }

    bool TryDeal(World& world, RandomGenerator& random, bool keepLacks) const {
        std::array<int, Seats> room{};
        for (std::size_t seat = 0; seat < Seats; ++seat) {
            const bool own = static_cast<int>(seat) == view.seat;
            world.hands[seat] = own ? view.hand : 0;
            room[seat] = own || static_cast<int>(seat) >= view.countPlayer ? 0 : view.handCount[seat];
        }
        for (int id : order) {
            const CardSet bit = CardBit(id);
            int total = 0;
            for (std::size_t seat = 0; seat < Seats; ++seat) {
                if (room[seat] > 0 && (!keepLacks || (view.lacks[seat] & bit) == 0)) {
                    total += room[seat];
                }
            }
            if (total == 0) {
                return false;
            }
            int pick = random.Next(0, total);
            for (std::size_t seat = 0; seat < Seats; ++seat) {
                if (room[seat] > 0 && (!keepLacks || (view.lacks[seat] & bit) == 0)) {
                    pick -= room[seat];
                    if (pick < 0) {
                        world.hands[seat] |= bit;
                        --room[seat];
                        break;
                    }
                }
            }
        }
        return true;
    }

    const SeatView& view;
    std::vector<int> order;
};

// Plays the deal of `world` on from `seat`'s turn, every seat by `model`,
// and returns what it brings `me` in credits: the bank when it wins, less
// the price of its own passes.
long long PlayOut(World world, int seat, const SeatView& me, const SharpRobot& model) {
    SeatView turn;
    turn.countPlayer = me.countPlayer;
    long long bank = me.bank;
    long long ownPasses = 0;
    // Every turn lays a card or passes; a deal of 52 cards ends well within this.
    const int maxTurns = 64 * Seats;
    for (int step = 0; step < maxTurns; ++step) {
        const auto s = static_cast<std::size_t>(seat);
        turn.table = world.table;
        turn.seat = seat;
        turn.hand = world.hands[s];
        for (std::size_t i = 0; i < Seats; ++i) {
            turn.handCount[i] = CountCards(world.hands[i]);
        }
        turn.lacks = world.lacks;
        const int id = model.Pick(turn);
        if (id == Robot::Pass) {
            world.lacks[s] |= world.table.Playable();
            bank += me.bet;
            ownPasses += seat == me.seat ? 1 : 0;
        } else {
            world.table.Lay(id);
            world.hands[s] &= ~CardBit(id);
            if (world.hands[s] == 0) {
                return (seat == me.seat ? bank : 0) - ownPasses * me.bet;
            }
        }
        seat = seat + 1 < me.countPlayer ? seat + 1 : 0;
    }
    return -ownPasses * me.bet;
}

}  // namespace

int MasterRobot::Choose(const SeatView& view, RandomGenerator& random) const {
    const CardSet candidates = view.Candidates();
    if (candidates == 0) {
        return Pass;
    }
    if ((candidates & (candidates - 1)) == 0) {
        return LowestCard(candidates);
    }
    std::vector<int> ids;
    for (CardSet rest = candidates; rest != 0; rest &= rest - 1) {
        ids.push_back(LowestCard(rest));
    }
    const int deals = std::max(1, playouts / static_cast<int>(ids.size()));

    // Sample more deals than are played out and keep those that best explain
    // what the other seats chose so far.
    const Sampler sampler(view);
    const std::vector<Decision> decisions = Decisions(view);
    const int pool = decisions.empty() ? deals : deals * PoolFactor;
    std::vector<World> worlds(static_cast<std::size_t>(pool));
    std::vector<int> misses(worlds.size(), 0);
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        worlds[i].table = view.table;
        worlds[i].lacks = view.lacks;
        sampler.Deal(worlds[i], random);
        misses[i] = Mismatches(worlds[i], decisions, model, MismatchLimit);
    }
    std::vector<std::size_t> kept(worlds.size());
    std::iota(kept.begin(), kept.end(), std::size_t{0});
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) { return misses[a] < misses[b]; });
    kept.resize(static_cast<std::size_t>(deals));

    std::vector<long long> totals(ids.size(), 0);
    const int next = view.seat + 1 < view.countPlayer ? view.seat + 1 : 0;
    const auto own = static_cast<std::size_t>(view.seat);
    for (std::size_t k : kept) {
        // Every candidate on the same deal, so that the deal's luck cancels.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            World after = worlds[k];
            after.table.Lay(ids[i]);
            after.hands[own] &= ~CardBit(ids[i]);
            totals[i] += after.hands[own] == 0 ? view.bank : PlayOut(after, next, view, model);
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < ids.size(); ++i) {
        if (totals[i] > totals[best]) {
            best = i;
        }
    }
    return ids[best];
}

}  // namespace VantelConsole
