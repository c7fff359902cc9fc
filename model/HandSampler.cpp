#include "model/HandSampler.h"

#include "model/Utils.h"

#include <algorithm>
#include <climits>

namespace VantelConsole {

namespace {

CardSet NthCard(CardSet cards, int n) {
    for (; n > 0; --n) {
        cards &= cards - 1;
    }
    return cards & (~cards + 1);
}

}  // namespace

HandSampler::HandSampler(const SeatView& seen, const SharpRobot& model, std::array<bool, Seats> evidence,
                         const Settings& chosen)
    : view(seen), sharp(model), settings(chosen) {
    for (std::size_t s = 0; s < Seats; ++s) {
        counted[s] = evidence[s] && static_cast<int>(s) != view.seat && static_cast<int>(s) < view.countPlayer;
    }

    // Walk back from now: a hand was larger by the cards its seat laid since.
    std::array<int, Seats> counts = view.handCount;
    std::array<CardSet, Seats> laidLater{};
    std::vector<std::pair<std::array<int, Seats>, CardSet>> before(view.history.size());
    for (std::size_t i = view.history.size(); i-- > 0;) {
        const DealTurn& turn = view.history[i];
        if (turn.card >= 0 && turn.seat >= 0 && turn.seat < Seats) {
            const auto s = static_cast<std::size_t>(turn.seat);
            ++counts[s];
            before[i] = {counts, laidLater[s]};
            laidLater[s] |= CardBit(turn.card);
        }
    }
    RobotTable table = view.historyStart;
    std::array<CardSet, Seats> lacks{};
    for (std::size_t i = 0; i < view.history.size(); ++i) {
        const DealTurn& turn = view.history[i];
        if (turn.seat < 0 || turn.seat >= Seats) {
            continue;
        }
        const auto s = static_cast<std::size_t>(turn.seat);
        if (turn.card < 0) {
            lacks[s] |= table.Playable();
            continue;
        }
        // The opening card is no choice: its holder must lay it.
        if (turn.seat != view.seat && table.opened) {
            decisions[s].push_back({table, before[i].first, lacks, before[i].second, turn.card});
        }
        table.Lay(turn.card);
    }

    // The start deals place the most constrained cards first, so that a
    // seat's last free places are not taken by cards that could go elsewhere.
    const CardSet unseen = view.Unseen();
    for (int holders = 0; holders <= Seats; ++holders) {
        for (CardSet rest = unseen; rest != 0; rest &= rest - 1) {
            const int id = LowestCard(rest);
            int open = 0;
            for (std::size_t s = 0; s < Seats; ++s) {
                open += static_cast<int>(s) != view.seat && static_cast<int>(s) < view.countPlayer &&
                                view.handCount[s] > 0 && (view.lacks[s] & CardBit(id)) == 0
                            ? 1
                            : 0;
            }
            if (open == holders) {
                order.push_back(id);
            }
        }
    }
}

int HandSampler::Choices() const {
    int choices = 0;
    for (std::size_t s = 0; s < Seats; ++s) {
        choices += counted[s] ? static_cast<int>(decisions[s].size()) : 0;
    }
    return choices;
}

int HandSampler::Misses(int seat, CardSet hand, int limit) const {
    const auto s = static_cast<std::size_t>(seat);
    if (!counted[s]) {
        return 0;
    }
    SeatView then;
    then.seat = seat;
    then.countPlayer = view.countPlayer;
    int misses = 0;
    for (const Decision& decision : decisions[s]) {
        if (misses >= limit) {
            break;
        }
        then.table = decision.table;
        then.hand = hand | decision.laidLater | CardBit(decision.card);
        then.handCount = decision.counts;
        then.lacks = decision.lacks;
        // A seat with one playable card lays it, which fits any hand; the
        // model knows that without being asked.
        if (sharp.Pick(then) != decision.card) {
            ++misses;
        }
    }
    return misses;
}

int HandSampler::Unexplained(const Hands& hands) const {
    int misses = 0;
    for (int s = 0; s < Seats; ++s) {
        if (s != view.seat) {
            misses += Misses(s, hands[static_cast<std::size_t>(s)], INT_MAX);
        }
    }
    return misses;
}

void HandSampler::Start(Chain& chain, RandomGenerator& random) const {
    // Deals the unseen cards at random by the seats' free places, keeping
    // every lack; a lack no deal can keep cannot come from real play, so the
    // last try keeps the counts alone.
    constexpr int attempts = 20;
    for (int attempt = 0; attempt <= attempts; ++attempt) {
        const bool keepLacks = attempt < attempts;
        std::array<int, Seats> room{};
        for (std::size_t s = 0; s < Seats; ++s) {
            const bool own = static_cast<int>(s) == view.seat;
            chain.hands[s] = own ? view.hand : 0;
            room[s] = own || static_cast<int>(s) >= view.countPlayer ? 0 : view.handCount[s];
        }
        bool dealt = true;
        for (int id : order) {
            const CardSet bit = CardBit(id);
            int total = 0;
            for (std::size_t s = 0; s < Seats; ++s) {
                if (room[s] > 0 && (!keepLacks || (view.lacks[s] & bit) == 0)) {
                    total += room[s];
                }
            }
            if (total == 0) {
                dealt = false;
                break;
            }
            int pick = random.Next(0, total);
            for (std::size_t s = 0; s < Seats; ++s) {
                if (room[s] > 0 && (!keepLacks || (view.lacks[s] & bit) == 0)) {
                    pick -= room[s];
                    if (pick < 0) {
                        chain.hands[s] |= bit;
                        --room[s];
                        break;
                    }
                }
            }
        }
        if (dealt) {
            break;
        }
    }
    for (int s = 0; s < Seats; ++s) {
        const auto i = static_cast<std::size_t>(s);
        chain.misses[i] = s == view.seat ? 0 : Misses(s, chain.hands[i], INT_MAX);
    }
}

void HandSampler::Step(Chain& chain, int worseAccept, RandomGenerator& random) const {
    std::array<int, Seats> holders{};
    int count = 0;
    for (int s = 0; s < Seats; ++s) {
        if (s != view.seat && chain.hands[static_cast<std::size_t>(s)] != 0) {
            holders[static_cast<std::size_t>(count++)] = s;
        }
    }
    if (count < 2) {
        return;
    }
    const int first = random.Next(0, count);
    int second = random.Next(0, count - 1);
    second += second >= first ? 1 : 0;
    const auto a = static_cast<std::size_t>(holders[static_cast<std::size_t>(first)]);
    const auto b = static_cast<std::size_t>(holders[static_cast<std::size_t>(second)]);
    // Each seat may only get a card its passes do not rule out. The number of
    // such cards in a hand is the same after the swap as before, so the swap
    // back is as likely as the swap: the chain favours no deal of its own.
    const CardSet fromA = chain.hands[a] & ~view.lacks[b];
    const CardSet fromB = chain.hands[b] & ~view.lacks[a];
    if (fromA == 0 || fromB == 0) {
        return;
    }
    const CardSet x = NthCard(fromA, random.Next(0, CountCards(fromA)));
    const CardSet y = NthCard(fromB, random.Next(0, CountCards(fromB)));
    const CardSet handA = (chain.hands[a] & ~x) | y;
    const CardSet handB = (chain.hands[b] & ~y) | x;

    // Acceptance by how many more choices the swap leaves unexplained: all
    // when none, p^k / 1024^k for k more, none past three more.
    constexpr int maxWorse = 3;
    const int worst = worseAccept > 0 ? maxWorse : 0;
    const int now = chain.misses[a] + chain.misses[b];
    const int missA = Misses(static_cast<int>(a), handA, now + worst + 1);
    const int missB = Misses(static_cast<int>(b), handB, now + worst + 1 - missA);
    const int worse = missA + missB - now;
    if (worse > 0) {
        if (worse > worst) {
            return;
        }
        long long threshold = 1024;
        for (int k = 0; k < worse; ++k) {
            threshold = threshold * worseAccept / 1024;
        }
        if (random.Next(0, 1024) >= threshold) {
            return;
        }
    }
    chain.hands[a] = handA;
    chain.hands[b] = handB;
    chain.misses[a] = missA;
    chain.misses[b] = missB;
}

void HandSampler::Heat(Chain& chain, int steps, RandomGenerator& random) const {
    // The chain cools over the first three quarters of the steps and then
    // takes no worse deal.
    const int cooling = std::max(1, steps * 3 / 4);
    for (int step = 0; step < steps; ++step) {
        const int left = std::max(0, cooling - step);
        Step(chain, settings.worseAccept * left / cooling, random);
    }
}

std::array<int, HandSampler::Seats> HandSampler::Best() const {
    std::array<int, Seats> best{};
    for (std::size_t s = 0; s < Seats; ++s) {
        best[s] = INT_MAX;
        for (const Chain& chain : chains) {
            best[s] = std::min(best[s], chain.misses[s]);
        }
    }
    return best;
}

void HandSampler::WarmUp(RandomGenerator& random) {
    chains.resize(static_cast<std::size_t>(std::max(1, settings.chains)));
    for (Chain& chain : chains) {
        Start(chain, random);
        Heat(chain, settings.warmUp, random);
    }
    if (settings.tolerance < 0) {
        return;
    }
    // A chain can stall on a deal that fails a choice or two of a seat that
    // does play like the model: the chains that fail a seat warm up again, a
    // few times at most, before the seat the chains explain worst stops
    // counting. That seat's choices no longer pull cards its way, so the
    // others get one more warm-up before they are judged.
    int rounds = 0;
    for (;;) {
        const std::array<int, Seats> best = Best();
        std::size_t worst = Seats;
        for (std::size_t s = 0; s < Seats; ++s) {
            if (counted[s] && best[s] > settings.tolerance && (worst == Seats || best[s] > best[worst])) {
                worst = s;
            }
        }
        if (worst == Seats) {
            break;
        }
        if (rounds < settings.rewarms) {
            ++rounds;
            for (Chain& chain : chains) {
                bool fails = false;
                for (std::size_t s = 0; s < Seats; ++s) {
                    fails = fails || (counted[s] && chain.misses[s] > settings.tolerance);
                }
                if (fails) {
                    Heat(chain, settings.warmUp, random);
                }
            }
            continue;
        }
        counted[worst] = false;
        for (Chain& chain : chains) {
            chain.misses[worst] = 0;
        }
        rounds = settings.rewarms - 1;
    }
}

HandSampler::Hands HandSampler::Draw(RandomGenerator& random) {
    if (Choices() == 0) {
        // Nothing to explain: independent deals spread best.
        Chain fresh;
        Start(fresh, random);
        return fresh.hands;
    }
    if (chains.empty()) {
        WarmUp(random);
        if (Choices() == 0) {
            return Draw(random);
        }
    }
    Chain& chain = chains[next];
    next = next + 1 < chains.size() ? next + 1 : 0;
    for (int step = 0; step < settings.spacing; ++step) {
        Step(chain, 0, random);
    }
    return chain.hands;
}

}  // namespace VantelConsole
