#include "bridge/RecordsAssigner.h"

void RecordsAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "on_records_show") Do("Show", args.Args());
    else if (name == "on_records_hide") Do("Hide", args.Args());
    else if (name == "on_records_edit_show") DoMethod("ShowNameEdit", Elements(args, {0}));
    else if (name == "on_records_edit_hide") DoMethod("HideNameEdit", {});
    else if (name == "on_records_local") DoMethod("LocalStatistic", Elements(args, {0}));
    else if (name == "on_records_gettop") DoMethod("GlobalGetTop", {});
    else if (name == "on_records_global") DoMethod("GlobalStatistic", {});
}

void RecordsAssigner::HandleOnResult(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == "button") SendActiveLogic({"button", Element(args, 0)});
    else if (name == "end_records_name") SendActiveLogic({"end_records_name", Element(args, 0)});
}
