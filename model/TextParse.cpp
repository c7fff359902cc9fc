/*
 * Cuts stored text into pieces and turns a piece into a number, throwing FormatError for text that
 * is not exactly one 32-bit integer. The splitters return views, so the text must outlive the
 * pieces. SplitDropEmpty filters what Split returns, and QuoteForError makes rejected text
 * printable for ParseInt32's messages.
 */
#include "model/TextParse.h"

#include "model/ModelErrors.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace VantelConsole {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // The tail after the last separator is a piece even when empty, so the result has at least
        // one element.
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::size_t CountPieces(std::string_view text, char separator) {
    std::size_t pieces = 1;
    const char* at = text.data();
    const char* const end = at + text.size();
    // After a separator in last place `at` equals `end`; the zero length then makes memchr return
    // null and ends the loop.
    while (const void* found = std::memchr(at, separator, static_cast<std::size_t>(end - at))) {
        ++pieces;
        at = static_cast<const char*>(found) + 1;
    }
    return pieces;
}

bool PieceCursor::Next(std::string_view& piece) {
    if (done) {
        return false;
    }
    const std::size_t at = rest.find(separator);
    piece = rest.substr(0, at);
    // `done` marks the end because an empty `rest` cannot: "5," gives "5", then an empty piece,
    // and only then false.
    if (at == std::string_view::npos) {
        done = true;
    } else {
        rest.remove_prefix(at + 1);
    }
    return true;
}

std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The views point into `text`, not into the temporary vector, so they stay valid once it is
    // gone.
    for (std::string_view piece : Split(text, separator)) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find_first_of(separators, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string QuoteForError(std::string_view text) {
    constexpr std::size_t limit = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (text.size() > limit) {
        out += "...";
    }
    out += "'";
    return out;
}

int ParseInt32(std::string_view text, const char* what) {
    // from_chars accepts a leading '-' and digits only: no '+', no spaces.
    const bool digitsFollow =
        !text.empty() && (text[0] != '-' || (text.size() > 1 && text[1] >= '0' && text[1] <= '9'));
    int value = 0;
    if (digitsFollow) {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // "12a" converts to 12 but stops at the 'a', so it fails the `ptr` test and reaches the
        // last throw, as a lone "-" does without being converted.
        if (ec == std::errc() && ptr == end) {
            return value;
        }
        if (ec == std::errc::result_out_of_range) {
            throw FormatError("Error: " + std::string(what) + ": " + QuoteForError(text) +
                              " is out of the 32-bit integer range");
        }
    }
    throw FormatError("Error: " + std::string(what) + ": " + QuoteForError(text) + " is not a decimal integer");
}

}  // namespace VantelConsole
