#include "bridge/PlayerAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void PlayerAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnPlayerName)
        DoMethod("SetPlayerName", Elements(args, {0, 1}));
    else if (name == Events::OnPlayerInit)
        DoMethod("PlayerCardInit", Elements(args, {0, 1, 2, 3}));
    else if (name == Events::OnPlayerSync)
        DoMethod("PlayerCardSync", Elements(args, {0, 1, 2}));
    else if (name == Events::OnPlayerPull)
        DoMethod("PlayerCardPull", Elements(args, {0, 1}));
    else if (name == Events::OnPlayerInfo)
        DoMethod("PlayerCurrentInfo", Elements(args, {0, 1}));
    else if (name == Events::OnPlayerShow)
        DoMethod("PlayerCardShow", Elements(args, {0, 1}));
    else if (name == Events::OnSelectBone)
        DoMethod("SelectCard", Elements(args, {0}));
    else if (name == Events::OnSelectReset)
        DoMethod("SelectReset", {});
    else if (name == Events::OnReset)
        DoMethod("PlayerReset", {});
    else if (name == Events::OnPlayerSort)
        DoMethod("PlayerCardSort", Elements(args, {0}));
    else if (name == Events::OnPlayerReverseCard)
        DoMethod("ReverseCard", Elements(args, {0}));
}

void PlayerAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnButtonCard)
        SendActiveLogic({"button", "card", Element(args, 0), Element(args, 1), Element(args, 2)});
    else if (name == Events::OnPlayerInit)
        SendActiveLogic({Answers::EndPlayerInit, Element(args, 0)});
    else if (name == Events::OnPlayerPull)
        SendActiveLogic({Answers::EndPlayerPull, Element(args, 0), Element(args, 1)});
    else if (name == Events::OnPlayerPush)
        SendActiveLogic({Answers::EndPlayerPush, Element(args, 0), Element(args, 1)});
}

}  // namespace VantelBridge
