/*
 * Loads the language tables in Awake and fills the scene's text meshes in Start. Each mesh starts
 * out holding a text id; Start saves those ids before Translate overwrites them, which is what
 * lets SwitchLanguage translate again later.
 */
#include "services/GameTextManager.h"

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "services/core/GameTexts.h"
#include "services/core/Languages.h"
#include "services/core/TextManager.h"

void GameTextManager::Awake() {
    TextManager::SetResourceLoader([](const std::string& path) { return Engine::Resources::LoadText(path); });
    if (Engine::Application* app = Engine::Application::Current(); app != nullptr && !languageKey.empty())
        choice = app->store().GetString(languageKey);
    TextManager::LoadFallback(Languages::Fallback);
    TextManager::LoadLanguage(Languages::Choose(choice, Engine::Device::PreferredLanguages()));
}

void GameTextManager::Start() {
    if (!enable) return;
    GameTexts::FillFromTextManager();
    ids.clear();
    for (const auto& ref : meshes) {
        Engine::TextMesh* mesh = ref.Get();
        // An empty mesh reference still adds an entry, because Translate pairs ids and meshes by
        // index.
        ids.push_back(mesh != nullptr ? mesh->text : std::string());
    }
    Translate();
}

void GameTextManager::SwitchLanguage(const std::string& newChoice) {
    choice = newChoice;
    // If loading fails the shown texts stay as they are, though choice already holds the new
    // value.
    if (!TextManager::LoadLanguage(Languages::Choose(choice, Engine::Device::PreferredLanguages()))) return;
    if (!enable) return;
    GameTexts::Clear();
    GameTexts::FillFromTextManager();
    Translate();
}

void GameTextManager::Translate() {
    for (size_t i = 0; i < meshes.size() && i < ids.size(); ++i)
        if (Engine::TextMesh* mesh = meshes[i].Get()) mesh->text = TextManager::GetString(ids[i]);
}
