// The hands: layout, deal, push, sync, pull, sort, reveal, highlight, dimming, picking and
// dragging.

#include "model/Utils.h"
#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

namespace {

// Positions local to the seat, in the order the seat keeps its views, which is slot order in the
// layout tests.
std::vector<Engine::Vector3> Positions(const VantelViews::PlayerController& seat) {
    std::vector<Engine::Vector3> out;
    for (VantelViews::CardOrvia* view : seat.Hand()) out.push_back(view->transform().localPosition);
    return out;
}

// Splits an id of a full deck into suit and meaning: 17 becomes suit 1, meaning 4. Each call makes
// a new object, so two cards with the same id are still different pointers.
VantelConsole::CardPtr MakeCardOf(int id) { return VantelConsole::Card::Create(id, id / 13, id % 13); }

}  // namespace

// The step between cards is the room between the markers shared out, but at most 1.05. Five cards
// could have 10 / 4 = 2.5 and get 1.05, centred from -2.1 to 2.1. Fifteen get 10 / 14, about 0.71,
// and fill the room from marker to marker. A single card lies in the middle, with no gap to divide
// by.
TEST_F(TableViewsTest, HandLayoutSpreadsCardsSymmetricallyAndNeverWiderThanOneAndAFifthWidth) {
    struct Case {
        int count;
        Engine::Vector3 a, b, direction;
        std::vector<float> along;  // expected x (or y for the upright hand)
        bool upright;
    };
    const float s15 = 10.0f / 14.0f;
    std::vector<float> fifteen;
    for (int k = 0; k < 15; ++k) fifteen.push_back(-5 + s15 * float(k));
    const std::vector<Case> cases = {
        {5, {-5, 0, 0}, {5, 0, 0}, {1, 1, 0}, {-2.1f, -1.05f, 0, 1.05f, 2.1f}, false},
        {15, {-5, 0, 0}, {5, 0, 0}, {1, 1, 0}, fifteen, false},
        {1, {-5, 0, 0}, {5, 0, 0}, {1, 1, 0}, {0}, false},
        {3, {0, -5, 0}, {0, 5, 0}, {0, 1, 0}, {-1.05f, 0, 1.05f}, true},
    };
    VantelViews::CardOrvia& prototype = MakeTemplate();
    int seatId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("hand of " + std::to_string(c.count));
        VantelViews::PlayerController& seat = MakeSeat(prototype, seatId, true, {0, 0, 0}, c.a, c.b, c.direction);
        FillHand(seat, prototype, c.count);
        EXPECT_FLOAT_EQ(seat.speedGroup, 0.5f);  // a restore regroups fast, then the pace is back
        Frames(2);                               // a restored hand is in place almost at once
        std::vector<Engine::Vector3> at = Positions(seat);
        ASSERT_EQ(at.size(), std::size_t(c.count));
        for (int k = 0; k < c.count; ++k) {
            // Every slot lies 0.01 nearer to the viewer than the one before, so overlapping cards
            // have a fixed front and a tap finds one of them.
            Engine::Vector3 expected = c.upright ? Engine::Vector3(0, c.along[std::size_t(k)], -0.01f * float(k))
                                                 : Engine::Vector3(c.along[std::size_t(k)], 0, -0.01f * float(k));
            EXPECT_TRUE(Near(at[std::size_t(k)], expected)) << "slot " << k;
        }
        // The next case builds another seat at the same place, so the views are removed first. The
        // seat itself stays in the scene, hence the new id.
        seat.PlayerReset();
        Frames(1);
        ++seatId;
    }
}

