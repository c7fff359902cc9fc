/*
 * Keeps one seat's hand of card views, lays them out between two markers, and animates cards as
 * they arrive, leave, sort or are revealed. Most operations carry a seat number and return at once
 * when it is not this seat's id. The views stand in collection in slot order: PlayerCardPush and
 * PlayerCardSync add to it, PlayerCardPull removes from it, and PlayerCardGroup spaces what is
 * there. Results report a deal, a card landed, a card pulled and a card button used. The seat also
 * fades its turn highlight and darkens the cards that cannot be played.
 */
#include "views/PlayerController.h"
#include "views/TableSound.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "account/MainSettings.h"
#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "logic/TimingRandom.h"
#include "views/CardOrvia.h"
#include "views/Digital.h"
#include "logic/EventNames.h"

namespace VantelViews {

namespace {
Logic::Value CardValue(const VantelConsole::CardPtr& card) { return Logic::Value(card); }
}  // namespace

// Copies the seat's settings and scene references only. The hand is not in the list, and Awake
// starts it empty; nor are the dimmed views or the fade counter.
PlayerController::PlayerController(const PlayerController& other)
    : FingerManager(other),
      cardPrototype(other.cardPrototype),
      namePlayer(other.namePlayer),
      meshCredits(other.meshCredits),
      selectSprite(other.selectSprite),
      id(other.id),
      openCard(other.openCard),
      positionA(other.positionA),
      positionB(other.positionB),
      directionVector(other.directionVector),
      directionShow(other.directionShow),
      soundAddingCard(other.soundAddingCard),
      speedGroup(other.speedGroup) {}

void PlayerController::Awake() {
    collection.clear();
    if (Engine::SpriteRenderer* highlight = selectSprite.Get()) highlight->color = Engine::Color(1, 1, 1, 0);
}

std::vector<CardOrvia*> PlayerController::Hand() const {
    std::vector<CardOrvia*> out;
    for (const auto& ref : collection)
        if (CardOrvia* view = ref.Get()) out.push_back(view);
    return out;
}

// Removes references whose view is gone, so that an index in collection is again a slot.
// PlayerCardSort and PlayerCardPull use the elements without a null check and rely on this call.
void PlayerController::Prune() {
    collection.erase(std::remove_if(collection.begin(), collection.end(), [](const auto& r) { return !r; }),
                     collection.end());
}

// The template's width is the unit of every layout here, so a seat without a template throws
// instead of stacking its cards on one spot.
float PlayerController::SlotUnit() const {
    CardOrvia* prototype = cardPrototype.Get();
    if (prototype == nullptr)
        throw std::runtime_error("PlayerController " + std::to_string(id) + " has no card template");
    return prototype->GetWidth();
}

Engine::Vector3 PlayerController::LocalOf(const Engine::Ref<Engine::GameObject>& marker) const {
    Engine::GameObject* object = marker.Get();
    if (object == nullptr)
        throw std::runtime_error("PlayerController " + std::to_string(id) + " is missing a hand marker");
    return object->transform().localPosition;
}

Engine::Quaternion PlayerController::HandRotation() const {
    Engine::GameObject* object = positionA.Get();
    return object ? object->transform().localRotation : Engine::Quaternion::Identity();
}

void PlayerController::PlayAddingSound() const { PlayTableSound(soundAddingCard.Get()); }

// Place of card k out of n, centred between a and b. With a.x = 0, b.x = 10 and w = 1, four cards
// get the step 1 + min(1.5, 0.05) = 1.05 and start at 5 - 2.1 = 2.9. Twenty cards get 1 +
// min(-0.5, 0.05) = 0.5, so they overlap and start at 0. An axis on which the markers agree gets
// step 0, and direction scales each axis.
Engine::Vector3 PlayerController::Slot(Engine::Vector3 a, Engine::Vector3 b, float w, int n, int k,
                                       Engine::Vector3 direction) {
    Engine::Vector3 d = b - a;
    Engine::Vector3 c = a + d / 2;
    float sx = w, sy = w;
    if (n != 0) {
        // Spread over the line, but never further apart than 1.05 card widths.
        sx = w + std::min(d.x / float(n) - w, 0.05f * w);
        sy = w + std::min(d.y / float(n) - w, 0.05f * w);
    }
    float startX = c.x - sx * float(n) * 0.5f;
    float startY = c.y - sy * float(n) * 0.5f;
    // Each further card lies 0.01 lower in z, so overlapping cards do not share a depth.
    return {(startX + sx * float(k)) * direction.x, (startY + sy * float(k)) * direction.y, -0.01f * float(k)};
}

// Moves all but the final `last` cards to their slots and returns the next slot for the caller to
// use. With five cards and last = 1, cards 0 to 3 are spaced as a hand of four, and the result is
// slot 4, one step past them. A lone card gets the centre.
Engine::Vector3 PlayerController::PlayerCardGroup(int32_t last) {
    Prune();
    const int count = int(collection.size());
    const int n = count - last;
    const float w = SlotUnit();
    const Engine::Vector3 a = LocalOf(positionA), b = LocalOf(positionB);
    // The second bound matters for a negative last, where n would exceed the number of views.
    for (int k = 0; k < n && k < count; ++k) {
        CardOrvia* view = collection[std::size_t(k)].Get();
        if (view != nullptr && view->Smooth) view->Smooth->Move(Slot(a, b, w, n, k, directionVector), speedGroup);
    }
    return Slot(a, b, w, n, n >= 1 ? n : 0, directionVector);
}

// The last card moves at the given speed, while those before it move at speedGroup inside
// PlayerCardGroup.
void PlayerController::DefaultGroupCards(float speed) {
    Prune();
    if (collection.empty()) return;
    Engine::Vector3 slot = PlayerCardGroup(1);
    CardOrvia* lastView = collection.back().Get();
    if (lastView != nullptr && lastView->Smooth) lastView->Smooth->Move(slot, speed);
}

// Spreads the hand with a fixed step of 1.05 card widths, even when that runs past the markers,
// and shifts it one card width along directionShow. Three cards of width 2 have the step 2.1 and
// start 3.15 before the centre.
void PlayerController::SimpleGroupCard() {
    Prune();
    const int count = int(collection.size());
    const float w = SlotUnit();
    const Engine::Vector3 a = LocalOf(positionA), b = LocalOf(positionB);
    const Engine::Vector3 d = b - a;
    const Engine::Vector3 c = a + d / 2;
    const float step = 1.05f * w;
    const float startX = c.x - step * float(count) * 0.5f;
    const float startY = c.y - step * float(count) * 0.5f;
    for (int k = 0; k < count; ++k) {
        CardOrvia* view = collection[std::size_t(k)].Get();
        if (view == nullptr || !view->Smooth) continue;
        Engine::Vector3 to{(startX + step * float(k)) * directionVector.x + w * directionShow.x,
                           (startY + step * float(k)) * directionVector.y + w * directionShow.y, -0.01f * float(k)};
        view->Smooth->Move(to, 0.5f);
    }
}

// Ties a view to its card and to this seat. Id is copied from the card because sorting, selecting
// and matching compare it; a null card gives 0. The parent is set here so that the local position
// and rotation the callers read next are in this seat's space.
void PlayerController::Adopt(CardOrvia& view, const VantelConsole::CardPtr& card) {
    view.Card = card;
    view.Id = card ? card->Id() : 0;
    view.transform().SetParent(&transform(), true);
    Link(view, openCard);
}

void PlayerController::PlayerCardInit(int32_t idPlayer, const std::vector<VantelConsole::CardPtr>& card,
                                      const std::vector<Logic::CardViewRef>& body, float timeout) {
    if (idPlayer != id) return;
    // The delayed steps share this counter, which has to outlive the call; the step that brings it
    // to 0 is the last of the deal.
    auto countCardInit = std::make_shared<int>(int(body.size()));
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A view without a matching card gets a null one, which PlayerCardPush refuses with an
        // exception if the view still exists.
        VantelConsole::CardPtr dealt = i < card.size() ? card[i] : nullptr;
        Logic::CardViewRef view = body[i];
        // Cards start 0.1 apart: with a timeout of 1 the third leaves at 1.2.
        Pause(timeout + 0.1f * float(i), [this, countCardInit, dealt, view] {
            PlayAddingSound();
            // The deal is reported just before the last card is pushed, so that card has not
            // landed yet. An empty body schedules nothing and reports nothing.
            if (--*countCardInit <= 0) RaiseResult(Events::OnPlayerInit, {Logic::Value(int32_t(id))});
            PlayerCardPush(id, dealt, view);
        });
    }
}

