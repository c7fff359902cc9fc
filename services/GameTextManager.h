#pragma once
// GameTextManager: the game scene's texts. When it is created it loads the
// language "english" (installing the engine's resource loader first, so the
// language file is read from the game's assets); once the scene has started
// it fills the game's named texts that are still empty and replaces the text
// of every label in `meshes` by its translation (the label's text is the id).
//
// Named texts that already hold a value are kept, so a second text manager in
// a later scene changes none of them; it still translates its own labels.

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

    void Awake() override;
    void Start() override;
};
