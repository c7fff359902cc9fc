/*
 * Drives a VantelController from outside and checks what comes back through three channels: lines
 * written by fake states, events caught by a listener, and values left in an in-memory store. The
 * fixture owns all of them, registers two states by name and subscribes the listener before each
 * test body. A call to Do reaches the state that is active, which may switch to the other state or
 * raise a global event. Separate tests cover the mapping of theme ids to decks and tables, and how
 * a state fails when its parent or store is unsuitable.
 */
#include "account/MemoryKeyValueStore.h"
#include "logic/VantelOrviaLogicAdvanced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Logic;
using namespace Logic::Vantel;

namespace {

// The controller reaches its storage through this object, so a test can preset or inspect `store`
// directly without going through the controller.
struct Host : IGameInitializer {
    VantelAccount::MemoryKeyValueStore store;
    int quits = 0;
    VantelAccount::IKeyValueStore& Store() override { return store; }
    void Quit() override { ++quits; }
};

struct Journal {
    std::vector<std::string> lines;
};

class FakeState : public VantelOrviaLogicAdvanced {
public:
    FakeState(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void OnEnter(const Args& args) override {
        // Only the number of arguments is recorded: "init.enter/0" is an entry with an empty list,
        // "other.enter/1" an entry with the single string given to SetActiveLogic.
        journal_.lines.push_back(name_ + ".enter/" + std::to_string(args.size()));
    }
    void OnUpdate(float dt, const Args&) override { journal_.lines.push_back(name_ + ".update"); }
    void Button(const Args& args) override {
        journal_.lines.push_back(name_ + ".button");
        // Argument 0 is the command word "button" and argument 1 the word after it, so
        // Do({"button", "go"}) switches states. The button line is pushed first, which is why it
        // precedes the other state's enter line.
        if (ArgText(args, 1) == "go") SetActiveLogic("other", {"from_" + name_});
        if (ArgText(args, 1) == "say") DoGlobalEvent("on_said", {1});
    }

private:
    std::string name_;
    Journal& journal_;
};

struct ControllerFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The states keep a reference to
    // `journal` and the controller a pointer to `host`, so both must be declared before the
    // controller.
    Host host;
    Journal journal;
    std::vector<std::string> events;
    VantelController controller{&host, "default", [this](VantelController& c) {
                                    c.Add("init", std::make_unique<FakeState>("init", journal));
                                    c.Add("other", std::make_unique<FakeState>("other", journal));
                                }};
    // The suffix appears only when the sender pointer is the controller itself. An event raised by
    // a state through DoGlobalEvent is recorded without it, as in "on_said(1)".
    DLogicHandler listener{[this](const void* sender, LogicEventArgs& e) {
        events.push_back(e.EventName() + "(" + LogicEventArgs::ArrayTostring(&e.Args(), ",") + ")" +
                         (sender == &controller ? "@controller" : ""));
    }};
    void SetUp() override { controller.SubscribeOnGlobalEvent(listener); }
};

TEST_F(ControllerFixture, NothingIsActiveUntilInitThenInitIsEnteredWithAnEmptyList) {
    EXPECT_EQ(controller.NameGame(), "default");
    EXPECT_EQ(controller.Count(), 2);
    EXPECT_EQ(controller.SaveData(), nullptr);
    // With no active state both calls are dropped quietly instead of failing, so the journal stays
    // empty.
    controller.OnUpdate(0.016f, {});
    controller.Do({"button", "x"});
    EXPECT_TRUE(journal.lines.empty());
    controller.Init();
    ASSERT_NE(controller.SaveData(), nullptr);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init.enter/0"}));
    controller.OnUpdate(0.016f, {});
    controller.Do({"button", "go"});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"init.enter/0", "init.update", "init.button", "other.enter/1"}));
    controller.Do({"button", "say"});
    EXPECT_EQ(events.back(), "on_said(1)");
}

TEST_F(ControllerFixture, BalanceIsStoredAndSavedBeforeItIsAnnounced) {
    // This handler runs while Balance(120) is still executing, so it sees the store at the moment
    // of the announcement. A save count of 1 there shows that both the write and the save came
    // first. The comparison of `events` at the end catches the case where no event arrives and
    // these checks never run.
    DLogicHandler check([this](const void*, LogicEventArgs& e) {
        if (e.EventName() != "on_balance_changed") return;
        EXPECT_EQ(host.store.GetInt("game_balance", 0), 120);
        EXPECT_EQ(host.store.SaveCount(), 1);
        EXPECT_TRUE(ArgIs<int32_t>(e.Args(), 0));
    });
    controller.SubscribeOnGlobalEvent(check);
    controller.Balance(120);
    EXPECT_EQ(controller.Balance(), 120);
    EXPECT_EQ(events, (std::vector<std::string>{"on_balance_changed(120)@controller"}));
}

