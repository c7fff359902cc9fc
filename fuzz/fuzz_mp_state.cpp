// MpStateGame::Parse on arbitrary messages, several per input (split at
// newlines) on one game: fields change or FormatError is thrown, and no
// card list ever holds an empty entry.

#include "model/ModelErrors.h"
#include "model/MpStateGame.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int seats = size > 0 ? 1 + data[0] % 4 : 2;
    VantelConsole::MpStateGame game(1, seats, size > 1 && data[1] % 2 ? 36 : 52);
    game.Initialization();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view message = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            game.Parse(message);
        } catch (const VantelConsole::FormatError&) {}
    }
    for (const auto& card : game.Cards()) {
        if (!card) {
            std::abort();
        }
    }
    for (const auto& hand : game.CardsPlayer()) {
        for (const auto& card : hand) {
            if (!card) {
                std::abort();
            }
        }
    }
    if (game.Players().size() != static_cast<std::size_t>(seats) ||
        game.Score().size() != static_cast<std::size_t>(seats)) {
        std::abort();
    }
    return 0;
}
