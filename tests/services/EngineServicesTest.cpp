// The engine-side services on the real engine offscreen: the loading scene's
// pause and scene change, the tutorial hint's touch rule, the text manager's
// translations, the ad plug-in's callbacks and the interstitial spacing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "model/Utils.h"
#include "services/EngineServices.h"
#include "services/ExternalMessage.h"
#include "services/GameTextManager.h"
#include "services/LoadingSceneScript.h"
#include "services/TutorialManager.h"
#include "services/core/AdsManager.h"
#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"
#include "tests/support/SceneTest.h"
#include "tests/support/ScopedLocale.h"

namespace {

// An eighth of a second is exact in binary floating point, so summed frame times carry no rounding
// error. The step counts below rely on it: 8 frames are one second.
constexpr float FrameTime = 0.125f;

using TestSupport::ScopedLocale;

// Opens the app offscreen with a fixed frame time, so game time moves only when a test steps it.
// AdsManager is a single shared instance, so it is reset at both ends to keep a waiting callback
// or the interstitial timing from leaking into the next test.
class EngineServicesTest : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        Engine::AppConfig config = OffscreenConfig(FrameTime);
        // The source tree's own assets are used, so the translations the tests compare with are
        // the shipped language files.
        config.assetsRoot = std::string(VANTEL_SOURCE_DIR) + "/assets";
        config.storeFile = "";
        Open(config);
        EngineServices::Install();
        AdsManager::ResetInstance();
    }
    void TearDown() override {
        // The app goes first, so that scene objects are destroyed while the services are still
        // installed.
        app.reset();
        AdsManager::ResetInstance();
        EngineServices::Uninstall();
    }
    // Counts the log lines that contain the text anywhere; a line counts once however often the
    // text occurs in it.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : LogLines()) n += l.find(line) != std::string::npos ? 1 : 0;
        return n;
    }
    // Down and up each get a step of their own, so a frame sees the press before the release
    // arrives. One press therefore takes two frames.
    void Press(Engine::Vector2 screen) {
        app->ScriptPointerDown(screen);
        app->Step();
        app->ScriptPointerUp(screen);
        app->Step();
    }
};

TEST_F(EngineServicesTest, TheLoadingSceneWritesItsLineAndLoadsTheGameSceneHalfASecondLater) {
    Engine::SceneManager::Register("ServicesLoading", [](Engine::Scene& scene) {
        AddCamera(scene);
        // The next scene's name is set while the scene is being built, before the first step
        // starts the component.
        scene.CreateObject("Loading").AddComponent<LoadingSceneScript>().nextScene = "ServicesNext";
    });
    Engine::SceneManager::Register("ServicesNext", [](Engine::Scene& scene) { AddCamera(scene); });
    app->LoadSceneNow("ServicesLoading");
    app->Step();  // the start step: the line and the routine
    EXPECT_EQ(Count(LoadingSceneScript::DiagnosticLine), 1);
    // 0.5 s = four frames of 0.125 s; the scene changes at the end of the frame the wait ends in.
    app->StepFrames(3);
    // Three frames after the start step make 0.375 s, still short of the half second.
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "ServicesLoading");
    // The fourth frame completes the 0.5 s; the fifth leaves room for the change made at that
    // frame's end.
    app->StepFrames(2);
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "ServicesNext");
    EXPECT_EQ(Count(LoadingSceneScript::DiagnosticLine), 1) << "written once";
}

TEST_F(EngineServicesTest, TheHintStaysForAPressOnEmptySpaceAndGoesAtAPressOnACollider) {
    struct Case {
        bool touchEnabled;
        bool hiddenAfterCollider;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // Both passes register the same name, so the second relies on its builder replacing the
        // first. The case is captured by value because the registered builder outlives the loop
        // variable.
        Engine::SceneManager::Register("ServicesHint", [c](Engine::Scene& scene) {
            AddCamera(scene);
            auto& button = scene.CreateObject("Button");
            // The box spans x 2.5 to 3.5 and y -0.5 to 0.5, well away from the empty spot at (-3,
            // 2).
            button.transform().localPosition = {3, 0, 0};
            button.AddComponent<Engine::BoxCollider>().size = {1, 1, 0.1f};
            scene.CreateObject("Hint").AddComponent<TutorialManager>().isTouchEnable = c.touchEnabled;
        });
        app->LoadSceneNow("ServicesHint");
        app->Step();
        // Looked up again in each pass, because loading the scene creates new objects. Hiding only
        // deactivates the hint, so the pointer can still be read after the press.
        Engine::GameObject* hint = app->scene()->Find("Hint");
        // Pointer input is in screen coordinates, so the world positions go through the camera;
        // the test then holds for whatever view AddCamera sets up.
        const Engine::Vector2 empty = Engine::Camera::Main()->WorldToScreenPoint({-3, 2, 0});
        const Engine::Vector2 onButton = Engine::Camera::Main()->WorldToScreenPoint({3, 0, 0});
        Press(empty);
        EXPECT_TRUE(hint->activeSelf()) << "empty space keeps the hint";
        Press(onButton);
        EXPECT_EQ(!hint->activeSelf(), c.hiddenAfterCollider) << "touch enabled: " << c.touchEnabled;
    }
}

