// The pass notice on the real table: a seat's pass ("set" for one seat through
// "on_bank") shows the amount paid by that seat's counter, then fades away.

#include <string>

#include "GameTestSupport.h"
#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "logic/LogicEventArgs.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

// Raises "on_bank" events by hand through the controller that GameMainLogic holds and reads the
// "PassNotice" text of the seats. Amounts are differences to the credits known from earlier
// events, so the order in which the test raises them decides the expected texts.
class PassNoticeTest : public GameTest {
protected:
    void Raise(const Logic::Args& args) {
        auto* entry = app->scene()->FindObjectOfType<GameMainLogic>();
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
    // The list gives all four seats 500 credits, the base for the amounts expected below.
    Raise({"set", Logic::Args{500, 500, 500, 500}, 200});
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(NoticeOf(s).enabled) << "no notice for the deal's ante";

    const int passing = 2;  // screen seat
    Raise({"set", Seat(passing).id, 450, 250});
    Frames(1);
    EXPECT_TRUE(NoticeOf(passing).enabled);
    // The seat had 500 and now has 450, so 450 - 500 gives "-50".
    EXPECT_EQ(NoticeOf(passing).text, "-50");
    for (int s = 0; s < 4; ++s) {
        if (s != passing) {
            EXPECT_FALSE(NoticeOf(s).enabled) << "screen seat " << s;
        }
    }
    Frames(int(1.5f / FrameTime));
    EXPECT_FALSE(NoticeOf(passing).enabled) << "the notice goes away";

    // This seat was not touched by the pass above and still counts from 500: 380 - 500 gives
    // "-120".
    Raise({"set", Seat(0).id, 380, 370});
    Frames(1);
    EXPECT_EQ(NoticeOf(0).text, "-120") << "the difference to the seat's last known credits";
    // Neither another bank operation nor an unknown one may rewrite the text of the last notice.
    Raise({"sync", 500, 0});
    Raise({"unknown", 1, 2, 3});
    Frames(1);
    EXPECT_EQ(NoticeOf(0).text, "-120");
}

}  // namespace
}  // namespace GameTesting
