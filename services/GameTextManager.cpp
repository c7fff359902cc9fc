#include "services/GameTextManager.h"

#include "engine/Resources.h"
#include "services/core/GameTexts.h"
#include "services/core/TextManager.h"

void GameTextManager::Awake() {
    TextManager::SetResourceLoader([](const std::string& path) { return Engine::Resources::LoadText(path); });
    TextManager::LoadLanguage("english");
}

void GameTextManager::Start() {
    if (!enable) return;
    GameTexts::FillFromTextManager();
    for (const auto& ref : meshes) {
        if (Engine::TextMesh* mesh = ref.Get()) mesh->text = TextManager::GetString(mesh->text);
    }
}
