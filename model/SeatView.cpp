/*
 * Builds the limited picture a robot chooses from out of a running game. SeatView::Of starts with
 * RobotTableOf, which throws unless RobotTableFits accepts the deck, so the rank arithmetic after
 * it rests on that check. PassLacks works separately, replaying recorded turns with
 * RobotTable::Lay to find what each pass ruled out.
 */
#include "model/SeatView.h"

#include "model/VantelManager.h"

#include <stdexcept>

namespace VantelConsole {

void RobotTable::Lay(int id) {
    const int suit = id / cardsPerSuit;
    const int index = id % cardsPerSuit;
    const auto s = static_cast<std::size_t>(suit);
    opened = true;
    // An empty row takes the card as both ends; after that one end moves. From a row at 5..5,
    // index 4 gives 4..5 and index 6 gives 5..6. The range matches the table only because a
    // playable card lies next to an end.
    if (low[s] < 0) {
        low[s] = index;
        high[s] = index;
    } else if (index < low[s]) {
        low[s] = index;
    } else {
        high[s] = index;
    }
}

bool RobotTableFits(const VantelManager& manager) {
    const int perSuit = manager.CountInDeck() / RobotTable::Suits;
    // Meaning() is on a 13-rank scale and a shorter deck leaves out the lowest ranks: with 9 cards
    // per suit, Meaning 7 becomes index 7 - 4 = 3.
    const int start = manager.FirstCard()->Meaning() - (13 - perSuit);
    return perSuit >= 1 && perSuit <= 13 && start >= 0 && start < perSuit &&
           manager.FirstCard()->Id() == manager.FirstCard()->Suit() * perSuit + start;
}

std::array<CardSet, 4> PassLacks(RobotTable table, const DealHistory& history) {
    std::array<CardSet, 4> lacks{};
    for (const DealTurn& turn : history) {
        if (turn.seat < 0 || turn.seat >= 4) {
            continue;
        }
        if (turn.card < 0) {
            // Taken before later turns change the table. With 13 ranks, start index 5 and only
            // suit 0 laid, at 5..5, a pass rules out Ids 4, 6, 18, 31 and 44.
            lacks[static_cast<std::size_t>(turn.seat)] |= table.Playable();
        } else {
            table.Lay(turn.card);
        }
    }
    return lacks;
}

RobotTable RobotTableOf(const VantelManager& manager) {
    if (!RobotTableFits(manager)) {
        throw std::invalid_argument("Error: the robots play decks of 4 to 52 cards opened by a card of the deck, not " +
                                    std::to_string(manager.CountInDeck()) + " cards opened by " +
                                    manager.FirstCard()->ToString());
    }
    RobotTable table;
    table.cardsPerSuit = manager.CountInDeck() / RobotTable::Suits;
    const int lowest = 13 - table.cardsPerSuit;
    table.startIndex = manager.FirstCard()->Meaning() - lowest;
    table.firstId = manager.FirstCard()->Id();
    table.opened = manager.Field().CountRun() > 0;
    const auto& rows = manager.Field().Field();
    for (std::size_t suit = 0; suit < rows.size(); ++suit) {
        if (!rows[suit].empty()) {
            // The front of a row is its high end, the back its low end.
            table.high[suit] = rows[suit].front()->Meaning() - lowest;
            table.low[suit] = rows[suit].back()->Meaning() - lowest;
        }
    }
    return table;
}

SeatView SeatView::Of(const VantelManager& manager, int seatId) {
    SeatView view;
    view.table = RobotTableOf(manager);
    view.seat = seatId;
    view.countPlayer = manager.CountPlayer();
    view.bank = manager.CreditBank();
    view.bet = manager.Bet();
    const Player& own = manager.Players().Item(seatId);
    view.handOrder.reserve(static_cast<std::size_t>(own.Count()));
    for (const CardPtr& card : own.Collection()) {
        view.hand |= CardBit(card->Id());
        view.handOrder.push_back(card->Id());
    }
    for (int seat = 0; seat < view.countPlayer && seat < 4; ++seat) {
        view.handCount[static_cast<std::size_t>(seat)] = manager.Players().Item(seat).Count();
        view.lacks[static_cast<std::size_t>(seat)] = manager.PassLacks()[static_cast<std::size_t>(seat)];
    }
    view.history = manager.History();
    view.historyStart = manager.HistoryStart();
    return view;
}

}  // namespace VantelConsole
