/*
 * Stands in for the table, the screens and the human, so that the game states can be played
 * without an engine. Start makes the controller and subscribes OnEvent, which records each event
 * and hands it to Serve; Serve updates the fake views and answers at once through Send or later
 * through After. Time is simulated: Frame moves it on, updates the controller and then runs the
 * answers that are due, so nothing happens between calls. Exceptions inside Guarded become entries
 * in `failures`, which a test has to look at itself. The functions at the end write stored games
 * and compare views and stored games with the model.
 */
#include "tests/states/Harness.h"

#include "logic/TimingRandom.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "logic/Errors.h"
#include "model/PlayerCollection.h"
#include "model/Utils.h"
#include "model/VantelManager.h"
#include "services/core/GameTexts.h"
#include "states/VantelStates.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace TableTest {

using Logic::ArgBool;
using Logic::ArgCardViews;
using Logic::ArgFloat;
using Logic::ArgInt;
using Logic::ArgIs;
using Logic::ArgList;
using Logic::Args;
using Logic::ArgString;
using Logic::CardViewRef;
using VantelConsole::Card;
using VantelConsole::CardPtr;

namespace {

// Inside Guarded the exception becomes a failure entry and the run goes on; elsewhere, as in
// SyncString, it reaches the caller.
void Require(bool condition, const std::string& message) {
    if (!condition) throw std::runtime_error("[table] " + message);
}

// The list of cards at `index`; every element must be a Card.
std::vector<CardPtr> CardsAt(const Args& args, size_t index) { return Logic::ArgObjects<const Card>(args, index); }

CardViewRef Ref(const ViewPtr& view) { return CardViewRef(std::static_pointer_cast<Logic::ICardView>(view)); }

// The harness's own view behind a reference; a failure when it is gone.
ViewPtr Own(const CardViewRef& ref) {
    auto view = std::dynamic_pointer_cast<FakeCardView>(ref.Get());
    Require(view != nullptr, "a card view that the deck did not make");
    return view;
}

}  // namespace

// The write is done first and then logged with the simulated time, or with 0 while no clock is
// set. Empty values are logged too.
void RecordingStore::SetString(const std::string& key, const std::string& value) {
    VantelAccount::MemoryKeyValueStore::SetString(key, value);
    TextWrites.push_back({key, value, Now ? Now() : 0.0});
}

std::vector<int> SeatView::HandIds() const {
    std::vector<int> ids;
    for (const auto& view : Hand) ids.push_back(view->GetId());
    return ids;
}

// Settings, texts and the ads manager are shared by the whole process, so only one Table may be
// alive at a time, and each starts from a reset state.
Table::Table(std::uint32_t seed) {
    store.Now = [this] { return now; };
    for (int i = 0; i < 4; ++i) {
        Seats[static_cast<size_t>(i)].Id = i;
        // Seat 0 is the human's and the only one whose cards lie open; the pull, the turn info and
        // the final check treat it differently for that reason.
        Seats[static_cast<size_t>(i)].OpenCard = i == 0;
    }
    VantelAccount::MainSettings::Reset();
    GameTexts::Clear();
    GameTexts::textPlayersName = "Ann,Ben,Cid,Dora;Eve,Finn,Gus,Hal";
    GameTexts::textPlayerWin = "{0} won the deal of {1}";
    GameTexts::textYouWinDeal = "You won the deal of {1}";
    GameTexts::textRules = "Lay the cards in rows.";
    GameTexts::textMusicOn = "Music on";
    GameTexts::textMusicOff = "Music off";
    AdsManager::SetBridge(&ads);
    AdsManager::SetClock(&clock);
    // The bridge and the clock are in place before the reset, so an instance made afterwards works
    // with the fakes.
    AdsManager::ResetInstance();
    // Both random sources get the same seed, so a run can be repeated by its number.
    Utils::Seed(seed);
    Logic::SeedTiming(seed);
}

Table::~Table() {
    // Disconnected first, so that events raised while the controller goes away do not reach
    // OnEvent. The shared services are taken down after the controller, which may still use them.
    subscription.Disconnect();
    controller.reset();
    AdsManager::ResetInstance();
    AdsManager::SetBridge(nullptr);
    AdsManager::SetClock(nullptr);
    VantelAccount::MainSettings::Reset();
    GameTexts::Clear();
}

// Can be called again to act out a restart: the store, the simulated time and the recorded events
// stay, while the controller and the views are new.
void Table::Start() {
    subscription.Disconnect();
    // Answers still owed to the former controller must not reach the new one.
    timers.clear();
    ResetViews();
    controller = Logic::Vantel::MakeVantelController(this);
    // Subscribed before Init, so that events raised during Init are recorded and answered.
    subscription =
        controller->ConnectOnGlobalEvent([this](const void*, Logic::LogicEventArgs& record) { OnEvent(record); });
    Guarded("Init", [this] { controller->Init(); });
    Frame();
}

// Gives an empty name when there is no controller or no active state, and "?" when the active
// state is not among the listed ones.
std::string Table::ActiveName() const {
    Logic::ILogic* active = controller ? controller->Active() : nullptr;
    if (active == nullptr) return "";
    for (const auto& [name, logic] : controller->Enumerate()) {
        if (logic == active) return name;
    }
    return "?";
}

// ---- time ------------------------------------------------------------------