TEST_F(TableViewsTest, DealStartsEachCardATenthOfASecondAfterTheLastAndReportsTheEndAtTheLastStart) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& seat = MakeSeat(prototype, 1, false, {0, 3, 0});
    ResultLog log;
    log.Listen(seat);
    std::vector<VantelConsole::CardPtr> cards = {MakeCardOf(4), MakeCardOf(17), MakeCardOf(30)};
    std::vector<Logic::CardViewRef> views;
    for (int i = 0; i < 3; ++i) views.push_back(MakeCard(prototype, {6, 0, 0}).Ref());
    // A value no hand here can have, so a result that is never raised cannot pass for an empty
    // hand.
    std::size_t handAtInit = 99;
    auto watch = seat.ConnectOnResult([&](const void*, Logic::LogicEventArgs& r) {
        if (r.EventName() == "on_player_init") handAtInit = seat.Hand().size();
    });

    const double start = Now();
    // The seat compares the id in the call with its own. Were this deal accepted, the hand would
    // receive each view twice.
    seat.PlayerCardInit(2, cards, views, 0.75f);  // another seat's deal: nothing
    seat.PlayerCardInit(1, cards, views, 0.75f);
    std::vector<double> arrivals;
    // A card counts as arrived in the frame in which the hand grows. The cards start 0.1 seconds
    // apart and a frame lasts 0.0625, so two never fall into the same frame and each gets its own
    // time. The limit of 60 frames ends the loop if a card is missing.
    for (int frame = 0; frame < 60 && arrivals.size() < 3; ++frame) {
        std::size_t before = seat.Hand().size();
        Frames(1);
        if (seat.Hand().size() > before) arrivals.push_back(Now() - start);
    }
    ASSERT_EQ(arrivals.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(arrivals[std::size_t(i)], 0.75 + 0.1 * i - 1e-4) << "card " << i;
        EXPECT_LE(arrivals[std::size_t(i)], 0.75 + 0.1 * i + FrameTime + 1e-4) << "card " << i;
    }
    ASSERT_EQ(log.Count("on_player_init"), 1);
    EXPECT_EQ(Logic::ArgInt(log.Last("on_player_init")->args, 0), 1);
    // The end of the deal is the start of the last card, not its landing. Whoever reacts to this
    // result finds cards still in flight.
    EXPECT_NEAR(log.Last("on_player_init")->time - start, arrivals[2], 1e-6);
    EXPECT_EQ(handAtInit, 2u);  // raised before the last card is taken in
    // The first card starts at 0.75 and flies half a second, so it lands at 1.25 at the earliest,
    // while the last one has started by about 1.01.
    EXPECT_EQ(log.Count("on_player_push"), 0);

    Frames(12);
    ASSERT_EQ(log.Count("on_player_push"), 3);
    const ResultLog::Entry& last = *log.Last("on_player_push");
    // The result carries the same card object and view that were passed in, not copies, so a
    // listener may compare them by pointer.
    EXPECT_EQ(Logic::ArgObject<const VantelConsole::Card>(last.args, 0), cards[2]);
    EXPECT_EQ(VantelViews::CardOrvia::From(Logic::ArgCardView(last.args, 1)), VantelViews::CardOrvia::From(views[2]));
    for (VantelViews::CardOrvia* view : seat.Hand()) {
        EXPECT_EQ(&view->transform().parent()->gameObject(), &seat.gameObject());
        EXPECT_EQ(view->SpriteCard->sprite()->name, "satin_back");  // a robot's cards stay face down
    }
    // A face-down view still knows which card it was dealt.
    EXPECT_EQ(seat.Hand()[1]->Id, 17);
}

TEST_F(TableViewsTest, PushedCardLandsOnItsSlotAfterHalfASecondAndShowsItsFaceOnTheOwnSeat) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    VantelViews::PlayerController& robot = MakeSeat(prototype, 2, false, {0, 3, 0});
    // The tilt of marker A is the tilt the cards of this hand end up with.
    own.positionA->transform().SetLocalZDegrees(10);
    ResultLog ownLog, robotLog;
    ownLog.Listen(own);
    robotLog.Listen(robot);
    VantelViews::CardOrvia& mine = MakeCard(prototype, {4, 0, 0});
    VantelViews::CardOrvia& theirs = MakeCard(prototype, {4, 0, 0});
    own.PlayerCardPush(0, MakeCardOf(5), mine.Ref());
    robot.PlayerCardPush(2, MakeCardOf(6), theirs.Ref());
    // An empty reference is dropped without an exception and without a place in the hand.
    robot.PlayerCardPush(2, MakeCardOf(7), Logic::CardViewRef());  // no view: nothing
    EXPECT_EQ(robot.Hand().size(), 1u);

    // Half a second: the eighth frame end.
    Frames(7);
    // One frame before landing the card still shows its back: the face is turned up on arrival,
    // not when the push begins.
    EXPECT_EQ(ownLog.Count("on_player_push"), 0);
    EXPECT_EQ(mine.SpriteCard->sprite()->name, "satin_back");
    Frames(1);
    EXPECT_EQ(ownLog.Count("on_player_push"), 1);
    EXPECT_EQ(robotLog.Count("on_player_push"), 1);
    // The only card of a hand goes to the middle, which is the seat's own origin.
    EXPECT_TRUE(Near(mine.transform().localPosition, {0, 0, 0}));
    EXPECT_NEAR(mine.transform().localZDegrees(), 10.0f, 1e-3f);
    EXPECT_EQ(mine.SpriteCard->sprite()->name, "satin_0-05");
    EXPECT_EQ(theirs.SpriteCard->sprite()->name, "satin_back");
    EXPECT_TRUE(mine.SimpleButton->Enabled());
    EXPECT_EQ(mine.Id, 5);
}

