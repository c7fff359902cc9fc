/*
 * Finds what a passing seat paid by comparing its new credits with the ones last kept for that
 * seat, then starts two routines: Rise animates the seat's label frame by frame, and HideLineAfter
 * waits to take the line away. Each start raises a serial number that the routine carries, so a
 * routine whose number is out of date stops without touching the newer notice. Awake has to run
 * before Do, because Do and Rise index serials and homes, which it fills.
 */
#include "app/game/PassNotice.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "services/core/GameTexts.h"
#include "engine/Time.h"
#include "views/PlayerController.h"

void PassNotice::Awake() {
    homes.clear();
    serials.assign(labels.size(), 0);
    for (const auto& ref : labels) {
        Engine::TextMesh* label = ref.Get();
        // A missing label still gets an entry, so homes keeps the same indexes as labels.
        homes.push_back(label ? label->transform().localPosition : Engine::Vector3{});
        if (label) label->enabled = false;
    }
    HideLine();
}

void PassNotice::ShowLine(const VantelViews::PlayerController& seat, int paid) {
    Engine::GameObject* object = line.Get();
    Engine::TextMesh* text = lineText.Get();
    if (object == nullptr || text == nullptr) return;
    const Engine::TextMesh* label = seat.namePlayer.Get();
    const std::string name = label ? label->text : std::string();
    text->text = GameTexts::Format(seat.openCard ? GameTexts::textPassNoticeYou : GameTexts::textPassNotice,
                                   {name, std::to_string(paid)});
    object->SetActive(true);
    StartRoutine(HideLineAfter(++lineSerial));
}

void PassNotice::HideLine() {
    // Makes a waiting HideLineAfter out of date, so it cannot take away a line shown later.
    ++lineSerial;
    if (Engine::GameObject* object = line.Get()) object->SetActive(false);
}

Engine::Routine PassNotice::HideLineAfter(int serial) {
    co_await Engine::WaitSeconds{lineDuration};
    if (serial == lineSerial) HideLine();
}

void PassNotice::Do(const Logic::Args& args) {
    if (args.size() < 3 || !Logic::Is<std::string>(args[0])) return;
    // The seats' credits as the table last told them: the amount paid is the difference.
    if (Logic::As<std::string>(args[0]) == "sync" || Logic::Is<Logic::Args>(args[1])) {
        // A list in args[1] replaces the kept credits, indexed by seat id; a bare "sync" changes
        // nothing.
        if (Logic::Is<Logic::Args>(args[1])) {
            HideLine();
            lastCredits.clear();
            for (const Logic::Value& v : Logic::As<Logic::Args>(args[1]))
                lastCredits.push_back(Logic::Is<int32_t>(v) ? Logic::As<int32_t>(v) : 0);
        }
        return;
    }
    if (Logic::As<std::string>(args[0]) != "set" || args.size() < 4 || !Logic::Is<int32_t>(args[1]) ||
        !Logic::Is<int32_t>(args[2]))
        return;
    const int seatId = Logic::As<int32_t>(args[1]);
    const int credits = Logic::As<int32_t>(args[2]);
    // Stands when the seat has no kept credits or they did not fall; kept 300 and now 230 give 70.
    int paid = 50;
    if (seatId >= 0 && seatId < int(lastCredits.size())) {
        if (lastCredits[std::size_t(seatId)] > credits) paid = lastCredits[std::size_t(seatId)] - credits;
        lastCredits[std::size_t(seatId)] = credits;
    }
    for (std::size_t i = 0; i < seats.size() && i < labels.size(); ++i) {
        VantelViews::PlayerController* seat = seats[i].Get();
        Engine::TextMesh* label = labels[i].Get();
        // The seat is matched by id, while i is its place in seats, which labels, serials and
        // homes share.
        if (seat == nullptr || label == nullptr || seat->id != seatId) continue;
        label->text = "-" + std::to_string(paid);
        StartRoutine(Rise(int(i), ++serials[i]));
        ShowLine(*seat, paid);
        return;
    }
}

Engine::Routine PassNotice::Rise(int index, int serial) {
    const std::size_t i = std::size_t(index);
    float t = 0;
    while (serials[i] == serial) {
        Engine::TextMesh* label = labels[i].Get();
        if (label == nullptr) co_return;
        // Share of the duration gone: with 1.4 seconds, t = 1.12 gives k = 0.8, so the label is
        // 0.48 up and half faded.
        const float k = t / duration;
        if (k >= 1) {
            label->enabled = false;
            co_return;
        }
        label->enabled = true;
        label->transform().localPosition = homes[i] + Engine::Vector3{0, 0.6f * k, 0};
        label->color.a = k < 0.6f ? 1.0f : 1.0f - (k - 0.6f) / 0.4f;
        co_await Engine::WaitForEndOfFrame{};
        t += Engine::Time::DeltaTime();
    }
}

const VantelBridge::OperationTable& PassNotice::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<PassNotice>("PassNotice", VantelBridge::GameComponent::Operations());
    return table;
}
