/*
 * Drives the game by polling: each Update reads the active state's name from the GameMainLogic on
 * the same object. A change of state updates the counters and sets how long to wait; once the wait
 * is over, the state decides which of Press, UseMenu and PlayCard is tried. These find a target,
 * turn it into a screen point and start a Tap, TapTwice or Drag routine, which feeds the pointer
 * over several frames. The routine holds busy meanwhile, so that no second gesture starts, and the
 * returned bool sets the next wait.
 */
#include "app/game/Autopilot.h"

#include <cstdio>

#include "account/MainSettings.h"
#include "app/game/GameScene.h"
#include "bridge/GameMainLogic.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"

bool Autopilot::ScreenOf(Engine::Vector3 world, Engine::Vector2& screen) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    screen = camera->WorldToScreenPoint(world);
    // The point is written even when it lies off screen and the result is false; PlayCard relies
    // on this for its second points.
    return screen.x >= 0 && screen.y >= 0 && screen.x < float(Engine::Screen::Width()) &&
           screen.y < float(Engine::Screen::Height());
}

void Autopilot::Update(float deltaTime) {
    auto* entry = GetComponent<VantelBridge::GameMainLogic>();
    if (entry == nullptr) return;
    const std::string state = entry->ActiveStateName();
    if (state != lastState) {
        if (state == "GameOver") ++gamesFinished;
        if (state == "TournamentOver") ++dealsFinished;
        // Must come before the Press(variant) below, which taps the variant chosen here.
        if (state == "SelectGame") ChooseNextGame();
        lastState = state;
        // The deal's message and the credits table come in after their curtains
        // (1.5 s and 1 s); then they stay to be read. The menus stay half as long.
        if (state == "TournamentOver") wait = 1.5f + readTime;
        if (state == "GameOver") wait = 1.0f + readTime;
        if (state == "Lobby" || state == "SelectGame") wait = 0.5f * readTime;
    }
    // The wait does not run down during a gesture, so interval is counted from the gesture's end.
    if (busy) return;
    wait -= deltaTime;
    if (wait > 0) return;
    bool acted = false;
    if (state == "Lobby") {
        acted = Press("new_game");
    } else if (state == "SelectGame") {
        acted = Press(variant);
    } else if (menuStep == 1 || menuStep == 2 ||
               (state == "PlayerRun" && menuStep == 0 && !menuAction.empty() && dealsFinished > 0)) {
        // An opened menu is seen through before a card is played or a message closed. Step 0
        // starts in the player's turn after at least one finished deal; step 3 matches no
        // condition here, so the menu is used once.
        acted = UseMenu();
    } else if (state == "PlayerRun") {
        acted = PlayCard();
    } else if (state == "TournamentOver") {
        acted = Press(VantelGame::Names::MessageClose);
    } else if (state == "GameOver") {
        acted = Press(VantelGame::Names::CreditsToLobby);
    }
    // A target that is missing, hidden or still moving is tried again after 0.05 s instead of a
    // full interval.
    wait = acted ? interval : 0.05f;
}

bool Autopilot::Press(const std::string& objectName) {
    Engine::GameObject* object = scene().Find(objectName);
    if (object == nullptr || !object->activeInHierarchy()) return false;
    Engine::Vector2 at;
    if (!ScreenOf(object->transform().position(), at)) return false;
    StartRoutine(Tap(at, 2));
    return true;
}

void Autopilot::ChooseNextGame() {
    // The card mode cycles from the one set when the autopilot first chose.
    if (choice == 0)
        firstMode = VantelAccount::MainSettings::CardDoubleClick() ? 1
                    : VantelAccount::MainSettings::CardMoves()     ? 2
                                                                   : 0;
    // Variants alternate while modes go round in threes, so the pairs repeat after six games. With
    // firstMode 2 the modes run 2, 0, 1 and the variants seven, nine, seven.
    variant = choice % 2 == 0 ? "seven" : "nine";
    const int mode = (firstMode + choice) % 3;
    // The three settings are written together so that exactly one is on; PlayCard tests them in
    // turn to pick its gesture.
    VantelAccount::MainSettings::SetCardClick(mode == 0);
    VantelAccount::MainSettings::SetCardDoubleClick(mode == 1);
    VantelAccount::MainSettings::SetCardMoves(mode == 2);
    ++choice;
}

