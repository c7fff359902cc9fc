// The deck and the layout: building, handing out, the grid, laying a card, restoring, the
// backgrounds, and the table reset.

#include "engine/Application.h"
#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

namespace {

// Counts the card views that are destroyed, to see that a reset destroys each exactly once.
class DestroyCounter : public Engine::Component {
public:
    // One static count serves all copies, since the component is cloned along with the template.
    // It outlives a test, so a test that reads it has to zero it first.
    ENGINE_COMPONENT(DestroyCounter)
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// Builds a card whose id is its place in a deck with perSuit ranks per suit. Short decks drop the
// low ranks, so meaning is shifted down by 13 - perSuit: with 9 per suit, suit 2 and meaning 4
// give 2 * 9 + 4 - 4 = 18, the first card of its suit. With 13 the shift is zero.
VantelConsole::CardPtr CardOf(int suit, int meaning, int perSuit = 13) {
    return VantelConsole::Card::Create(suit * perSuit + meaning - (13 - perSuit), suit, meaning);
}

}  // namespace

class TableViewsDeckTest : public TableViewsTest {
protected:
    // Wires the deck's fields inside the build scope, so the component is complete when the scope
    // closes. The reference made in the block ends with it, hence the second lookup for the return
    // value.
    VantelViews::DeckController& MakeDeck(VantelViews::CardOrvia& prototype) {
        Engine::GameObject* object = nullptr;
        {
            Engine::Scene::BuildScope build(Scene());
            object = &Scene().CreateObject("Deck");
            Engine::GameObject& cards = Scene().CreateObject("Cards");
            Engine::GameObject& start = Scene().CreateObject("DeckStart");
            // The start marker stands away from the deck, which stays at the origin, so a test can
            // tell a view waiting at the start from one lying on the pile.
            start.transform().localPosition = {8, 0, 0};
            Engine::GameObject& hint = Scene().CreateObject("Hint");
            // Off from the outset, so a hint found active later was switched on by the deck.
            hint.SetActive(false);
            auto& deck = object->AddComponent<VantelViews::DeckController>();
            deck.cardPrototype = &prototype;
            deck.parentCardCollection = &cards;
            deck.positionStartDeck = &start;
            deck.tutorialObject = &hint;
        }
        return *object->GetComponent<VantelViews::DeckController>();
    }

