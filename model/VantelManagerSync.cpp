// The saved-round string: the writer GetSyncString() and the reader
// VantelManager(std::string_view). Eight sections separated by '#':
//   counts # first card # rows # hands # turn # seats # variant # laid count
//   4,52,1,-1,0,200,50,7#5,0,5#6,5,4,|||44,#0,7,..,|..|..|..#2#400,Ann|..#seven#4
// and a ninth when the robots play above "Relaxed" (see SyncRobots.cpp), so
// the string of a "Relaxed" game is the eight sections alone.
// The reader accepts only what the writer can produce for a game reached by
// play, so a stored game either resumes exactly or is reported unreadable.

#include "model/ModelErrors.h"
#include "model/SyncCredits.h"
#include "model/TextParse.h"
#include "model/TextWriter.h"
#include "model/VantelManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace VantelConsole {

namespace {

void WriteIds(TextWriter& text, const auto& cards) {
    for (const CardPtr& card : cards) {
        text.Int(card->Id());
        text.Char(',');
    }
}

[[noreturn]] void Fail(const std::string& why) { throw FormatError("Error: Invalid saved-round string: " + why); }

// Checks that `section` has exactly `expected` pieces and returns a cursor over them.
PieceCursor Pieces(std::string_view section, char separator, std::size_t expected, const char* name) {
    const std::size_t count = CountPieces(section, separator);
    if (count != expected) {
        Fail(std::string(name) + " has " + std::to_string(count) + " parts, " + std::to_string(expected) + " expected");
    }
    return PieceCursor(section, separator);
}

std::string_view NextPiece(PieceCursor& cursor) {
    std::string_view piece;
    cursor.Next(piece);  // the count was checked
    return piece;
}

int Within(int value, int low, int high, const char* name) {
    if (value < low || value > high) {
        Fail(std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
             std::to_string(high));
    }
    return value;
}

// The cards of a fresh full deck (held in Id order), each to be taken once.
class CardTaker {
public:
    explicit CardTaker(const CardDeck& deck)
        : cards(deck.Collection()),
          left(cards.size() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << cards.size()) - 1) {}

    const CardPtr& Take(int id, const char* where) {
        if (id < 0 || static_cast<std::size_t>(id) >= cards.size() || (left >> id & 1U) == 0) {
            Fail(std::string(where) + ": card Id " + std::to_string(id) + " is not in the deck or appears twice");
        }
        left &= ~(std::uint64_t{1} << id);
        return cards[static_cast<std::size_t>(id)];
    }

    // The cards not taken, in Id order.
    CardList Left() const {
        CardList rest;
        for (std::uint64_t bits = left; bits != 0; bits &= bits - 1) {
            rest.push_back(cards[static_cast<std::size_t>(std::countr_zero(bits))]);
        }
        return rest;
    }

private:
    const CardList& cards;
    std::uint64_t left;
};

// Reads `values.size()` integers separated by ',' that make up the whole of
// `section`, straight from the text with from_chars; false when the section
// is anything else (the piece-by-piece reader then says what is wrong).
template <std::size_t N>
bool ReadInts(std::string_view section, std::array<int, N>& values) {
    const char* at = section.data();
    const char* const end = at + section.size();
    for (std::size_t i = 0; i < N; ++i) {
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) {
            return false;
        }
        at = next;
        if (i + 1 < N) {
            if (at == end || *at != ',') {
                return false;
            }
            ++at;
        }
    }
    return at == end;
}

// Calls `use` with each Id of a list "5,6,7," (empty pieces skipped), read
// with from_chars straight from the text. A piece that is not a whole
// decimal 32-bit integer fails as ParseInt32 says.
template <typename Use>
void ForEachId(std::string_view list, const char* where, Use use) {
    const char* at = list.data();
    const char* const end = at + list.size();
    while (at < end) {
        if (*at == ',') {
            ++at;
            continue;
        }
        int id = 0;
        const auto [next, error] = std::from_chars(at, end, id);
        if (error != std::errc() || (next != end && *next != ',')) {
            const char* stop = std::find(at, end, ',');
            ParseInt32(std::string_view(at, static_cast<std::size_t>(stop - at)), where);  // throws the reason
            Fail(std::string(where) + ": a piece is not an integer");
        }
        use(id);
        at = next;
    }
}

}  // namespace

