/*
 * Answers passes and forced plays directly, so only a real choice costs the search its full budget
 * of iterations.
 */
#include "model/MasterRobot.h"

namespace VantelConsole {

namespace {

MasterSearch::Settings SettingsFor(int budget) {
    MasterSearch::Settings settings;
    settings.iterations = budget;
    return settings;
}

}  // namespace

MasterRobot::MasterRobot(int budget) : search(SettingsFor(budget)) {}

int MasterRobot::Choose(const SeatView& view, RandomGenerator& random) const {
    const CardSet candidates = view.Candidates();
    if (candidates == 0) {
        return Pass;
    }
    // Zero is handled above, so clearing the lowest bit leaves nothing only for one card: 0b0100 &
    // 0b0011 is 0.
    if ((candidates & (candidates - 1)) == 0) {
        return LowestCard(candidates);
    }
    return search.Choose(view, random);
}

}  // namespace VantelConsole
