// The sprite button and the invisible button on a real offscreen scene,
// driven by scripted pointer and key input: press, release, click on press,
// disabled buttons, keys, frames, and the ray test that ignores a button with
// another collider in front of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "motion/ZoltEmptyButton.h"
#include "motion/ZoltSimpleButton.h"

namespace {

// Counts the calls by name that reach its object.
class MessageCatcher : public Engine::Component {
public:
    ENGINE_COMPONENT(MessageCatcher)
    std::vector<std::string> received;
    // Names are stored in order of arrival, so a test can check which call came as well as how
    // many.
    bool OnMessage(std::string_view name) override {
        received.emplace_back(name);
        return true;
    }
};

// A record of one raised event. The first field is the test's own label for the list it came from;
// the later name is the one the event carried. The arguments are held by value, so they can be
// compared after the delivery is over.
struct Raised {
    std::string event;
    std::uint64_t frame;
    std::string name;
    Logic::Args args;
};

}  // namespace

// SetUp starts a default scene, and a test that needs other settings calls Start again, which
// builds a new scene and clears the records. The helpers find their objects by name, so they
// always refer to the current scene.
class ButtonTest : public MotionTest {
protected:
    void SetUp() override {
        // The art must exist before Start, because the renderer and the button refer to it by
        // collection and sprite names.
        auto art = Engine::SpriteCollection::Create("button-art");
        // At 100 x 100 pixels a frame is 1 x 1 world units, which gives the button edges at 0.5
        // from the origin.
        upId = art->Add("up", Engine::Image(100, 100, Engine::Pixel{0, 200, 0, 255}));
        downId = art->Add("down", Engine::Image(100, 100, Engine::Pixel{0, 0, 200, 255}));
        disabledId = art->Add("disabled", Engine::Image(100, 100, Engine::Pixel{90, 90, 90, 255}));
        // Belongs to no state of the button. Tests put it on the renderer to see whether a call
        // writes the frame again.
        otherId = art->Add("other", Engine::Image(100, 100, Engine::Pixel{200, 0, 0, 255}));
        Start();
    }

    // A 1 x 1 button at the origin; `configure` adjusts it before the scene runs.
    void Start(std::function<void(VantelMotion::ZoltSimpleButton&)> configure = {}, bool cover = false) {
        StartScene([configure, cover](Engine::Scene& scene) {
            scene.CreateObject("target").AddComponent<MessageCatcher>();
            Engine::GameObject& b = scene.CreateObject("play");
            auto& sr = b.AddComponent<Engine::SpriteRenderer>();
            sr.SetCollection("button-art");
            // Starts on a foreign frame, so that the up frame can be seen only if the button sets
            // it.
            sr.SetSprite("other");
            auto& button = b.AddComponent<VantelMotion::ZoltSimpleButton>();
            button.buttonUpSprite = "up";
            button.buttonDownSprite = "down";
            button.buttonDisabledSprite = "disabled";
            button.targetObject = scene.Find("target");
            button.messageName = "OnPlay";
            if (configure) configure(button);
            if (cover) {
                // A panel in front of the right part of the button.
                Engine::GameObject& panel = scene.CreateObject("panel");
                // The panel covers x from -0.1 to 0.9 and the button x from -0.5 to 0.5, so the
                // button's left part stays open. The negative z puts the panel nearer to the
                // camera.
                panel.transform().localPosition = {0.4f, 0, -1};
                panel.AddComponent<Engine::BoxCollider>().size = {1, 1, 0};
            }
        });
        // Drops the connections and records of the previous scene's button, so counts start from
        // nothing for the new one.
        subscriptions.clear();
        raised.clear();
        for (auto [event, list] : {std::pair{"down", &Button().OnDown}, std::pair{"enable", &Button().OnClickEnable},
                                   std::pair{"disable", &Button().OnClickDisable}}) {
            // The handler needs its own copy of the label, as it runs long after this loop has
            // ended.
            std::string name = event;
            subscriptions.push_back(list->Connect(
                [this, name](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& e) {
                    EXPECT_EQ(&sender, &Button());
                    raised.push_back({name, Engine::Time::FrameCount(), e.EventName(), e.Args()});
                }));
        }
    }