bool Autopilot::UseMenu() {
    if (menuStep == 0) {
        if (!Press(VantelGame::Names::MenuButton)) return false;
        menuStep = 1;
        return true;
    }
    Engine::GameObject* menu = scene().Find(VantelGame::Names::GameMenu);
    Engine::GameObject* button = menu ? menu->FindChild(menuAction) : nullptr;
    if (button == nullptr || !button->activeInHierarchy()) return false;
    // Pressed once the menu has slid into its place (the button stands still).
    const Engine::Vector3 place = button->transform().position();
    // Compares with the place seen on the previous call, so a moving button fails here and is
    // looked at again on the next try.
    const bool still = place.x == menuButtonAt.x && place.y == menuButtonAt.y;
    menuButtonAt = place;
    Engine::Vector2 at;
    if (!still || !ScreenOf(place, at)) return false;
    StartRoutine(Tap(at, 2));
    // Leaving asks first: the leave button is pressed a second time.
    menuStep = menuStep == 1 && menuAction == "exit" ? 2 : 3;
    if (menuStep == 3) {
        std::printf("autoplay: pressed \"%s\" in the game menu\n", menuAction.c_str());
        std::fflush(stdout);
    }
    return true;
}

bool Autopilot::PlayCard() {
    Engine::GameObject* seatObject = scene().Find(VantelGame::Names::Seat(0));
    auto* seat = seatObject ? seatObject->GetComponent<VantelViews::PlayerController>() : nullptr;
    if (seat == nullptr || !seat->IsActivePlayer || seat->IsBusy) return false;
    VantelViews::CardOrvia* chosen = nullptr;
    for (VantelViews::CardOrvia* card : seat->Hand()) {
        VantelMotion::ZoltSimpleButton* button = card->SimpleButton.Get();
        // Takes the first card in hand order that is fully bright, has finished fading and whose
        // button accepts presses.
        if (card->CacheDark() >= 1.0f && !card->FadeRunning() && button && button->Enabled()) {
            chosen = card;
            break;
        }
    }
    if (chosen == nullptr) return false;  // nothing to play: the turn passes by itself
    const Engine::Vector3 world = chosen->transform().position();
    Engine::Vector2 at;
    if (!ScreenOf(world, at)) return false;
    if (VantelAccount::MainSettings::CardMoves()) {
        Engine::Vector2 to;
        // The drop point is 3.3 world units above the card. Its result is ignored, since the drag
        // may end off screen.
        ScreenOf({world.x, world.y + 3.3f, world.z}, to);
        StartRoutine(Drag(at, to, 6));
    } else if (VantelAccount::MainSettings::CardDoubleClick()) {
        // Then a tap on the table: on the mat's left margin, where no card is laid.
        Engine::Vector2 table;
        ScreenOf({-5.4f, 0.45f, 0}, table);
        StartRoutine(TapTwice(at, table));
    } else {
        StartRoutine(Tap(at, 2));
    }
    return true;
}

// The points are passed by value in these routines because a coroutine outlives the call that
// started it. busy is cleared on the path without an Application too, or Update would stay
// blocked.
Engine::Routine Autopilot::Tap(Engine::Vector2 at, int holdFrames) {
    busy = true;
    Engine::Application* app = Engine::Application::Current();
    if (app != nullptr) {
        app->ScriptPointerMove(at);
        app->ScriptPointerDown(at);
        co_await Engine::WaitFrames{holdFrames};
        app->ScriptPointerUp(at);
        co_await Engine::WaitFrames{2};
    }
    busy = false;
}

Engine::Routine Autopilot::TapTwice(Engine::Vector2 first, Engine::Vector2 second) {
    busy = true;
    Engine::Application* app = Engine::Application::Current();
    if (app != nullptr) {
        app->ScriptPointerMove(first);
        app->ScriptPointerDown(first);
        co_await Engine::WaitFrames{2};
        app->ScriptPointerUp(first);
        co_await Engine::WaitFrames{4};
        app->ScriptPointerMove(second);
        app->ScriptPointerDown(second);
        co_await Engine::WaitFrames{2};
        app->ScriptPointerUp(second);
        co_await Engine::WaitFrames{2};
    }
    busy = false;
}

Engine::Routine Autopilot::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
    busy = true;
    Engine::Application* app = Engine::Application::Current();
    if (app != nullptr) {
        app->ScriptPointerMove(from);
        app->ScriptPointerDown(from);
        co_await Engine::WaitFrames{2};
        for (int i = 1; i <= steps; ++i) {
            // With 6 steps t runs from 1/6 to 1, so the last move lands on the target before the
            // pointer is released there.
            const float t = float(i) / float(steps);
            app->ScriptPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            co_await Engine::WaitFrames{1};
        }
        app->ScriptPointerUp(to);
        co_await Engine::WaitFrames{2};
    }
    busy = false;
}
