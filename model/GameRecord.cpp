/*
 * Turns a game record into one line of text and back. Writing only joins the fields. Reading moves
 * field by field along a single cursor, checks each value before storing it, and stops at the
 * first fault: the helper that finds it keeps the reason and returns false, which travels up until
 * the reason is handed back in place of a record. Writer and reader go through the fields in the
 * same order, so a change to one must be made in the other.
 */
#include "model/GameRecord.h"

#include "model/TextParse.h"

#include <charconv>
#include <exception>
#include <limits>

namespace VantelConsole {

namespace {

constexpr std::string_view Head = "G";
constexpr std::string_view EndMark = "end";

// A card's digits are written into the caller's `buffer`, so that view holds only until the buffer
// is used again. The longest 32-bit integer, -2147483648, takes 11 of the 16 characters.
std::string_view MoveText(const GameMove& move, char (&buffer)[16]) {
    switch (move.kind) {
        case GameMove::Kind::Pass: return "p";
        case GameMove::Kind::Leave: return "x";
        case GameMove::Kind::Card: break;
    }
    const auto [end, failure] = std::to_chars(buffer, buffer + sizeof buffer, move.card);
    return failure == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                                  : std::string_view();
}

// A decimal integer in [low, high] written the way the writer writes it: an
// optional '-', then digits without a leading zero (except "0" itself).
template <typename Int>
std::optional<Int> ReadInteger(std::string_view text, long long low, long long high) {
    // The digits are checked by hand because std::from_chars alone would take "007" and "-0". This
    // way each number has exactly one accepted spelling.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || (negative && digits == "0")) {
        return std::nullopt;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    long long value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With only digits left, the conversion itself can fail only on a value too large for long
    // long. The range is tested before the narrowing cast, so a seed of 4294967296 is refused
    // instead of wrapping to 0.
    if (failure != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

// Neither ';' nor ',' is in the set, so a ticket that passes can be written back without splitting
// its field.
bool TicketCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// Reads the fields in order; the first fault ends the reading with its text.
class Reader {
public:
    // `textEnd` points into the caller's text, which must outlive the reader. The cursor is never
    // rewound, so one reader serves one reading.
    explicit Reader(std::string_view text) : fields(text, ';'), textEnd(text.data() + text.size()) {}

    GameRecordRead Read(std::string_view text) {
        GameRecordRead result;
        if (text.size() > GameRecord::MaxTextLength) {
            result.error = "the record is " + std::to_string(text.size()) + " characters long, more than the " +
                           std::to_string(GameRecord::MaxTextLength) + " a game can need";
            return result;
        }
        GameRecord record;
        // The fields go into a local record that is moved out only when all of them passed, so a
        // caller never sees a half-read one.
        if (ReadFields(record)) {
            result.record = std::move(record);
        } else {
            result.error = std::move(error);
        }
        return result;
    }

private:
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }

    // The next field, or a fault naming the field the text lacks. A text cut
    // right after a separator ends in an empty field: that is a cut too, not
    // a bad value of the field.
    bool Next(std::string_view& field, const char* name) {
        // An empty field counts as a cut only when it sits at the very end of the text: "G1;"
        // lacks its variant, while an empty ticket between two ';' passes. `started` exempts the
        // first field, which is left to the version check.
        if (!fields.Next(field) || (field.empty() && field.data() == textEnd && started)) {
            return Fail(std::string("the record is cut off: it ends before the ") + name);
        }
        started = true;
        return true;
    }

    bool ReadFields(GameRecord& record) {
        std::string_view field;
        if (!Next(field, "version")) return false;
        // substr shortens to what is there, so a field shorter than the head compares unequal
        // instead of throwing.
        if (field.substr(0, Head.size()) != Head) {
            return Fail("the record does not start with \"G<version>\" but with " + QuoteForError(field));
        }
        const auto version = ReadInteger<int>(field.substr(Head.size()), 1, std::numeric_limits<int>::max());
        if (!version) return Fail("version: " + QuoteForError(field) + " is not \"G\" and a version number");
        // "G0" already failed above as malformed; "G2" is well formed and fails here with its own
        // message.
        if (*version != GameRecord::Version) {
            return Fail("version: " + std::to_string(*version) + " is not a version this reader knows (" +
                        std::to_string(GameRecord::Version) + ")");
        }

        if (!Next(field, "variant")) return false;
        if (field != "seven" && field != "nine") {
            return Fail("variant: " + QuoteForError(field) + " is neither \"seven\" nor \"nine\"");
        }
        record.variant = std::string(field);
        // Bounds the card Ids in ReadMoves: Id 40 is accepted for "seven" and refused for "nine".
        const int deckSize = field == "seven" ? 52 : 36;

        if (!Next(field, "seed")) return false;
        const auto seed = ReadInteger<std::uint32_t>(field, 0, std::numeric_limits<std::uint32_t>::max());
        if (!seed) return Fail("seed: " + QuoteForError(field) + " is not a number from 0 to 4294967295");
        record.seed = *seed;

        if (!Next(field, "level")) return false;
        // The dereference below relies on every code in this range naming a level.
        const auto levelCode = ReadInteger<int>(field, 0, RobotLevelCount - 1);
        if (!levelCode) return Fail("level: " + QuoteForError(field) + " is not 0, 1 or 2");
        record.level = *RobotLevelFromCode(*levelCode);

        if (!Next(field, "game number")) return false;
        const auto number = ReadInteger<int>(field, 1, std::numeric_limits<int>::max());
        if (!number) return Fail("game number: " + QuoteForError(field) + " is not a number from 1 up");
        record.number = *number;

        if (!Next(field, "entry")) return false;
        if (field != "s" && field != "r") return Fail("entry: " + QuoteForError(field) + " is neither \"s\" nor \"r\"");
        record.restarted = field == "r";

        if (!Next(field, "ticket")) return false;
        if (field.size() > GameRecord::MaxTicketLength) {
            return Fail("ticket: longer than " + std::to_string(GameRecord::MaxTicketLength) + " characters");
        }
        for (char c : field) {
            if (!TicketCharacter(c)) return Fail("ticket: " + QuoteForError(field) + " holds a character not allowed");
        }
        record.ticket = std::string(field);

        if (!Next(field, "moves")) return false;
        if (!ReadMoves(field, deckSize, record.moves)) return false;

        if (!Next(field, "credits")) return false;
        // Negative values are accepted, because a finished game can leave the human's seat below
        // zero.
        const auto credits = ReadInteger<int>(field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!credits) return Fail("credits: " + QuoteForError(field) + " is not a 32-bit integer");
        record.credits = *credits;

        if (!Next(field, "closing \"end\"")) return false;
        if (field != EndMark) {
            return Fail("the record is cut off or damaged: it ends with " + QuoteForError(field) +
                        " instead of \"end\"");
        }
        // A match on "end" alone is not enough: the text must also have no further field, so two
        // records joined by ';' are refused.
        if (fields.Next(field)) return Fail("text after the closing \"end\"");
        return true;
    }

    bool ReadMoves(std::string_view text, int deckSize, std::vector<GameMove>& moves) {
        // No moves is a valid list; returning here keeps the empty text from being judged as a
        // card Id.
        if (text.empty()) return true;
        PieceCursor pieces(text, ',');
        std::string_view piece;
        while (pieces.Next(piece)) {
            const std::string at = "move " + std::to_string(moves.size() + 1) + ": ";
            // Tested before the move is added, so exactly MaxMoves entries pass and the next one
            // is refused.
            if (moves.size() == GameRecord::MaxMoves) {
                return Fail(at + "more than " + std::to_string(GameRecord::MaxMoves) + " moves");
            }
            // Comes before the piece is looked at, so in "x,zz" move 2 is reported as following
            // the leave, not as unreadable.
            if (!moves.empty() && moves.back().kind == GameMove::Kind::Leave) {
                return Fail(at + "a move after leaving the game (\"x\" is always the last move)");
            }
            if (piece == "p") {
                moves.push_back(GameMove::PassTurn());
            } else if (piece == "x") {
                // The bound is wider than either deck so that a near miss gets the clearer
                // message: 60 is reported as not in the deck, 64 as not a card Id.
                moves.push_back(GameMove::LeaveGame());
            } else if (const auto id = ReadInteger<int>(piece, 0, 63)) {
                if (*id >= deckSize) {
                    return Fail(at + "card Id " + std::to_string(*id) + " is not in a deck of " +
                                std::to_string(deckSize));
                }
                moves.push_back(GameMove::Play(*id));
            } else {
                return Fail(at + QuoteForError(piece) + " is not a card Id, \"p\" or \"x\"");
            }
        }
        return true;
    }

    PieceCursor fields;
    const char* textEnd;
    bool started = false;  // the first field has been read
    std::string error;
};

}  // namespace

std::string WriteGameRecord(const GameRecord& record) {
    std::string text;
    // Three characters a move cover two digits and a comma. The other fields without the ticket
    // need at most 52 for either variant, so 64 leaves room.
    text.reserve(64 + record.ticket.size() + 3 * record.moves.size());
    text += Head;
    text += std::to_string(GameRecord::Version);
    text += ';';
    text += record.variant;
    text += ';';
    text += std::to_string(record.seed);
    text += ';';
    text += std::to_string(RobotLevelCode(record.level));
    text += ';';
    text += std::to_string(record.number);
    text += record.restarted ? ";r;" : ";s;";
    text += record.ticket;
    text += ';';
    char buffer[16];
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        if (i > 0) text += ',';
        // Each view is copied into `text` before the next move overwrites the shared buffer.
        text += MoveText(record.moves[i], buffer);
    }
    text += ';';
    text += std::to_string(record.credits);
    text += ';';
    text += EndMark;
    return text;
}

GameRecordRead ReadGameRecord(std::string_view text) noexcept {
    try {
        return Reader(text).Read(text);
    } catch (const std::exception& failure) {  // only running out of memory can throw here
        GameRecordRead result;
        result.error = std::string("the record cannot be read: ") + failure.what();
        return result;
    }
}

}  // namespace VantelConsole