void PlayerController::PlayerCardPush(int32_t idPlayer, const VantelConsole::CardPtr& card,
                                      const Logic::CardViewRef& body) {
    if (idPlayer != id) return;
    CardOrvia* view = CardOrvia::From(body);
    if (view == nullptr) return;
    // Checked before Adopt, so a missing card leaves the view and the hand as they were.
    if (!card) throw std::invalid_argument("PlayerCardPush: no card for the view given to seat " + std::to_string(id));
    Adopt(*view, card);
    VantelMotion::SmoothMovement* mover = view->Smooth.Get();
    if (mover == nullptr) throw std::runtime_error("PlayerCardPush: the card view has no SmoothMovement");
    mover->QuaternionFrom = view->transform().localRotation;
    mover->Rotate(HandRotation(), 0.5f);
    // The view must be in the hand before the grouping below, which leaves out the last card and
    // returns the slot meant for it.
    collection.push_back(view);
    PlayAddingSound();
    Engine::Vector3 slot = PlayerCardGroup(1);
    // The move ends later, when the seat or the view may be gone, so the callback holds references
    // and checks both.
    Engine::Ref<PlayerController> seat = this;
    Engine::Ref<CardOrvia> landed = view;
    VantelConsole::CardPtr dealt = card;
    // The view's recorded start is where it left the deck, in the deck's space: record where it
    // stands now, so the slide to its slot is never skipped for a stale record.
    mover->PositionFrom = view->transform().localPosition;
    mover->Move(slot, 0.5f, [seat, landed, dealt] {
        PlayerController* self = seat.Get();
        CardOrvia* v = landed.Get();
        if (self == nullptr || v == nullptr) return;
        // Only on landing is the button enabled and, in an open hand, the face shown; the result
        // goes out after both.
        if (v->SimpleButton) v->SimpleButton->Enable();
        if (self->openCard) v->Show({Logic::Value(dealt->ToString())});
        self->RaiseResult(Events::OnPlayerPush, {CardValue(dealt), Logic::Value(v->Ref())});
    });
}