void Table::After(double seconds, std::string label, std::function<void()> fn) {
    // The due time is absolute. The running number keeps answers with the same due time in the
    // order they were asked for.
    timers.push_back({now + seconds, nextSeq++, std::move(label), std::move(fn)});
}

// The label says which action failed. Whatever the action had left to do is skipped, but the
// caller goes on.
void Table::Guarded(const std::string& label, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        failures.push_back(label + ": " + e.what());
    }
}

// Time and clock move before the update, so a wait asked for during this frame is counted from the
// frame's end.
void Table::Frame(float dt) {
    now += dt;
    clock.Set(static_cast<float>(now));
    Guarded("frame", [this, dt] { controller->OnUpdate(dt, {}); });
    // Every answer due by the end of this frame, earliest first; answers that
    // fall due meanwhile run in the same frame.
    while (true) {
        // The earliest due time wins, then the lower number: of two answers due at 1.0 with
        // numbers 5 and 3, number 3 runs first.
        auto due = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
            return a.Due < b.Due || (a.Due == b.Due && a.Seq < b.Seq);
        });
        // The small margin absorbs the rounding that builds up when frame times are added.
        if (due == timers.end() || due->Due > now + 1e-9) break;
        // Taken out of the list before it runs, because its function may add timers or clear them,
        // which would make `due` invalid.
        Timer timer = std::move(*due);
        timers.erase(due);
        Guarded(timer.Label, timer.Fn);
    }
}

// The last frame is cut to what is left, so the run ends at the asked time; zero seconds runs no
// frame.
void Table::RunFor(double seconds) {
    const double end = now + seconds;
    while (now + 1e-9 < end) Frame(static_cast<float>(std::min<double>(FrameTime, end - now)));
}

// Returns true once the condition holds and false when the simulated seconds are used up. After an
// automatic move the condition is tested again before any time passes.
bool Table::RunUntil(const std::function<bool()>& done, double maxSeconds, bool autoplay) {
    const double end = now + maxSeconds;
    while (!done()) {
        if (now >= end) return false;
        if (autoplay && AutoPlay()) continue;
        if (done()) break;
        // Nothing to do before the next answer: one long frame up to it.
        double step = FrameTime;
        // No long step while the human has something to do, since AutoPlay measures its thinking
        // time between frames.
        if (!timers.empty() && !(autoplay && (HumanCanPlay() || MessageShown || GameOverShown))) {
            double next = timers.front().Due;
            for (const Timer& timer : timers) next = std::min(next, timer.Due);
            // A wait of 2.5 s goes in steps of 1.0, 1.0 and 0.5, given a FrameTime below that; an
            // answer already due still takes one normal frame.
            step = std::clamp(next - now, static_cast<double>(FrameTime), 1.0);
        }
        Frame(static_cast<float>(step));
    }
    return true;
}

bool Table::RunUntilState(const std::string& name, double maxSeconds, bool autoplay) {
    return RunUntil([this, &name] { return ActiveName() == name; }, maxSeconds, autoplay);
}

// Returns true only when it acted. It acts on the human's turn with a playable card, or on a
// message shown in "tournament_over", and in both cases only after HumanThink seconds.
bool Table::AutoPlay() {
    const bool message = MessageShown && ActiveName() == "tournament_over";
    if (!HumanCanPlay() && !message) {
        humanTurnSince = -1;
        return false;
    }
    // Thinking starts at the first call that finds something to do; -1 means that no wait is
    // running.
    if (humanTurnSince < 0) humanTurnSince = now;
    if (now - humanTurnSince < HumanThink) return false;
    // Cleared before acting, so the next turn waits its full time again.
    humanTurnSince = -1;
    if (message) {
        CloseMessage();
        return true;
    }
    const SeatView& own = Seats[0];
    // Takes the first playable card in hand order, which keeps the choice the same in every run
    // with the same hand.
    for (const auto& view : own.Hand) {
        if (std::find(own.Playable.begin(), own.Playable.end(), view->GetId()) != own.Playable.end()) {
            PlayCard(view->GetId());
            return true;
        }
    }
    // Reached when none of the playable ids is in the hand; the caller then lets a frame pass.
    return false;
}

// ---- the human ---------------------------------------------------------------

bool Table::EnterGame(const std::string& variant) {
    if (!controller) Start();
    if (!RunUntilState("lobby", 5)) return false;
    Press("new_game");
    // Waits for the screen as well as the state, so the press comes when the choice is on show.
    if (!RunUntil([this] { return ActiveName() == "select_game" && SelectShown; }, 5)) return false;
    Press(variant);
    // Either turn state counts as entered, since the first move may fall to a rival.
    return RunUntil([this] { return ActiveName() == "player_run" || ActiveName() == "rival_run"; }, 30);
}

// Without an active state the input is dropped silently. Exceptions pass through, so the human's
// actions wrap this call in Guarded.
void Table::Send(const Args& args) {
    if (controller && controller->Active() != nullptr) controller->Do(args);
}

void Table::Press(const std::string& name) {
    Guarded("press " + name, [&] { Send({"button", name}); });
}

void Table::PressMenu(const std::string& name) {
    Guarded("menu " + name, [&] { Send({"menu_button", name}); });
}

void Table::TapTable() {
    Guarded("table tap", [&] { Send({"end_field_click"}); });
}

