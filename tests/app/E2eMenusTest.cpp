// The program from its start to the lobby, and every menu path of the game
// from the lobby and back, driven by pointer taps on the buttons a player
// sees and by keys (Escape is the back key; arrows and Enter move and use
// the keyboard focus). A screenshot of every screen goes to screens/.

#include <algorithm>
#include <ostream>
#include <string>

#include "E2eSupport.h"
#include "tests/support/ScopedLocale.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Device.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "logic/VantelController.h"
#include "model/VantelManager.h"
#include "motion/KeyboardFocus.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"
#include "views/PlayerNameEditor.h"
#include "views/RecordsController.h"
#include "views/StatisticPlayer.h"
#include "views/TopScoreController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

// Drives the program through its menus as a player would and checks after each step which state
// the game is in, which panel is shown and what has been written to the key-value store. The tests
// start in the lobby, apart from the one that watches the loading scene; a step presses a button
// or a key, then waits for the new state and panel before it touches anything there. What has to
// survive a restart is checked by Restart() followed by Launch(), reading the screens again
// afterwards. The fixture adds reading a label's text and steering the keyboard focus, and its two
// derived fixtures repeat one walk per game variant and per screen size.
class Menus : public E2eTest {
protected:
    void ToLobby() {
        // Click mode is the known starting point that the settings test counts on when it expects
        // "Click a card" before its first press.
        Start(CardMode::Click);
        // ASSERT_TRUE needs a function returning void and leaves just that function when it fails,
        // so the calling test still goes on to its next line.
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby; state " << State();
    }

    // Returns the text of the object itself or, failing that, of the first direct child that has a
    // TextMesh. Deeper descendants are not searched. With no mesh found the result is an empty
    // string, so a comparison with a real label fails instead of crashing.
    std::string Text(const std::string& screen, const std::string& object) const {
        auto* mesh = ButtonOf(screen, object).GetComponent<Engine::TextMesh>();
        if (mesh == nullptr) {
            for (const auto& child : ButtonOf(screen, object).children())
                if ((mesh = child->GetComponent<Engine::TextMesh>()) != nullptr) break;
        }
        return mesh ? mesh->text : std::string();
    }

    // Throws instead of asserting because ASSERT macros cannot be used in a function that returns
    // a value. GoogleTest reports the exception as a failure of the running test.
    VantelMotion::KeyboardFocus& Focus() const {
        auto* focus = app->scene()->FindObjectOfType<VantelMotion::KeyboardFocus>();
        if (focus == nullptr) throw std::runtime_error("no keyboard focus in the scene");
        return *focus;
    }

    // Arrow presses until the focus is on `name`: down, up, left, right, four of each at most.
    bool FocusOn(const std::string& name) {
        // The order matters to the callers: Down is tried first, and the index i / 4 picks the
        // arrow, so i = 0 to 3 press Down, i = 5 gives 5 / 4 = 1 and presses Up, and i = 12 to 15
        // press Right.
        const Engine::Key arrows[] = {Engine::Key::Down, Engine::Key::Up, Engine::Key::Left, Engine::Key::Right};
        for (int i = 0; i < 16; ++i) {
            VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
            // The focus is looked at before each press, so a focus already on the wanted button
            // costs no key at all, and the walk stops on the button instead of running past it.
            if (focused != nullptr && focused->gameObject().name == name) return true;
            Key(arrows[i / 4]);
        }
        // The loop checks before it presses, so the result of the sixteenth press is still unseen
        // when it ends; this last look covers it.
        VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
        return focused != nullptr && focused->gameObject().name == name;
    }
};

