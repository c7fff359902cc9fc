// The keyboard focus on a real offscreen scene of sprite buttons, driven by
// scripted keys and pointer: which buttons can take the focus, spatial moves
// with the arrows, Enter and Space pressing a button exactly as a tap does,
// the focus hiding at a pointer press and coming back, and the frame drawn
// around the focused button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotionFixture.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "motion/KeyboardFocus.h"
#include "motion/ZoltSimpleButton.h"

namespace {

// A screen as the menus build it: every click of its buttons reaches the
// game as ["button", name of the button's object].
class ScreenRecorder : public Engine::Component {
public:
    ENGINE_COMPONENT(ScreenRecorder)
    ScreenRecorder() = default;
    // The lists are left behind on purpose of the handlers: each one made by Listen captures the
    // recorder it was made on, so a copy starts empty and records nothing until Listen is called
    // on it.
    ScreenRecorder(const ScreenRecorder& other) : Engine::Component(other) {}
    std::vector<std::vector<std::string>> inputs;
    std::vector<VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription> subscriptions;
    // The handler writes through `this`, and its subscription is kept in the same object as the
    // list it fills. One call per button is enough; a second call for the same button would add a
    // second handler.
    void Listen(VantelMotion::ZoltSimpleButton& button) {
        subscriptions.push_back(button.OnClickEnable.Connect(
            [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
                // The name is read from the sender at the click, so one handler body serves all
                // the buttons and a test can tell from the entry which of them was clicked.
                inputs.push_back({"button", sender.gameObject().name});
            }));
    }
};

// Counts the calls by name that reach its object.
class MessageCatcher : public Engine::Component {
public:
    ENGINE_COMPONENT(MessageCatcher)
    std::vector<std::string> received;
    // Accepts whatever name arrives, so a call under an unexpected name still ends up in
    // `received` and fails the comparison there.
    bool OnMessage(std::string_view name) override {
        received.emplace_back(name);
        return true;
    }
};

// `name` becomes the name of the scene object, which is how Button() and Object() find it again; x
// and y are its local position, with z left at 0.
struct Place {
    const char* name;
    float x, y;
};

// Four buttons of a lobby-like screen:  play  rules  records
//                                              settings
constexpr Place kLobby[] = {{"play", -4, 2}, {"rules", 0, 2}, {"records", 4, 2}, {"settings", 0, -2}};

}  // namespace

class KeyboardFocusTest : public MotionTest {
protected:
    // The order matters: the art is registered before the scene is built, because the sprites ask
    // for it by name, and the buttons are wired before the first step, so no frame runs with a
    // button that has no target or listener.
    void SetUp() override {
        auto art = Engine::SpriteCollection::Create("focus-art");
        // The two pictures share a size and differ in colour, so a pixel tells the states apart:
        // green 160 when up, green 0 when down.
        art->Add("up", Engine::Image(200, 80, Engine::Pixel{0, 160, 0, 255}));
        art->Add("down", Engine::Image(200, 80, Engine::Pixel{0, 0, 160, 255}));
        StartScene([](Engine::Scene& scene) {
            scene.CreateObject("target").AddComponent<MessageCatcher>();
            scene.CreateObject("Screen").AddComponent<ScreenRecorder>();
            for (const Place& p : kLobby) {
                Engine::GameObject& b = scene.CreateObject(p.name);
                b.transform().localPosition = {p.x, p.y, 0};
                auto& sprite = b.AddComponent<Engine::SpriteRenderer>();
                sprite.SetCollection("focus-art");
                sprite.SetSprite("up");
                auto& button = b.AddComponent<VantelMotion::ZoltSimpleButton>();
                button.buttonUpSprite = "up";
                button.buttonDownSprite = "down";
                button.messageName = "OnPressed";
            }
            scene.CreateObject("Keyboard").AddComponent<VantelMotion::KeyboardFocus>();
        });
        // Wiring waits until StartScene has returned, since Button(), Object() and Screen() look
        // things up in the loaded scene. All four buttons call the same target, so `received`
        // alone doesn't say which one was pressed.
        for (const Place& p : kLobby) {
            Button(p.name).targetObject = &Object("target");
            Screen().Listen(Button(p.name));
        }
        Step();  // buttons and the focus start
    }

