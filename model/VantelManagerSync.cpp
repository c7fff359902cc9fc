// The saved-round string: the writer GetSyncString() and the reader
// VantelManager(std::string_view). Eight sections separated by '#':
//   counts # first card # rows # hands # turn # seats # variant # laid count
//   4,52,1,-1,0,200,50,7#5,0,5#6,5,4,|||44,#0,7,..,|..|..|..#2#400,Ann|..#seven#4
// The reader accepts only what the writer can produce for a game reached by
// play, so a stored game either resumes exactly or is reported unreadable.

#include "model/ModelErrors.h"
#include "model/TextParse.h"
#include "model/VantelManager.h"

#include <charconv>

namespace VantelConsole {

namespace {

void AppendInt(std::string& text, int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void AppendIds(std::string& text, const auto& cards)
{
    for (const CardPtr& card : cards) {
        AppendInt(text, card->Id());
        text += ',';
    }
}

[[noreturn]] void Fail(const std::string& why)
{
    throw FormatError("Error: Invalid saved-round string: " + why);
}

std::vector<std::string_view> Parts(std::string_view section, char separator, std::size_t expected,
                                    const char* name)
{
    std::vector<std::string_view> parts = Split(section, separator);
    if (parts.size() != expected) {
        Fail(std::string(name) + " has " + std::to_string(parts.size()) + " parts, " + std::to_string(expected) +
             " expected");
    }
    return parts;
}

int Within(int value, int low, int high, const char* name)
{
    if (value < low || value > high) {
        Fail(std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
             std::to_string(high));
    }
    return value;
}

// The cards of a fresh full deck by Id; each can be taken once.
class CardTaker {
public:
    explicit CardTaker(const CardDeck& deck)
    {
        for (const CardPtr& card : deck.Collection()) {
            byId.resize(std::max(byId.size(), static_cast<std::size_t>(card->Id()) + 1));
            byId[static_cast<std::size_t>(card->Id())] = card;
        }
    }

    CardPtr Take(std::string_view text, const char* where)
    {
        const int id = ParseInt32(text, where);
        if (id < 0 || static_cast<std::size_t>(id) >= byId.size() || !byId[static_cast<std::size_t>(id)]) {
            Fail(std::string(where) + ": card Id " + std::to_string(id) + " is not in the deck or appears twice");
        }
        return std::move(byId[static_cast<std::size_t>(id)]);
    }

    CardList Left() const
    {
        CardList left;
        for (const CardPtr& card : byId) {
            if (card) {
                left.push_back(card);
            }
        }
        return left;
    }

private:
    CardList byId;
};

} // namespace

std::string VantelManager::GetSyncString() const
{
    std::string text;
    text.reserve(256);
    for (int value : {countPlayer, countInDeck, countRound, indexPlayerWin, indexPlayer, creditBank, bet}) {
        AppendInt(text, value);
        text += ',';
    }
    AppendInt(text, codeGame);
    text += '#';
    AppendInt(text, firstCard->Id());
    text += ',';
    AppendInt(text, firstCard->Suit());
    text += ',';
    AppendInt(text, firstCard->Meaning());
    text += '#';
    for (std::size_t row = 0; row < field.Field().size(); ++row) {
        if (row > 0) {
            text += '|';
        }
        AppendIds(text, field.Field()[row]);
    }
    text += '#';
    for (int seat = 0; seat < players.Count(); ++seat) {
        if (seat > 0) {
            text += '|';
        }
        AppendIds(text, players.Item(seat).Collection());
    }
    text += '#';
    AppendInt(text, players.Index());
    text += '#';
    for (int seat = 0; seat < players.Count(); ++seat) {
        if (seat > 0) {
            text += '|';
        }
        AppendInt(text, players.Item(seat).Credits());
        text += ',';
        text += players.Item(seat).Name();
    }
    text += '#';
    text += nameGame;
    text += '#';
    AppendInt(text, field.CountRun());
    return text;
}

VantelManager::VantelManager(std::string_view syncString)
    : firstCard(Card::Create(0, 0, 0)), deck(0), field(firstCard), players(0)
{
    try {
        const std::vector<std::string_view> sections = Parts(syncString, '#', 8, "the string");

        const std::vector<std::string_view> counts = Parts(sections[0], ',', 8, "section 0 (counts)");
        countPlayer = Within(ParseInt32(counts[0], "CountPlayer"), 1, MaxPlayers, "CountPlayer");
        countInDeck = Within(ParseInt32(counts[1], "CountInDeck"), 0, CardDeck::MaxCountInDeck, "CountInDeck");
        countRound = ParseInt32(counts[2], "CountRound");
        indexPlayerWin = Within(ParseInt32(counts[3], "IndexPlayerWin"), -1, countPlayer - 1, "IndexPlayerWin");
        indexPlayer = Within(ParseInt32(counts[4], "IndexPlayer"), 0, countPlayer - 1, "IndexPlayer");
        creditBank = ParseInt32(counts[5], "CreditBank");
        bet = ParseInt32(counts[6], "Bet");
        codeGame = ParseInt32(counts[7], "CodeGame");

        deck = CardDeck(countInDeck);
        deck.Initialization();

        const std::vector<std::string_view> first = Parts(sections[1], ',', 3, "section 1 (first card)");
        const int firstId = ParseInt32(first[0], "first card Id");
        const int firstSuit = ParseInt32(first[1], "first card Suit");
        const int firstMeaning = ParseInt32(first[2], "first card Meaning");
        const CardPtr deckCard = deck.GetBone(firstId);
        if (!deckCard || deckCard->Suit() != firstSuit || deckCard->Meaning() != firstMeaning) {
            Fail("the first card " + std::to_string(firstId) + "," + std::to_string(firstSuit) + "," +
                 std::to_string(firstMeaning) + " is not a card of the deck");
        }
        firstCard = Card::Create(firstId, firstSuit, firstMeaning);
        field = FieldCollection(firstCard);
        field.Initialization(deck);

        CardTaker taker(deck);
        const std::vector<std::string_view> rows = Parts(sections[2], '|', FieldCollection::CountRows,
                                                         "section 2 (layout)");
        int onTable = 0;
        for (int row = 0; row < FieldCollection::CountRows; ++row) {
            CardList cards;
            for (std::string_view id : SplitDropEmpty(rows[static_cast<std::size_t>(row)], ',')) {
                cards.push_back(taker.Take(id, "layout"));
            }
            onTable += static_cast<int>(cards.size());
            field.RestoreRow(row, cards);
        }

        players = PlayerCollection(countPlayer);
        const std::vector<std::string_view> hands = Parts(sections[3], '|', static_cast<std::size_t>(countPlayer),
                                                          "section 3 (hands)");
        for (int seat = 0; seat < countPlayer; ++seat) {
            CardList cards;
            for (std::string_view id : SplitDropEmpty(hands[static_cast<std::size_t>(seat)], ',')) {
                cards.push_back(taker.Take(id, "hands"));
            }
            players.Item(seat).Initialization(cards);
        }
        deck.SetCollection(taker.Left());

        players.SetIndex(Within(ParseInt32(sections[4], "turn"), 0, countPlayer - 1, "turn"));

        const std::vector<std::string_view> seats = Parts(sections[5], '|', static_cast<std::size_t>(countPlayer),
                                                          "section 5 (seats)");
        for (int seat = 0; seat < countPlayer; ++seat) {
            const std::vector<std::string_view> pieces = Split(seats[static_cast<std::size_t>(seat)], ',');
            if (pieces.size() < 2) {
                Fail("seat " + std::to_string(seat) + " has no name part");
            }
            Player& player = players.Item(seat);
            player.SetCredits(ParseInt32(pieces[0], "Credits"));
            player.SetName(std::string(pieces[1]));
        }

        nameGame = std::string(sections[6]);

        const int countRun = ParseInt32(sections[7], "CountRun");
        if (countRun != onTable) {
            Fail("CountRun " + std::to_string(countRun) + " but " + std::to_string(onTable) + " cards on the table");
        }
        if (onTable > 0 && field.Field()[static_cast<std::size_t>(firstCard->Suit())].empty()) {
            Fail("cards are on the table but the first card is not");
        }
        field.SetCountRun(countRun);
    } catch (const FormatError&) {
        throw;
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

} // namespace VantelConsole
