/*
 * Rejects a game whose bank and seat credits do not add up to the fixed stake, giving both sums in
 * the error.
 */
#include "model/SyncCredits.h"

#include "model/ModelErrors.h"
#include "model/VantelManager.h"

#include <string>

namespace VantelConsole {

void CheckCreditsAddUp(const VantelManager& manager) {
    // Summed wide: a damaged string may hold values near the 32-bit limits.
    long long total = manager.CreditBank();
    for (const Player& player : manager.Players()) {
        total += player.Credits();
    }
    // Four seats must total 500 * 4 = 2000, so a bank of 150 needs 1850 among the seats.
    const long long expected = static_cast<long long>(SeatStartCredits) * manager.CountPlayer();
    if (total != expected) {
        throw FormatError("Error: Invalid saved-round string: the seats' credits and the bank add up to " +
                          std::to_string(total) + ", a game of " + std::to_string(manager.CountPlayer()) +
                          " seats holds " + std::to_string(expected));
    }
}

}  // namespace VantelConsole