TEST_F(Menus, TheProgramStartsOnTheLoadingSceneAndOpensTheLobby) {
    Start(CardMode::Click);
    // One frame is enough for the loading scene to exist but leaves the program still on it. It
    // has to be looked for before the wait for the lobby, since by then it is gone.
    Frames(1);
    ASSERT_NE(Find("LoadingScene"), nullptr) << "the program starts on the loading scene";
    Shot("01_loading");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby; state " << State();
    EXPECT_EQ(Find("LoadingScene"), nullptr) << "the loading scene made way for the game scene";
    for (const char* button : {"new_game", "records", "rules", "settings", "exit"})
        EXPECT_TRUE(ButtonOf(N::Lobby, button).activeInHierarchy()) << button;
    Shot("02_lobby");
}

TEST_F(Menus, RulesCloseToTheScreenTheyWereOpenedFromAndTheSelectionsBackButtonToTheLobby) {
    ToLobby();
    Press(N::Lobby, "rules");
    ASSERT_TRUE(WaitForScreen("Rules", N::Rules)) << "state " << State();
    auto* rules = ButtonOf(N::Rules, "Text").GetComponent<Engine::TextMesh>();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->enabled);
    // The searched word comes from the English rules text, so this line depends on the program
    // running in English.
    EXPECT_NE(rules->text.find("Seven"), std::string::npos) << "the rules text is shown: " << rules->text;
    Shot("03_rules");

    // Opened from the lobby, the rules close back onto it (and no game is started).
    Key(Engine::BackKey);
    // The same key on the same screen leads to two places in this test: here to the lobby, and
    // further down, when the rules were opened by "help", to the game selection. Both ways are
    // needed to show that the rules remember where they came from.
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "rules close to the lobby; state " << State();
    EXPECT_FALSE(PanelShown(N::Rules));
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Shot("04_select_game");

    // Help on the selection opens the rules again; Escape closes them.
    Press(N::SelectGame, "help");
    ASSERT_TRUE(WaitForScreen("Rules", N::Rules)) << "state " << State();
    Key(Engine::BackKey);
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();

    Press(N::SelectGame, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    // And the back key leaves the selection too.
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Key(Engine::BackKey);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
}

TEST_F(Menus, SettingsSwitchTheMusicAndStepThroughTheThreeCardModes) {
    ToLobby();
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    // The store is read beside the labels throughout, so a label that changes without being saved,
    // or a saved value that is not shown, fails the test.
    Engine::KeyValueStore& store = app->store();
    EXPECT_EQ(Text(N::Settings, "music"), "Music: off");
    EXPECT_EQ(Text(N::Settings, "moves"), "Click a card");
    Shot("05_settings");

    Press(N::Settings, "music");
    Frames(4);
    // The switch is stored as 1 for on and -1 for off, not as 1 and 0. The second press below
    // checks the -1 that the first one replaced.
    EXPECT_EQ(store.GetInt(StoreKeys::Music), 1);
    EXPECT_EQ(Text(N::Settings, "music"), "Music: on");
    Press(N::Settings, "music");
    Frames(4);
    EXPECT_EQ(store.GetInt(StoreKeys::Music), -1);
    EXPECT_EQ(Text(N::Settings, "music"), "Music: off");

    struct Mode {
        const char* text;
        int click, doubleClick, moves;
    };
    // The rows are in the order the button steps through, starting after the mode set by
    // ToLobby(). The first press therefore gives double click, the second drag, and the third is
    // back at click. In each row one of the three keys holds 1 and the other two hold -1, so a
    // step has to clear the old mode as well as set the new one.
    const Mode cycle[] = {
        {"Double-click a card", -1, 1, -1}, {"Drag a card to the table", -1, -1, 1}, {"Click a card", 1, -1, -1}};
    for (const Mode& mode : cycle) {
        Press(N::Settings, "moves");
        Frames(4);
        EXPECT_EQ(Text(N::Settings, "moves"), mode.text);
        EXPECT_EQ(store.GetInt(StoreKeys::CardClick), mode.click) << mode.text;
        EXPECT_EQ(store.GetInt(StoreKeys::CardDoubleClick), mode.doubleClick) << mode.text;
        EXPECT_EQ(store.GetInt(StoreKeys::CardMoves), mode.moves) << mode.text;
        // The text is compared as a std::string because == on two const char pointers would
        // compare addresses.
        if (std::string(mode.text) == "Drag a card to the table") Shot("06_settings_move_mode");
    }

    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "settings close to the lobby; state " << State();
    EXPECT_FALSE(PanelShown(N::Settings));

    // The same screen by keyboard: arrows to the settings button, Enter; Escape back.
    ASSERT_TRUE(FocusOn("settings")) << "the keyboard focus never reached the settings button";
    Shot("07_lobby_keyboard_focus");
    Key(Engine::Key::Return);
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "Enter on the focused button; state " << State();
    Key(Engine::BackKey);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "Escape leaves the settings; state " << State();
}

