/*
 * Runs waits on behalf of the game states and turns key and pointer presses into "button"
 * messages. A wait event starts a routine, which at its end sends the callback name and the
 * requested length to the active logic. Update polls the input separately from those routines. The
 * pace is a setting of the engine's clock, not of this object, so OnDestroy has to put it back.
 */
#include "bridge/GameUnitAssigner.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "logic/EventNames.h"

namespace VantelBridge {

const RouteTable& GameUnitAssigner::Routes() {
    static const RouteTable table = RouteTable::Serving("")
                                        .Handle(Events::OnWaitPause, "WaitPause", &GameUnitAssigner::WaitPause)
                                        .Handle(Events::OnWaitFrame, "WaitFrame", &GameUnitAssigner::WaitFrame)
                                        .Handle(Events::OnPace, "Pace", &GameUnitAssigner::Pace);
    return table;
}

void GameUnitAssigner::WaitPause(const Logic::LogicEventArgs& args) {
    const float seconds = Logic::As<float>(Element(args, 0), 0);
    // The callback name is optional: a list of one element falls back to the default answer, while
    // a second element must be text.
    std::string callback = args.Args().size() > 1 ? Logic::As<std::string>(args.Args()[1], 1) : Answers::EndWaitPause;
    StartRoutine(WaitSecond(seconds, std::move(callback)));
}

void GameUnitAssigner::WaitFrame(const Logic::LogicEventArgs& args) {
    const int32_t frames = Logic::As<int32_t>(Element(args, 0), 0);
    std::string callback = args.Args().size() > 1 ? Logic::As<std::string>(args.Args()[1], 1) : Answers::EndWaitFrame;
    StartRoutine(WaitFrames(frames, std::move(callback)));
}

void GameUnitAssigner::Pace(const Logic::LogicEventArgs& args) {
    const std::string pace = Logic::ArgText(args.Args(), 0);
    // Text other than "instant" and "fast" gives 1 step per frame, so an unknown pace behaves as
    // normal.
    Engine::Time::SetStepsPerFrame(pace == "instant" ? InstantSteps : pace == "fast" ? FastSteps : 1);
}

Engine::Routine GameUnitAssigner::WaitSecond(float timeout, std::string callback) {
    co_await Engine::WaitSeconds{timeout};
    SendActiveLogic({callback, timeout});
}

Engine::Routine GameUnitAssigner::WaitFrames(int count, std::string callback) {
    // The loop counts down its own parameter, so the requested number is kept for the answer: a
    // wait of 3 frames reports 3.
    const int32_t given = count;
    while (count-- > 0) co_await Engine::WaitForEndOfFrame{};
    SendActiveLogic({callback, given});
}

void GameUnitAssigner::Update(float deltaTime) {
    if (Engine::Input::GetKeyDown(Engine::BackKey)) SendActiveLogic({"button", "escape"});
    // The hint's key; only the human's turn acts on it.
    if (Engine::Input::GetKeyDown(Engine::Key::H)) SendActiveLogic({"button", "hint"});
    // One condition covers all three inputs, so pressing Space and the pointer in the same frame
    // sends a single "skip".
    if (Engine::Input::GetPointerDown() || Engine::Input::GetKeyDown(Engine::Key::Space) ||
        Engine::Input::GetKeyDown(Engine::Key::Return))
        SendActiveLogic({"button", "skip"});
}

void GameUnitAssigner::OnDestroy() {
    Engine::Time::SetStepsPerFrame(1);
    AssignerBase::OnDestroy();
}

}  // namespace VantelBridge
