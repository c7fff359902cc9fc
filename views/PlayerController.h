#pragma once
// PlayerController: the view of one seat's hand. Every seat object carries one, with its
// PlayerAssigner; every seat receives every event and acts on those addressed to its `id`.
//
// It lines the hand up between two markers (PlayerCardGroup), deals the views the deck hands
// out into the hand one after the other (PlayerCardInit, PlayerCardPush), places a restored hand
// at once (PlayerCardSync), sorts (PlayerCardSort), hands a played card's view over to the
// layout (PlayerCardPull), reveals the hand (PlayerCardShow), dims the cards that cannot be
// played and fades the seat's highlight in while it is the seat's turn (PlayerCurrentInfo).
// On the player's own seat (openCard) the cards are face up and can be picked and dragged
// (FingerManager), and the seat tells keyboard focus which of them it has dimmed
// (IPlayableCards): a card counts as dimmed from the turn that dims it until a turn brightens
// it, the hand is reset or the card leaves, whatever its picture shows during the fade.
//
// Results:
//   "on_player_init" [id]                     a deal's last card starts its slide into the hand
//   "on_player_push" [card, view]             a dealt card has landed in the hand
//   "on_player_pull" [card, view]             a card leaves the hand (before it is removed)
//   "on_button_card" [view, isMove, isSelect] a picked card was let go (sender: the card)
//
// Positions are local to the seat's object; the cards of the hand are its children.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "model/Card.h"
#include "motion/IPlayableCards.h"
#include "views/FingerManager.h"

namespace VantelViews {

class CardOrvia;
class Digital;

class PlayerController : public FingerManager, public VantelMotion::IPlayableCards {
public:
    ENGINE_COMPONENT(PlayerController)

    PlayerController() = default;
    // A clone keeps the seat's settings but not its hand, links or fades.
    PlayerController(const PlayerController& other);

    // ---- set per seat in the scene
    Engine::Ref<CardOrvia> cardPrototype;              // its width is the slot unit
    Engine::Ref<Engine::TextMesh> namePlayer;          // the seat's name label
    Engine::Ref<Digital> meshCredits;                  // the seat's credit counter (written by the bank)
    Engine::Ref<Engine::SpriteRenderer> selectSprite;  // the highlight: white, alpha faded
    int id = 0;
    bool openCard = false;                            // the player's own seat
    Engine::Ref<Engine::GameObject> positionA;        // the ends of the hand's line; A's rotation
    Engine::Ref<Engine::GameObject> positionB;        // is every card's rotation in the hand
    Engine::Vector3 directionVector{1, 0, 0};         // per-axis factor on each slot's x and y
    Engine::Vector3 directionShow;                    // offset of a revealed hand, in card widths
    Engine::Ref<Engine::GameObject> soundAddingCard;  // an object with an audio source
    float speedGroup = 0.5f;                          // slide duration when the hand regroups

    // ---- lifecycle
    void Awake() override;

    // ---- operations (reachable by name)
    void PlayerCardInit(int32_t idPlayer, const std::vector<VantelConsole::CardPtr>& card,
                        const std::vector<Logic::CardViewRef>& body, float timeout);
    void PlayerCardPush(int32_t idPlayer, const VantelConsole::CardPtr& card, const Logic::CardViewRef& body);
    void PlayerCardSync(int32_t idPlayer, const std::vector<VantelConsole::CardPtr>& card,
                        const std::vector<Logic::CardViewRef>& body);
    void PlayerCardPull(int32_t idPlayer, const VantelConsole::CardPtr& card);
    void PlayerCardSort(int32_t id);
    void PlayerCardShow(int32_t id, const std::vector<VantelConsole::CardPtr>& collectionsCard);
    void PlayerCurrentInfo(int32_t id, const std::vector<VantelConsole::CardPtr>& available);
    // Slides all but the `last` newest views into their slots and returns the next slot.
    Engine::Vector3 PlayerCardGroup(int32_t last);
    void SelectCard(int32_t idCard);
    void SelectReset();
    void SetPlayerName(int32_t idPlayer, const std::string& playerName);
    void PlayerReset();

    void BackOnResult(CardOrvia* upperButton, bool isMove, bool isSelect) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

    // ---- read access for the bank view and for tests
    // The hand in slot order (views that are gone are left out).
    std::vector<CardOrvia*> Hand() const;
    int IdSelector() const { return idSelector; }
    // Whether `card` is a card of this hand that the last turn of the seat dimmed.
    bool IsDimmed(const Engine::GameObject& card) const override;

    // Slot k of a hand of n cards on the line from a to b (local positions), for card width w.
    static Engine::Vector3 Slot(Engine::Vector3 a, Engine::Vector3 b, float w, int n, int k,
                                Engine::Vector3 directionVector);

private:
    void DefaultGroupCards(float speed);
    void SimpleGroupCard();
    void Prune();
    float SlotUnit() const;
    Engine::Vector3 LocalOf(const Engine::Ref<Engine::GameObject>& marker) const;
    Engine::Quaternion HandRotation() const;
    void PlayAddingSound() const;
    void Adopt(CardOrvia& view, const VantelConsole::CardPtr& card);
    Engine::Routine HighlightFade(bool value);

    std::vector<Engine::Ref<CardOrvia>> collection;
    std::vector<Engine::Ref<CardOrvia>> dimmed;  // the cards of `collection` the last turn dimmed
    int idSelector = 0;
};

}  // namespace VantelViews
