// The screens around the table, reached by pointer: start-up to the lobby,
// settings, rules, the selection screen and the in-game menu.

#include <string>

#include "GameTestSupport.h"
#include "account/PlayerAccount.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "model/Card.h"
#include "model/VantelManager.h"
#include "services/core/GameTexts.h"
#include "views/FieldController.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

class Screens : public GameTest {
protected:
    // A button of one screen (several screens have a "close" or a "music"), at any depth below it.
    static Engine::GameObject* Below(const Engine::GameObject& parent, const std::string& name) {
        if (Engine::GameObject* child = parent.FindChild(name)) return child;
        for (const auto& child : parent.children())
            if (Engine::GameObject* found = Below(*child, name)) return found;
        return nullptr;
    }
    Engine::GameObject& ButtonOf(const std::string& screen, const std::string& button) {
        Engine::GameObject* object = Below(Require(screen), button);
        if (object == nullptr) throw std::runtime_error(screen + " has no button " + button);
        return *object;
    }
    std::string LabelOf(const std::string& screen, const std::string& button) {
        Engine::GameObject* label = ButtonOf(screen, button).FindChild("label");
        return label ? label->GetComponent<Engine::TextMesh>()->text : std::string("<no label>");
    }
    void Press(const std::string& screen, const std::string& button) {
        TapAt(ScreenOf(ButtonOf(screen, button).transform().position()));
    }
    // From the lobby into a game of nine until its first deal is dealt, then
    // the in-game menu opened over the table.
    void OpenTheMenuOverADealtGameOfNine() {
        Reach("Lobby");
        Tap("new_game");
        Reach("SelectGame");
        Tap("nine");
        ASSERT_TRUE(StepUntil(
            [&] { return Seat(0).Hand().size() == 9 && (State() == "PlayerRun" || State() == "RivalRun"); }, 2000));
        Tap(VantelGame::Names::MenuButton);
        ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::GameMenu); }, 100));
    }
};

TEST_F(Screens, StartUpGoesThroughTheLoadingSceneToTheLobby) {
    Start();
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "LoadingScene");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::ActiveName() == "GameScene"; }, 40));
    Reach("Lobby");
    EXPECT_TRUE(PanelShown(VantelGame::Names::Lobby));
    // Labels come from the language file, not their ids.
    EXPECT_EQ(LabelOf(VantelGame::Names::Lobby, "new_game"), "New game");
    EXPECT_EQ(LabelOf(VantelGame::Names::Lobby, "records"), "Records");
    EXPECT_EQ(LabelOf(VantelGame::Names::Lobby, "exit"), "Exit");
    // The table waits under the lobby's backdrop.
    EXPECT_TRUE(Require("GameplayCover").GetComponent<Engine::SpriteRenderer>()->enabled);
    Screenshot("lobby");
}

TEST_F(Screens, SettingsShowAndChangeTheCardMode) {
    Start(CardMode::Click);
    Reach("Lobby");
    Tap("settings");
    Reach("Settings");
    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::Settings); }, 100));
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "moves"), "Click a card");
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "music"), "Music: off");
    Press(VantelGame::Names::Settings, "moves");
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "moves"), "Double-click a card");
    EXPECT_EQ(app->store().GetInt(StoreKeys::CardDoubleClick, 0), 1);
    Press(VantelGame::Names::Settings, "music");
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "music"), "Music: on");
    Screenshot("settings");
    Press(VantelGame::Names::Settings, "close");
    Reach("Lobby");
}

TEST_F(Screens, RulesOpenFromTheLobbyAndCloseBackToIt) {
    Start();
    Reach("Lobby");
    Tap("rules");
    Reach("Rules");
    const auto* text = Require(VantelGame::Names::Rules).FindChild("Text")->GetComponent<Engine::TextMesh>();
    EXPECT_TRUE(text->enabled);
    // The screen's title says "How to play": the text itself starts with the game.
    EXPECT_EQ(text->text.rfind("The goal", 0), 0u) << text->text.substr(0, 40);
    // What the rules say about the rows is what the table does: hearts (suit 0) on top,
    // spades under them, higher cards to the right, the ace highest.
    auto& field = *Require(VantelGame::Names::Field).GetComponent<VantelViews::FieldController>();
    field.FieldInit(52);
    const auto at = [&](int suit, int meaning) {
        return field.GetPositionCard(*VantelConsole::Card::Create(suit * 13 + meaning, suit, meaning));
    };
    EXPECT_GT(at(0, 5).y, at(1, 5).y);
    EXPECT_GT(at(0, 6).x, at(0, 5).x);
    EXPECT_GT(at(0, 12).x, at(0, 11).x);
    const std::string rules = GameTexts::textRules;
    for (const char* says : {"from the top: hearts, spades, diamonds, clubs",
                             "next higher card of its suit goes on the right", "the ace is the highest", "below zero"})
        EXPECT_NE(rules.find(says), std::string::npos) << says;
    for (const char* never : {"Tap", "at its top", "fewer than 0", "HOW TO PLAY"})
        EXPECT_EQ(rules.find(never), std::string::npos) << never;
    Screenshot("rules");
    Press(VantelGame::Names::Rules, "close");
    Reach("Lobby");
    EXPECT_FALSE(text->enabled);
    Tap("new_game");
    Reach("SelectGame");
    Screenshot("select_game");
}