    // An unknown name throws from Object(), but the component itself is not checked: the name must
    // be that of an object that carries a button.
    VantelMotion::ZoltSimpleButton& Button(const std::string& name) {
        return *Object(name).GetComponent<VantelMotion::ZoltSimpleButton>();
    }
    VantelMotion::KeyboardFocus& Focus() { return *Object("Keyboard").GetComponent<VantelMotion::KeyboardFocus>(); }
    ScreenRecorder& Screen() { return *Object("Screen").GetComponent<ScreenRecorder>(); }
    MessageCatcher& Target() { return *Object("target").GetComponent<MessageCatcher>(); }

    // Turns "no focus" into a plain string, so tests compare names without a null check and a
    // failure prints something readable.
    std::string FocusedName() {
        VantelMotion::ZoltSimpleButton* b = Focus().Focused();
        return b ? b->gameObject().name : "(none)";
    }
    // A key pressed and let go, as a person types it.
    void Type(Engine::Key key) {
        // Press and release are both scripted before any frame runs. The two frames after them,
        // 0.5 s at the fixture's 0.25 s a frame, are all the time the key has to take effect
        // before the test looks.
        app->ScriptKeyDown(key);
        app->ScriptKeyUp(key);
        Step(2);
    }
    // Takes a world point and goes through the camera, so tests aim with the coordinates of
    // kLobby: {0, 2, 0} hits "rules", {4, -4, 0} hits no button.
    void Tap(Engine::Vector3 world) {
        app->ScriptPointerDown(ScreenOf(world));
        app->ScriptPointerUp(ScreenOf(world));
        Step(2);
    }
};

// Right is the telling key here: had the first arrow also moved the focus, it would have ended on
// "rules".
TEST_F(KeyboardFocusTest, TheFirstArrowShowsTheFocusOnTheTopLeftButtonWithoutMoving) {
    EXPECT_FALSE(Focus().Shown());
    EXPECT_EQ(FocusedName(), "(none)");
    Type(Engine::Key::Right);
    EXPECT_TRUE(Focus().Shown());
    EXPECT_EQ(FocusedName(), "play");
}

TEST_F(KeyboardFocusTest, ArrowsMoveToTheNearestButtonInTheirDirection) {
    Type(Engine::Key::Right);  // shows the focus on "play"
    struct Case {
        Engine::Key key;
        const char* expected;
    };
    // Each row starts where the last one ended. Down from "records" (4, 2) has to accept a
    // diagonal, since "settings" (0, -2) is the only button below; Up from there picks "rules", 4
    // units straight above, over "play" and "records" at about 5.7. A key with no button in its
    // direction leaves the focus in place.
    const Case path[] = {
        {Engine::Key::Right, "rules"},   {Engine::Key::Right, "records"}, {Engine::Key::Right, "records"},  // edge
        {Engine::Key::Down, "settings"}, {Engine::Key::Down, "settings"}, {Engine::Key::Up, "rules"},
        {Engine::Key::Left, "play"},     {Engine::Key::Left, "play"},     {Engine::Key::Down, "settings"},
    };
    for (const Case& c : path) {
        Type(c.key);
        EXPECT_EQ(FocusedName(), c.expected);
    }
    EXPECT_TRUE(Screen().inputs.empty()) << "moving the focus presses nothing";
}

