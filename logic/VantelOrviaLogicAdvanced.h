#pragma once
// Base of every game state: short access to the controller and its shared
// objects, and the three operations states use all the time.

#include "logic/OrviaLogicAdvanced.h"
#include "logic/VantelController.h"

namespace Logic::Vantel {

class VantelOrviaLogicAdvanced : public OrviaLogicAdvanced {
public:
    // The parent as the game controller; InvalidCastError for any other parent.
    VantelController& Controller() const;
    const std::shared_ptr<VantelAccount::PlayerAccount>& Account() const { return Controller().Account(); }
    const std::shared_ptr<VantelConsole::VantelManager>& Manager() const { return Controller().Manager(); }
    const std::shared_ptr<VantelConsole::MpStateGame>& MManager() const { return Controller().MManager(); }
    // The store wrapper; InvalidCastError before the controller's Init().
    VantelAccount::GameSaveData& SaveData() const;

    // Raises the global event with this state as sender.
    virtual void DoGlobalEvent(const std::string& eventName, Args args = {});
    // The controller's switches.
    void SetActiveLogic(const std::string& name, const Args& args = {});
    void SetActiveLogic(ILogic* logic, const Args& args = {});

protected:
    VantelOrviaLogicAdvanced() = default;
};

}  // namespace Logic::Vantel
