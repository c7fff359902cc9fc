// The overlays: the curtain's fades and their one result each, the message box and its callback,
// the small message, and the in-game menu's button names and music text. Reached through the
// real assigners; the probe state sees what a game state would.

#include "bridge/CurtainAssigner.h"
#include "bridge/GameMenuAssigner.h"
#include "bridge/UniversalAssigner.h"
#include "logic/IGameClock.h"
#include "motion/SmoothMovement.h"
#include "services/core/AdsManager.h"
#include "tests/views/ScreenViewsFixture.h"
#include "views/CurtainController.h"
#include "views/GameMenuController.h"
#include "views/MessageController.h"
#include "views/SmallMessage.h"

using namespace ScreenViewsTesting;

namespace {

// Builds small scenes for four overlays, raises the events a game state would raise, and checks
// both what the views show and which inputs come back. A fixture or test body creates the objects,
// wires the view's fields and adds an assigner that turns event names into view calls. Time moves
// only with Frames, while InFrame runs a check inside a frame, which matters where a value is
// written during the event itself. The message box tests also share a static advertisement
// manager, so its clock and bridge have to be attached before use and detached afterwards.
std::shared_ptr<Engine::SpriteCollection> WhiteSprites() {
    auto art = Engine::SpriteCollection::Create("SCREENTEST");
    art->Add("white", Engine::Image(64, 64, Engine::Pixel{255, 255, 255, 255}));
    return art;
}

// Turns the inputs into printable strings in the order they arrived, so one comparison checks
// content and order together, for example "[menu_button, menu]".
std::vector<std::string> Names(const std::vector<Input>& inputs) {
    std::vector<std::string> out;
    for (const Input& in : inputs) out.push_back(Show(in.args));
    return out;
}

}  // namespace

// ---- curtain ---------------------------------------------------------------------------------

class CurtainTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        // The returned pointer is not needed here, since the layers below ask for the collection
        // by its name. It has to exist before Build runs, because that is when they ask.
        WhiteSprites();
        Build([this] {
            Engine::GameObject& curtain = Object("Curtain");
            auto layer = [&](const char* name, float z) -> Engine::SpriteRenderer& {
                // The layers start at x 3 and y 4, away from the corner, so the placement test can
                // tell that the controller moved them to -10, -10 and left z at 2 and 1.
                Engine::GameObject& o = Object(name, {3, 4, z}, &curtain);
                auto& sprite = o.AddComponent<Engine::SpriteRenderer>();
                sprite.SetCollection("SCREENTEST");
                sprite.SetSprite("white");
                // The layers start fully transparent, so a fade towards a higher opacity has to
                // raise the alpha from 0.
                sprite.color = {1, 1, 1, 0};
                return sprite;
            };
            view = &curtain.AddComponent<VantelViews::CurtainController>();
            view->background = &layer("Background", 2);
            view->foreground = &layer("Foreground", 1);
            curtain.AddComponent<VantelBridge::CurtainAssigner>();
        });
    }
    float BackAlpha() const { return view->background->color.a; }
    float ForeAlpha() const { return view->foreground->color.a; }

    VantelViews::CurtainController* view = nullptr;
};

TEST_F(CurtainTest, LayersArePlacedAtTheCornerKeepingTheirDepth) {
    EXPECT_EQ(view->background->transform().localPosition, (Engine::Vector3{-10, -10, 2}));
    EXPECT_EQ(view->foreground->transform().localPosition, (Engine::Vector3{-10, -10, 1}));
    EXPECT_EQ(view->idBackground, 0);
    EXPECT_EQ(view->idForeground, 0);
}

TEST_F(CurtainTest, BackgroundFadeWithoutKeyEndsAtItsOpacityAndReportsTheEmptyName) {
    double start = 0;
    float firstWrite = -1;
    // The alpha is read inside the same frame, before the frame's end adds another step. Going to
    // 0.7 in 0.7 seconds raises the alpha by 1 per second, so the first write should equal one
    // frame time.
    InFrame([&] {
        start = Now();
        Controller()->DoGlobalEvent(nullptr, "on_curtain_back_set", {0.7f, 0.7f});
        firstWrite = BackAlpha();
    });
    // The first write is one frame time into the fade, inside the call.
    EXPECT_NEAR(firstWrite, 0.7f * FrameTime / 0.7f, 1e-5f);

    float previous = BackAlpha();
    // The limit of two seconds is well past the 0.7 second fade. If no result comes, the loop ends
    // and the size check fails instead of the test hanging.
    while (Inputs().empty() && Now() < start + 2) {
        Frames(1);
        EXPECT_GE(BackAlpha(), previous) << "the fade only goes one way";
        previous = BackAlpha();
    }
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{""}));
    // The fade counts one frame time inside the call and one at the end of that same frame.
    EXPECT_NEAR(Inputs()[0].time - start, 0.7 - 1.5 * FrameTime, FrameTime);
    EXPECT_EQ(view->background->color, (Engine::Color{1, 1, 1, 0.7f}));
    EXPECT_EQ(ForeAlpha(), 0.0f) << "the other layer is untouched";

    // Running on well after the end would show a fade that reports again on later frames.
    Frames(30);
    EXPECT_EQ(Inputs().size(), 1u) << "one fade, one result";
}

