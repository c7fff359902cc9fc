/*
 * Builds shared cards and holds the comparisons and text form that are not inline.
 */
#include "model/Card.h"

#include <cstdio>

namespace VantelConsole {

Card::Card(int idCard, int suitValue, int meaningValue) : suit(suitValue), meaning(meaningValue) {
    SetId(idCard);
    // The initializer list bypasses the setters, so without this call slotBit would keep its
    // default, the bit of suit 0, meaning 0.
    UpdateSlotBit();
}

CardPtr Card::Create(int idCard, int suit, int meaning) { return std::make_shared<const Card>(idCard, suit, meaning); }

bool Card::CheckPairing(const CardList& cards) const {
    // Null entries are skipped, and an empty list gives false.
    for (const CardPtr& card : cards) {
        if (card && CheckPairing(*card)) {
            return true;
        }
    }
    return false;
}

int Card::Difference(const Card& card) const {
    return static_cast<int>(static_cast<long long>(meaning) - card.meaning);
}

std::string Card::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", suit, meaning);
    return text;
}

}  // namespace VantelConsole
