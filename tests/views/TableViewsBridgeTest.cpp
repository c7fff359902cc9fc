// The table views reached the way the game reaches them: global events with argument lists
// built as the game states build them, through the assigners' name dispatch.

#include "bridge/DeckAssigner.h"
#include "bridge/FieldAssigner.h"
#include "bridge/GameMainLogic.h"
#include "bridge/PlayerAssigner.h"
#include "bridge/UniversalAssigner.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

namespace {

// An id packs suit and meaning together: the suit is id / 13 and the meaning id % 13. CardOf(20)
// is therefore suit 1, meaning 7, and CardOf(5) is suit 0, meaning 5.
VantelConsole::CardPtr CardOf(int id) { return VantelConsole::Card::Create(id, id / 13, id % 13); }

// Delivers one event straight to one assigner, so a test that wants two seats to hear it must call
// this for both. The arguments move into a record that lives only for the call, and an exception
// thrown by the handler reaches the caller, which the wrong-type test relies on.
void Raise(VantelBridge::AssignerBase& assigner, const std::string& name, Logic::Args args) {
    Logic::LogicEventArgs record(name, std::move(args));
    assigner.HandleOnGlobalEvent(nullptr, record);
}

}  // namespace

class TableViewsBridgeTest : public TableViewsTest {
protected:
    void SetUp() override {
        TableViewsTest::SetUp();
        // The deck and both seats work from this one card template, so it has to exist before any
        // of them is built.
        prototype = &MakeTemplate();
        {
            Engine::Scene::BuildScope build(Scene());
            // The assigners find their controller through the scene entry.
            Scene().CreateObject("Entry").AddComponent<VantelBridge::GameMainLogic>(
                [](VantelBridge::GameMainLogic&) { return std::make_unique<Logic::LogicControllerAdvancedBase>(); });
            Engine::GameObject& deckObject = Scene().CreateObject("Deck");
            Engine::GameObject& cards = Scene().CreateObject("Cards");
            deck = &deckObject.AddComponent<VantelViews::DeckController>();
            deck->cardPrototype = prototype;
            deck->parentCardCollection = &cards;
            // One object serves as both the parent of the dealt cards and the place the deck
            // starts from.
            deck->positionStartDeck = &cards;
            deckAssigner = &deckObject.AddComponent<VantelBridge::DeckAssigner>();

            Engine::GameObject& table7 = Scene().CreateObject("Table7");
            table7.AddComponent<Engine::SpriteRenderer>();
            auto& b7 = table7.AddComponent<VantelMotion::ZoltSimpleButton>();
            Engine::GameObject& table9 = Scene().CreateObject("Table9");
            table9.AddComponent<Engine::SpriteRenderer>();
            auto& b9 = table9.AddComponent<VantelMotion::ZoltSimpleButton>();
            Engine::GameObject& fieldObject = Scene().CreateObject("Field");
            Engine::GameObject& ru = Scene().CreateObject("RU", &fieldObject);
            // RU and LD are children of the field, at opposite corners: x runs from -6 to 6 and y
            // from -1.5 to 1.5, an area 12 wide and 3 high. The seats, at y of -3 and 3, lie
            // outside it.
            ru.transform().localPosition = {6, 1.5f, 0};
            Engine::GameObject& ld = Scene().CreateObject("LD", &fieldObject);
            ld.transform().localPosition = {-6, -1.5f, 0};
            field = &fieldObject.AddComponent<VantelViews::FieldController>();
            field->positionRU = &ru;
            field->positionLD = &ld;
            field->background7 = &b7;
            field->background9 = &b9;
            fieldAssigner = &fieldObject.AddComponent<VantelBridge::FieldAssigner>();
        }
        // The number after the template is the seat index that player events carry as their first
        // argument: 0 here, 1 for the robot.
        seat = &MakeSeat(*prototype, 0, true, {0, -3, 0});
        seatAssigner = &seat->gameObject().AddComponent<VantelBridge::PlayerAssigner>();
        robot = &MakeSeat(*prototype, 1, false, {0, 3, 0});
        robotAssigner = &robot->gameObject().AddComponent<VantelBridge::PlayerAssigner>();
        // One frame passes before the logs are attached, so nothing reported during start-up
        // enters the counts the tests check.
        Frames(1);
        deckLog.Listen(*deck);
        fieldLog.Listen(*field);
        seatLog.Listen(*seat);
    }