    VantelMotion::ZoltSimpleButton& Button() { return *Object("play").GetComponent<VantelMotion::ZoltSimpleButton>(); }
    int Frame() { return Object("play").GetComponent<Engine::SpriteRenderer>()->spriteId(); }
    std::vector<std::string>& Messages() { return Object("target").GetComponent<MessageCatcher>()->received; }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& r : raised) out.push_back(r.event);
        return out;
    }

    // Scripted input takes effect in the frame that follows, so each helper runs one. A press and
    // a release made with these helpers are therefore at least one frame apart.
    void PressAt(Engine::Vector3 world) {
        app->ScriptPointerDown(ScreenOf(world));
        Step();
    }
    void ReleaseAt(Engine::Vector3 world) {
        app->ScriptPointerUp(ScreenOf(world));
        Step();
    }

    int upId = -1, downId = -1, disabledId = -1, otherId = -1;
    std::vector<VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription> subscriptions;
    std::vector<Raised> raised;
};

// The collider is made by the button, since the scene adds none. It takes its width and height
// from the sprite and has a depth of 0.2, and the button picks the main camera when none is given.
TEST_F(ButtonTest, StartShowsTheUpFrameAndGivesTheButtonACollider) {
    Step();
    EXPECT_EQ(Frame(), upId);
    auto* collider = Object("play").GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size.x, 1);
    EXPECT_FLOAT_EQ(collider->size.y, 1);
    EXPECT_FLOAT_EQ(collider->size.z, 0.2f);
    EXPECT_EQ(Button().viewCamera.Get(), Scene().MainCamera());
}

// An enabled button with clickByDown false: OnDown at press with [0, false],
// the click at release with the press's length, the call by name at release.
TEST_F(ButtonTest, EnabledButtonClicksOnReleaseWithThePressDuration) {
    Step();
    PressAt({0, 0, 0});
    ASSERT_EQ(Names(), (std::vector<std::string>{"down"}));
    EXPECT_EQ(raised[0].name, "");
    EXPECT_EQ(raised[0].args, (Logic::Args{0.0f, false}));
    EXPECT_EQ(Frame(), downId);
    EXPECT_TRUE(Button().buttonPressed);
    EXPECT_TRUE(Messages().empty());

    // With this frame the release comes two frames after the press, so the duration is 2 * 0.25 =
    // 0.5 s.
    Step();  // held through a second frame
    ReleaseAt({0, 0, 0});
    ASSERT_EQ(Names(), (std::vector<std::string>{"down", "enable"}));
    EXPECT_EQ(raised[1].args, (Logic::Args{0.5f, false})) << "pressed during two frames of 0.25 s";
    EXPECT_EQ(raised[1].frame, raised[0].frame + 2);
    EXPECT_EQ(Frame(), upId);
    EXPECT_FALSE(Button().buttonPressed);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"OnPlay"}));
}

// The click moves to the press, so its duration is 0. The second argument of the click equals
// clickByDown, which lets a receiver tell the two kinds apart.
TEST_F(ButtonTest, ClickByDownClicksAndCallsByNameAtThePress) {
    Start([](VantelMotion::ZoltSimpleButton& b) { b.clickByDown = true; });
    Step();
    PressAt({0, 0, 0});
    ASSERT_EQ(Names(), (std::vector<std::string>{"down", "enable"}));
    EXPECT_EQ(raised[1].args, (Logic::Args{0.0f, true}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"OnPlay"}));
    ReleaseAt({0, 0, 0});
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "enable"})) << "no second click at release";
    EXPECT_EQ(Messages().size(), 1u);
}

