#pragma once
// Small helpers for putting scene objects together: sprites, card pictures,
// texts, buttons and markers, with the texts whose text is a language id
// collected for the scene's GameTextManager.

#include <string>
#include <vector>

#include "account/DefaultTheme.h"
#include "app/game/GameArt.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ThemeController.h"

namespace VantelGame {

// Colours of the game's screens.
namespace Palette {
inline constexpr Engine::Color Cream{0.96f, 0.93f, 0.85f, 1};
inline constexpr Engine::Color Gold{0.95f, 0.80f, 0.38f, 1};
inline constexpr Engine::Color Ink{0.16f, 0.10f, 0.02f, 1};  // text on gold buttons
inline constexpr Engine::Color Muted{0.72f, 0.80f, 0.74f, 1};
inline constexpr Engine::Color Win{1.0f, 0.84f, 0.35f, 1};
}  // namespace Palette

// Which picture of a card: the face of (suit, meaning), or its back.
struct CardSide {
    int suit = 0;
    int meaning = 0;
    bool back = false;
    static CardSide Face(int suit, int meaning) { return {suit, meaning, false}; }
    static CardSide Back() { return {0, 0, true}; }
};

class SceneKit {
public:
    explicit SceneKit(Engine::Scene& target) : scene(target) {}

    Engine::Scene& scene;
    // The texts made by TranslatedText: their text is an id of the language file.
    std::vector<Engine::Ref<Engine::TextMesh>> translated;
    // What follows the player's card design and table colour (the scene's ThemeController).
    std::vector<VantelViews::ThemeController::CardPicture> themedCards;
    std::vector<VantelViews::ThemeController::Mark> boardMarks;
    std::vector<VantelViews::ThemeController::Mark> tableMarks;
    Engine::Ref<Engine::SpriteRenderer> felt;

    Engine::GameObject& Object(const std::string& name, Engine::GameObject* parent = nullptr,
                               Engine::Vector3 local = {});

    Engine::SpriteRenderer& Sprite(Engine::GameObject& object, const std::string& collection, const std::string& sprite,
                                   int order);
    // A card's picture in the card design `deck` on `object`. Every card picture the scene
    // shows is chosen here, so its sprite names come from one place.
    Engine::SpriteRenderer& Card(Engine::GameObject& object, const std::string& deck, CardSide side, int order);
    // The same in the default design, following the player's choice of design (themedCards).
    Engine::SpriteRenderer& ThemedCard(Engine::GameObject& object, CardSide side, int order);
    // A child object showing one sprite of the screens' collection.
    Engine::SpriteRenderer& Picture(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                    const std::string& sprite, int order);

    struct TextStyle {
        float size = 0.3f;
        Engine::Color color = Palette::Cream;
        bool bold = false;
        Engine::TextAnchor anchor = Engine::TextAnchor::MiddleCenter;
        Engine::TextAlignment alignment = Engine::TextAlignment::Center;
    };
    // A text shown as it is given (a number, a name, a line the view sets) ...
    Engine::TextMesh& LiteralText(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                  const std::string& text, int order, TextStyle style);
    // ... or the translation of a language id, collected in `translated` so that the
    // scene's GameTextManager fills it in (again when the language changes).
    Engine::TextMesh& TranslatedText(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                     const std::string& id, int order, TextStyle style);

    // A button: its object is named `name` (the name the states see), shows a
    // picture of w x h units with up / down / disabled frames, has a collider
    // of that size and a label child with the translation of `labelId` (no
    // label when the id is empty). Returns the button; its label is `label`.
    VantelMotion::ZoltSimpleButton& Button(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                           const std::string& labelId, float w, float h, GameArt::ButtonStyle style,
                                           int order, float textSize = 0.34f, Engine::TextMesh** label = nullptr);

    // An empty object standing for a place.
    Engine::GameObject& Marker(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local) {
        return Object(name, parent, local);
    }
};

}  // namespace VantelGame
