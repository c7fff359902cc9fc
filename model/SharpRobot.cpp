#include "model/SharpRobot.h"

#include <climits>

namespace VantelConsole {

namespace {

// How much giving an unseen card away costs, in thousandths: the chance of
// each other seat holding it (by its card count, among the seats that may
// hold it) times the danger of that seat.
class Danger {
public:
    Danger(const SeatView& view, int shortHand) {
        for (int seat = 0; seat < view.countPlayer && seat < 4; ++seat) {
            const auto s = static_cast<std::size_t>(seat);
            const int count = view.handCount[s];
            if (seat == view.seat || count <= 0) {
                continue;
            }
            counts[static_cast<std::size_t>(holders)] = count;
            threat[static_cast<std::size_t>(holders)] = 1000 + shortHand / count;
            lacks[static_cast<std::size_t>(holders)] = view.lacks[s];
            anyLack |= view.lacks[s];
            ++holders;
        }
        plain = Of(0);
    }

    // The summed danger of the unseen cards `cards`.
    long long Sum(CardSet cards) const {
        long long sum = plain * CountCards(cards & ~anyLack);
        for (CardSet rest = cards & anyLack; rest != 0; rest &= rest - 1) {
            sum += Of(CardBit(LowestCard(rest)));
        }
        return sum;
    }

private:
    // The danger of a card given the seats that cannot hold it (`card`
    // selects which lack sets apply; 0 for none).
    long long Of(CardSet card) const {
        long long weighted = 0;
        long long total = 0;
        for (int i = 0; i < holders; ++i) {
            const auto h = static_cast<std::size_t>(i);
            if ((lacks[h] & card) != 0) {
                continue;
            }
            weighted += static_cast<long long>(counts[h]) * threat[h];
            total += counts[h];
        }
        return total == 0 ? 0 : weighted / total;
    }

    std::array<int, 4> counts{};
    std::array<long long, 4> threat{};
    std::array<CardSet, 4> lacks{};
    CardSet anyLack = 0;
    long long plain = 0;
    int holders = 0;
};

}  // namespace

int SharpRobot::Choose(const SeatView& view, RandomGenerator&) const { return Pick(view); }

int SharpRobot::Pick(const SeatView& view) const {
    const CardSet candidates = view.Candidates();
    if (candidates == 0) {
        return Pass;
    }
    if ((candidates & (candidates - 1)) == 0) {
        return LowestCard(candidates);
    }
    const RobotTable& table = view.table;
    const CardSet unseen = view.Unseen();
    const Danger danger(view, weights.shortHand);
    const int last = table.cardsPerSuit - 1;

    // The value of making the cards past `next` (in one direction) reachable.
    auto direction = [&](int suit, int next, int end) {
        long long score = 0;
        if (next < 0 || next > last) {
            return score;
        }
        const CardSet beyond = next <= end ? table.Range(suit, next, end) : table.Range(suit, end, next);
        score += static_cast<long long>(weights.ownBeyond) * CountCards(beyond & view.hand);
        score -= weights.unseenBeyond * danger.Sum(beyond & unseen) / 1000;
        const CardSet nextCard = CardBit(table.Id(suit, next));
        if ((nextCard & view.hand) != 0) {
            score += weights.ownNext;
        } else if ((nextCard & unseen) != 0) {
            score -= weights.giveNext * danger.Sum(nextCard) / 1000;
        }
        return score;
    };

    int best = Pass;
    long long bestScore = LLONG_MIN;
    for (CardSet rest = candidates; rest != 0; rest &= rest - 1) {
        const int id = LowestCard(rest);
        const int suit = id / table.cardsPerSuit;
        const int index = id % table.cardsPerSuit;
        long long score = 0;
        if (index >= table.startIndex) {
            score += direction(suit, index + 1, last);
        }
        if (index <= table.startIndex) {
            score += direction(suit, index - 1, 0);
        }
        if (score > bestScore) {
            bestScore = score;
            best = id;
        }
    }
    return best;
}

}  // namespace VantelConsole
