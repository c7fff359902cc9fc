// The autopilot as a person watching it sees it: every screen of a game stays
// long enough to be read, the deal's message and the credits table included,
// and the next table has its names from the moment it fades in.

#include <string>

#include "E2eSupport.h"
#include "app/game/Autopilot.h"
#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

class AutopilotScreens : public E2eTest {};

TEST_F(AutopilotScreens, EveryMessageAndTheCreditsTableStayLongEnoughToBeRead) {
    Restart(FrameTime, true, 0.2f);
    Start(CardMode::Click, false, 7);
    ASSERT_TRUE(StepUntil([&] { return Find(VantelGame::Names::Entry) != nullptr; }, 200)) << "no game scene";
    Autopilot& pilot =
        *app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>()->gameObject().GetComponent<Autopilot>();
    const float readTime = pilot.readTime;

    float messageShown = 0, creditsShown = 0;
    float shortestMessage = 1e9f, creditsTime = 0;
    bool messageShot = false, creditsShot = false;
    const bool ended = StepUntil(
        [&] {
            if (PanelShown(VantelGame::Names::MessageBox)) {
                if (!messageShot && messageShown > 1.0f) {
                    messageShot = true;
                    Screenshot("autopilot_deal_message");
                }
                messageShown += FrameTime;
            } else if (messageShown > 0) {
                shortestMessage = std::min(shortestMessage, messageShown);
                messageShown = 0;
            }
            if (PanelShown(VantelGame::Names::Credits)) {
                if (!creditsShot && creditsShown > 1.0f) {
                    creditsShot = true;
                    Screenshot("autopilot_credits_table");
                }
                creditsShown += FrameTime;
                creditsTime = creditsShown;
            }
            return pilot.GamesFinished() == 1 && State() == "StartGame";
        },
        60000);
    ASSERT_TRUE(ended) << "state " << State();
    EXPECT_TRUE(messageShot && creditsShot);
    EXPECT_GE(shortestMessage, readTime - 0.5f) << "a deal's message was closed before it could be read";
    EXPECT_GE(creditsTime, readTime - 0.5f) << "the credits table was closed before it could be read";
    // The next table: every seat named while the curtain lifts over it.
    for (int s = 0; s < 4; ++s) EXPECT_NE(Seat(s).namePlayer->text, "") << "screen seat " << s;
}

}  // namespace
}  // namespace GameTesting
