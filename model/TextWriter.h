#pragma once
// Builds one line of stored text (the saved-round string, the account
// string) in a single buffer: numbers go straight in (std::to_chars),
// characters and names are copied, and the buffer grows only when a guess
// of the length was short. Take() hands the text over.

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace VantelConsole {

class TextWriter {
public:
    // `expected`: about how long the text will be; writing more still works.
    explicit TextWriter(std::size_t expected) {
        text.resize(std::max<std::size_t>(expected, 16));
        at = text.data();
        end = at + text.size();
    }

    // Kept inline: a saved round is some hundred of these calls.
    [[gnu::always_inline]] void Int(int value) {
        if (end - at < 11) {  // "-2147483648"
            Grow(11);
        }
        // Most numbers written are card Ids and seat numbers: one or two
        // digits go in directly, everything else through to_chars.
        const auto small = static_cast<unsigned>(value);
        if (small < 10) {
            *at++ = static_cast<char>('0' + small);
        } else if (small < 100) {
            at[0] = static_cast<char>('0' + small / 10);
            at[1] = static_cast<char>('0' + small % 10);
            at += 2;
        } else {
            at = std::to_chars(at, end, value).ptr;
        }
    }
    [[gnu::always_inline]] void Char(char c) {
        if (at == end) {
            Grow(1);
        }
        *at++ = c;
    }
    void Text(std::string_view piece) {
        if (static_cast<std::size_t>(end - at) < piece.size()) {
            Grow(piece.size());
        }
        if (!piece.empty()) {
            std::memcpy(at, piece.data(), piece.size());
        }
        at += piece.size();
    }
    // The text written; the writer must not be used afterwards.
    std::string Take() {
        text.resize(static_cast<std::size_t>(at - text.data()));
        at = end = nullptr;
        return std::move(text);
    }

private:
    [[gnu::noinline]] void Grow(std::size_t more) {
        const auto used = static_cast<std::size_t>(at - text.data());
        text.resize(std::max(2 * text.size(), used + more));
        at = text.data() + used;
        end = text.data() + text.size();
    }

    std::string text;
    char* at = nullptr;
    char* end = nullptr;
};

}  // namespace VantelConsole
