#include "model/FieldCollection.h"

#include "model/CardDeck.h"
#include "model/ModelErrors.h"
#include "model/Utils.h"

#include <stdexcept>

namespace VantelConsole {

FieldCollection::FieldCollection(CardPtr firstCardValue)
{
    SetFirstCard(std::move(firstCardValue));
}

void FieldCollection::SetFirstCard(CardPtr card)
{
    if (!card) {
        throw std::invalid_argument("Error: the layout needs a first card");
    }
    firstCard = std::move(card);
}

void FieldCollection::Initialization(const CardDeck& deck)
{
    std::array<CardPtr, CountRows> openers;
    for (const CardPtr& card : deck.Collection()) {
        if (card->Meaning() == firstCard->Meaning() && card->Suit() >= 0 && card->Suit() < CountRows) {
            openers[static_cast<std::size_t>(card->Suit())] = card;
        }
    }
    for (int suit = 0; suit < CountRows; ++suit) {
        if (!openers[static_cast<std::size_t>(suit)]) {
            throw std::invalid_argument("Error: the deck has no card of the starting rank " + firstCard->ToString() +
                                        " in suit " + std::to_string(suit));
        }
    }
    initCardField = openers;
    countRun = 0;
    for (Row& row : field) {
        row.clear();
    }
}

bool FieldCollection::Run(const CardPtr& card)
{
    if (!card) {
        throw std::invalid_argument("Error: cannot lay an empty card");
    }
    if (countRun <= 0) {
        if (!card->Equals(*firstCard)) {
            throw RuleError("Error: Invalid first card: " + card->ToString());
        }
        if (card->Suit() < 0 || card->Suit() >= CountRows) {
            throw RuleError("Error: Invalid first card: " + card->ToString());
        }
        field[static_cast<std::size_t>(card->Suit())].push_front(card);
        ++countRun;
        return true;
    }
    if (card->Suit() >= 0 && card->Suit() < CountRows && AddCardFieldItem(card->Suit(), card)) {
        ++countRun;
        return true;
    }
    Utils::LogError(Utils::ToString(GetAvailable(), ", "));
    throw RuleError("Error: Unable to move this card: " + card->ToString());
}

bool FieldCollection::AddCardFieldItem(int row, const CardPtr& card)
{
    if (row < 0 || row >= CountRows) {
        throw std::out_of_range("Error: there is no row " + std::to_string(row));
    }
    if (!card) {
        throw std::invalid_argument("Error: cannot lay an empty card");
    }
    Row& cards = field[static_cast<std::size_t>(row)];
    const long long meaning = card->Meaning();
    if (!cards.empty()) {
        if (cards.front()->Meaning() + 1LL == meaning) {
            cards.push_front(card);
            return true;
        }
        if (cards.back()->Meaning() - 1LL == meaning) {
            cards.push_back(card);
            return true;
        }
        return false;
    }
    if (meaning == firstCard->Meaning()) {
        cards.push_front(card);
        return true;
    }
    return false;
}

CardList FieldCollection::GetAvailable() const
{
    CardList available;
    available.reserve(2 * CountRows);
    for (const Row& row : field) {
        if (!row.empty()) {
            available.push_back(row.front());
            if (row.size() > 1) {
                available.push_back(row.back());
            }
        }
    }
    return available;
}

CardList FieldCollection::GetEmpty() const
{
    CardList empty;
    empty.reserve(CountRows);
    for (std::size_t suit = 0; suit < field.size(); ++suit) {
        if (field[suit].empty() && initCardField[suit]) {
            empty.push_back(initCardField[suit]);
        }
    }
    return empty;
}

void FieldCollection::RestoreRow(int suit, const CardList& frontToBack)
{
    if (suit < 0 || suit >= CountRows) {
        throw FormatError("Error: there is no row " + std::to_string(suit));
    }
    const std::string where = "Error: Invalid row " + std::to_string(suit) + ": ";
    bool holdsStart = frontToBack.empty();
    for (std::size_t i = 0; i < frontToBack.size(); ++i) {
        const CardPtr& card = frontToBack[i];
        if (!card) {
            throw FormatError(where + "empty card");
        }
        if (card->Suit() != suit) {
            throw FormatError(where + "card " + card->ToString() + " is of another suit");
        }
        if (i > 0 && frontToBack[i - 1]->Meaning() - 1LL != card->Meaning()) {
            throw FormatError(where + "card " + card->ToString() + " does not follow " +
                              frontToBack[i - 1]->ToString());
        }
        holdsStart = holdsStart || card->Meaning() == firstCard->Meaning();
    }
    if (!holdsStart) {
        throw FormatError(where + "the row does not hold its starting rank");
    }
    Row& row = field[static_cast<std::size_t>(suit)];
    row.assign(frontToBack.begin(), frontToBack.end());
}

} // namespace VantelConsole
