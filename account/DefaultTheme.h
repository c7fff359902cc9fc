#pragma once
// The look of a fresh game, before the player chooses a card design or a table colour. The scene is built
// showing it, the controller reads a missing or unknown stored choice as it, and a resumed game without a
// stored card design is dealt in it. Both are stored values too (a resumed game's card design under
// "show_select_card"), so they keep their spelling.

namespace DefaultTheme {

inline constexpr const char* CardDeck = "satin";  // the deck theme of the card pictures
inline constexpr const char* Table = "green";     // the table colour (a background id's suffix)

}  // namespace DefaultTheme
