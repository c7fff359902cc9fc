#pragma once
// GameTextManager: the game scene's texts. When it is created it loads the
// language chosen for the player (installing the engine's resource loader
// first, so the language file is read from the game's assets), with English
// behind it for any id the language lacks; once the scene has started it
// fills the game's named texts that are still empty and replaces the text of
// every label in `meshes` by its translation (the label's text is the id).
//
// The language: the choice stored under `languageKey` when it names a shipped
// language, otherwise the first of the system's preferred languages that the
// game ships, otherwise English.
//
// Named texts that already hold a value are kept, so a second text manager in
// a later scene changes none of them; it still translates its own labels.
// SwitchLanguage changes the language while the game runs.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

class GameTextManager : public Engine::Component {
public:
    ENGINE_COMPONENT(GameTextManager)

    // When false, the component fills and translates nothing.
    bool enable = true;
    // Labels whose present text is an id to translate; set in the scene.
    std::vector<Engine::Ref<Engine::TextMesh>> meshes;
    // The store key of the player's language choice; empty: the system's language.
    std::string languageKey;

    void Awake() override;
    void Start() override;

    // Loads the language of `choice` (a language file's name; empty: the
    // system's), fills every named text anew and translates the labels again
    // from their ids. Texts that views set while showing follow on their next show.
    void SwitchLanguage(const std::string& choice);
    // The choice read from the store when created, or the last one switched to.
    const std::string& Choice() const { return choice; }

private:
    void Translate();

    std::string choice;
    std::vector<std::string> ids;  // the labels' ids, in the order of `meshes`
};
