/*
 * Carries out the bank commands on the seats' labels and the bank's label. Do reads and checks a
 * command's values first and changes labels and stored numbers afterwards, so a missing value or
 * an unknown seat throws with nothing half applied. The stored credits and bankValue are the
 * starting points for later counting, which is why "sync" has to come before a "set" for a single
 * seat. Both forms of "set" end in SetBankCredit, which raises the closing result.
 */
#include "views/BankController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "views/Digital.h"
#include "views/PlayerController.h"
#include "logic/EventNames.h"

namespace VantelViews {

// Collected anew at each call, so a seat switched on or off between two commands is respected;
// empty references are skipped.
std::vector<PlayerController*> BankController::ActiveSeats() const {
    std::vector<PlayerController*> out;
    for (const auto& ref : players)
        if (PlayerController* seat = ref.Get())
            if (seat->gameObject().activeSelf()) out.push_back(seat);
    return out;
}

// A single element that is not an int32_t rejects the whole list, and Do then ignores the command.
// An empty list is still a valid, empty array.
std::optional<std::vector<int32_t>> BankController::IntArray(const Logic::Value& v) {
    if (!Logic::Is<Logic::Args>(v)) return std::nullopt;
    std::vector<int32_t> out;
    for (const Logic::Value& item : Logic::As<Logic::Args>(v)) {
        if (!Logic::Is<int32_t>(item)) return std::nullopt;
        out.push_back(Logic::As<int32_t>(item));
    }
    return out;
}

// Seat ids are used directly as indexes: an array of 4 serves seats 0 to 3, and anything else
// throws.
int32_t BankController::Entry(const std::vector<int32_t>& array, int seatId) {
    if (seatId < 0 || std::size_t(seatId) >= array.size())
        throw std::out_of_range("BankController: the credits array holds " + std::to_string(array.size()) +
                                " seats, seat " + std::to_string(seatId) + " is asked for");
    return array[std::size_t(seatId)];
}

namespace {
Digital* Label(PlayerController& seat) { return seat.meshCredits.Get(); }
}  // namespace

void BankController::Do(const Logic::Args& args) {
    if (args.empty() || !Logic::Is<std::string>(args[0])) return;
    const std::string& command = Logic::As<std::string>(args[0]);
    if (command == "reset") {
        for (PlayerController* seat : ActiveSeats())
            if (Digital* label = Label(*seat)) label->SetValue(0);
        if (Digital* bank = meshBank.Get()) bank->SetValue(0);
        return;
    }
    if (command != "sync" && command != "set") return;
    if (args.size() < 2) throw std::out_of_range("on_bank \"" + command + "\" needs its values");
    const Logic::Value& first = args[1];
    const bool single = Logic::Is<int32_t>(first);
    const std::optional<std::vector<int32_t>> array = single ? std::nullopt : IntArray(first);
    if (!single && !array) return;  // another kind of value: nothing happens

    if (command == "sync") {
        const int32_t bank = Logic::ArgInt(args, 2);
        if (single) {
            const int32_t value = Logic::As<int32_t>(first);
            for (PlayerController* seat : ActiveSeats())
                if (Digital* label = Label(*seat)) label->SetValue(value);
            // Every seat now holds this value: the next change of any seat counts from it.
            std::size_t seats = 0;
            // Inactive seats count here too, so one that is switched on later already has a stored
            // value. The length follows the highest id: ids 0, 1 and 3 give four entries, with the
            // gap at 2 filled as well.
            for (const auto& ref : players)
                if (PlayerController* seat = ref.Get()) seats = std::max(seats, std::size_t(std::max(seat->id, 0)) + 1);
            credits = std::vector<int32_t>(seats, value);
        } else {
            // Check the whole array before anything changes.
            for (PlayerController* seat : ActiveSeats()) (void)Entry(*array, seat->id);
            for (PlayerController* seat : ActiveSeats())
                if (Digital* label = Label(*seat)) label->SetValue(Entry(*array, seat->id));
            credits = array;
        }
        if (Digital* label = meshBank.Get()) label->SetValue(bank);
        // The next change counts from what the label now shows (a resumed table's bank).
        bankValue = bank;
        return;
    }

    // "set"
    if (single) {
        const int32_t playerId = Logic::As<int32_t>(first);
        const int32_t credit = Logic::ArgInt(args, 2);
        const int32_t bank = Logic::ArgInt(args, 3);
        if (!credits)
            throw std::logic_error("on_bank \"set\" for seat " + std::to_string(playerId) +
                                   " before the seats' credits are known");
        // Looked up before any label changes, so an unknown seat throws first. With 450 stored for
        // seat 2, the values 2, 430, 220 count its label from 450 to 430 and then move the bank to
        // 220.
        const int32_t from = Entry(*credits, playerId);
        for (PlayerController* seat : ActiveSeats()) {
            if (seat->id != playerId) continue;
            if (Digital* label = Label(*seat)) label->SetValueTo(from, credit, countIteration, timeoutChanges);
            break;
        }
        // What the label now counts to is the seat's credits: the next change starts there.
        (*credits)[std::size_t(playerId)] = credit;
        SetBankCredit(bank);
        return;
    }
    const int32_t bank = Logic::ArgInt(args, 2);
    // A trial pass over the active seats: an array too short for one of them throws here, before
    // the first label starts counting.
    for (PlayerController* seat : ActiveSeats()) (void)Entry(*array, seat->id);
    for (PlayerController* seat : ActiveSeats()) {
        Digital* label = Label(*seat);
        if (label == nullptr) continue;
        const int32_t to = Entry(*array, seat->id);
        // Count from what the label last showed for this seat; without a stored value, show it at once.
        if (credits && std::size_t(seat->id) < credits->size())
            label->SetValueTo((*credits)[std::size_t(seat->id)], to, countIteration, timeoutChanges);
        else
            label->SetValue(to);
    }
    credits = array;
    SetBankCredit(bank);
}

void BankController::SetBankCredit(int32_t newBankValue) {
    if (Digital* label = meshBank.Get()) label->SetValueTo(bankValue, newBankValue, countIteration, timeoutChanges);
    // Updated at once although the label is still counting: a change to 200 followed quickly by
    // one to 250 makes the second count start at 200.
    bankValue = newBankValue;
    // Scheduled outside the label check, so the result is raised even when no bank label is set.
    Pause(timeoutChanges, [this] { RaiseResult(Answers::EndBankChange); });
}

const VantelBridge::OperationTable& BankController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<BankController>("BankController", VantelBridge::GameComponent::Operations())
            .AddCollecting("Do", &BankController::Do);
    return table;
}

}  // namespace VantelViews
