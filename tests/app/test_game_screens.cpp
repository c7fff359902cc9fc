// The screens around the table, reached by pointer: start-up to the lobby,
// settings, rules, the selection screen and the in-game menu.

#include <string>

#include "GameTestSupport.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

// Drives the game's menus by pointer and checks what the player would see. The tests start the
// application, move between named states by tapping buttons, and compare panels, label texts and
// stored settings with what is expected. ButtonOf narrows a button lookup to one screen, and
// LabelOf and Press build on it; Tap takes just a button name, for names that need no screen. A
// state change and the appearance of its panel are separate conditions, so several tests wait for
// the panel before pressing anything on it.
class Screens : public GameTest {
protected:
    // A button of one screen (several screens have a "close" or a "music").
    Engine::GameObject& ButtonOf(const std::string& screen, const std::string& button) {
        Engine::GameObject* object = Require(screen).FindChild(button);
        // The return type is a reference, so a missing button has to end the test here, with the
        // screen and button named in the message.
        if (object == nullptr) throw std::runtime_error(screen + " has no button " + button);
        return *object;
    }
    std::string LabelOf(const std::string& screen, const std::string& button) {
        Engine::GameObject* label = ButtonOf(screen, button).FindChild("label");
        // A button without a label yields a marker text, so the comparison in the test fails
        // readably and no null pointer is followed.
        return label ? label->GetComponent<Engine::TextMesh>()->text : std::string("<no label>");
    }
    void Press(const std::string& screen, const std::string& button) {
        // The tap lands on the button's position on screen, so the press takes the pointer's route
        // and not a direct call to the button's handler.
        TapAt(ScreenOf(ButtonOf(screen, button).transform().position()));
    }
};

TEST_F(Screens, StartUpGoesThroughTheLoadingSceneToTheLobby) {
    Start();
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "LoadingScene");
    // The scene is switched during stepping, so the table's scene is awaited before any of its
    // objects are looked up.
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
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "moves"), "Cards: click");
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "music"), "Music: off");
    Press(VantelGame::Names::Settings, "moves");
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "moves"), "Cards: double click");
    // The fallback 0 differs from the expected 1, so this passes only if the press really wrote
    // the setting to the store.
    EXPECT_EQ(app->store().GetInt(StoreKeys::CardDoubleClick, 0), 1);
    Press(VantelGame::Names::Settings, "music");
    EXPECT_EQ(LabelOf(VantelGame::Names::Settings, "music"), "Music: on");
    Screenshot("settings");
    Press(VantelGame::Names::Settings, "close");
    Reach("Lobby");
}

TEST_F(Screens, RulesOpenFromTheLobbyAndCloseToTheSelection) {
    Start();
    Reach("Lobby");
    Tap("rules");
    Reach("Rules");
    // The pointer is kept across the closing of the screen and read again below: closing has to
    // disable the text while its object stays alive.
    const auto* text = Require(VantelGame::Names::Rules).FindChild("Text")->GetComponent<Engine::TextMesh>();
    EXPECT_TRUE(text->enabled);
    // Searching backwards from position 0 can match only at the start, which makes this a "begins
    // with" test; a failure prints the first 40 characters.
    EXPECT_EQ(text->text.rfind("HOW TO PLAY", 0), 0u) << text->text.substr(0, 40);
    Screenshot("rules");
    Press(VantelGame::Names::Rules, "close");
    Reach("SelectGame");
    EXPECT_FALSE(text->enabled);
    Screenshot("select_game");
}

TEST_F(Screens, TheInGameMenuPausesSwitchesMusicAndLeavesTheTable) {
    Start();
    Reach("Lobby");
    Tap("new_game");
    Reach("SelectGame");
    Tap("nine");
    // A full hand of nine and a running turn together mean the deal is done. Either side may be
    // the first to move, so both turn states count.
    ASSERT_TRUE(StepUntil([&] { return Seat(0).Hand().size() == 9 && (State() == "PlayerRun" || State() == "RivalRun"); },
                          2000));
    Tap(VantelGame::Names::MenuButton);
    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::GameMenu); }, 100));
    Frames(30);  // the table dims behind the menu
    Engine::GameObject& menu = Require(VantelGame::Names::GameMenu);
    Engine::GameObject* music = menu.FindChild("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->FindChild("label")->GetComponent<Engine::TextMesh>()->text, "Music: off");
    Screenshot("game_menu");
    TapAt(ScreenOf(music->transform().position()));
    // The label is read again from the same object, so it must change in place while the menu
    // stays open.
    EXPECT_EQ(music->FindChild("label")->GetComponent<Engine::TextMesh>()->text, "Music: on");
    EXPECT_EQ(app->store().GetInt(StoreKeys::Music, 0), 1);

    TapAt(ScreenOf(menu.FindChild("close")->transform().position()));
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(VantelGame::Names::GameMenu); }, 100));
    Frames(40);
    Tap(VantelGame::Names::MenuButton);
    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::GameMenu); }, 100));
    TapAt(ScreenOf(menu.FindChild("exit")->transform().position()));
    Reach("Lobby");
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame, "x"), "") << "a table left by the menu is not resumed";
}

}  // namespace
}  // namespace GameTesting
