/*
 * Splits a message at each '|', picks a setter by the leading code and stores the decoded fields
 * in one object. The "3x" messages set the local seat, and the "54" message later uses it to place
 * scores and hands, so decoding depends on what arrived before. Card Ids turn into cards by lookup
 * in the deck, which must be built first. Each card list is built aside and assigned whole, so a
 * bad Id leaves the list it was meant for as it was.
 */
#include "model/MpStateGame.h"

#include "model/ModelErrors.h"
#include "model/TextParse.h"

#include <cstdio>
#include <stdexcept>

namespace VantelConsole {

namespace {

[[noreturn]] void Fail(const std::string& why) { throw FormatError("Error: Invalid game-state message: " + why); }

// The setters are public and index `parts` directly, so each calls this before its first access.
void RequireParts(const std::vector<std::string_view>& parts, std::size_t needed, std::string_view code) {
    if (parts.size() < needed) {
        Fail("code " + QuoteForError(code) + " needs " + std::to_string(needed) + " parts, got " +
             std::to_string(parts.size()));
    }
}

// Reads `at` and `at + 1` unchecked, so the caller must make sure that both lie inside `text`.
// Signs and spaces fail like any other non-digit.
int TwoDigits(std::string_view text, std::size_t at) {
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') {
        Fail(QuoteForError(text.substr(at, 2)) + " is not a two-digit number");
    }
    return (high - '0') * 10 + (low - '0');
}

}  // namespace

