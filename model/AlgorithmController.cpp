/*
 * Picks a robot's card with one random number reduced to the count of playable cards. The two
 * member forms share that draw, while SelectCard works on a list already computed and skips the
 * draw for a single card.
 */
#include "model/AlgorithmController.h"

#include "model/FieldCollection.h"
#include "model/PlayableScan.h"
#include "model/Player.h"
#include "model/Utils.h"

#include <stdexcept>
#include <string>

namespace VantelConsole {

CardPtr AlgorithmController::GetOptimalChoice(const FieldCollection& field, const Player& player) const {
    return player.Collection()[static_cast<std::size_t>(GetOptimalPlace(field, player))];
}

int AlgorithmController::GetOptimalPlace(const FieldCollection& field, const Player& player) const {
    // Same draw and same pick as Utils::SelectRandom over
    // player.GetAvailable(field.GetAvailable(), field.GetEmpty()).
    const int count = PlayableScan::Count(player, field);
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) {
        throw std::out_of_range("Error: seat " + std::to_string(player.Id()) + " has no playable card");
    }
    const auto r = static_cast<unsigned>(Utils::RandomValue()->Next());
    // The unsigned remainder lies in 0..count-1: with 5 playable cards, r = 13 picks number 3,
    // counted from 0.
    return PlayableScan::PlaceOf(player, field, static_cast<int>(r % static_cast<unsigned>(count)));
}

CardPtr AlgorithmController::SelectCard(const CardList& available) {
    if (available.empty()) {
        return nullptr;
    }
    if (available.size() == 1) {
        return available.front();
    }
    return Utils::SelectRandom(available);
}

}  // namespace VantelConsole