TEST_F(Screens, TheInGameMenuPausesSwitchesMusicAndLeavesTheTableAfterAskingFirst) {
    Start();
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuOverADealtGameOfNine());
    Frames(30);  // the table dims behind the menu
    Engine::GameObject& menu = Require(VantelGame::Names::GameMenu);
    Engine::GameObject* music = menu.FindChild("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->FindChild("label")->GetComponent<Engine::TextMesh>()->text, "Music: off");
    Screenshot("game_menu");
    TapAt(ScreenOf(music->transform().position()));
    EXPECT_EQ(music->FindChild("label")->GetComponent<Engine::TextMesh>()->text, "Music: on");
    EXPECT_EQ(app->store().GetInt(StoreKeys::Music, 0), 1);

    TapAt(ScreenOf(menu.FindChild("close")->transform().position()));
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(VantelGame::Names::GameMenu); }, 100));
    Frames(40);
    Tap(VantelGame::Names::MenuButton);
    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::GameMenu); }, 100));
    // Leaving asks first and says what it costs; another button takes the question back.
    Engine::GameObject& exit = *menu.FindChild("exit");
    const auto exitLabel = [&] { return exit.FindChild("label")->GetComponent<Engine::TextMesh>()->text; };
    const auto warning = [&] { return menu.FindChild("LeaveWarning")->GetComponent<Engine::TextMesh>()->text; };
    EXPECT_EQ(warning(), "");
    TapAt(ScreenOf(exit.transform().position()));
    Frames(10);
    EXPECT_NE(State(), "Lobby");
    EXPECT_TRUE(PanelShown(VantelGame::Names::GameMenu));
    EXPECT_EQ(exitLabel(), "Leave for good");
    EXPECT_EQ(warning(), "Leaving ends this game for good:\nits stake and your credits at the table are lost.");
    Screenshot("game_menu_leave_asked");
    TapAt(ScreenOf(music->transform().position()));
    EXPECT_EQ(exitLabel(), "Leave the table");
    EXPECT_EQ(warning(), "");
    TapAt(ScreenOf(exit.transform().position()));
    TapAt(ScreenOf(exit.transform().position()));
    Reach("Lobby");
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame, "x"), "") << "a table left by the menu is not resumed";
}

// The lobby's first button says what it does: "Continue" while a game is stored (its press
// resumes that game), "New game" otherwise.
TEST_F(Screens, TheLobbyOffersToContinueAStoredGame) {
    Start();
    Reach("Lobby");
    EXPECT_EQ(LabelOf(VantelGame::Names::Lobby, "new_game"), "New game");
    Tap("new_game");
    Reach("SelectGame");
    Tap("seven");
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" || State() == "RivalRun"; }, 3000));
    Frames(60);
    Reopen(dataDir);  // the window closed and opened again
    Start();
    Reach("Lobby");
    EXPECT_EQ(LabelOf(VantelGame::Names::Lobby, "new_game"), "Continue");
    Screenshot("lobby_continue");
    Tap("new_game");
    EXPECT_TRUE(StepUntilState("Sync", 200)) << "the stored game is resumed; state " << State();
}