TEST_F(CurtainTest, ANewerForegroundFadeTakesOverAndBothReportTheirOwnKeys) {
    double first = 0, second = 0;
    InFrame([&] {
        first = Now();
        Controller()->DoGlobalEvent(nullptr, "on_curtain_fore_set", {1.0f, 1.0f, "first"});
    });
    // The frame that started the first fade and these two make three frame times between the two
    // starts, which the check on the start times confirms before the later timings rely on it.
    Frames(2);
    InFrame([&] {
        second = Now();
        Controller()->DoGlobalEvent(nullptr, "on_curtain_fore_set", {0.0f, 0.5f, "second"});
    });
    EXPECT_NEAR(second - first, 3 * FrameTime, 1e-6);

    float previous = ForeAlpha();
    // The first fade aims at 1 and the second at 0, so an alpha that rises here would mean the
    // replaced fade is still writing.
    while (Inputs().size() < 2 && Now() < first + 3) {
        Frames(1);
        EXPECT_LE(ForeAlpha(), previous) << "only the newer fade (towards transparent) writes";
        previous = ForeAlpha();
    }
    // The replaced fade stops writing but still reports when its own second is over. The newer one
    // started three frames later but lasts only half a second, so its key arrives first.
    ASSERT_EQ(Names(Inputs()), (std::vector<std::string>{"[second]", "[first]"}));
    EXPECT_NEAR(Inputs()[0].time - second, 0.5, 2 * FrameTime);
    EXPECT_NEAR(Inputs()[1].time - first, 1.0, 2 * FrameTime);
    EXPECT_EQ(ForeAlpha(), 0.0f);
    // The number goes up with each fade started on this layer: it is 0 after the build and 2 after
    // these two events.
    EXPECT_EQ(view->idForeground, 2);

    Frames(30);
    EXPECT_EQ(Inputs().size(), 2u);
}

TEST_F(CurtainTest, ZeroTimeCompletesInsideTheEvent) {
    std::size_t inputsInside = 0;
    float alphaInside = 0;
    InFrame([&] {
        // With a time of 0 there is no later frame to wait for: the opacity is set and the key is
        // reported before DoGlobalEvent returns. Both values are therefore copied inside the
        // frame, and the later count shows that the following frame adds no second report.
        Controller()->DoGlobalEvent(nullptr, "on_curtain_fore_set", {1.0f, 0.0f, "end_curtain_enter"});
        inputsInside = Inputs().size();
        alphaInside = ForeAlpha();
    });
    EXPECT_EQ(inputsInside, 1u);
    EXPECT_EQ(alphaInside, 1.0f);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"end_curtain_enter"}));
}

TEST_F(CurtainTest, FastHideDoesNotStopARunningFade) {
    Raise("on_curtain_back_set", {0.7f, 0.7f, "end_curtain"});
    Frames(3);
    float alphaAfterHide = 1;
    // The alpha is sampled inside the frame to catch the moment after the hide. By the time
    // InFrame returns, the running fade has already written over the 0, and it still ends at
    // exactly 0.7 with its one result.
    InFrame([&] {
        Controller()->DoGlobalEvent(nullptr, "on_curtain_fast_hide");
        alphaAfterHide = BackAlpha();
    });
    EXPECT_EQ(alphaAfterHide, 0.0f);
    EXPECT_GT(BackAlpha(), 0.0f) << "the fade writes again at the next frame end";
    Frames(20);
    EXPECT_EQ(BackAlpha(), 0.7f);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"end_curtain"}));
}

TEST_F(CurtainTest, FastShowAndHideSetBothLayersWithoutResults) {
    // An opacity of 0.9 is set by the test, so the comparison shows that the layers take the
    // view's field and not a fixed colour.
    view->showColor = {1, 1, 1, 0.9f};
    Raise("on_curtain_fast_show");
    EXPECT_EQ(view->background->color, view->showColor);
    EXPECT_EQ(view->foreground->color, view->showColor);
    Raise("on_curtain_fast_hide");
    EXPECT_EQ(view->background->color, view->hideColor);
    EXPECT_EQ(view->foreground->color, view->hideColor);
    Frames(5);
    EXPECT_TRUE(Inputs().empty());
    // Neither fast event starts a fade, so both layer numbers stay at 0, unlike after the timed
    // events.
    EXPECT_EQ(view->idBackground + view->idForeground, 0);
}

