#pragma once
// "rules": the rules text. Closing leads back to where they were opened from: entered
// with ("lobby") back to the lobby, otherwise to the game selection.

#include <string>

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class Rules : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // "escape"/"close" -> Close; "arrow_left"/"arrow_right" change nothing.
    void Button(const Args& args) override;
    // "curtain_back": the curtain has covered the screen.
    void Mod(const Args& args) override;
    void OnExit(const Args& args) override;

    // Closes the curtain with the result "curtain_back" (which arrives as Mod input).
    void Close();
    void ArrowLeft() {}
    void ArrowRight() {}

private:
    std::string returnTo = "select_game";
};

}  // namespace Logic::Vantel
