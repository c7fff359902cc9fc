// A whole game to its credits table and back to the lobby, the records screen
// with the player's statistics, the name editor and the top-score table.

#include <string>

#include "GameTestSupport.h"
#include "account/PlayerAccount.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Device.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

// Walks the running game by pointer taps and stepped frames, then compares the texts the player
// reads with the values the tests put in the store or read back from it. The fixture's helpers
// turn a screen and child name into a tap, a label text or a check that a panel has arrived, and
// the tests chain them from the lobby onwards. The store is the state shared with the game. A name
// has to be written before the records screen is opened, because it decides whether the statistics
// or the name editor comes up there.
class Records : public GameTest {
protected:
    // Throws with both names when the child is absent, so callers can use the reference without a
    // null check.
    Engine::GameObject& Child(const std::string& parent, const std::string& child) {
        Engine::GameObject* object = Require(parent).FindChild(child);
        if (object == nullptr) throw std::runtime_error(parent + " has no child " + child);
        return *object;
    }
    // The object must carry the TextMesh itself; for the name field that is its child "label", so
    // callers pass the label and not the field.
    std::string TextOf(Engine::GameObject& object) { return object.GetComponent<Engine::TextMesh>()->text; }
    // Finds the button through its screen because names such as "close" occur on more than one,
    // then taps the pixel its world position maps to.
    void Press(const std::string& screen, const std::string& button) {
        TapAt(ScreenOf(Child(screen, button).transform().position()));
    }
    // A panel counts as shown once it sits on its marker, within 0.001 in x and y; z is ignored.
    // Panel and marker share a parent, which is what makes their local positions comparable. While
    // the panel is still away from the marker this is false, so callers wait with StepUntil.
    bool Shown(Engine::GameObject& panel, const std::string& marker) {
        Engine::GameObject* at = panel.parent()->FindChild(marker);
        const Engine::Vector3 a = panel.transform().localPosition, b = at->transform().localPosition;
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    }
    void StoreName(const std::string& name) {
        app->store().SetString(StoreKeys::MyName, name);
        app->store().Save();
    }
    Engine::GameObject& Statistics() { return Child(VantelGame::Names::Records, "Statistics"); }
    // From the lobby to the records screen, whose statistics open by themselves
    // for a player with a name; false when they did not come to their place.
    bool OpenTheStatistics() {
        Reach("Lobby");
        Tap("records");
        Reach("Records");
        // Returned and not asserted here: a gtest ASSERT needs a void function, so callers wrap
        // the call in ASSERT_TRUE.
        return StepUntil([&] { return Shown(Statistics(), "StatisticsShown"); }, 60);
    }
    // Stores an account whose robot-level figures split the variant totals. Both winsSeven and
    // lossesNine must be at least 2, or the share left for Relaxed goes negative.
    void StoreAccount(int credits, int winsSeven, int lossesNine) {
        VantelAccount::PlayerAccount account({7, 9});
        account.SetCreditTotal(credits);
        account.Item(7).nGameWin = winsSeven;
        account.Item(9).nGameLoss = lossesNine;
        // Of those, some against "Sharp" (in both variants) and one against "Master".
        account.LevelItem(7, VantelConsole::RobotLevel::Sharp).nGameWin = 2;
        account.LevelItem(9, VantelConsole::RobotLevel::Sharp).nGameLoss = 1;
        account.LevelItem(9, VantelConsole::RobotLevel::Master).nGameLoss = 1;
        // Relaxed takes the rest so that the levels add up to the variant totals: 7 wins leave 7 -
        // 2 = 5, and 3 losses leave 3 - 2 = 1.
        account.LevelItem(7, VantelConsole::RobotLevel::Relaxed).nGameWin = winsSeven - 2;
        account.LevelItem(9, VantelConsole::RobotLevel::Relaxed).nGameLoss = lossesNine - 2;
        app->store().SetString(StoreKeys::AccountData, account.ToData());
        app->store().Save();
    }
};