// While a game is stored the lobby offers both: "Continue" resumes it, "New game" opens the
// chooser with the stored game's variant marked. A variant chosen there asks first; the second
// press ends the stored game (its stake and table credits are lost) and starts a fresh one.
TEST_F(Screens, ANewGameCanBeStartedWhileOneIsStoredAfterTheChooserAsks) {
    using VantelAccount::PlayerAccount;
    namespace N = VantelGame::Names;
    auto storedMark = [&](const char* tile) {
        return ButtonOf(N::SelectGame, tile).FindChild("Stored")->GetComponent<Engine::TextMesh>()->text;
    };
    auto warning = [&] { return Require(N::SelectGame).FindChild("Warning")->GetComponent<Engine::TextMesh>()->text; };
    Start();
    Reach("Lobby");
    EXPECT_FALSE(ButtonOf(N::Lobby, "fresh_game").activeInHierarchy()) << "no game is stored yet";
    Tap("new_game");
    Reach("SelectGame");
    EXPECT_EQ(storedMark("seven") + storedMark("nine"), "");
    Tap("nine");
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" || State() == "RivalRun"; }, 3000));
    Frames(60);
    const std::string storedGame = app->store().GetString(StoreKeys::SyncGame);
    const PlayerAccount storedAccount(app->store().GetString(StoreKeys::SyncAccount));
    ASSERT_FALSE(storedGame.empty());

    Reopen(dataDir);
    Start();
    Reach("Lobby");
    EXPECT_EQ(LabelOf(N::Lobby, "new_game"), "Continue");
    ASSERT_TRUE(ButtonOf(N::Lobby, "fresh_game").activeInHierarchy());
    EXPECT_EQ(LabelOf(N::Lobby, "fresh_game"), "New game");
    EXPECT_GT(ButtonOf(N::Lobby, "fresh_game").transform().position().y,
              ButtonOf(N::Lobby, "records").transform().position().y + 0.9f)
        << "the rows close up so that the two buttons do not overlap the others";
    Screenshot("lobby_continue_or_new");
    Tap("fresh_game");
    Reach("SelectGame");
    EXPECT_EQ(storedMark("nine"), "Saved game");
    EXPECT_EQ(storedMark("seven"), "");
    EXPECT_EQ(warning(), "");

    Tap("seven");
    Frames(40);
    EXPECT_EQ(State(), "SelectGame") << "the first press only asks";
    EXPECT_EQ(warning().rfind("A new game ends the saved one for good", 0), 0u) << warning();
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame), storedGame) << "nothing is lost before the second press";
    Screenshot("select_game_marked_asking");

    Tap("seven");
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" || State() == "RivalRun"; }, 3000)) << State();
    const std::string freshGame = app->store().GetString(StoreKeys::SyncGame);
    ASSERT_NE(freshGame, storedGame);
    EXPECT_EQ(VantelConsole::VantelManager(freshGame).NameGame(), "seven") << "a fresh game of the chosen variant";
    // The account left behind is the stored game's: what was at the table does not come back.
    EXPECT_EQ(PlayerAccount(app->store().GetString(StoreKeys::AccountData)).CreditTotal(), storedAccount.CreditTotal());

    // The fresh game is the one "Continue" resumes.
    Frames(60);
    Reopen(dataDir);
    Start();
    Reach("Lobby");
    Tap("new_game");
    EXPECT_TRUE(StepUntilState("Sync", 200)) << "the fresh game is resumed; state " << State();
    EXPECT_EQ(VantelConsole::VantelManager(app->store().GetString(StoreKeys::SyncGame)).NameGame(), "seven");
}

TEST_F(Screens, TheInGameMenuSwitchesTheCardInputModeWithoutLeavingTheTable) {
    Start(CardMode::Click);
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuOverADealtGameOfNine());
    Engine::GameObject& moves = *Require(VantelGame::Names::GameMenu).FindChild("moves");
    const auto label = [&] { return moves.FindChild("label")->GetComponent<Engine::TextMesh>()->text; };
    EXPECT_EQ(label(), "Click a card");
    const char* steps[] = {"Double-click a card", "Drag a card to the table", "Click a card"};
    for (const char* expected : steps) {
        TapAt(ScreenOf(moves.transform().position()));
        EXPECT_EQ(label(), expected);
    }
    TapAt(ScreenOf(moves.transform().position()));
    EXPECT_EQ(app->store().GetInt(StoreKeys::CardDoubleClick, 0), 1) << "stored as the settings store it";
    EXPECT_EQ(app->store().GetInt(StoreKeys::CardClick, 0), -1);
    Screenshot("game_menu_moves");
    TapAt(ScreenOf(Require(VantelGame::Names::GameMenu).FindChild("close")->transform().position()));
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(VantelGame::Names::GameMenu); }, 100));
    EXPECT_NE(State(), "Lobby") << "the game goes on";
}

}  // namespace
}  // namespace GameTesting
