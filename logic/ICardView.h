#pragma once
// What a state needs to know about one card on screen. The on-screen card
// component implements it; states and lists of views only ever hold a
// CardViewRef, never the view itself.

#include <memory>

namespace VantelConsole {
class Card;
}

namespace Logic {

class ICardView {
public:
    virtual ~ICardView() = default;
    // The model card this view stands for; null while no card has been assigned.
    virtual std::shared_ptr<const VantelConsole::Card> GetCard() const = 0;
    // The id of that card (0 until one is assigned); set together with the card.
    virtual int GetId() const = 0;
    // The card stands lifted out of its hand as the chosen one (selected, or
    // shown as the hint). False for a view that never lifts its card.
    virtual bool IsLifted() const { return false; }
};

// A non-owning reference to a card view that can tell when the view is gone.
// A view owned by its scene object makes its reference from a non-owning
// shared_ptr that it keeps as a member, for example
//     std::shared_ptr<ICardView> self{this, [](ICardView*) {}};
// so every CardViewRef made from `self` expires when the view is destroyed.
class CardViewRef {
public:
    CardViewRef() = default;
    CardViewRef(const std::shared_ptr<ICardView>& view) : view_(view), key_(view.get()) {}

    // The view, or null when it has been destroyed (or never was set).
    std::shared_ptr<ICardView> Lock() const { return view_.lock(); }
    bool Expired() const { return view_.expired(); }
    // The view's address when the reference was made (null for an empty one);
    // tells whether a view was set, not which: compare references with ==.
    const ICardView* Key() const { return key_; }

    // The view; throws InvalidCastError when it is gone.
    std::shared_ptr<ICardView> Get() const;
    // Shortcuts through Get(): the card and the card id of the view.
    std::shared_ptr<const VantelConsole::Card> GetCard() const;
    int GetId() const;

    // The same view: references share its owner (the shared control block),
    // which stays allocated while any reference to it lives, so a view made
    // later at a freed view's address is never taken for it. Empty ones are equal.
    friend bool operator==(const CardViewRef& a, const CardViewRef& b) {
        return !a.view_.owner_before(b.view_) && !b.view_.owner_before(a.view_);
    }

private:
    std::weak_ptr<ICardView> view_;
    const ICardView* key_ = nullptr;
};

}  // namespace Logic
