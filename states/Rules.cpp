/*
 * Shows the rules text behind a curtain and leaves in two steps: a close button only starts the
 * curtain, and its result, arriving in Mod, hides the text and returns to the state chosen on
 * entry.
 */
#include "states/Rules.h"

#include "services/core/GameTexts.h"
#include "logic/EventNames.h"

namespace Logic::Vantel {

void Rules::OnEnter(const Args& args) {
    // Back leads to the screen the rules were opened from: the lobby or the game selection.
    returnTo = ArgIs<std::string>(args, 0) && ArgString(args, 0) == "lobby" ? "lobby" : "select_game";
    DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.5f});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f});
    DoGlobalEvent(Events::OnRulesShow, {GameTexts::textRules});
}

void Rules::Button(const Args& args) {
    // ArgString is reached only with a text in second place; other input ends here.
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    if (name == "escape" || name == "close") {
        Close();
    } else if (name == "arrow_left") {
        ArrowLeft();
    } else if (name == "arrow_right") {
        ArrowRight();
    }
}

void Rules::Mod(const Args& args) {
    if (ArgText(args, 0) != "curtain_back") return;
    // Hiding waits for the curtain's result, so the text does not vanish in plain view.
    DoGlobalEvent(Events::OnRulesHide);
    SetActiveLogic(returnTo);
}

void Rules::OnExit(const Args& args) {
    DoGlobalEvent(Events::OnCurtainBackSet, {1.0f, 0.0f});
    DoGlobalEvent(Events::OnButtonEnable);
}

void Rules::Close() { DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.5f, "curtain_back"}); }

}  // namespace Logic::Vantel
