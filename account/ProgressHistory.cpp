/*
 * Keeps the course of recent games, deal by deal, and turns it into one text and back. The text
 * nests four separators: ';' between games, ',' between a game's fields, '/' between deals and ':'
 * between a deal's numbers, so each level can be split without looking into the next. Adding drops
 * the oldest entries beyond the limits, while reading refuses a text that exceeds them. Malformed
 * text throws std::invalid_argument out of FromData(), so no half-read history is returned.
 */
#include "account/ProgressHistory.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace VantelAccount {

namespace {

constexpr std::string_view HistoryTag = "p1";

// Gives at least one part, so parts[0] exists even for an empty text, and keeps empty parts:
// "a::b" has three. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

int ParseInt(std::string_view text, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: from_chars would stop at the x of "12x" and report
    // success. A leading '+', a space or a value too large for an int is refused too, while "-3"
    // is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string("progress: ") + what + " \"" + std::string(text) +
                                    "\" is not a whole number");
    return value;
}

std::string DealText(const DealProgress& deal) {
    std::string text = std::to_string(deal.round) + ":" + std::to_string(deal.winner);
    for (int credits : deal.credits) text += ":" + std::to_string(credits);
    return text;
}

// Reads what DealText() writes: "3:1:450:650:450:450" is round 3, won by seat 1, with 650 credits
// at seat 1 and 450 at the others.
DealProgress ParseDeal(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() != 6)
        throw std::invalid_argument("progress: a deal has 6 numbers (round, winner, 4 credits), not \"" +
                                    std::string(text) + "\"");
    DealProgress deal;
    deal.round = ParseInt(parts[0], "a deal's round");
    deal.winner = ParseInt(parts[1], "a deal's winner");
    if (deal.winner < 0 || deal.winner > 3)
        throw std::invalid_argument("progress: a deal's winner is a seat 0 to 3, not " + std::to_string(deal.winner));
    // The credits follow round and winner, so seat i is found in part i + 2.
    for (std::size_t i = 0; i < 4; ++i) deal.credits[i] = ParseInt(parts[i + 2], "a seat's credits");
    return deal;
}

}  // namespace

// Keeps the rounds rising: a deal whose round is already there replaces it and everything after
// it. With rounds 1, 2 and 3 kept, adding round 2 leaves 1 and the new 2.
void GameProgress::AddDeal(const DealProgress& deal) {
    while (!deals.empty() && deals.back().round >= deal.round) deals.pop_back();
    deals.push_back(deal);
    // Drops from the front, so the latest MaxDeals deals stay.
    if (deals.size() > MaxDeals) deals.erase(deals.begin(), deals.begin() + (deals.size() - MaxDeals));
}

// Counts the deals still kept, so wins among deals dropped by AddDeal() are not included.
int GameProgress::DealsWon() const {
    int won = 0;
    for (const DealProgress& deal : deals) won += deal.winner == seat ? 1 : 0;
    return won;
}

// The comma after the account is written even without deals, as in "7,0,1250,", so that FromData()
// still finds four parts.
std::string GameProgress::ToData() const {
    std::string text = std::to_string(code) + "," + std::to_string(seat) + "," + std::to_string(account) + ",";
    for (std::size_t i = 0; i < deals.size(); ++i) text += (i == 0 ? "" : "/") + DealText(deals[i]);
    return text;
}

GameProgress GameProgress::FromData(const std::string& text) {
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != 4)
        throw std::invalid_argument("progress: a game is \"code,seat,account,deals\", not \"" + text + "\"");
    GameProgress game;
    game.code = ParseInt(parts[0], "a game's variant");
    if (game.code != 7 && game.code != 9)
        throw std::invalid_argument("progress: a game's variant is 7 or 9, not " + std::to_string(game.code));
    game.seat = ParseInt(parts[1], "the player's seat");
    if (game.seat < 0 || game.seat > 3)
        throw std::invalid_argument("progress: the player's seat is 0 to 3, not " + std::to_string(game.seat));
    game.account = ParseInt(parts[2], "the account's credits");
    // Splitting an empty text would give one empty part, which ParseDeal() refuses, so a game
    // without deals has to skip this step.
    if (!parts[3].empty()) {
        const std::vector<std::string_view> deals = Split(parts[3], '/');
        if (deals.size() > MaxDeals)
            throw std::invalid_argument("progress: a game keeps at most " + std::to_string(MaxDeals) + " deals, not " +
                                        std::to_string(deals.size()));
        for (std::string_view deal : deals) game.deals.push_back(ParseDeal(deal));
    }
    return game;
}

// Takes over the game at the back; the oldest games leave from the front once there are more than
// MaxGames.
void ProgressHistory::Add(GameProgress game) {
    games.push_back(std::move(game));
    while (games.size() > MaxGames) games.pop_front();
}

// Covers only the games and deals still kept, the same ones DealsWon() counts, so the two can be
// set against each other as a share.
int ProgressHistory::DealsPlayed(int code) const {
    int played = 0;
    for (const GameProgress& game : games)
        if (game.code == code) played += static_cast<int>(game.deals.size());
    return played;
}

int ProgressHistory::DealsWon(int code) const {
    int won = 0;
    for (const GameProgress& game : games)
        if (game.code == code) won += game.DealsWon();
    return won;
}

// An empty history is written as the tag alone, which FromData() reads back as no games.
std::string ProgressHistory::ToData() const {
    std::string text(HistoryTag);
    for (const GameProgress& game : games) text += ";" + game.ToData();
    return text;
}

ProgressHistory ProgressHistory::FromData(const std::string& text) {
    ProgressHistory history;
    // An empty text counts as no history yet and is not an error, though it lacks the tag.
    if (text.empty()) return history;
    const std::vector<std::string_view> parts = Split(text, ';');
    // Checked before any game is read, so a text of another format is reported as such and not as
    // a bad number; the message quotes at most 16 characters of it.
    if (parts[0] != HistoryTag)
        throw std::invalid_argument("progress: the history starts with \"" + std::string(HistoryTag) + "\", not \"" +
                                    std::string(parts[0].substr(0, 16)) + "\"");
    // The subtraction cannot wrap around, since Split() gives at least one part.
    if (parts.size() - 1 > MaxGames)
        throw std::invalid_argument("progress: the history keeps at most " + std::to_string(MaxGames) + " games, not " +
                                    std::to_string(parts.size() - 1));
    for (std::size_t i = 1; i < parts.size(); ++i)
        history.games.push_back(GameProgress::FromData(std::string(parts[i])));
    return history;
}

}  // namespace VantelAccount
