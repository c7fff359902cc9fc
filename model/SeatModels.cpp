/*
 * Judges from the history of a deal whether each other seat seems to play by the Sharp rule or at
 * random. The history is replayed into past choices, each with the table, hand sizes and known
 * lacks of that moment. For each seat with such choices, a hidden hand is dealt and improved by
 * swaps until Sharp would have made the same choices, or the steps run out. If few enough choices
 * stay unexplained, freshly dealt hands weigh the two policies against each other. All draws come
 * from one generator, so changing their order changes the results.
 */
#include "model/SeatModels.h"

#include "model/Utils.h"

#include <algorithm>

namespace VantelConsole {

namespace {

constexpr int Seats = 4;

}  // namespace

HandDealer::HandDealer(const SeatView& seen) : view(seen) {
    // The most constrained cards first, so that a seat's last free slots are
    // not taken by cards that could have gone elsewhere.
    const CardSet unseen = view.Unseen();
    // One pass per number of seats that may hold a card, from none up to all, which sorts `order`
    // without a separate sort.
    for (int allowed = 0; allowed <= Seats; ++allowed) {
        // rest & (rest - 1) clears the lowest set bit, so each unseen card is visited once: 1100
        // becomes 1000, then 0.
        for (CardSet rest = unseen; rest != 0; rest &= rest - 1) {
            const int id = LowestCard(rest);
            int open = 0;
            for (std::size_t seat = 0; seat < Seats; ++seat) {
                open += Open(seat, id) ? 1 : 0;
            }
            if (open == allowed) {
                order.push_back(id);
            }
        }
    }
}

std::array<CardSet, 4> HandDealer::Deal(RandomGenerator& random) const {
    std::array<CardSet, 4> hands{};
    constexpr int attempts = 20;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // TryDeal resets every hand first, so a failed attempt leaves nothing behind for the next.
        if (TryDeal(hands, random, true)) {
            return hands;
        }
    }
    // Evidence that no deal satisfies cannot come from real play; keep the
    // counts at least.
    TryDeal(hands, random, false);
    return hands;
}

bool HandDealer::Open(std::size_t seat, int id) const {
    return static_cast<int>(seat) != view.seat && static_cast<int>(seat) < view.countPlayer &&
           view.handCount[seat] > 0 && (view.lacks[seat] & CardBit(id)) == 0;
}

bool HandDealer::TryDeal(std::array<CardSet, 4>& hands, RandomGenerator& random, bool keepLacks) const {
    std::array<int, Seats> room{};
    for (std::size_t seat = 0; seat < Seats; ++seat) {
        const bool own = static_cast<int>(seat) == view.seat;
        hands[seat] = own ? view.hand : 0;
        // The viewer's hand is already known and absent seats hold nothing, so neither may receive
        // a card.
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
        // Nobody left can take this card: the seats allowed to hold it have been filled by earlier
        // ones. The hands are incomplete at this point.
        if (total == 0) {
            return false;
        }
        // Picks a seat in proportion to its free places. With 3 and 1 places left, picks 0 to 2 go
        // to the first seat and 3 to the second.
        int pick = random.Next(0, total);
        for (std::size_t seat = 0; seat < Seats; ++seat) {
            if (room[seat] > 0 && (!keepLacks || (view.lacks[seat] & bit) == 0)) {
                pick -= room[seat];
                if (pick < 0) {
                    hands[seat] |= bit;
                    --room[seat];
                    break;
                }
            }
        }
    }
    return true;
}

// Fields not assigned here, such as the history and the number of players, keep the values of a
// fresh SeatView.
SeatView PastChoice::ViewThen(CardSet handThen) const {
    SeatView then;
    then.table = table;
    then.seat = seat;
    then.hand = handThen;
    then.handCount = counts;
    then.lacks = lacks;
    return then;
}

std::vector<PastChoice> PastChoices(const SeatView& view) {
    std::vector<PastChoice> choices;
    std::array<int, Seats> counts = view.handCount;
    std::array<CardSet, Seats> laidLater{};
    // Walk back from now: hands were larger by the cards laid since.
    std::vector<std::pair<std::array<int, Seats>, CardSet>> before(view.history.size());
    for (std::size_t i = view.history.size(); i-- > 0;) {
        const DealTurn& turn = view.history[i];
        if (turn.card >= 0 && turn.seat >= 0 && turn.seat < Seats) {
            ++counts[static_cast<std::size_t>(turn.seat)];
            // The count already includes this turn's card, which the seat still held when
            // choosing, while laidLater holds only cards laid after it. A seat with 2 cards now
            // that laid A and then B had 3 before B and 4 before A, with B as the later card.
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
            // A pass proves that the seat held none of the cards playable then. Choices recorded
            // earlier keep their copy without this knowledge.
            lacks[static_cast<std::size_t>(turn.seat)] |= table.Playable();
            continue;
        }
        // The viewer's own turns and those before the table is opened still change the table
        // below, but are not recorded as choices.
        if (turn.seat != view.seat && table.opened) {
            choices.push_back({table, before[i].first, lacks, before[i].second, turn.seat, turn.card});
        }
        // Laid after the choice is stored, so that the choice keeps the table the seat faced.
        table.Lay(turn.card);
    }
    return choices;
}