TEST_F(TableViewsTest, OwnSeatPullsTheViewOfThatCardAndRegroups) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    std::vector<VantelConsole::CardPtr> cards = FillHand(own, prototype, 5);
    Frames(5);
    ResultLog log;
    log.Listen(own);
    VantelViews::CardOrvia* pulledView = own.Hand()[2];
    std::size_t handDuringResult = 0;
    // Reads the hand from inside the result, because after the call the view has already gone.
    auto watch =
        own.ConnectOnResult([&](const void*, Logic::LogicEventArgs&) { handDuringResult = own.Hand().size(); });

    own.PlayerCardPull(0, cards[2]);
    ASSERT_EQ(log.Count("on_player_pull"), 1);
    EXPECT_EQ(VantelViews::CardOrvia::From(Logic::ArgCardView(log.Last("on_player_pull")->args, 1)), pulledView);
    EXPECT_EQ(Logic::ArgObject<const VantelConsole::Card>(log.Last("on_player_pull")->args, 0), cards[2]);
    EXPECT_EQ(handDuringResult, 5u);  // raised before the view leaves the hand
    EXPECT_EQ(own.Hand().size(), 4u);

    // The hand holds ids 0 to 4. The seat with open cards looks for the view of the given card and
    // does nothing when there is none.
    own.PlayerCardPull(0, MakeCardOf(40));  // not in this hand: nothing pulled, no result
    EXPECT_EQ(log.Count("on_player_pull"), 1);
    // Eleven frames cover the half second of regrouping. Four cards at 1.05 are 3.15 wide, so they
    // run from -1.575 to 1.575.
    Frames(11);
    std::vector<Engine::Vector3> at = Positions(own);
    const std::vector<float> xs = {-1.575f, -0.525f, 0.525f, 1.575f};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(Near(at[k], {xs[k], 0, -0.01f * float(k)})) << k;
}

TEST_F(TableViewsTest, RobotPullsAnyViewThatKeepsItsDealtIdButStandsForThePlayedCard) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& robot = MakeSeat(prototype, 3, false, {0, 3, 0});
    FillHand(robot, prototype, 4, 1);
    std::vector<int> dealtIds;
    for (VantelViews::CardOrvia* v : robot.Hand()) dealtIds.push_back(v->Id);
    ResultLog log;
    log.Listen(robot);
    // Fixes the random choice so a failure can be repeated. The checks below do not depend on
    // which of the four views is picked.
    Utils::Seed(7);
    VantelConsole::CardPtr played = MakeCardOf(44);
    robot.PlayerCardPull(3, played);
    ASSERT_EQ(log.Count("on_player_pull"), 1);
    VantelViews::CardOrvia* view =
        VantelViews::CardOrvia::From(Logic::ArgCardView(log.Last("on_player_pull")->args, 1));
    ASSERT_NE(view, nullptr);
    // The view's Card becomes the played card while its Id stays the dealt one, here 13 to 16.
    // Code that looks up a robot's view by Id will therefore not find the card that was played.
    EXPECT_EQ(view->Card, played);
    EXPECT_NE(std::find(dealtIds.begin(), dealtIds.end(), view->Id), dealtIds.end());
    EXPECT_NE(view->Id, 44);
    EXPECT_EQ(robot.Hand().size(), 3u);

    // Without any view to pick, the pull throws, unlike the open seat, which ignores a card it
    // does not hold.
    VantelViews::PlayerController& empty = MakeSeat(prototype, 1, false, {0, 0, 0});
    EXPECT_THROW(empty.PlayerCardPull(1, played), std::out_of_range);
}

