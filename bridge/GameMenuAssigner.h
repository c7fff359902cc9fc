#pragma once
// GameMenuAssigner: the assigner of the in-game menu (GameMenuController).
//
//   "on_game_menu_show" [...]     -> Show(the event's list)
//   "on_game_menu_hide" [...]     -> Hide(the event's list)
//   "on_game_menu_music" [state]  -> SwitchMusic(state)
// Results: any result reaches the active state as [result name, element 0]
// (the menu reports "menu_button" with the pressed button's name).

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class GameMenuAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(GameMenuAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