TEST_F(KeyboardFocusTest, OnlyEnabledVisibleUncoveredButtonsOnActiveObjectsTakeTheFocus) {
    // Each of three buttons fails a different condition, button disabled, object inactive, picture
    // switched off, so only "play" is left.
    Button("rules").Disable();
    Object("records").SetActive(false);
    Object("settings").GetComponent<Engine::SpriteRenderer>()->enabled = false;
    Step();
    std::vector<std::string> names;
    for (VantelMotion::ZoltSimpleButton* b : Focus().Candidates()) names.push_back(b->gameObject().name);
    EXPECT_EQ(names, std::vector<std::string>{"play"});

    // A panel in front of "play" covers it.
    Engine::GameObject* panel = nullptr;
    {
        Engine::Scene::BuildScope build(Scene());
        panel = &Scene().CreateObject("panel");
        // The camera stands at z = -10, so z = -1 is nearer to it than the buttons at 0. The 4 x 2
        // box spans x from -6 to -2 and y from 1 to 3, which takes in the centre of "play" and of
        // no other button.
        panel->transform().localPosition = {-4, 2, -1};
        panel->AddComponent<Engine::BoxCollider>().size = {4, 2, 0.2f};
    }
    Step();
    EXPECT_TRUE(Focus().Candidates().empty());
    // With no candidate an arrow has nothing to show the focus on. The frame object exists all the
    // same, which is why its renderer can be asked.
    Type(Engine::Key::Right);
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_FALSE(Focus().Frame()->GetComponent<Engine::SpriteRenderer>()->enabled);
}

TEST_F(KeyboardFocusTest, AButtonUnderAnOpaquePictureIsNotFocusedButOneUnderAClearOneIs) {
    // A screen drawn over the buttons (a later sorting order), with no collider of its own:
    // opaque over "play", clear over "rules", and "records" carries a label of its own.
    auto art = Engine::SpriteCollection::Find("focus-art");
    // The two pictures differ only in alpha, 255 against 40, so opacity alone decides between
    // "play" and "rules".
    art->Add("opaque", Engine::Image(300, 150, Engine::Pixel{40, 40, 40, 255}));
    art->Add("clear", Engine::Image(300, 150, Engine::Pixel{40, 40, 40, 40}));
    {
        Engine::Scene::BuildScope build(Scene());
        // `at` is a local position: a world place for the two pictures without a parent, an offset
        // from the button for the label.
        auto picture = [&](const char* name, const char* sprite, Engine::Vector3 at, Engine::GameObject* parent) {
            Engine::GameObject& o = Scene().CreateObject(name, parent);
            o.transform().localPosition = at;
            auto& sr = o.AddComponent<Engine::SpriteRenderer>();
            sr.SetCollection("focus-art");
            sr.SetSprite(sprite);
            sr.sortingOrder = 5;
        };
        picture("screen", "opaque", {-4, 2, 0}, nullptr);
        picture("glass", "clear", {0, 2, 0}, nullptr);
        // Opaque and drawn later like "screen", but a child of the button, so it must not count as
        // something covering it.
        picture("label", "opaque", {0, 0, -0.01f}, &Object("records"));
    }
    Step();
    std::vector<std::string> names;
    for (VantelMotion::ZoltSimpleButton* b : Focus().Candidates()) names.push_back(b->gameObject().name);
    // Vectors compare in order, so this fixes the sequence of Candidates() as well as its members.
    EXPECT_EQ(names, (std::vector<std::string>{"rules", "records", "settings"}));
}

TEST_F(KeyboardFocusTest, EnterOnAButtonRaisesTheSameClickAsATap) {
    Tap({0, 2, 0});  // a tap on "rules"
    ASSERT_EQ(Screen().inputs.size(), 1u);
    // Copies, not references: both lists are cleared in the loop below, while the tap's record
    // must last as the yardstick for each key.
    const auto tapped = Screen().inputs.back();
    const auto tappedCalls = Target().received;
    EXPECT_EQ(tapped, (std::vector<std::string>{"button", "rules"}));

    Type(Engine::Key::Up);     // shows the focus (the tap hid it) on the top-left button, "play"
    Type(Engine::Key::Right);  // "rules"
    for (Engine::Key key : {Engine::Key::Return, Engine::Key::Space}) {
        // Without clearing, the tap or the previous key would still be in the lists and the exact
        // comparisons would fail.
        Screen().inputs.clear();
        Target().received.clear();
        ASSERT_EQ(FocusedName(), "rules");
        Type(key);
        EXPECT_EQ(Screen().inputs, std::vector<std::vector<std::string>>{tapped});
        EXPECT_EQ(Target().received, tappedCalls) << "the call by name of a tap";
        EXPECT_FALSE(Button("rules").buttonPressed);
        Tap({4, -4, 0});        // beside every button: hides the focus
        Type(Engine::Key::Up);  // and brings it back on "rules"
    }
}