TEST_F(TableViewsTest, SortOrdersOnlyTheAddressedSeat) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& first = MakeSeat(prototype, 0, false, {0, -3, 0});
    VantelViews::PlayerController& second = MakeSeat(prototype, 2, false, {0, 3, 0});
    // Both hands get the same unsorted ids, so the result differs only by which seat was
    // addressed.
    for (VantelViews::PlayerController* seat : {&first, &second})
        for (int id : {9, 3, 6}) seat->PlayerCardPush(seat->id, MakeCardOf(id), MakeCard(prototype).Ref());
    Frames(12);
    second.PlayerCardSort(2);
    first.PlayerCardSort(2);
    Frames(12);
    // Reads the ids from left to right by where the views really stand, so the check holds
    // whatever order Hand() returns.
    auto idsByX = [](const VantelViews::PlayerController& seat) {
        std::vector<std::pair<float, int>> byX;
        for (VantelViews::CardOrvia* v : seat.Hand()) byX.push_back({v->transform().localPosition.x, v->Id});
        std::sort(byX.begin(), byX.end());
        std::vector<int> ids;
        for (auto& p : byX) ids.push_back(p.second);
        return ids;
    };
    EXPECT_EQ(idsByX(second), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(idsByX(first), (std::vector<int>{9, 3, 6}));
}

TEST_F(TableViewsTest, RevealShowsEveryFaceAndLaysTheHandOutOffset) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3, 0}, {-5, 0, 0}, {5, 0, 0}, {1, 0, 0});
    // The offset of a revealed hand: one unit up, which is the y of 1 expected below.
    robot.directionShow = {0, 1, 0};
    std::vector<VantelConsole::CardPtr> cards = FillHand(robot, prototype, 3, 2);
    Frames(3);
    robot.PlayerCardShow(1, cards);
    Frames(11);
    std::vector<VantelViews::CardOrvia*> hand = robot.Hand();
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(hand[k]->SpriteCard->sprite()->name, "satin_" + cards[k]->ToString());
        // The revealed row starts half a step further left than the usual one: three cards
        // normally run from -1.05 to 1.05, here from -1.575 to 0.525.
        EXPECT_TRUE(Near(hand[k]->transform().localPosition, {-1.575f + 1.05f * float(k), 1, -0.01f * float(k)}));
    }
    // Four cards for three views: the call throws rather than showing part of the hand's faces for
    // a list that does not fit.
    cards.push_back(MakeCardOf(50));
    EXPECT_THROW(robot.PlayerCardShow(1, cards), std::out_of_range);
}

TEST_F(TableViewsTest, ARevealedHandShowsItsFacesInCardOrderWhateverOrderTheSeatKeepsThemIn) {
    // The player's sorted hand at the end of a deal: the model keeps the cards in the
    // order they were dealt, the views stand sorted left to right.
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    std::vector<VantelConsole::CardPtr> dealt = {MakeCardOf(9), MakeCardOf(3), MakeCardOf(6)};
    for (const auto& card : dealt) own.PlayerCardPush(0, card, MakeCard(prototype).Ref());
    Frames(12);
    own.PlayerCardSort(0);
    Frames(12);
    // Passed in dealt order 9, 3, 6 while the views stand as 3, 6, 9. Giving out faces by index
    // would put the 9 on the left; the expected order is dealt[1], dealt[2], dealt[0].
    own.PlayerCardShow(0, dealt);
    Frames(20);
    std::vector<std::pair<float, std::string>> byX;
    for (VantelViews::CardOrvia* view : own.Hand())
        byX.push_back({view->transform().localPosition.x, view->SpriteCard->sprite()->name});
    std::sort(byX.begin(), byX.end());
    ASSERT_EQ(byX.size(), 3u);
    EXPECT_EQ(byX[0].second, "satin_" + dealt[1]->ToString());
    EXPECT_EQ(byX[1].second, "satin_" + dealt[2]->ToString());
    EXPECT_EQ(byX[2].second, "satin_" + dealt[0]->ToString());
}