// Puts a whole hand in place without the dealing animation, sound or results. Cards are added to
// those already held; the hand is not cleared first.
void PlayerController::PlayerCardSync(int32_t idPlayer, const std::vector<VantelConsole::CardPtr>& card,
                                      const std::vector<Logic::CardViewRef>& body) {
    if (idPlayer != id) return;
    const float keep = speedGroup;
    // PlayerCardGroup and the final sort read speedGroup, so it is lowered for the whole call.
    // Restore puts the old value back on return and also when one of the checks below throws.
    speedGroup = 0.01f;
    struct Restore {
        float& speed;
        float value;
        ~Restore() { speed = value; }
    } restore{speedGroup, keep};
    for (std::size_t i = 0; i < body.size(); ++i) {
        CardOrvia* view = CardOrvia::From(body[i]);
        if (view == nullptr) throw std::invalid_argument("PlayerCardSync: view " + std::to_string(i) + " is gone");
        if (i >= card.size() || !card[i])
            throw std::invalid_argument("PlayerCardSync: no card for view " + std::to_string(i));
        Adopt(*view, card[i]);
        if (VantelMotion::SmoothMovement* mover = view->Smooth.Get()) {
            mover->QuaternionFrom = view->transform().localRotation;
            mover->Rotate(HandRotation(), 0.01f);
        }
        collection.push_back(view);
        // The new card is set straight into its slot, and the mover's recorded start is brought in
        // line with it, so that the next move begins there.
        view->transform().localPosition = PlayerCardGroup(1);
        if (VantelMotion::SmoothMovement* mover = view->Smooth.Get())
            mover->PositionFrom = view->transform().localPosition;
        if (view->SimpleButton) view->SimpleButton->Enable();
        if (openCard) view->Show({Logic::Value(card[i]->ToString())});
    }
    PlayerCardSort(id);
}

// Bubble sort by Id, ascending: 7, 3, 5 becomes 3, 5, 7 in one pass, and a second pass without a
// swap ends the loop. Equal Ids are not swapped, which keeps their order and lets the loop end.
// The regrouping runs for any sortId, so another seat's number still closes up this hand.
void PlayerController::PlayerCardSort(int32_t sortId) {
    Prune();
    if (sortId == id && collection.size() >= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (std::size_t k = 1; k < collection.size(); ++k) {
                if (collection[k - 1]->Id > collection[k]->Id) {
                    std::swap(collection[k - 1], collection[k]);
                    swapped = true;
                }
            }
        }
    }
    DefaultGroupCards(speedGroup);
}

