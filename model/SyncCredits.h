#pragma once
// The credits of a saved round checked against what play can produce.
//
// Credits only move between the seats and the bank: every seat starts the
// game with SeatStartCredits, antes and passes go into the bank, and the
// winner of a deal takes it. So at every moment of a game the seats' credits
// and the bank add up to SeatStartCredits for each seat.

namespace VantelConsole {

class VantelManager;

// What every seat holds when a game starts (the account's stake).
inline constexpr int SeatStartCredits = 500;

// Throws FormatError when the seats' credits and the bank of `manager` do not
// add up to SeatStartCredits per seat (a string that play cannot produce).
void CheckCreditsAddUp(const VantelManager& manager);

}  // namespace VantelConsole