TEST_F(TableViewsTest, HighlightFadesInAndOutInHalfASecondAndOnlyOnChange) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& seat = MakeSeat(prototype, 1, false, {0, 3, 0});
    // The share of a half second fade that one frame covers: 0.0625 / 0.5 = 0.125, so eight steps
    // make a full fade.
    const float step = 2 * FrameTime;
    seat.PlayerCurrentInfo(1, {});
    EXPECT_TRUE(seat.IsActivePlayer);
    EXPECT_TRUE(seat.IsShow());
    EXPECT_NEAR(seat.selectSprite->color.a, step, 1e-5f);  // first write inside the call
    // Half a second: eight writes, the first inside the call.
    Frames(6);
    EXPECT_NEAR(seat.selectSprite->color.a, 7 * step, 1e-5f);
    Frames(1);
    EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 1.0f);
    EXPECT_EQ(seat.RoutineCount(), 0u);

    // The turn goes to another seat. The way out mirrors the way in: one write in the call, six
    // more leave a rest, and the eighth reaches zero.
    seat.PlayerCurrentInfo(2, {});
    EXPECT_FALSE(seat.IsActivePlayer);
    Frames(6);
    EXPECT_GT(seat.selectSprite->color.a, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 0.0f);
    // The number changes when a fade begins, so an equal value proves that none was started, even
    // one that would have ended where it began.
    const int fades = seat.IdSelector();
    seat.PlayerCurrentInfo(3, {});  // still not this seat: nothing changes
    EXPECT_EQ(seat.IdSelector(), fades);
    EXPECT_EQ(seat.RoutineCount(), 0u);

    seat.gameObject().SetActive(false);
    seat.PlayerCurrentInfo(1, {});  // a seat switched off takes the turn but fades nothing
    EXPECT_TRUE(seat.IsActivePlayer);
    EXPECT_EQ(seat.IdSelector(), fades);
}

TEST_F(TableViewsTest, AHighlightBegunInAFramesUpdateStillMovesOneStepAFrame) {
    // A tap that plays a card hands the turn on within the frame's update: the fades that
    // begins are stepped in the call and again at that frame's end, and move once.
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& seat = MakeSeat(prototype, 1, false, {0, 3, 0});
    const float step = 2 * FrameTime;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "fade in" : "fade out");
        // Begins the fade inside a frame's update, so that frame's end still follows the call. A
        // fade stepped in both places would read 0.25 at the first check instead of 0.125.
        InFrame([&] { seat.PlayerCurrentInfo(on ? 1 : 2, {}); });
        for (int frame = 1; frame <= 8; ++frame) {
            const float expected = on ? float(frame) * step : 1 - float(frame) * step;
            EXPECT_NEAR(seat.selectSprite->color.a, expected, 1e-5f) << "frame " << frame;
            Frames(1);
        }
        EXPECT_EQ(seat.RoutineCount(), 0u);
    }
}

TEST_F(TableViewsTest, ANewerHighlightFadeTakesOverFromARunningOne) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& seat = MakeSeat(prototype, 1, false, {0, 3, 0});
    seat.PlayerCurrentInfo(1, {});
    Frames(3);
    seat.PlayerCurrentInfo(0, {});
    // Read after the fade out has made its first write in the call. If the older fade were still
    // writing, the next frame could lift the value again instead of lowering it.
    const float afterOutStart = seat.selectSprite->color.a;
    Frames(1);
    EXPECT_LT(seat.selectSprite->color.a, afterOutStart);  // only the fade out writes now
    Frames(10);
    EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 0.0f);
}

TEST_F(TableViewsTest, OwnSeatDimsTheCardsItCannotPlay) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3, 0});
    std::vector<VantelConsole::CardPtr> mine = FillHand(own, prototype, 4);
    std::vector<VantelConsole::CardPtr> theirs = FillHand(robot, prototype, 2, 1);
    // A list holding other objects with the same ids counts as holding the cards.
    own.PlayerCurrentInfo(0, {MakeCardOf(mine[1]->Id()), mine[3]});
    // The empty list would dim the whole hand on the open seat. A robot's cards must keep their
    // full colour, or the table would give away something about them.
    robot.PlayerCurrentInfo(1, {});
    Frames(8);
    std::vector<VantelViews::CardOrvia*> hand = own.Hand();
    EXPECT_FLOAT_EQ(hand[0]->SpriteCard->color.r, 0.7f);
    EXPECT_FLOAT_EQ(hand[1]->SpriteCard->color.r, 1.0f);
    EXPECT_FLOAT_EQ(hand[2]->SpriteCard->color.r, 0.7f);
    EXPECT_FLOAT_EQ(hand[3]->SpriteCard->color.r, 1.0f);
    for (VantelViews::CardOrvia* v : robot.Hand()) EXPECT_FLOAT_EQ(v->SpriteCard->color.r, 1.0f);
}

