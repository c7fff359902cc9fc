#include "model/AlgorithmController.h"

#include "model/FieldCollection.h"
#include "model/Player.h"
#include "model/Utils.h"

#include <stdexcept>
#include <string>

namespace VantelConsole {

CardPtr AlgorithmController::GetOptimalChoice(const FieldCollection& field, const Player& player) const
{
    const CardList available = player.GetAvailable(field.GetAvailable(), field.GetEmpty());
    if (available.empty()) {
        throw std::out_of_range("Error: seat " + std::to_string(player.Id()) + " has no playable card");
    }
    return Utils::SelectRandom(available);
}

CardPtr AlgorithmController::SelectCard(const CardList& available)
{
    if (available.empty()) {
        return nullptr;
    }
    if (available.size() == 1) {
        return available.front();
    }
    return Utils::SelectRandom(available);
}

} // namespace VantelConsole
