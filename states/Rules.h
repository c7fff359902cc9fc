#pragma once
// "rules": the rules text. Closing always leads to the game selection.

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
};

} // namespace Logic::Vantel