TEST_F(Records, AGameOfNineIsPlayedToTheCreditsTableAndCountedInTheAccount) {
    Start(CardMode::Click, true, 21);
    Reach("Lobby");
    Tap("new_game");
    Reach("SelectGame");
    Tap("nine");
    int deals = 0;
    bool tutorialSeen = false;
    // The predicate also plays the player's part: each call may tap something, and it returns true
    // only when the credits table is in place.
    const bool over = StepUntil(
        [&] {
            if (State() == "GameOver" && PanelShown(VantelGame::Names::Credits)) return true;
            if (Engine::GameObject* hint = Find(VantelGame::Names::TutorialHint);
                hint && hint->activeSelf() && !tutorialSeen) {
                tutorialSeen = true;
                Screenshot("tutorial_hint");
            }
            // The box after a deal has to be closed for play to go on. The 20 frames give it time
            // to leave, so that the next call does not count the same deal twice; the count is
            // compared with the account below.
            if (State() == "TournamentOver" && PanelShown(VantelGame::Names::MessageBox)) {
                ++deals;
                Tap(VantelGame::Names::MessageClose);
                Frames(20);
                return false;
            }
            VantelViews::PlayerController& me = Seat(0);
            // Taps are made only on the player's own turn and while the seat is not busy.
            if (!me.IsActivePlayer || me.IsBusy) return false;
            std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
            // With no playable card nothing is tapped and the stepping simply continues.
            if (!cards.empty()) TapAt(ScreenOf(cards.front()->transform().position()));
            return false;
        },
        300000);
    ASSERT_TRUE(over) << "the game did not end; state " << State() << " after " << deals << " deals";
    EXPECT_GE(deals, 1);
    EXPECT_TRUE(tutorialSeen) << "the first-deal hint is shown after the first deal of a first game";

    const std::string title = TextOf(Child(VantelGame::Names::Credits, "Title"));
    const std::string first = TextOf(Child(VantelGame::Names::Credits, "Player0"));
    // Who wins depends on the play, so the expected title is built from the table's first row,
    // with the credits named only when a rival won.
    EXPECT_EQ(title, first == "You" ? "You won the game!"
                                    : first + " won the game with " +
                                          TextOf(Child(VantelGame::Names::Credits, "Credits0")) + " credits");
    EXPECT_EQ(TextOf(Child(VantelGame::Names::Credits, "Player3")).empty(), false);
    EXPECT_NE(TextOf(Child(VantelGame::Names::Credits, "Account")).find("your account"), std::string::npos);
    Screenshot("credits_table");

    Tap(VantelGame::Names::CreditsToLobby);
    Reach("Lobby");
    const VantelAccount::PlayerAccount account(app->store().GetString(StoreKeys::AccountData, ""));
    // Either outcome is accepted, but exactly one game of nine may be counted, and none of seven.
    EXPECT_EQ(account.Item(9).nGameWin + account.Item(9).nGameLoss, 1);
    EXPECT_EQ(account.Item(9).nTournamentWin + account.Item(9).nTournamentLoss, deals);
    EXPECT_EQ(account.Item(7).nGameWin + account.Item(7).nGameLoss, 0);
    EXPECT_EQ(app->store().GetString(StoreKeys::SyncGame, "x"), "") << "a finished game is not resumed";
}

// The stored account has 7 wins at seven and 3 losses at nine, so the totals read 10 games and 7 /
// 10 = 70%, while the variants alone read 100% and 0%.
TEST_F(Records, TheStatisticsShowTheAccountSummedOverBothGames) {
    Start();
    StoreAccount(1250, 7, 3);
    StoreName("Ann");
    ASSERT_TRUE(OpenTheStatistics());
    Engine::GameObject& stats = Statistics();
    EXPECT_EQ(TextOf(*stats.FindChild("Value_credits")), "1250");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_games")), "10");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_wins")), "7");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_losses")), "3");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_ratio")), "70%");
    // Each variant's own figures beside the total.
    EXPECT_EQ(TextOf(*stats.FindChild("Value_games_7")), "7");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_wins_7")), "7");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_ratio_7")), "100%");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_games_9")), "3");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_losses_9")), "3");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_ratio_9")), "0%");
    // And the games against each robot level, over both variants: wins/games and the rate.
    EXPECT_EQ(TextOf(*stats.FindChild("Value_level_relaxed")), "5/6 \u00b7 83%");
    // Two wins at seven and one loss at nine make 2 of 3, or 66.7%, shown as 67%: the rate is
    // rounded, not cut off. Relaxed is 5 of 6 in the same way, 83.3% shown as 83%.
    EXPECT_EQ(TextOf(*stats.FindChild("Value_level_sharp")), "2/3 \u00b7 67%");
    EXPECT_EQ(TextOf(*stats.FindChild("Value_level_master")), "0/1 \u00b7 0%");
    Screenshot("records");

    Press(VantelGame::Names::Records, "global");
    Reach("TopScore");
    ASSERT_TRUE(StepUntil([&] { return PanelShown(VantelGame::Names::TopScore); }, 60));
    // No score service here: the notice says so (it first read as loading).
    Engine::GameObject& notice = Child(VantelGame::Names::TopScore, "Notice");
    EXPECT_TRUE(
        StepUntil([&] { return TextOf(notice) == "The score service cannot be reached: no table to show."; }, 30))
        << TextOf(notice);
    Screenshot("top_score");
    Press(VantelGame::Names::TopScore, "close");
    ASSERT_TRUE(StepUntilState("Records", 100));
    // The name is still stored, so the statistics come back by themselves after the top-score
    // table closes.
    ASSERT_TRUE(StepUntil([&] { return Shown(stats, "StatisticsShown"); }, 60));
    // The name can be changed on any visit: the editor opens with the stored name.
    Press(VantelGame::Names::Records, "name");
    Engine::GameObject& editor = Child(VantelGame::Names::Records, "NameEditor");
    ASSERT_TRUE(StepUntil([&] { return Shown(editor, "NameEditorShown"); }, 60)) << "the name editor opens";
    // The editor takes the statistics' turn: the two panels are not in place together.
    EXPECT_FALSE(Shown(stats, "StatisticsShown"));
    EXPECT_EQ(TextOf(*editor.FindChild("name_field")->FindChild("label")), "Ann");
    Screenshot("records_change_name");
    Press(VantelGame::Names::Records, "close");
    Reach("Lobby");
}

