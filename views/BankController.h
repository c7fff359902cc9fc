#pragma once
// BankController: the bank's label and the seats' credit labels. The game states tell it the
// seats' credits and the bank through "on_bank" (bound to Do by a universal assigner):
//
//   ["sync", credits, bank]          every active seat's label := credits, the bank's := bank,
//   ["sync", [credits by seat], bank]  at once; both store the seats' credits (the first form
//                                    the same value for every seat); the next bank change
//                                    counts from this bank
//   ["set", seat, credit, bank]      that seat counts from its stored credits to `credit` and
//                                    stores it, then the bank change
//   ["set", [credits by seat], bank] stores the seats' credits (each active seat counts from
//                                    its last stored value to its new one), then the bank change
//   ["reset"]                        every active seat's label and the bank's := 0, at once
//
// Bank change: the bank's label counts from the last counted value to the new one in
// countIteration steps over timeoutChanges seconds, and "end_bank_change" follows
// timeoutChanges seconds later, also when the value did not change.
// The stored credits are what each seat's label shows or counts to, so a label never jumps
// back to an older value. A seat counts as active when its scene object's own active flag is set.

#include <optional>
#include <vector>

#include "bridge/GameComponent.h"
#include "engine/Object.h"

namespace VantelViews {

class Digital;
class PlayerController;

class BankController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(BankController)

    Engine::Ref<Digital> meshBank;
    std::vector<Engine::Ref<PlayerController>> players;
    float timeoutChanges = 1;
    int countIteration = 11;

    void Do(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    int BankValue() const { return bankValue; }
    const std::optional<std::vector<int32_t>>& Credits() const { return credits; }

private:
    void SetBankCredit(int32_t newBankValue);
    std::vector<PlayerController*> ActiveSeats() const;
    static std::optional<std::vector<int32_t>> IntArray(const Logic::Value& v);
    static int32_t Entry(const std::vector<int32_t>& array, int seatId);

    int32_t bankValue = 0;
    std::optional<std::vector<int32_t>> credits;
};

}  // namespace VantelViews
