// What the real table shows agrees with the game at every frame, played by
// pointer through a whole game of "seven" (passes, deal ends, antes) and then
// the first deal of "nine":
// - a credit counter only ever moves from what it showed towards the seat's
//   credits, and once the counting is over it shows exactly those credits;
// - a seat's highlight is on while the seat has the turn and off otherwise,
//   the fades between aside.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "app/game/GameScene.h"
#include "logic/VantelController.h"
#include "model/VantelManager.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class TableFigures : public E2eTest {
protected:
    struct Watch {
        int shown = 0;        // the counter's text last frame
        int credits = 0;      // the seat's credits in the game last frame
        int quietFrames = 0;  // frames since the credits last changed
    };

    // The seat's credits in the running game (the screen seat's number says which).
    int GameCredits(int screenSeat) {
        const auto& manager = Controller().Manager();
        return manager ? manager->Players().Item(Seat(screenSeat).id).Credits() : 0;
    }

    // Checks every seat's counter against the game once per frame.
    void CheckCounters(const std::string& when) {
        // Counting takes the bank's counting time (under a second) plus a frame per step.
        const int settle = int(1.2f / FrameTime);
        for (int s = 0; s < 4; ++s) {
            Watch& w = watch[std::size_t(s)];
            const int shown = SeatCredits(s);
            const int credits = GameCredits(s);
            w.quietFrames = credits == w.credits ? w.quietFrames + 1 : 0;
            const int lo = std::min(w.shown, credits), hi = std::max(w.shown, credits);
            if (shown < lo || shown > hi) {
                ADD_FAILURE() << when << ": screen seat " << s << " showed " << w.shown << ", then " << shown
                              << " while its credits are " << credits << " (state " << State() << ")";
                ++faults;
            }
            if (w.quietFrames == settle && shown != credits) {
                ADD_FAILURE() << when << ": screen seat " << s << " shows " << shown
                              << " a second after its credits became " << credits << " (state " << State() << ")";
                ++faults;
            }
            if (credits < w.credits && (State() == "RivalRun" || State() == "PlayerRun" || State() == "MainBlock"))
                ++passes;
            w.shown = shown;
            w.credits = credits;
        }
        if (faults > 8) throw std::runtime_error("too many wrong counters");
    }

    // Checks every seat's highlight against the turn once per frame.
    void CheckGlow(const std::string& when) {
        const std::string state = State();
        // The turn passes to the next seat as soon as a card is played (the hand that played
        // stops taking presses); between deals no seat has it.
        const bool turn = state == "PlayerRun" || state == "RivalRun" || state == "MainBlock";
        // A fade takes half a second.
        const int fade = int(0.5f / FrameTime) + 2;
        for (int s = 0; s < 4; ++s) {
            Glow& g = glow[std::size_t(s)];
            const bool has = turn && Seat(s).IsActivePlayer;
            g.frames = has == g.has ? g.frames + 1 : 0;
            g.has = has;
            const float alpha = Seat(s).selectSprite->color.a;
            if (turn && g.frames >= fade && alpha != (has ? 1.0f : 0.0f)) {
                ADD_FAILURE() << when << ": screen seat " << s << (has ? " has" : " has not") << " had the turn for "
                              << g.frames << " frames and its highlight is at " << alpha << " (state " << state << ")";
                ++faults;
            }
            if (!has && alpha > g.alpha) {
                ADD_FAILURE() << when << ": screen seat " << s << "'s highlight brightens from " << g.alpha << " to "
                              << alpha << " without the turn (state " << state << ", active " << Seat(s).IsActivePlayer
                              << ", shown " << Seat(s).IsShow() << ")";
                ++faults;
            }
            g.alpha = alpha;
        }
        if (faults > 8) throw std::runtime_error("too many wrong highlights");
    }

    // Plays the player's turns by tapping bright cards and closes the deal messages,
    // running `check` after every frame (the frames of a tap included), until `stop` holds.
    bool Play(const std::string& when, const std::function<bool()>& stop, int maxFrames) {
        everyFrame = [this, when] {
            if (check) check(when);
        };
        const bool stopped = StepUntil(
            [&] {
                if (stop()) return true;
                const std::string state = State();
                if (state == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                    std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                    if (!cards.empty()) TapAt(ScreenOf(cards.front()->transform().position()));
                } else if (state == "TournamentOver" && PanelShown(N::MessageBox)) {
                    ++dealEnds;
                    Press(N::MessageBox, N::MessageClose);
                    StepUntil([&] { return State() != "TournamentOver"; }, 200);
                }
                return false;
            },
            maxFrames);
        everyFrame = nullptr;
        return stopped;
    }

    void StartVariant(const std::string& variant) {
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
        Press(N::Lobby, "new_game");
        ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
        Press(N::SelectGame, variant);
        ASSERT_TRUE(StepUntilState("StartTournament", 200)) << "state " << State();
        for (int s = 0; s < 4; ++s) {
            watch[std::size_t(s)] = {SeatCredits(s), GameCredits(s), 0};
            glow[std::size_t(s)] = {false, 0, Seat(s).selectSprite->color.a};
        }
    }

    // Plays a whole game of `variant` to its credits table and back to the lobby.
    void PlayAGame(const std::string& variant) {
        StartVariant(variant);
        const bool over = Play(
            variant, [&] { return State() == "GameOver" && PanelShown(N::Credits); }, 120000);
        ASSERT_TRUE(over) << "state " << State();
        EXPECT_GE(dealEnds, 2) << "the game ran over more than one deal";
        Frames(int(1.2f / FrameTime));
        Press(N::Credits, N::CreditsToLobby);
    }

    struct Glow {
        bool has = false;  // the seat had the turn last frame
        int frames = 0;    // frames since that last changed
        float alpha = 0;   // the highlight's alpha last frame
    };

    std::function<void(const std::string&)> check;
    Watch watch[4];
    Glow glow[4];
    int passes = 0;
    int dealEnds = 0;
    int faults = 0;
};