// A message hidden at 12.0 can still be closed until just before 13.0. A close at any other time
// is recorded as a failure of the test's script.
void Table::CloseMessage() {
    // The box takes a second to slide out; its button can be hit meanwhile.
    if (!MessageShown && !(messageHiddenAt >= 0 && now - messageHiddenAt < 1.0)) {
        failures.push_back("close: no message is shown");
        return;
    }
    Guarded("message close", [&] {
        // Hands back the callback that came with the message, which may be an empty value.
        Send({"end_message_close", MessageCallback});
        // Shares one guard with the line above, so it is skipped when the state throws on the
        // close.
        AdsManager::Instance().OnShowInterstitial();
    });
}

// Pressing without the table on show is a failure of the script, not an input the state has to
// handle.
void Table::PressCreditsLobby() {
    if (!GameOverShown) {
        failures.push_back("credits lobby: the credits table is not shown");
        return;
    }
    Guarded("credits lobby", [&] { Send({"end_in_lobby", Args{}}); });
}

// The seat must be 0 to 3, as it is not checked here; a card that is not in the hand gives null.
ViewPtr Table::FindHandView(int seat, int cardId) const {
    for (const auto& view : Seats[static_cast<size_t>(seat)].Hand) {
        if (view->GetId() == cardId) return view;
    }
    return nullptr;
}

// True means that the press was sent, not that the card was accepted. Whether the card is playable
// is not checked, so a test can also try a card the rules refuse.
bool Table::PressCard(int cardId, bool isMove, bool isSelect) {
    const SeatView& own = Seats[0];
    const ViewPtr view = FindHandView(0, cardId);
    if (!own.Active || !view) return false;
    // Counts the presses that were sent; a refused one has already returned.
    ++CardPresses;
    Guarded("card " + std::to_string(cardId), [&] { Send({"button", "card", Ref(view), isMove, isSelect}); });
    return true;
}

bool Table::Gesture(int cardId, CardGesture gesture) {
    switch (gesture) {
        case CardGesture::Click:
        case CardGesture::DoubleTap: return PressCard(cardId, false, false);
        case CardGesture::Drag:
            // Only the move mode lets a card follow the finger.
            return PressCard(cardId, VantelAccount::MainSettings::CardMoves(), false);
        case CardGesture::DragToTable:
            // In move mode both flags are true; otherwise both are false and the state receives
            // the same input as for a click.
            return PressCard(cardId, VantelAccount::MainSettings::CardMoves(),
                             VantelAccount::MainSettings::CardMoves());
    }
    return false;
}

// Chooses the gesture by the current setting, the move mode going before the double click. In the
// double-click mode a tap on the table has to follow the card.
bool Table::PlayCard(int cardId) {
    if (VantelAccount::MainSettings::CardMoves()) return Gesture(cardId, CardGesture::DragToTable);
    if (VantelAccount::MainSettings::CardDoubleClick()) {
        if (!Gesture(cardId, CardGesture::DoubleTap)) return false;
        TapTable();
        return true;
    }
    return Gesture(cardId, CardGesture::Click);
}

// Active is needed as well: Playable keeps its cards from the last own turn while a rival is on
// the move.
bool Table::HumanCanPlay() const {
    return ActiveName() == "player_run" && Seats[0].Active && !Seats[0].Playable.empty();
}

// ---- the views ---------------------------------------------------------------

SeatView& Table::Seat(int id) {
    // Ids that come with events are checked here, so a wrong one gives a clear message instead of
    // an access outside the array.
    Require(id >= 0 && id < 4, "no seat view with id " + std::to_string(id));
    return Seats[static_cast<size_t>(id)];
}

ViewPtr Table::MakeView(const std::string& theme) {
    auto view = std::make_shared<FakeCardView>(nextSerial++, theme);
    // This list keeps the view alive after it has left the deck, a hand or the table; the
    // controller is given references only.
    allViews.push_back(view);
    return view;
}

void Table::ResetViews() {
    ++Resets;
    // Clears what lies in the deck, on the table and in the hands. Credits, bank, messages and
    // screens stay as they are.
    DeckViews.clear();
    TableViews.clear();
    for (auto& seat : Seats) {
        seat.Hand.clear();
        seat.Name.clear();
        seat.Playable.clear();
        seat.Revealed = false;
    }
    // The deck destroys every view it made: references to them expire.
    allViews.clear();
    nextSerial = 0;
}

void Table::OnEvent(Logic::LogicEventArgs& record) {
    // Recorded before it is served, so events raised by an immediate answer follow their cause in
    // the list.
    events.push_back({record.EventName(), record.Args(), now});
    Serve(record.EventName(), record.Args());
}

// Takes the target alpha, the time in seconds and an optional name for the answer. The layer has
// its final value at once, even when the answer comes later.
void Table::Curtain(const Args& args, float& layer) {
    const float alpha = ArgFloat(args, 0);
    const float seconds = ArgFloat(args, 1);
    const std::string key = args.size() >= 3 ? ArgString(args, 2) : std::string();
    Require(seconds >= 0, "a fade with a negative time");
    layer = alpha;
    // With no time to wait, the answer is sent before the raising call returns, so the state must
    // be ready for it by then.
    if (seconds <= 0) {
        Send({key});
    } else {
        After(seconds, "curtain " + key, [this, key] { Send({key}); });
    }
}

