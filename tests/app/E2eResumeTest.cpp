// An interrupted game comes back exactly as it was stored: the real game
// binary, playing by itself, is killed (SIGKILL) in the middle of a deal,
// and the program started again on the same data folder resumes that deal
// when the player opens the game selection; the same after an orderly close
// in the middle of a deal. What the table shows after the resume (hands,
// layout, credits, bank, names) and what the game holds (its saved-round
// string and account) are compared with the store as the first run left it.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "E2eSupport.h"
#include "account/PlayerAccount.h"
#include "account/RecordStore.h"
#include "account/StoreKeys.h"
#include "bridge/EngineKeyValueStore.h"
#include "engine/KeyValueStore.h"
#include "model/GameRecord.h"
#include "model/GameReplay.h"
#include "app/game/GameScene.h"
#include "engine/TextMesh.h"
#include "logic/VantelController.h"
#include "model/VantelManager.h"
#include "views/CardOrvia.h"
#include "views/FieldController.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class KillAndResume : public E2eTest {
protected:
    std::string StoreFile() const { return (dataDir / "store.sqlite").string(); }

    // Runs the game binary with the autopilot on this test's data folder and
    // kills it (SIGKILL) once the store holds a deal in its middle; the
    // stored game and account are read after the kill.
    void KillTheGameMidDeal(std::string& syncGame, std::string& syncAccount) {
        bool midDeal = false;
        for (int attempt = 0; attempt < 5 && !midDeal; ++attempt) {
            const std::string output = (dataDir / ("output" + std::to_string(attempt) + ".txt")).string();
            auto game = StartGame({"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "2000000",
                                   "--seed", std::to_string(5 + attempt)},
                                  output);
            // Until the store holds a deal with cards laid and cards in every hand.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < until && game->Running()) {
                const std::string now = ReadStoreValue(StoreFile(), StoreKeys::SyncGame).value_or("");
                if (MidDeal(now) && ReadSavedRound(now)->Field().CountRun() >= 8) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_TRUE(game->Running()) << "the game ended by itself:\n" << ReadFile(output);
            game->Kill();
            syncGame = ReadStoreValue(StoreFile(), StoreKeys::SyncGame).value_or("");
            syncAccount = ReadStoreValue(StoreFile(), StoreKeys::SyncAccount).value_or("");
            midDeal = MidDeal(syncGame);
        }
        ASSERT_TRUE(midDeal) << "never killed in the middle of a deal; last stored: " << syncGame;
        ASSERT_FALSE(syncAccount.empty());
    }

    // After a restart: from the lobby into the game selection, which finds
    // the stored game; true once the resume state is active.
    bool ResumeFromTheLobby() {
        if (!WaitForScreen("Lobby", N::Lobby)) return false;
        Press(N::Lobby, "new_game");
        return StepUntilState("Sync", 200);
    }

    // The table on screen and the game in the controller against the stored strings.
    void ExpectTableAsStored(const std::string& syncGame, const std::string& syncAccount) {
        const auto stored = ReadSavedRound(syncGame);
        ASSERT_NE(Controller().Manager(), nullptr);
        EXPECT_EQ(Controller().Manager()->GetSyncString(), syncGame) << "the game rebuilt from the store";
        ASSERT_NE(Controller().Account(), nullptr);
        EXPECT_EQ(Controller().Account()->ToData(), syncAccount) << "the account of the interrupted game";

        // The seats sit as in a game started anew with four players: across the table seat 2, on the left seat 1.
        EXPECT_EQ(Seat(0).id, 0);
        EXPECT_EQ(Seat(1).id, 2);
        EXPECT_EQ(Seat(2).id, 1);
        EXPECT_EQ(Seat(3).id, 3);
        for (int screenSeat = 0; screenSeat < 4; ++screenSeat) {
            VantelViews::PlayerController& seat = Seat(screenSeat);
            ASSERT_GE(seat.id, 0);
            ASSERT_LT(seat.id, stored->Players().Count());
            std::vector<int> shown;
            for (VantelViews::CardOrvia* card : seat.Hand()) shown.push_back(card->Id);
            std::vector<int> expected = HandIds(*stored, seat.id);
            std::sort(shown.begin(), shown.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shown, expected) << "the hand of seat " << seat.id;
            EXPECT_EQ(SeatCredits(screenSeat), stored->Players().Item(seat.id).Credits())
                << "the credits of seat " << seat.id;
            auto* name = seat.gameObject().FindChild("Name")->GetComponent<Engine::TextMesh>();
            EXPECT_EQ(name->text, stored->Players().Item(seat.id).Name());
        }
        EXPECT_EQ(BankCredits(), stored->CreditBank());

        auto* field = Require(N::Field).GetComponent<VantelViews::FieldController>();
        ASSERT_NE(field, nullptr);
        std::vector<int> laid;
        for (VantelViews::CardOrvia* card : field->Cards()) {
            laid.push_back(card->Id);
            ASSERT_NE(card->Card, nullptr);
            const Engine::Vector3 at = card->transform().localPosition;
            const Engine::Vector3 place = field->GetPositionCard(*card->Card);
            EXPECT_NEAR(at.x, place.x, 1e-3f) << "card " << card->Id << " lies in its place on the table";
            EXPECT_NEAR(at.y, place.y, 1e-3f) << "card " << card->Id << " lies in its place on the table";
        }
        std::vector<int> rows;
        for (const auto& row : stored->Field().Field())
            for (const auto& card : row) rows.push_back(card->Id());
        std::sort(laid.begin(), laid.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(laid, rows) << "the layout";
    }

    // Play goes on from the resumed table: a later turn stores the game again.
    void ExpectPlayGoesOn(const std::string& syncGame) {
        const bool stored = StepUntil(
            [&] {
                TapAPlayableCard();
                const std::string now = app->store().GetString(StoreKeys::SyncGame);
                return !now.empty() && now != syncGame;
            },
            3000);
        EXPECT_TRUE(stored) << "no turn was stored after the resume; state " << State();
        const auto before = ReadSavedRound(syncGame);
        const auto after = ReadSavedRound(app->store().GetString(StoreKeys::SyncGame));
        EXPECT_EQ(after->NameGame(), before->NameGame());
        EXPECT_GE(after->Field().CountRun(), before->Field().CountRun()) << "the same deal went on";
    }
};

