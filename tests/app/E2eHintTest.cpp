// The hint on the player's turn, driven by pointer and by key: the button
// shows while the player may choose, lifts the card "Master" would play,
// and the first hint of a turn is counted in the game's stored record.

#include "E2eSupport.h"
#include "account/PlayerAccount.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "logic/VantelController.h"
#include "model/Robot.h"
#include "model/VantelManager.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class Hint : public E2eTest {
protected:
    std::vector<int> LiftedCards() const {
        std::vector<int> lifted;
        for (VantelViews::CardOrvia* card : PlayableCards()) {
            if (card->IsSelect) lifted.push_back(card->GetCard()->Id());
        }
        return lifted;
    }

    int StoredHints() const {
        const VantelAccount::PlayerAccount account(app->store().GetString(StoreKeys::SyncAccount));
        return account.LevelRecord(7, VantelConsole::RobotLevel::Relaxed).nHints;
    }
};

// In the click mode and in the double click mode (where the hint is also the
// selection) one tap on the lifted card lays it.
class HintByMode : public Hint, public ::testing::WithParamInterface<CardMode> {};

TEST_P(HintByMode, TheButtonAndTheKeyLiftTheCardMasterWouldPlayAndOneTapLaysIt) {
    const CardMode mode = GetParam();
    Start(mode);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, "seven");
    ASSERT_TRUE(PlayToAChoiceOfCards()) << "never a choice of cards; state " << State();
    Frames(20);  // the button has jumped into view
    const VantelConsole::CardPtr expected = VantelConsole::HintCard(*Controller().Manager(), 0);
    ASSERT_TRUE(expected);
    EXPECT_TRUE(LiftedCards().empty());

    Press("HintButton", "hint");
    Frames(4);
    EXPECT_EQ(LiftedCards(), std::vector<int>{expected->Id()});
    Shot("16_table_hint_" + ModeName(mode));
    Frames(2);
    // The key gives the same card; the turn counts one hint.
    Key(Engine::Key::H);
    Frames(4);
    EXPECT_EQ(LiftedCards(), std::vector<int>{expected->Id()});

    // The lifted card is played with a tap, as any other.
    VantelViews::CardOrvia* lifted = nullptr;
    for (VantelViews::CardOrvia* card : PlayableCards()) {
        if (card->GetCard()->Id() == expected->Id()) lifted = card;
    }
    ASSERT_NE(lifted, nullptr);
    TapAt(ScreenOf(lifted->transform().position()));
    ASSERT_TRUE(StepUntil([&] { return State() == "RivalRun" || State() == "TournamentOver"; }, 600)) << State();
    EXPECT_EQ(StoredHints(), 1) << app->store().GetString(StoreKeys::SyncAccount);
}

INSTANTIATE_TEST_SUITE_P(Modes, HintByMode, ::testing::Values(CardMode::Click, CardMode::DoubleClick),
                         [](const ::testing::TestParamInfo<CardMode>& param) { return ModeName(param.param); });

}  // namespace
}  // namespace GameTesting
