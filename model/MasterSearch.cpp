#include "model/MasterSearch.h"

#include "model/Utils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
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

// How many of the earlier choices `world` fails to explain when every seat
// plays as `model` does (stops counting at `limit`).
int Mismatches(const World& world, const std::vector<PastChoice>& decisions, const SharpRobot& model, int limit) {
    SeatView then;
    int mismatches = 0;
    for (const PastChoice& decision : decisions) {
        const auto s = static_cast<std::size_t>(decision.seat);
        const CardSet hand = decision.HandThen(world.hands[s]);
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

// Swaps one card between two other seats where each may hold the other's
// card, so the counts and the passes' evidence still hold. False when no
// such swap exists; otherwise `swapped` names the two seats.
bool Swap(World& world, const SeatView& view, RandomGenerator& random, std::array<std::size_t, 2>& swapped) {
    std::array<std::size_t, Seats> seats{};
    int count = 0;
    for (std::size_t seat = 0; seat < Seats; ++seat) {
        if (static_cast<int>(seat) != view.seat && static_cast<int>(seat) < view.countPlayer &&
            world.hands[seat] != 0) {
            seats[static_cast<std::size_t>(count++)] = seat;
        }
    }
    if (count < 2) {
        return false;
    }
    const int first = random.Next(0, count);
    int second = random.Next(0, count - 1);
    second += second >= first ? 1 : 0;
    const std::size_t a = seats[static_cast<std::size_t>(first)];
    const std::size_t b = seats[static_cast<std::size_t>(second)];
    const CardSet fromA = world.hands[a] & ~view.lacks[b];
    const CardSet fromB = world.hands[b] & ~view.lacks[a];
    if (fromA == 0 || fromB == 0) {
        return false;
    }
    const CardSet x = CardBit(NthCard(fromA, random.Next(0, CountCards(fromA))));
    const CardSet y = CardBit(NthCard(fromB, random.Next(0, CountCards(fromB))));
    world.hands[a] = (world.hands[a] & ~x) | y;
    world.hands[b] = (world.hands[b] & ~y) | x;
    swapped = {a, b};
    return true;
}

// Deals that explain the other seats' earlier choices as the model would
// have made them. Each step swaps a card between two other seats and keeps
// the swap when the deal fails to explain no more choices than before, and
// now and then when it fails on a few more, so that the chain wanders over
// the deals that explain the choices instead of settling on one.
class Chain {
public:
    Chain(const SeatView& seen, const HandDealer& dealer, const std::vector<PastChoice>& earlier,
          const SharpRobot& model, int worseAccept, RandomGenerator& random)
        : view(seen), sharp(model) {
        for (const PastChoice& decision : earlier) {
            bySeat[static_cast<std::size_t>(decision.seat)].push_back(decision);
        }
        current.table = view.table;
        current.lacks = view.lacks;
        current.hands = dealer.Deal(random);
        for (std::size_t seat = 0; seat < Seats; ++seat) {
            seatMisses[seat] = Count(current, seat, static_cast<int>(bySeat[seat].size()) + 1);
            misses += seatMisses[seat];
        }
        for (std::size_t i = 1; i < accept.size(); ++i) {
            accept[i] = accept[i - 1] * worseAccept / 1000;
        }
    }

    // A swap changes only the two seats' hands, so only their choices are
    // tested again.
    void Step(RandomGenerator& random) {
        World proposal = current;
        std::array<std::size_t, 2> swapped{};
        if (!Swap(proposal, view, random, swapped)) {
            return;
        }
        const auto [a, b] = swapped;
        const int kept = misses - seatMisses[a] - seatMisses[b];
        const int limit = misses + static_cast<int>(accept.size());
        const int missesA = Count(proposal, a, limit - kept);
        const int missesB = kept + missesA >= limit ? 0 : Count(proposal, b, limit - kept - missesA);
        const int proposed = kept + missesA + missesB;
        const int worse = proposed - misses;
        if (worse <= 0 || (worse < static_cast<int>(accept.size()) &&
                           random.Next(0, 1000) < accept[static_cast<std::size_t>(worse)])) {
            current = proposal;
            misses = proposed;
            seatMisses[a] = missesA;
            seatMisses[b] = missesB;
        }
    }

    const World& Current() const { return current; }
    // How many of `seat`'s earlier choices the current deal fails to explain.
    int MissesOf(int seat) const { return seatMisses[static_cast<std::size_t>(seat)]; }
    // How many earlier choices the current deal fails to explain.
    int Misses() const { return misses; }

private:
    int Count(const World& world, std::size_t seat, int limit) const {
        return Mismatches(world, bySeat[seat], sharp, limit);
    }

    const SeatView& view;
    const SharpRobot& sharp;
    std::array<std::vector<PastChoice>, Seats> bySeat;
    World current;
    std::array<int, Seats> seatMisses{};
    int misses = 0;
    std::array<int, 4> accept{1000, 0, 0, 0};  // in thousandths, by how many more
};

// One of the seat's own cards at a decision node, with its results.
struct Edge {
    int card = 0;
    int visits = 0;
    int wins = 0;
    int firstChild = -1;  // the decision nodes reached after this card
};

// One of the seat's own decisions: the cards it may play there.
struct Node {
    std::uint64_t key = 0;  // what the seat saw since the parent decision
    CardSet laid = 0;       // the table at this decision
    int firstEdge = 0;
    int edgeCount = 0;
    int visits = 0;
    int nextSibling = -1;  // the next node under the same parent card
};

std::uint64_t Mix(std::uint64_t key, int seat, int card) {
    return (key ^ static_cast<std::uint64_t>(seat * 64 + card + 1)) * 1099511628211ULL;
}

// One iteration's deal in play: the sampled hands, whose turn it is, and
// the model's view of the seat to move (reused, so a turn allocates nothing).
class Play {
public:
    // `randomSeats` marks the seats played at random instead of by the model
    // (their draws come from `random`).
    Play(const World& world, int me, int countPlayer, const SharpRobot& model,
         const std::array<bool, Seats>& randomSeats, RandomGenerator& random)
        : state(world), own(me), players(countPlayer), sharp(model), atRandom(randomSeats), draws(random) {
        turn.countPlayer = countPlayer;
        for (std::size_t i = 0; i < Seats; ++i) {
            turn.handCount[i] = CountCards(state.hands[i]);
        }
    }

    // Lays the seat's own `card` and moves the turn on. True when it emptied
    // the seat's hand.
    bool PlayOwn(int card) {
        Lay(own, card);
        seat = Next(own);
        return state.hands[static_cast<std::size_t>(own)] == 0;
    }

    // Plays every turn by the model until the seat's own next choice between
    // two or more cards (returns -1) or the end of the deal (returns the
    // winner). `key` collects what was played and passed on the way.
    int ToOwnChoice(std::uint64_t& key) {
        for (;;) {
            const auto s = static_cast<std::size_t>(seat);
            const CardSet candidates = state.hands[s] & state.table.Playable();
            if (candidates == 0) {
                state.lacks[s] |= state.table.Playable();
                key = Mix(key, seat, -1);
                seat = Next(seat);
                continue;
            }
            const bool forced = (candidates & (candidates - 1)) == 0;
            if (seat == own && !forced) {
                return -1;
            }
            const int card = forced ? LowestCard(candidates) : ModelPick();
            key = Mix(key, seat, card);
            Lay(seat, card);
            if (state.hands[s] == 0) {
                return seat;
            }
            seat = Next(seat);
        }
    }

    // Plays the deal to its end by the model for every seat; the winner.
    int ToEnd() {
        for (;;) {
            const auto s = static_cast<std::size_t>(seat);
            const CardSet candidates = state.hands[s] & state.table.Playable();
            if (candidates == 0) {
                state.lacks[s] |= state.table.Playable();
                seat = Next(seat);
                continue;
            }
            const int card = (candidates & (candidates - 1)) == 0 ? LowestCard(candidates) : ModelPick();
            Lay(seat, card);
            if (state.hands[s] == 0) {
                return seat;
            }
            seat = Next(seat);
        }
    }

    CardSet OwnCandidates() const { return state.hands[static_cast<std::size_t>(own)] & state.table.Playable(); }
    CardSet Laid() const { return state.table.Laid(); }

private:
    int Next(int from) const { return from + 1 < players ? from + 1 : 0; }

    void Lay(int who, int card) {
        state.table.Lay(card);
        state.hands[static_cast<std::size_t>(who)] &= ~CardBit(card);
        --turn.handCount[static_cast<std::size_t>(who)];
    }

    int ModelPick() {
        if (atRandom[static_cast<std::size_t>(seat)]) {
            const CardSet candidates = state.hands[static_cast<std::size_t>(seat)] & state.table.Playable();
            return NthCard(candidates, draws.Next(0, CountCards(candidates)));
        }
        turn.table = state.table;
        turn.seat = seat;
        turn.hand = state.hands[static_cast<std::size_t>(seat)];
        turn.lacks = state.lacks;
        return sharp.Pick(turn);
    }

    World state;
    int own;
    int players;
    int seat = 0;
    const SharpRobot& sharp;
    const std::array<bool, Seats>& atRandom;
    RandomGenerator& draws;
    SeatView turn;
};

// Fixed point with 20 fraction bits for the upper confidence bound.
constexpr int FixedBits = 20;

// The natural logarithm of `n` >= 1 in fixed point, from its binary
// logarithm: the integer part is the bit width, each further bit comes from
// squaring the normalised value.
std::int64_t LogFixed(int n) {
    constexpr int width = 30;  // the normalised value's fraction bits
    const int whole = std::bit_width(static_cast<unsigned>(n)) - 1;
    std::uint64_t x = (static_cast<std::uint64_t>(n) << width) >> whole;  // in [1, 2)
    std::int64_t log2 = std::int64_t{whole} << FixedBits;
    for (int bit = FixedBits - 1; bit >= 0; --bit) {
        x = (x * x) >> width;
        if (x >= (std::uint64_t{2} << width)) {
            x >>= 1;
            log2 |= std::int64_t{1} << bit;
        }
    }
    constexpr std::int64_t ln2 = 726817;  // ln 2 in fixed point
    return (log2 * ln2) >> FixedBits;
}

// The integer square root of `value` (rounded down).
std::int64_t SquareRoot(std::uint64_t value) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return static_cast<std::int64_t>(root);
}

class Tree {
public:
    explicit Tree(int iterations) {
        nodes.reserve(static_cast<std::size_t>(iterations) + 1);
        edges.reserve(static_cast<std::size_t>(iterations) * 4 + 16);
    }

    // A new decision node with the cards `candidates`; its index.
    int Add(std::uint64_t key, CardSet laid, CardSet candidates) {
        Node node;
        node.key = key;
        node.laid = laid;
        node.firstEdge = static_cast<int>(edges.size());
        for (CardSet rest = candidates; rest != 0; rest &= rest - 1) {
            edges.push_back({LowestCard(rest), 0, 0, -1});
        }
        node.edgeCount = static_cast<int>(edges.size()) - node.firstEdge;
        nodes.push_back(node);
        return static_cast<int>(nodes.size()) - 1;
    }

    // The node under `edge` that `key` and `laid` name, or -1.
    int Find(int edge, std::uint64_t key, CardSet laid) const {
        for (int child = edges[static_cast<std::size_t>(edge)].firstChild; child >= 0;
             child = nodes[static_cast<std::size_t>(child)].nextSibling) {
            const Node& node = nodes[static_cast<std::size_t>(child)];
            if (node.key == key && node.laid == laid) {
                return child;
            }
        }
        return -1;
    }

    int AddUnder(int edge, std::uint64_t key, CardSet laid, CardSet candidates) {
        const int child = Add(key, laid, candidates);
        Edge& parent = edges[static_cast<std::size_t>(edge)];
        nodes[static_cast<std::size_t>(child)].nextSibling = parent.firstChild;
        parent.firstChild = child;
        return child;
    }

    // The edge of `node` to try next: an untried card first, in card order,
    // then the best upper confidence bound (`exploration` in thousandths).
    // Integer arithmetic throughout, so the choice is the same everywhere.
    int Select(int node, int exploration) const {
        const Node& n = nodes[static_cast<std::size_t>(node)];
        const std::int64_t logVisits = LogFixed(n.visits > 0 ? n.visits : 1);
        int best = n.firstEdge;
        std::int64_t bestScore = -1;
        for (int e = n.firstEdge; e < n.firstEdge + n.edgeCount; ++e) {
            const Edge& edge = edges[static_cast<std::size_t>(e)];
            if (edge.visits == 0) {
                return e;
            }
            const std::int64_t mean = (std::int64_t{edge.wins} << FixedBits) / edge.visits;
            const std::int64_t spread =
                SquareRoot(static_cast<std::uint64_t>((logVisits << FixedBits) / edge.visits) << FixedBits);
            const std::int64_t score = mean + exploration * spread / 1000;
            if (score > bestScore) {
                bestScore = score;
                best = e;
            }
        }
        return best;
    }

    // The root's most tried card (ties to the more winning, then the lower Id).
    int Best() const {
        const Node& root = nodes.front();
        int best = root.firstEdge;
        for (int e = root.firstEdge + 1; e < root.firstEdge + root.edgeCount; ++e) {
            const Edge& edge = edges[static_cast<std::size_t>(e)];
            const Edge& top = edges[static_cast<std::size_t>(best)];
            if (edge.visits > top.visits || (edge.visits == top.visits && edge.wins > top.wins)) {
                best = e;
            }
        }
        return edges[static_cast<std::size_t>(best)].card;
    }

    std::vector<Node> nodes;
    std::vector<Edge> edges;
};

}  // namespace

