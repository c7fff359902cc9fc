/*
 * Moves a keyboard focus among the buttons on screen, draws a frame around the focused one and
 * turns keys into button presses. Update finishes earlier presses, then handles one arrow through
 * Move or a slider, or else lets Keep repair the focus before Enter, Space and shortcuts act, and
 * redraws the frame at the end. Candidates works out afresh which buttons may take the focus. The
 * focused button is remembered while the frame is hidden, and lastPoint keeps its screen position
 * so that a neighbour can take over when it goes away.
 */
#include "motion/KeyboardFocus.h"
#include "motion/SimpleSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "account/MainSettings.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/DrawOrder.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "logic/ICardView.h"
#include "motion/IPlayableCards.h"
#include "motion/SmoothMovement.h"

namespace VantelMotion {

namespace {
// A sprite or text this faint is not something a player can see.
constexpr float kVisibleAlpha = 0.05f;
// Share of the picture's half size at which the four side points of the
// cover test lie: far enough out to find the visible strip of a card that
// another card overlaps, inside the picture's rounded corners.
constexpr float kSidePoint = 0.6f;
// Candidates whose middles lie within this many pixels across the arrow
// count as straight ahead; the rest need a real step along it.
constexpr float kAhead = 1.0f;

// The sprite is tried first and the text only when the sprite is missing, disabled or too faint. A
// visible sprite with an empty box ends the search with false. The box is meaningful only when the
// result is true.
bool Drawn(const Engine::GameObject& object, Engine::Bounds& box) {
    if (const auto* sprite = object.GetComponent<Engine::SpriteRenderer>()) {
        if (sprite->enabled && sprite->sprite() && sprite->color.a > kVisibleAlpha) {
            box = sprite->GetBounds();
            return box.size.x > 0 && box.size.y > 0;
        }
    }
    if (const auto* text = object.GetComponent<Engine::TextMesh>()) {
        if (text->enabled && !text->text.empty() && text->color.a > kVisibleAlpha) {
            box = text->GetBounds();
            return box.size.x > 0 && box.size.y > 0;
        }
    }
    return false;
}

bool KeyActs(Engine::Key key) { return key == Engine::Key::Return || key == Engine::Key::Space; }

bool TextEntryOpen() {
    const auto entry = Engine::TextEntry::Current();
    return entry && !entry->done();
}
}  // namespace

// A clone takes the scene references and the look of the frame, but not the frame object itself,
// which Start creates.
KeyboardFocus::KeyboardFocus(const KeyboardFocus& other)
    : Engine::Component(other),
      hand(other.hand),
      table(other.table),
      dialogs(other.dialogs),
      firstChoice(other.firstChoice),
      frameColor(other.frameColor),
      frameSortingOrder(other.frameSortingOrder),
      frameThickness(other.frameThickness),
      frameMargin(other.frameMargin),
      liftHeight(other.liftHeight) {}

void KeyboardFocus::Start() {
    Engine::GameObject& object = scene().CreateObject("KeyboardFocusFrame", &gameObject());
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sortingOrder = frameSortingOrder;
    renderer.color = frameColor;
    // Stays off until DrawFrame has a target to surround.
    renderer.enabled = false;
    frame = &object;
    frameRenderer = &renderer;
}

// Null while the focus is hidden, even though the remembered button is kept for the next arrow
// key.
ZoltSimpleButton* KeyboardFocus::Focused() const { return shown ? focused.Get() : nullptr; }

// A card is recognised by a component that implements ICardView, whatever the object is called.
bool KeyboardFocus::IsCard(const ZoltSimpleButton& button) {
    for (const auto& component : button.gameObject().components()) {
        if (dynamic_cast<const Logic::ICardView*>(component.get()) != nullptr) return true;
    }
    return false;
}

// Only direct children of the hand object count. With no hand set nothing is in the hand, and
// IsCandidate then refuses every card.
bool KeyboardFocus::InHand(const ZoltSimpleButton& button) const {
    const Engine::GameObject* seat = hand.Get();
    if (seat == nullptr) return false;
    const Engine::Transform* parent = button.transform().parent();
    return parent != nullptr && &parent->gameObject() == seat;
}

bool KeyboardFocus::IsTable(const ZoltSimpleButton& button) const {
    return std::any_of(table.begin(), table.end(), [&](const auto& ref) { return ref.Get() == &button; });
}

// Returns false and leaves out untouched when the button is not drawn or there is no main camera,
// so callers must check the result before they use the point.
bool KeyboardFocus::ScreenMiddle(const ZoltSimpleButton& button, Engine::Vector2& out) const {
    Engine::Bounds box;
    if (!Drawn(button.gameObject(), box)) return false;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    out = camera->WorldToScreenPoint(box.center);
    return true;
}

// Decides whether the focus may rest on this button now. Table buttons are refused because
// Activate reaches them through UsableTable, and cards count only while they are in the hand. The
// button's middle must be on screen, and at least one of five test points must both reach its
// collider and be uncovered.
bool KeyboardFocus::IsCandidate(const ZoltSimpleButton& button) const {
    if (!button.IsActiveAndEnabled() || button.IsDestroyPending() || !button.Enabled()) return false;
    if (IsTable(button)) return false;
    if (IsCard(button) && !InHand(button)) return false;
    Engine::Bounds box;
    if (!Drawn(button.gameObject(), box)) return false;
    const Engine::Camera* camera = Engine::Camera::Main();
    const auto* collider = button.GetComponent<Engine::BoxCollider>();
    if (camera == nullptr || collider == nullptr) return false;

    const Engine::Vector2 middle = camera->WorldToScreenPoint(box.center);
    const float screenW = static_cast<float>(Engine::Screen::Width());
    const float screenH = static_cast<float>(Engine::Screen::Height());
    if (middle.x < 0 || middle.y < 0 || middle.x > screenW || middle.y > screenH) return false;

    // For a picture 2 units wide this gives 2 * 0.5 * 0.6 = 0.6, so the side points lie 0.6 from
    // the centre while the edge lies at 1.0.
    const Engine::Vector3 half = box.size * (0.5f * kSidePoint);
    const Engine::Vector3 points[] = {
        box.center,
        box.center + Engine::Vector3(-half.x, 0, 0),
        box.center + Engine::Vector3(half.x, 0, 0),
        box.center + Engine::Vector3(0, half.y, 0),
        box.center + Engine::Vector3(0, -half.y, 0),
    };
    // A point where a picture drawn later hides the button is no place to
    // press it; the focus frame itself hides nothing.
    const std::vector<Engine::SpriteRenderer*> sprites = Engine::Drawing::SpritesBackToFront(scene());
    const Engine::GameObject* own = frame.Get();
    const auto isFrame = [own](const Engine::SpriteRenderer& sprite) { return &sprite.gameObject() == own; };
    // One good point is enough. If another card covers that 2 unit picture from x = -0.3 to its
    // right edge, the centre is hidden but the left point at -0.6 still passes.
    for (const auto& point : points) {
        if (!PressReachesCollider(*camera, *collider, camera->WorldToScreenPoint(point))) continue;
        if (!Engine::Drawing::CoveredAt(sprites, button.gameObject(), {point.x, point.y}, isFrame)) return true;
    }
    return false;
}

// The first component of the hand that implements IPlayableCards gives the answer. Without a hand
// or such a component no card counts as dimmed.
bool KeyboardFocus::Dimmed(const ZoltSimpleButton& button) const {
    const Engine::GameObject* seat = hand.Get();
    if (seat == nullptr) return false;
    for (const auto& component : seat->components()) {
        if (const auto* cards = dynamic_cast<const IPlayableCards*>(component.get()))
            return cards->IsDimmed(button.gameObject());
    }
    return false;
}

// Looks straight at the hand's children and, unlike Candidates, does not ask whether a card is on
// screen or covered by another.
bool KeyboardFocus::HandHasBright() const {
    const Engine::GameObject* seat = hand.Get();
    if (seat == nullptr) return false;
    for (const auto& child : seat->children()) {
        const auto* button = child->GetComponent<ZoltSimpleButton>();
        if (button != nullptr && button->IsActiveAndEnabled() && !button->IsDestroyPending() && button->Enabled() &&
            IsCard(*button) && !Dimmed(*button))
            return true;
    }
    return false;
}

std::vector<ZoltSimpleButton*> KeyboardFocus::Candidates() const {
    std::vector<ZoltSimpleButton*> list;
    for (ZoltSimpleButton* button : scene().FindObjectsOfType<ZoltSimpleButton>()) {
        if (IsCandidate(*button)) list.push_back(button);
    }
    // A dimmed card does nothing on Enter: while any card of the hand is
    // bright, the dimmed ones are passed over.
    const bool anyBright = std::any_of(
        list.begin(), list.end(), [&](const ZoltSimpleButton* button) { return InHand(*button) && !Dimmed(*button); });
    // With one bright card and two dimmed ones in the list, only the bright one stays. When all
    // three are dimmed they all stay, so the focus can still rest on the hand.
    if (anyBright)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const ZoltSimpleButton* button) { return InHand(*button) && Dimmed(*button); }),
                   list.end());
    // An open dialog keeps the focus to itself.
    if (AnyDialogOpen())
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const ZoltSimpleButton* button) { return !InDialog(*button); }),
                   list.end());
    return list;
}