std::string VantelManager::GetSyncString() const {
    // Room for every number at its longest, so the buffer is not regrown.
    std::size_t expected = 12 * (16 + static_cast<std::size_t>(countInDeck) + 2 * MaxPlayers) + nameGame.size();
    for (const Player& player : players) {
        expected += player.Name().size();
    }
    TextWriter text(expected);
    for (int value : {countPlayer, countInDeck, countRound, indexPlayerWin, indexPlayer, creditBank, bet}) {
        text.Int(value);
        text.Char(',');
    }
    text.Int(codeGame);
    text.Char('#');
    text.Int(firstCard->Id());
    text.Char(',');
    text.Int(firstCard->Suit());
    text.Char(',');
    text.Int(firstCard->Meaning());
    text.Char('#');
    for (std::size_t row = 0; row < field.Field().size(); ++row) {
        if (row > 0) {
            text.Char('|');
        }
        WriteIds(text, field.Field()[row]);
    }
    text.Char('#');
    const std::vector<Player>& seats = players.Players();
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        if (seat > 0) {
            text.Char('|');
        }
        WriteIds(text, seats[seat].Collection());
    }
    text.Char('#');
    text.Int(players.Index());
    text.Char('#');
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        if (seat > 0) {
            text.Char('|');
        }
        text.Int(seats[seat].Credits());
        text.Char(',');
        text.Text(seats[seat].Name());
    }
    text.Char('#');
    text.Text(nameGame);
    text.Char('#');
    text.Int(field.CountRun());
    std::string written = text.Take();
    WriteRobotSection(written);
    return written;
}

struct VantelManager::SyncHead {
    std::array<std::string_view, 9> sections;
    std::size_t sectionCount = 8;
    int countPlayer = 0;
    int countInDeck = 0;
    int countRound = 0;
    int indexPlayerWin = 0;
    int indexPlayer = 0;
    int creditBank = 0;
    int bet = 0;
    int codeGame = 0;
    int firstId = 0;
    int firstSuit = 0;
    int firstMeaning = 0;

    // Sections 0 and 1: everything needed to build the deck, the layout and
    // the seats. Throws FormatError.
    static SyncHead Read(std::string_view syncString) {
        SyncHead head;
        head.sectionCount = CountPieces(syncString, '#') == 9 ? 9 : 8;
        PieceCursor all = Pieces(syncString, '#', head.sectionCount, "the string");
        for (std::size_t i = 0; i < head.sectionCount; ++i) {
            head.sections[i] = NextPiece(all);
        }
        std::array<int, 8> counts{};
        std::array<int, 3> first{};
        if (!ReadInts(head.sections[0], counts) || !ReadInts(head.sections[1], first)) {
            head.ReadPieceByPiece();  // says what is wrong
        }
        head.countPlayer = Within(counts[0], 1, MaxPlayers, "CountPlayer");
        head.countInDeck = Within(counts[1], 0, CardDeck::MaxCountInDeck, "CountInDeck");
        head.countRound = counts[2];
        head.indexPlayerWin = Within(counts[3], -1, head.countPlayer - 1, "IndexPlayerWin");
        head.indexPlayer = Within(counts[4], 0, head.countPlayer - 1, "IndexPlayer");
        head.creditBank = counts[5];
        head.bet = counts[6];
        head.codeGame = counts[7];
        head.firstId = first[0];
        head.firstSuit = first[1];
        head.firstMeaning = first[2];
        return head;
    }

    // Sections 0 and 1 read piece by piece, failing with the first fault
    // found; for strings whose quick read found one.
    void ReadPieceByPiece() {
        PieceCursor counts = Pieces(sections[0], ',', 8, "section 0 (counts)");
        countPlayer = Within(ParseInt32(NextPiece(counts), "CountPlayer"), 1, MaxPlayers, "CountPlayer");
        countInDeck = Within(ParseInt32(NextPiece(counts), "CountInDeck"), 0, CardDeck::MaxCountInDeck, "CountInDeck");
        countRound = ParseInt32(NextPiece(counts), "CountRound");
        indexPlayerWin = Within(ParseInt32(NextPiece(counts), "IndexPlayerWin"), -1, countPlayer - 1, "IndexPlayerWin");
        indexPlayer = Within(ParseInt32(NextPiece(counts), "IndexPlayer"), 0, countPlayer - 1, "IndexPlayer");
        creditBank = ParseInt32(NextPiece(counts), "CreditBank");
        bet = ParseInt32(NextPiece(counts), "Bet");
        codeGame = ParseInt32(NextPiece(counts), "CodeGame");

        PieceCursor first = Pieces(sections[1], ',', 3, "section 1 (first card)");
        firstId = ParseInt32(NextPiece(first), "first card Id");
        firstSuit = ParseInt32(NextPiece(first), "first card Suit");
        firstMeaning = ParseInt32(NextPiece(first), "first card Meaning");
        throw FormatError("Error: Invalid saved-round string: sections 0 and 1");
    }
};