void PlayerController::PlayerCardPull(int32_t idPlayer, const VantelConsole::CardPtr& card) {
    if (idPlayer != id) return;
    Prune();
    if (!card) throw std::invalid_argument("PlayerCardPull: no card given to seat " + std::to_string(id));
    // The size of the hand stands for "not found". In an open hand without the card nothing is
    // removed or reported, and the cards are only regrouped.
    std::size_t index = collection.size();
    if (openCard) {
        for (std::size_t k = 0; k < collection.size(); ++k)
            if (collection[k]->Id == card->Id()) {
                index = k;
                break;
            }
    } else {
        // The robots' cards are face down: any of their views can stand for the card played.
        if (collection.empty())
            throw std::out_of_range("PlayerCardPull: seat " + std::to_string(id) + " has no card to hand over");
        index = std::size_t(Logic::TimingRandom().Next(0, int(collection.size())));
    }
    if (index < collection.size()) {
        CardOrvia* view = collection[index].Get();
        // The view is unlinked and a pick on it dropped before the result goes out, so the
        // handlers get a view this seat has already let go.
        Unlink(*view);
        if (FingerManager::Picked() == view) DropPick();
        // In a closed hand the view was drawn at random and may carry another card, so it takes on
        // the one actually played.
        view->Card = card;
        RaiseResult(Events::OnPlayerPull, {CardValue(card), Logic::Value(view->Ref())});
        // The result's handlers may have changed the hand; remove this view wherever it is now.
        collection.erase(
            std::remove_if(collection.begin(), collection.end(), [view](const auto& r) { return r.Get() == view; }),
            collection.end());
        // Without this, IsDimmed would go on answering true for a card that has left the hand.
        dimmed.erase(std::remove_if(dimmed.begin(), dimmed.end(), [view](const auto& r) { return r.Get() == view; }),
                     dimmed.end());
    }
    DefaultGroupCards(speedGroup);
}

void PlayerController::PlayerCardShow(int32_t showId, const std::vector<VantelConsole::CardPtr>& collectionsCard) {
    if (showId != id) return;
    Prune();
    // Fewer cards than views are accepted: the views past the last card keep the face they show.
    if (collectionsCard.size() > collection.size())
        throw std::out_of_range("PlayerCardShow: " + std::to_string(collectionsCard.size()) + " cards for " +
                                std::to_string(collection.size()) + " views at seat " + std::to_string(id));
    // The faces go out in card order, so a revealed hand reads left to right the way
    // the player's sorted hand did, whatever order the seat's cards are kept in.
    std::vector<VantelConsole::CardPtr> faces = collectionsCard;
    // Sorts a copy, so the caller's list keeps its order. A null card counts as -1; it takes up a
    // view in the loop below but leaves it unchanged.
    std::stable_sort(faces.begin(), faces.end(), [](const VantelConsole::CardPtr& x, const VantelConsole::CardPtr& y) {
        return (x ? x->Id() : -1) < (y ? y->Id() : -1);
    });
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i]) collection[i]->Show({Logic::Value(faces[i]->ToString())});
    SimpleGroupCard();
}

void PlayerController::PlayerCurrentInfo(int32_t infoId, const std::vector<VantelConsole::CardPtr>& available) {
    IsActivePlayer = infoId == id;
    // The fade needs an active object to run on; an inactive seat keeps its highlight state,
    // though IsActivePlayer has already changed.
    if (gameObject().activeInHierarchy()) StartRoutine(HighlightFade(IsActivePlayer));
    // The dimming is worked out only when this seat's own turn begins and is left alone when
    // another seat's does.
    if (!IsActivePlayer) return;
    IsBusy = false;
    if (!openCard) return;
    Prune();
    // The list is built anew each turn. With Ids 4, 6 and 9 in hand and 4 and 9 available, 6 is
    // drawn at 0.7 and listed, and the others return to 1.
    dimmed.clear();
    for (const auto& ref : collection) {
        CardOrvia* view = ref.Get();
        bool playable = std::any_of(available.begin(), available.end(),
                                    [view](const VantelConsole::CardPtr& c) { return c && c->Id() == view->Id; });
        view->SetSpriteDark(playable ? 1.0f : 0.7f);
        if (!playable) dimmed.push_back(ref);
    }
}

// Compares object addresses, so it asks about this very view and not about an equal card.
bool PlayerController::IsDimmed(const Engine::GameObject& card) const {
    return std::any_of(dimmed.begin(), dimmed.end(), [&](const Engine::Ref<CardOrvia>& ref) {
        const CardOrvia* view = ref.Get();
        return view != nullptr && &view->gameObject() == &card;
    });
}

