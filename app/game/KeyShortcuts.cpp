/*
 * Builds the --help lines from the shortcut table, each key name padded or cut to five characters.
 */
#include "app/game/KeyShortcuts.h"

namespace VantelGame {

std::string KeyShortcutsText() {
    std::string text;
    for (const KeyShortcut& shortcut : KeyShortcuts) {
        std::string key = shortcut.keyName;
        key.resize(5, ' ');
        text += "      " + key + shortcut.does + "\n";
    }
    return text;
}

}  // namespace VantelGame