VantelManager::VantelManager(const SyncHead& head)
    : firstCard(Card::Create(head.firstId, head.firstSuit, head.firstMeaning)),
      deck(head.countInDeck),
      field(firstCard),
      players(head.countPlayer),
      codeGame(head.codeGame),
      bet(head.bet),
      countInDeck(head.countInDeck),
      countPlayer(head.countPlayer),
      countRound(head.countRound),
      creditBank(head.creditBank),
      indexPlayer(head.indexPlayer),
      indexPlayerWin(head.indexPlayerWin) {}

VantelManager::VantelManager(std::string_view syncString) : VantelManager(SyncHead::Read(syncString)) {
    try {
        deck.Initialization();
        const CardPtr deckCard = deck.GetBone(firstCard->Id());
        if (!deckCard || deckCard->Suit() != firstCard->Suit() || deckCard->Meaning() != firstCard->Meaning()) {
            Fail("the first card " + std::to_string(firstCard->Id()) + "," + std::to_string(firstCard->Suit()) + "," +
                 std::to_string(firstCard->Meaning()) + " is not a card of the deck");
        }
        field.Initialization(deck);
        // Only section 0 and 1 were read so far; split the string again for
        // the rest (cheap, no allocation).
        PieceCursor all(syncString, '#');
        std::array<std::string_view, 9> sections;
        for (std::string_view& section : sections) {
            all.Next(section);
        }
        const bool robotSection = CountPieces(syncString, '#') == 9;

        CardTaker taker(deck);
        CardList cards;
        cards.reserve(static_cast<std::size_t>(deck.CountCardSuit()));
        PieceCursor rows = Pieces(sections[2], '|', FieldCollection::CountRows, "section 2 (layout)");
        int onTable = 0;
        for (int row = 0; row < FieldCollection::CountRows; ++row) {
            cards.clear();
            ForEachId(NextPiece(rows), "layout", [&](int id) { cards.push_back(taker.Take(id, "layout")); });
            onTable += static_cast<int>(cards.size());
            field.RestoreRow(row, cards);
        }

        PieceCursor hands = Pieces(sections[3], '|', static_cast<std::size_t>(countPlayer), "section 3 (hands)");
        for (int seat = 0; seat < countPlayer; ++seat) {
            CardList held;
            held.reserve(static_cast<std::size_t>(deck.Count() / countPlayer) + 1);
            ForEachId(NextPiece(hands), "hands", [&](int id) { held.push_back(taker.Take(id, "hands")); });
            players.Item(seat).SetCollection(std::move(held));
        }
        deck.SetCollection(taker.Left());

        players.SetIndex(Within(ParseInt32(sections[4], "turn"), 0, countPlayer - 1, "turn"));

        PieceCursor seats = Pieces(sections[5], '|', static_cast<std::size_t>(countPlayer), "section 5 (seats)");
        for (int seat = 0; seat < countPlayer; ++seat) {
            PieceCursor parts(NextPiece(seats), ',');
            std::string_view credits;
            std::string_view name;
            parts.Next(credits);
            if (!parts.Next(name)) {
                Fail("seat " + std::to_string(seat) + " has no name part");
            }
            Player& player = players.Item(seat);
            player.SetCredits(ParseInt32(credits, "Credits"));
            player.SetName(std::string(name));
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
        // The record of the deal's turns starts here, unless the string holds it.
        RestartHistory();
        if (robotSection) {
            ReadRobotSection(sections[8]);
        }
    } catch (const FormatError&) {
        throw;
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    CheckCreditsAddUp(*this);
}

}  // namespace VantelConsole
