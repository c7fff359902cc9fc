#pragma once
// KeyboardFocus: play without a pointer. The arrow keys move a visible focus
// (a frame drawn around the focused thing) over the buttons of the screen
// shown and the cards of the player's own hand; Enter or Space acts on it.
// Escape is not handled here (it is the back key of the scene's waits).
//
// What can take the focus: a ZoltSimpleButton that is enabled, on an object
// active in the hierarchy, drawn (its own sprite or text is switched on and
// not fully transparent), on screen, and seen: at its middle or at one of
// four points around it a press would reach it (no other collider in front)
// and no picture drawn after it is opaque there.
// A button whose object carries a card view (Logic::ICardView) counts only
// when it sits in `hand`; the `table` buttons never take the focus.
//
// Navigation: an arrow moves to the nearest candidate whose middle lies in
// that direction (distance along the arrow plus twice the distance across
// it); with none there the focus stays. The first arrow after the focus was
// hidden only shows it again (on the thing focused before, or, when that is
// gone, on the leftmost card of the hand, or else on the top-left button).
// When the focused thing stops being a candidate (a screen changed, the card
// was played) the focus goes to the candidate nearest to where it was.
// Dimmed cards of the hand (the ones that cannot be played) are passed over
// while any card of the hand is bright; a focus resting on a card that
// becomes dimmed moves to the nearest bright one. Which cards are dimmed the
// `hand` object's IPlayableCards says (from the moment a turn dims them, not
// when their pictures have faded); a hand without one dims nothing.
//
// A focused SimpleSlider takes Left and Right: they step its value instead of
// moving the focus (Up and Down move on as usual).
//
// Acting: Enter or Space presses the focused button exactly as a touch does
// (its Down in the frame the key goes down, its Up in the first later frame
// in which the key is no longer held), so the button raises the same events
// and the screens report the same button name. On a card of the hand the
// press follows the card input mode, as a finger would:
//   click          a tap on the card
//   double click   a tap on the card; a second Enter on the card tapped last
//                  (with no pointer use in between) taps the table instead,
//                  which plays the chosen card
//   drag           the card is picked up, lifted by `liftHeight` and let go:
//                  the drop on the table that plays a card
// A button whose own key is the key pressed is left to itself. Keys are
// ignored while a text entry is open.
//
// Shortcuts: a key of `shortcuts` presses, as Enter would, the button of that
// name that could take the focus now (below `within` when that is set), so
// a shortcut reaches only what the player sees and can touch: the buttons of
// the screen shown, or of the dialog open over it. With no such button the
// key does nothing. The focus does not move.
//
// Dialogs: while a button inside one of `dialogs` can take the focus, only
// the buttons inside dialogs can: the dialog takes the focus (onto its first
// choice, see below) and what lies behind it is out of reach. When the last
// dialog closes, the focus goes back to what it was on before, when that can
// still take it.
// First choices: when the focus has to find a new place because a screen
// changed (what it was on went away and it was not a card of the hand), it
// goes to the first button of `firstChoice` that can take it, before the
// nearest one; the first arrow on a screen not yet focused does the same.
//
// A card of the hand that the game lifts (the hint, or a card selected by a
// tap) takes the shown focus once, in the frame it is lifted, so that Enter
// then acts on the card the game shows; the arrows move on from it as usual.
//
// The focus hides when the pointer goes down; it comes back at the next arrow.
//
// The frame is a child object this component makes in its start step; it is
// placed in world space each frame (put this component on an object that is
// not rotated). Lifetimes: every reference is a handle; a focused or pressed
// button that is gone is simply forgotten.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelMotion {

class KeyboardFocus : public Engine::Component {
public:
    ENGINE_COMPONENT(KeyboardFocus)

    KeyboardFocus() = default;
    // A clone keeps the settings, but no focus, press or frame of its own.
    KeyboardFocus(const KeyboardFocus& other);

