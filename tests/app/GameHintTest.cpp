// The first-deal hint of a first game at the real table: it asks the player to
// tap a bright card, so it stays hidden while the cards are being dealt and
// shows once the player's own seat has the turn and its hand; the first press
// on a card then hides it.

#include <cstddef>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "account/StoreKeys.h"
#include "engine/Input.h"
#include "engine/TextMesh.h"
#include "app/game/GameScene.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

// Looks at the hint as the frame is drawn: made last, it updates after
// everything else, so it sees what the draw that follows shows.
class HintDrawProbe : public Engine::Component {
public:
    ENGINE_COMPONENT(HintDrawProbe)

    Engine::Ref<Engine::GameObject> hint;
    Engine::Ref<VantelViews::PlayerController> seat;
    int drawnEarly = 0;         // frames drawn with the hint before the player could act
    int drawnReady = 0;         // frames drawn with the hint and the player's turn with a hand
    std::size_t mostCards = 0;  // the most cards the player's hand has held
    int grewHidden = 0;         // times the hand grew while the hint was not drawn

    void Update(float) override {
        Engine::GameObject* h = hint.Get();
        VantelViews::PlayerController* me = seat.Get();
        if (h == nullptr || me == nullptr) return;
        const bool drawn = h->activeInHierarchy();
        const std::size_t cards = me->Hand().size();
        if (cards > mostCards) {
            mostCards = cards;
            if (!drawn) ++grewHidden;
        }
        if (!drawn) return;
        if (me->IsActivePlayer && cards > 0)
            ++drawnReady;
        else
            ++drawnEarly;
    }
};

class FirstDealHint : public GameTest {
protected:
    bool HintShown() const {
        Engine::GameObject* hint = Find(VantelGame::Names::TutorialHint);
        return hint != nullptr && hint->activeInHierarchy();
    }
};

TEST_F(FirstDealHint, StaysHiddenThroughTheDealAndShowsOnThePlayersFirstTurn) {
    Start(CardMode::Click, /*tutorial=*/true, 22);
    Reach("Lobby");
    Tap("new_game");
    Reach("SelectGame");
    Tap("seven");

    ASSERT_TRUE(StepUntil(
        [&] { return Find(VantelGame::Names::Seat(0)) != nullptr && Find(VantelGame::Names::TutorialHint) != nullptr; },
        600));
    ASSERT_FALSE(HintShown()) << "the hint is not up before the deck is even made";
    HintDrawProbe* probe = nullptr;
    {
        Engine::Scene::BuildScope build(*app->scene());
        probe = &app->scene()->CreateObject("HintDrawProbe").AddComponent<HintDrawProbe>();
        probe->hint = Find(VantelGame::Names::TutorialHint);
        probe->seat = &Seat(0);
    }

    // Frame by frame through the deal until the hint is drawn: never before
    // the player's seat has the turn and a hand.
    const bool shown = StepUntil([&] { return probe->drawnReady > 0 || probe->drawnEarly > 0; }, 6000);
    ASSERT_TRUE(shown) << "the hint never showed in a first game; state " << State();
    EXPECT_EQ(probe->drawnEarly, 0) << "the hint was drawn before the player's turn with a hand";
    EXPECT_GT(probe->grewHidden, 0) << "the hand was dealt while the hint was hidden";
    EXPECT_TRUE(Seat(0).IsActivePlayer);
    const std::size_t cardsWhenShown = Seat(0).Hand().size();
    EXPECT_GT(cardsWhenShown, 0u);
    EXPECT_EQ(cardsWhenShown, probe->mostCards);

    // The deal is over: the hand grows no more while the hint is up.
    Frames(60);
    EXPECT_TRUE(HintShown()) << "the hint stays until something is pressed";
    EXPECT_EQ(Seat(0).Hand().size(), cardsWhenShown);

    // The first press on a card hides it.
    const std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
    ASSERT_FALSE(cards.empty());
    TapAt(ScreenOf(cards.front()->transform().position()));
    Frames(2);
    EXPECT_FALSE(HintShown()) << "a press on a card hides the hint";
}

// Until the hint is up for the player it is not marked seen (a game closed during the
// first deal shows it again); once up it speaks of the card input mode that is set.
class FirstDealHintByMode : public FirstDealHint, public ::testing::WithParamInterface<CardMode> {};

TEST_P(FirstDealHintByMode, SpeaksOfTheInputModeIsMarkedSeenWhenShownAndGoesAtAnyKey) {
    const CardMode mode = GetParam();
    Start(mode, /*tutorial=*/true, 21);
    Reach("Lobby");
    Tap("new_game");
    Reach("SelectGame");
    Tap("seven");
    bool markedEarly = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (HintShown() && Seat(0).IsActivePlayer) return true;
            if (app->store().GetInt(StoreKeys::Tutorial, 0) != 0) markedEarly = true;
            return false;
        },
        6000));
    Frames(1);
    ASSERT_TRUE(HintShown());
    EXPECT_FALSE(markedEarly) << "the hint was marked seen before the player saw it";
    EXPECT_EQ(app->store().GetInt(StoreKeys::Tutorial, 0), 1);
    const std::string text =
        Require(VantelGame::Names::TutorialHint).FindChild("Text")->GetComponent<Engine::TextMesh>()->text;
    const char* expected = mode == CardMode::Click ? "Your turn! Click a bright card to lay it on the table."
                           : mode == CardMode::DoubleClick
                               ? "Your turn! Click a bright card, then click the table to lay it."
                               : "Your turn! Drag a bright card onto the table to lay it.";
    EXPECT_EQ(text, expected);
    Screenshot("tutorial_hint_" + ModeName(mode));

    app->ScriptKeyDown(Engine::Key::Right);
    app->ScriptKeyUp(Engine::Key::Right);
    Frames(2);
    EXPECT_FALSE(HintShown()) << "a key hides the hint";
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstDealHintByMode,
                         ::testing::Values(CardMode::Click, CardMode::DoubleClick, CardMode::Drag),
                         [](const ::testing::TestParamInfo<CardMode>& param) { return ModeName(param.param); });

TEST_F(FirstDealHint, GoesWhenThePlayersTurnEnds) {
    Start(CardMode::Click, /*tutorial=*/true, 21);
    Reach("Lobby");
    Tap("new_game");
    Reach("SelectGame");
    Tap("seven");
    ASSERT_TRUE(StepUntil([&] { return HintShown() && Seat(0).IsActivePlayer; }, 6000));
    Frames(1);
    ASSERT_TRUE(HintShown());
    // The turn moves on (as after a card laid from the keyboard or an automatic pass).
    Seat(0).PlayerCurrentInfo(Seat(1).id, {});
    Frames(1);
    EXPECT_FALSE(HintShown()) << "the hint does not stay over the robots' turns";
}

}  // namespace
}  // namespace GameTesting