TEST_F(TableFigures, EveryCounterShowsTheSeatsCreditsThroughAWholeGameAndTheNextOne) {
    check = [&](const std::string& when) { CheckCounters(when); };
    Start(CardMode::Click);
    StartVariant("seven");
    bool shot = false;
    const bool over = Play(
        "seven",
        [&] {
            // A moment worth a look: the player's first turn of the second deal.
            if (!shot && dealEnds == 1 && State() == "PlayerRun" && watch[0].quietFrames > 40) {
                Shot("60_counters_second_deal");
                shot = true;
            }
            return State() == "GameOver" && PanelShown(N::Credits);
        },
        120000);
    ASSERT_TRUE(over) << "state " << State();
    EXPECT_GE(dealEnds, 2) << "the game ran over more than one deal";
    EXPECT_GT(passes, 0) << "seats passed (the seed gives passes)";
    Frames(int(1.2f / FrameTime));
    Press(N::Credits, N::CreditsToLobby);

    // A new game: every seat starts from 500 and pays the ante, whatever the last game left.
    StartVariant("nine");
    const bool firstTurn = Play(
        "nine", [&] { return State() == "PlayerRun" && Seat(0).IsActivePlayer && watch[0].quietFrames > 40; }, 6000);
    ASSERT_TRUE(firstTurn) << "state " << State();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(SeatCredits(s), GameCredits(s)) << "screen seat " << s;
    EXPECT_EQ(SeatCredits(0), 450) << "the player has paid the ante only";
    Shot("61_counters_nine_first_turn");
    EXPECT_EQ(faults, 0);
}

TEST_F(TableFigures, TheHighlightIsOnExactlyWhileASeatHasTheTurn) {
    check = [&](const std::string& when) { CheckGlow(when); };
    Start(CardMode::Click);
    PlayAGame("seven");
    EXPECT_EQ(faults, 0);
}

}  // namespace
}  // namespace GameTesting