    struct Field {
        VantelViews::FieldController* field;
        VantelMotion::ZoltSimpleButton* background7;
        VantelMotion::ZoltSimpleButton* background9;
    };
    // The default markers span 12 by 3 units. That makes round grid steps: 12 / 12 = 1 between
    // thirteen columns, 12 / 8 = 1.5 between nine, and 3 / 3 = 1 between the four rows.
    Field MakeField(Engine::Vector3 ru = {6, 1.5f, 0}, Engine::Vector3 ld = {-6, -1.5f, 0}) {
        Field out{};
        Engine::GameObject* object = nullptr;
        {
            Engine::Scene::BuildScope build(Scene());
            // The depth is chosen by the sixth character of the name, so a name passed here must
            // have its digit at index 5, as "Table7" does.
            auto background = [&](const char* name) -> VantelMotion::ZoltSimpleButton& {
                Engine::GameObject& b = Scene().CreateObject(name);
                // Apart in depth, so exactly one of them lies in front wherever the table is tapped.
                b.transform().localPosition = {0, 0, name[5] == '7' ? 5.0f : 5.5f};
                b.transform().localScale = {14, 5, 1};
                auto& sprite = b.AddComponent<Engine::SpriteRenderer>();
                sprite.SetCollection("SATIN");
                sprite.SetSprite("satin_back");
                b.AddComponent<Engine::BoxCollider>();
                return b.AddComponent<VantelMotion::ZoltSimpleButton>();
            };
            out.background7 = &background("Table7");
            out.background9 = &background("Table9");
            object = &Scene().CreateObject("Field");
            Engine::GameObject& markerRU = Scene().CreateObject("RU", object);
            markerRU.transform().localPosition = ru;
            Engine::GameObject& markerLD = Scene().CreateObject("LD", object);
            markerLD.transform().localPosition = ld;
            auto& field = object->AddComponent<VantelViews::FieldController>();
            field.positionRU = &markerRU;
            field.positionLD = &markerLD;
            field.background7 = out.background7;
            field.background9 = out.background9;
        }
        out.field = object->GetComponent<VantelViews::FieldController>();
        Frames(1);  // the layout starts
        return out;
    }
};

// Steps one frame at a time and checks the count after each, so two cards in one frame or a
// skipped frame fails at the exact card.
TEST_F(TableViewsDeckTest, DeckIsBuiltOneCardPerFrameInStacksOfFiveAndReportsOneSecondLater) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::DeckController& deck = MakeDeck(prototype);
    ResultLog log;
    log.Listen(deck);
    deck.DeckInit(52, "satin");
    EXPECT_TRUE(deck.Made().empty());  // the first card comes at the end of this frame
    for (int k = 1; k <= 52; ++k) {
        Frames(1);
        ASSERT_EQ(deck.Made().size(), std::size_t(k));
    }
    // Taken in the frame that made card 52, because the one second wait is measured from there.
    // The extra frame that follows shows that no card 53 comes, and the loop gives up after three
    // seconds of game time instead of hanging when no result is raised.
    const double lastMade = Now();
    Frames(1);
    EXPECT_EQ(deck.Made().size(), 52u);
    while (log.Count("end_deck_init") == 0 && Now() - lastMade < 3) Frames(1);
    ASSERT_EQ(log.Count("end_deck_init"), 1);
    // The report may come one frame late but not early. The small tolerance is for the double
    // arithmetic.
    EXPECT_GE(log.Last("end_deck_init")->time - lastMade, 1.0 - 1e-6);
    EXPECT_LE(log.Last("end_deck_init")->time - lastMade, 1.0 + FrameTime + 1e-6);

    std::vector<VantelViews::CardOrvia*> made = deck.Made();
    // The offset grows by (0.03, 0.03, -0.01) per full stack of five, from the integer division of
    // the index. Index 4 gives 0, index 5 gives 1, and index 51 gives 10, hence (0.3, 0.3, -0.1).
    EXPECT_TRUE(Near(made[0]->transform().localPosition, {0, 0, 0}));
    EXPECT_TRUE(Near(made[4]->transform().localPosition, {0, 0, 0}));
    EXPECT_TRUE(Near(made[5]->transform().localPosition, {0.03f, 0.03f, -0.01f}));
    EXPECT_TRUE(Near(made[51]->transform().localPosition, {0.3f, 0.3f, -0.1f}));
    EXPECT_EQ(deck.Deck().front(), made.back());  // the newest view is the top of the deck
    for (VantelViews::CardOrvia* v : made) {
        EXPECT_EQ(v->SpriteCard->sprite()->name, "satin_back");
        EXPECT_TRUE(v->IsShow());
        EXPECT_TRUE(v->gameObject().activeSelf());
    }
    // Every deal asks for the hint until it has been seen; the deck does not mark it seen.
    EXPECT_TRUE(deck.tutorialObject->activeSelf());
    EXPECT_EQ(Engine::Store().GetInt("Tutorial", 0), 0);
    deck.tutorialObject->SetActive(false);
    Engine::Store().SetInt("Tutorial", 1);  // as the table does once the player saw it
    // An empty deck is enough to go through the hint decision again. Twenty frames are 1.25
    // seconds, so the second report has come as well.
    deck.DeckInit(0, "satin");
    Frames(20);
    EXPECT_EQ(log.Count("end_deck_init"), 2);
    EXPECT_FALSE(deck.tutorialObject->activeSelf());
}

// With no card to wait for, the second runs from the call itself. The turn states wait for this
// result, so a deck of zero cards must not swallow it.
TEST_F(TableViewsDeckTest, EmptyDeckStillReportsAfterOneSecond) {
    VantelViews::DeckController& deck = MakeDeck(MakeTemplate());
    ResultLog log;
    log.Listen(deck);
    const double start = Now();
    deck.DeckInit(0, "rococo");
    while (log.Count("end_deck_init") == 0 && Now() - start < 3) Frames(1);
    ASSERT_EQ(log.Count("end_deck_init"), 1);
    EXPECT_NEAR(log.Last("end_deck_init")->time - start, 1.0, FrameTime + 1e-6);
    EXPECT_TRUE(deck.Made().empty());
}

