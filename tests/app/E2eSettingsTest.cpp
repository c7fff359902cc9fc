// The settings screen's choices as a player makes them: by pointer on the
// screen's rows, seen at once where they show, kept through a restart of the
// program and through the resume of a stored game.

#include <cctype>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class SettingsScreen : public E2eTest {
protected:
    void OpenSettings() {
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby; state " << State();
        Press(N::Lobby, "settings");
        ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    }
    void CloseSettings() {
        Press(N::Settings, "close");
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    }

    static std::string CollectionOf(const Engine::GameObject& object) {
        auto* sprite = object.GetComponent<Engine::SpriteRenderer>();
        return sprite && sprite->collection() ? sprite->collection()->name() : std::string("<none>");
    }
    // The card collections of the pictures on the lobby's title fans and the chooser's tiles.
    std::vector<std::string> MenuCardCollections() const {
        std::vector<std::string> found;
        for (const char* screen : {N::Lobby, N::SelectGame})
            for (auto* sprite : Require(screen).GetComponentsInChildren<Engine::SpriteRenderer>(true))
                if (sprite->collection() && sprite->collection()->name() != "VANTEL_UI")
                    found.push_back(sprite->collection()->name());
        return found;
    }
    static bool AllAre(const std::vector<std::string>& names, const std::string& expected) {
        if (names.empty()) return false;
        for (const std::string& name : names)
            if (name != expected) return false;
        return true;
    }
    std::string FeltSprite() const {
        auto* felt = Require("Felt").GetComponent<Engine::SpriteRenderer>();
        return felt && felt->sprite() ? felt->sprite()->name : std::string("<none>");
    }
    // Which of a row's choices carry a shown mark.
    std::vector<std::string> Marked(const std::vector<std::string>& choices) const {
        std::vector<std::string> marked;
        for (const std::string& choice : choices) {
            Engine::GameObject* mark = ButtonOf(N::Settings, choice).FindChild("Chosen");
            if (mark && mark->GetComponent<Engine::SpriteRenderer>()->enabled) marked.push_back(choice);
        }
        return marked;
    }
    // Every card view of the player's hand and the table in the deck `collection`.
    void ExpectTableCardsIn(const std::string& collection, const std::string& when) {
        int seen = 0;
        for (int screenSeat = 0; screenSeat < 4; ++screenSeat)
            for (CardOrvia* card : Seat(screenSeat).Hand()) {
                ++seen;
                EXPECT_EQ(CollectionOf(card->gameObject()), collection) << when << ": card " << card->Id;
                EXPECT_EQ(card->PrefixNemeBone, VantelGameTheme(collection)) << when;
            }
        EXPECT_GT(seen, 0) << when << ": no cards in the hands";
    }
    static std::string VantelGameTheme(std::string collection) {
        for (char& c : collection) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return collection;
    }
};

const std::vector<std::string> Decks = {"deck_atlasnaya", "deck_rococo", "deck_eezsee", "deck_russian"};
const std::vector<std::string> Tables = {"felt_green", "felt_blue", "felt_wine", "felt_graphite"};

// A deck and a table colour chosen on the settings screen show at once on the
// screens that show cards and on the table, are stored through the board and
// background ids, and come back after a restart and in a resumed game.
TEST_F(SettingsScreen, TheChosenDeckAndTableColourShowAtOnceAndSurviveARestartAndAResume) {
    Start(CardMode::Click);
    OpenSettings();
    EXPECT_EQ(Marked(Decks), std::vector<std::string>{"deck_atlasnaya"}) << "nothing stored: the first deck";
    EXPECT_EQ(Marked(Tables), std::vector<std::string>{"felt_green"});
    EXPECT_TRUE(AllAre(MenuCardCollections(), "SATIN"));

    Press(N::Settings, "deck_eezsee");
    Press(N::Settings, "felt_wine");
    Frames(2);
    EXPECT_EQ(Marked(Decks), std::vector<std::string>{"deck_eezsee"});
    EXPECT_EQ(Marked(Tables), std::vector<std::string>{"felt_wine"});
    EXPECT_TRUE(AllAre(MenuCardCollections(), "EASESEE")) << "the lobby and the chooser show the chosen deck";
    EXPECT_EQ(FeltSprite(), "felt_wine");
    EXPECT_EQ(app->store().GetString(StoreKeys::ChooseGameBoard), "vantel.board.eezsee");
    EXPECT_EQ(app->store().GetString(StoreKeys::ChooseGameBg), "vantel.bg.wine");
    EXPECT_EQ(app->store().GetString(StoreKeys::ShowSelectCard), "easesee");
    Shot("40_settings_deck_and_table");
    CloseSettings();

    // A game dealt now uses the deck; play a few cards so that a deal is stored mid-way.
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame));
    Press(N::SelectGame, "seven");
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::string now = app->store().GetString(StoreKeys::SyncGame);
            if (MidDeal(now) && ReadSavedRound(now)->Field().CountRun() >= 4) return true;
            if (State() == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                std::vector<CardOrvia*> cards = PlayableCards();
                if (!cards.empty()) TapAt(ScreenOf(cards.front()->transform().position()));
            }
            return false;
        },
        6000))
        << "state " << State();
    ExpectTableCardsIn("EASESEE", "the dealt game");
    Shot("41_table_easesee_wine");

    Close();
    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    EXPECT_TRUE(AllAre(MenuCardCollections(), "EASESEE")) << "after the restart";
    EXPECT_EQ(FeltSprite(), "felt_wine") << "after the restart";
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings));
    EXPECT_EQ(Marked(Decks), std::vector<std::string>{"deck_eezsee"}) << "after the restart";
    EXPECT_EQ(Marked(Tables), std::vector<std::string>{"felt_wine"}) << "after the restart";
    CloseSettings();

    Press(N::Lobby, "new_game");
    ASSERT_TRUE(StepUntilState("Sync", 200)) << "no resume; state " << State();
    Frames(2);
    ExpectTableCardsIn("EASESEE", "the resumed game");
    EXPECT_EQ(FeltSprite(), "felt_wine") << "the resumed game";
}

}  // namespace
}  // namespace GameTesting
