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
#include <span>

namespace VantelConsole {

namespace {

void WriteIds(TextWriter& text, const auto& cards) {
    for (const CardPtr& card : cards) {
        text.Int(card->Id());
        text.Char(',');
    }
}

[[noreturn]] void Fail(const std::string& why) { throw FormatError("Error: Invalid saved-round string: " + why); }

// Splits `text` at every `separator`, keeping empty pieces, into the first
// N places of `pieces`; returns how many pieces the text has, which may be
// more than N. Sections are short, so a plain loop over the characters
// beats a library search per piece.
template <std::size_t N>
std::size_t SplitInto(std::string_view text, char separator, std::array<std::string_view, N>& pieces) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            if (count < N) {
                pieces[count] = text.substr(start, i - start);
            }
            ++count;
            start = i + 1;
        }
    }
    if (count < N) {
        pieces[count] = text.substr(start);
    }
    return count + 1;
}

// The same for the whole string, whose sections are long enough for the
// library's search.
template <std::size_t N>
std::size_t SplitLongInto(std::string_view text, char separator, std::array<std::string_view, N>& pieces) {
    std::size_t count = 0;
    while (true) {
        const std::size_t at = text.find(separator);
        if (count < N) {
            pieces[count] = text.substr(0, at);
        }
        ++count;
        if (at == std::string_view::npos) {
            return count;
        }
        text.remove_prefix(at + 1);
    }
}

// Fails unless `count` pieces are what `name` needs.
void ExpectPieces(std::size_t count, std::size_t expected, const char* name) {
    if (count != expected) {
        Fail(std::string(name) + " has " + std::to_string(count) + " parts, " + std::to_string(expected) + " expected");
    }
}

