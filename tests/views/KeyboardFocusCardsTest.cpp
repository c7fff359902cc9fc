// The keyboard focus on the player's own hand and the table, with the real hand and layout
// views: in every card input mode, Enter on a card gives the turn exactly the input a finger
// gives (the hand's "on_button_card" and the table's "end_field_click", turned into the lists
// the turn state receives), and a card that nobody takes is not left out of place.

#include <string>
#include <vector>

#include "motion/KeyboardFocus.h"
#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

namespace {

// The lists the turn state receives from the hand and the table.
using Input = std::vector<std::string>;

std::string Text(bool b) { return b ? "true" : "false"; }

}  // namespace

class KeyboardFocusCardsTest : public TableViewsTest {
protected:
    struct Table {
        VantelViews::PlayerController* seat = nullptr;
        VantelViews::FieldController* field = nullptr;
        VantelMotion::ZoltSimpleButton* background7 = nullptr;
        VantelMotion::ZoltSimpleButton* background9 = nullptr;
        VantelMotion::KeyboardFocus* focus = nullptr;
        std::vector<VantelConsole::CardPtr> cards;
        std::vector<Input> inputs;
        ResultLog log;
        std::vector<Logic::DLogicEvent::Subscription> subscriptions;
    };

    static void UseMode(const std::string& mode) {
        VantelAccount::MainSettings::SetCardClick(mode == "click");
        VantelAccount::MainSettings::SetCardDoubleClick(mode == "double click");
        VantelAccount::MainSettings::SetCardMoves(mode == "drag");
    }

    // The player's seat with five cards, the layout with its two backgrounds and the focus.
    // When `active`, it is the player's turn and every card may be played.
    void Build(Table& t, bool active = true) {
        VantelViews::CardOrvia& prototype = MakeTemplate();
        t.seat = &MakeSeat(prototype, 0, true, {0, -3, 0});
        {
            Engine::Scene::BuildScope build(Scene());
            auto background = [&](const char* name, float z) -> VantelMotion::ZoltSimpleButton& {
                Engine::GameObject& b = Scene().CreateObject(name);
                b.transform().localPosition = {0, 1, z};
                b.transform().localScale = {14, 5, 1};
                auto& sprite = b.AddComponent<Engine::SpriteRenderer>();
                sprite.SetCollection("SATIN");
                sprite.SetSprite("satin_back");
                b.AddComponent<Engine::BoxCollider>();
                return b.AddComponent<VantelMotion::ZoltSimpleButton>();
            };
            t.background7 = &background("Table7", 5.0f);
            t.background9 = &background("Table9", 5.5f);
            Engine::GameObject& object = Scene().CreateObject("Field");
            Engine::GameObject& ru = Scene().CreateObject("RU", &object);
            ru.transform().localPosition = {6, 3, 0};
            Engine::GameObject& ld = Scene().CreateObject("LD", &object);
            ld.transform().localPosition = {-6, -1, 0};
            auto& field = object.AddComponent<VantelViews::FieldController>();
            field.positionRU = &ru;
            field.positionLD = &ld;
            field.background7 = t.background7;
            field.background9 = t.background9;
            t.field = &field;
            auto& focus = Scene().CreateObject("Keyboard").AddComponent<VantelMotion::KeyboardFocus>();
            focus.hand = &t.seat->gameObject();
            focus.table = {t.background7, t.background9};
            t.focus = &focus;
        }
        t.cards = FillHand(*t.seat, prototype, 5);
        Frames(3);
        if (active) t.seat->PlayerCurrentInfo(0, t.cards);
        t.log.Listen(*t.seat);
        // As the hand's and the table's assigners hand them to the turn state.
        t.subscriptions.push_back(t.seat->ConnectOnResult([&t](const void*, Logic::LogicEventArgs& r) {
            if (r.EventName() != "on_button_card") return;
            const Logic::CardViewRef view = Logic::ArgCardView(r.Args(), 0);
            t.inputs.push_back({"button", "card", std::to_string(view.GetId()), Text(Logic::ArgBool(r.Args(), 1)),
                                Text(Logic::ArgBool(r.Args(), 2))});
        }));
        t.subscriptions.push_back(t.field->ConnectOnResult([&t](const void*, Logic::LogicEventArgs& r) {
            if (r.EventName() == "end_field_click") t.inputs.push_back({r.EventName()});
        }));
    }