TEST_F(TableViewsDeckTest, PullHandsOutTheViewsMadeLastAndTakesThemOut) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::DeckController& deck = MakeDeck(prototype);
    ResultLog log;
    log.Listen(deck);
    deck.DeckInit(36, "easesee");
    // 36 frames make the cards and four more pass, which is less than the second before the end
    // report. Pulling therefore works on a deck that is built but has not reported yet.
    Frames(40);
    std::vector<VantelViews::CardOrvia*> made = deck.Made();
    EXPECT_EQ(made[0]->SpriteCard->sprite()->name, "easesee_back");
    EXPECT_EQ(made[0]->SpriteCard->collection()->name(), "EASESEE");

    deck.DeckPull(9);
    ASSERT_EQ(log.Count("end_deck_pull"), 1);
    std::vector<Logic::CardViewRef> taken = Logic::ArgCardViews(log.Last("end_deck_pull")->args, 0);
    ASSERT_EQ(taken.size(), 9u);
    // The pull takes from the top, which is the newest view: the first one handed out is made[35],
    // the ninth made[27].
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(VantelViews::CardOrvia::From(taken[k]), made[35 - k]);
    EXPECT_EQ(deck.Deck().size(), 27u);

    // One more than the 27 left. The request is refused as a whole: no view is taken out and no
    // result is raised, so the caller never gets a partial hand.
    EXPECT_THROW(deck.DeckPull(28), std::out_of_range);
    EXPECT_EQ(deck.Deck().size(), 27u);
    EXPECT_EQ(log.Count("end_deck_pull"), 1);
    EXPECT_THROW(deck.DeckPull(-1), std::out_of_range);
}

TEST_F(TableViewsDeckTest, UnknownThemeFailsBeforeAnyCardIsMade) {
    VantelViews::DeckController& deck = MakeDeck(MakeTemplate());
    ResultLog log;
    log.Listen(deck);
    // The theme is checked in the call itself, where the caller can catch the error. The 30 frames
    // afterwards would bring out any build that had been started in spite of it.
    EXPECT_THROW(deck.DeckInit(52, "plaid"), std::invalid_argument);
    Frames(30);
    EXPECT_TRUE(deck.Made().empty());
    EXPECT_EQ(log.entries.size(), 0u);
}

TEST_F(TableViewsDeckTest, SyncMakesTheViewsAtOnceWithTheResumedGamesDeck) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::DeckController& deck = MakeDeck(prototype);
    ResultLog log;
    log.Listen(deck);
    deck.DeckSync(36, "russtile");
    // Counted without a frame in between: the result is raised inside DeckSync, so a listener must
    // be connected before the call.
    EXPECT_EQ(log.Count("end_deck_sync"), 1);
    ASSERT_EQ(deck.Deck().size(), 36u);
    VantelViews::CardOrvia* view = deck.Deck()[0];
    EXPECT_EQ(view->PrefixNemeBone, "russtile");
    // The template starts in the scene's "SATIN": a resumed game of another deck shows its own pictures.
    EXPECT_EQ(view->SpriteCard->collection()->name(), "RUSSTILE");
    EXPECT_EQ(view->SpriteCard->sprite()->name, "russtile_back");
    // The position of the start marker. It is read once right after the call and again 1.25
    // seconds later, to catch a slide that begins with a delay.
    EXPECT_TRUE(Near(view->transform().position(), {8, 0, 0}));
    Frames(20);
    EXPECT_TRUE(Near(view->transform().position(), {8, 0, 0}));  // no slide
}

