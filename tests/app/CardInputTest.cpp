// Playing a card as a player's hand does it on the real table, with the
// pointer events arriving as a real mouse sends them: several in one frame.
// - drag mode: the card pressed is the card dragged, even when the pointer
//   has already moved on over its neighbour within the press's frame;
// - drag mode: a quick flick that lets the card go over the table plays it;
// - double click mode: a real double click on a bright card plays it.

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/game/GameScene.h"
#include "engine/Camera.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

class CardInput : public GameTest {
protected:
    void ToPlayersTurn(CardMode mode) {
        Start(mode);
        Reach("Lobby");
        Tap("new_game");
        Reach("SelectGame");
        Tap("seven");
        ASSERT_TRUE(StepUntil(
            [&] {
                return State() == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy && !PlayableCards().empty();
            },
            3000))
            << "state " << State();
        Frames(20);  // the hand has settled
    }
    bool InHand(const VantelViews::CardOrvia* card) const {
        for (VantelViews::CardOrvia* c : Seat(0).Hand())
            if (c == card) return true;
        return false;
    }
    // The card beside `card` in the hand (to the right, or to the left at the end).
    VantelViews::CardOrvia* Neighbour(const VantelViews::CardOrvia* card) const {
        const std::vector<VantelViews::CardOrvia*> hand = Seat(0).Hand();
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (hand[i] == card) return i + 1 < hand.size() ? hand[i + 1] : (i > 0 ? hand[i - 1] : nullptr);
        return nullptr;
    }
    Engine::Vector2 At(const VantelViews::CardOrvia& card) const { return ScreenOf(card.transform().position()); }
};

TEST_F(CardInput, ADraggedCardIsTheCardPressedWhenThePointerMovesOnWithinThePressFrame) {
    ToPlayersTurn(CardMode::Drag);
    VantelViews::CardOrvia* pressed = PlayableCards().front();
    VantelViews::CardOrvia* neighbour = Neighbour(pressed);
    ASSERT_NE(neighbour, nullptr);
    const Engine::Vector2 from = At(*pressed), over = At(*neighbour);
    const Engine::Vector2 table = ScreenOf({pressed->transform().position().x, 0.45f, 0});
    // Press, and within the same frame sideways over the neighbour and on up.
    app->ScriptPointerMove(from);
    app->ScriptPointerDown(from);
    app->ScriptPointerMove(over);
    app->ScriptPointerMove({over.x, over.y - 40});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        app->ScriptPointerMove(
            {over.x + (table.x - over.x) * float(i) / 4, over.y + (table.y - over.y) * float(i) / 4});
        Frames(1);
    }
    app->ScriptPointerUp(table);
    ASSERT_TRUE(StepUntil([&] { return !InHand(pressed); }, 30)) << "the card pressed is played";
    EXPECT_TRUE(InHand(neighbour)) << "its neighbour stays in the hand";
}

TEST_F(CardInput, AQuickFlickThatLetsTheCardGoOverTheTablePlaysIt) {
    ToPlayersTurn(CardMode::Drag);
    VantelViews::CardOrvia* card = PlayableCards().front();
    const Engine::Vector3 world = card->transform().position();
    const Engine::Vector2 from = At(*card);
    // A quarter of a second, diagonally, let go just inside the table's lower edge
    // (a little less than 2.5 above the hand).
    const Engine::Vector2 to = ScreenOf({world.x + 1.5f, -1.85f, 0});
    ASSERT_LT(-1.85f - world.y, 2.5f);
    app->ScriptPointerMove(from);
    app->ScriptPointerDown(from);
    Frames(1);
    for (int i = 1; i <= 7; ++i) {
        app->ScriptPointerMove({from.x + (to.x - from.x) * float(i) / 8, from.y + (to.y - from.y) * float(i) / 8});
        Frames(1);
    }
    app->ScriptPointerMove(to);
    app->ScriptPointerUp(to);  // moved and let go within the last frame
    ASSERT_TRUE(StepUntil([&] { return !InHand(card); }, 30)) << "the flicked card is played";
}

TEST_F(CardInput, ADoubleClickOnABrightCardPlaysItInDoubleClickMode) {
    ToPlayersTurn(CardMode::DoubleClick);
    VantelViews::CardOrvia* card = PlayableCards().front();
    const Engine::Vector2 at = At(*card);
    for (int click = 0; click < 2; ++click) {
        app->ScriptPointerMove(at);
        app->ScriptPointerDown(at);
        Frames(2);
        app->ScriptPointerUp(at);
        Frames(2);
    }
    ASSERT_TRUE(StepUntil([&] { return !InHand(card); }, 30)) << "the double-clicked card is played";
}

}  // namespace
}  // namespace GameTesting