    // A finger on `world`, moved by `drag` over a few frames, lifted there.
    void Touch(Engine::Vector3 world, Engine::Vector3 drag = {}) {
        app->ScriptPointerDown(ScreenOf(world));
        Frames(2);
        for (int i = 1; i <= 4; ++i) {
            app->ScriptPointerMove(ScreenOf(world + drag * (float(i) / 4.0f)));
            Frames(1);
        }
        app->ScriptPointerUp(ScreenOf(world + drag));
        Frames(2);
    }
    void Type(Engine::Key key) {
        app->ScriptKeyDown(key);
        app->ScriptKeyUp(key);
        Frames(2);
    }
    // A point of the table away from the hand.
    static Engine::Vector3 TablePoint() { return {4, 2, 0}; }
};

TEST_F(KeyboardFocusCardsTest, TheFocusGoesOverTheOwnHandOnlyAndNeverOntoTheTable) {
    Table t;
    Build(t);
    // A robot's face-down hand and a card on the layout are cards too, but not the player's.
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3.5f, 0});
    FillHand(robot, prototype, 3);
    MakeCard(prototype, {5, 1, 0});
    Frames(3);

    std::vector<VantelViews::CardOrvia*> hand = t.seat->Hand();
    std::vector<VantelMotion::ZoltSimpleButton*> expected;
    for (VantelViews::CardOrvia* c : hand) expected.push_back(c->SimpleButton.Get());
    std::vector<VantelMotion::ZoltSimpleButton*> candidates = t.focus->Candidates();
    std::sort(candidates.begin(), candidates.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(candidates, expected);

    Type(Engine::Key::Right);  // shows the focus on the leftmost card
    EXPECT_EQ(t.focus->Focused(), hand[0]->SimpleButton.Get());
    for (std::size_t k = 1; k < hand.size(); ++k) {
        Type(Engine::Key::Right);
        EXPECT_EQ(t.focus->Focused(), hand[k]->SimpleButton.Get()) << "card " << k;
    }
    Type(Engine::Key::Up);  // nothing above the hand but the table, which is not focused
    EXPECT_EQ(t.focus->Focused(), hand.back()->SimpleButton.Get());
}

