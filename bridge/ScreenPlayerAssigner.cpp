#include "bridge/ScreenPlayerAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void ScreenPlayerAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    if (args.EventName() == Events::OnPlayersCount) DoMethod("SetPlayersCount", Elements(args, {0}));
}

}  // namespace VantelBridge
