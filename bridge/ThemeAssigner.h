#pragma once
// ThemeAssigner: the assigner of the chosen card design and table colour (ThemeController).
//
//   "on_game_board_changed" [board id]          -> SetBoard(id)
//   "on_game_bg_changed" [background id]        -> SetBackground(id)
//   "on_theme" ["set", background id]           -> SetBackground(id)
// It forwards no results.

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class ThemeAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(ThemeAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