// The robots' level on the settings screen: each press steps it and stores
// it; after a restart the screen shows it and the next game plays at it.
TEST_F(Menus, TheRobotsLevelIsSetOnTheSettingsScreenAndKeptAfterARestart) {
    ToLobby();
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    Engine::KeyValueStore& store = app->store();
    EXPECT_EQ(Text(N::Settings, "level"), "Robots: Relaxed");
    const struct {
        const char* text;
        int stored;
    } cycle[] = {{"Robots: Sharp", 1}, {"Robots: Master", 2}};
    for (const auto& step : cycle) {
        Press(N::Settings, "level");
        Frames(4);
        EXPECT_EQ(Text(N::Settings, "level"), step.text);
        EXPECT_EQ(store.GetInt(StoreKeys::RobotLevel), step.stored) << step.text;
    }
    Shot("06_settings_robots_master");
    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();

    Restart();
    // Launch() is called without a card mode or any other setting, so the level seen from here on
    // has to come from what was stored before the restart.
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby after the restart; state " << State();
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    EXPECT_EQ(Text(N::Settings, "level"), "Robots: Master");
    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, "seven");
    // The controller has no manager until a game is set up, so the pointer is waited for before
    // the level is read through it.
    ASSERT_TRUE(StepUntil([&] { return Controller().Manager() != nullptr; }, 600)) << "state " << State();
    // Checks the running game and not the settings label: the stored level has to reach the
    // manager that the robots play under.
    EXPECT_EQ(Controller().Manager()->Level(), VantelConsole::RobotLevel::Master);
}

// The language: chosen on the settings screen, the texts change at once and
// stay after a restart and after the resume of an interrupted game.
TEST_F(Menus, TheLanguageChosenInTheSettingsChangesTheTextsAtOnceAndIsKeptAfterARestartAndAResume) {
    // The label for the system's language depends on the locale, so it is fixed before the program
    // starts. As a local of the test the object lives until the test ends and so covers both
    // restarts as well.
    TestSupport::ScopedLocale locale("C");
    ToLobby();
    EXPECT_EQ(Text(N::Lobby, "new_game"), "New game");
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    EXPECT_EQ(Text(N::Settings, "language"), "English (system)");
    // Each pair holds the stored word and the label shown for it. The first press leaves the
    // system setting for an explicit English, the second goes on to German, which the rest of the
    // test then expects everywhere.
    const char* steps[][2] = {{"english", "English"}, {"german", "Deutsch"}};
    for (const auto& [stored, shown] : steps) {
        Press(N::Settings, "language");
        Frames(4);
        EXPECT_EQ(app->store().GetString(StoreKeys::Language), stored);
        EXPECT_EQ(Text(N::Settings, "language"), shown);
    }
    EXPECT_EQ(Text(N::Settings, "close"), "Zurück") << "the screen's own labels change at once";
    // rfind with position 0 can match just at the start of the string, so a result of 0 means the
    // label begins with "Musik: ". What follows, the on or off word, is left open.
    EXPECT_EQ(Text(N::Settings, "music").rfind("Musik: ", 0), 0u) << "and the texts the screen sets";
    Shot("07_settings_german");
    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    EXPECT_EQ(Text(N::Lobby, "new_game"), "Neues Spiel");

    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby after the restart; state " << State();
    EXPECT_EQ(Text(N::Lobby, "new_game"), "Neues Spiel");
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, "seven");
    ASSERT_TRUE(
        StepUntil([&] { return State() == "PlayerRun" && !app->store().GetString(StoreKeys::SyncGame).empty(); }, 3000))
        << "no stored game; state " << State();

    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    // The button keeps its object name "new_game" while its label changes to the German for
    // "continue", so the tests find it by the same name in both cases. Pressing it now goes
    // straight to the table without the game selection.
    EXPECT_EQ(Text(N::Lobby, "new_game"), "Weiter") << "the stored game is offered";
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" || State() == "RivalRun"; }, 1200)) << State();
    // The in-game menu has not been opened at this point; its label is read all the same, which
    // shows that the texts of a resumed table are translated too.
    EXPECT_EQ(Text(N::GameMenu, "exit"), "Tisch verlassen") << "the resumed table speaks German";
    Shot("16_table_resumed_german");
}