    // "on_reset" reaches every assigner that serves it, in one delivery.
    void ResetTable() {
        // The event goes to one assigner after another, deck first, with no frame in between, so
        // all four have handled it before anything advances.
        for (VantelBridge::AssignerBase* a :
             std::vector<VantelBridge::AssignerBase*>{deckAssigner, fieldAssigner, seatAssigner, robotAssigner})
            Raise(*a, "on_reset", {});
    }

    // None of these pointers owns anything. SetUp takes them from references to components in the
    // scene, so they are good only as long as those scene objects exist.
    VantelViews::CardOrvia* prototype = nullptr;
    VantelViews::DeckController* deck = nullptr;
    VantelBridge::DeckAssigner* deckAssigner = nullptr;
    VantelViews::FieldController* field = nullptr;
    VantelBridge::FieldAssigner* fieldAssigner = nullptr;
    VantelViews::PlayerController* seat = nullptr;
    VantelBridge::PlayerAssigner* seatAssigner = nullptr;
    VantelViews::PlayerController* robot = nullptr;
    VantelBridge::PlayerAssigner* robotAssigner = nullptr;
    // The robot has no log, so every player result counted in the tests comes from seat 0.
    ResultLog deckLog, fieldLog, seatLog;
};

// Each step feeds the next: the deck's result supplies the card views for the hands, and the
// hand's result supplies the card and view for the field. The order of events therefore cannot be
// changed freely.
TEST_F(TableViewsBridgeTest, ADealAndATurnPlayThroughTheAssigners) {
    Raise(*fieldAssigner, "on_game_start", {int32_t(7)});
    EXPECT_EQ(field->codeGame, 7);
    Raise(*fieldAssigner, "on_field_init", {int32_t(52)});
    EXPECT_FLOAT_EQ(field->deltaR, 1.0f);
    // Both assigners get the same event for seat 0. Only the seat with that index may take the
    // name, so the robot's stays empty.
    Raise(*seatAssigner, "on_player_name", {int32_t(0), "You"});
    Raise(*robotAssigner, "on_player_name", {int32_t(0), "You"});
    EXPECT_EQ(seat->namePlayer->text, "You");
    EXPECT_EQ(robot->namePlayer->text, "");

    Raise(*deckAssigner, "on_deck_init", {int32_t(8), "satin"});
    // Thirty frames at a sixteenth of a second are 1.875 seconds, in which the deck has to finish
    // and report exactly once.
    Frames(30);
    ASSERT_EQ(deckLog.Count("end_deck_init"), 1);
    Raise(*deckAssigner, "on_deck_pull", {int32_t(8)});
    // No frame runs between the pull and this check, so the result must be raised inside the call
    // itself.
    ASSERT_EQ(deckLog.Count("end_deck_pull"), 1);
    std::vector<Logic::CardViewRef> views = Logic::ArgCardViews(deckLog.Last("end_deck_pull")->args, 0);
    // This has to be an ASSERT: the split at begin() + 4 below would run past the end of a shorter
    // list.
    ASSERT_EQ(views.size(), 8u);

    // The ids are out of order, so the later sort has a visible effect: 9, 5, 2, 7 becomes 2, 5,
    // 7, 9.
    std::vector<VantelConsole::CardPtr> mine = {CardOf(9), CardOf(5), CardOf(2), CardOf(7)};
    std::vector<VantelConsole::CardPtr> theirs = {CardOf(20), CardOf(21), CardOf(22), CardOf(23)};
    for (VantelBridge::AssignerBase* a : std::vector<VantelBridge::AssignerBase*>{seatAssigner, robotAssigner}) {
        // Both assigners hear both deals, as they would with a global event. Views 0 to 3 go with
        // seat 0 and views 4 to 7 with seat 1, so no view ends up in two hands.
        Raise(*a, "on_player_init",
              {int32_t(0), Logic::ListOf(mine),
               Logic::ListOf(std::vector<Logic::CardViewRef>(views.begin(), views.begin() + 4)), 0.0f});
        Raise(*a, "on_player_init",
              {int32_t(1), Logic::ListOf(theirs),
               Logic::ListOf(std::vector<Logic::CardViewRef>(views.begin() + 4, views.end())), 0.75f});
    }
    Frames(40);
    ASSERT_EQ(seat->Hand().size(), 4u);
    ASSERT_EQ(robot->Hand().size(), 4u);
    // Seat 0 heard two init events but reports one, plus one push for each of its four cards. The
    // deal addressed to seat 1 must leave no trace in its log.
    EXPECT_EQ(seatLog.Count("on_player_init"), 1);
    EXPECT_EQ(seatLog.Count("on_player_push"), 4);

    for (VantelBridge::AssignerBase* a : std::vector<VantelBridge::AssignerBase*>{seatAssigner, robotAssigner})
        Raise(*a, "on_player_sort", {int32_t(0)});
    // From here on index 1 of the hand is card 5, which the selection checks below depend on.
    EXPECT_EQ(seat->Hand().front()->Id, 2);
    for (VantelBridge::AssignerBase* a : std::vector<VantelBridge::AssignerBase*>{seatAssigner, robotAssigner})
        Raise(*a, "on_player_info", {int32_t(0), Logic::ListOf(std::vector<VantelConsole::CardPtr>{mine[1]})});
    EXPECT_TRUE(seat->IsActivePlayer);
    EXPECT_FALSE(robot->IsActivePlayer);
    // Selection goes by card id, not by place in the hand: id 5 is found at index 1.
    Raise(*seatAssigner, "on_select_bone", {int32_t(5)});
    EXPECT_TRUE(seat->Hand()[1]->IsSelect);
    Raise(*seatAssigner, "on_select_reset", {});
    EXPECT_FALSE(seat->Hand()[1]->IsSelect);
    Raise(*seatAssigner, "on_player_reverse_card", {seat->Hand()[1]->Ref()});
    EXPECT_FALSE(seat->IsBusy);

    // The turn: the hand lets the card go, the layout takes it.
    Raise(*seatAssigner, "on_player_pull", {int32_t(0), mine[1]});
    ASSERT_EQ(seatLog.Count("on_player_pull"), 1);
    // This refers into the log's own entry and is not a copy, so it is used at once, before the
    // log can change.
    const Logic::Args& pulled = seatLog.Last("on_player_pull")->args;
    // The pull result holds the card at 0 and its view at 1, and both are handed on unchanged. The
    // same view moves from hand to field, leaving three cards in one and one in the other.
    Raise(*fieldAssigner, "on_field_add",
          {Logic::ArgObject<const VantelConsole::Card>(pulled, 0), Logic::ArgCardView(pulled, 1)});
    Frames(20);
    EXPECT_EQ(fieldLog.Count("end_field_add"), 1);
    EXPECT_EQ(field->Cards().size(), 1u);
    EXPECT_EQ(seat->Hand().size(), 3u);

    for (VantelBridge::AssignerBase* a : std::vector<VantelBridge::AssignerBase*>{seatAssigner, robotAssigner})
        Raise(*a, "on_player_show", {int32_t(1), Logic::ListOf(theirs)});
    // The robot's first card is id 20, suit 1 and meaning 7, and the theme came with the deck
    // event, which gives "satin_1-07".
    EXPECT_EQ(robot->Hand()[0]->SpriteCard->sprite()->name, "satin_1-07");

    // References are gathered before the reset because they can still be asked whether they
    // expired once the views are gone. A plain pointer could not.
    std::vector<Logic::CardViewRef> all;
    for (VantelViews::CardOrvia* v : deck->Made()) all.push_back(v->Ref());
    ResetTable();
    // A destroyed view stays valid until the frame ends, so the references expire only after this
    // frame.
    Frames(1);
    for (const auto& r : all) EXPECT_TRUE(r.Expired());
    EXPECT_TRUE(seat->Hand().empty());
    EXPECT_TRUE(robot->Hand().empty());
    EXPECT_TRUE(field->Cards().empty());
}

