#include "bridge/ThemeAssigner.h"
#include "logic/EventNames.h"

namespace VantelBridge {

void ThemeAssigner::HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) {
    const std::string& name = args.EventName();
    if (name == Events::OnGameBoardChanged) {
        DoMethod("SetBoard", {Element(args, 0)});
    } else if (name == Events::OnGameBgChanged) {
        DoMethod("SetBackground", {Element(args, 0)});
    } else if (name == Events::OnTheme && Logic::ArgText(args.Args(), 0) == "set") {
        DoMethod("SetBackground", {Element(args, 1)});
    }
}

}  // namespace VantelBridge
