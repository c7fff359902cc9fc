#pragma once
// FingerManager: picking up one of the own seat's cards with a finger, dragging it and letting
// it go. The base of the hand view (PlayerController).
//
// A card of the hand is linked to its seat through its button: the button's click (on release)
// reaches HandleOnClickEnable, and on the player's own seat its press reaches HandleOnDown.
//   press    only while the seat is the active one: the card is noted, and at the end of the frame
//            the nearest of the cards pressed in that frame is picked up (IsBusy meanwhile)
//   drag     with the card-moves setting on, the picked card follows the pointer at every frame
//            end, keeping the offset it had from the pointer when it was picked
//   release  with the card-moves setting on, the card is first put where the pointer let it go
//            (a fast flick would leave it a frame behind); then BackOnResult(card, moved more
//            than 0.1 from its place, dropped: dragged more than 2.5 up or let go over one of
//            `dropTargets`); the turn state answers with ReverseCard when the card must go back
// Links end with the card or the seat, whichever goes first.

#include <vector>

#include "bridge/GameComponent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "logic/ICardView.h"
#include "motion/SimpleButtonEventArgs.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelViews {

class CardOrvia;

class FingerManager : public VantelBridge::GameComponent {
public:
    FingerManager() = default;
    // A clone keeps no links, picks or turn.
    FingerManager(const FingerManager& other);

    // It is this seat's turn; presses are taken only then.
    bool IsActivePlayer = false;
    // A pick is in progress; a new pick does not start while it is set.
    bool IsBusy = false;
    // Where a dragged card may be dropped (the table); set in the scene, may be empty.
    std::vector<Engine::Ref<Engine::BoxCollider>> dropTargets;

    // Reported when a picked card is let go; does nothing here.
    virtual void BackOnResult(CardOrvia* upperButton, bool isMove, bool isSelect) {}
    // The click of a linked card's button (its release).
    virtual void HandleOnClickEnable(VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& args);
    // The press of a linked card's button (own seat only).
    virtual void HandleOnDown(VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& args);

    // Slides the picked card back to where it was picked, in 0.3 s. `cardOrvia` plays no part.
    void ReverseCard(const Logic::CardViewRef& cardOrvia);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    // The card picked up, or nullptr.
    CardOrvia* Picked() const;

protected:
    // Subscribes the seat to the card's button: the click always, the press when `withPress`.
    void Link(CardOrvia& card, bool withPress);
    // Ends both subscriptions of that card.
    void Unlink(const CardOrvia& card);
    void UnlinkAll();
    // Forgets the pick in progress (the hand is being emptied).
    void DropPick();

private:
    struct CardLink {
        Engine::Ref<CardOrvia> card;
        VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription click;
        VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription down;
    };

    Engine::Routine Movement();
    // The pressed card nearest to the viewer (smallest world z; the first on a tie).
    CardOrvia* SelectTarget(const std::vector<Engine::Ref<CardOrvia>>& list) const;
    // The pointer's screen position as a world point on the camera's plane.
    static bool PointerWorld(Engine::Vector3& out);
    // Whether a world point lies over one of dropTargets (in x and y).
    bool OverDropTarget(Engine::Vector3 point) const;

    Engine::Vector3 biasCorrection;
    Engine::Vector3 basePosition;
    std::vector<Engine::Ref<CardOrvia>> targetCollection;
    Engine::Ref<CardOrvia> targetObject;
    std::vector<CardLink> links;
};

}  // namespace VantelViews