int SeatModels::Misses(const std::vector<PastChoice>& choices, CardSet hand) const {
    int misses = 0;
    for (const PastChoice& choice : choices) {
        const CardSet then = choice.HandThen(hand);
        const CardSet candidates = then & choice.table.Playable();
        // The mask test is nonzero only for two or more candidates. A forced card says nothing
        // about the policy and is never a miss.
        if ((candidates & (candidates - 1)) != 0 && sharp.Pick(choice.ViewThen(then)) != choice.card) {
            ++misses;
        }
    }
    return misses;
}

SeatJudgement SeatModels::Judge(const SeatView& view, RandomGenerator& random) const {
    SeatJudgement judgement;
    std::array<std::vector<PastChoice>, Seats> bySeat;
    for (const PastChoice& choice : PastChoices(view)) {
        bySeat[static_cast<std::size_t>(choice.seat)].push_back(choice);
    }
    const HandDealer dealer(view);
    for (std::size_t s = 0; s < Seats; ++s) {
        const std::vector<PastChoice>& choices = bySeat[s];
        // Seats skipped here use no draws and keep the default judgement.
        if (choices.empty() || static_cast<int>(s) == view.seat) {
            continue;
        }
        // Swap one card of this seat with one of another hidden hand, each
        // going only where its new holder is not known to lack it.
        std::array<CardSet, Seats> hands = dealer.Deal(random);
        CardSet others = 0;
        for (std::size_t t = 0; t < Seats; ++t) {
            others |= t != s && static_cast<int>(t) != view.seat ? hands[t] : 0;
        }
        int misses = Misses(choices, hands[s]);
        int best = misses;
        // Stops as soon as a hand explains every choice, or when there is no card to swap on
        // either side. A swap refused below still uses up a step.
        for (int step = 0; step < config.steps && best > 0 && hands[s] != 0 && others != 0; ++step) {
            const int mine = NthCard(hands[s], random.Next(0, CountCards(hands[s])));
            const int theirs = NthCard(others, random.Next(0, CountCards(others)));
            std::size_t holder = 0;
            // Ends because `others` is the union of the other hidden hands; it must be updated
            // with every swap, or this would run past the last seat.
            while ((hands[holder] & CardBit(theirs)) == 0) {
                ++holder;
            }
            if ((view.lacks[s] & CardBit(theirs)) != 0 || (view.lacks[holder] & CardBit(mine)) != 0) {
                continue;
            }
            const CardSet swapped = (hands[s] & ~CardBit(mine)) | CardBit(theirs);
            const int now = Misses(choices, swapped);
            // An equal or better hand is taken without a draw. A worse one passes at worseAccept
            // in a thousand, 50 being about 5 percent, so the search can leave a dead end.
            if (now <= misses || random.Next(0, 1000) < config.worseAccept) {
                hands[holder] = (hands[holder] & ~CardBit(theirs)) | CardBit(mine);
                others = (others & ~CardBit(theirs)) | CardBit(mine);
                hands[s] = swapped;
                misses = now;
                // Kept apart from `misses`, which may rise again after a worse swap.
                best = std::min(best, misses);
            }
        }
        judgement.misses[s] = best;
        if (best > config.trusted) {
            judgement.policy[s] = SeatPolicy::Random;
            continue;
        }
        if (config.samples <= 0) {
            continue;
        }
        // Hands that explain every choice as Sharp's exist; weigh how likely
        // the choices are under each policy over hands dealt without them.
        int explained = 0;
        double randomLikelihood = 0;
        for (int sample = 0; sample < config.samples; ++sample) {
            const CardSet hand = dealer.Deal(random)[s];
            explained += Misses(choices, hand) == 0 ? 1 : 0;
            double likelihood = 1;
            for (const PastChoice& choice : choices) {
                // A random player takes each of n playable cards with chance 1/n, so choices among
                // 2 and 4 cards give 1/2 * 1/4 = 0.125.
                likelihood /= CountCards(choice.HandThen(hand) & choice.table.Playable());
            }
            randomLikelihood += likelihood;
        }
        // With no explaining sample, half a sample stands in for zero, so Random still needs some
        // weight of its own to win.
        const double sharpLikelihood = explained > 0 ? explained : 0.5;
        // `odds` counts in thousandths. With odds of 100 and 2 explaining samples, Random wins
        // once its summed likelihood exceeds 0.2. Both sums cover the same samples, so neither
        // needs dividing.
        if (sharpLikelihood * config.odds < randomLikelihood * 1000) {
            judgement.policy[s] = SeatPolicy::Random;
        }
    }
    return judgement;
}

}  // namespace VantelConsole
