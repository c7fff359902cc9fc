#pragma once
// A table that answers like the views. The harness owns a game controller with
// every state registered, subscribes to its global events and answers each
// one the way the view that serves it would: the curtain returns its key after
// the fade, the deck builds card stand-ins and hands them out, the seats deal,
// pull and report, the layout lands cards, the bank counts and answers, timed
// waits answer after their delay. Time is a fake clock moved frame by frame.
//
// A scripted human presses buttons, menu buttons, cards and the table. Every
// input and every timed answer runs like an engine callback: a failure thrown
// inside it is logged (Failures()) and dropped, and the game stays where the
// failure left it. Answers given inside an event's delivery (the deck's pull,
// a zero-time fade) run inside that delivery, so their failures reach the
// raiser, as with the real views.
//
// Events are checked for the argument types the views' operations take; a
// wrong type is a failure at the raiser.
//
// Global state touched (reset by the constructor, restored by the
// destructor): MainSettings, GameTexts, AdsManager's bridge and clock, the
// shared random generator's seed.

#include "account/MemoryKeyValueStore.h"
#include "logic/Args.h"
#include "logic/DLogicEvent.h"
#include "logic/ICardView.h"
#include "logic/IGameClock.h"
#include "logic/IGameInitializer.h"
#include "logic/VantelController.h"
#include "model/Card.h"
#include "services/core/AdsManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace TableTest {

// A card on screen: what the deck makes and the hands and the layout hold.
class FakeCardView : public Logic::ICardView {
public:
    FakeCardView(int serial, std::string theme) : Serial(serial), Theme(std::move(theme)) {}

    std::shared_ptr<const VantelConsole::Card> GetCard() const override { return card; }
    int GetId() const override { return id; }

    // A hand takes the view for `value`: card and id together.
    void Assign(VantelConsole::CardPtr value) {
        card = value;
        id = card ? card->Id() : 0;
    }
    // A robot's hand hands the view over as the played card: the id stays.
    void SetCardOnly(VantelConsole::CardPtr value) { card = std::move(value); }

    const int Serial;         // order of creation since the last reset
    const std::string Theme;  // the card design it was made with
    bool FaceUp = false;
    bool Selected = false;
    float Dark = 1.0f;  // 1 playable, 0.7 dimmed

private:
    VantelConsole::CardPtr card;
    int id = 0;
};

using ViewPtr = std::shared_ptr<FakeCardView>;

// One global event as it was raised.
struct RaisedEvent {
    std::string Name;
    Logic::Args Args;
    double Time = 0;
};

// One write of a text key.
struct StoredText {
    std::string Key;
    std::string Value;
    double Time = 0;
};

// The memory store, remembering every text written (the turn hub's stores).
class RecordingStore : public VantelAccount::MemoryKeyValueStore {
public:
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<StoredText> TextWrites;
    std::function<double()> Now;
};

// One seat's hand view.
struct SeatView {
    int Id = 0;
    bool OpenCard = false;      // the human's own seat: face up, takes presses
    std::vector<ViewPtr> Hand;  // slot order
    std::string Name;
    bool Active = false;        // its turn (presses are taken only then)
    std::vector<int> Playable;  // ids shown bright on the active own seat
    bool Revealed = false;      // hand shown face up after a deal
    int Reversed = 0;           // dragged cards sent back
    int Label = 0;              // the credit counter
    std::vector<int> HandIds() const;
};

// A game in the middle of a deal, to be stored as "sync_game": rows front to
// back, hands by card id (the one seat without a hand takes every card left),
// the seat that moved last, credits and bank.
struct GameSetup {
    std::string variant = "seven";
    std::vector<std::vector<int>> rows = {{5}, {}, {}, {}};
    std::array<std::optional<std::vector<int>>, 4> hands;
    std::array<int, 4> credits{450, 450, 450, 450};
    int bank = 200;
    int bet = 50;
    int index = 3;
    int countRound = 1;
    std::array<std::string, 4> names{"Me", "Ann", "Ben", "Cid"};
};
// The saved-round string of `setup` (checked to read back as written).
std::string SyncString(const GameSetup& setup);

