#include "bridge/GameplayAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void GameplayAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnGameStart)
        Do("Show", args.Args());
    else if (name == Events::OnGameEnd)
        Do("Hide", args.Args());
}

}  // namespace VantelBridge