TEST_F(TableViewsBridgeTest, AResumedTableIsRebuiltThroughTheAssigners) {
    Raise(*fieldAssigner, "on_game_start", {int32_t(7)});
    Raise(*fieldAssigner, "on_field_init", {int32_t(52)});
    Raise(*deckAssigner, "on_deck_sync", {int32_t(5), "satin"});
    // Unlike the dealt deck, a restored one reports within the call, with no frames run first.
    ASSERT_EQ(deckLog.Count("end_deck_sync"), 1);
    Raise(*deckAssigner, "on_deck_pull", {int32_t(5)});
    std::vector<Logic::CardViewRef> views = Logic::ArgCardViews(deckLog.Last("end_deck_pull")->args, 0);
    std::vector<VantelConsole::CardPtr> hand = {CardOf(8), CardOf(3)};
    // The five views are divided without overlap: the first two for the hand, the other three for
    // the field.
    Raise(*seatAssigner, "on_player_sync",
          {int32_t(0), Logic::ListOf(hand),
           Logic::ListOf(std::vector<Logic::CardViewRef>(views.begin(), views.begin() + 2))});
    // Four rows, where the place of each row matches the suit of its cards: 5 and 6 are suit 0,
    // and 31 is suit 2, since 31 / 13 is 2. Empty rows are still passed to keep the later ones in
    // place. The three cards match the three views left.
    Logic::Args rows{Logic::Args{Logic::Value(CardOf(5)), Logic::Value(CardOf(6))}, Logic::Args{},
                     Logic::Args{Logic::Value(CardOf(31))}, Logic::Args{}};
    Raise(*fieldAssigner, "on_field_sync",
          {Logic::Value(rows), Logic::ListOf(std::vector<Logic::CardViewRef>(views.begin() + 2, views.end()))});
    Frames(3);
    ASSERT_EQ(seat->Hand().size(), 2u);
    EXPECT_EQ(seat->Hand()[0]->Id, 3);  // a restored hand is sorted
    ASSERT_EQ(field->Cards().size(), 3u);
    // Card 31 comes third when the rows are read in order, and must stand where the layout itself
    // places that card.
    EXPECT_TRUE(Near(field->Cards()[2]->transform().localPosition, field->GetPositionCard(*CardOf(31))));
    EXPECT_EQ(seatLog.entries.size(), 0u);  // no results from a restore
}

