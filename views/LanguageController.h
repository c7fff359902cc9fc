#pragma once
// LanguageController: the language of the texts while the game runs, and the
// settings' label that names it. Served by a UniversalAssigner whose Do event
// is "on_settings_language".
//
//   Do(args)    args[0] the new choice (a language file's name; empty: the
//               system's): the scene's texts switch to it at once, and the
//               label names it
//   Start       the label names the language chosen when the game started
// The label reads the language's own name ("Deutsch"); for the system's
// choice, textLanguageSystem with that name as {0}.
//
// The scene sets: texts (the scene's text manager), meshLanguageState.

#include <string>

#include "bridge/GameComponent.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "services/GameTextManager.h"

namespace VantelViews {

class LanguageController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(LanguageController)

    Engine::Ref<GameTextManager> texts;
    Engine::Ref<Engine::TextMesh> meshLanguageState;

    void Start() override;
    void Do(const Logic::Args& args) override;
    // Names the shown language on meshLanguageState.
    void RefrechState();

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

}  // namespace VantelViews