// The human's card input, as the hand would report it.
enum class CardGesture { Click, Drag, DragToTable, DoubleTap };

class Table : public Logic::Vantel::IGameInitializer {
public:
    static constexpr float FrameTime = 1.0f / 30.0f;
    static constexpr float FieldSpeed = 1.0f;   // a card's slide onto the table
    static constexpr float BankTime = 1.0f;     // the bank's counting and its answer
    static constexpr float HumanThink = 0.25f;  // the scripted human's reaction time

    explicit Table(std::uint32_t seed = 1);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // IGameInitializer
    VantelAccount::IKeyValueStore& Store() override { return store; }
    void Quit() override { ++quitCalls; }

    // Creates the controller (a second call makes a new one, as a restart of
    // the program does, over the same store), subscribes, runs Init and the
    // first frame.
    void Start();
    Logic::Vantel::VantelController& Controller() { return *controller; }
    // The name under which the active state is registered ("" for none).
    std::string ActiveName() const;
    Logic::ILogic* State(const std::string& name) const { return controller->Item(name); }
    template <class T>
    T& StateAs(const std::string& name) const {
        return dynamic_cast<T&>(*controller->Item(name));
    }

    // ---- time --------------------------------------------------------------
    double Now() const { return now; }
    // One frame: the frame time to the active state, then every answer due.
    void Frame(float dt = FrameTime);
    void RunFor(double seconds);
    // Frames until `done` holds (true) or `maxSeconds` pass (false). With
    // `autoplay` the human plays its turns (first playable card, in the
    // current input mode) and closes the deal's message after a short
    // reaction time. While nothing is due for a while, frames get longer
    // (up to the next answer), as a long frame would.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, bool autoplay = false);
    bool RunUntilState(const std::string& name, double maxSeconds, bool autoplay = false);
    // Answers still pending (waits, fades, slides, counts).
    size_t PendingAnswers() const { return timers.size(); }

    // ---- the human -------------------------------------------------------
    // ["button", name]: a button of the lobby, the selection screen, the table.
    void Press(const std::string& name);
    // The device's back key: ["button", "escape"].
    void BackKey() { Press("escape"); }
    // ["menu_button", name]: a button of the in-game menu (or the table's "menu").
    void PressMenu(const std::string& name);
    // A tap on the table background.
    void TapTable();
    // The message box's close button (while it is shown or sliding out).
    void CloseMessage();
    // The credits table's lobby button (only while it is shown).
    void PressCreditsLobby();
    // From the lobby: "new_game", then the variant, until the first turn of
    // the first deal has started. False when it did not get there.
    bool EnterGame(const std::string& variant);
    // Stores `setup` and `account` as the interrupted game.
    void StoreGame(const GameSetup& setup, const std::string& account = "0_450_0|7:0_0_0_0|9:0_0_0_0");
    // From the lobby: "new_game", until the resume state is active.
    bool EnterResumedGame();
    // Plays on (the human with the first playable card) until `name` is active.
    bool PlayUntilState(const std::string& name, double maxSeconds) { return RunUntilState(name, maxSeconds, true); }

    // A press and release of one of the own seat's cards, as the hand reports
    // it; nothing when the seat is not active or the card is not in the hand.
    // Returns whether the hand reported it.
    bool Gesture(int cardId, CardGesture gesture);
    // The raw report ["button", "card", view, isMove, isSelect].
    bool PressCard(int cardId, bool isMove, bool isSelect);
    // Plays `cardId` with the gesture of the current input mode.
    bool PlayCard(int cardId);
    // The human may play now: its turn, its hand active, a playable card shown.
    bool HumanCanPlay() const;

