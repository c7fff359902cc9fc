#pragma once
// The robots' move choice: a card drawn uniformly at random from the seat's
// playable cards. No strategy; it looks only at the hand and the layout.

#include "model/AlgorithmUtills.h"
#include "model/Card.h"

namespace VantelConsole {

class FieldCollection;
class Player;

class AlgorithmController : public AlgorithmUtills {
public:
    // One of the seat's playable cards (one draw of the shared generator).
    // Throws std::out_of_range when the seat has none.
    CardPtr GetOptimalChoice(const FieldCollection& field, const Player& player) const;
    // The same choice (the same single draw) as the card's place in the hand.
    int GetOptimalPlace(const FieldCollection& field, const Player& player) const;

    // The turn dispatcher's form, given the playable cards already computed:
    // null when there are none (the seat passes), the only card without
    // drawing from the generator, otherwise Utils::SelectRandom.
    static CardPtr SelectCard(const CardList& available);
};

}  // namespace VantelConsole