    // ---- set in the scene
    Engine::Ref<Engine::GameObject> hand;                    // the player's seat: its children are the hand's cards
    std::vector<Engine::Ref<ZoltSimpleButton>> table;        // tapped to play the chosen card; never focused
    std::vector<Engine::Ref<Engine::GameObject>> dialogs;    // panels that take the focus while open
    std::vector<Engine::Ref<ZoltSimpleButton>> firstChoice;  // where the focus goes first on a new screen
    Engine::Color frameColor{1.0f, 0.84f, 0.2f, 1.0f};
    int frameSortingOrder = 1000;  // above everything the game draws
    int frameThickness = 4;        // logical pixels
    int frameMargin = 4;           // logical pixels between the thing and the frame
    float liftHeight = 3.0f;       // drag mode: local units a card is lifted before its drop
    struct Shortcut {
        Engine::Key key = Engine::Key::Unknown;
        std::string button;  // the button's object name
        std::string within;  // only a button below an object of this name; empty: any
    };
    std::vector<Shortcut> shortcuts;

    // ---- lifecycle
    void Start() override;
    void Update(float deltaTime) override;

    // ---- read access (for the scene and tests)
    // The focused button, or nullptr (also while the focus is hidden).
    ZoltSimpleButton* Focused() const;
    bool Shown() const { return shown; }
    // The frame's object (made in the start step), or nullptr.
    Engine::GameObject* Frame() const { return frame.Get(); }
    // Every button that could take the focus now, in scene order; while a card
    // of the hand is bright, the dimmed cards of the hand are left out.
    std::vector<ZoltSimpleButton*> Candidates() const;
    // Whether `button` could take the focus now.
    bool IsCandidate(const ZoltSimpleButton& button) const;

    // ---- acting from code, as the keys do
    // Shows the focus or moves it by `direction` (screen axes: x right, y down).
    void Move(Engine::Vector2 direction);
    // Presses the focused thing as Enter does; released when `key` is no longer held.
    void Activate(Engine::Key key);
    // The button a shortcut of `key` presses now, or nullptr.
    ZoltSimpleButton* ShortcutTarget(Engine::Key key) const;

private:
    enum class Release { Tap, Drop };
    struct Pending {
        Engine::Ref<ZoltSimpleButton> button;
        Engine::Key key = Engine::Key::Unknown;
        Release release = Release::Tap;
    };

    // The screen point of the middle of what `button` shows, if it can be seen.
    bool ScreenMiddle(const ZoltSimpleButton& button, Engine::Vector2& out) const;
    bool InHand(const ZoltSimpleButton& button) const;
    bool IsTable(const ZoltSimpleButton& button) const;
    static bool IsCard(const ZoltSimpleButton& button);
    // A card that the hand has dimmed (one that cannot be played), as its IPlayableCards says.
    bool Dimmed(const ZoltSimpleButton& button) const;
    // Whether a card of the hand that could be pressed is bright.
    bool HandHasBright() const;
    ZoltSimpleButton* UsableTable() const;
    ZoltSimpleButton* DefaultCandidate(const std::vector<ZoltSimpleButton*>& list) const;
    ZoltSimpleButton* NearestTo(Engine::Vector2 point, const std::vector<ZoltSimpleButton*>& list) const;
    ZoltSimpleButton* FirstChoice(const std::vector<ZoltSimpleButton*>& list) const;
    bool InDialog(const ZoltSimpleButton& button) const;
    // Whether a button inside a dialog could take the focus now.
    bool AnyDialogOpen() const;
    // Follows dialogs opening and closing: the focus into an opened one and back out of it.
    void FollowDialogs();
    void Press(ZoltSimpleButton& button, Engine::Key key, Release release);
    void FinishPress();
    void Hide();
    void Keep();
    // The card of the hand that stands lifted, or nullptr.
    ZoltSimpleButton* LiftedCard() const;
    void DrawFrame();

    bool shown = false;
    Engine::Ref<ZoltSimpleButton> focused;
    Engine::Vector2 lastPoint;
    bool hasLastPoint = false;
    Engine::Ref<ZoltSimpleButton> lastTappedCard;  // double click: the card the last Enter tapped
    Engine::Ref<ZoltSimpleButton> lastLifted;      // the card of the hand lifted at the last look
    bool dialogOpen = false;                       // a dialog held the focus at the last look
    Engine::Ref<ZoltSimpleButton> beforeDialog;    // what the focus was on when a dialog took it
    bool awaitFirstChoice = false;                 // an opening dialog's first choice is not shown yet
    std::vector<Pending> pending;
    Engine::Ref<Engine::GameObject> frame;
    Engine::Ref<Engine::SpriteRenderer> frameRenderer;
    int frameWidth = 0;
    int frameHeight = 0;
    float framePixelsPerUnit = 0;
};

}  // namespace VantelMotion
