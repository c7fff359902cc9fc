#pragma once
// LobbyController: the main menu screen (new game, multiplayer, records, rules, settings,
// options, exit). Jumps into and out of view (SimpleMovement). Served by LobbyAssigner.
//
//   Show(args) / Hide(args)   jump in / out ("on_lobby_show", "on_lobby_hide")
//   SetContinue(stored)       the "new_game" button says what it does: continue a stored game;
//                             the "fresh_game" button shows only then (the rows close up to
//                             rowsWithFresh to make room for it)
//   SwitchMusic(musicState)   nothing: the lobby shows no music state (the event
//                             "on_game_menu_music" also reaches the in-game menu)
// Result: a click of one of `buttons` raises "on_button" [the button's scene object name,
// unchanged], with the button as sender. The states compare the names exactly: "new_game", "fresh_game",
// "multiplayer", "records", "rules", "settings", "options", "exit".
//
// Exactly one of the two picture sets is drawn, after the language the texts are shown in:
// with Russian the drawing of every object of spritesVantel is switched off, otherwise that
// of every object of spritesNines ("switched off": every sprite renderer and text mesh on the
// object and below it). Set when created and again at every Show, so a language chosen in the
// settings brings the other set back (what was switched off is switched on again).
//
// The scene sets: positionHide / positionShow (markers; the lobby starts hidden), buttons,
// spritesVantel, spritesNines.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class LobbyController : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(LobbyController)

    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;
    std::vector<Engine::Ref<Engine::GameObject>> spritesVantel;
    std::vector<Engine::Ref<Engine::GameObject>> spritesNines;
    std::vector<float> rowsWithFresh;  // the buttons' heights, in their order, with "fresh_game" shown

    void Awake() override;
    void Start() override;
    void Show(const Logic::Args& args) override;
    void SwitchMusic(bool musicState);
    // A game is stored (true) or not: the "new_game" button reads "Continue" (labelContinue)
    // while its press resumes the stored game, "New game" (labelNewGame) otherwise.
    void SetContinue(bool stored);

    // Switches off the drawing of every sprite renderer and text mesh on `object` and below it
    // that draws; adds each one switched off to `switchedOff` when given.
    static void SwitchDrawingOff(Engine::GameObject& object,
                                 std::vector<Engine::Ref<Engine::Component>>* switchedOff = nullptr);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    // Draws the picture set of the shown language (see above).
    void FollowLanguage();

    ScreenLinks links;
    std::vector<float> rowsPlain;  // the buttons' heights as the scene placed them
    int drawnSet = -1;             // 0: spritesVantel, 1: spritesNines, -1: not chosen yet
    std::vector<Engine::Ref<Engine::Component>> switchedOff;
};

}  // namespace VantelViews