// The game selection leads to each variant's table; the in-game menu leads
// back to the lobby, and its restart deals the same variant again.
class MenusToTable : public Menus, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenusToTable, TheChosenVariantIsDealtAndTheInGameMenuLeadsBackToTheLobby) {
    // The parameter serves three times: as the name of the tile to press, as the name the manager
    // must report, and as the ending of the screenshot names.
    const std::string variant = GetParam();
    // The deck is shared among four seats: 52 / 4 gives 13 cards each in "seven", and 36 / 4 gives
    // 9 in "nine".
    const int deckSize = variant == "seven" ? 52 : 36;
    // A first game: the first-deal hint has not been seen yet.
    Start(CardMode::Click, true);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby; state " << State();
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, variant);
    ASSERT_TRUE(StepUntil([&] { return Seat(0).Hand().size() == std::size_t(deckSize / 4); }, 1200))
        << "no deal; state " << State();
    ASSERT_NE(Controller().Manager(), nullptr);
    EXPECT_EQ(Controller().Manager()->NameGame(), variant);
    ASSERT_TRUE(StepUntil([&] { return Require(N::TutorialHint).activeInHierarchy(); }, 300))
        << "the first deal shows the hint";
    Frames(40);
    Shot("08_table_" + variant);

    Press(Require(N::MenuButton));
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 300)) << "no in-game menu";
    Shot("09_game_menu_" + variant);
    Press(N::GameMenu, "restart");
    // Either state proves that the restart has begun, since the game may already have moved on
    // from the first to the second when it is looked at.
    ASSERT_TRUE(StepUntil([&] { return State() == "StartGame" || State() == "StartTournament"; }, 300))
        << "restart; state " << State();
    ASSERT_TRUE(
        StepUntil([&] { return Seat(0).Hand().size() == std::size_t(deckSize / 4) && State() != "StartGame"; }, 1200))
        << "no deal after the restart; state " << State();
    EXPECT_EQ(Controller().Manager()->NameGame(), variant) << "the restart deals the same variant";

    Frames(20);
    Press(Require(N::MenuButton));
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 300)) << "no in-game menu";
    Press(N::GameMenu, "exit");
    // The frames let the first press take effect; without them the state would be compared before
    // the game had a chance to leave, and the check would prove nothing.
    Frames(2);
    EXPECT_NE(State(), "Lobby") << "leaving asks first";
    Press(N::GameMenu, "exit");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby))
        << "the menu's exit, pressed again, leads to the lobby; state " << State();
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame), "") << "leaving the table ends the stored game";
}