// Walks from the button up through its parents, so a button at any depth below a dialog belongs to
// it, as does a button on the dialog object itself.
bool KeyboardFocus::InDialog(const ZoltSimpleButton& button) const {
    for (const Engine::Transform* t = &button.transform(); t != nullptr; t = t->parent())
        for (const auto& ref : dialogs)
            if (ref.Get() == &t->gameObject()) return true;
    return false;
}

// The order of firstChoice is the order of preference. Entries that are gone or not in the given
// list are passed over.
ZoltSimpleButton* KeyboardFocus::FirstChoice(const std::vector<ZoltSimpleButton*>& list) const {
    for (const auto& ref : firstChoice) {
        ZoltSimpleButton* button = ref.Get();
        if (button != nullptr && std::find(list.begin(), list.end(), button) != list.end()) return button;
    }
    return nullptr;
}

// A dialog counts as open once it is active and one of its buttons passes IsCandidate, so one that
// is still wholly off screen does not count yet. This must not call Candidates, which calls back
// here and would recurse without end.
bool KeyboardFocus::AnyDialogOpen() const {
    for (const auto& ref : dialogs) {
        const Engine::GameObject* dialog = ref.Get();
        if (dialog == nullptr || !dialog->activeInHierarchy()) continue;
        for (const ZoltSimpleButton* button : dialog->GetComponentsInChildren<ZoltSimpleButton>())
            if (IsCandidate(*button)) return true;
    }
    return false;
}

