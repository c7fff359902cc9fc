#pragma once
// DeckController: makes every card view of a game from one card template, stacks them into a
// deck with a small animation, hands views out from the top of the deck when the cards are dealt,
// and destroys all of them when the table is reset. Served by DeckAssigner.
//
//   DeckInit(count, theme)  picks the theme's picture collection, then makes one view per frame
//                           end, each sliding for 1 s to its place in the stack (every fifth
//                           card 0.03 right, 0.03 up, 0.01 nearer); "end_deck_init" one second
//                           after the last
//   DeckPull(length)        "end_deck_pull" [the `length` views on top], then takes them out
//   DeckSync(count, theme)  `count` views at once, no animation; "end_deck_sync"
//   Reset()                 destroys every view made since the last reset, wherever it is now
//
// The deck owns every view it made (cacheCollection); hands and the layout only hold them.

#include <memory>
#include <string>
#include <vector>

#include "bridge/GameComponent.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace VantelViews {

class CardOrvia;

class DeckController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(DeckController)

    DeckController() = default;
    // A clone keeps the scene's settings but none of the views.
    DeckController(const DeckController& other);

    // ---- set in the scene
    Engine::Ref<Engine::GameObject> soundGenerateDeck;  // an object with an audio source; may be absent
    Engine::Ref<CardOrvia> cardPrototype;               // the card template
    Engine::Ref<Engine::GameObject> parentCardCollection;
    Engine::Ref<Engine::GameObject> positionStartDeck;
    // The card picture sets; when the scene sets none, the theme collections drawn at start-up.
    std::vector<std::shared_ptr<Engine::SpriteCollection>> cardCollection;
    Engine::Ref<Engine::GameObject> tutorialObject;  // the first-game hint
    int idCard = 0;

    void Awake() override;

    // ---- operations (reachable by name)
    void DeckInit(int32_t count, const std::string& typeCard);
    void DeckPull(int32_t length);
    void DeckSync(int32_t count, const std::string& typeCard);
    void Reset();

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    // ---- read access for tests: the views in the deck (top first) and every view made
    std::vector<CardOrvia*> Deck() const;
    std::vector<CardOrvia*> Made() const;

private:
    CardOrvia& CreateCard(CardOrvia& prototype, Engine::Vector3 delta, const std::string& namePrefix, bool move = true);
    std::shared_ptr<Engine::SpriteCollection> FindSpriteCollection(const std::string& name) const;
    Engine::Routine GenerationCard(int32_t count, std::string nameCard);
    CardOrvia& Prototype() const;
    // The template, switched to the pictures of `typeCard` (std::invalid_argument naming
    // `operation` when there are none).
    CardOrvia& PrototypeIn(const std::string& typeCard, const char* operation);

    std::vector<Engine::Ref<CardOrvia>> collection;       // element 0 is the top of the deck
    std::vector<Engine::Ref<CardOrvia>> cacheCollection;  // in order of creation
};

}  // namespace VantelViews