TEST_F(TableViewsBridgeTest, EventsWithTheWrongTypesFailAndChangeNothing) {
    // There is no conversion between argument types: 8.0f is refused where an int32_t is wanted,
    // even though it is a whole number.
    EXPECT_THROW(Raise(*deckAssigner, "on_deck_init", {8.0f, "satin"}), Logic::InvalidCastError);
    EXPECT_THROW(Raise(*seatAssigner, "on_player_pull", {int32_t(0), int32_t(5)}), Logic::InvalidCastError);
    // A missing argument fails differently from a wrong one, with out_of_range.
    EXPECT_THROW(Raise(*seatAssigner, "on_player_info", {int32_t(0)}), std::out_of_range);
    // The frames give any work started before the throw a chance to show itself.
    Frames(10);
    EXPECT_TRUE(deck->Made().empty());
}

TEST_F(TableViewsBridgeTest, BankAndTimerAreReachedThroughUniversalAssigners) {
    Engine::GameObject* bankObject = nullptr;
    Engine::GameObject* timerObject = nullptr;
    {
        Engine::Scene::BuildScope build(Scene());
        bankObject = &Scene().CreateObject("Bank");
        bankObject->AddComponent<Engine::TextMesh>();
        auto& label = bankObject->AddComponent<VantelViews::Digital>();
        auto& bank = bankObject->AddComponent<VantelViews::BankController>();
        bank.meshBank = &label;
        bank.players = {seat, robot};
        // Which of the three arguments holds the event name decides how the view is reached: the
        // bank's update event is the third, the timer's hide event the second.
        bankObject->AddComponent<VantelBridge::UniversalAssigner>("", "", "on_bank");
        timerObject = &Scene().CreateObject("Timer");
        auto& mesh = timerObject->AddComponent<Engine::TextMesh>();
        auto& timer = timerObject->AddComponent<VantelViews::TimerController>();
        timer.meshTimer = &mesh;
        timerObject->AddComponent<VantelBridge::UniversalAssigner>("", "on_timer_hide", "");
    }
    auto& bankAssigner = *bankObject->GetComponent<VantelBridge::UniversalAssigner>();
    // A sync writes 500 to both players at once, with no frames needed.
    Raise(bankAssigner, "on_bank", {"sync", int32_t(500), int32_t(0)});
    EXPECT_EQ(seat->meshCredits->Text(), "500");
    EXPECT_EQ(robot->meshCredits->Text(), "500");
    ResultLog bankLog;
    bankLog.Listen(*bankObject->GetComponent<VantelViews::BankController>());
    // Each player drops from 500 to 450, and the two lots of 50 make the 100 in the bank. This
    // change takes frames to play and reports its end, unlike the sync.
    Raise(bankAssigner, "on_bank", {"set", Logic::ListOf(std::vector<int32_t>{450, 450}), int32_t(100)});
    Frames(20);
    EXPECT_EQ(bankObject->GetComponent<VantelViews::Digital>()->Text(), "100");
    EXPECT_EQ(bankLog.Count("end_bank_change"), 1);

    VantelViews::TimerController& timer = *timerObject->GetComponent<VantelViews::TimerController>();
    // The timer is shown first, since otherwise the checks for a hidden timer could pass without
    // the event doing anything.
    timer.Show({Logic::Value(1.0f)});
    Raise(*timerObject->GetComponent<VantelBridge::UniversalAssigner>(), "on_timer_hide", {});
    EXPECT_FALSE(timer.IsShow());
    EXPECT_FALSE(timerObject->GetComponent<Engine::TextMesh>()->enabled);
}