void KeyboardFocus::FollowDialogs() {
    const bool open = AnyDialogOpen();
    // Everything below runs only in the frame where the open state changes.
    if (open == dialogOpen) return;
    dialogOpen = open;
    // A card tapped before the change must not count as the first of two taps after it.
    lastTappedCard.Reset();
    // The button to return to is stored only when none is held. If a dialog opens again before the
    // focus has gone back, the original place is kept.
    if (open) {
        // A dialog that slides in shows its buttons one after the other: the focus waits
        // for its first choice (see Keep), and takes the nearest button meanwhile.
        if (!beforeDialog.Get()) beforeDialog = focused;
        awaitFirstChoice = true;
        const std::vector<ZoltSimpleButton*> list = Candidates();
        ZoltSimpleButton* target = FirstChoice(list);
        if (target == nullptr) target = hasLastPoint ? NearestTo(lastPoint, list) : DefaultCandidate(list);
        focused = target;
        if (target != nullptr) hasLastPoint = ScreenMiddle(*target, lastPoint);
    }
    // On closing, the focus goes back to beforeDialog once it can take it again (see Keep):
    // what lay behind the dialog may still be dimmed for a moment.
}

// Squared distances are enough for comparing. From (100, 100) a middle at (103, 104) gives 25 and
// one at (110, 100) gives 100, so the first wins. On a tie the earlier button in the list stays,
// and an empty list gives null.
ZoltSimpleButton* KeyboardFocus::NearestTo(Engine::Vector2 point, const std::vector<ZoltSimpleButton*>& list) const {
    ZoltSimpleButton* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ZoltSimpleButton* button : list) {
        Engine::Vector2 middle;
        if (!ScreenMiddle(*button, middle)) continue;
        const float dx = middle.x - point.x;
        const float dy = middle.y - point.y;
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = button;
        }
    }
    return best;
}