// The label changes at once, and the answer follows after BankTime.
void Table::BankChange(int value) {
    BankLabel = value;
    After(BankTime, "bank", [this] { Send({"end_bank_change"}); });
}

// Understands "reset", "sync" and "set"; other commands, or a first argument that is not text, are
// ignored. A sync changes the labels silently, while a set is answered.
void Table::Bank(const Args& args) {
    if (!ArgIs<std::string>(args, 0)) return;
    const std::string& command = ArgString(args, 0);
    if (command == "reset") {
        for (auto& seat : Seats) seat.Label = 0;
        BankLabel = 0;
        return;
    }
    if (command != "sync" && command != "set") return;
    if (ArgIs<int32_t>(args, 1)) {
        if (command == "sync") {
            // A single number stands for all seats: {"sync", 100, 0} shows 100 at each of the four
            // and 0 in the bank.
            for (auto& seat : Seats) seat.Label = ArgInt(args, 1);
            BankLabel = ArgInt(args, 2);
        } else {
            // {"set", 2, 95, 15} shows 95 at seat 2 and 15 in the bank. It is accepted only after
            // an array form has given the seats' credits.
            const int seat = ArgInt(args, 1);
            const int credit = ArgInt(args, 2);
            const int bank = ArgInt(args, 3);
            Require(BankCredits.has_value() && seat >= 0 && seat < static_cast<int>(BankCredits->size()),
                    "a one-seat bank change before the seats' credits were given");
            Seat(seat).Label = credit;
            BankChange(bank);
        }
    } else if (ArgIs<Args>(args, 1)) {
        const std::vector<int32_t> credits = Logic::ArgInts(args, 1);
        Require(credits.size() >= 4, "a credits array shorter than the seats");
        // The first four values go to the labels; the whole array is kept, which opens the way for
        // the one-seat form.
        for (size_t i = 0; i < 4; ++i) Seats[i].Label = credits[i];
        BankCredits = std::vector<int>(credits.begin(), credits.end());
        if (command == "sync") {
            BankLabel = ArgInt(args, 2);
        } else {
            BankChange(ArgInt(args, 2));
        }
    }
}

