#include "bridge/ScreenPlayerAssigner.h"

void ScreenPlayerAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    if (args.EventName() == "on_players_count") DoMethod("SetPlayersCount", Elements(args, {0}));
}