TEST_F(TableViewsTest, SelectingByIdEnlargesOneCardOfTheOwnSeatOnly) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3, 0});
    FillHand(own, prototype, 3);
    FillHand(robot, prototype, 3);
    // Both hands hold ids 0 to 2, so the robot has a card that matches. It ignores the call
    // because of the kind of seat, not for lack of the card.
    own.SelectCard(1);
    robot.SelectCard(1);
    EXPECT_FALSE(own.Hand()[0]->IsSelect);
    EXPECT_TRUE(own.Hand()[1]->IsSelect);
    EXPECT_FALSE(robot.Hand()[1]->IsSelect);
    // Choosing another card also releases the one chosen before, so a caller need not call
    // SelectReset in between.
    own.SelectCard(2);
    EXPECT_FALSE(own.Hand()[1]->IsSelect);
    EXPECT_TRUE(own.Hand()[2]->IsSelect);
    own.SelectReset();
    for (VantelViews::CardOrvia* v : own.Hand()) EXPECT_FALSE(v->IsSelect);
}

TEST_F(TableViewsTest, NameAndResetOfASeat) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& seat = MakeSeat(prototype, 2, false, {0, 3, 0});
    seat.SetPlayerName(1, "Other");
    EXPECT_EQ(seat.namePlayer->text, "");
    seat.SetPlayerName(2, "Robin");
    EXPECT_EQ(seat.namePlayer->text, "Robin");
    FillHand(seat, prototype, 3);
    seat.PlayerCurrentInfo(2, {});
    Frames(12);
    // Collected before the reset, since the hand is empty right afterwards and there would be
    // nothing left to ask.
    std::vector<Logic::CardViewRef> refs;
    for (VantelViews::CardOrvia* v : seat.Hand()) refs.push_back(v->Ref());
    seat.PlayerReset();
    EXPECT_TRUE(seat.Hand().empty());
    EXPECT_EQ(seat.namePlayer->text, "");
    EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 0.0f);
    EXPECT_FALSE(seat.IsShow());  // the highlight's state follows what is drawn
    Frames(1);
    for (const auto& r : refs) EXPECT_TRUE(r.Expired());

    // The seat that had the turn last opens the next deal: its highlight comes on again.
    seat.PlayerCurrentInfo(2, {});
    Frames(20);
    EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 1.0f);
    // A reset in the middle of a fade ends the fade dark, and the turn moving on leaves it dark.
    seat.PlayerCurrentInfo(1, {});
    Frames(3);
    seat.PlayerReset();
    Frames(20);
    EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 0.0f);
    // The same turn is announced again after the reset. Every frame is checked, not just the last,
    // because a leftover fade could light up briefly and still end dark.
    seat.PlayerCurrentInfo(1, {});
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(seat.selectSprite->color.a, 0.0f) << "frame " << i;
    }
}

// ---- picking and dragging -----------------------------------------------------------------

namespace {
// One row of the picking table: a mode name as UseMode understands it, the pointer's way, and the
// two flags the release must report.
struct Press {
    const char* mode;
    Engine::Vector3 drag;  // how far the pointer moves while pressed, in world units
    bool isMove;
    bool isSelect;
};
}  // namespace

class TableViewsPickTest : public TableViewsTest {
protected:
    // Exactly one of the three settings is on for a known name. An unknown name switches all of
    // them off, so a typing error leaves the cards without a mode.
    void UseMode(const std::string& mode) {
        VantelAccount::MainSettings::SetCardClick(mode == "click");
        VantelAccount::MainSettings::SetCardDoubleClick(mode == "double click");
        VantelAccount::MainSettings::SetCardMoves(mode == "move");
    }
    // Presses at `world`, moves by `drag` over a few frames, releases there.
    void Tap(Engine::Vector3 world, Engine::Vector3 drag = {}) {
        // Held for two frames before it moves, so the press is taken up at the starting point. The
        // way is then split into four equal steps, one per frame, and the release comes in a frame
        // of its own at the end point.
        app->ScriptPointerDown(ScreenOf(world));
        Frames(2);
        for (int i = 1; i <= 4; ++i) {
            app->ScriptPointerMove(ScreenOf(world + drag * (float(i) / 4.0f)));
            Frames(1);
        }
        app->ScriptPointerUp(ScreenOf(world + drag));
        Frames(1);
    }
};

