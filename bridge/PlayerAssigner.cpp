#include "bridge/PlayerAssigner.h"

void PlayerAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_player_name") DoMethod("SetPlayerName", Elements(args, {0, 1}));
    else if (name == "on_player_init") DoMethod("PlayerCardInit", Elements(args, {0, 1, 2, 3}));
    else if (name == "on_player_sync") DoMethod("PlayerCardSync", Elements(args, {0, 1, 2}));
    else if (name == "on_player_pull") DoMethod("PlayerCardPull", Elements(args, {0, 1}));
    else if (name == "on_player_info") DoMethod("PlayerCurrentInfo", Elements(args, {0, 1}));
    else if (name == "on_player_show") DoMethod("PlayerCardShow", Elements(args, {0, 1}));
    else if (name == "on_select_bone") DoMethod("SelectCard", Elements(args, {0}));
    else if (name == "on_select_reset") DoMethod("SelectReset", {});
    else if (name == "on_reset") DoMethod("PlayerReset", {});
    else if (name == "on_player_sort") DoMethod("PlayerCardSort", Elements(args, {0}));
    else if (name == "on_player_reverse_card") DoMethod("ReverseCard", Elements(args, {0}));
}

void PlayerAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_button_card")
        SendActiveLogic({"button", "card", Element(args, 0), Element(args, 1), Element(args, 2)});
    else if (name == "on_player_init") SendActiveLogic({"end_player_init", Element(args, 0)});
    else if (name == "on_player_pull") SendActiveLogic({"end_player_pull", Element(args, 0), Element(args, 1)});
    else if (name == "on_player_push") SendActiveLogic({"end_player_push", Element(args, 0), Element(args, 1)});
}