// Answers in the same call or through After, as the view in question would. A name that is not
// handled has no effect here but is still in the recorded events.
void Table::Serve(const std::string& name, const Args& args) {
    // ---- curtain, timed waits
    if (name == "on_curtain_back_set") return Curtain(args, BackAlpha);
    if (name == "on_curtain_fore_set") return Curtain(args, ForeAlpha);
    if (name == "on_curtain_fast_show") {
        // The fast forms move both layers together and send no answer.
        BackAlpha = ForeAlpha = 1;
        return;
    }
    if (name == "on_curtain_fast_hide") {
        BackAlpha = ForeAlpha = 0;
        return;
    }
    if (name == "on_wait_pause") {
        const float seconds = ArgFloat(args, 0);
        const std::string callback = args.size() > 1 ? ArgString(args, 1) : std::string("end_wait_pause");
        // The answer carries the waited time after its name.
        After(seconds, "wait " + callback, [this, callback, seconds] { Send({callback, seconds}); });
        return;
    }
    if (name == "on_wait_frame") {
        const int frames = ArgInt(args, 0);
        const std::string callback = args.size() > 1 ? ArgString(args, 1) : std::string("end_wait_frame");
        // Zero or fewer frames are answered within the same call.
        if (frames <= 0) {
            Send({callback, frames});
        } else {
            // Falls due just before the end of the last frame, so rounding cannot push it one
            // frame further: two frames wait until 2 * FrameTime - 0.000001.
            After(frames * static_cast<double>(FrameTime) - 1e-6, "frames " + callback, [this, callback, frames] {
                Send({callback, frames});
            });
        }
        return;
    }

    // ---- every table view clears itself
    if (name == "on_reset") {
        ResetViews();
        return;
    }

    // ---- deck
    if (name == "on_deck_init") {
        const int count = ArgInt(args, 0);
        const std::string theme = ArgString(args, 1);
        Require(count >= 0, "a deck of a negative size");
        ++DeckInits;
        // Added at the front, so after a reset three views lie as 2, 1, 0, and the one made last
        // is pulled first.
        for (int i = 0; i < count; ++i) DeckViews.insert(DeckViews.begin(), MakeView(theme));
        // One view per frame, then a second before the deck reports.
        After(count * static_cast<double>(FrameTime) + 1.0, "deck init", [this] { Send({"end_deck_init"}); });
        return;
    }
    if (name == "on_deck_sync") {
        const int count = ArgInt(args, 0);
        const std::string theme = ArgString(args, 1);
        ++DeckSyncs;
        // Added at the back, so after a reset three views lie as 0, 1, 2. A sync has no animation
        // and is answered at once.
        for (int i = 0; i < count; ++i) DeckViews.push_back(MakeView(theme));
        Send({"end_deck_sync"});
        return;
    }
    if (name == "on_deck_pull") {
        const int length = ArgInt(args, 0);
        Require(
            length >= 0 && static_cast<size_t>(length) <= DeckViews.size(),
            "the deck holds " + std::to_string(DeckViews.size()) + " views, " + std::to_string(length) + " asked for");
        std::vector<CardViewRef> taken;
        for (int i = 0; i < length; ++i) taken.push_back(Ref(DeckViews[static_cast<size_t>(i)]));
        // The views leave the deck before the answer goes out, so a further pull made during the
        // answer gets the next ones. The references stay good because allViews holds the views.
        DeckViews.erase(DeckViews.begin(), DeckViews.begin() + length);
        Send({"end_deck_pull", Logic::ListOf(taken)});
        return;
    }

    // ---- layout
    if (name == "on_field_init") {
        FieldCount = ArgInt(args, 0);
        return;
    }
    if (name == "on_game_start") {
        PlayAreaCode = ArgInt(args, 0);
        PlayAreaShown = true;
        return;
    }
    if (name == "on_game_end") {
        PlayAreaShown = false;
        return;
    }
    if (name == "on_field_add") {
        const CardPtr card = Logic::ArgObject<const Card>(args, 0);
        const ViewPtr view = Own(Logic::ArgCardView(args, 1));
        // A rival's view gets its card in on_player_pull, so that event has to come before this
        // one.
        Require(view->GetCard() && view->GetCard()->Id() == card->Id(),
                "the view laid on the table stands for another card than " + card->ToString());
        view->FaceUp = true;
        TableViews.push_back(view);
        // One frame, then the slide onto the table.
        After(FrameTime + FieldSpeed, "field add", [this] { Send({"end_field_add"}); });
        return;
    }
    // The rows are nested but the views come as one flat list, used in row order: rows of 2 and 3
    // cards take views 0 to 1 and 2 to 4. Views left over are not placed.
    if (name == "on_field_sync") {
        const Args& rows = ArgList(args, 0);
        std::vector<CardViewRef> views = ArgCardViews(args, 1);
        size_t next = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            for (const CardPtr& card : Logic::ArgObjects<const Card>(rows, r)) {
                Require(next < views.size(), "fewer views than cards on the table");
                const ViewPtr view = Own(views[next++]);
                view->Assign(card);
                view->FaceUp = true;
                TableViews.push_back(view);
            }
        }
        return;
    }

    // ---- seats
    if (name == "on_player_name") {
        Seat(ArgInt(args, 0)).Name = ArgString(args, 1);
        return;
    }
    if (name == "on_player_init") {
        const int id = ArgInt(args, 0);
        const std::vector<CardPtr> cards = CardsAt(args, 1);
        const std::vector<CardViewRef> views = ArgCardViews(args, 2);
        const float timeout = ArgFloat(args, 3);
        // Called for its check alone, so that a wrong id fails here and not later inside a timer.
        Seat(id);
        Require(cards.size() == views.size(),
                "a deal of " + std::to_string(cards.size()) + " cards with " + std::to_string(views.size()) + " views");
        for (size_t i = 0; i < views.size(); ++i) {
            const bool last = i + 1 == views.size();
            const CardViewRef ref = views[i];
            const CardPtr card = cards[i];
            // Cards follow each other by 0.1 s: with a timeout of 0.2, three cards come at 0.2,
            // 0.3 and 0.4. A deal of no cards starts no timer and gets no answer. The reference is
            // kept rather than the view, so a reset in between can be noticed.
            After(timeout + 0.1 * static_cast<double>(i), "deal", [this, id, ref, card, last] {
                const ViewPtr view = std::dynamic_pointer_cast<FakeCardView>(ref.Lock());
                // Sent as the last card starts, before it is in the hand and half a second before
                // its own push answer. It goes out even when the view is gone.
                if (last) Send({"end_player_init", id});
                if (!view) return;  // destroyed by a reset meanwhile
                view->Assign(card);
                SeatView& seat = Seat(id);
                seat.Hand.push_back(view);
                // Each card reports by itself: the three above at 0.7, 0.8 and 0.9, unless a reset
                // has destroyed the view.
                After(0.5, "push", [this, ref, card] {
                    if (!ref.Expired()) Send({"end_player_push", card, ref});
                });
                view->FaceUp = seat.OpenCard;
            });
        }
        return;
    }
    if (name == "on_player_sync") {
        const int id = ArgInt(args, 0);
        const std::vector<CardPtr> cards = CardsAt(args, 1);
        const std::vector<CardViewRef> views = ArgCardViews(args, 2);
        SeatView& seat = Seat(id);
        // Cards beyond the number of views are left without one; a view without a card would have
        // nothing to show.
        Require(cards.size() >= views.size(), "more views than cards for seat " + std::to_string(id));
        for (size_t i = 0; i < views.size(); ++i) {
            const ViewPtr view = Own(views[i]);
            view->Assign(cards[i]);
            view->FaceUp = seat.OpenCard;
            seat.Hand.push_back(view);
        }
        // A restored hand is sorted by card id here, without waiting for on_player_sort.
        if (seat.Hand.size() >= 2) {
            std::stable_sort(seat.Hand.begin(), seat.Hand.end(),
                             [](const ViewPtr& a, const ViewPtr& b) { return a->GetId() < b->GetId(); });
        }
        return;
    }
    if (name == "on_player_sort") {
        SeatView& seat = Seat(ArgInt(args, 0));
        std::stable_sort(seat.Hand.begin(), seat.Hand.end(),
                         [](const ViewPtr& a, const ViewPtr& b) { return a->GetId() < b->GetId(); });
        return;
    }
    if (name == "on_player_pull") {
        const int id = ArgInt(args, 0);
        const CardPtr card = Logic::ArgObject<const Card>(args, 1);
        SeatView& seat = Seat(id);
        ViewPtr view;
        if (seat.OpenCard) {
            // The open hand shows real cards, so the view of exactly this card has to go.
            auto it = std::find_if(seat.Hand.begin(), seat.Hand.end(),
                                   [&](const ViewPtr& v) { return v->GetId() == card->Id(); });
            if (it == seat.Hand.end()) return;  // the own seat pulls nothing it does not hold
            view = *it;
        } else {
            Require(!seat.Hand.empty(), "a pull from the empty hand of seat " + std::to_string(id));
            // A rival's cards lie face down, so any view can stand for the played card; the next
            // step gives it the right one.
            std::uniform_int_distribution<size_t> pick(0, seat.Hand.size() - 1);
            view = seat.Hand[pick(viewRandom)];
        }
        // Afterwards a closed hand's views need not name the cards the rival really holds, which
        // is why CheckViewsMatchModel compares only their number.
        view->SetCardOnly(card);
        // The result goes out before the view leaves the hand.
        Send({"end_player_pull", card, Ref(view)});
        seat.Hand.erase(std::find(seat.Hand.begin(), seat.Hand.end(), view));
        return;
    }
    if (name == "on_player_info") {
        const int id = ArgInt(args, 0);
        const std::vector<CardPtr> available = CardsAt(args, 1);
        for (auto& seat : Seats) {
            // At most one seat is active; an id that fits none makes all of them inactive.
            seat.Active = seat.Id == id;
            if (seat.Active && seat.OpenCard) {
                // Only the open seat gets a new list of playable cards. Its other cards are dimmed
                // to 0.7.
                seat.Playable.clear();
                for (const auto& card : available) seat.Playable.push_back(card->Id());
                for (const auto& view : seat.Hand) {
                    const bool bright =
                        std::find(seat.Playable.begin(), seat.Playable.end(), view->GetId()) != seat.Playable.end();
                    view->Dark = bright ? 1.0f : 0.7f;
                }
            }
        }
        return;
    }
    if (name == "on_player_show") {
        SeatView& seat = Seat(ArgInt(args, 0));
        const std::vector<CardPtr> cards = CardsAt(args, 1);
        Require(cards.size() <= seat.Hand.size(), "more cards to show than views in the hand");
        // Turns over as many views as there are cards, counted from the start of the hand, without
        // matching the two.
        for (size_t i = 0; i < cards.size(); ++i) seat.Hand[i]->FaceUp = true;
        seat.Revealed = true;
        return;
    }
    if (name == "on_select_bone") {
        const int id = ArgInt(args, 0);
        // Selecting one card clears the others; an id that is not in the hand clears them all.
        for (const auto& view : Seats[0].Hand) view->Selected = view->GetId() == id;
        return;
    }
    if (name == "on_select_reset") {
        for (const auto& view : Seats[0].Hand) view->Selected = false;
        return;
    }
    if (name == "on_player_reverse_card") {
        // Called for its check alone: the view must be alive and come from this deck.
        Own(Logic::ArgCardView(args, 0));
        ++Seats[0].Reversed;
        return;
    }

    // ---- bank, seats arrangement
    if (name == "on_bank") return Bank(args);
    if (name == "on_players_count") {
        PlayersCount = ArgInt(args, 0);
        return;
    }

    // ---- messages, menu, credits table
    if (name == "on_message_show") {
        MessageShown = true;
        if (ArgIs<std::string>(args, 0)) MessageText = ArgString(args, 0);
        // With a single argument the former callback stays; a second argument that is not text
        // makes it empty.
        if (args.size() >= 2) MessageCallback = ArgIs<std::string>(args, 1) ? args[1] : Logic::Value();
        return;
    }
    if (name == "on_message_hide") {
        // The time is noted only when a message was really on show, so hiding twice does not
        // lengthen the second in which it can still be closed.
        if (MessageShown) messageHiddenAt = now;
        MessageShown = false;
        return;
    }
    if (name == "on_game_menu_show") {
        MenuShown = true;
        // Opening the menu reads the setting; while it is open, the label follows the value in
        // on_game_menu_music.
        MusicLabel = VantelAccount::MainSettings::Music();
        return;
    }
    if (name == "on_game_menu_hide") {
        MenuShown = false;
        return;
    }
    if (name == "on_game_menu_music") {
        MusicLabel = ArgBool(args, 0);
        return;
    }
    if (name == "on_game_over_show") {
        // The results are not used: these reads only put the arguments through their accessors
        // before the whole list is kept.
        Logic::ArgObject<VantelConsole::PlayerCollection>(args, 0);
        ArgInt(args, 1);
        ArgBool(args, 2);
        ArgInt(args, 3);
        GameOverShown = true;
        GameOverArgs = args;
        return;
    }
    if (name == "on_game_over_hide") {
        GameOverShown = false;
        return;
    }

    // ---- menu screens
    if (name == "on_lobby_show") LobbyShown = true;
    // The tests in this group do not return, as a name can match only one of them.
    if (name == "on_lobby_hide") LobbyShown = false;
    if (name == "on_select_show") SelectShown = true;
    if (name == "on_select_hide") SelectShown = false;
    if (name == "on_settings_show") SettingsShown = true;
    if (name == "on_settings_hide") SettingsShown = false;
    if (name == "on_records_show") RecordsShown = true;
    if (name == "on_records_hide") RecordsShown = false;
    if (name == "on_rules_show") {
        ArgString(args, 0);
        RulesShown = true;
    }
    if (name == "on_rules_hide") RulesShown = false;
    if (name == "on_top_score_show") TopScoreShown = true;
    if (name == "on_top_score_hide") TopScoreShown = false;
    if (name == "on_records_edit_show") ArgString(args, 0);
    if (name == "on_records_local") ArgBool(args, 0);
}

