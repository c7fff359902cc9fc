/*
 * Lists a seat's playable cards by testing its hand against the row ends and openers passed in,
 * and stores the seat's name with separator characters blanked.
 */
#include "model/Player.h"

namespace VantelConsole {

Player::Player(int idPlayer) : id(idPlayer) {}

namespace {

void BlankSeparators(std::string& text) {
    for (char& c : text) {
        if (c == '#' || c == '|' || c == ',') {
            c = ' ';
        }
    }
}

}  // namespace

void Player::SetName(std::string_view value) {
    name.assign(value);
    BlankSeparators(name);
}

CardList Player::GetAvailable(const CardList& fieldAvailable, const CardList& fieldEmpty) const {
    CardList available;
    for (const CardPtr& card : Collection()) {
        // There is no break after a match: a card that pairs with two row ends must appear twice,
        // and the counts in PlayableScan follow the same rule. Null entries in either list are
        // skipped.
        for (const CardPtr& end : fieldAvailable) {
            if (end && card->CheckPairing(*end)) {
                available.push_back(card);
            }
        }
        for (const CardPtr& opener : fieldEmpty) {
            if (opener && card->Equals(*opener)) {
                available.push_back(card);
            }
        }
    }
    return available;
}

void Player::Initialization(const CardList& initCollection) { SetCollection(initCollection); }

void Player::Initialization(CardList&& initCollection) { SetCollection(std::move(initCollection)); }

std::string Player::ToString() const {
    return "Player: " + std::to_string(id) + ", " + name + " : " + CardCollection::ToString();
}

}  // namespace VantelConsole