// A disabled button that still takes presses reports a disabled click (at
// press, or at release with clickByDown), never shows the down frame and
// makes no call by name.
TEST_F(ButtonTest, DisabledButtonWithDisableClickReportsDisabledClicks) {
    // atRelease lists just the events that the release adds; the records are not cleared in
    // between, so the test joins both lists. The moment is the reverse of an enabled button: with
    // clickByDown false the disabled click comes at the press.
    struct Case {
        bool clickByDown;
        std::vector<std::string> atPress, atRelease;
    };
    for (const Case& c : {Case{false, {"down", "disable"}, {}}, Case{true, {"down"}, {"disable"}}}) {
        Start([&](VantelMotion::ZoltSimpleButton& b) {
            b.clickByDown = c.clickByDown;
            b.Disable();
        });
        Step();
        EXPECT_EQ(Frame(), disabledId);
        PressAt({0, 0, 0});
        EXPECT_EQ(Names(), c.atPress) << "clickByDown " << c.clickByDown;
        EXPECT_EQ(Frame(), disabledId) << "the down frame is not shown";
        std::vector<std::string> all = c.atPress;
        all.insert(all.end(), c.atRelease.begin(), c.atRelease.end());
        ReleaseAt({0, 0, 0});
        EXPECT_EQ(Names(), all) << "clickByDown " << c.clickByDown;
        EXPECT_EQ(Frame(), disabledId);
        EXPECT_TRUE(Messages().empty());
    }
}

// disableClick decides whether a disabled button still takes input. With it off, neither the
// pointer nor the key may raise an event or set buttonPressed, so no press is left waiting when
// the button is enabled later.
TEST_F(ButtonTest, DisabledButtonWithoutDisableClickIgnoresPointerAndKey) {
    Start([](VantelMotion::ZoltSimpleButton& b) {
        b.disableClick = false;
        b.buttonKeyPress = Engine::Key::Space;
        b.Disable();
    });
    Step();
    PressAt({0, 0, 0});
    ReleaseAt({0, 0, 0});
    app->ScriptKeyDown(Engine::Key::Space);
    Step();
    app->ScriptKeyUp(Engine::Key::Space);
    Step();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Button().buttonPressed);
    EXPECT_EQ(Frame(), disabledId);
}

// The ray test: a press on the part of the button that a panel covers does
// not reach it; a press on the uncovered part does; a press beside it neither.
TEST_F(ButtonTest, CoveredPartOfTheButtonDoesNotReactButTheUncoveredPartDoes) {
    Start({}, /*cover=*/true);
    Step();
    PressAt({0.3f, 0, 0});
    ReleaseAt({0.3f, 0, 0});
    EXPECT_TRUE(raised.empty()) << "covered";
    // This point is outside both colliders: the button ends at 0.5 in x and y, and the panel ends
    // at 0.5 in y. It tests a plain miss, apart from the covered case above.
    PressAt({0.8f, 0.8f, 0});
    ReleaseAt({0.8f, 0.8f, 0});
    EXPECT_TRUE(raised.empty()) << "beside the button";
    PressAt({-0.3f, 0, 0});
    ReleaseAt({-0.3f, 0, 0});
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "enable"})) << "uncovered";
}

// The ray test applies to the press alone. Once pressed, the button waits for a release anywhere,
// so dragging off it does not cancel the click.
TEST_F(ButtonTest, PressMovedOffTheButtonStillClicksWhereverItIsReleased) {
    Step();
    PressAt({0, 0, 0});
    app->ScriptPointerMove(ScreenOf({4, 3, 0}));
    Step();
    ReleaseAt({4, 3, 0});
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "enable"}));
}