// Tries a first choice, then the leftmost card of the hand, then the first button in reading
// order. Null means that the list has nothing to offer.
ZoltSimpleButton* KeyboardFocus::DefaultCandidate(const std::vector<ZoltSimpleButton*>& list) const {
    if (ZoltSimpleButton* first = FirstChoice(list)) return first;
    // During play the hand is what the player acts on: its leftmost card.
    ZoltSimpleButton* best = nullptr;
    Engine::Vector2 bestPoint;
    for (ZoltSimpleButton* button : list) {
        Engine::Vector2 middle;
        if (!InHand(*button) || !ScreenMiddle(*button, middle)) continue;
        if (best == nullptr || middle.x < bestPoint.x) {
            best = button;
            bestPoint = middle;
        }
    }
    if (best != nullptr) return best;
    // Otherwise the screen's first button in reading order (rows of 8 pixels).
    for (ZoltSimpleButton* button : list) {
        Engine::Vector2 middle;
        if (!ScreenMiddle(*button, middle)) continue;
        // Middles at y = 17 and y = 22 both fall in row 2, so the one further left wins; y = 24 is
        // row 3 and comes later. This keeps buttons that are a few pixels out of line in one row.
        const float row = std::floor(middle.y / 8.0f);
        // Before the first button is taken bestPoint belongs to nothing; the null test on best
        // settles that pass before the rows are compared.
        const float bestRow = std::floor(bestPoint.y / 8.0f);
        if (best == nullptr || row < bestRow || (row == bestRow && middle.x < bestPoint.x)) {
            best = button;
            bestPoint = middle;
        }
    }
    return best;
}

