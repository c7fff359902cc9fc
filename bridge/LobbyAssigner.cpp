#include "bridge/LobbyAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void LobbyAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnLobbyShow)
        Do("Show", {});
    else if (name == Events::OnLobbyHide)
        Do("Hide", {});
    else if (name == Events::OnGameMenuMusic)
        DoMethod("SwitchMusic", Elements(args, {0}));
    else if (name == Events::OnLobbyContinue)
        DoMethod("SetContinue", Elements(args, {0}));
}

void LobbyAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    if (args.EventName() == Events::OnButton)
        SendActiveLogic({"button", Element(args, 0)});
    else
        SendActiveLogic({args.EventName(), Logic::Value(args.Args())});
}

}  // namespace VantelBridge
