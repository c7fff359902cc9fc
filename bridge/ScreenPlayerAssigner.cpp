#include "bridge/ScreenPlayerAssigner.h"
#include "logic/EventNames.h"

void ScreenPlayerAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    if (args.EventName() == Events::OnPlayersCount) DoMethod("SetPlayersCount", Elements(args, {0}));
}