// Moves the focus one step along an arrow direction given in screen pixels, where y grows
// downwards. When the focus is hidden or its button can no longer take it, the call only chooses a
// button and shows the frame there.
void KeyboardFocus::Move(Engine::Vector2 direction) {
    // The player takes the focus where they want it.
    awaitFirstChoice = false;
    // Without an open dialog a move cancels the pending return to the button from before the
    // dialog. Inside a dialog that button is kept for when it closes.
    if (!dialogOpen) beforeDialog.Reset();
    const std::vector<ZoltSimpleButton*> list = Candidates();
    ZoltSimpleButton* current = focused.Get();
    // A focused button that is no longer a candidate is treated as no focus at all.
    if (current != nullptr && std::find(list.begin(), list.end(), current) == list.end()) current = nullptr;

    if (!shown || current == nullptr) {
        // The first arrow only brings the focus back.
        ZoltSimpleButton* target = current;
        if (target == nullptr) target = FirstChoice(list);
        if (target == nullptr && hasLastPoint) target = NearestTo(lastPoint, list);
        if (target == nullptr) target = DefaultCandidate(list);
        focused = target;
        // Set even when no target was found; DrawFrame then keeps the frame off, and Keep looks
        // for a button in later frames.
        shown = true;
        if (target != nullptr) hasLastPoint = ScreenMiddle(*target, lastPoint);
        DrawFrame();
        return;
    }

    Engine::Vector2 from;
    if (!ScreenMiddle(*current, from)) return;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length <= 0) return;
    const Engine::Vector2 unit{direction.x / length, direction.y / length};

    ZoltSimpleButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (ZoltSimpleButton* button : list) {
        if (button == current) continue;
        Engine::Vector2 middle;
        if (!ScreenMiddle(*button, middle)) continue;
        const float dx = middle.x - from.x;
        const float dy = middle.y - from.y;
        // Along is the distance in the arrow's direction and across the distance to the side. From
        // (100, 100) with Right, a button at (160, 110) has along 60 and across 10, score 80. One
        // at (130, 140) has 30 and 40, score 110, so the straighter one wins although it is
        // further away.
        const float along = dx * unit.x + dy * unit.y;
        const float across = std::fabs(dx * unit.y - dy * unit.x);
        // Drops buttons behind the current one and those level with it, such as a button exactly
        // above when Right is pressed, whose along is 0.
        if (along < kAhead) continue;
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best != nullptr) {
        focused = best;
        ScreenMiddle(*best, lastPoint);
        hasLastPoint = true;
    }
    DrawFrame();
}

// Returns the first table button that is active, enabled and drawn. IsCandidate cannot be used
// here, since it refuses table buttons.
ZoltSimpleButton* KeyboardFocus::UsableTable() const {
    for (const auto& ref : table) {
        ZoltSimpleButton* button = ref.Get();
        if (button == nullptr || !button->IsActiveAndEnabled() || !button->Enabled()) continue;
        Engine::Bounds box;
        if (Drawn(button->gameObject(), box)) return button;
    }
    return nullptr;
}

// Presses what the focus is on, and does nothing while the focus is hidden. A card in the hand
// follows the player's settings: with CardMoves it is pressed and later dropped from a lifted
// position, with CardDoubleClick a second press on the same card goes to the table. Everything
// else is a plain tap.
void KeyboardFocus::Activate(Engine::Key key) {
    ZoltSimpleButton* button = Focused();
    if (button == nullptr || !IsCandidate(*button)) return;
    if (button->buttonKeyPress == key) return;  // the button answers its own key

    if (InHand(*button) && IsCard(*button)) {
        if (VantelAccount::MainSettings::CardMoves()) {
            Press(*button, key, Release::Drop);
            return;
        }
        if (VantelAccount::MainSettings::CardDoubleClick()) {
            // The first press remembers the card and taps it. The second taps the table and
            // forgets the card, so a third starts over. With no usable table the second press is
            // again a tap on the card.
            if (lastTappedCard.Get() == button) {
                if (ZoltSimpleButton* place = UsableTable()) {
                    lastTappedCard.Reset();
                    Press(*place, key, Release::Tap);
                    return;
                }
            }
            lastTappedCard = button;
        }
    }
    Press(*button, key, Release::Tap);
}

// Searching the candidates means that a shortcut cannot reach a button behind an open dialog. A
// button that has this key as its own is skipped, because it answers the key itself.
ZoltSimpleButton* KeyboardFocus::ShortcutTarget(Engine::Key key) const {
    const auto below = [](const ZoltSimpleButton& button, const std::string& name) {
        for (const Engine::Transform* t = &button.transform(); t != nullptr; t = t->parent())
            if (t->gameObject().name == name) return true;
        return false;
    };
    const std::vector<ZoltSimpleButton*> candidates = Candidates();
    for (const Shortcut& shortcut : shortcuts) {
        if (shortcut.key != key) continue;
        for (ZoltSimpleButton* button : candidates) {
            if (button->gameObject().name != shortcut.button || button->buttonKeyPress == key) continue;
            // An empty within accepts the button wherever it is; otherwise the button or one of
            // its parents must have that name.
            if (shortcut.within.empty() || below(*button, shortcut.within)) return button;
        }
    }
    return nullptr;
}

