#pragma once
// CardOrvia: one card on screen. Every card the player sees (in the deck, in a hand, on the
// layout) is a scene object made from one card template, carrying a CardOrvia, a sprite renderer
// whose sprites are the card pictures of one theme, a SmoothMovement and a ZoltSimpleButton.
//
// The view knows which model card it stands for (Card, Id: set by the hand views), shows its face
// or its back by the sprite names the card art gives them in the theme PrefixNemeBone
// (VantelArt::FaceName, BackName), grows to 1.2 times its creation scale when selected, and fades
// its brightness over 0.3 s when it cannot be played.
// It has no assigner: the deck, the hands and the layout call it directly.
//
// States and lists of views reach it only through Logic::CardViewRef (see Ref()), which reads as
// gone once the card's scene object has been destroyed.

#include <memory>
#include <string>

#include "account/DefaultTheme.h"
#include "bridge/GameComponent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "logic/ICardView.h"
#include "model/Card.h"
#include "motion/SmoothMovement.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelViews {

class CardOrvia : public VantelBridge::GameComponent, public Logic::ICardView {
public:
    ENGINE_COMPONENT(CardOrvia)

    CardOrvia() = default;
    // A clone looks its sprite, mover and button up again on its own object and is a new card
    // view with its own reference: nothing is shared with the template.
    CardOrvia(const CardOrvia& other);

    // ---- properties readable and writable by other components
    std::shared_ptr<const VantelConsole::Card> Card;  // absent until a hand assigns one
    int Id = 0;
    bool IsSelect = false;
    std::string PrefixNemeBone = DefaultTheme::CardDeck;  // the deck theme of its pictures
    Engine::Ref<VantelMotion::ZoltSimpleButton> SimpleButton;
    Engine::Ref<VantelMotion::SmoothMovement> Smooth;
    Engine::Ref<Engine::SpriteRenderer> SpriteCard;

    // ---- Logic::ICardView
    std::shared_ptr<const VantelConsole::Card> GetCard() const override { return Card; }
    int GetId() const override { return Id; }
    bool IsLifted() const override { return IsSelect; }

    // The reference states and lists hold; expires when this view is destroyed.
    Logic::CardViewRef Ref() const { return Logic::CardViewRef(self); }
    // The live view behind a reference, or nullptr when it is gone or is not a CardOrvia.
    static CardOrvia* From(const Logic::CardViewRef& ref);

    // ---- lifecycle
    void Awake() override;
    // Ends the fades while the view is still whole.
    void OnDestroy() override { StopAllRoutines(); }

    // ---- operations (reachable by name)
    // Looks up the sibling components the first time only; later calls change nothing.
    void Initialization(int32_t id, bool show);
    // The sprite name of the face whose text form is `cardstring` in the theme PrefixNemeBone.
    std::string GetNameCard(const std::string& cardstring);
    // Shows the face named by element 0 (the card's text form) when there is one; an empty list
    // keeps the current picture. Does not switch any renderer.
    void Show(const Logic::Args& args) override;
    // Shows the back. Does not switch any renderer: a hidden card is face down.
    void Hide(const Logic::Args& args) override;
    // Enlarged (scaleSelect) or normal (scaleNormal), at once.
    void Select(bool selectValue);
    // Fades the sprite's colour to (dark, dark, dark, 1) in 0.3 s; the same value as the last
    // request does nothing.
    void SetSpriteDark(float dark);
    // The world-space box of the card's picture: width, height, and the three extents scaled
    // by qoeficientScale.
    float GetWidth();
    float GetHeight();
    Engine::Vector3 GetSize();

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    // For tests and views: the brightness last requested, and whether a fade is running.
    float CacheDark() const { return cacheDarck; }
    bool FadeRunning() const { return bisy; }
    Engine::Vector3 ScaleNormal() const { return scaleNormal; }

protected:
    float qoeficientScale = 0.95f;

private:
    Engine::Routine SetSmoothColor(Engine::Color B, float timeout);
    Engine::SpriteRenderer& Sprite();

    bool init = false;
    Engine::Vector3 scaleNormal{1, 1, 1};
    Engine::Vector3 scaleSelect{1.2f, 1.2f, 1.2f};
    float cacheDarck = 1;
    bool bisy = false;
    // Non-owning: the references made from it expire with this component.
    std::shared_ptr<Logic::ICardView> self{static_cast<Logic::ICardView*>(this), [](Logic::ICardView*) {}};
};

}  // namespace VantelViews
