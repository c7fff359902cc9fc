#pragma once
// Internal to the model: the playable-card rule of Player::GetAvailable
// evaluated straight from the hand's and the layout's bit sets, without
// building lists. The turn loop asks "can this seat play?" and "which is
// the i-th playable card?" on every turn; these give the same answers as
// Player::GetAvailable(field.GetAvailable(), field.GetEmpty()) without
// allocating (and walk the lists only for hands or layouts the rules
// cannot build).

#include "model/FieldCollection.h"
#include "model/Player.h"

namespace VantelConsole::PlayableScan {

// The number of entries Player::GetAvailable would list.
int Count(const Player& player, const FieldCollection& field);
// Count > 0.
bool Any(const Player& player, const FieldCollection& field);
// Entry `index` (0 <= index < Count) of that list, and its place in the
// hand. Both throw std::out_of_range when `index` is not below Count.
CardPtr At(const Player& player, const FieldCollection& field, int index);
int PlaceOf(const Player& player, const FieldCollection& field, int index);

}  // namespace VantelConsole::PlayableScan