int MasterSearch::Choose(const SeatView& view, RandomGenerator& random, const std::array<CardSet, 4>& ruledOut) const {
    // The deals respect the passes' evidence and `ruledOut`; the models in
    // the playouts know only the passes, as the seats at the table do.
    SeatView dealt = view;
    for (std::size_t seat = 0; seat < Seats; ++seat) {
        dealt.lacks[seat] |= ruledOut[seat];
    }
    const HandDealer dealer(dealt);
    // The deals come from the chain of deals that explain the earlier
    // choices of the seats that play like the model (a short chain finds a
    // deal that explains nearly all of their choices). A seat that plays
    // otherwise says nothing the model could read: its choices are left out,
    // and with none left every deal is fresh.
    std::vector<PastChoice> decisions = PastChoices(view);
    std::optional<Chain> chain;
    auto startChain = [&] {
        chain.reset();
        if (!decisions.empty() && config.chainSteps > 0) {
            chain.emplace(dealt, dealer, decisions, model, config.worseAccept, random);
            for (int step = 0; step < config.burnIn; ++step) {
                chain->Step(random);
            }
        }
    };
    // Only the seats whose choices fit the model tell something; the others
    // are played at random in the playouts.
    std::array<bool, Seats> fits{true, true, true, true};
    if (config.judgeSeats) {
        if (!decisions.empty()) {
            const SeatJudgement judgement = judge.Judge(view, random);
            for (std::size_t seat = 0; seat < Seats; ++seat) {
                fits[seat] = judgement.policy[seat] == SeatPolicy::Sharp;
            }
        }
    } else {
        startChain();
        for (std::size_t seat = 0; chain && seat < Seats; ++seat) {
            fits[seat] = chain->MissesOf(static_cast<int>(seat)) <= config.trustedMisses;
        }
    }
    std::array<int, Seats> plays{};
    for (const PastChoice& decision : decisions) {
        ++plays[static_cast<std::size_t>(decision.seat)];
    }
    std::array<bool, Seats> randomSeats{};
    for (std::size_t seat = 0; seat < Seats; ++seat) {
        randomSeats[seat] = config.randomUnfit && static_cast<int>(seat) != view.seat &&
                            (!fits[seat] || plays[seat] < config.shownPlays);
    }
    if (config.judgeSeats || std::find(fits.begin(), fits.end(), false) != fits.end()) {
        std::erase_if(decisions, [&](const PastChoice& d) { return !fits[static_cast<std::size_t>(d.seat)]; });
        startChain();
    }

    Tree tree(config.iterations);
    tree.Add(0, view.table.Laid(), view.Candidates());
    std::vector<int> pathEdges;
    std::vector<int> pathNodes;
    for (int iteration = 0; iteration < config.iterations; ++iteration) {
        World world;
        if (chain) {
            for (int step = 0; step < config.chainSteps; ++step) {
                chain->Step(random);
            }
            world = chain->Current();
        } else {
            world.table = view.table;
            world.hands = dealer.Deal(random);
        }
        world.lacks = view.lacks;
        Play play(world, view.seat, view.countPlayer, model, randomSeats, random);
        pathEdges.clear();
        pathNodes.clear();
        int node = 0;
        int winner = -1;
        for (int depth = 0;; ++depth) {
            pathNodes.push_back(node);
            const int edge = tree.Select(node, config.exploration);
            pathEdges.push_back(edge);
            if (play.PlayOwn(tree.edges[static_cast<std::size_t>(edge)].card)) {
                winner = view.seat;
                break;
            }
            std::uint64_t key = 1469598103934665603ULL;
            winner = play.ToOwnChoice(key);
            if (winner >= 0) {
                break;
            }
            const CardSet laid = play.Laid();
            const bool deeper = depth + 1 < config.depth;
            const int child = tree.Find(edge, key, laid);
            if (child >= 0 && deeper) {
                node = child;
                continue;
            }
            if (child < 0 && deeper) {
                pathNodes.push_back(tree.AddUnder(edge, key, laid, play.OwnCandidates()));
            }
            winner = play.ToEnd();
            break;
        }
        const int won = winner == view.seat ? 1 : 0;
        for (int n : pathNodes) {
            ++tree.nodes[static_cast<std::size_t>(n)].visits;
        }
        for (int e : pathEdges) {
            Edge& edge = tree.edges[static_cast<std::size_t>(e)];
            ++edge.visits;
            edge.wins += won;
        }
    }
    return tree.Best();
}

}  // namespace VantelConsole
