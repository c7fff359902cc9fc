/*
 * Turns presses and releases of linked cards' buttons into one pick, drag and drop. HandleOnDown
 * collects pressed cards in targetCollection and starts Movement, which puts one into
 * targetObject, records basePosition and the pointer offset, and then drags it;
 * HandleOnClickEnable judges the release against basePosition and passes the outcome to
 * BackOnResult. Movement runs across frames beside these handlers, so emptying targetObject is
 * what stops a drag, and IsBusy keeps a second Movement from starting.
 */
#include "views/FingerManager.h"

#include <algorithm>

#include "account/MainSettings.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "views/CardOrvia.h"

namespace VantelViews {

FingerManager::FingerManager(const FingerManager& other)
    : VantelBridge::GameComponent(other), dropTargets(other.dropTargets) {}

CardOrvia* FingerManager::Picked() const { return targetObject.Get(); }

void FingerManager::Link(CardOrvia& card, bool withPress) {
    VantelMotion::ZoltSimpleButton* button = card.SimpleButton.Get();
    if (button == nullptr) return;
    // Without this, linking the same card twice would make one click run the handler twice.
    Unlink(card);
    CardLink link;
    link.card = &card;
    link.click = button->OnClickEnable.Connect(
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& args) {
            HandleOnClickEnable(sender, args);
        });
    if (withPress)
        link.down =
            button->OnDown.Connect([this](VantelMotion::ZoltSimpleButton& sender,
                                          VantelMotion::SimpleButtonEventArgs& args) { HandleOnDown(sender, args); });
    links.push_back(std::move(link));
}

void FingerManager::Unlink(const CardOrvia& card) {
    // Erasing a link ends its subscriptions; links of cards already gone are swept out in the same
    // pass.
    links.erase(
        std::remove_if(links.begin(), links.end(), [&](const CardLink& l) { return l.card.Get() == &card || !l.card; }),
        links.end());
}

void FingerManager::UnlinkAll() { links.clear(); }

// A running drag finds targetObject empty at its next frame end and stops.
void FingerManager::DropPick() {
    targetCollection.clear();
    targetObject.Reset();
}

void FingerManager::HandleOnDown(VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs& args) {
    if (!IsActivePlayer) return;
    CardOrvia* card = sender.GetComponent<CardOrvia>();
    if (card == nullptr) return;
    targetCollection.push_back(card);
    // Several presses in one frame start several routines, but only the first gets past IsBusy;
    // when its frame ends, targetCollection holds the other presses too.
    StartRoutine(Movement());
}

Engine::Routine FingerManager::Movement() {
    if (IsBusy) co_return;
    IsBusy = true;
    co_await Engine::WaitForEndOfFrame{};

    CardOrvia* picked = SelectTarget(targetCollection);
    targetCollection.clear();
    targetObject = picked;
    if (picked == nullptr) co_return;
    Engine::Transform& t = picked->transform();
    if (VantelMotion::SmoothMovement* mover = picked->Smooth.Get()) mover->PositionTo = t.localPosition;
    basePosition = t.localPosition;
    Engine::Vector3 pointer;
    // The offset is in world space, depth included, so the card keeps its z: a card at x 2.0 with
    // the pointer at 1.5 gives 0.5, and a pointer at 3.0 then puts the card at 3.5.
    biasCorrection = PointerWorld(pointer) ? t.position() - pointer : Engine::Vector3();
    if (!VantelAccount::MainSettings::CardMoves()) co_return;

    // The card follows the finger until it is let go (or it is gone).
    for (;;) {
        co_await Engine::WaitForEndOfFrame{};
        // Looked up anew each frame, because a release, DropPick or the card's destruction may
        // have emptied it during the wait.
        CardOrvia* card = targetObject.Get();
        if (card == nullptr) co_return;
        if (PointerWorld(pointer)) card->transform().SetPosition(pointer + biasCorrection);
    }
}

CardOrvia* FingerManager::SelectTarget(const std::vector<Engine::Ref<CardOrvia>>& list) const {
    CardOrvia* best = nullptr;
    for (const auto& ref : list) {
        CardOrvia* card = ref.Get();
        if (card == nullptr) continue;
        if (best == nullptr || card->transform().position().z < best->transform().position().z) best = card;
    }
    return best;
}

bool FingerManager::OverDropTarget(Engine::Vector3 point) const {
    for (const auto& ref : dropTargets) {
        const Engine::BoxCollider* target = ref.Get();
        if (target == nullptr || !target->IsActiveAndEnabled()) continue;
        const Engine::Bounds box = target->GetBounds();
        // z is left out because the pointer's point lies on the camera's plane, not at the
        // target's depth; the edges count as inside.
        if (point.x >= box.min().x && point.x <= box.max().x && point.y >= box.min().y && point.y <= box.max().y)
            return true;
    }
    return false;
}

bool FingerManager::PointerWorld(Engine::Vector3& out) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    Engine::Vector2 screen = Engine::Input::PointerPosition();
    out = camera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, 0));
    return true;
}

void FingerManager::HandleOnClickEnable(VantelMotion::ZoltSimpleButton& sender,
                                        VantelMotion::SimpleButtonEventArgs& args) {
    if (CardOrvia* card = targetObject.Get()) {
        targetCollection.clear();
        // A release by the pointer (not by a key that presses the button) lets the card go where
        // the pointer is now.
        Engine::Vector3 pointer;
        // pointer is filled only when this is true, so later uses must test atPointer first.
        const bool atPointer = Engine::Input::GetPointerUp() && PointerWorld(pointer);
        if (VantelAccount::MainSettings::CardMoves() && atPointer)
            card->transform().SetPosition(pointer + biasCorrection);
        const Engine::Vector3 local = card->transform().localPosition;
        const bool isMove = (local - basePosition).Magnitude() > 0.1f;
        // With card moves on, a card let go 2.6 up is selected wherever the pointer is; one let go
        // 2.0 up counts as moved but is selected only over a drop target.
        const bool isSelect = VantelAccount::MainSettings::CardMoves() &&
                              (local.y - basePosition.y > 2.5f || (atPointer && OverDropTarget(pointer)));
        // Comes before the reset so that Picked and ReverseCard still find the card during this
        // call.
        BackOnResult(card, isMove, isSelect);
        targetObject.Reset();
    }
    IsBusy = false;
}

void FingerManager::ReverseCard(const Logic::CardViewRef& cardOrvia) {
    CardOrvia* card = targetObject.Get();
    if (!IsActivePlayer || card == nullptr) {
        IsBusy = false;
        return;
    }
    IsBusy = true;
    VantelMotion::SmoothMovement* mover = card->Smooth.Get();
    if (mover == nullptr) {
        card->transform().localPosition = basePosition;
        IsBusy = false;
        return;
    }
    if (Engine::Vector3::ApproxEqual(card->transform().localPosition, basePosition)) {
        IsBusy = false;  // already in place: nothing slides, nothing would call back
        return;
    }
    // The slide outlasts this call and the seat may be gone when it ends, so the callback holds a
    // Ref.
    Engine::Ref<FingerManager> seat = this;
    mover->Move(card->transform().localPosition, basePosition, 0.3f, [seat] {
        if (FingerManager* s = seat.Get()) s->IsBusy = false;
    });
}

const VantelBridge::OperationTable& FingerManager::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<FingerManager>("FingerManager", VantelBridge::GameComponent::Operations())
            .Add("ReverseCard", &FingerManager::ReverseCard);
    return table;
}

}  // namespace VantelViews