MpStateGame::MpStateGame(int numberGameValue, int countPlayerValue, int countInDeck)
    : deck(countInDeck), countPlayer(countPlayerValue) {
    // Must come before the vectors are sized: a negative count cast to std::size_t would become a
    // huge length.
    if (countPlayerValue < 1) {
        throw std::invalid_argument("Error: a networked game needs at least one seat, not " +
                                    std::to_string(countPlayerValue));
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d", numberGameValue);
    numberGame = text;
    players.assign(static_cast<std::size_t>(countPlayer), 0);
    score.assign(static_cast<std::size_t>(countPlayer), 0);
    cardsPlayer.assign(static_cast<std::size_t>(countPlayer), CardList{});
}

void MpStateGame::Initialization() { deck.Initialization(); }

void MpStateGame::Parse(std::string_view response) {
    const std::vector<std::string_view> parts = Split(response, '|');
    // Relies on Split giving at least one part, even for an empty response. The code is compared
    // as text, so "030" matches nothing and leaves the object unchanged.
    const std::string_view code = parts[0];
    if (code == "30" || code == "31" || code == "32" || code == "33" || code == "34") {
        SetData3X(parts);
    } else if (code == "50") {
        SetData50(parts);
    } else if (code == "54") {
        SetData54(parts);
    }
}

int MpStateGame::Seat(std::string_view text, const char* what) const {
    const int seat = ParseInt32(text, what);
    if (seat < 0 || seat >= countPlayer) {
        Fail(std::string(what) + " " + std::to_string(seat) + " is not a seat of " + std::to_string(countPlayer));
    }
    return seat;
}

CardList MpStateGame::CardsFor(const std::vector<int>& ids) const {
    CardList found;
    found.reserve(ids.size());
    for (int id : ids) {
        // The null check comes before the append, and the throw discards `found`, so callers that
        // assign the result keep their old list.
        CardPtr card = deck.GetBone(id);
        if (!card) {
            Fail("card Id " + std::to_string(id) + " is not in the deck");
        }
        found.push_back(std::move(card));
    }
    return found;
}

void MpStateGame::SetData3X(const std::vector<std::string_view>& parts) {
    RequireParts(parts, 10, parts.empty() ? std::string_view() : parts[0]);
    command = ParseInt32(parts[0], "message code");
    // An empty field leaves the card and index of the previous play in place.
    if (!parts[2].empty()) {
        const int id = ParseInt32(parts[2], "played card");
        CardPtr card = deck.GetBone(id);
        if (!card) {
            Fail("played card Id " + std::to_string(id) + " is not in the deck");
        }
        // Set only after the lookup succeeds, so that the index and the card change together.
        cardRunIndex = id;
        cardRun = std::move(card);
    }
    countDeck = ParseInt32(parts[5], "deck count");
    indexPlayer = Seat(parts[6], "local seat");
    indexActive = ParseInt32(parts[7], "IndexActive");
    indexRun = ParseInt32(parts[8], "IndexRun");
    commandId = ParseInt32(parts[9], "CommandId");
    // SetPlayers reads both `indexPlayer` and `cardsId`, so these must be stored before the call
    // below.
    cardsId = ConvertToArray(parts[3]);
    CreateBonesPlayer(cardsId);
    SetPlayers(parts[4]);
}

// Leaves `command` alone, so it still holds the code of the last "3x" message or the last value
// set by hand.
void MpStateGame::SetData50(const std::vector<std::string_view>& parts) {
    RequireParts(parts, 5, parts.empty() ? std::string_view() : parts[0]);
    indexPlayerWin = ParseInt32(parts[3], "winner seat");
    indexPlayerLoss = ParseInt32(parts[4], "loser seat");
}

void MpStateGame::SetData54(const std::vector<std::string_view>& parts) {
    RequireParts(parts, 6, parts.empty() ? std::string_view() : parts[0]);
    const std::vector<std::string_view> scores = Split(parts[3], ',');
    // Filled aside, so a missing or malformed score leaves the earlier scores whole.
    std::vector<int> newScore(static_cast<std::size_t>(countPlayer), 0);
    for (int seat = 0; seat < countPlayer; ++seat) {
        const int at = GetRealId(seat);
        if (at < 0 || static_cast<std::size_t>(at) >= scores.size()) {
            Fail("no score for seat " + std::to_string(seat));
        }
        newScore[static_cast<std::size_t>(seat)] = ParseInt32(scores[static_cast<std::size_t>(at)], "score");
    }
    score = std::move(newScore);

    const std::vector<std::string_view> hands = Split(parts[4], ',');
    for (std::size_t i = 0; i < hands.size(); ++i) {
        // With local seat 1 of 4, hand 1 goes to place 0, hand 2 to place 1 and hand 0 to place 3.
        const int seat = GetRealId(static_cast<int>(i));
        if (seat < 0 || seat >= countPlayer) {
            Fail("hand " + std::to_string(i) + " belongs to no seat of " + std::to_string(countPlayer));
        }
        cardsPlayer[static_cast<std::size_t>(seat)] = CardsFor(ConvertToArray(hands[i]));
    }
    indexPlayerWin = ParseInt32(parts[5], "winner seat");
}

std::vector<int> MpStateGame::ConvertToArray(std::string_view input) {
    std::vector<int> ids;
    ids.reserve(input.size() / 2);
    // Adding to `at` rather than subtracting from the size keeps empty input from wrapping around.
    // "051" gives only 5, as the last character has no partner.
    for (std::size_t at = 0; at + 1 < input.size(); at += 2) {
        ids.push_back(TwoDigits(input, at));
    }
    return ids;
}

void MpStateGame::CreateBonesPlayer(const std::vector<int>& bonesId) { cards = CardsFor(bonesId); }

void MpStateGame::SetPlayers(std::string_view inputString) {
    // Keeps the size within the two digits and terminator that `local` can hold.
    if (cardsId.size() > 99) {
        Fail("the local hand of " + std::to_string(cardsId.size()) + " cards does not fit two digits");
    }
    // Computed in 64 bits because SetIndexPlayer accepts any int. An offset equal to the text
    // length is valid: the local seat is then the last one.
    const long long insertAt = 2LL * indexPlayer;
    if (indexPlayer < 0 || insertAt > static_cast<long long>(inputString.size())) {
        Fail("hand sizes " + QuoteForError(inputString) + " have no place for seat " + std::to_string(indexPlayer));
    }
    char local[3];
    std::snprintf(local, sizeof local, "%02d", static_cast<int>(cardsId.size()));
    std::string text(inputString);
    // For local seat 1 with 5 cards, "070604" becomes "07050604", which reads as sizes 7, 5, 6 and
    // 4.
    text.insert(static_cast<std::size_t>(insertAt), local, 2);
    // Guarantees that the loop below finds two characters for every seat; characters beyond that
    // are ignored.
    if (text.size() < 2 * static_cast<std::size_t>(countPlayer)) {
        Fail("hand sizes " + QuoteForError(inputString) + " are too short for " + std::to_string(countPlayer) +
             " seats");
    }
    std::vector<int> sizes(static_cast<std::size_t>(countPlayer), 0);
    for (std::size_t seat = 0; seat < sizes.size(); ++seat) {
        sizes[seat] = TwoDigits(text, 2 * seat);
    }
    players = std::move(sizes);
}

CardList MpStateGame::GetEmptyCollection(int countCards) {
    CardList hidden;
    // A zero or negative count gives an empty list.
    for (int i = 0; i < countCards; ++i) {
        hidden.push_back(Card::Create(0, 0, 0));
    }
    return hidden;
}

int MpStateGame::GetRealId(int indexFind, int indexPlayerValue) const {
    // Subtracts in 64 bits to avoid int overflow. The wrap is applied once, so the result is sure
    // to be a seat only when both arguments are seats; other values can come out of range, which
    // is why SetData54 checks it before indexing.
    long long seat = static_cast<long long>(indexFind) - indexPlayerValue;
    if (seat < 0) {
        seat += countPlayer;
    }
    return static_cast<int>(seat);
}

}  // namespace VantelConsole
