// The game by keyboard where a pointer player would not notice a fault: a
// dialog over the table takes the focus and gives it back, Escape goes back
// on every screen, and a screen opens with its focus on the button a player
// most likely wants ("New game" in the lobby, never "Exit").

#include <string>
#include <vector>

#include "E2eSupport.h"
#include "app/game/GameScene.h"
#include "engine/Scene.h"
#include "logic/VantelController.h"
#include "model/Robot.h"
#include "model/VantelManager.h"
#include "motion/KeyboardFocus.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class Keyboard : public E2eTest {
protected:
    VantelMotion::KeyboardFocus& Focus() const {
        auto* focus = app->scene()->FindObjectOfType<VantelMotion::KeyboardFocus>();
        if (focus == nullptr) throw std::runtime_error("no keyboard focus in the scene");
        return *focus;
    }
    std::string FocusedName() const {
        VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
        return focused ? focused->gameObject().name : std::string("(none)");
    }
    bool FocusedUnder(const std::string& screen) const {
        VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
        for (const Engine::Transform* t = focused ? &focused->transform() : nullptr; t != nullptr; t = t->parent())
            if (t->gameObject().name == screen) return true;
        return false;
    }
    // Every arrow, twice each: the names the focus rested on.
    std::vector<std::string> WalkAllArrows() {
        std::vector<std::string> seen;
        for (Engine::Key key : {Engine::Key::Up, Engine::Key::Up, Engine::Key::Left, Engine::Key::Left,
                                Engine::Key::Down, Engine::Key::Down, Engine::Key::Right, Engine::Key::Right}) {
            Key(key);
            seen.push_back(FocusedName());
        }
        return seen;
    }
    void ToTable() {
        Start(CardMode::Click);
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
        Press(N::Lobby, "new_game");
        ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
        Press(N::SelectGame, "seven");
        ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" && Seat(0).IsActivePlayer; }, 3000)) << State();
    }
};

TEST_F(Keyboard, ADialogOverTheTableTakesTheFocusAndGivesItBack) {
    ToTable();
    Key(Engine::Key::Left);  // shows the focus on the hand
    ASSERT_TRUE(FocusedUnder(N::Seat(0))) << "focused: " << FocusedName();
    VantelMotion::ZoltSimpleButton* card = Focus().Focused();

    Key(Engine::BackKey);
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 200));
    Frames(2);
    EXPECT_EQ(FocusedName(), "close") << "the menu takes the focus on its first button";
    for (const std::string& name : WalkAllArrows())
        EXPECT_TRUE(FocusedUnder(N::GameMenu)) << "the arrows stay in the menu; focused: " << name;
    Shot("50_keyboard_menu_focus");
    Key(Engine::BackKey);
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(N::GameMenu); }, 200));
    EXPECT_TRUE(StepUntil([&] { return Focus().Focused() == card; }, 60))
        << "closing the menu gives the focus back to the card; focused: " << FocusedName();

    // To the end of the deal by pointer, the focus still shown.
    Key(Engine::Key::Left);
    const bool dealOver = StepUntil(
        [&] {
            if (State() == "TournamentOver" && PanelShown(N::MessageBox)) return true;
            if (State() == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                if (!cards.empty()) {
                    TapAt(ScreenOf(cards.front()->transform().position()));
                    Key(Engine::Key::Left);  // the tap hid the focus: show it again
                }
            }
            return false;
        },
        40000);
    ASSERT_TRUE(dealOver) << "state " << State();
    Frames(2);
    EXPECT_EQ(FocusedName(), N::MessageClose) << "the deal's message takes the focus";
    for (const std::string& name : WalkAllArrows())
        EXPECT_TRUE(FocusedUnder(N::MessageBox)) << "nothing behind the message takes the focus; focused: " << name;
    Shot("51_keyboard_deal_over_focus");
    Key(Engine::Key::Return);
    EXPECT_TRUE(StepUntil([&] { return State() == "StartTournament"; }, 300))
        << "Enter closes the message and the next deal starts; state " << State();
}

// By keyboard, the hint's card takes the focus, so that Enter lays the card
// the hint shows, wherever the focus was.
TEST_F(Keyboard, TheHintsCardTakesTheFocusAndEnterLaysIt) {
    ToTable();
    // On to a turn with a choice of cards (a single playable card is tapped).
    ASSERT_TRUE(PlayToAChoiceOfCards()) << "never a choice of cards; state " << State();
    Frames(20);
    const VantelConsole::CardPtr hinted = VantelConsole::HintCard(*Controller().Manager(), 0);
    ASSERT_TRUE(hinted);
    auto focusedCard = [&]() -> int {
        VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
        VantelViews::CardOrvia* card = focused ? focused->GetComponent<VantelViews::CardOrvia>() : nullptr;
        return card && card->GetCard() ? card->GetCard()->Id() : -1;
    };
    // The focus on a playable card other than the hinted one.
    Key(Engine::Key::Left);
    for (int i = 0; i < 16 && (focusedCard() < 0 || focusedCard() == hinted->Id()); ++i) Key(Engine::Key::Right);
    ASSERT_GE(focusedCard(), 0) << "focused: " << FocusedName();
    ASSERT_NE(focusedCard(), hinted->Id());

    Key(Engine::Key::H);
    Frames(4);
    EXPECT_EQ(focusedCard(), hinted->Id()) << "focused: " << FocusedName();
    Key(Engine::Key::Return);
    ASSERT_TRUE(StepUntil([&] { return State() == "RivalRun" || State() == "TournamentOver"; }, 600)) << State();
    const auto& rows = Controller().Manager()->Field().Field();
    bool laid = false;
    for (const auto& row : rows)
        for (const auto& card : row) laid = laid || card->Id() == hinted->Id();
    EXPECT_TRUE(laid) << "Enter laid the hinted card";
}

