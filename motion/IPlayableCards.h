#pragma once
// IPlayableCards: what the player's seat tells keyboard focus about the cards
// of its hand. The seat's hand view knows which cards the turn allows (it
// dims the others), so the focus asks it rather than judging from how a card
// looks, which is wrong while a card fades from one shade to the other.
// KeyboardFocus finds it among the components of its `hand` object.

namespace Engine {
class GameObject;
}

namespace VantelMotion {

class IPlayableCards {
public:
    virtual ~IPlayableCards() = default;
    // Whether the hand shows `card` (the object of one of its cards) dimmed, as
    // one it cannot play: true from the moment the hand dims it, however far its
    // picture has faded, until the hand brightens it or lets it go.
    virtual bool IsDimmed(const Engine::GameObject& card) const = 0;
};

}  // namespace VantelMotion
