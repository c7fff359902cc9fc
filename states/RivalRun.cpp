#include "states/RivalRun.h"

#include "model/Utils.h"

namespace Logic::Vantel {

void RivalRun::OnEnter(const Args& args) {
    // Each turn starts with the menu flags of this state clear.
    IsWait(false);
    IsRestart(false);
    moved = false;
    shown = false;
    ended = false;
    currentId = ArgInt(args, 0);
    cardRun = ArgObjectOrNull<const VantelConsole::Card>(args, 1);
    const float pause = static_cast<float>(Utils::RandomValue()->Next(3, 12)) / 10.0f;
    DoGlobalEvent("on_wait_pause", {pause, "end_wait_before_run"});
    DoGlobalEvent("on_player_info", {Manager()->Players().Index(), Args{}});
}

void RivalRun::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == "end_wait_before_run") {
        Run();
    } else if (name == "end_wait_pause") {
        DoGlobalEvent("on_player_pull", {currentId, cardRun});
    } else if (name == "end_player_pull") {
        DoGlobalEvent("on_field_add", {cardRun, ArgCardView(args, 2)});
    } else if (name == "end_bank_change" || name == "end_field_add") {
        // Only the answer to this turn's own move completes it; an answer
        // left over from an earlier turn arrives before the move and is not
        // this turn's.
        if (moved) shown = true;
        TryFinish();
    } else if (name == "end_menu_close") {
        TryFinish();
    }
    BaseGameBlock::End(args);
}

void RivalRun::Run() {
    // The pause ends once per turn; a second answer changes nothing.
    if (moved) return;
    VantelConsole::VantelManager& manager = *Manager();
    VantelConsole::Player& current = manager.Players().Current();
    moved = true;
    if (!cardRun) {
        RunSkip(current);
        return;
    }
    DoGlobalEvent("on_player_pull", {currentId, cardRun});
    manager.Field().Run(cardRun);
    current.Pull(*cardRun);
}

void RivalRun::RunSkip(VantelConsole::Player& current) {
    VantelConsole::VantelManager& manager = *Manager();
    manager.ChargePass();
    DoGlobalEvent("on_bank", {"set", current.Id(), current.Credits(), manager.CreditBank()});
}

void RivalRun::TryFinish() {
    if (ended || !moved || !shown || IsWait()) return;
    ended = true;
    SetActiveLogic(NameManiBlock, {"rival_run"});
}

} // namespace Logic::Vantel
