// The pass notice on the real table: a seat's pass ("set" for one seat through
// "on_bank") shows the amount paid by that seat's counter, then fades away.

#include <string>

#include "GameTestSupport.h"
#include "app/game/GameScene.h"
#include "app/game/PassNotice.h"
#include "bridge/GameMainLogic.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "logic/LogicEventArgs.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

// Feeds bank records straight to the running game's controller, so a pass can be shown without
// playing until one happens. The game scene must be loaded before Raise or NoticeOf is used.
class PassNoticeTest : public GameTest {
protected:
    void Raise(const Logic::Args& args) {
        auto* entry = app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>();
        Logic::LogicEventArgs record("on_bank", args);
        entry->Controller()->DoGlobalEvent(this, record);
    }
    Engine::TextMesh& NoticeOf(int screenSeat) {
        return *Seat(screenSeat).gameObject().FindChild("PassNotice")->GetComponent<Engine::TextMesh>();
    }
};

TEST_F(PassNoticeTest, ThePassingSeatShowsWhatItPaidForAMoment) {
    Start();
    ASSERT_TRUE(StepUntilState("Lobby", 400));
    // The form with a list sets the credits of all four seats at once. It shows no notice, but the
    // 500 it gives each seat is what later amounts are measured against.
    Raise({"set", Logic::Args{500, 500, 500, 500}, 200});
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(NoticeOf(s).enabled) << "no notice for the deal's ante";

    const int passing = 2;  // screen seat
    // The record names the player by id, not by screen seat. The notice is the change in credits:
    // 450 - 500 = -50.
    Raise({"set", Seat(passing).id, 450, 250});
    Frames(1);
    EXPECT_TRUE(NoticeOf(passing).enabled);
    EXPECT_EQ(NoticeOf(passing).text, "-50");
    for (int s = 0; s < 4; ++s) {
        if (s != passing) {
            EXPECT_FALSE(NoticeOf(s).enabled) << "screen seat " << s;
        }
    }
    // 1.5 s at 1/32 s a frame is exactly 48 frames.
    Frames(int(1.5f / FrameTime));
    EXPECT_FALSE(NoticeOf(passing).enabled) << "the notice goes away";

    // 380 - 500 = -120, an amount other than the usual 50, which shows that the text is worked out
    // from the credits and is not a fixed fee.
    Raise({"set", Seat(0).id, 380, 370});
    Frames(1);
    EXPECT_EQ(NoticeOf(0).text, "-120") << "the difference to the seat's last known credits";
    // Neither of these records is a "set", so the text must stay as it was.
    Raise({"sync", 500, 0});
    Raise({"unknown", 1, 2, 3});
    Frames(1);
    EXPECT_EQ(NoticeOf(0).text, "-120");
}

// A real game: the line over the player's hand says who passed and what it cost, with the
// player's own pass in words of its own; a new deal takes the line away.
TEST_F(PassNoticeTest, AGamesPassesAreToldInWordsThatNameTheSeat) {
    Start(CardMode::Click, false, 5);
    Reach("Lobby");
    Tap("new_game");
    Reach("SelectGame");
    Tap("seven");
    PassNotice* notice = app->scene()->FindObjectOfType<PassNotice>();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->line.Get(), nullptr);
    Engine::GameObject& line = *notice->line.Get();
    const Engine::TextMesh& text = *line.FindChild("Text")->GetComponent<Engine::TextMesh>();
    std::string robotLine, ownLine;
    const bool seenBoth = StepUntil(
        [&] {
            // The text counts only while the line is active. The first text of each kind is kept,
            // so an empty string means not seen yet.
            if (line.activeSelf()) {
                // rfind with position 0 can match only at the start, which makes this a test for a
                // prefix.
                const bool own = text.text.rfind("No card of yours", 0) == 0;
                if (own && ownLine.empty()) {
                    ownLine = text.text;
                    Screenshot("pass_line_own");
                } else if (!own && robotLine.empty()) {
                    robotLine = text.text;
                    Screenshot("pass_line_robot");
                }
            }
            if (State() == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                const std::vector<VantelViews::CardOrvia*> playable = PlayableCards();
                if (!playable.empty()) TapAt(ScreenOf(playable.front()->transform().position()));
            }
            // Closing the message lets the next deal begin, so the search for both kinds of pass
            // can run over several deals.
            if (State() == "TournamentOver" && PanelShown(VantelGame::Names::MessageBox))
                Tap(VantelGame::Names::MessageClose);
            return !robotLine.empty() && !ownLine.empty();
        },
        40000);
    ASSERT_TRUE(seenBoth) << "robot: '" << robotLine << "' own: '" << ownLine << "'";
    EXPECT_EQ(ownLine, "No card of yours fits a row: you pass and pay 50 into the bank");
    bool named = false;
    // Seats 1 to 3 are the rivals. Their names are read from the table, so the test depends
    // neither on fixed names nor on which rival passed first.
    for (int s = 1; s < 4; ++s) {
        const std::string name = Seat(s).namePlayer->text;
        if (robotLine == name + " cannot play and pays 50 into the bank") named = true;
    }
    EXPECT_TRUE(named) << robotLine;
}

}  // namespace
}  // namespace GameTesting