TEST_F(KillAndResume, TheGameBinaryKilledInTheMiddleOfADealResumesWithTheTableAsStored) {
    Close();  // the child process owns the data folder now
    std::string syncGame, syncAccount;
    KillTheGameMidDeal(syncGame, syncAccount);
    ASSERT_FALSE(HasFatalFailure());

    // The program starts again on the same data folder.
    Restart();
    Launch();
    ASSERT_TRUE(ResumeFromTheLobby()) << "no resume; state " << State();
    ExpectTableAsStored(syncGame, syncAccount);
    StepUntil([&] { return CurtainAlpha("Foreground") == 0; }, 60);
    Shot("30_resumed_after_kill");
    ExpectPlayGoesOn(syncGame);
}

TEST_F(KillAndResume, AGameClosedInTheMiddleOfADealResumesWithTheTableAsStored) {
    Start(CardMode::Click);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    ASSERT_TRUE(DealNewGame("nine"));
    // Play by pointer until a few cards lie on the table.
    ASSERT_TRUE(PlayUntilStoredMidDeal(6)) << "state " << State();
    Frames(3);  // somewhere in the middle of the next turn
    const std::string syncGame = app->store().GetString(StoreKeys::SyncGame);
    const std::string syncAccount = app->store().GetString(StoreKeys::SyncAccount);
    ASSERT_TRUE(MidDeal(syncGame)) << syncGame;

    Close();
    EXPECT_EQ(ReadStoreValue(StoreFile(), StoreKeys::SyncGame).value_or(""), syncGame) << "the close kept the game";
    Restart();
    Launch();
    ASSERT_TRUE(ResumeFromTheLobby()) << "no resume; state " << State();
    ExpectTableAsStored(syncGame, syncAccount);
    StepUntil([&] { return CurtainAlpha("Foreground") == 0; }, 60);
    Shot("31_resumed_after_close");
    ExpectPlayGoesOn(syncGame);
}