TEST_F(KeyboardFocusTest, AHeldKeyHoldsThePressUntilItIsLetGo) {
    Type(Engine::Key::Right);
    app->ScriptKeyDown(Engine::Key::Return);
    // Three frames with the key down, 0.75 s, show that time alone does not release the button or
    // click it.
    Step(3);
    EXPECT_TRUE(Button("play").buttonPressed);
    EXPECT_TRUE(Screen().inputs.empty()) << "a button clicks at its release";
    app->ScriptKeyUp(Engine::Key::Return);
    Step();
    EXPECT_FALSE(Button("play").buttonPressed);
    EXPECT_EQ(Screen().inputs, (std::vector<std::vector<std::string>>{{"button", "play"}}));
}

TEST_F(KeyboardFocusTest, APointerPressHidesTheFocusAndTheNextArrowBringsItBack) {
    Type(Engine::Key::Right);
    Type(Engine::Key::Right);
    ASSERT_EQ(FocusedName(), "rules");
    EXPECT_TRUE(Focus().Frame()->GetComponent<Engine::SpriteRenderer>()->enabled);

    Tap({4, -4, 0});  // on no button
    EXPECT_FALSE(Focus().Shown());
    EXPECT_FALSE(Focus().Frame()->GetComponent<Engine::SpriteRenderer>()->enabled);
    // Enter must not bring the focus back either: if it did, the Down below would move on to
    // "settings" instead of showing "rules".
    Type(Engine::Key::Return);
    EXPECT_TRUE(Screen().inputs.empty()) << "Enter acts on nothing while the focus is hidden";

    Type(Engine::Key::Down);  // comes back where it was, without moving
    EXPECT_EQ(FocusedName(), "rules");
    Type(Engine::Key::Down);
    EXPECT_EQ(FocusedName(), "settings");
}

TEST_F(KeyboardFocusTest, TheFrameSurroundsTheFocusedButtonAndIsDrawnInFrontOfIt) {
    Type(Engine::Key::Right);
    Type(Engine::Key::Down);  // "settings" at (0, -2)
    ASSERT_EQ(FocusedName(), "settings");
    const auto* frame = Focus().Frame()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(frame->enabled);
    const Engine::Bounds button = Object("settings").GetComponent<Engine::SpriteRenderer>()->GetBounds();
    const Engine::Bounds around = frame->GetBounds();
    EXPECT_NEAR(around.center.x, button.center.x, 1e-3);
    EXPECT_NEAR(around.center.y, button.center.y, 1e-3);
    EXPECT_GT(around.size.x, button.size.x);
    EXPECT_GT(around.size.y, button.size.y);
    // Smaller z is nearer to the camera at z = -10, so less than means in front.
    EXPECT_LT(around.center.z, button.center.z);

    // In the picture: the frame's colour just outside the button, the button's inside.
    const Engine::Image shot = app->Capture();
    // The midpoint of the button's left side; reading 6 pixels further left lands outside the
    // button, where only the frame can give the colour.
    const Engine::Vector2 left = ScreenOf({button.min().x, button.center.y, 0});
    const Engine::Vector2 middle = ScreenOf(button.center);
    const Engine::Pixel edge = shot.GetPixel(static_cast<int>(left.x) - 6, static_cast<int>(left.y));
    const Engine::Pixel inside = shot.GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
    // Neither button picture has any red, so a red above 200 cannot come from the button. The
    // exact green of 160 inside shows the "up" picture, neither pressed nor tinted by the frame.
    EXPECT_GT(edge.r, 200);
    EXPECT_GT(edge.g, 150);
    EXPECT_EQ(inside.g, 160);
}

