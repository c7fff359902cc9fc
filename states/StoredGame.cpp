#include "states/StoredGame.h"

namespace Logic::Vantel {

const std::vector<int>& GameCodes() {
    static const std::vector<int> codes{7, 9};
    return codes;
}

void AddMissingRecords(VantelConsole::PlayerAccount& account) {
    for (int code : GameCodes()) {
        if (!account.HasItem(code)) account.SetItem(code, VantelConsole::PlayerAccount::AccountStatistics(code));
    }
}

}  // namespace Logic::Vantel
