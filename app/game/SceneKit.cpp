/*
 * Builds scene objects in layers: Object creates and places a game object, Sprite and LiteralText
 * put a drawn component on one, and the card, picture, translated text and button helpers are made
 * from these. Themed cards and translated texts are also entered in lists of the kit as they are
 * made. Those lists are complete only after the last such call, so whoever takes them over must do
 * it then.
 */
#include "app/game/SceneKit.h"

#include "motion/TextFit.h"
#include "views/art/CardArt.h"

#include "engine/Physics.h"

namespace VantelGame {

Engine::GameObject& SceneKit::Object(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local) {
    Engine::GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = local;
    return object;
}

Engine::SpriteRenderer& SceneKit::Sprite(Engine::GameObject& object, const std::string& collection,
                                         const std::string& sprite, int order) {
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetCollection(collection);
    renderer.SetSprite(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

Engine::SpriteRenderer& SceneKit::Card(Engine::GameObject& object, const std::string& deck, CardSide side, int order) {
    // A back skips FaceName, so the zeros that CardSide::Back puts in suit and meaning do not
    // select a face.
    return Sprite(object, VantelArt::CollectionName(deck),
                  side.back ? VantelArt::BackName(deck) : VantelArt::FaceName(deck, side.suit, side.meaning), order);
}

Engine::SpriteRenderer& SceneKit::ThemedCard(Engine::GameObject& object, CardSide side, int order) {
    Engine::SpriteRenderer& sprite = Card(object, DefaultTheme::CardDeck, side, order);
    // Suit, meaning and back are kept beside the sprite because they are what it takes to find the
    // same card in another deck.
    themedCards.push_back({&sprite, side.suit, side.meaning, side.back});
    return sprite;
}

Engine::SpriteRenderer& SceneKit::Picture(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                          const std::string& sprite, int order) {
    return Sprite(Object(name, parent, local), GameArt::Collection, sprite, order);
}

Engine::TextMesh& SceneKit::LiteralText(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                        const std::string& text, int order, TextStyle style) {
    auto& mesh = Object(name, parent, local).AddComponent<Engine::TextMesh>();
    mesh.text = text;
    mesh.characterSize = style.size;
    mesh.color = style.color;
    mesh.bold = style.bold;
    mesh.anchor = style.anchor;
    mesh.alignment = style.alignment;
    mesh.sortingOrder = order;
    return mesh;
}

Engine::TextMesh& SceneKit::TranslatedText(const std::string& name, Engine::GameObject* parent, Engine::Vector3 local,
                                           const std::string& id, int order, TextStyle style) {
    // The id itself stands in the mesh as its text until the translation replaces it.
    Engine::TextMesh& mesh = LiteralText(name, parent, local, id, order, style);
    translated.emplace_back(&mesh);
    return mesh;
}

VantelMotion::ZoltSimpleButton& SceneKit::Button(const std::string& name, Engine::GameObject* parent,
                                                 Engine::Vector3 local, const std::string& labelId, float w, float h,
                                                 GameArt::ButtonStyle style, int order, float textSize,
                                                 Engine::TextMesh** label) {
    Engine::GameObject& object = Object(name, parent, local);
    // The name is the stem of three sprites, ending in _up, _down and _off. The same w and h go
    // into the picture and the collider, so the area that reacts matches what is drawn.
    const std::string picture = GameArt::Button(w, h, style);
    Sprite(object, GameArt::Collection, picture + "_up", order);
    auto& collider = object.AddComponent<Engine::BoxCollider>();
    collider.size = {w, h, 0.1f};
    auto& button = object.AddComponent<VantelMotion::ZoltSimpleButton>();
    button.buttonUpSprite = picture + "_up";
    button.buttonDownSprite = picture + "_down";
    button.buttonDisabledSprite = picture + "_off";
    TextStyle text;
    text.size = textSize;
    text.bold = true;
    text.color = style == GameArt::ButtonStyle::Primary ? Palette::Ink : Palette::Cream;
    Engine::TextMesh* mesh = nullptr;
    if (!labelId.empty()) {
        // The label draws at order + 1, so anything laid over a button needs a higher order than
        // that.
        mesh = &TranslatedText("label", &object, {0, 0.02f, -0.01f}, labelId, order + 1, text);
    } else {
        // An empty id still makes a label mesh, with no text. It stays out of the translated list,
        // so a view can write to it through the label pointer and no translation is looked up for
        // it.
        mesh = &LiteralText("label", &object, {0, 0.02f, -0.01f}, "", order + 1, text);
    }
    // A label longer than its button (a language's longer word) is drawn smaller instead.
    mesh->gameObject().AddComponent<VantelMotion::TextFit>().maxWidth = w - 0.3f;
    if (label != nullptr) *label = mesh;
    return button;
}

}  // namespace VantelGame