TEST_F(TableViewsDeckTest, GridPlacesRanksInColumnsAndSuitsInRows) {
    struct Case {
        int countInDeck, gameCode, suit, meaning;
        Engine::Vector3 expected;
    };
    // Column is meaning times deltaR from the left marker, row is suit times deltaH down from the
    // right one. Meaning 5 of suit 0 gives x = -6 + 5 and y = 1.5. With nine ranks the column
    // starts at meaning 4, so meaning 12 gives -6 + 8 * 1.5 = 6. In the "seven" variant depth
    // falls by 0.001 per meaning, which puts higher ranks in front; the two "nine" cases expect a
    // flat -0.1.
    const std::vector<Case> cases = {
        {52, 7, 0, 5, {-1, 1.5f, -0.105f}},   // the seven of suit 0
        {52, 7, 3, 12, {6, -1.5f, -0.112f}},  // the ace of suit 3
        {52, 7, 3, 0, {-6, -1.5f, -0.1f}},    // the two of suit 3 at the lower left marker
        {36, 9, 2, 4, {-6, -0.5f, -0.1f}},    // the six of suit 2 in the "nine" variant
        {36, 9, 0, 12, {6, 1.5f, -0.1f}},
    };
    Field f = MakeField();
    for (const Case& c : cases) {
        f.field->SetSettings(c.gameCode);
        f.field->FieldInit(c.countInDeck);
        EXPECT_TRUE(Near(f.field->GetPositionCard(*CardOf(c.suit, c.meaning, c.countInDeck / 4)), c.expected))
            << c.countInDeck << " cards, suit " << c.suit << " meaning " << c.meaning;
    }
    f.field->FieldInit(52);
    EXPECT_FLOAT_EQ(f.field->deltaR, 1.0f);
    EXPECT_FLOAT_EQ(f.field->deltaH, 1.0f);
    f.field->FieldInit(36);
    EXPECT_FLOAT_EQ(f.field->deltaR, 1.5f);
    // Four cards are one rank per suit, which leaves no gap between columns to divide the width
    // by.
    EXPECT_THROW(f.field->FieldInit(4), std::invalid_argument);
}

TEST_F(TableViewsDeckTest, PlayedCardShowsItsFaceAndArrivesAfterOneFrameAndOneSecond) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    Field f = MakeField();
    f.field->FieldInit(52);
    f.field->SetSettings(7);
    ResultLog log;
    log.Listen(*f.field);
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3.5f, 0});
    // The seat's cards take their turn from this marker, so the view leaves the hand at 90 degrees
    // and the check for zero at the end proves that the slide straightens it.
    robot.positionA->transform().SetLocalZDegrees(90);
    FillHand(robot, prototype, 3);
    Frames(20);
    VantelViews::CardOrvia* view = robot.Hand()[1];
    VantelConsole::CardPtr played = CardOf(2, 7);
    const double start = Now();
    f.field->FieldAdd(played, view->Ref());
    // No frame has run since FieldAdd: the face and the new parent are set in the call, and only
    // the movement waits.
    EXPECT_EQ(view->SpriteCard->sprite()->name, "satin_2-07");
    EXPECT_EQ(&view->transform().parent()->gameObject(), &f.field->gameObject());
    while (log.Count("end_field_add") == 0 && Now() - start < 3) Frames(1);
    ASSERT_EQ(log.Count("end_field_add"), 1);
    // One frame end of waiting, then a slide of one second (sixteen frames); the slide begins
    // in the frame end that ends the wait or in the next one.
    const double took = log.Last("end_field_add")->time - start;
    EXPECT_GE(took, FrameTime * 17 - 1e-6);
    EXPECT_LE(took, FrameTime * 18 + 1e-6);
    // Meaning 7 of suit 2: x = -6 + 7, y = 1.5 - 2, depth -0.1 - 0.007.
    EXPECT_TRUE(Near(view->transform().localPosition, {1, -0.5f, -0.107f}));
    EXPECT_TRUE(Near(view->transform().localScale, {0.55f, 0.55f, 0.55f}));
    EXPECT_NEAR(view->transform().rotation().ZDegrees(), 0.0f, 1e-3f);
    ASSERT_EQ(f.field->Cards().size(), 1u);
}