// The lambda turns the parameter into the last part of the test's name. GoogleTest allows letters,
// digits and underscores there, and both variants keep to that.
INSTANTIATE_TEST_SUITE_P(Variants, MenusToTable, ::testing::Values("seven", "nine"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The table by keyboard alone: Escape opens and closes the in-game menu, the
// arrows bring the focus onto a bright card of the hand, Enter lays it.
TEST_F(Menus, TheTableIsPlayedByKeyboard) {
    ToLobby();
    ASSERT_TRUE(FocusOn("new_game"));
    Key(Engine::Key::Return);
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    ASSERT_TRUE(FocusOn("seven")) << "the focus never reached the seven tile";
    Key(Engine::Key::Return);
    ASSERT_TRUE(StepUntil([&] { return Seat(0).Hand().size() == 13u; }, 1200)) << "no deal; state " << State();

    // A full hand does not yet mean that play has begun, so the menu is tried after one of the two
    // turn states is reached.
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" || State() == "RivalRun"; }, 600)) << State();
    Key(Engine::BackKey);
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 200)) << "Escape opens the in-game menu";
    Key(Engine::BackKey);
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(N::GameMenu); }, 200)) << "and Escape closes it again";

    int laid = 0;
    // The callback both watches and plays. It returns false to be called again, whether it found
    // nothing to do or has just laid a card, and true once two cards are laid. The turn, the
    // active seat and the busy flag are checked first so that no key is sent while the hand cannot
    // be played.
    const bool played = StepUntil(
        [&] {
            if (laid >= 2) return true;
            if (State() != "PlayerRun" || !Seat(0).IsActivePlayer || Seat(0).IsBusy) return false;
            const std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
            if (cards.empty()) return false;
            // The size is taken before any key is pressed, as it sets how far the arrows may walk
            // and what the hand must shrink to.
            const std::size_t before = Seat(0).Hand().size();
            // To the leftmost card, then right until a bright card has the focus.
            const auto onPlayable = [&] {
                VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
                // The focus is known as a button and a playable card as a CardOrvia, two different
                // components. They are compared by the game object that carries them.
                return focused != nullptr && std::any_of(cards.begin(), cards.end(), [&](VantelViews::CardOrvia* card) {
                           return &card->gameObject() == &focused->gameObject();
                       });
            };
            // With 13 cards this presses Left 14 times, one more than the hand holds, which is
            // enough to cross it from wherever the focus stands.
            for (std::size_t i = 0; i <= before; ++i) Key(Engine::Key::Left);
            // Stops at the first playable card, so the number of presses depends on the hand. The
            // bound keeps the loop finite when no such card is reached.
            for (std::size_t i = 0; i < before && !onPlayable(); ++i) Key(Engine::Key::Right);
            // EXPECT is used in this callback because it returns a bool, where an ASSERT would not
            // compile.
            EXPECT_TRUE(onPlayable()) << "the arrows never brought the focus onto a bright card";
            if (laid == 0) Shot("15_table_keyboard_focus");
            Key(Engine::Key::Return);
            // Exactly one card fewer within 30 steps: the nested wait sees the card leave the hand
            // before the outer one looks at the state again.
            EXPECT_TRUE(StepUntil([&] { return Seat(0).Hand().size() == before - 1; }, 30))
                << "Enter on the focused bright card lays it";
            ++laid;
            return false;
        },
        20000);
    EXPECT_TRUE(played) << "laid " << laid << " cards by keyboard; state " << State();
}