TEST_F(KeyboardFocusCardsTest, EnterOnACardGivesTheTurnTheSameInputAsAFingerInEveryMode) {
    struct Case {
        const char* mode;
        Engine::Vector3 drag;  // how the finger plays the card
        bool tapTable;         // and whether it then taps the table
        int enters;            // Enter presses for the same
        std::vector<Input> expected;
    };
    const std::vector<Case> cases = {
        {"click", {}, false, 1, {{"button", "card", "2", "false", "false"}}},
        // A first tap chooses the card, a tap on the table plays it; Enter twice on the card.
        {"double click", {}, true, 2, {{"button", "card", "2", "false", "false"}, {"end_field_click"}}},
        // Dragged up onto the table and dropped.
        {"drag", {0, 3, 0}, false, 1, {{"button", "card", "2", "true", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        UseMode(c.mode);

        Table byFinger;
        Build(byFinger);
        VantelViews::CardOrvia* card = byFinger.seat->Hand()[2];
        Touch(card->transform().position(), c.drag);
        if (c.tapTable) Touch(TablePoint());
        EXPECT_EQ(byFinger.inputs, c.expected) << "the finger";
        Scene().Destroy(byFinger.seat->gameObject());
        Scene().Destroy(byFinger.field->gameObject());
        Scene().Destroy(byFinger.background7->gameObject());
        Scene().Destroy(byFinger.background9->gameObject());
        Scene().Destroy(byFinger.focus->gameObject());
        Frames(1);

        Table byKeys;
        Build(byKeys);
        Type(Engine::Key::Right);  // the leftmost card
        Type(Engine::Key::Right);
        Type(Engine::Key::Right);  // the third card, id 2
        ASSERT_EQ(byKeys.focus->Focused(), byKeys.seat->Hand()[2]->SimpleButton.Get());
        for (int i = 0; i < c.enters; ++i) Type(Engine::Key::Return);
        EXPECT_EQ(byKeys.inputs, c.expected) << "the keys";
        EXPECT_FALSE(byKeys.seat->IsBusy);
        EXPECT_EQ(byKeys.seat->Picked(), nullptr);
        Scene().Destroy(byKeys.seat->gameObject());
        Scene().Destroy(byKeys.field->gameObject());
        Scene().Destroy(byKeys.background7->gameObject());
        Scene().Destroy(byKeys.background9->gameObject());
        Scene().Destroy(byKeys.focus->gameObject());
        Frames(1);
    }
}

TEST_F(KeyboardFocusCardsTest, DoubleClickModeTapsTheTableOnlyForTheCardEnterTappedLast) {
    UseMode("double click");
    Table t;
    Build(t);
    Type(Engine::Key::Right);  // card 0
    Type(Engine::Key::Return);
    Type(Engine::Key::Right);  // card 1: another card, so a tap on it
    Type(Engine::Key::Return);
    Type(Engine::Key::Return);  // the second Enter on card 1: the table
    // A finger in between forgets the card: the next Enter taps the card again.
    Type(Engine::Key::Return);  // card 1 once more
    Touch({4, -4.8f, 0});       // a touch beside everything
    Type(Engine::Key::Right);   // the focus comes back on card 1
    Type(Engine::Key::Return);
    const std::vector<Input> expected = {{"button", "card", "0", "false", "false"},
                                         {"button", "card", "1", "false", "false"},
                                         {"end_field_click"},
                                         {"button", "card", "1", "false", "false"},
                                         {"button", "card", "1", "false", "false"}};
    EXPECT_EQ(t.inputs, expected);
}

TEST_F(KeyboardFocusCardsTest, DragModeEnterOnACardSentBackSlidesItHome) {
    UseMode("drag");
    Table t;
    Build(t);
    // The turn sends an unplayable card back.
    auto answer = t.seat->ConnectOnResult([&](const void*, Logic::LogicEventArgs& r) {
        if (r.EventName() == "on_button_card") t.seat->ReverseCard(Logic::ArgCardView(r.Args(), 0));
    });
    Type(Engine::Key::Right);
    VantelViews::CardOrvia* card = t.seat->Hand()[0];
    const Engine::Vector3 home = card->transform().localPosition;
    Type(Engine::Key::Return);
    ASSERT_EQ(t.inputs.size(), 1u);
    EXPECT_FALSE(Near(card->transform().localPosition, home)) << "it slides back from the drop";
    Frames(6);
    EXPECT_TRUE(Near(card->transform().localPosition, home));
}

TEST_F(KeyboardFocusCardsTest, DragModeEnterOutsideThePlayersTurnLeavesTheCardInPlace) {
    UseMode("drag");
    Table t;
    Build(t, /*active=*/false);
    Type(Engine::Key::Right);
    VantelViews::CardOrvia* card = t.seat->Hand()[0];
    const Engine::Vector3 home = card->transform().localPosition;
    Type(Engine::Key::Return);
    EXPECT_TRUE(t.inputs.empty());
    EXPECT_TRUE(Near(card->transform().localPosition, home));
    Frames(2);
    EXPECT_TRUE(Near(card->transform().localPosition, home));
}

TEST_F(KeyboardFocusCardsTest, TheArrowsPassOverDimmedCardsWhileAnyCardOfTheHandIsBright) {
    Table t;
    Build(t, false);
    const std::vector<VantelViews::CardOrvia*> hand = t.seat->Hand();
    ASSERT_EQ(hand.size(), 5u);
    auto button = [&](std::size_t k) { return hand[k]->SimpleButton.Get(); };
    auto brighten = [&](std::vector<std::size_t> which) {
        std::vector<VantelConsole::CardPtr> available;
        for (std::size_t k : which) available.push_back(t.cards[k]);
        t.seat->PlayerCurrentInfo(0, available);
        Frames(10);  // the pictures fade to their new shade
    };

    // Cards 1 and 3 bright, 0, 2 and 4 dimmed: the arrows go between the bright ones only.
    brighten({1, 3});
    Type(Engine::Key::Right);  // shows the focus on the leftmost bright card
    EXPECT_EQ(t.focus->Focused(), button(1));
    Type(Engine::Key::Right);
    EXPECT_EQ(t.focus->Focused(), button(3));
    Type(Engine::Key::Right);  // card 4 is dimmed: nothing to go to
    EXPECT_EQ(t.focus->Focused(), button(3));
    Type(Engine::Key::Left);
    EXPECT_EQ(t.focus->Focused(), button(1));
    Type(Engine::Key::Left);  // card 0 is dimmed
    EXPECT_EQ(t.focus->Focused(), button(1));

    // The focused card turns dimmed: the focus goes to the nearest bright card.
    brighten({3, 4});
    EXPECT_EQ(t.focus->Focused(), button(3));

    // No card bright: every card can take the focus again.
    brighten({});
    Type(Engine::Key::Left);
    EXPECT_EQ(t.focus->Focused(), button(2));
    Type(Engine::Key::Left);
    EXPECT_EQ(t.focus->Focused(), button(1));
    Type(Engine::Key::Left);
    EXPECT_EQ(t.focus->Focused(), button(0));
    Type(Engine::Key::Right);
    EXPECT_EQ(t.focus->Focused(), button(1));
}

TEST_F(KeyboardFocusCardsTest, TheHandSaysWhichCardsAreDimmedWhileTheirPicturesStillFade) {
    // The hand's shades take 0.3 s to change; in the frames between, a card on its way to
    // grey still looks bright and one on its way back still looks grey.
    Table t;
    Build(t, false);
    const std::vector<VantelViews::CardOrvia*> hand = t.seat->Hand();
    ASSERT_EQ(hand.size(), 5u);
    auto button = [&](std::size_t k) { return hand[k]->SimpleButton.Get(); };

    // Cards 1 and 3 stay bright; 0, 2 and 4 begin to dim.
    t.seat->PlayerCurrentInfo(0, {t.cards[1], t.cards[3]});
    std::vector<VantelMotion::ZoltSimpleButton*> candidates = t.focus->Candidates();
    std::sort(candidates.begin(), candidates.end());
    std::vector<VantelMotion::ZoltSimpleButton*> bright = {button(1), button(3)};
    std::sort(bright.begin(), bright.end());
    EXPECT_EQ(candidates, bright);
    Type(Engine::Key::Right);  // shows the focus: not on card 0, which has only begun to dim
    ASSERT_TRUE(hand[0]->FadeRunning());
    EXPECT_EQ(t.focus->Focused(), button(1));
    Type(Engine::Key::Right);
    EXPECT_EQ(t.focus->Focused(), button(3));
    Frames(10);  // the shades settle

    // The next turn allows card 0 only: the focus leaves card 3 at once for the one card now bright.
    t.seat->PlayerCurrentInfo(0, {t.cards[0]});
    Frames(1);
    ASSERT_TRUE(hand[0]->FadeRunning());
    EXPECT_EQ(t.focus->Focused(), button(0));
}
