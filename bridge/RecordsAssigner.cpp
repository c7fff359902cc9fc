#include "bridge/RecordsAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void RecordsAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnRecordsShow)
        Do("Show", args.Args());
    else if (name == Events::OnRecordsHide)
        Do("Hide", args.Args());
    else if (name == Events::OnRecordsEditShow)
        DoMethod("ShowNameEdit", Elements(args, {0}));
    else if (name == Events::OnRecordsEditHide)
        DoMethod("HideNameEdit", {});
    else if (name == Events::OnRecordsLocal)
        DoMethod("LocalStatistic", Elements(args, {0}));
    else if (name == Events::OnRecordsGettop)
        DoMethod("GlobalGetTop", {});
    else if (name == Events::OnRecordsGlobal)
        DoMethod("GlobalStatistic", {});
    else if (name == Events::OnRecordsVerified)
        DoMethod("ShowVerified", Elements(args, {0}));
}

void RecordsAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "button")
        SendActiveLogic({"button", Element(args, 0)});
    else if (name == Answers::EndRecordsName)
        SendActiveLogic({Answers::EndRecordsName, Element(args, 0)});
}

}  // namespace VantelBridge