// Records: the name editor on the first visit (typing, done, cancel), the
// top-score table and back, the statistics on the next visit.
TEST_F(Menus, RecordsNameEditorTopScoreAndBack) {
    ToLobby();
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    auto* records = app->scene()->FindObjectOfType<VantelViews::RecordsController>(true);
    ASSERT_NE(records, nullptr);
    // The editor and the statistics are fetched once and used to the end of the test, also after
    // the records screen has been left and opened again. That works because the program is not
    // restarted in between.
    VantelViews::PlayerNameEditor* editor = records->nameEditor.Get();
    VantelViews::StatisticPlayer* statistics = records->statisticPlayer.Get();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(StepUntil([&] { return editor->IsShow(); }, 60)) << "with no name stored the editor opens";
    EXPECT_FALSE(statistics->IsShow()) << "and the statistics stay hidden";
    Shot("10_records_name_editor");

    // Typing: a tap on the field opens the text entry; the field follows, filtered.
    ASSERT_NE(editor->buttonNameEdit.Get(), nullptr);
    Press(editor->buttonNameEdit->gameObject());
    ASSERT_NE(Engine::TextEntry::Current(), nullptr) << "a tap on the field opens the text entry";
    Type("Ann Lee");
    Frames(2);
    // The space typed between the two words is dropped, so "Ann Lee" arrives as "AnnLee".
    EXPECT_EQ(editor->meshEdit->text, "AnnLee") << "letters and digits only";
    Shot("11_name_editor_typing");

    // Cancel: Escape closes the entry, nothing is stored, the state stays.
    Key(Engine::Key::Escape);
    Frames(4);
    // An entry counts as closed in two ways: there is no current one, or the current one is marked
    // done. The null check comes first so that done() is not called through a null pointer.
    EXPECT_EQ(Engine::TextEntry::Current() == nullptr || Engine::TextEntry::Current()->done(), true);
    EXPECT_EQ(app->store().GetString(StoreKeys::MyName), "") << "a cancelled name is not stored";
    // The key that closes the entry would otherwise lead back to the lobby, so an unchanged state
    // shows that the entry kept it to itself.
    EXPECT_EQ(State(), "Records") << "Escape in the text entry is not the screen's back key";

    // Done: Enter stores the typed name.
    Press(editor->buttonNameEdit->gameObject());
    ASSERT_NE(Engine::TextEntry::Current(), nullptr);
    // Cancelling kept the name from the store but left it in the field, and the new entry starts
    // from there.
    EXPECT_EQ(Engine::TextEntry::Current()->text(), "AnnLee") << "the entry opens with the field's text";
    Type("7#x|");
    Frames(2);
    Key(Engine::Key::Return);
    Frames(6);
    // The four typed characters are added to "AnnLee"; '#' and '|' are filtered out, which leaves
    // "AnnLee7x".
    EXPECT_EQ(app->store().GetString(StoreKeys::MyName), "AnnLee7x") << "Enter stores the filtered name";
    EXPECT_EQ(State(), "Records");
    Shot("12_name_done");

    // The top-score table and back.
    Engine::GameObject* global = nullptr;
    // Empty references in the list are skipped before their name is read. If the button is missing
    // the pointer stays null and the assertion below names the cause.
    for (const auto& button : records->buttons)
        if (button && button->gameObject().name == "global") global = &button->gameObject();
    ASSERT_NE(global, nullptr) << "the records screen has no 'global' button";
    Press(*global);
    ASSERT_TRUE(WaitForScreen("TopScore", N::TopScore)) << "state " << State();
    Shot("13_top_score");
    auto* top = app->scene()->FindObjectOfType<VantelViews::TopScoreController>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->buttonClose.Get(), nullptr);
    Press(top->buttonClose->gameObject());
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "the table closes to the records; state " << State();
    // The first visit opened the editor because no name was stored. Now there is one, so coming
    // back to the same screen has to bring up the other panel.
    EXPECT_TRUE(StepUntil([&] { return statistics->IsShow(); }, 60)) << "back from the table the statistics show";
    EXPECT_FALSE(editor->IsShow()) << "the name editor and the statistics stand in one place: not both at once";
    Shot("14_records_statistics");

    Key(Engine::BackKey);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "Escape leaves the records; state " << State();

    // The next visit, with a name stored, shows the statistics at once.
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    // No waiting here, unlike after the top-score table: the statistics must already be up when
    // the screen is reached.
    EXPECT_TRUE(statistics->IsShow());
    EXPECT_FALSE(editor->IsShow());
    ASSERT_NE(statistics->buttonClose.Get(), nullptr);
    // Two different close buttons are pressed in turn. This one belongs to the statistics and
    // leaves the state at Records; the one named "close" on the screen itself leads to the lobby.
    Press(statistics->buttonClose->gameObject());
    EXPECT_TRUE(StepUntil([&] { return !statistics->IsShow(); }, 60)) << "the statistics' close closes them";
    EXPECT_EQ(State(), "Records") << "and stays on the records screen";
    Press(N::Records, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "the records' back leads to the lobby; state " << State();
}

