#pragma once
// FieldController: the layout on the table. Each played card slides from the hand onto its
// place in a grid of one row per suit (suit 0 on top) and one column per rank (the ace at the
// right), and the table's background, one per variant, answers a tap on the table.
// Served by FieldAssigner.
//
//   FieldInit(countInDeck)  column step = width between the markers / (ranks per suit - 1),
//                           row step = height / 3
//   FieldAdd(card, view)    the view becomes part of the layout, shows its face and, one frame
//                           later, turns, shrinks and slides onto its place in speedCard seconds;
//                           "end_field_add" when it has arrived
//   FieldSync(rows, views)  a restored layout: one view on each card of the rows, at once
//   FieldReset()            destroys the views on the table
//   SetSettings(code)       the "nine" background for code 9, the "seven" one otherwise
// A tap on either background raises "end_field_click" [the tapped background's object name].

#include <memory>
#include <string>
#include <vector>

#include "bridge/GameComponent.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "model/Card.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelViews {

class CardOrvia;

class FieldController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(FieldController)

    FieldController() = default;
    // A clone keeps the scene's settings but none of the views or subscriptions.
    FieldController(const FieldController& other);

    // ---- set in the scene
    Engine::Ref<Engine::GameObject> positionRU;    // the ace of suit 0
    Engine::Ref<Engine::GameObject> positionLD;    // the lowest rank of suit 3
    Engine::Ref<Engine::GameObject> soundFalling;  // an object with an audio source; may be absent
    Engine::Ref<VantelMotion::ZoltSimpleButton> background7;
    Engine::Ref<VantelMotion::ZoltSimpleButton> background9;
    float speedCard = 1;

    // ---- computed
    float deltaR = 0;
    float deltaH = 0;
    Engine::Quaternion QuaternionField;
    Engine::Vector3 ScaleField{0.55f, 0.55f, 0.55f};
    int codeGame = 0;

    void Start() override;

    // ---- operations (reachable by name)
    void FieldInit(int32_t countInDeck);
    void FieldAdd(const VantelConsole::CardPtr& card, const Logic::CardViewRef& body);
    void FieldSync(const std::vector<std::vector<VantelConsole::CardPtr>>& list,
                   const std::vector<Logic::CardViewRef>& bodyCards);
    void FieldReset();
    void SetSettings(int32_t gameCode);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    // The place of a card on the table, local to the layout object.
    Engine::Vector3 GetPositionCard(const VantelConsole::Card& card) const;
    // The views on the table (gone ones left out).
    std::vector<CardOrvia*> Cards() const;

private:
    void HandleFieldAdd();
    void HandleOnClickField(VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& args);
    void Place(CardOrvia& view, const VantelConsole::Card& card);

    std::vector<Engine::Ref<CardOrvia>> Collection;
    VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription click7;
    VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription click9;
};

}  // namespace VantelViews
