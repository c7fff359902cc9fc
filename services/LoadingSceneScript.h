#pragma once
// LoadingSceneScript: the component of the first scene the program opens.
// Once that scene has started it writes one diagnostic line (tracking
// consent is not asked for: the platform is not iOS), waits half a second
// of game time and loads the scene named "GameScene".

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class LoadingSceneScript : public Engine::Component {
public:
    ENGINE_COMPONENT(LoadingSceneScript)

    static constexpr const char* DiagnosticLine =
        "[LoadingScene] app-tracking consent status not checked: the platform is not iOS";
    static constexpr float PauseSeconds = 0.5f;
    // The scene loaded after the pause.
    std::string nextScene = "GameScene";

    void Start() override;

private:
    Engine::Routine LoadMainMenu();
};