TEST_F(ControllerFixture, ThemeChoicesAreStoredSavedAndAnnounced) {
    controller.ChooseBoard({BoardId("rococo")});
    controller.ChooseBg({"bg.green"});
    EXPECT_EQ(host.store.GetString("choose_game_board", ""), "vantel.board.rococo");
    EXPECT_EQ(host.store.GetString("choose_game_bg", ""), "bg.green");
    // Each choice saves on its own, so two choices make two saves.
    EXPECT_EQ(host.store.SaveCount(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"on_game_board_changed(vantel.board.rococo)@controller",
                                                "on_game_bg_changed(bg.green)@controller"}));
    EXPECT_EQ(controller.CardDeck(), "rococo");
    ASSERT_TRUE(controller.ChooseBoard().has_value());
    EXPECT_EQ(controller.ChooseBoard()->ItemId_Android, "vantel.board.rococo");
}

TEST_F(ControllerFixture, CardDeckLooksUpTheStoredBoard) {
    EXPECT_EQ(controller.CardDeck(), "satin") << "nothing stored";
    // A full id such as "vantel.board.rococo" selects a deck, whose name may differ from the id's
    // ending: "eezsee" gives "easesee". The last three rows match no board, because of a lacking
    // prefix, a capital letter and an empty text, and fall back to "satin".
    const std::pair<std::string, std::string> cases[] = {{BoardId("rococo"), "rococo"},
                                                         {BoardId("atlasnaya"), "satin"},
                                                         {BoardId("eezsee"), "easesee"},
                                                         {BoardId("russian"), "russtile"},
                                                         {"rococo", "satin"},
                                                         {BoardId("Rococo"), "satin"},
                                                         {"", "satin"}};
    for (const auto& [stored, deck] : cases) {
        host.store.SetString("choose_game_board", stored);
        EXPECT_EQ(controller.CardDeck(), deck) << stored;
    }
    host.store.SetInt("choose_game_board", 3);
    EXPECT_EQ(controller.CardDeck(), "satin") << "a value of another kind reads as absent";
}

// A table id the game does not know shows the default table colour; the default deck and
// table colour are among the choices the settings offer, so the player can come back to them.
TEST(ThemeIds, AnUnknownTableIdIsTheDefaultTableAndTheDefaultsAreChoices) {
    const std::pair<std::string, std::string> cases[] = {{BgId("blue"), "blue"},   {BgId("graphite"), "graphite"},
                                                         {BgId("green"), "green"}, {"blue", "green"},
                                                         {BgId("Blue"), "green"},  {"", "green"}};
    for (const auto& [stored, table] : cases) EXPECT_EQ(TableOfBg(stored), table) << stored;
    const std::vector<std::string>& tables = BgSuffixes();
    EXPECT_NE(std::find(tables.begin(), tables.end(), DefaultTheme::Table), tables.end());
    const std::vector<std::string>& boards = BoardSuffixes();
    // Boards are listed by suffix but the default is a deck name, so each suffix is turned into an
    // id and then a deck before comparing. Table suffixes compare directly.
    EXPECT_TRUE(std::any_of(boards.begin(), boards.end(), [](const std::string& board) {
        return DeckOfBoard(BoardId(board)) == DefaultTheme::CardDeck;
    }));
}

TEST(VantelState, AParentThatIsNotTheGameControllerIsATypeFailure) {
    Journal journal;
    FakeState state("s", journal);
    EXPECT_THROW(state.Controller(), InvalidCastError);
    LogicControllerAdvancedBase plain;
    state.Parent(&plain);
    EXPECT_THROW(state.Controller(), InvalidCastError);
    EXPECT_THROW(state.Account(), InvalidCastError);
    // This parent has the right type but a null initializer, so the type check passes and the
    // failure comes from the store instead.
    VantelController noStore(nullptr, "default", nullptr);
    state.Parent(&noStore);
    EXPECT_THROW(state.SaveData(), InvalidCastError) << "before Init there is no store wrapper";
    EXPECT_THROW(noStore.Init(), InvalidCastError) << "no initializer, no store";
}

}  // namespace
