#include "model/MasterSearch.h"

#include "model/Utils.h"

#include <algorithm>
#include <cmath>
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

CardSet NthCard(CardSet cards, int n) {
    for (; n > 0; --n) {
        cards &= cards - 1;
    }
    return cards & (~cards + 1);
}

// Swaps one card between two other seats where each may hold the other's
// card, so the counts and the passes' evidence still hold. False when no
// such swap exists.
bool Swap(World& world, const SeatView& view, RandomGenerator& random) {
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
    const CardSet x = NthCard(fromA, random.Next(0, CountCards(fromA)));
    const CardSet y = NthCard(fromB, random.Next(0, CountCards(fromB)));
    world.hands[a] = (world.hands[a] & ~x) | y;
    world.hands[b] = (world.hands[b] & ~y) | x;
    return true;
}

// Deals that explain the other seats' earlier choices as the model would
// have made them. Each step swaps a card between two other seats and keeps
// the swap when the deal fails to explain no more choices than before, and
// now and then when it fails on a few more, so that the chain wanders over
// the deals that explain the choices instead of settling on one.
class Chain {
public:
    Chain(const SeatView& seen, const Sampler& sampler, const std::vector<Decision>& earlier, const SharpRobot& model,
          int worseAccept, RandomGenerator& random)
        : view(seen), decisions(earlier), sharp(model) {
        current.table = view.table;
        current.lacks = view.lacks;
        sampler.Deal(current, random);
        misses = Mismatches(current, decisions, sharp, static_cast<int>(decisions.size()) + 1);
        for (std::size_t i = 1; i < accept.size(); ++i) {
            accept[i] = accept[i - 1] * worseAccept / 1000;
        }
    }

    void Step(RandomGenerator& random) {
        World proposal = current;
        if (!Swap(proposal, view, random)) {
            return;
        }
        const int limit = misses + static_cast<int>(accept.size());
        const int proposed = Mismatches(proposal, decisions, sharp, limit);
        const int worse = proposed - misses;
        if (worse <= 0 || (worse < static_cast<int>(accept.size()) &&
                           random.Next(0, 1000) < accept[static_cast<std::size_t>(worse)])) {
            current = proposal;
            misses = proposed;
        }
    }

    const World& Current() const { return current; }
    // How many of `seat`'s earlier choices the current deal fails to explain.
    int MissesOf(int seat) const {
        std::vector<Decision> own;
        for (const Decision& decision : decisions) {
            if (decision.seat == seat) {
                own.push_back(decision);
            }
        }
        return Mismatches(current, own, sharp, static_cast<int>(own.size()) + 1);
    }
    // How many earlier choices the current deal fails to explain.
    int Misses() const { return misses; }

private:
    const SeatView& view;
    const std::vector<Decision>& decisions;
    const SharpRobot& sharp;
    World current;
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
    Play(const World& world, int me, int countPlayer, const SharpRobot& model)
        : state(world), own(me), players(countPlayer), sharp(model) {
        turn.countPlayer = countPlayer;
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
    }

    int ModelPick() {
        turn.table = state.table;
        turn.seat = seat;
        turn.hand = state.hands[static_cast<std::size_t>(seat)];
        for (std::size_t i = 0; i < Seats; ++i) {
            turn.handCount[i] = CountCards(state.hands[i]);
        }
        turn.lacks = state.lacks;
        return sharp.Pick(turn);
    }

    World state;
    int own;
    int players;
    int seat = 0;
    const SharpRobot& sharp;
    SeatView turn;
};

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
    // then the best upper confidence bound.
    int Select(int node, double exploration) const {
        const Node& n = nodes[static_cast<std::size_t>(node)];
        const double logVisits = std::log(static_cast<double>(n.visits > 0 ? n.visits : 1));
        int best = n.firstEdge;
        double bestScore = -1.0;
        for (int e = n.firstEdge; e < n.firstEdge + n.edgeCount; ++e) {
            const Edge& edge = edges[static_cast<std::size_t>(e)];
            if (edge.visits == 0) {
                return e;
            }
            const double visits = edge.visits;
            const double score = edge.wins / visits + exploration * std::sqrt(logVisits / visits);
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

int MasterSearch::Choose(const SeatView& view, RandomGenerator& random) const {
    const Sampler sampler(view);
    // The deals come from the chain of deals that explain the earlier
    // choices of the seats that play like the model (a short chain finds a
    // deal that explains nearly all of their choices). A seat that plays
    // otherwise says nothing the model could read: its choices are left out,
    // and with none left every deal is fresh.
    std::vector<Decision> decisions = Decisions(view);
    std::optional<Chain> chain;
    if (!decisions.empty() && config.chainSteps > 0) {
        chain.emplace(view, sampler, decisions, model, config.worseAccept, random);
        for (int step = 0; step < config.burnIn; ++step) {
            chain->Step(random);
        }
        // Only the seats whose choices fit the model tell something.
        std::array<bool, Seats> fits{};
        for (std::size_t seat = 0; seat < Seats; ++seat) {
            fits[seat] = chain->MissesOf(static_cast<int>(seat)) <= config.trustedMisses;
        }
        if (std::find(fits.begin(), fits.end(), false) != fits.end()) {
            chain.reset();
            std::erase_if(decisions, [&](const Decision& d) { return !fits[static_cast<std::size_t>(d.seat)]; });
            if (!decisions.empty()) {
                chain.emplace(view, sampler, decisions, model, config.worseAccept, random);
                for (int step = 0; step < config.burnIn; ++step) {
                    chain->Step(random);
                }
            }
        }
    }

    Tree tree(config.iterations);
    tree.Add(0, view.table.Laid(), view.Candidates());
    const double exploration = config.exploration / 1000.0;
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
            world.lacks = view.lacks;
            sampler.Deal(world, random);
        }
        Play play(world, view.seat, view.countPlayer, model);
        pathEdges.clear();
        pathNodes.clear();
        int node = 0;
        int winner = -1;
        for (int depth = 0;; ++depth) {
            pathNodes.push_back(node);
            const int edge = tree.Select(node, exploration);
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