// Checks that `section` has exactly `expected` pieces and returns a cursor over them.
PieceCursor Pieces(std::string_view section, char separator, std::size_t expected, const char* name) {
    ExpectPieces(CountPieces(section, separator), expected, name);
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

// The cards of a full deck of `countInDeck` cards, each to be taken once.
class CardTaker {
public:
    explicit CardTaker(int countInDeck)
        : cards(CardDeck::FullDeck(countInDeck)),
          size(countInDeck / Card::CountSuit * Card::CountSuit),
          left(size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1) {}

    // The deck's lasting card with that Id (held through pointers that own
    // nothing).
    const Card* Take(int id, const char* where) {
        if (id < 0 || id >= size || (left >> id & 1U) == 0) {
            Fail(std::string(where) + ": card Id " + std::to_string(id) + " is not in the deck or appears twice");
        }
        left &= ~(std::uint64_t{1} << id);
        return cards + id;
    }

    // The Id bits of the cards taken.
    std::uint64_t Taken() const {
        const std::uint64_t all = size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
        return all & ~left;
    }

private:
    const Card* cards;
    int size;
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
        if (*at >= '0' && *at <= '9') {
            const char* const after = at + 1;
            if (after == end || *after == ',') {
                use(*at - '0');
                at = after;
                continue;
            }
            if (*after >= '0' && *after <= '9' && (after + 1 == end || after[1] == ',')) {
                use((*at - '0') * 10 + (*after - '0'));
                at = after + 1;
                continue;
            }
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
        const std::size_t count = SplitLongInto(syncString, '#', head.sections);
        head.sectionCount = count == 9 ? 9 : 8;
        ExpectPieces(count, head.sectionCount, "the string");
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

namespace {

// The first card of a saved round: the deck's own card object with that Id,
// which must have the suit and meaning the string gives it.
CardPtr DeckFirstCard(int countInDeck, int id, int suit, int meaning) {
    CardPtr card = CardDeck::FullDeckCard(countInDeck, id);
    if (!card || card->Suit() != suit || card->Meaning() != meaning) {
        Fail("the first card " + std::to_string(id) + "," + std::to_string(suit) + "," + std::to_string(meaning) +
             " is not a card of the deck");
    }
    return card;
}

}  // namespace

VantelManager::VantelManager(std::string_view syncString) : VantelManager(SyncHead::Read(syncString)) {}

// Builds the game straight from the pieces of the text: the cards are the
// deck's own objects, the rows and hands are filled in place, and nothing is
// allocated beyond the seats' and the deck's lists.
VantelManager::VantelManager(const SyncHead& head)
    : firstCard(DeckFirstCard(head.countInDeck, head.firstId, head.firstSuit, head.firstMeaning)),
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
      indexPlayerWin(head.indexPlayerWin) {
    const auto& sections = head.sections;
    try {
        field.Initialization(countInDeck);

        CardTaker taker(countInDeck);
        // One row's cards as read, front first: a suit's length in place,
        // and on the heap beyond that (only a malformed row is longer).
        std::array<const Card*, Card::MaxMeaning + 1> row;
        std::vector<const Card*> longRow;
        std::array<std::string_view, FieldCollection::CountRows> pieces;
        ExpectPieces(SplitLongInto(sections[2], '|', pieces), FieldCollection::CountRows, "section 2 (layout)");
        int onTable = 0;
        for (int suit = 0; suit < FieldCollection::CountRows; ++suit) {
            std::size_t count = 0;
            longRow.clear();
            ForEachId(
                pieces[static_cast<std::size_t>(suit)], "layout", [&](int id) __attribute__((always_inline)) {
                    const Card* card = taker.Take(id, "layout");
                    if (count < row.size()) {
                        row[count] = card;
                    } else {
                        if (count == row.size()) {
                            longRow.assign(row.begin(), row.end());
                        }
                        longRow.push_back(card);
                    }
                    ++count;
                });
            onTable += static_cast<int>(count);
            field.RestoreRow(suit, count <= row.size() ? std::span<const Card* const>(row.data(), count)
                                                       : std::span<const Card* const>(longRow));
        }

        const auto seatCount = static_cast<std::size_t>(countPlayer);
        ExpectPieces(SplitLongInto(sections[3], '|', pieces), seatCount, "section 3 (hands)");
        for (int seat = 0; seat < countPlayer; ++seat) {
            // The taker hands out each card of one deck once, so every hand
            // is distinct (and no longer than a deck), and its bit sets are
            // the unions of its cards'. The list is made at its size at once.
            std::array<const Card*, CardDeck::MaxCountInDeck> taken;
            std::size_t count = 0;
            std::uint64_t slots = 0;
            std::uint64_t ids = 0;
            ForEachId(
                pieces[static_cast<std::size_t>(seat)], "hands", [&](int id) __attribute__((always_inline)) {
                    const Card* card = taker.Take(id, "hands");
                    slots |= card->SlotBit();
                    ids |= card->IdBit();
                    taken[count++] = card;
                });
            CardList held(count);
            for (std::size_t i = 0; i < count; ++i) {
                held[i] = CardPtr(CardPtr(), taken[i]);
            }
            CardCollection& hand = players.Item(seat);
            hand.collection = std::move(held);
            hand.slotMask = slots;
            hand.idMask = ids;
            hand.distinct = true;
        }
        deck.InitializationWithout(taker.Taken());

        players.SetIndex(Within(ParseInt32(sections[4], "turn"), 0, countPlayer - 1, "turn"));

        ExpectPieces(SplitLongInto(sections[5], '|', pieces), seatCount, "section 5 (seats)");
        for (int seat = 0; seat < countPlayer; ++seat) {
            // "credits,name": what follows a second comma is not read.
            // A seat's piece is a few characters: a plain search beats a call.
            const std::string_view piece = pieces[static_cast<std::size_t>(seat)];
            const char* const end = piece.data() + piece.size();
            const char* const comma = std::find(piece.data(), end, ',');
            if (comma == end) {
                Fail("seat " + std::to_string(seat) + " has no name part");
            }
            const std::string_view credits(piece.data(), static_cast<std::size_t>(comma - piece.data()));
            const char* const nameEnd = std::find(comma + 1, end, ',');
            const std::string_view name(comma + 1, static_cast<std::size_t>(nameEnd - (comma + 1)));
            Player& player = players.Item(seat);
            player.SetCredits(ParseInt32(credits, "Credits"));
            player.SetName(name);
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
        if (head.sectionCount == 9) {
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