// Escape is "back" on every screen, and a screen reached that way opens with
// its focus on its first choice.
TEST_F(Keyboard, EscapeGoesBackOnEveryScreenAndTheLobbyFocusStartsOnNewGame) {
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Key(Engine::Key::Down);
    EXPECT_EQ(FocusedName(), "new_game") << "the lobby's focus starts on New game";

    struct Screen {
        const char* button;  // pressed in the lobby
        const char* state;
        const char* panel;
    };
    for (const Screen& screen : {Screen{"records", "Records", N::Records}, Screen{"settings", "Settings", N::Settings},
                                 Screen{"new_game", "SelectGame", N::SelectGame}}) {
        SCOPED_TRACE(screen.state);
        Press(N::Lobby, screen.button);
        ASSERT_TRUE(WaitForScreen(screen.state, screen.panel)) << "state " << State();
        Key(Engine::Key::Down);  // the press hid the focus
        Key(Engine::Key::Down);
        Key(Engine::BackKey);
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "Escape leads back; state " << State();
        Frames(2);
        EXPECT_EQ(FocusedName(), "new_game") << "back in the lobby the focus is on New game, not on Exit";
    }

    // The top-score table, reached from the records screen, goes back to it.
    app->store().SetString("my_name", "Ann");
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    Press(N::Records, "global");
    ASSERT_TRUE(WaitForScreen("TopScore", N::TopScore)) << "state " << State();
    Key(Engine::BackKey);
    EXPECT_TRUE(StepUntilState("Records", 200)) << "Escape leaves the top-score table; state " << State();
}

// The buttons used often answer their own keys on the screen that shows them:
// from the lobby to each screen and back, into a game and its menu.
TEST_F(Keyboard, TheShortcutKeysReachTheScreensAndTheTable) {
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    struct Visit {
        Engine::Key key;
        const char* state;
        const char* panel;
    };
    for (const Visit& visit :
         {Visit{Engine::Key::F1, "Rules", N::Rules}, Visit{Engine::Key::S, "Settings", N::Settings},
          Visit{Engine::Key::R, "Records", N::Records}}) {
        SCOPED_TRACE(visit.state);
        Key(Engine::Key::M);  // no menu button in the lobby: nothing happens
        Key(visit.key);
        ASSERT_TRUE(WaitForScreen(visit.state, visit.panel)) << "state " << State();
        Key(Engine::Key::N);  // the lobby's new game is not on this screen
        Frames(4);
        EXPECT_EQ(State(), visit.state);
        Key(Engine::BackKey);
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    }
    Key(Engine::Key::N);
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Key(Engine::Key::Num9);
    ASSERT_TRUE(StepUntil([&] { return Seat(0).Hand().size() == 9u; }, 1200)) << "no Nine dealt; state " << State();
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" || State() == "RivalRun"; }, 600)) << State();
    Frames(30);
    Key(Engine::Key::M);
    EXPECT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 200)) << "M opens the game menu";
}

// At a game's end Escape leaves the credits table for the lobby.
TEST_F(Keyboard, EscapeLeavesTheCreditsTable) {
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, "nine");
    bool stuck = false;
    const bool over = StepUntil(
        [&] {
            const std::string state = State();
            if (stuck || (state == "GameOver" && PanelShown(N::Credits))) return true;
            if (state == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                if (!cards.empty()) TapAt(ScreenOf(cards.front()->transform().position()));
            } else if (state == "TournamentOver" && PanelShown(N::MessageBox)) {
                Key(Engine::BackKey);  // Escape closes the deal's message as its button does
                stuck = !StepUntil([&] { return State() != "TournamentOver"; }, 200);
            }
            return false;
        },
        120000);
    ASSERT_FALSE(stuck) << "Escape closes the deal's message";
    ASSERT_TRUE(over) << "state " << State();
    Key(Engine::Key::Down);
    EXPECT_EQ(FocusedName(), N::CreditsToLobby);
    Key(Engine::BackKey);
    EXPECT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
}

}  // namespace
}  // namespace GameTesting
