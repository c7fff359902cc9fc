/*
 * Holds the rules that move one game forward: it deals, lays cards, passes the turn, moves credits
 * between seats and bank, and keeps a record of the turns. Initialization opens a deal by filling
 * deck, layout and hands in that order; FirstRun then lays the opening card, and AutoRun or
 * PayPass takes the turns after it. The bank is shared state, filled by InitBank or
 * GetInitBankEmpty, raised by passes and emptied by PayBank. The moves don't write the turn record
 * themselves, so the driver must call NotePlays after a card and NotePass after a pass.
 */
#include "model/VantelManager.h"

#include "model/GameRandom.h"
#include "model/ModelErrors.h"
#include "model/PlayableScan.h"
#include "model/TextParse.h"
#include "model/Utils.h"

#include <limits>
#include <stdexcept>

namespace VantelConsole {

namespace {

// Credits and the bank stay within 32 bits: sums that would leave the range
// stop at its ends instead of wrapping (only absurd stored values get there).
int SaturatingAdd(int a, long long b) {
    // The sum is made in 64 bits, so it can be compared with the limits before narrowing:
    // 2147483600 + 100 gives 2147483700, which is returned as 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

int CheckedSeatCount(int countPlayers) {
    if (countPlayers < 1 || countPlayers > VantelManager::MaxPlayers) {
        throw std::invalid_argument("Error: a game has 1 to 4 seats, not " + std::to_string(countPlayers));
    }
    return countPlayers;
}

// Returns the reference it was given, so the check can sit inside the constructor's initializer
// list and a null card fails before any member is built from it.
const CardPtr& CheckedFirstCard(const CardPtr& card) {
    if (!card) {
        throw std::invalid_argument("Error: a game needs a first card");
    }
    return card;
}

}  // namespace

// Members are built in the order the class declares them. The layout reads the member firstCard,
// not the parameter, so firstCard must stay declared before field.
VantelManager::VantelManager(int codeGameValue, CardPtr firstCardValue, int countInDeckValue, int countPlayers)
    : firstCard(CheckedFirstCard(firstCardValue)),
      deck(countInDeckValue),
      field(firstCard),
      players(CheckedSeatCount(countPlayers)),
      codeGame(codeGameValue),
      countInDeck(countInDeckValue),
      countPlayer(countPlayers) {}

std::unique_ptr<VantelManager> VantelManager::CreateVariant(std::string_view nameGameValue) {
    std::unique_ptr<VantelManager> manager;
    if (nameGameValue == "seven") {
        manager = std::make_unique<VantelManager>(7, Card::Create(5, 0, 5), 52, 4);
    } else if (nameGameValue == "nine") {
        manager = std::make_unique<VantelManager>(9, Card::Create(3, 0, 7), 36, 4);
    } else {
        throw std::invalid_argument("Error: unknown game " + QuoteForError(nameGameValue) +
                                    ", expected \"seven\" or \"nine\"");
    }
    manager->SetNameGame(std::string(nameGameValue));
    return manager;
}

void VantelManager::SetIndexPlayer(int value) {
    if (value < 0 || value >= countPlayer) {
        throw std::out_of_range("Error: there is no seat " + std::to_string(value) + " for the player");
    }
    indexPlayer = value;
}

void VantelManager::SetNames(const std::vector<std::string>& names) {
    const std::string& chosen = Utils::SelectRandom(names);
    std::vector<std::string> pieces;
    for (std::string_view piece : SplitDropEmpty(chosen, ',')) {
        pieces.emplace_back(piece);
    }
    players.SetNames(pieces);
}

void VantelManager::SetMyName(std::string name) { MainPlayer().SetName(std::move(name)); }

void VantelManager::SetCredits(int startCredits) {
    for (Player& player : players) {
        player.SetCredits(startCredits);
    }
    creditBank = 0;
}

void VantelManager::SetGameSeed(std::uint32_t seed) {
    gameSeed = seed;
    // The generator is made and handed to the deck once. A later call changes only gameSeed, which
    // takes effect at the next deal, when Initialization overwrites the shared object in place.
    if (!dealRandom) {
        dealRandom = std::make_shared<RandomGenerator>(seed);
        deck.SetRandom(dealRandom);
    }
}

void VantelManager::Initialization() {
    // The deal number is the count after this deal, because countRound rises only at the end: with
    // countRound 0 the first deal uses number 1. The new state is copied into the object the deck
    // already holds, and this must happen before the deck is prepared.
    if (gameSeed) {
        *dealRandom = DealRandom(*gameSeed, SaturatingAdd(countRound, 1));
    }
    deck.Initialization();
    field.Initialization(deck);
    players.Initialization(deck);
    // CheckGameOver sets this value but never clears it, so without the reset the last deal's
    // winner would end the new deal at once.
    indexPlayerWin = -1;
    // Must follow the layout's preparation, since the record takes its starting table from the
    // layout as it stands.
    RestartHistory();
    countRound = SaturatingAdd(countRound, 1);
}

VantelManager::BankArray VantelManager::Credits() const {
    BankArray bank;
    // Slots without a seat keep NoSeat, so zero credits and a missing seat stay distinct: with
    // three seats, slot 3 holds INT_MIN.
    bank.fill(NoSeat);
    for (const Player& player : players) {
        if (player.Id() >= 0 && player.Id() < MaxPlayers) {
            bank[static_cast<std::size_t>(player.Id())] = player.Credits();
        }
    }
    return bank;
}

VantelManager::BankArray VantelManager::InitBank() {
    for (Player& player : players) {
        // The bet is widened before it is negated, because negating the lowest 32-bit value would
        // overflow. Nothing checks that a seat can afford the bet, so credits may go below zero.
        player.SetCredits(SaturatingAdd(player.Credits(), -static_cast<long long>(bet)));
    }
    // With a bet of 50 and four seats the bank becomes 200, whatever it held before.
    creditBank = SaturatingAdd(0, static_cast<long long>(bet) * players.Count());
    return Credits();
}

VantelManager::BankArray VantelManager::GetInitBankEmpty() {
    creditBank = SaturatingAdd(0, static_cast<long long>(bet) * players.Count());
    return Credits();
}

VantelManager::BankArray VantelManager::GetBankWin(int /*index*/) const { return Credits(); }

int VantelManager::FindFirstPlayer() const {
    for (const Player& player : players) {
        if (player.CheckInclude(*firstCard)) {
            return player.Id();
        }
    }
    return 0;
}

bool VantelManager::CheckInclude(const CardList& list, const Card& card) {
    for (const CardPtr& item : list) {
        if (item && item->Equals(card)) {
            return true;
        }
    }
    return false;
}

bool VantelManager::Run(const CardPtr& card) {
    const bool laid = field.Run(card);
    // Reached only when the layout did not throw; the turn passes whatever value was returned.
    players.NextPlayer();
    return laid;
}

int VantelManager::FirstRun() {
    for (Player& player : players) {
        if (player.CheckInclude(*firstCard)) {
            players.SetCurrentId(player.Id());
            // Lay first, then take it from the hand: a refused card stays put.
            CardPtr card;
            for (const CardPtr& held : player.Collection()) {
                if (held->Equals(*firstCard)) {
                    // Copies the hand's own pointer, which keeps the card alive and usable after
                    // Pull changes the hand.
                    card = held;
                    break;
                }
            }
            Run(card);
            player.Pull(*card);
            return players.Index();
        }
    }
    throw RuleError("Error: no hand holds the first card " + firstCard->ToString());
}

void VantelManager::AutoRun() {
    Player& current = players.Current();
    const int place = algorithm.GetOptimalPlace(field, current);
    // The card moves from the hand onto the table without copying; a
    // refused card goes back to its place, and the turn stays.
    CardPtr card = current.PullAt(place);
    try {
        field.Run(std::move(card));
    } catch (...) {
        // Reinserting at the same index keeps the hand's order. This relies on the layout leaving
        // the pointer untouched when it throws; otherwise an empty pointer would go into the hand.
        current.Insert(place, std::move(card));
        throw;
    }
    players.NextPlayer();
}

void VantelManager::NotePlays(int seat) {
    if (seat < 0 || seat >= countPlayer) {
        throw std::out_of_range("Error: no seat " + std::to_string(seat) + " lays a card");
    }
    if (!RobotTableFits(*this)) {
        return;  // a deck the robots do not play: nothing to weigh
    }
    // One card a turn in play; a caller that skipped turns gets them in Id order.
    for (CardSet laid = RobotTableOf(*this).Laid() & ~recorded; laid != 0; laid &= laid - 1) {
        // With cards 5 and 6 recorded and 5, 6 and 8 on the table, only 8 is new and gets an
        // entry. Marking it in recorded at once is what makes a repeated call find nothing.
        history.push_back({seat, LowestCard(laid)});
        recorded |= CardBit(LowestCard(laid));
    }
}

void VantelManager::NotePass(int seat) {
    if (seat < 0 || seat >= countPlayer) {
        throw std::out_of_range("Error: no seat " + std::to_string(seat) + " passes");
    }
    if (RobotTableFits(*this)) {
        history.push_back({seat, -1});
    }
}

void VantelManager::RestartHistory() {
    history.clear();
    historyStart = RobotTableFits(*this) ? RobotTableOf(*this) : RobotTable{};
    // Cards already lying on the table count as recorded, so the next NotePlays does not credit
    // them to the seat that moves.
    recorded = historyStart.Laid();
}

void VantelManager::SetHistory(DealHistory value) {
    if (!RobotTableFits(*this)) {
        throw FormatError("Error: no turn record for a deck the robots do not play");
    }
    RobotTable table = RobotTableOf(*this);
    const CardSet onTable = table.Laid();
    // The copy keeps the current game's table settings but is emptied, so the turns can be
    // replayed from the start of the deal.
    table.opened = false;
    table.low.fill(-1);
    table.high.fill(-1);
    CardSet cards = 0;
    for (const DealTurn& turn : value) {
        if (turn.seat < 0 || turn.seat >= countPlayer) {
            throw FormatError("Error: the turn record names seat " + std::to_string(turn.seat));
        }
        if (turn.card >= 0) {
            // The deck bound is tested first, so CardBit is not asked for an Id beyond the deck.
            if (turn.card >= table.Deck() || (table.Playable() & CardBit(turn.card)) == 0) {
                throw FormatError("Error: the turn record lays card " + std::to_string(turn.card) +
                                  " where the rules do not allow it");
            }
            table.Lay(turn.card);
            cards |= CardBit(turn.card);
        }
    }
    // Replaying legal moves is not enough: a record that lays only card 5 while 5 and 6 are on the
    // table is refused.
    if (cards != onTable) {
        throw FormatError("Error: the turn record does not hold the cards on the table");
    }
    // Members change only from here on, after every check, so a refused record leaves the old one
    // in place.
    history = std::move(value);
    historyStart = table;
    historyStart.opened = false;
    historyStart.low.fill(-1);
    historyStart.high.fill(-1);
    recorded = cards;
}

std::array<CardSet, VantelManager::MaxPlayers> VantelManager::PassLacks() const {
    if (!RobotTableFits(*this)) {
        return {};
    }
    // The qualified name selects the free function; the bare name would find this member. It needs
    // the starting table because the turns alone do not show what was playable at each pass.
    return VantelConsole::PassLacks(historyStart, history);
}

void VantelManager::ChargePass() {
    Player& current = players.Current();
    current.SetCredits(SaturatingAdd(current.Credits(), -static_cast<long long>(bet)));
    creditBank = SaturatingAdd(creditBank, bet);
}

void VantelManager::PayPass() {
    ChargePass();
    players.NextPlayer();
}

void VantelManager::PayBank(int seat) {
    // The seat is looked up before any credits move, so a bad seat leaves the bank intact.
    Player& winner = players.Item(seat);
    winner.SetCredits(SaturatingAdd(winner.Credits(), creditBank));
    creditBank = 0;
}

std::string VantelManager::ToString() const {
    return deck.ToString() + "\n" + field.CardCollection::ToString() + "\n" + players.ToString() + "\n";
}

}  // namespace VantelConsole
