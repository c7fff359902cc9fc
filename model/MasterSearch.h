#pragma once
// The plan behind "Master": a search tree over the seat's own decisions,
// grown from what the seat can know.
//
// Every iteration deals the unseen cards among the other seats at random,
// consistently with what the seat has seen (its own hand, the layout, how
// many cards each seat holds, and the cards each seat is known to lack from
// its passes). On that deal it walks down the tree: at each of its own
// decisions it picks a card by the upper confidence bound of the cards'
// results so far; the other seats' turns, and its own turns without a
// choice, are played by each seat's model, and what they
// did (which is what the seat sees at the table) selects the next decision
// node. Where the walk leaves the tree it adds one node and plays the deal
// out with the models; the deal won or lost goes back up the walked path.
// The card most often chosen at the root is played.
//
// A seat's model is "Sharp" (the seat itself beyond the tree included)
// unless its earlier choices this deal show that it does not play like
// "Sharp" (SeatModels judges that): such a seat is played at random, and
// its choices are left out of the evidence the deals must explain.
//
// A node is the seat's position as it sees it: everything laid and every
// pass since the root, so all deals that pass through a node give the seat
// the same playable cards there.
//
// The budget is counted in iterations, never in time, and every draw comes
// from the generator given to Choose, so a seed replays the same choices on
// any machine.

#include "model/SeatModels.h"
#include "model/SeatView.h"
#include "model/SharpRobot.h"

class RandomGenerator;

namespace VantelConsole {

class MasterSearch {
public:
    struct Settings {
        int iterations = 3000;
        // The exploration constant of the upper confidence bound, in
        // thousandths (results are 0 or 1 a deal).
        int exploration = 700;
        // How many of its own decisions below the root the tree may hold.
        int depth = 6;
        // The chain of deals that explain the other seats' earlier choices:
        // swaps tried before the first iteration and before each one, the
        // chance (in thousandths) of keeping a swap that explains one choice
        // fewer, and how many unexplained choices still count as a fit.
        int burnIn = 200;
        int chainSteps = 2;
        int worseAccept = 150;
        int trustedMisses = 1;
        // Seats whose choices the model does not explain are played at
        // random in the playouts instead of by the model.
        bool randomUnfit = true;
        // Who judges which seats play at random: the chain's fit above
        // (false) or SeatModels' own search for each seat (true).
        bool judgeSeats = true;
        // Seats with fewer earlier plays than this in the deal are played at
        // random too, until they have shown how they play.
        int shownPlays = 0;
    };

    explicit MasterSearch(const Settings& settings) : config(settings), judge(JudgeSettings()) {}

    // The card to play for `view`'s seat, which has at least two playable
    // cards. `ruledOut` holds cards each seat is known not to hold beyond
    // what its passes show: the deals respect them, the models do not know
    // them. Draws from `random` only.
    int Choose(const SeatView& view, RandomGenerator& random, const std::array<CardSet, 4>& ruledOut = {}) const;

    int Iterations() const { return config.iterations; }

private:
    // A seat is played at random once no hand explains its choices as
    // "Sharp"'s; the judge's weighing of both policies beyond that measured
    // no better in play, at more cost.
    static SeatModels::Settings JudgeSettings() {
        SeatModels::Settings settings;
        settings.samples = 0;
        return settings;
    }

    Settings config;
    SharpRobot model;
    SeatModels judge;
};

}  // namespace VantelConsole