// ---- what happened -----------------------------------------------------------

std::vector<std::string> Table::NamesSince(size_t mark) const {
    // The mark is a position in the events, taken as their number at an earlier moment. A mark at
    // the end gives an empty list.
    std::vector<std::string> names;
    for (size_t i = mark; i < events.size(); ++i) names.push_back(events[i].Name);
    return names;
}

std::vector<RaisedEvent> Table::Since(size_t mark, const std::string& name) const {
    std::vector<RaisedEvent> found;
    for (size_t i = mark; i < events.size(); ++i) {
        if (events[i].Name == name) found.push_back(events[i]);
    }
    return found;
}

int Table::Count(const std::string& name, size_t mark) const { return static_cast<int>(Since(mark, name).size()); }

std::vector<std::string> Table::StoredGames() const {
    std::vector<std::string> games;
    for (const auto& write : store.TextWrites) {
        // Writes of an empty text hold no game and are left out, so the rest can go to
        // CheckTurnSequence in the order written.
        if (write.Key == StoreKeys::SyncGame && !write.Value.empty()) games.push_back(write.Value);
    }
    return games;
}

// An empty result means that views and model agree. Problems are collected instead of stopping at
// the first, so one call shows all the seats that differ.
std::string Table::CheckViewsMatchModel() const {
    const auto& manager = controller->Manager();
    if (!manager) return "no round engine";
    std::ostringstream out;
    for (const auto& player : manager->Players()) {
        const SeatView& seat = Seats[static_cast<size_t>(player.Id())];
        if (static_cast<int>(seat.Hand.size()) != player.Count()) {
            out << "seat " << player.Id() << " shows " << seat.Hand.size() << " cards, holds " << player.Count()
                << "; ";
            // With different numbers a comparison of the cards would only repeat the same problem.
            continue;
        }
        if (seat.OpenCard) {
            std::vector<int> shown = seat.HandIds();
            std::vector<int> held;
            for (const auto& card : player.Collection()) held.push_back(card->Id());
            // Both sides are sorted, since the order on screen may differ from the model's.
            std::sort(shown.begin(), shown.end());
            std::sort(held.begin(), held.end());
            if (shown != held) out << "seat " << player.Id() << " shows other cards than it holds; ";
        }
    }
    std::vector<int> onTable;
    // A view without a card counts as -1, which equals no card id and so shows up as a difference.
    for (const auto& view : TableViews) onTable.push_back(view->GetCard() ? view->GetCard()->Id() : -1);
    std::vector<int> laid;
    // The rows are joined into one list: the check covers which cards lie on the table, not where.
    for (const auto& row : manager->Field().Field()) {
        for (const auto& card : row) laid.push_back(card->Id());
    }
    std::sort(onTable.begin(), onTable.end());
    std::sort(laid.begin(), laid.end());
    if (onTable != laid) out << "the table shows " << onTable.size() << " cards, the layout holds " << laid.size();
    return out.str();
}

