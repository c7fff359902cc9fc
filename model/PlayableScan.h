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

#include <cstdint>

namespace VantelConsole::PlayableScan {

// The bit sets of hand and layout answer alone when both describe their
// cards exactly and no hand card has a twin on the table: then a hand card
// pairs with at most one listed row end and opens at most one row.
inline bool ByBits(const Player& player, const FieldCollection& field) {
    return player.Distinct() && field.Regular() && (player.SlotMask() & field.TableSlots()) == 0;
}
// The same answers by walking the lists, for hands and layouts the bit sets
// do not describe exactly.
int CountByLists(const Player& player, const FieldCollection& field);

// The number of entries Player::GetAvailable would list. Inline, like Any:
// the turn loop asks on every turn.
inline int Count(const Player& player, const FieldCollection& field) {
    if (ByBits(player, field)) {
        const std::uint64_t openers = player.IdMask() & field.OpenerIds();
        return Card::CountBits(player.SlotMask() & field.PairSlots()) + (openers != 0 ? Card::CountBits(openers) : 0);
    }
    return CountByLists(player, field);
}
// Count > 0.
inline bool Any(const Player& player, const FieldCollection& field) {
    if (ByBits(player, field)) {
        return ((player.SlotMask() & field.PairSlots()) | (player.IdMask() & field.OpenerIds())) != 0;
    }
    return CountByLists(player, field) > 0;
}
// Entry `index` (0 <= index < Count) of that list, and its place in the
// hand. Both throw std::out_of_range when `index` is not below Count.
CardPtr At(const Player& player, const FieldCollection& field, int index);
int PlaceOf(const Player& player, const FieldCollection& field, int index);

}  // namespace VantelConsole::PlayableScan
