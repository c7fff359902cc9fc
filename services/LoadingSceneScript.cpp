/*
 * Start launches a coroutine that does the waiting, so the pause does not block the frame.
 */
#include "services/LoadingSceneScript.h"

#include "engine/Log.h"
#include "engine/Scene.h"

void LoadingSceneScript::Start() {
    Engine::Log::Info(DiagnosticLine);
    StartRoutine(LoadMainMenu());
}

Engine::Routine LoadingSceneScript::LoadMainMenu() {
    co_await Engine::WaitSeconds{PauseSeconds};
    Engine::SceneManager::Load(nextScene);
}