// Only starts the press. The release waits in pending until FinishPress finds the key let go.
void KeyboardFocus::Press(ZoltSimpleButton& button, Engine::Key key, Release release) {
    pending.push_back(Pending{&button, key, release});
    button.Down();
}

void KeyboardFocus::FinishPress() {
    // A press is let go in a later frame than the one it began in, so that a
    // card picked at the end of the press's frame is picked when it is let go.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        // A key still held keeps its press waiting, unless this is the frame in which it is
        // released.
        if (Engine::Input::GetKey(it->key) && !Engine::Input::GetKeyUp(it->key)) {
            ++it;
            continue;
        }
        // Due presses leave pending before any button is let go, so whatever Up sets off cannot
        // disturb the walk over the list.
        due.push_back(*it);
        it = pending.erase(it);
    }
    for (const Pending& press : due) {
        ZoltSimpleButton* button = press.button.Get();
        if (button == nullptr || !button->buttonPressed) continue;  // gone, or let go by the pointer
        if (press.release != Release::Drop) {
            button->Up();
            continue;
        }
        Engine::Transform& t = button->transform();
        const Engine::Vector3 before = t.localPosition;
        Engine::Vector3 lifted = before;
        // The card is let go from above its place, as if it had been dragged there: with y = -3
        // and a liftHeight of 2, Up runs while it is at -1.
        lifted.y += liftHeight;
        t.localPosition = lifted;
        button->Up();
        // Nobody took the card (not the player's turn): put it back. A card
        // that is played or sent back is already moving, or has left the hand.
        const auto* mover = button->GetComponent<SmoothMovement>();
        const bool moving = mover != nullptr && mover->RoutineCount() > 0;
        // A card that Up has placed somewhere else fails the position test and keeps its new
        // place.
        if (!moving && InHand(*button) && Engine::Vector3::ApproxEqual(t.localPosition, lifted))
            t.localPosition = before;
    }
}

// The focused button stays remembered, but a first tap on a card is forgotten.
void KeyboardFocus::Hide() {
    if (!shown) return;
    shown = false;
    lastTappedCard.Reset();
    DrawFrame();
}

// Returns the first direct child of the hand whose card view reports it as lifted, or null.
ZoltSimpleButton* KeyboardFocus::LiftedCard() const {
    const Engine::GameObject* seat = hand.Get();
    if (seat == nullptr) return nullptr;
    for (const auto& child : seat->children()) {
        auto* button = child->GetComponent<ZoltSimpleButton>();
        if (button == nullptr || button->IsDestroyPending()) continue;
        for (const auto& component : child->components()) {
            const auto* view = dynamic_cast<const Logic::ICardView*>(component.get());
            if (view != nullptr && view->IsLifted()) return button;
        }
    }
    return nullptr;
}

