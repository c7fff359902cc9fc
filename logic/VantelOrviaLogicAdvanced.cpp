/*
 * Gives game states their typed controller and passes their events and switches on to it. Each
 * call looks the controller up again through the parent, so a state needs a parent before it uses
 * any of these.
 */
#include "logic/VantelOrviaLogicAdvanced.h"

#include "logic/EventWatch.h"

namespace Logic::Vantel {

VantelController& VantelOrviaLogicAdvanced::Controller() const {
    // ParentAdvanced throws on a missing parent, so a null here means a controller of another
    // kind.
    auto* controller = dynamic_cast<VantelController*>(&ParentAdvanced());
    if (controller == nullptr) throw InvalidCastError("Game state's parent is not a VantelController");
    return *controller;
}

VantelAccount::GameSaveData& VantelOrviaLogicAdvanced::SaveData() const {
    VantelAccount::GameSaveData* data = Controller().SaveData();
    if (data == nullptr) throw InvalidCastError("The game controller has no store wrapper yet (Init not run)");
    return *data;
}

void VantelOrviaLogicAdvanced::DoGlobalEvent(const std::string& eventName, Args args) {
    LogicEventArgs record(eventName, std::move(args));
    // Read before the delivery, so that Check gets the count as it stood before this event.
    const std::uint64_t served = EventWatch::ServedCount();
    Controller().DoGlobalEvent(this, record);
    EventWatch::Check(eventName, served);
}

void VantelOrviaLogicAdvanced::SetActiveLogic(const std::string& name, const Args& args) {
    Controller().SetActiveLogic(name, args);
}

void VantelOrviaLogicAdvanced::SetActiveLogic(ILogic* logic, const Args& args) {
    Controller().SetActiveLogic(logic, args);
}

}  // namespace Logic::Vantel