TEST_F(KeyboardFocusTest, AFocusedButtonThatGoesAwayHandsTheFocusToTheNearestOne) {
    Type(Engine::Key::Right);
    Type(Engine::Key::Right);
    Type(Engine::Key::Right);
    ASSERT_EQ(FocusedName(), "records");
    // From (4, 2) "rules" is 4 units away, "settings" about 5.7 and "play" 8, so the nearest is
    // unambiguous.
    Object("records").SetActive(false);  // the screen changed
    Step();
    EXPECT_EQ(FocusedName(), "rules");
    // Both go before the same step, so the focus has to pass over "play" and land on the one
    // button left.
    Object("rules").SetActive(false);
    Object("play").SetActive(false);
    Step();
    EXPECT_EQ(FocusedName(), "settings");
}

TEST_F(KeyboardFocusTest, KeysAreLeftAloneWhileATextEntryIsOpen) {
    Type(Engine::Key::Right);
    auto entry = Engine::TextEntry::Open("name");
    Type(Engine::Key::Right);
    Type(Engine::Key::Space);
    EXPECT_EQ(FocusedName(), "play");
    EXPECT_TRUE(Screen().inputs.empty());
    entry->Close(false);
    // A single move, from "play" to "rules", also shows that the Right typed during the entry was
    // dropped and not saved up; otherwise the focus would reach "records".
    Type(Engine::Key::Right);
    EXPECT_EQ(FocusedName(), "rules");
}

TEST_F(KeyboardFocusTest, AButtonWhoseOwnKeyIsPressedIsNotPressedTwice) {
    // Return now reaches "play" in two ways, as the button's own key and through the focus, yet
    // exactly one click may come out.
    Button("play").buttonKeyPress = Engine::Key::Return;
    Type(Engine::Key::Right);
    ASSERT_EQ(FocusedName(), "play");
    Type(Engine::Key::Return);
    EXPECT_EQ(Screen().inputs, (std::vector<std::vector<std::string>>{{"button", "play"}}));
}

TEST_F(KeyboardFocusTest, AShortcutPressesItsButtonOnlyWhereThePlayerCouldTouchIt) {
    // Only S can work at first. R names a holder that isn't in the scene, X a button that doesn't
    // exist, and P is spoiled further down by switching off the picture of "play".
    Focus().shortcuts = {{Engine::Key::S, "settings", ""},
                         {Engine::Key::R, "rules", "Panel"},  // no "Panel" holds it
                         {Engine::Key::P, "play", ""},
                         {Engine::Key::X, "nothing", ""}};
    Type(Engine::Key::S);
    EXPECT_EQ(Screen().inputs, (std::vector<std::vector<std::string>>{{"button", "settings"}}));
    EXPECT_EQ(Target().received, std::vector<std::string>{"OnPressed"}) << "the call by name of a tap";
    EXPECT_FALSE(Button("settings").buttonPressed);
    EXPECT_EQ(FocusedName(), "(none)") << "the focus neither shows nor moves";

    Screen().inputs.clear();
    Object("play").GetComponent<Engine::SpriteRenderer>()->enabled = false;  // not drawn
    for (Engine::Key key : {Engine::Key::R, Engine::Key::P, Engine::Key::X}) Type(key);
    EXPECT_TRUE(Screen().inputs.empty());

    auto entry = Engine::TextEntry::Open("name");
    Type(Engine::Key::S);
    EXPECT_TRUE(Screen().inputs.empty()) << "a letter typed into a text entry presses nothing";
    entry->Close(false);
    // The same key works again once the entry is closed, so it was the entry that held it back;
    // the list was still empty, so the count of 1 belongs to this press.
    Type(Engine::Key::S);
    EXPECT_EQ(Screen().inputs.size(), 1u);
}