// Keeps the focus on something usable in frames without an arrow key. FollowDialogs comes first
// because the steps below rely on an up-to-date dialogOpen.
void KeyboardFocus::Keep() {
    FollowDialogs();
    // Followed while the focus is hidden too, so that a card lifted by a tap
    // does not pull the focus when an arrow shows it again later.
    ZoltSimpleButton* lifted = LiftedCard();
    // Only a change of the lifted card counts. A card that stays lifted would otherwise pull the
    // focus back each time an arrow moved it away.
    const bool newlyLifted = lifted != nullptr && lifted != lastLifted.Get();
    // Cleared when no card is lifted, so lifting the same card again counts as new.
    if (lifted != nullptr)
        lastLifted = lifted;
    else
        lastLifted.Reset();
    // Tried again each frame until a first choice can be pressed or Move ends the wait.
    if (dialogOpen && awaitFirstChoice) {
        if (ZoltSimpleButton* first = FirstChoice(Candidates())) {
            focused = first;
            awaitFirstChoice = false;
        }
    } else if (!dialogOpen) {
        awaitFirstChoice = false;
        // The return is also retried, and happens even while the frame is hidden, so the next
        // arrow shows the focus at its old place.
        if (ZoltSimpleButton* back = beforeDialog.Get(); back != nullptr && IsCandidate(*back)) {
            focused = back;
            beforeDialog.Reset();
        }
    }
    if (!shown) return;
    if (newlyLifted && !dialogOpen && IsCandidate(*lifted)) focused = lifted;
    ZoltSimpleButton* current = focused.Get();
    // A dimmed card loses the focus only when the hand has a bright one to offer; in a wholly
    // dimmed hand it keeps it.
    const bool passedOver = current != nullptr && InHand(*current) && Dimmed(*current) && HandHasBright();
    const bool behind = current != nullptr && dialogOpen && !InDialog(*current);
    if (current != nullptr && !passedOver && !behind && IsCandidate(*current)) {
        // Refreshed each frame, so lastPoint follows a button that moves.
        ScreenMiddle(*current, lastPoint);
        hasLastPoint = true;
        return;
    }
    // What was focused went away: on a new screen its first choice takes the focus,
    // otherwise (a card played, a card dimmed) the nearest thing left.
    lastTappedCard.Reset();
    const std::vector<ZoltSimpleButton*> list = Candidates();
    // If the old focus is still in the hand, such as a card just dimmed, first choices are skipped
    // so that a near neighbour takes over.
    ZoltSimpleButton* target = current != nullptr && InHand(*current) ? nullptr : FirstChoice(list);
    if (target == nullptr) target = hasLastPoint ? NearestTo(lastPoint, list) : DefaultCandidate(list);
    focused = target;
    // With no target lastPoint keeps its old value, and a later frame can still search from there.
    if (ZoltSimpleButton* now = focused.Get()) ScreenMiddle(*now, lastPoint);
}

void KeyboardFocus::Update(float deltaTime) {
    // Runs before new presses are made, so a press started further down is not let go in the same
    // frame.
    if (!pending.empty()) FinishPress();

    if (Engine::Input::GetPointerDown()) Hide();

    // While text is being entered, arrows, Enter, Space and shortcuts are left alone and Keep does
    // not run; presses already begun are still finished above.
    if (!TextEntryOpen()) {
        struct Arrow {
            Engine::Key key;
            Engine::Vector2 direction;
        };
        static constexpr Arrow arrows[] = {{Engine::Key::Left, {-1, 0}},
                                           {Engine::Key::Right, {1, 0}},
                                           {Engine::Key::Up, {0, -1}},
                                           {Engine::Key::Down, {0, 1}}};
        // One arrow is handled per frame. If Left and Up go down together, Left comes first in the
        // table and Up is ignored.
        bool moved = false;
        for (const Arrow& arrow : arrows) {
            if (!moved && Engine::Input::GetKeyDown(arrow.key)) {
                // A focused slider takes Left and Right for its value; Up and Down still move on.
                SimpleSlider* slider = Focused() ? Focused()->GetComponent<SimpleSlider>() : nullptr;
                if (slider != nullptr && arrow.direction.y == 0)
                    slider->Step(arrow.direction.x > 0 ? 1 : -1);
                else
                    Move(arrow.direction);
                moved = true;
            }
        }
        if (!moved) {
            // Must come before Activate, so that Enter acts on the focus as it stands in this
            // frame.
            Keep();
            bool acted = false;
            for (Engine::Key key : {Engine::Key::Return, Engine::Key::Space}) {
                if (KeyActs(key) && Engine::Input::GetKeyDown(key)) {
                    Activate(key);
                    acted = true;
                    break;
                }
            }
            // An Enter or Space handled above blocks shortcuts even if Activate pressed nothing,
            // so one frame starts at most one press here.
            for (const Shortcut& shortcut : shortcuts) {
                if (acted || !Engine::Input::GetKeyDown(shortcut.key)) continue;
                if (ZoltSimpleButton* target = ShortcutTarget(shortcut.key)) {
                    Press(*target, shortcut.key, Release::Tap);
                    acted = true;
                }
            }
        }
    }
    DrawFrame();
}