TEST_F(CurtainTest, TheTwoLayersFadeIndependently) {
    // The background fade starts first but takes 0.5 seconds against 0.25 for the foreground, so
    // the results arrive in the opposite order of the events. Neither event disturbs the other
    // layer's opacity or key.
    Raise("on_curtain_back_set", {0.5f, 0.5f, "back"});
    Raise("on_curtain_fore_set", {1.0f, 0.25f, "fore"});
    Frames(20);
    EXPECT_EQ(BackAlpha(), 0.5f);
    EXPECT_EQ(ForeAlpha(), 1.0f);
    EXPECT_EQ(Names(Inputs()), (std::vector<std::string>{"[fore]", "[back]"}));
}

// ---- message box -----------------------------------------------------------------------------

class MessageTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        // The order matters: the clock reads 0 and both the bridge and the clock are attached
        // before Instance() creates the manager, so its time starts at 0. Only then does the clock
        // jump to 100. ResetInstance first drops a manager left from an earlier test.
        clock.Set(0);
        AdsManager::ResetInstance();
        AdsManager::SetBridge(&ads);
        AdsManager::SetClock(&clock);
        AdsManager::Instance();
        clock.Set(100);  // long past the first allowed interstitial
        Build([this] {
            Engine::GameObject& hidden = Object("MessageHidden", {0, 12, 0});
            Engine::GameObject& shown = Object("MessageShown", {0, 1, 0});
            Engine::GameObject& box = Object("Message", {0, 12, 0});
            view = &box.AddComponent<VantelViews::MessageController>();
            view->positionHide = &hidden;
            view->positionShow = &shown;
            view->meshText = &Text("Text", &box);
            view->buttonClose = &Button("Close", {0, -1, 0}, &box);
            box.AddComponent<VantelBridge::UniversalAssigner>("on_message_show", "on_message_hide", "");
        });
    }
    void TearDown() override {
        // The manager is static while the bridge and the clock are members of this fixture. Both
        // pointers are cleared before those members are destroyed, so no later test meets a
        // pointer to a dead object.
        AdsManager::SetBridge(nullptr);
        AdsManager::SetClock(nullptr);
        AdsManager::ResetInstance();
        ScreenViewsTest::TearDown();
    }
    Engine::Vector3 Place() const { return view->transform().localPosition; }

    // The manager gets plain pointers to this clock and to the bridge below, so both must live
    // until TearDown has detached them.
    Logic::ManualClock clock;
    RecordingAdsBridge ads;
    VantelViews::MessageController* view = nullptr;
};

TEST_F(MessageTest, ShowSlidesInAndCloseReportsTheCallbackAndAsksForAnAdvertisement) {
    Raise("on_message_show", {"Anna wins the deal", "end_winner"});
    EXPECT_TRUE(view->IsShow());
    EXPECT_EQ(view->meshText->text, "Anna wins the deal");
    Frames(20);  // more than the 1 s slide
    EXPECT_EQ(Place(), (Engine::Vector3{0, 1, 0}));

    // One tap has two effects: the input carries the callback name given with the message, and the
    // bridge records one request for an advertisement. The tap does not move the box, which waits
    // for the hide event.
    Tap(*view->buttonClose);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"end_message_close", "end_winner"}));
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowAdInt"}));
    Frames(20);
    EXPECT_EQ(Place(), (Engine::Vector3{0, 1, 0})) << "the box stays until it is hidden";
    EXPECT_TRUE(view->IsShow());

    Raise("on_message_hide");
    Frames(20);
    EXPECT_FALSE(view->IsShow());
    EXPECT_EQ(Place(), (Engine::Vector3{0, 12, 0}));
}

TEST_F(MessageTest, AMessageWithoutCallbackKeepsThePreviousOne) {
    // The second message brings no callback name, and hiding in between does not clear the stored
    // one. Closing "second" therefore still reports "end_first".
    Raise("on_message_show", {"first", "end_first"});
    Raise("on_message_hide");
    Raise("on_message_show", {"second"});
    Frames(20);
    EXPECT_EQ(view->meshText->text, "second");
    Tap(*view->buttonClose);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"end_message_close", "end_first"}));
}

TEST_F(MessageTest, BeforeAnyCallbackTheCloseCarriesNone) {
    Raise("on_message_show", {"hello"});
    Frames(20);
    Tap(*view->buttonClose);
    ASSERT_EQ(Inputs().size(), 1u);
    // The size is asserted before the elements are read. The input keeps its two places even when
    // no callback was ever given, and the second one then holds something other than a string.
    ASSERT_EQ(Inputs()[0].args.size(), 2u);
    EXPECT_EQ(Inputs()[0].args[0], Logic::Value("end_message_close"));
    EXPECT_FALSE(Logic::Is<std::string>(Inputs()[0].args[1]));
}

