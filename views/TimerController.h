#pragma once
// TimerController: a countdown of seconds shown with two decimals ("#0.00"). Show([seconds])
// switches the label on and counts down by the frame time; when the time runs out while the timer
// is shown it raises "end_timer". Hide switches the label off and ends the countdown without a
// result. Reached through a universal assigner ("on_timer_hide").

#include "bridge/GameComponent.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"

namespace VantelViews {

class TimerController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(TimerController)

    Engine::Ref<Engine::TextMesh> meshTimer;
    float timerValue = 0;

    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    // "#0.00": at least one digit before the point, exactly two after.
    static std::string Format(float seconds);

private:
    Engine::Routine Countdown();
    Engine::RoutineId countdown = 0;
};

}  // namespace VantelViews