// Runs every frame, but builds a new picture only when the size or scale changes and writes the
// other properties only when they differ.
void KeyboardFocus::DrawFrame() {
    Engine::SpriteRenderer* renderer = frameRenderer.Get();
    Engine::GameObject* object = frame.Get();
    if (renderer == nullptr || object == nullptr) return;

    ZoltSimpleButton* target = Focused();
    Engine::Bounds box;
    const Engine::Camera* camera = Engine::Camera::Main();
    // A target that has faded out or been switched off turns the frame off without losing the
    // focus.
    if (target == nullptr || camera == nullptr || !Drawn(target->gameObject(), box)) {
        if (renderer->enabled) renderer->enabled = false;
        return;
    }

    const float ppu = camera->PixelsPerUnit();
    if (ppu <= 0) return;
    // A negative margin counts as 0 and the line is at least 1 pixel thick. With margin 4 and
    // thickness 3 the pad is 7, so a box 1.5 units wide at 100 pixels per unit gives 150 + 14 =
    // 164 pixels.
    const int pad = std::max(0, frameMargin) + std::max(1, frameThickness);
    const int width = static_cast<int>(std::lround(box.size.x * ppu)) + 2 * pad;
    const int height = static_cast<int>(std::lround(box.size.y * ppu)) + 2 * pad;
    // Also keeps a very large box from allocating a huge picture.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        if (renderer->enabled) renderer->enabled = false;
        return;
    }
    if (width != frameWidth || height != frameHeight || ppu != framePixelsPerUnit) {
        // A hollow rectangle at the size it is drawn at, so it is drawn unscaled.
        const int t = std::max(1, frameThickness);
        Engine::Image picture(width, height);
        // The frame's colour is set on the renderer below, so changing it needs no new picture.
        const Engine::Pixel white{255, 255, 255, 255};
        // The four strips overlap at the corners. With pad 7 and t 3 the hole begins 4 pixels
        // outside the box, which is the margin.
        picture.FillRect(0, 0, width, t, white);
        picture.FillRect(0, height - t, width, t, white);
        picture.FillRect(0, 0, t, height, white);
        picture.FillRect(width - t, 0, t, height, white);
        renderer->SetSprite(Engine::Sprite::Create(std::move(picture), ppu));
        frameWidth = width;
        frameHeight = height;
        framePixelsPerUnit = ppu;
    }

    // In front of the focused thing; unscaled whatever the parent's scale.
    const Engine::Vector3 parentScale = gameObject().transform().lossyScale();
    // The inverse cancels the parent's scale: a parent scaled by 2 gives 0.5 here. A scale of 0
    // falls back to 1 to avoid dividing by zero.
    const Engine::Vector3 unit{parentScale.x != 0 ? 1 / parentScale.x : 1, parentScale.y != 0 ? 1 / parentScale.y : 1,
                               1};
    Engine::Transform& t = object->transform();
    if (!Engine::Vector3::ApproxEqual(t.localScale, unit)) t.localScale = unit;
    const Engine::Vector3 at{box.center.x, box.center.y, box.min().z - 0.01f};
    if (!Engine::Vector3::ApproxEqual(t.position(), at)) t.SetPosition(at);
    if (renderer->color != frameColor) renderer->color = frameColor;
    if (!renderer->enabled) renderer->enabled = true;
}

}  // namespace VantelMotion