// Uses the same three frames as the pointer test, down, held and up, yet the duration is 0.25 s
// and not 0.5 s. A key press starts counting one frame later than a pointer press.
TEST_F(ButtonTest, KeyPressesAndReleasesLikeATouch) {
    Start([](VantelMotion::ZoltSimpleButton& b) { b.buttonKeyPress = Engine::Key::Return; });
    Step();
    app->ScriptKeyDown(Engine::Key::Return);
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down"}));
    EXPECT_EQ(Frame(), downId);
    Step();
    app->ScriptKeyUp(Engine::Key::Return);
    Step();
    ASSERT_EQ(Names(), (std::vector<std::string>{"down", "enable"}));
    EXPECT_EQ(raised[1].args, (Logic::Args{0.25f, false})) << "the key's own frame adds no time";
}

TEST_F(ButtonTest, SendPressPressesUntilThePointerIsReleased) {
    Step();
    // The call is made inside a running frame, as game code would make it. It raises OnDown at
    // once and leaves the button pressed.
    InFrame([&] { Button().SendPress(); });
    EXPECT_EQ(Names(), (std::vector<std::string>{"down"}));
    EXPECT_TRUE(Button().buttonPressed);
    // No pointer is down during these frames, and that must not end the press; it takes an actual
    // release.
    Step(2);
    PressAt({5, 0, 0});  // a touch elsewhere: the button is already pressed
    EXPECT_EQ(Names(), (std::vector<std::string>{"down"}));
    ReleaseAt({5, 0, 0});
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "enable"}));
}

// Between most calls the renderer is set to the foreign frame, so a change proves that the call
// wrote the frame. No frame runs until the end, which keeps the button's own update from hiding a
// missing write.
TEST_F(ButtonTest, EnableDisableAndRefreshShowTheFrameOfTheState) {
    Step();
    auto* sr = Object("play").GetComponent<Engine::SpriteRenderer>();
    sr->SetSpriteId(otherId);
    Button().Enable();
    EXPECT_EQ(Frame(), otherId) << "Enable on an enabled button changes nothing";
    Button().Disable();
    EXPECT_EQ(Frame(), disabledId);
    sr->SetSpriteId(otherId);
    Button().Disable();
    EXPECT_EQ(Frame(), disabledId) << "Disable on a disabled button shows the disabled frame again";
    sr->SetSpriteId(otherId);
    // RefreshButton shows the frame of the current state again and must not alter the state
    // itself.
    Button().RefreshButton();
    EXPECT_TRUE(Button().ButtonDisable());
    EXPECT_EQ(Frame(), disabledId);
    Button().Enabled(true);
    EXPECT_EQ(Frame(), upId);
    // With an argument this writes the flag, without one it reads it. The frame catches up in the
    // next update, so it still shows the up frame here.
    Button().ButtonDisable(true);
    EXPECT_EQ(Frame(), upId) << "ButtonDisable writes the flag only";
    Step();
    EXPECT_EQ(Frame(), disabledId) << "a disabled button shows its disabled frame every frame";
}

TEST_F(ButtonTest, EmptyFrameNameKeepsTheCurrentFrame) {
    Start([](VantelMotion::ZoltSimpleButton& b) { b.buttonDownSprite = ""; });
    Step();
    PressAt({0, 0, 0});
    // An id of -1 means there is no frame for the state, and the press then leaves the up frame
    // showing.
    EXPECT_EQ(Button().buttonDownSpriteId, -1);
    EXPECT_EQ(Frame(), upId);
}

// Handlers run in the order they were connected, so the first one removes the second while the
// same press is being delivered. The delivery must notice this before it calls on. The fixture's
// own handler still gets its event.
TEST_F(ButtonTest, DisconnectedSubscriberIsNotCalledEvenWithinADelivery) {
    Step();
    int late = 0;
    // Declared before the first handler, which captures it by reference, and assigned afterwards;
    // by the time of the press it holds the real connection.
    VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription second;
    auto first = Button().OnDown.Connect(
        [&](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) { second.Disconnect(); });
    second =
        Button().OnDown.Connect([&](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) { ++late; });
    PressAt({0, 0, 0});
    EXPECT_EQ(late, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"down"}));
}