// Views are handed to cards row by row, so views[2] goes to the single card of row 2, and the
// empty rows use none. Nothing steps a frame here, which shows that the placement happens in the
// call.
TEST_F(TableViewsDeckTest, RestoredLayoutIsPlacedAtOnceAndTooFewViewsFail) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    Field f = MakeField();
    f.field->FieldInit(52);
    std::vector<std::vector<VantelConsole::CardPtr>> rows(4);
    rows[0] = {CardOf(0, 5), CardOf(0, 6)};
    rows[2] = {CardOf(2, 5)};
    std::vector<Logic::CardViewRef> views;
    for (int i = 0; i < 3; ++i) views.push_back(MakeCard(prototype, {0, -4, 0}).Ref());
    f.field->FieldSync(rows, views);
    std::vector<VantelViews::CardOrvia*> placed = f.field->Cards();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_TRUE(Near(placed[1]->transform().localPosition, {0, 1.5f, -0.106f}));
    EXPECT_TRUE(Near(placed[2]->transform().localPosition, {-1, -0.5f, -0.105f}));
    EXPECT_EQ(placed[2]->SpriteCard->sprite()->name, "satin_2-05");
    EXPECT_TRUE(Near(placed[0]->transform().localScale, {0.55f, 0.55f, 0.55f}));

    // Now five cards for four views. The layout is reset first, so the count of four at the end
    // comes from the failed call alone.
    rows[3] = {CardOf(3, 5), CardOf(3, 6)};
    std::vector<Logic::CardViewRef> fewer;
    for (int i = 0; i < 4; ++i) fewer.push_back(MakeCard(prototype).Ref());
    f.field->FieldReset();
    EXPECT_THROW(f.field->FieldSync(rows, fewer), std::out_of_range);
    EXPECT_EQ(f.field->Cards().size(), 4u);  // the views placed before the missing one stay
}

TEST_F(TableViewsDeckTest, BackgroundOfTheVariantIsDrawnAndATapOnTheTableIsReported) {
    Field f = MakeField();
    struct Case {
        int code;
        bool seven, nine;
    };
    // Code 0 stands for settings without a variant and falls back to the first background. Code 9
    // comes first, so the later cases also show that the drawing is switched back.
    for (const Case& c : {Case{9, false, true}, Case{7, true, false}, Case{0, true, false}}) {
        f.field->SetSettings(c.code);
        EXPECT_EQ(f.background7->GetComponent<Engine::SpriteRenderer>()->enabled, c.seven) << c.code;
        EXPECT_EQ(f.background9->GetComponent<Engine::SpriteRenderer>()->enabled, c.nine) << c.code;
    }
    ResultLog log;
    log.Listen(*f.field);
    Frames(1);
    app->ScriptPointerDown(ScreenOf({3, 2, 0}));
    Frames(1);
    app->ScriptPointerUp(ScreenOf({3, 2, 0}));
    Frames(1);
    // Both backgrounds lie under the pointer; the nearer one takes the tap, drawn or not.
    ASSERT_EQ(log.Count("end_field_click"), 1);
    EXPECT_EQ(Logic::ArgString(log.Last("end_field_click")->args, 0), "Table7");
    // Now the other background is drawn. A tap on the opposite side of the table must still be
    // reported, and just once.
    f.field->SetSettings(9);
    app->ScriptPointerDown(ScreenOf({-3, -2, 0}));
    Frames(1);
    app->ScriptPointerUp(ScreenOf({-3, -2, 0}));
    Frames(1);
    EXPECT_EQ(log.Count("end_field_click"), 2);
}

TEST_F(TableViewsDeckTest, LayoutWithoutBackgroundsFailsWhenItStarts) {
    Engine::GameObject& object = Scene().CreateObject("BareField");
    VantelViews::FieldController& field = object.AddComponent<VantelViews::FieldController>();
    // Called by hand so the exception reaches the check directly. None of the object's fields are
    // set.
    EXPECT_THROW(field.Start(), std::runtime_error);
}