TEST_F(EngineServicesTest, TheTextManagerTranslatesItsLabelsAndKeepsNamedTextsAlreadyFilled) {
    // The "C" locale names no language, which leaves English as the fallback.
    ScopedLocale locale("C");
    ExpectError("[TextManager] no english text for labelNobodyHasThis");
    // The named texts are static and outlast a scene, so they are cleared before the test and
    // again at its end.
    GameTexts::Clear();
    // Filled before the manager starts: it must leave this text alone while filling the cleared
    // ones, such as textPlayerWin.
    GameTexts::textRules = "kept";
    Engine::SceneManager::Register("ServicesTexts", [](Engine::Scene& scene) {
        AddCamera(scene);
        auto& label = scene.CreateObject("Label").AddComponent<Engine::TextMesh>();
        // A label's initial text is the key to look up. The translation replaces it, and a key
        // without a text stays visible as it is.
        label.text = "labelNewGame";
        auto& unknown = scene.CreateObject("Unknown").AddComponent<Engine::TextMesh>();
        unknown.text = "labelNobodyHasThis";
        auto& texts = scene.CreateObject("Texts").AddComponent<GameTextManager>();
        texts.meshes = {&label, &unknown};
    });
    app->LoadSceneNow("ServicesTexts");
    app->Step();
    EXPECT_EQ(app->scene()->Find("Label")->GetComponent<Engine::TextMesh>()->text, "New game");
    EXPECT_EQ(app->scene()->Find("Unknown")->GetComponent<Engine::TextMesh>()->text, "labelNobodyHasThis");
    EXPECT_EQ(GameTexts::textPlayerWin, "{0} won the deal and takes the bank of {1} credits!");
    EXPECT_EQ(GameTexts::textRules, "kept");
    EXPECT_GE(Count("[TextManager] loading: Languages/english.txt"), 1);
    GameTexts::Clear();
}

// The texts' language: the stored choice, else the system's preferred one
// that is shipped, else English; a switch while running translates the
// labels and named texts again, and English fills what a language lacks.
TEST_F(EngineServicesTest, TheTextManagerLoadsTheChosenLanguageAndSwitchesItWhileRunning) {
    struct Case {
        const char* stored;
        const char* system;
        const char* label;
    };
    // Row three has no stored choice and French is not shipped, so English is used. In row four
    // "klingon" is not shipped either, so the choice is passed over and the system's German wins
    // over English.
    const Case cases[] = {{"", "ru_RU.UTF-8", "Новая игра"},
                          {"german", "ru_RU.UTF-8", "Neues Spiel"},
                          {"", "fr_FR.UTF-8", "New game"},
                          {"klingon", "de_DE.UTF-8", "Neues Spiel"}};
    Engine::SceneManager::Register("ServicesLanguage", [](Engine::Scene& scene) {
        AddCamera(scene);
        auto& label = scene.CreateObject("Label").AddComponent<Engine::TextMesh>();
        label.text = "labelNewGame";
        auto& texts = scene.CreateObject("Texts").AddComponent<GameTextManager>();
        texts.meshes = {&label};
        // Names the store entry that the loop below fills before each load.
        texts.languageKey = "language";
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.system);
        ScopedLocale locale(c.system);
        // Named texts that are already filled are kept when a scene loads, so without this a later
        // pass would still hold the previous language's texts.
        GameTexts::Clear();
        // Stored before the scene loads, because the manager picks its language as it starts.
        app->store().SetString("language", c.stored);
        app->LoadSceneNow("ServicesLanguage");
        app->Step();
        EXPECT_EQ(app->scene()->Find("Label")->GetComponent<Engine::TextMesh>()->text, c.label);
    }

    // The last pass's scene is still loaded, in German. The label now reads "Neues Spiel", no
    // longer its key, so the switch cannot take the key from the visible text.
    auto* texts = app->scene()->Find("Texts")->GetComponent<GameTextManager>();
    texts->SwitchLanguage("russian");
    EXPECT_EQ(app->scene()->Find("Label")->GetComponent<Engine::TextMesh>()->text, "Новая игра");
    // Unlike the fill at start, a switch overwrites named texts that already have a value.
    EXPECT_EQ(GameTexts::textMusicOn, "Музыка: вкл.") << "named texts are filled anew";
    EXPECT_EQ(texts->Choice(), "russian");
    GameTexts::Clear();
}