// The game binary itself started again: its autopilot opens the game
// selection, the killed deal is resumed and goes on, and the store then holds
// the same deal further on.
TEST_F(KillAndResume, TheGameBinaryStartedAgainGoesOnWithTheKilledDeal) {
    Close();
    std::string syncGame, syncAccount;
    KillTheGameMidDeal(syncGame, syncAccount);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = ReadSavedRound(syncGame);

    const std::string output = (dataDir / "restart.txt").string();
    const std::string shot = std::string(VANTEL_ARTIFACT_DIR) + "/screens/32_binary_resumed.png";
    auto game = StartGame(
        {"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "100", "--screenshot", shot}, output);
    ASSERT_EQ(game->Wait(std::chrono::seconds(120)), 0) << ReadFile(output);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::string log = ReadFile((dataDir / "log.txt").string());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;

    const std::string now = ReadStoreValue(StoreFile(), StoreKeys::SyncGame).value_or("");
    ASSERT_FALSE(now.empty()) << "the resumed game was stored again";
    ASSERT_NE(now, syncGame) << "play went on after the resume";
    const auto after = ReadSavedRound(now);
    EXPECT_EQ(after->NameGame(), before->NameGame());
    EXPECT_EQ(after->CountRound(), before->CountRound()) << "the same deal: " << syncGame << " -> " << now;
    EXPECT_GT(after->Field().CountRun(), before->Field().CountRun()) << syncGame << " -> " << now;
    // Cards only leave the hands within a deal.
    for (int seat = 0; seat < before->Players().Count(); ++seat)
        for (int card : HandIds(*after, seat))
            EXPECT_TRUE(before->Players().Item(seat).CheckInclude(card))
                << "card " << card << " came into seat " << seat << "'s hand";
}

// A game on a seed the score server issued keeps its record through a kill:
// the record goes on from the resumed deal, and once the game is over it
// waits in the queue, a record the model replays to the account's total.
TEST_F(KillAndResume, TheKilledGamesRecordGoesOnAfterTheRestartAndEndsInTheQueue) {
    Close();
    {
        Engine::KeyValueStore store(StoreFile());
        VantelBridge::EngineKeyValueStore view(store);
        VantelAccount::RecordStore(view).AddSeeds({{424242, "ticket-1"}});
        store.Save();
    }
    std::string syncGame, syncAccount;
    KillTheGameMidDeal(syncGame, syncAccount);
    ASSERT_FALSE(HasFatalFailure());
    const std::string killed = ReadStoreValue(StoreFile(), RecordKeys::Current).value_or("");
    const auto before = VantelConsole::ReadGameRecord(killed.substr(0, killed.find('\n')));
    ASSERT_TRUE(before.record) << before.error << " in '" << killed << "'";
    EXPECT_EQ(before.record->seed, 424242u);
    EXPECT_EQ(before.record->ticket, "ticket-1");
    ASSERT_FALSE(before.record->moves.empty()) << "the autopilot laid cards before the kill";

    // Started again, the binary's autopilot resumes the game and plays it to
    // its end: the record is queued, then the settled account stored.
    const std::string accountBefore = ReadStoreValue(StoreFile(), StoreKeys::AccountData).value_or("");
    const std::string output = (dataDir / "restart.txt").string();
    auto game = StartGame({"--offscreen", "--autoplay", "--data-dir", dataDir.string(), "--frames", "2000000"}, output);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until && game->Running() &&
           (ReadStoreValue(StoreFile(), RecordKeys::Queue).value_or("").empty() ||
            ReadStoreValue(StoreFile(), StoreKeys::AccountData).value_or("") == accountBefore))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    game->Kill();
    const std::string queued = ReadStoreValue(StoreFile(), RecordKeys::Queue).value_or("");
    ASSERT_FALSE(queued.empty()) << "the game never ended:\n" << ReadFile(output);
    const auto after = VantelConsole::ReadGameRecord(queued.substr(0, queued.find('\n')));
    ASSERT_TRUE(after.record) << after.error;
    EXPECT_EQ(after.record->seed, 424242u);
    ASSERT_GT(after.record->moves.size(), before.record->moves.size());
    EXPECT_TRUE(std::equal(before.record->moves.begin(), before.record->moves.end(), after.record->moves.begin()))
        << "the record went on from where the kill left it";
    const VantelConsole::ReplayResult replay = VantelConsole::ReplayGame(*after.record, {});
    ASSERT_TRUE(replay.accepted) << replay.error;
    const VantelAccount::PlayerAccount account(ReadStoreValue(StoreFile(), StoreKeys::AccountData).value_or(""));
    EXPECT_EQ(replay.account.credits, account.CreditTotal());
}

}  // namespace
}  // namespace GameTesting