Engine::Routine PlayerController::HighlightFade(bool value) {
    Engine::Color a = Engine::Color::White(), b = Engine::Color::White();
    // The state is set when a fade starts, not when it ends, so a repeated call for the same value
    // during the fade returns here.
    if (value == IsShow()) co_return;
    IsShow(value);
    // From what is drawn now: a turn that ends while its highlight still fades in does
    // not flash it bright first.
    Engine::SpriteRenderer* start = selectSprite.Get();
    a.a = start ? start->color.a : (value ? 0.0f : 1.0f);
    b.a = value ? 1.0f : 0.0f;
    // The fade follows the game clock: it shows its first step in the frame the turn changes
    // and one more in each frame after, however often it is stepped within a frame (a fade
    // begun by a tap is stepped in the call and again at that frame's end).
    const double begun = Engine::Time::TimeSinceStart() - Engine::Time::DeltaTime();
    // The newest fade owns the counter. An older one sees a different number at its next step and
    // stops before it touches the colour.
    const int number = ++idSelector;
    for (;;) {
        if (number != idSelector) co_return;  // a newer fade took over
        // The factor 2 makes the fade last half a second: after 0.25 seconds done is 0.5.
        const float done = 2 * static_cast<float>(Engine::Time::TimeSinceStart() - begun);
        Engine::SpriteRenderer* highlight = selectSprite.Get();
        if (done < 1) {
            if (highlight) highlight->color = Engine::Color::Lerp(a, b, done);
        } else {
            // Sets the end colour exactly, since the last step usually lands past 1.
            if (highlight) highlight->color = b;
            co_return;
        }
        co_await Engine::WaitForEndOfFrame{};
    }
}

// Selects the matching view and lowers any other that is selected, so one Id at most stays up. An
// Id not in the hand just clears the selection, and a closed hand ignores the call.
void PlayerController::SelectCard(int32_t idCard) {
    if (!openCard) return;
    for (CardOrvia* view : Hand()) {
        if (view->Id == idCard)
            view->Select(true);
        else if (view->IsSelect)
            view->Select(false);
    }
}

void PlayerController::SelectReset() {
    if (!openCard) return;
    for (CardOrvia* view : Hand()) view->Select(false);
}

void PlayerController::SetPlayerName(int32_t idPlayer, const std::string& playerName) {
    if (idPlayer != id) return;
    if (Engine::TextMesh* label = namePlayer.Get()) label->text = playerName;
}

void PlayerController::PlayerReset() {
    // Hand returns a separate list of the live views, so destroying them does not disturb the
    // loop. The references are cleared afterwards, together with the links and the pick.
    for (CardOrvia* view : Hand()) scene().Destroy(view->gameObject());
    collection.clear();
    dimmed.clear();
    UnlinkAll();
    DropPick();
    // The highlight goes dark and its state says so: the next turn of this seat lights it
    // again, and the turn leaving it does not flash it. A fade still running stops here.
    if (Engine::SpriteRenderer* highlight = selectSprite.Get()) highlight->color = Engine::Color(1, 1, 1, 0);
    IsShow(false);
    // A running fade compares its number with this one, so raising it keeps the fade from lighting
    // the highlight again.
    ++idSelector;
    if (Engine::TextMesh* label = namePlayer.Get()) label->text.clear();
}

// Reports the use of a card with the card view, not the seat, as sender. The cast fixes which
// base's address is passed on.
void PlayerController::BackOnResult(CardOrvia* upperButton, bool isMove, bool isSelect) {
    if (upperButton == nullptr) return;
    Logic::LogicEventArgs record(Events::OnButtonCard,
                                 {Logic::Value(upperButton->Ref()), Logic::Value(isMove), Logic::Value(isSelect)});
    OnResult().Invoke(static_cast<VantelBridge::IGameComponent*>(upperButton), record);
}

// Built on the first call and shared by all seats; FingerManager's operations come in as the base
// table.
const VantelBridge::OperationTable& PlayerController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<PlayerController>("PlayerController", FingerManager::Operations())
            .Add("PlayerCardInit", &PlayerController::PlayerCardInit)
            .Add("PlayerCardPush", &PlayerController::PlayerCardPush)
            .Add("PlayerCardSync", &PlayerController::PlayerCardSync)
            .Add("PlayerCardPull", &PlayerController::PlayerCardPull)
            .Add("PlayerCardSort", &PlayerController::PlayerCardSort)
            .Add("PlayerCardShow", &PlayerController::PlayerCardShow)
            .Add("PlayerCurrentInfo", &PlayerController::PlayerCurrentInfo)
            .Add("PlayerCardGroup", &PlayerController::PlayerCardGroup)
            .Add("SelectCard", &PlayerController::SelectCard)
            .Add("SelectReset", &PlayerController::SelectReset)
            .Add("SetPlayerName", &PlayerController::SetPlayerName)
            .Add("PlayerReset", &PlayerController::PlayerReset);
    return table;
}

}  // namespace VantelViews