TEST_F(Records, TheStatisticsCloseBackOntoTheRecordsScreen) {
    Start();
    StoreName("Ann");
    ASSERT_TRUE(OpenTheStatistics());
    Engine::GameObject& stats = Statistics();
    // This button belongs to the statistics panel, not to the screen, so it is looked up there and
    // tapped directly; the screen's own "close" leads to the lobby instead.
    TapAt(ScreenOf(stats.FindChild("statistics_close")->transform().position()));
    // A fixed run of frames, not a wait for "Records": that state already holds, so a wait would
    // end at once and miss a later change.
    Frames(40);
    EXPECT_EQ(State(), "Records") << "the records screen stays";
    EXPECT_TRUE(PanelShown(VantelGame::Names::Records));
    EXPECT_FALSE(Shown(stats, "StatisticsShown"));
    Press(VantelGame::Names::Records, "local");
    EXPECT_TRUE(StepUntil([&] { return Shown(stats, "StatisticsShown"); }, 60)) << "and open again";
}

// A new player's credits read as what the first game is played from, and they do not
// change on the way to the game selection and back.
TEST_F(Records, TheCreditsShownDoNotChangeWithoutAGame) {
    Start();
    StoreName("Ann");
    // Both readings are collected and compared at the end, so a failure prints them side by side.
    std::vector<std::string> seen;
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(OpenTheStatistics());
        seen.push_back(TextOf(*Statistics().FindChild("Value_credits")));
        Press(VantelGame::Names::Records, "close");
        Reach("Lobby");
        Tap("new_game");
        Reach("SelectGame");
        // Closing the selection without choosing a variant must lead back to the lobby, where the
        // next visit's OpenTheStatistics begins.
        Press(VantelGame::Names::SelectGame, "close");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"500", "500"}));
}

TEST_F(Records, WithoutANameTheEditorTakesOneFilteredToLettersAndDigits) {
    Start();
    Reach("Lobby");
    Tap("records");
    Reach("Records");
    Engine::GameObject& editor = Child(VantelGame::Names::Records, "NameEditor");
    // The field's position is read once for the tap, so the editor has to be in its place first.
    ASSERT_TRUE(StepUntil([&] { return Shown(editor, "NameEditorShown"); }, 60));
    Engine::GameObject& field = *editor.FindChild("name_field");
    TapAt(ScreenOf(field.transform().position()));
    ASSERT_NE(Engine::TextEntry::Current(), nullptr) << "a tap on the field starts typing";
    // The space and the exclamation mark are dropped while the letters keep their case, which
    // gives "AnnLee".
    app->ScriptText("Ann Lee!");
    Frames(3);
    EXPECT_EQ(TextOf(*field.FindChild("label")), "AnnLee");
    Screenshot("records_name_editor");
    // The key goes down and up in separate frames, as a real press would. Return ends the typing
    // and stores the filtered name, which the last two checks confirm.
    app->ScriptKeyDown(Engine::Key::Return);
    Frames(1);
    app->ScriptKeyUp(Engine::Key::Return);
    Frames(3);
    EXPECT_EQ(Engine::TextEntry::Current(), nullptr);
    EXPECT_EQ(app->store().GetString(StoreKeys::MyName, ""), "AnnLee");
}

}  // namespace
}  // namespace GameTesting