TEST_F(MessageTest, ShowWhileShownReplacesTheTextWithoutMoving) {
    Raise("on_message_show", {"one"});
    Frames(20);
    ASSERT_EQ(Place(), (Engine::Vector3{0, 1, 0}));
    Raise("on_message_show", {"two"});
    // The place is checked after each of five frames. A box that slid in again from its hidden
    // place would be caught on the way, while a single check at the end could miss it.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(Place(), (Engine::Vector3{0, 1, 0}));
    }
    EXPECT_EQ(view->meshText->text, "two");
}

// ---- small message ---------------------------------------------------------------------------

TEST_F(ScreenViewsTest, SmallMessageJumpsToItsPlacesAndReportsItsButton) {
    VantelViews::SmallMessage* view = nullptr;
    Build([&] {
        Engine::GameObject& hidden = Object("SmallHidden", {0, -12, 0});
        Engine::GameObject& shown = Object("SmallShown", {2, 0, 0});
        Engine::GameObject& box = Object("Small", {0, -12, 0});
        view = &box.AddComponent<VantelViews::SmallMessage>();
        view->positionHide = &hidden;
        view->positionShow = &shown;
        view->meshMessage = &Text("SmallText", &box);
        view->simpleButton = &Button("SmallOk", {0, 0, 0}, &box);
        box.AddComponent<VantelBridge::UniversalAssigner>("on_small_show", "on_small_hide", "");
    });
    // The argument is a number, and the view turns it into the text "150".
    Raise("on_small_show", {150});
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{2, 0, 0})) << "at once, no slide";
    EXPECT_EQ(view->meshMessage->text, "150");
    EXPECT_FALSE(view->IsShow()) << "it keeps no shown state";

    Tap(*view->simpleButton);
    ASSERT_EQ(Inputs().size(), 1u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"on_button", "close"}));

    Raise("on_small_hide");
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, -12, 0}));
    // Hiding twice is harmless, because the hide sets a fixed place instead of moving by a
    // distance.
    Raise("on_small_hide");
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, -12, 0}));
}

// ---- in-game menu ----------------------------------------------------------------------------

class GameMenuTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        Build([this] {
            Engine::GameObject& hidden = Object("MenuHidden", {-20, 0, 0});
            Engine::GameObject& shown = Object("MenuShown", {0, 0, 0});
            Engine::GameObject& menu = Object("GameMenu", {-20, 0, 0});
            view = &menu.AddComponent<VantelViews::GameMenuController>();
            view->positionHide = &hidden;
            view->positionShow = &shown;
            view->meshMusicState = &Text("MusicState", &menu);
            // The menu's own buttons, and the table's menu button outside the panel.
            view->buttons = {&Button("Restart", {0, 1, 0}, &menu), &Button("music", {0, -1, 0}, &menu),
                             &Button("Menu", {6, 4, 0})};
            menu.AddComponent<VantelBridge::GameMenuAssigner>();
        });
    }
    VantelViews::GameMenuController* view = nullptr;
};

TEST_F(GameMenuTest, ButtonNamesAreReportedInLowerCase) {
    // The panel's own buttons travel with it from x = -20, so they are tapped only after the show
    // event and enough frames for the slide. The names "Restart" and "Menu" check the change to
    // lower case, while "music" is already in it.
    Tap(*view->buttons[2]);  // outside the panel, so it can be reached while the menu is hidden
    Raise("on_game_menu_show");
    Frames(20);
    Tap(*view->buttons[0]);
    Tap(*view->buttons[1]);
    EXPECT_EQ(Names(Inputs()),
              (std::vector<std::string>{"[menu_button, menu]", "[menu_button, restart]", "[menu_button, music]"}));
}

TEST_F(GameMenuTest, ShowWritesTheMusicStateAndTheMusicEventChangesOnlyTheText) {
    // The switch is static and the show event reads it, so it is set before the menu is shown.
    VantelAccount::MainSettings::SetMusic(true);
    Raise("on_game_menu_show");
    EXPECT_EQ(view->meshMusicState->text, "Music: on");
    Frames(20);
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));

    // The text comes from the event's argument here and from the switch on a show. That is why it
    // can say "off" while the switch is still on, and why the next show brings "on" back.
    Raise("on_game_menu_music", {false});
    EXPECT_EQ(view->meshMusicState->text, "Music: off");
    EXPECT_TRUE(VantelAccount::MainSettings::Music()) << "the switch is the state's to change";

    // Shown again while shown: the text is refreshed from the switch, the menu stays.
    Raise("on_game_menu_show");
    EXPECT_EQ(view->meshMusicState->text, "Music: on");
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));

    Raise("on_game_menu_hide");
    Frames(20);
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{-20, 0, 0}));
    EXPECT_TRUE(Inputs().empty());
}