TEST_F(EngineServicesTest, ThePluginsCallbacksReachThePendingVideoCallbackOnce) {
    Engine::SceneManager::Register("ServicesAds", [](Engine::Scene& scene) {
        AddCamera(scene);
        scene.CreateObject(ExternalMessage::ObjectName).AddComponent<ExternalMessage>();
    });
    app->LoadSceneNow("ServicesAds");
    app->Step();
    Engine::GameObject* receiver = app->scene()->Find(ExternalMessage::ObjectName);
    std::vector<bool> results;
    AdsManager::Instance().ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(receiver->SendMessage("videoCallBack"));
    // The message still finds its handler, so this returns true, but the first one used up the
    // waiting callback and nothing is added to the results. The return value tells whether a
    // handler exists, not whether a callback was waiting.
    EXPECT_TRUE(receiver->SendMessage("videoCallBack"));
    EXPECT_EQ(results, std::vector<bool>{true});
    // A new request is needed to have a callback waiting again; this one is answered with a
    // failure and receives false.
    AdsManager::Instance().ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(receiver->SendMessage("videoCallBackFail"));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(receiver->SendMessage("interstitialAdCallBack"));
    EXPECT_FALSE(receiver->SendMessage("somethingElse"));
    EXPECT_EQ(EngineServices::AdsBridge().Calls().back(), "ShowAdVideo");
}

TEST_F(EngineServicesTest, InterstitialsAreSpacedBy45SecondsFromTheReceiversCreation) {
    Engine::SceneManager::Register("ServicesAds2", [](Engine::Scene& scene) {
        AddCamera(scene);
        scene.CreateObject(ExternalMessage::ObjectName).AddComponent<ExternalMessage>();
    });
    // Sets the app's clock 10 s ahead of the receiver's age, so the test can tell which of the two
    // the spacing is measured from.
    app->StepFrames(80);  // 10 s pass before the receiver exists
    app->LoadSceneNow("ServicesAds2");
    // The bridge's list of calls may already hold entries, so only those added from this index on
    // are counted.
    const std::size_t before = EngineServices::AdsBridge().Calls().size();
    auto interstitials = [&] {
        std::size_t n = 0;
        const auto& calls = EngineServices::AdsBridge().Calls();
        for (std::size_t i = before; i < calls.size(); ++i) n += calls[i] == "ShowAdInt" ? 1 : 0;
        return n;
    };
    app->StepFrames(8 * 40);  // 40 s after the receiver: too early
    // The app has run for 50 s by now but the receiver for only 40 s, so spacing measured from the
    // app's start would wrongly let this one through.
    AdsManager::Instance().OnShowInterstitial();
    EXPECT_EQ(interstitials(), 0u);
    app->StepFrames(8 * 6);  // 46 s
    // 320 + 48 frames make 46 s since the receiver was created, just past the 45 s limit. Showing
    // the ad starts the next wait.
    AdsManager::Instance().OnShowInterstitial();
    EXPECT_EQ(interstitials(), 1u);
    app->StepFrames(8 * 10);
    // The receiver is 56 s old, but only 10 s have passed since the ad shown, and that is what
    // counts from now on.
    AdsManager::Instance().OnShowInterstitial();
    EXPECT_EQ(interstitials(), 1u) << "10 s after the last one";
    app->StepFrames(8 * 36);
    // 10 + 36 s make 46 s since the ad shown. The refused request in between must not restart the
    // wait, or only 36 s would have passed.
    AdsManager::Instance().OnShowInterstitial();
    EXPECT_EQ(interstitials(), 2u);
}

// The model knows nothing of the engine; the game gives it a sink that writes
// its error lines (a refused move names the row ends) into the game's log.
TEST_F(EngineServicesTest, TheModelsErrorLinesGoToTheGamesLog) {
    ExpectError("[model] the row ends: 5-04");
    // The text is passed without "[model] "; the prefix is added on its way to the log, so finding
    // it there shows that the line took that route.
    Utils::LogError("the row ends: 5-04");
    EXPECT_TRUE(Logged("[model] the row ends: 5-04"));
}

}  // namespace
