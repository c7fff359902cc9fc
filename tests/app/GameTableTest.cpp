// A whole deal at the real table, played through the pointer in each card
// input mode, from the game selection screen to the payout and the next deal.

#include <string>

#include "GameTestSupport.h"
#include "app/game/GameScene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

// Each CardMode runs the whole deal once. GetParam() gives both the mode Start writes to the store
// and the gesture Play makes, so setting and gesture always agree.
class TableDeal : public GameTest, public ::testing::WithParamInterface<CardMode> {
protected:
    // A missing layer gives -1, which no opacity equals, so a wait for 0 runs out and fails
    // instead of passing by mistake.
    float CurtainAlpha(const char* layer) {
        Engine::GameObject* object = Require(VantelGame::Names::Curtain).FindChild(layer);
        return object ? object->GetComponent<Engine::SpriteRenderer>()->color.a : -1.0f;
    }

    // Lobby -> "new game" -> the selection screen -> "seven".
    void EnterTheTable() {
        ASSERT_TRUE(StepUntilState("Lobby", 400));
        // The state name alone is not enough: Tap aims at where the button stands at that moment,
        // so the panel must have reached its marker and the curtain must be fully lifted.
        ASSERT_TRUE(
            StepUntil([&] { return PanelShown(VantelGame::Names::Lobby) && CurtainAlpha("Foreground") == 0; }, 400));
        Tap("new_game");
        ASSERT_TRUE(StepUntilState("SelectGame", 400));
        ASSERT_TRUE(StepUntil([&] { return CurtainAlpha("Foreground") == 0; }, 400));
        Tap("seven");
    }

    // Plays `card` in the mode of the test; true when it left the hand.
    bool Play(VantelViews::CardOrvia& card) {
        // Size and position are copied before the gesture, because success is judged by the hand
        // holding exactly one card fewer afterwards.
        const std::size_t before = Seat(0).Hand().size();
        const Engine::Vector3 world = card.transform().position();
        switch (GetParam()) {
            case CardMode::Click: TapAt(ScreenOf(world)); break;
            case CardMode::DoubleClick:
                // In this mode a tap on the card only selects it. The card leaves by the second
                // tap, which goes to the table and not to the card again.
                TapAt(ScreenOf(world));
                EXPECT_TRUE(card.IsSelect) << "the first tap selects the card";
                TapAt(ScreenOf({-5.4f, 0.45f, 0}));  // the table's mat, beside the rows
                break;
            // The drag ends 3.3 world units straight above the card. ScreenOf fails the test if
            // either end lies off screen.
            case CardMode::Drag: DragFromTo(ScreenOf(world), ScreenOf({world.x, world.y + 3.3f, world.z})); break;
        }
        return StepUntil([&] { return Seat(0).Hand().size() == before - 1; }, 20);
    }
};

TEST_P(TableDeal, ADealIsPlayedByPointerPaidOutAndTheNextDealt) {
    Start(GetParam());
    EnterTheTable();
    const std::string mode = ModeName(GetParam());

    int played = 0;
    bool inFlightSaved = false;
    bool passSaved = false;
    // The condition also plays the game: it runs before each frame, makes a move when one is
    // possible and returns false to go on. Frames stepped inside it do not count towards the
    // 40000.
    const bool ended = StepUntil(
        [&] {
            if (State() == "TournamentOver") return true;
            if (!passSaved) {
                for (int s = 0; s < 4 && !passSaved; ++s) {
                    Engine::GameObject* notice = Seat(s).gameObject().FindChild("PassNotice");
                    if (notice && notice->GetComponent<Engine::TextMesh>()->enabled) {
                        Frames(10);
                        Screenshot("pass_notice_" + mode);
                        passSaved = true;
                    }
                }
            }
            // Looked at only after the pass screenshot, whose ten frames may have changed whose
            // turn it is.
            VantelViews::PlayerController& me = Seat(0);
            if (!me.IsActivePlayer || me.IsBusy) return false;
            std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
            // An empty list on the player's own turn can simply mean that the cards are still
            // fading, so the loop tries again a frame later.
            if (cards.empty()) return false;
            if (played == 0) Screenshot("table_dealt_" + mode);
            EXPECT_TRUE(Play(*cards.front())) << "the card did not leave the hand (" << mode << ")";
            ++played;
            if (!inFlightSaved) {
                Frames(4);  // part of the way to its place on the table
                Screenshot("card_in_flight_" + mode);
                inFlightSaved = true;
            }
            return false;
        },
        40000);
    ASSERT_TRUE(ended) << "the deal did not end; state " << State();
    EXPECT_GT(played, 0) << "the player never had a card to play";

    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::MessageBox); }, 400));
    const std::string message =
        Require(VantelGame::Names::MessageBox).FindChild("Text")->GetComponent<Engine::TextMesh>()->text;
    EXPECT_NE(message.find("won the deal"), std::string::npos) << message;
    Screenshot("winner_message_" + mode);

    Tap(VantelGame::Names::MessageClose);
    // The next deal: a new stack dealt out, 13 cards to every seat.
    ASSERT_TRUE(StepUntil(
        [&] {
            // A rival may open the deal, so either run state will do.
            const std::string s = State();
            return (s == "PlayerRun" || s == "RivalRun") && Seat(0).Hand().size() == 13 && Seat(1).Hand().size() == 13;
        },
        2000))
        << "no next deal; state " << State();
    Frames(60);  // the counters finish counting
    int total = BankCredits();
    // These read the digits shown on the counters, so a counter still running would spoil the sum.
    for (int seat = 0; seat < 4; ++seat) total += SeatCredits(seat);
    EXPECT_EQ(total, 2000) << "the four stakes are all on the table: seats and bank";
    EXPECT_EQ(BankCredits() % 50, 0);
    // Four antes of 50 make 200. Rivals may already have passed and paid 50 more each, hence a
    // lower bound and a check for multiples of 50.
    EXPECT_GE(BankCredits(), 200) << "every seat paid the ante of the new deal";
}

INSTANTIATE_TEST_SUITE_P(CardModes, TableDeal,
                         ::testing::Values(CardMode::Click, CardMode::DoubleClick, CardMode::Drag),
                         [](const ::testing::TestParamInfo<CardMode>& param) { return ModeName(param.param); });

}  // namespace
}  // namespace GameTesting