TEST_F(TableViewsPickTest, ReleaseReportsWhetherTheCardWasMovedAndDroppedOnTheTable) {
    const std::vector<Press> presses = {
        {"click", {0, 0, 0}, false, false},        {"click", {0, 3, 0}, false, false},  // no dragging in the click mode
        {"double click", {0, 0, 0}, false, false}, {"double click", {1, 0, 0}, false, false},
        {"move", {0, 0, 0}, false, false},         {"move", {0, 3, 0}, true, true},  // dragged up onto the table
        {"move", {1, 0, 0}, true, false},                                            // moved aside, not up
        {"move", {0, 0.05f, 0}, false, false},                                       // a finger's wobble is no move
    };
    VantelViews::CardOrvia& prototype = MakeTemplate();
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.mode) + " drag (" + std::to_string(p.drag.x) + ", " + std::to_string(p.drag.y) +
                     ")");
        UseMode(p.mode);
        VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
        std::vector<VantelConsole::CardPtr> cards = FillHand(own, prototype, 5);
        Frames(3);
        // Gives the seat the turn with every card playable. Without the turn the seat reacts to no
        // press, and no result would come.
        own.PlayerCurrentInfo(0, cards);
        ResultLog log;
        log.Listen(own);
        VantelViews::CardOrvia* target = own.Hand()[2];
        const Engine::Vector3 before = target->transform().localPosition;
        Tap(target->transform().position(), p.drag);
        ASSERT_EQ(log.Count("on_button_card"), 1);
        const ResultLog::Entry& e = *log.Last("on_button_card");
        EXPECT_EQ(VantelViews::CardOrvia::From(Logic::ArgCardView(e.args, 0)), target);
        EXPECT_EQ(Logic::ArgBool(e.args, 1), p.isMove);
        EXPECT_EQ(Logic::ArgBool(e.args, 2), p.isSelect);
        // The seat passes the card's result on with the card as sender. The cast goes through the
        // interface first, because the address of that base can differ from the address of the
        // whole object.
        EXPECT_EQ(e.sender, static_cast<const void*>(static_cast<VantelBridge::IGameComponent*>(target)));
        const Engine::Vector3 after = target->transform().localPosition;
        // In the move mode the card stays where it was let go, since nobody answers the result
        // here. That holds for the wobble of 0.05 too: the card follows it although it is not
        // reported as a move. In the other modes the card never leaves its slot.
        if (std::string(p.mode) == "move")
            EXPECT_TRUE(Near(after, before + p.drag, 1e-3f));
        else
            EXPECT_TRUE(Near(after, before));
        EXPECT_FALSE(own.IsBusy);
        EXPECT_EQ(own.Picked(), nullptr);
        // Every row builds a new seat with the same id at the same place, so the old one has to be
        // gone before the next press, or its cards would lie under the pointer too.
        own.PlayerReset();
        Scene().Destroy(own.gameObject());
        Frames(1);
    }
}

TEST_F(TableViewsPickTest, ACardGoesBackToItsPlaceInThreeTenthsOfASecond) {
    UseMode("move");
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    std::vector<VantelConsole::CardPtr> cards = FillHand(own, prototype, 3);
    Frames(3);
    own.PlayerCurrentInfo(0, cards);
    VantelViews::CardOrvia* target = own.Hand()[0];
    const Engine::Vector3 home = target->transform().localPosition;
    // Sends the card back from inside the release result, while the seat still knows which card
    // was picked. Without a pick, ReverseCard moves nothing.
    auto answer = own.ConnectOnResult([&](const void*, Logic::LogicEventArgs& r) {
        if (r.EventName() == "on_button_card") own.ReverseCard(Logic::ArgCardView(r.Args(), 0));
    });
    Tap(target->transform().position(), {0, 1.5f, 0});
    EXPECT_FALSE(own.IsBusy);  // the release clears it while the slide runs on
    EXPECT_FALSE(Near(target->transform().localPosition, home));
    // 0.3 s: five writes, the first at the end of the release frame.
    Frames(3);
    EXPECT_FALSE(Near(target->transform().localPosition, home));
    Frames(1);
    EXPECT_TRUE(Near(target->transform().localPosition, home));
}

TEST_F(TableViewsPickTest, ReverseCardOnASeatWithoutAPickOnlyClearsBusy) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    FillHand(own, prototype, 2);
    Frames(3);
    // Set by hand, as if a press were stuck. The call must free the seat without starting a slide
    // for a card that was never picked up.
    own.IsBusy = true;
    own.ReverseCard(own.Hand()[0]->Ref());
    EXPECT_FALSE(own.IsBusy);
    EXPECT_EQ(own.Hand()[0]->Smooth->RoutineCount(), 0u);
}

