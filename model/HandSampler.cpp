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

    for (std::size_t s = 0; s < Seats; ++s) {
        counted[s] = counted[s] && !decisions[s].empty();
    }
    last = counted;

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
    SeatView then;
    then.seat = seat;
    then.countPlayer = view.countPlayer;
    int misses = 0;
    for (const Decision& decision : decisions[static_cast<std::size_t>(seat)]) {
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

long long HandSampler::Spread(int seat, CardSet hand) const {
    // Past this the chance of a random chooser's choices is nil beside any
    // deal that explains them; the cap keeps the products in range.
    constexpr long long cap = 1LL << 40;
    long long product = 1;
    for (const Decision& decision : decisions[static_cast<std::size_t>(seat)]) {
        const CardSet held = hand | decision.laidLater | CardBit(decision.card);
        product = std::min(cap, product * CountCards(held & decision.table.Playable()));
    }
    return product;
}

long long HandSampler::Measure(const Chain& chain, int seat, CardSet hand, int limit) const {
    return chain.sharpLike[static_cast<std::size_t>(seat)] ? Misses(seat, hand, limit) : Spread(seat, hand);
}

int HandSampler::Unexplained(const Hands& hands) const {
    int misses = 0;
    for (int s = 0; s < Seats; ++s) {
        if (counted[static_cast<std::size_t>(s)]) {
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
        chain.sharpLike[i] = counted[i];
        chain.measure[i] = counted[i] ? Misses(s, chain.hands[i], INT_MAX) : 0;
    }
}

namespace {

// The weight of a deal that leaves `worse` more choices unexplained, against
// the deal before: (worseAccept / 1024)^worse, and for fewer the inverse; with
// no acceptance, none for more and any for fewer (-1).
double Worse(int worse, int worseAccept) {
    if (worse == 0) {
        return 1;
    }
    if (worseAccept == 0) {
        return worse > 0 ? 0 : -1;
    }
    double weight = 1;
    for (int k = 0; k < (worse > 0 ? worse : -worse); ++k) {
        weight = worse > 0 ? weight * worseAccept / 1024 : weight * 1024 / worseAccept;
    }
    return weight;
}

// Keeps a step of weight `ratio` against staying (-1: always).
bool Accept(double ratio, RandomGenerator& random) {
    constexpr int scale = 1 << 30;
    return ratio < 0 || ratio >= 1 || random.Next(0, scale) < static_cast<int>(ratio * scale);
}

}  // namespace

void HandSampler::Step(Chain& chain, RandomGenerator& random) const {
    if (settings.mixed && random.Next(0, std::max(1, settings.switchEvery)) == 0) {
        Switch(chain, 0, random);
    } else {
        Swap(chain, 0, random);
    }
}

void HandSampler::Swap(Chain& chain, int worseAccept, RandomGenerator& random) const {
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
    const int seatA = holders[static_cast<std::size_t>(first)];
    const int seatB = holders[static_cast<std::size_t>(second)];
    const auto a = static_cast<std::size_t>(seatA);
    const auto b = static_cast<std::size_t>(seatB);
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
    const Hands before = chain.hands;
    Hands after = before;
    after[a] = (before[a] & ~x) | y;
    after[b] = (before[b] & ~y) | x;

    // Past three more unexplained choices a deal is not worth counting on.
    constexpr int maxWorse = 3;
    int now = 0;
    for (const std::size_t s : {a, b}) {
        now += counted[s] && chain.sharpLike[s] ? static_cast<int>(chain.measure[s]) : 0;
    }
    const int limit = now + (worseAccept > 0 ? maxWorse : 0) + 1;
    std::array<long long, Seats> measure = chain.measure;
    int misses = 0;
    double ratio = 1;
    for (const std::size_t s : {a, b}) {
        if (!counted[s]) {
            continue;
        }
        measure[s] = Measure(chain, static_cast<int>(s), after[s], limit - misses);
        if (chain.sharpLike[s]) {
            misses += static_cast<int>(measure[s]);
        } else {
            ratio = ratio * static_cast<double>(chain.measure[s]) / static_cast<double>(measure[s]);
        }
    }
    if (misses >= limit) {
        return;
    }
    const double worse = Worse(misses - now, worseAccept);
    if (!Accept(worse < 0 ? -1 : worse * ratio, random)) {
        return;
    }
    chain.hands = after;
    chain.measure = measure;
}

void HandSampler::Switch(Chain& chain, int worseAccept, RandomGenerator& random) const {
    std::array<int, Seats> seats{};
    int count = 0;
    for (int s = 0; s < Seats; ++s) {
        if (counted[static_cast<std::size_t>(s)]) {
            seats[static_cast<std::size_t>(count++)] = s;
        }
    }
    if (count == 0) {
        return;
    }
    const int seat = seats[static_cast<std::size_t>(random.Next(0, count))];
    const auto s = static_cast<std::size_t>(seat);
    const CardSet hand = chain.hands[s];
    // Before the seat's choices: "Sharp" sharpOdds times likelier than a
    // random chooser, and alike times likelier again for every other seat
    // taken for "Sharp" (less for every one taken for a random chooser),
    // since the robots at a table mostly play alike.
    double odds = std::max(1, settings.sharpOdds);
    for (int other = 0; other < count; ++other) {
        const auto o = static_cast<std::size_t>(seats[static_cast<std::size_t>(other)]);
        if (o != s) {
            odds = chain.sharpLike[o] ? odds * std::max(1, settings.alike) : odds / std::max(1, settings.alike);
        }
    }
    // Taken for "Sharp", a deal weighs (worseAccept / 1024)^misses (1 when it
    // explains every choice); taken for a random chooser, 1 / spread.
    constexpr int maxMisses = 3;
    if (chain.sharpLike[s]) {
        const long long spread = Spread(seat, hand);
        const double sharpWeight = Worse(static_cast<int>(chain.measure[s]), worseAccept);
        if (sharpWeight > 0 && !Accept(1 / (static_cast<double>(spread) * sharpWeight * odds), random)) {
            return;
        }
        chain.sharpLike[s] = false;
        chain.measure[s] = spread;
    } else {
        const int misses = Misses(seat, hand, worseAccept > 0 ? maxMisses + 1 : 1);
        if (misses > (worseAccept > 0 ? maxMisses : 0)) {
            return;
        }
        const double sharpWeight = Worse(misses, worseAccept);
        if (!Accept(sharpWeight * static_cast<double>(chain.measure[s]) * odds, random)) {
            return;
        }
        chain.sharpLike[s] = true;
        chain.measure[s] = misses;
    }
}

void HandSampler::Heat(Chain& chain, int steps, RandomGenerator& random) const {
    // The chain cools over the first three quarters of the steps and then
    // takes no worse deal. Every seat is taken for "Sharp" meanwhile: a deal
    // that explains a seat's choices is found by looking for one.
    const int cooling = std::max(1, steps * 3 / 4);
    for (int step = 0; step < steps; ++step) {
        const int left = std::max(0, cooling - step);
        Swap(chain, settings.worseAccept * left / cooling, random);
    }
}

bool HandSampler::Stalled(const Chain& chain) const {
    for (std::size_t s = 0; s < Seats; ++s) {
        if (counted[s] && chain.sharpLike[s] && chain.measure[s] > 0) {
            return true;
        }
    }
    return false;
}

void HandSampler::Settle(Chain& chain) const {
    // Cooled, a deal that fails a choice of a seat taken for "Sharp" weighs
    // nothing that way: the seat is taken for a random chooser.
    for (int s = 0; s < Seats; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (counted[i] && chain.sharpLike[i] && chain.measure[i] > 0) {
            chain.sharpLike[i] = false;
            chain.measure[i] = Spread(s, chain.hands[i]);
        }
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
        chains.resize(static_cast<std::size_t>(std::max(1, settings.chains)));
        for (Chain& chain : chains) {
            Start(chain, random);
            Heat(chain, settings.warmUp, random);
            // A chain can stall on a deal that fails a choice or two of a seat
            // that does play like "Sharp": it warms up again, a few times at
            // most, before such a seat is taken for a random chooser.
            for (int round = 0; round < settings.rewarms && Stalled(chain); ++round) {
                Heat(chain, settings.warmUp, random);
            }
            Settle(chain);
        }
    }
    Chain& chain = chains[next];
    next = next + 1 < chains.size() ? next + 1 : 0;
    for (int step = 0; step < settings.spacing; ++step) {
        Step(chain, random);
    }
    Settle(chain);
    last = chain.sharpLike;
    return chain.hands;
}

}  // namespace VantelConsole