// ---- the invisible button --------------------------------------------------

class EmptyButtonTest : public MotionTest {
protected:
    // The area has no sprite, so its size comes from the scale: 2 x 2 units, from -1 to 1 on both
    // axes. The optional panel covers x from 0 to 1 and y from -0.5 to 0.5.
    void Start(bool cover) {
        StartScene([cover](Engine::Scene& scene) {
            Engine::GameObject& area = scene.CreateObject("tap_area");
            area.transform().localScale = {2, 2, 1};
            area.AddComponent<VantelMotion::ZoltEmptyButton>();
            if (cover) {
                Engine::GameObject& panel = scene.CreateObject("panel");
                panel.transform().localPosition = {0.5f, 0, -2};
                panel.AddComponent<Engine::BoxCollider>().size = {1, 1, 0};
            }
        });
        auto& button = *Object("tap_area").GetComponent<VantelMotion::ZoltEmptyButton>();
        down =
            button.OnClickDown.Connect([this](VantelMotion::ZoltEmptyButton&, VantelMotion::SimpleButtonEventArgs& e) {
                // Label, event name and argument count are joined into one string, so a single
                // comparison checks all three and the order.
                events.push_back("down:" + e.EventName() + ":" + std::to_string(e.Args().size()));
            });
        up = button.OnClickUp.Connect([this](VantelMotion::ZoltEmptyButton&, VantelMotion::SimpleButtonEventArgs& e) {
            events.push_back("up:" + e.EventName() + ":" + std::to_string(e.Args().size()));
        });
        // Start ends with one frame, so a test can tap straight away.
        Step();
    }
    VantelMotion::ZoltEmptyButton& Button() {
        return *Object("tap_area").GetComponent<VantelMotion::ZoltEmptyButton>();
    }
    // Press and release get a frame each, since the button has to see them as two separate steps.
    void Tap(Engine::Vector3 world) {
        app->ScriptPointerDown(ScreenOf(world));
        Step();
        app->ScriptPointerUp(ScreenOf(world));
        Step();
    }

    VantelMotion::ButtonEvent<VantelMotion::ZoltEmptyButton>::Subscription down, up;
    std::vector<std::string> events;
};

// Unlike the sprite button, this one passes its object's name in the event and sends no arguments.
// The tap at 0.8 would miss an area of 1 x 1, so it also shows that the scale counts.
TEST_F(EmptyButtonTest, PressAndReleaseCarryTheObjectNameAndNoArguments) {
    Start(false);
    Tap({-0.8f, 0.8f, 0});  // inside the 2 x 2 area
    EXPECT_EQ(events, (std::vector<std::string>{"down:tap_area:0", "up:tap_area:0"}));
    auto* collider = Object("tap_area").GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size.z, 0.2f);
}

TEST_F(EmptyButtonTest, CoveredOrDisabledAreaIgnoresPressesAndSendPressRaisesBoth) {
    Start(true);
    Tap({0.5f, 0, 0});
    EXPECT_TRUE(events.empty()) << "covered";
    Button().Enabled(false);
    Tap({-0.8f, 0, 0});
    EXPECT_TRUE(events.empty()) << "disabled";
    // Enabling again brings presses back, and the tap made while disabled must not be delivered
    // late: exactly two events follow.
    Button().Enabled(true);
    Tap({-0.8f, 0, 0});
    EXPECT_EQ(events.size(), 2u);
    events.clear();
    // SendPress raises both events before it returns, with no frame in between, and does not leave
    // the button pressed. The sprite button differs: there SendPress holds until a pointer is
    // released.
    Button().SendPress();
    EXPECT_EQ(events, (std::vector<std::string>{"down:tap_area:0", "up:tap_area:0"}));
    EXPECT_FALSE(Button().buttonPressed);
}