TEST_F(TableViewsPickTest, OnlyTheCardInFrontTakesTheTap) {
    UseMode("click");
    VantelViews::CardOrvia& prototype = MakeTemplate();
    // Fifteen cards on ten units: neighbours overlap, each next card nearer to the viewer.
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    std::vector<VantelConsole::CardPtr> cards = FillHand(own, prototype, 15);
    Frames(3);
    own.PlayerCurrentInfo(0, cards);
    ResultLog log;
    log.Listen(own);
    std::vector<VantelViews::CardOrvia*> hand = own.Hand();
    // Between the centres of cards 4 and 5, both pictures lie under the pointer.
    Engine::Vector3 between = (hand[4]->transform().position() + hand[5]->transform().position()) * 0.5f;
    // The cards are about 0.71 apart and wider than that, so this point lies on both. Card 5 is
    // 0.01 nearer to the viewer and must be the only one to answer.
    Tap(between);
    ASSERT_EQ(log.Count("on_button_card"), 1);
    EXPECT_EQ(VantelViews::CardOrvia::From(Logic::ArgCardView(log.Last("on_button_card")->args, 0)), hand[5]);

    // A panel in front of the left half of card 8 covers it there.
    Engine::GameObject& panel = Scene().CreateObject("Panel");
    Engine::Vector3 c8 = hand[8]->transform().position();
    // The panel is one unit wide around c8.x - 0.6, so its right edge is at c8.x - 0.1. A tap at
    // -0.3 meets the panel, which has no button and still blocks the card behind it; a tap at
    // +0.05 passes it and reaches card 8.
    panel.transform().localPosition = {c8.x - 0.6f, c8.y, -2};
    panel.AddComponent<Engine::BoxCollider>().size = {1.0f, 3, 0};
    Frames(1);
    Tap({c8.x - 0.3f, c8.y, c8.z});
    EXPECT_EQ(log.Count("on_button_card"), 1);
    Tap({c8.x + 0.05f, c8.y, c8.z});  // between the panel's edge and card 9
    ASSERT_EQ(log.Count("on_button_card"), 2);
    EXPECT_EQ(VantelViews::CardOrvia::From(Logic::ArgCardView(log.Last("on_button_card")->args, 0)), hand[8]);
}

TEST_F(TableViewsPickTest, RobotsCardsAndSeatsWithoutTheTurnNeverReact) {
    UseMode("move");
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::PlayerController& own = MakeSeat(prototype, 0, true, {0, -3, 0});
    VantelViews::PlayerController& robot = MakeSeat(prototype, 1, false, {0, 3, 0});
    std::vector<VantelConsole::CardPtr> mine = FillHand(own, prototype, 3);
    std::vector<VantelConsole::CardPtr> theirs = FillHand(robot, prototype, 3, 1);
    Frames(3);
    ResultLog log;
    log.Listen(own);
    log.Listen(robot);

    // Both seats hear whose turn it is. The robot has the turn and a list of playable cards, so
    // only its being a robot keeps its cards still; the own seat fails for lack of the turn.
    robot.PlayerCurrentInfo(1, theirs);  // the robot's turn
    own.PlayerCurrentInfo(1, {});
    const Engine::Vector3 robotCard = robot.Hand()[1]->transform().position();
    // Tried in the move mode with a real drag, so a card that reacted would show it by its
    // position as well as by a result.
    Tap(robotCard, {0, -3, 0});
    Tap(own.Hand()[1]->transform().position(), {0, 3, 0});
    EXPECT_EQ(log.entries.size(), 0u);
    EXPECT_TRUE(Near(robot.Hand()[1]->transform().position(), robotCard));

    own.PlayerCurrentInfo(0, mine);  // the own turn, but the seat is switched off
    own.gameObject().SetActive(false);
    // Aims at the middle of the own hand, where the second of the three cards stands when the seat
    // is on.
    Tap({0, -3, 0}, {0, 3, 0});
    EXPECT_EQ(log.entries.size(), 0u);
    own.gameObject().SetActive(true);
    Frames(1);
    // The turn was given before the seat was switched off and is not announced again, so this tap
    // shows that the seat keeps it while it is off.
    Tap(own.Hand()[1]->transform().position());
    EXPECT_EQ(log.Count("on_button_card"), 1);
}
