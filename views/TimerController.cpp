/*
 * Runs a countdown as a routine that takes off the frame time once per frame. Show starts it, Hide
 * only clears the shown flag and the label, and the loop sees that flag at its next pass and ends
 * without a result.
 */
#include "views/TimerController.h"

#include <cstdio>

#include "engine/Time.h"
#include "logic/EventNames.h"

namespace VantelViews {

std::string TimerController::Format(float seconds) {
    char text[48];
    // The largest float needs 39 digits, a sign, the point, two decimals and the end mark: 44 of
    // the 48 bytes.
    std::snprintf(text, sizeof text, "%.2f", double(seconds));
    return text;
}

void TimerController::Show(const Logic::Args& args) {
    IsShow(true);
    if (Engine::TextMesh* label = meshTimer.Get()) label->enabled = true;
    timerValue = Logic::ArgFloat(args, 0);
    // A new countdown replaces a running one: one timer, one result.
    if (countdown != 0) StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

void TimerController::Hide(const Logic::Args& args) {
    IsShow(false);
    if (Engine::TextMesh* label = meshTimer.Get()) label->enabled = false;
}

Engine::Routine TimerController::Countdown() {
    while (IsShow()) {
        timerValue -= Engine::Time::DeltaTime();
        if (timerValue <= 0) {
            // Cleared before the result goes out, so a handler that calls Show again finds no old
            // routine to stop and its new id is kept.
            countdown = 0;
            RaiseResult(Answers::EndTimer);
            co_return;
        }
        if (Engine::TextMesh* label = meshTimer.Get()) label->text = Format(timerValue);
        co_await Engine::WaitForEndOfFrame{};
    }
    countdown = 0;
}

const VantelBridge::OperationTable& TimerController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<TimerController>("TimerController", VantelBridge::GameComponent::Operations())
            .AddCollecting("Hide", &TimerController::Hide)
            .AddCollecting("Show", &TimerController::Show);
    return table;
}

}  // namespace VantelViews