// Builds a real game from the setup and has the model write it, so the text has the model's own
// form. A setup that does not add up throws.
std::string SyncString(const GameSetup& setup) {
    const bool seven = setup.variant == "seven";
    // Card ids run from 0 to 51 in "seven" and from 0 to 35 in the others.
    const int count = seven ? 52 : 36;
    std::vector<bool> used(static_cast<size_t>(count), false);
    auto take = [&](int id) {
        // One check covers an id outside the deck as well as a card named twice, in rows and hands
        // alike.
        Require(id >= 0 && id < count && !used[static_cast<size_t>(id)], "card " + std::to_string(id) + " used twice");
        used[static_cast<size_t>(id)] = true;
    };
    int laid = 0;
    for (const auto& row : setup.rows) {
        for (int id : row) {
            take(id);
            ++laid;
        }
    }
    int restSeat = -1;
    for (int seat = 0; seat < 4; ++seat) {
        const auto& hand = setup.hands[static_cast<size_t>(seat)];
        if (!hand) {
            // Two seats without a hand would leave open who gets which card.
            Require(restSeat < 0, "only one seat can take the rest of the deck");
            restSeat = seat;
            continue;
        }
        for (int id : *hand) take(id);
    }
    std::array<std::vector<int>, 4> hands;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat != restSeat) hands[static_cast<size_t>(seat)] = *setup.hands[static_cast<size_t>(seat)];
    }
    if (restSeat >= 0) {
        for (int id = 0; id < count; ++id) {
            // With 36 cards, 1 laid and three hands of 8, the open seat gets the remaining 11 in
            // rising order. When all four hands are given, unused cards stay in the deck.
            if (!used[static_cast<size_t>(id)]) hands[static_cast<size_t>(restSeat)].push_back(id);
        }
    }
    // Written by the model's own writer, from a game put together as stored.
    auto game = VantelConsole::VantelManager::CreateVariant(setup.variant);
    game->SetBet(setup.bet);
    game->SetCountRound(setup.countRound);
    game->SetCreditBank(setup.bank);
    game->SetIndexPlayerWin(-1);
    // The deck has to be filled before the field is set up from it and before cards are pulled out
    // of it.
    game->Deck().Initialization();
    game->Field().Initialization(game->Deck());
    auto takeFromDeck = [&](const std::vector<int>& ids) {
        VantelConsole::CardList cards;
        // Pulling moves the card out of this game's deck, so a dealt card is not also left there.
        for (int id : ids) cards.push_back(game->Deck().Pull(id));
        return cards;
    };
    for (size_t r = 0; r < setup.rows.size(); ++r) {
        if (!setup.rows[r].empty()) game->Field().RestoreRow(static_cast<int>(r), takeFromDeck(setup.rows[r]));
    }
    // The number of cards on the table, which CheckTurnSequence later reads from the stored text
    // to tell a move from a pass.
    game->Field().SetCountRun(laid);
    for (size_t seat = 0; seat < 4; ++seat) {
        VantelConsole::Player& player = game->Players().Item(static_cast<int>(seat));
        player.SetCollection(takeFromDeck(hands[seat]));
        player.SetCredits(setup.credits[seat]);
        player.SetName(setup.names[seat]);
    }
    game->Players().SetIndex(setup.index);
    // The model must read it back as written.
    const std::string text = game->GetSyncString();
    // Catches a setup that the model would read differently from the way it was written, before a
    // test builds on it.
    Require(VantelConsole::VantelManager(text).GetSyncString() == text, "the stored game does not read back");
    return text;
}

