#include "bridge/GameMenuAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void GameMenuAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnGameMenuShow)
        Do("Show", args.Args());
    else if (name == Events::OnGameMenuHide)
        Do("Hide", args.Args());
    else if (name == Events::OnGameMenuMusic)
        DoMethod("SwitchMusic", Elements(args, {0}));
    else if (name == Events::OnGameMenuMoves)
        DoMethod("RefreshMoves", {});
}

void GameMenuAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    SendActiveLogic({args.EventName(), Element(args, 0)});
}

}  // namespace VantelBridge
