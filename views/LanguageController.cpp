/*
 * Shows the current language's name in a text mesh and switches the language on request;
 * RefrechState rebuilds the text from TextManager and the manager's choice, at Start and after
 * each Do.
 */
#include "views/LanguageController.h"

#include "logic/Args.h"
#include "services/core/GameTexts.h"
#include "services/core/Languages.h"
#include "services/core/TextManager.h"

namespace VantelViews {

void LanguageController::Start() { RefrechState(); }

void LanguageController::Do(const Logic::Args& args) {
    const std::string choice = Logic::ArgString(args, 0);
    if (GameTextManager* manager = texts.Get()) manager->SwitchLanguage(choice);
    // Must follow the switch, as the name is read from the language then in force.
    RefrechState();
}

void LanguageController::RefrechState() {
    Engine::TextMesh* mesh = meshLanguageState.Get();
    if (mesh == nullptr) return;
    const Languages::Shipped* shown = Languages::Find(TextManager::Language());
    const std::string name = TextManager::GetString(shown != nullptr ? shown->nameId : "textLanguageEnglish");
    const GameTextManager* manager = texts.Get();
    // A choice that matches no shipped language, or no manager at all, counts as following the
    // system: the name is then set into the textLanguageSystem pattern instead of standing alone.
    const bool system = manager == nullptr || Languages::Find(manager->Choice()) == nullptr;
    mesh->text = system ? GameTexts::Format(TextManager::GetString("textLanguageSystem"), {name}) : name;
}

const VantelBridge::OperationTable& LanguageController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<LanguageController>("LanguageController",
                                                             VantelBridge::GameComponent::Operations())
            .AddCollecting("Do", &LanguageController::Do)
            .Add("RefrechState", &LanguageController::RefrechState);
    return table;
}

}  // namespace VantelViews