    // ---- what the views show ---------------------------------------------
    std::array<SeatView, 4> Seats;
    std::vector<ViewPtr> DeckViews;   // still in the deck, top first
    std::vector<ViewPtr> TableViews;  // on the layout
    int BankLabel = 0;
    std::optional<std::vector<int>> BankCredits;  // the bank view's stored credits
    float BackAlpha = 0;                          // the curtain's background layer (target of the last fade)
    float ForeAlpha = 1;                          // the foreground layer starts covered
    bool MenuShown = false;
    std::optional<bool> MusicLabel;  // the menus' music label
    bool LobbyShown = false;
    bool SelectShown = false;
    bool PlayAreaShown = false;
    int PlayAreaCode = 0;
    int FieldCount = 0;  // FieldInit
    int PlayersCount = 0;
    bool MessageShown = false;
    std::string MessageText;
    Logic::Value MessageCallback;  // none until a message names one
    bool GameOverShown = false;
    Logic::Args GameOverArgs;
    bool SettingsShown = false;
    bool RecordsShown = false;
    bool RulesShown = false;
    bool TopScoreShown = false;
    int DeckInits = 0;
    int DeckSyncs = 0;
    int Resets = 0;
    int CardPresses = 0;  // card presses the hand reported

    // Views the deck made since the last reset (they die at the next one).
    const std::vector<ViewPtr>& AllViews() const { return allViews; }
    ViewPtr FindHandView(int seat, int cardId) const;

    // ---- what happened ---------------------------------------------------
    const std::vector<RaisedEvent>& Events() const { return events; }
    size_t Mark() const { return events.size(); }
    std::vector<std::string> NamesSince(size_t mark) const;
    // The events of that name since `mark`.
    std::vector<RaisedEvent> Since(size_t mark, const std::string& name) const;
    int Count(const std::string& name, size_t mark = 0) const;
    const std::vector<std::string>& Failures() const { return failures; }
    void ClearFailures() { failures.clear(); }
    int QuitCalls() const { return quitCalls; }

    RecordingStore& Stored() { return store; }
    // Every non-empty "sync_game" written, in order (one per completed turn).
    std::vector<std::string> StoredGames() const;
    RecordingAdsBridge& Ads() { return ads; }
    Logic::ManualClock& Clock() { return clock; }

    // Checks that the views agree with the model: every seat's hand views
    // match its hand (ids on the own seat, counts elsewhere) and the table's
    // views match the layout. Empty when they agree, else what differs.
    std::string CheckViewsMatchModel() const;

private:
    struct Timer {
        double Due = 0;
        std::uint64_t Seq = 0;
        std::string Label;
        std::function<void()> Fn;
    };

    void OnEvent(Logic::LogicEventArgs& record);
    void Serve(const std::string& name, const Logic::Args& args);
    // Hands `args` to the active state, as an assigner does.
    void Send(const Logic::Args& args);
    void After(double seconds, std::string label, std::function<void()> fn);
    void Guarded(const std::string& label, const std::function<void()>& fn);
    void Curtain(const Logic::Args& args, float& layer);
    void Bank(const Logic::Args& args);
    void BankChange(int value);
    void ResetViews();
    // The human acts when it is its turn; true when it did something.
    bool AutoPlay();
    ViewPtr MakeView(const std::string& theme);
    SeatView& Seat(int id);

    RecordingStore store;
    Logic::ManualClock clock;
    RecordingAdsBridge ads;
    std::unique_ptr<Logic::Vantel::VantelController> controller;
    Logic::DLogicEvent::Subscription subscription;
    std::vector<RaisedEvent> events;
    std::vector<std::string> failures;
    std::vector<Timer> timers;
    std::uint64_t nextSeq = 0;
    double now = 0;
    std::vector<ViewPtr> allViews;
    int nextSerial = 0;
    std::mt19937 viewRandom{12345};
    int quitCalls = 0;
    double humanTurnSince = -1;
    double messageHiddenAt = -1;
};

// The sequence of stored games obeys the turn rules: within a deal each store
// follows exactly one move of the seat after the previous mover (the first
// card's holder first), that move being one card from its hand onto the
// table or one pass paid into the bank. A store repeating the one before (a
// resumed game stored again) is no move; a game stored at its start, before
// its first deal, begins a new sequence. Empty when it holds, else the first
// break.
std::string CheckTurnSequence(const std::vector<std::string>& storedGames);

}  // namespace TableTest