// Other screen shapes: a full-HD screen and a wide phone. Every screen is
// reached by its buttons, every button pressed is on screen and not covered.
struct ScreenShape {
    // Goes into the test names and the screenshot names, so it has to differ from shape to shape.
    const char* name;
    int width, height;
};

// GoogleTest finds this function through the type of its argument, so it must stay in the same
// namespace as ScreenShape. Without it a failure message would print the struct as raw bytes.
void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.name; }

class MenusOnScreenShapes : public Menus, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(MenusOnScreenShapes, EveryScreenIsReachedAndItsButtonsAreOnScreen) {
    const ScreenShape shape = GetParam();
    const std::string suffix = std::string("_") + shape.name;
    // The size has to be set before Start(), so that the screens are laid out for it from the
    // beginning.
    RestartAtSize(shape.width, shape.height);
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Shot("40_lobby" + suffix);
    Press(N::Lobby, "rules");
    ASSERT_TRUE(WaitForScreen("Rules", N::Rules)) << "state " << State();
    Shot("41_rules" + suffix);
    Press(N::Rules, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Shot("42_select_game" + suffix);
    Press(N::SelectGame, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    Shot("43_settings" + suffix);
    Press(N::Settings, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    Press(N::Lobby, "records");
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    Shot("44_records" + suffix);
    Press(N::Records, "global");
    ASSERT_TRUE(WaitForScreen("TopScore", N::TopScore)) << "state " << State();
    auto* top = app->scene()->FindObjectOfType<VantelViews::TopScoreController>();
    ASSERT_NE(top, nullptr);
    Press(top->buttonClose->gameObject());
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    Press(N::Records, "close");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();

    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, "seven");
    // The deal is over for the seat when it holds 13 cards and is no longer busy. The 60 frames
    // after it give the table time to come to rest before positions are read.
    ASSERT_TRUE(StepUntil([&] { return Seat(0).Hand().size() == 13u && !Seat(0).IsBusy; }, 1200))
        << "no deal; state " << State();
    Frames(60);
    // Every seat's cards and labels lie on screen.
    for (int seat = 0; seat < 4; ++seat) {
        // The returned point is not used: ScreenOf is called here for its check of the position,
        // as it is for the labels and the bank below.
        for (VantelViews::CardOrvia* card : Seat(seat).Hand()) ScreenOf(card->transform().position());
        for (const char* label : {"Name", "Credits"})
            ScreenOf(Seat(seat).gameObject().FindChild(label)->transform().position());
    }
    ScreenOf(Require(N::Bank).transform().position());
    Shot("45_table" + suffix);
    Press(Require(N::MenuButton));
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 300)) << "no in-game menu";
    // Two presses are needed because the first one just asks whether to leave.
    Press(N::GameMenu, "exit");
    Press(N::GameMenu, "exit");
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenusOnScreenShapes,
                         ::testing::Values(ScreenShape{"1920x1080", 1920, 1080}, ScreenShape{"2400x1080", 2400, 1080},
                                           ScreenShape{"1024x768", 1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenShape>& param) {
                             // Gives names such as "s1920x1080" at the end of the test's full
                             // name.
                             return std::string("s") + param.param.name;
                         });

}  // namespace
}  // namespace GameTesting
