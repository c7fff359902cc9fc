#pragma once
// Strict text helpers shared by every reader of the model and the account.
// They never read past the text and never accept a value they cannot hold.

#include <string>
#include <string_view>
#include <vector>

namespace VantelConsole {

// Splits at every `separator`, keeping empty pieces ("a,,b" gives a, "", b;
// "" gives one empty piece). Views point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Splits at every `separator`, dropping empty pieces ("5,6," gives 5, 6).
std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator);

// Splits at every character of `separators`, keeping empty pieces.
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators);

// The number of pieces Split(text, separator) gives: separators + 1.
std::size_t CountPieces(std::string_view text, char separator);

// Walks the pieces of `text` between `separator`s in order, keeping empty
// pieces, without allocating. Views point into `text`.
class PieceCursor {
public:
    PieceCursor(std::string_view text, char separatorChar) : rest(text), separator(separatorChar) {}
    // The next piece; false when every piece has been given.
    bool Next(std::string_view& piece);

private:
    std::string_view rest;
    char separator;
    bool done = false;
};

// Parses a decimal 32-bit integer: an optional '-' then at least one digit,
// nothing else. Throws FormatError naming `what` and the offending text.
int ParseInt32(std::string_view text, const char* what);

// The text of `text` for an error message: quoted, cut after 40 characters,
// control and non-ASCII bytes shown as '?'.
std::string QuoteForError(std::string_view text);

}  // namespace VantelConsole
