#pragma once
// LobbyAssigner: the assigner of the lobby screen (LobbyController).
//
//   "on_lobby_show"               -> Show([]) (the event's own list is not passed)
//   "on_lobby_hide"               -> Hide([])
//   "on_game_menu_music" [state]  -> SwitchMusic(state)
// Results to the active state:
//   "on_button" [name]  -> ["button", name]
//   any other [...]     -> [result name, the result's whole list as one element]

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class LobbyAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(LobbyAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
