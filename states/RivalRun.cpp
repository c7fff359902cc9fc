#include "states/RivalRun.h"

#include "logic/EventNames.h"
#include "logic/TimingRandom.h"

namespace Logic::Vantel {

void RivalRun::OnEnter(const Args& args) {
    // Each turn starts with the menu flags of this state clear.
    IsWait(false);
    IsRestart(false);
    moved = false;
    shown = false;
    ended = false;
    Pace(RobotPace());
    currentId = ArgInt(args, 0);
    cardRun = ArgObjectOrNull<const VantelConsole::Card>(args, 1);
    const float pause = static_cast<float>(TimingRandom().Next(3, 12)) / 10.0f;
    DoGlobalEvent(Events::OnWaitPause, {pause, Answers::EndWaitBeforeRun});
    DoGlobalEvent(Events::OnPlayerInfo, {Manager()->Players().Index(), Args{}});
}

void RivalRun::End(const Args& args) {
    const std::string name = ArgText(args, 0);
    if (name == Answers::EndWaitBeforeRun) {
        Run();
    } else if (name == Answers::EndWaitPause) {
        DoGlobalEvent(Events::OnPlayerPull, {currentId, cardRun});
    } else if (name == Answers::EndPlayerPull) {
        DoGlobalEvent(Events::OnFieldAdd, {cardRun, ArgCardView(args, 2)});
    } else if (name == Answers::EndBankChange || name == Answers::EndFieldAdd) {
        // Only the answer to this turn's own move completes it; an answer
        // left over from an earlier turn arrives before the move and is not
        // this turn's.
        if (moved) shown = true;
        TryFinish();
    } else if (name == Answers::EndMenuClose) {
        TryFinish();
    }
    BaseGameBlock::End(args);
}

void RivalRun::Button(const Args& args) {
    // A tap or a key finishes the move at once; the menu's own keys go on below.
    if (ArgText(args, 1) == "skip" && !ended && !IsWait()) Pace("instant");
    BaseGameBlock::Button(args);
}

void RivalRun::OnExit(const Args& args) { Pace("normal"); }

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
    DoGlobalEvent(Events::OnPlayerPull, {currentId, cardRun});
    manager.Field().Run(cardRun);
    current.Pull(*cardRun);
}

void RivalRun::RunSkip(VantelConsole::Player& current) {
    VantelConsole::VantelManager& manager = *Manager();
    manager.ChargePass();
    DoGlobalEvent(Events::OnBank, {"set", current.Id(), current.Credits(), manager.CreditBank()});
}

void RivalRun::TryFinish() {
    if (ended || !moved || !shown || IsWait()) return;
    ended = true;
    SetActiveLogic(NameManiBlock, {"rival_run"});
}

}  // namespace Logic::Vantel