TEST_F(TableViewsDeckTest, ResetDestroysEveryCardViewExactlyOnce) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    // Must come before the first card is made, since the views copy the template's components at
    // that moment.
    prototype.gameObject().AddComponent<DestroyCounter>();
    VantelViews::DeckController& deck = MakeDeck(prototype);
    Field f = MakeField();
    f.field->FieldInit(52);
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3.5f, 0});
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3.5f, 0});
    deck.DeckInit(8, "satin");
    Frames(30);
    std::vector<Logic::CardViewRef> views;
    // Connected before the pull, because the result that carries the views is raised inside
    // DeckPull.
    auto take = deck.ConnectOnResult([&](const void*, Logic::LogicEventArgs& r) {
        if (r.EventName() == "end_deck_pull") views = Logic::ArgCardViews(r.Args(), 0);
    });
    deck.DeckPull(6);
    std::vector<VantelConsole::CardPtr> mine = {CardOf(0, 1), CardOf(0, 2), CardOf(0, 3)};
    std::vector<VantelConsole::CardPtr> theirs = {CardOf(1, 1), CardOf(1, 2), CardOf(1, 3)};
    own.PlayerCardInit(0, mine, {views[0], views[1], views[2]}, 0.0f);
    robot.PlayerCardInit(1, theirs, {views[3], views[4], views[5]}, 0.2f);
    Frames(30);
    // Hand the pulled view over as the turn state does, then let it land.
    auto handOver = robot.ConnectOnResult([&](const void*, Logic::LogicEventArgs& r) {
        if (r.EventName() == "on_player_pull") f.field->FieldAdd(theirs[0], Logic::ArgCardView(r.Args(), 1));
    });
    robot.PlayerCardPull(1, theirs[0]);
    Frames(30);
    // The eight views are now spread over all owners: one on the table, three and two in the
    // hands, two in the deck.
    ASSERT_EQ(f.field->Cards().size(), 1u);
    ASSERT_EQ(own.Hand().size(), 3u);
    ASSERT_EQ(robot.Hand().size(), 2u);
    ASSERT_EQ(deck.Deck().size(), 2u);

    // References rather than pointers, because they can still be asked after the views are gone.
    std::vector<Logic::CardViewRef> all;
    for (VantelViews::CardOrvia* v : deck.Made()) all.push_back(v->Ref());
    const std::size_t objectsBefore = Scene().ObjectCount();
    DestroyCounter::destroyed = 0;
    // "on_reset" reaches the deck, the layout and every seat in one delivery.
    deck.Reset();
    f.field->FieldReset();
    own.PlayerReset();
    robot.PlayerReset();
    // Destruction is complete only after a frame. The five frames further down would reveal a view
    // that was queued twice.
    Frames(1);
    EXPECT_EQ(DestroyCounter::destroyed, 8);
    for (const auto& r : all) EXPECT_TRUE(r.Expired());
    EXPECT_EQ(Scene().ObjectCount(), objectsBefore - 8);
    EXPECT_TRUE(deck.Made().empty());
    EXPECT_TRUE(f.field->Cards().empty());
    EXPECT_TRUE(own.Hand().empty());
    Frames(5);
    EXPECT_EQ(DestroyCounter::destroyed, 8);
}

TEST_F(TableViewsDeckTest, ResetWhileTheDeckIsBeingBuiltEndsTheBuild) {
    VantelViews::DeckController& deck = MakeDeck(MakeTemplate());
    ResultLog log;
    log.Listen(deck);
    deck.DeckInit(52, "satin");
    Frames(5);
    deck.Reset();
    // Five seconds, more than the 47 cards left and the closing second would need, so a build that
    // survived the reset would show up here.
    Frames(80);
    EXPECT_TRUE(deck.Made().empty());
    EXPECT_EQ(log.Count("end_deck_init"), 0);
    deck.DeckInit(4, "satin");  // a new deck after the reset holds only its own cards
    // Four frames for the cards and about seventeen for the report fit into 25. The count of one
    // then belongs to the new deck alone.
    Frames(25);
    EXPECT_EQ(deck.Made().size(), 4u);
    EXPECT_EQ(log.Count("end_deck_init"), 1);
}