// Goes through the recording store, so this game is also the first entry in StoredGames unless
// others were written before.
void Table::StoreGame(const GameSetup& setup, const std::string& account) {
    store.SetString(StoreKeys::SyncGame, SyncString(setup));
    store.SetString(StoreKeys::SyncAccount, account);
}

// Presses the same button as EnterGame, but expects the stored game to lead to "sync"; StoreGame
// has to come first.
bool Table::EnterResumedGame() {
    if (!controller) Start();
    if (!RunUntilState("lobby", 5)) return false;
    Press("new_game");
    return RunUntil([this] { return ActiveName() == "sync"; }, 5);
}

// Compares each stored game with the one before it and returns the first broken rule, or an empty
// text. One store may hold one move only: a card played or a pass paid.
std::string CheckTurnSequence(const std::vector<std::string>& storedGames) {
    std::unique_ptr<VantelConsole::VantelManager> previous;
    for (size_t i = 0; i < storedGames.size(); ++i) {
        // A resumed game is stored again, unchanged, before play goes on.
        if (i > 0 && storedGames[i] == storedGames[i - 1]) continue;
        auto current = std::make_unique<VantelConsole::VantelManager>(storedGames[i]);
        const std::string where = "store " + std::to_string(i) + ": ";
        const auto& players = current->Players();
        // The index in a stored game is the seat that has just moved, so it is compared with the
        // seat the previous store names as next.
        const int mover = players.Index();
        // A game counts as dealt when a card is on the table or in at least one hand.
        bool dealt = current->Field().CountRun() > 0;
        for (const auto& player : players) dealt = dealt || player.Count() > 0;
        if (!previous || !dealt) {
            // The first store, or a game stored as it started (nothing dealt
            // yet): nothing to compare it with.
        } else if (previous->CountRound() != current->CountRound()) {
            // The opening move: the first card, and nothing else, on the table.
            if (current->Field().CountRun() != 1) return where + "a deal's first store after more than one card";
        } else {
            const auto& before = previous->Players();
            const int expected = before.GetNextIndex();
            if (mover != expected) {
                return where + "seat " + std::to_string(mover) + " moved, seat " + std::to_string(expected) +
                       " was next";
            }
            const int cardsBefore = before.Item(mover).Count();
            const int cardsNow = players.Item(mover).Count();
            const int laidBefore = previous->Field().CountRun();
            const int laidNow = current->Field().CountRun();
            // Played: a hand goes from 5 cards to 4 and the table from 12 to 13, while credits and
            // bank stay the same.
            const bool played = cardsNow == cardsBefore - 1 && laidNow == laidBefore + 1 &&
                                players.Item(mover).Credits() == before.Item(mover).Credits() &&
                                current->CreditBank() == previous->CreditBank();
            // Passed: with a bet of 5 the mover goes from 100 to 95 and the bank from 20 to 25,
            // while no card moves.
            const bool passed = cardsNow == cardsBefore && laidNow == laidBefore &&
                                players.Item(mover).Credits() == before.Item(mover).Credits() - current->Bet() &&
                                current->CreditBank() == previous->CreditBank() + current->Bet();
            if (!played && !passed)
                return where + "seat " + std::to_string(mover) + " neither played one card nor paid one pass";
            // A move may touch only the mover's cards and credits; a change at another seat means
            // that two turns went into one store.
            for (const auto& other : players) {
                if (other.Id() == mover) continue;
                if (other.Count() != before.Item(other.Id()).Count() ||
                    other.Credits() != before.Item(other.Id()).Credits()) {
                    return where + "seat " + std::to_string(other.Id()) + " changed out of turn";
                }
            }
        }
        // Also done after the cases that compare nothing, so the next store is measured against
        // the latest one.
        previous = std::move(current);
    }
    return "";
}

}  // namespace TableTest
