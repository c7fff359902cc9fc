/*
 * Connects both directions of the bridge to lists a test can compare. An event raised on the
 * fixture goes through ProbeController to the assigners, which call operations on FakeView by
 * name, and each call lands in FakeView::calls. A result raised on FakeView goes the other way,
 * through its assigner to the active state, and lands in ProbeState::inputs. Load has to come
 * first: controller(), probe(), inputs() and Raise all follow a pointer that it sets, and the
 * state becomes active only when Init runs in the first frame.
 */
#pragma once
// What the bridge tests share: a probe state that records its input, a
// controller around it, a view that records every call by name and raises
// results on request, and a fixture that runs a scene offscreen with a fixed
// frame time.

#include "bridge/AssignerBase.h"
#include "bridge/GameComponent.h"
#include "bridge/GameMainLogic.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "logic/LogicBase.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "model/Card.h"
#include "tests/support/SceneTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BridgeTest {

// Records the input it receives while active.
class ProbeState : public Logic::LogicBase {
public:
    // Stores a copy of each input in order of arrival, one list per call.
    void Do(const Logic::Args& args) override { inputs.push_back(args); }
    // Counts without storing the arguments, so `inputs` stays empty until a real input comes.
    void OnEnter(const Logic::Args& args) override { ++enters; }
    std::vector<Logic::Args> inputs;
    int enters = 0;
};

// One probe state under "probe", entered by Init(); counts frame updates and
// records every global event it carries.
class ProbeController : public Logic::LogicControllerAdvancedBase {
public:
    // The recorder is connected during construction, before anything outside can raise an event on
    // this controller, so `events` misses none.
    ProbeController() {
        auto owned = std::make_unique<ProbeState>();
        // The pointer has to be read before the move, which leaves `owned` empty. The state then
        // belongs to the controller, and `probe` is valid as long as the controller keeps it.
        probe = owned.get();
        Add("probe", std::move(owned));
        recorder =
            ConnectOnGlobalEvent([this](const void*, Logic::LogicEventArgs& e) { events.push_back(e.EventName()); });
    }
    void Init() override {
        // Counted before the possible failure, so a failed Init shows up in `inits` as well.
        ++inits;
        // Thrown before SetActiveLogic, so after a failure no state is active and activeUpdates
        // does not grow.
        if (failInit) throw std::runtime_error("init failed on purpose");
        SetActiveLogic("probe", {});
    }
    // Frames without an active state, such as those before Init, leave both the counter and
    // lastDelta alone.
    void OnUpdate(float deltaTime, const Logic::Args& args) override {
        if (Active() != nullptr) {
            ++activeUpdates;
            lastDelta = deltaTime;
        }
    }
    ProbeState* probe = nullptr;
    int inits = 0;
    int activeUpdates = 0;
    float lastDelta = 0;
    // Takes effect only if set before Init. Load with runFirstFrame false, set it through
    // controller(), then run the frame.
    bool failInit = false;
    std::vector<std::string> events;

private:
    // Declared last and so destroyed first, while the `events` list its handler writes to still
    // exists.
    Logic::DLogicEvent::Subscription recorder;
};

// A card view a list can refer to.
class FakeCardView : public Logic::ICardView {
public:
    explicit FakeCardView(int id) : cardId(id) {}
    // No card behind the view: tests tell views apart by id or by pointer.
    VantelConsole::CardPtr GetCard() const override { return nullptr; }
    int GetId() const override { return cardId; }
    int cardId;
};

// One recorded operation. For Show, Hide and Do, `args` holds a single element that is itself the
// list passed in.
struct Call {
    std::string operation;
    Logic::Args args;
    // Used by EXPECT_EQ on calls; both the name and every argument have to match.
    friend bool operator==(const Call& a, const Call& b) { return a.operation == b.operation && a.args == b.args; }
};

// "Op(int 1, text satin)": the types are part of what a test checks.
std::string Describe(const Logic::Args& args);
// Found by GoogleTest through argument-dependent lookup, so a failed comparison of calls prints
// names, types and values.
inline void PrintTo(const Call& call, std::ostream* os) { *os << call.operation << Describe(call.args); }
// Lists print as "(int 1, list [a, b])".
inline void PrintListTo(const Logic::Args& args, std::ostream* os) { *os << Describe(args); }

// A view with every operation the assigner tables name, each recording its
// call with its arguments turned back into list values.
class FakeView : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(FakeView)
    using CardPtr = VantelConsole::CardPtr;
    using Cards = std::vector<CardPtr>;
    using Views = std::vector<Logic::CardViewRef>;

    // In order of arrival. The view does not empty it, so a size check counts everything since the
    // scene was built.
    std::vector<Call> calls;
    void Record(std::string op, Logic::Args args = {}) { calls.push_back({std::move(op), std::move(args)}); }

    // Raises a result, as a view does when an animation ends.
    void Raise(const std::string& name, Logic::Args args = {}) { RaiseResult(name, std::move(args)); }

    // Wraps the list in one Value instead of spreading it: Show({true, "x"}) is recorded with one
    // argument, the list [true, "x"], and Show({}) with one empty list. A dropped list can thus be
    // told from a missing argument.
    void Show(const Logic::Args& args) override { Record("Show", {Logic::Value(args)}); }
    void Hide(const Logic::Args& args) override { Record("Hide", {Logic::Value(args)}); }
    void Do(const Logic::Args& args) override { Record("Do", {Logic::Value(args)}); }

    void DeckInit(int32_t count, const std::string& typeCard) { Record("DeckInit", {count, typeCard}); }
    void DeckPull(int32_t length) { Record("DeckPull", {length}); }
    void Reset() { Record("Reset"); }
    void DeckSync(int32_t count, const std::string& typeCard) { Record("DeckSync", {count, typeCard}); }

    void FieldAdd(CardPtr card, Logic::CardViewRef body) { Record("FieldAdd", {card, body}); }
    void FieldInit(int32_t countInDeck) { Record("FieldInit", {countInDeck}); }
    // Each row becomes a list of its own inside an outer list, and empty rows are kept. Rows {5},
    // {}, {6}, {} give four inner lists, so the position of a row survives.
    void FieldSync(const std::vector<Cards>& rows, const Views& bodyCards) {
        Logic::Args list;
        for (const auto& row : rows) list.push_back(Logic::ListOf(row));
        Record("FieldSync", {Logic::Value(list), Logic::ListOf(bodyCards)});
    }
    void FieldReset() { Record("FieldReset"); }
    void SetSettings(int32_t gameCode) { Record("SetSettings", {gameCode}); }

    void SetPlayerName(int32_t idPlayer, const std::string& playerName) {
        Record("SetPlayerName", {idPlayer, playerName});
    }
    // The typed vectors go back into lists so that the record can be compared with the lists of
    // the event; `timeout` stays a float, and an expected value has to be written as 1.5f.
    void PlayerCardInit(int32_t idPlayer, const Cards& card, const Views& body, float timeout) {
        Record("PlayerCardInit", {idPlayer, Logic::ListOf(card), Logic::ListOf(body), timeout});
    }
    void PlayerCardSync(int32_t idPlayer, const Cards& card, const Views& body) {
        Record("PlayerCardSync", {idPlayer, Logic::ListOf(card), Logic::ListOf(body)});
    }
    void PlayerCardPull(int32_t idPlayer, CardPtr card) { Record("PlayerCardPull", {idPlayer, card}); }
    void PlayerCurrentInfo(int32_t id, const Cards& available) {
        Record("PlayerCurrentInfo", {id, Logic::ListOf(available)});
    }
    void PlayerCardShow(int32_t id, const Cards& collectionsCard) {
        Record("PlayerCardShow", {id, Logic::ListOf(collectionsCard)});
    }
    void SelectCard(int32_t idCard) { Record("SelectCard", {idCard}); }
    void SelectReset() { Record("SelectReset"); }
    void PlayerReset() { Record("PlayerReset"); }
    void PlayerCardSort(int32_t id) { Record("PlayerCardSort", {id}); }
    void ReverseCard(Logic::CardViewRef cardOrvia) { Record("ReverseCard", {cardOrvia}); }

    void ShowFast() { Record("ShowFast"); }
    void HideFast() { Record("HideFast"); }
    // Shares its name with the one-argument form for the theme, and both are recorded as
    // "SetBackground"; the number and types of the arguments tell them apart.
    void SetBackground(float alpha, float timeout, const std::string& keyBack) {
        Record("SetBackground", {alpha, timeout, keyBack});
    }
    void SetForeground(float alpha, float timeout, const std::string& keyBack) {
        Record("SetForeground", {alpha, timeout, keyBack});
    }

    void SwitchMusic(bool musicState) { Record("SwitchMusic", {musicState}); }
    void RefrechState() { Record("RefrechState"); }
    void ShowNameEdit(const std::string& name) { Record("ShowNameEdit", {name}); }
    void HideNameEdit() { Record("HideNameEdit"); }
    void LocalStatistic(bool enable) { Record("LocalStatistic", {enable}); }
    void SetData(std::shared_ptr<nlohmann::json> data) { Record("SetData", {data}); }
    void SetPlayersCount(int32_t count) { Record("SetPlayersCount", {count}); }
    void RefreshMoves() { Record("RefreshMoves"); }
    void SetContinue(bool stored) { Record("SetContinue", {stored}); }
    void MarkStored(const std::string& variant) { Record("MarkStored", {variant}); }
    void AskFresh(const std::string& variant) { Record("AskFresh", {variant}); }
    void ShowVerified(bool verified) { Record("ShowVerified", {verified}); }
    void SetBoard(const std::string& boardId) { Record("SetBoard", {boardId}); }
    // The theme's; the curtain's takes three arguments.
    void SetBackground(const std::string& bgId) { Record("SetBackground", {bgId}); }

    // The names an assigner can call on this view. A new operation needs both a recording method
    // above and a row here, since a method without a row cannot be found by name. AddCollecting is
    // for methods that take the whole argument list, Add for those with typed parameters. The
    // casts on SetBackground are required because the name of an overloaded method alone does not
    // say which one is meant. The table is built once, on first use, on top of the base class's
    // table, and shared by all views.
    static const VantelBridge::OperationTable& Operations() {
        static const VantelBridge::OperationTable table =
            VantelBridge::OperationTable::Of<FakeView>("FakeView", VantelBridge::GameComponent::Operations())
                .AddCollecting("Show", &FakeView::Show)
                .AddCollecting("Hide", &FakeView::Hide)
                .AddCollecting("Do", &FakeView::Do)
                .Add("DeckInit", &FakeView::DeckInit)
                .Add("DeckPull", &FakeView::DeckPull)
                .Add("Reset", &FakeView::Reset)
                .Add("DeckSync", &FakeView::DeckSync)
                .Add("FieldAdd", &FakeView::FieldAdd)
                .Add("FieldInit", &FakeView::FieldInit)
                .Add("FieldSync", &FakeView::FieldSync)
                .Add("FieldReset", &FakeView::FieldReset)
                .Add("SetSettings", &FakeView::SetSettings)
                .Add("SetPlayerName", &FakeView::SetPlayerName)
                .Add("PlayerCardInit", &FakeView::PlayerCardInit)
                .Add("PlayerCardSync", &FakeView::PlayerCardSync)
                .Add("PlayerCardPull", &FakeView::PlayerCardPull)
                .Add("PlayerCurrentInfo", &FakeView::PlayerCurrentInfo)
                .Add("PlayerCardShow", &FakeView::PlayerCardShow)
                .Add("SelectCard", &FakeView::SelectCard)
                .Add("SelectReset", &FakeView::SelectReset)
                .Add("PlayerReset", &FakeView::PlayerReset)
                .Add("PlayerCardSort", &FakeView::PlayerCardSort)
                .Add("ReverseCard", &FakeView::ReverseCard)
                .Add("ShowFast", &FakeView::ShowFast)
                .Add("HideFast", &FakeView::HideFast)
                .Add("SetBackground",
                     static_cast<void (FakeView::*)(float, float, const std::string&)>(&FakeView::SetBackground))
                .Add("SetBackground", static_cast<void (FakeView::*)(const std::string&)>(&FakeView::SetBackground))
                .Add("SetForeground", &FakeView::SetForeground)
                .Add("SwitchMusic", &FakeView::SwitchMusic)
                .Add("RefrechState", &FakeView::RefrechState)
                .Add("ShowNameEdit", &FakeView::ShowNameEdit)
                .Add("HideNameEdit", &FakeView::HideNameEdit)
                .Add("LocalStatistic", &FakeView::LocalStatistic)
                .Add("SetData", &FakeView::SetData)
                .Add("SetPlayersCount", &FakeView::SetPlayersCount)
                .Add("RefreshMoves", &FakeView::RefreshMoves)
                .Add("SetContinue", &FakeView::SetContinue)
                .Add("MarkStored", &FakeView::MarkStored)
                .Add("AskFresh", &FakeView::AskFresh)
                .Add("ShowVerified", &FakeView::ShowVerified)
                .Add("SetBoard", &FakeView::SetBoard);
        return table;
    }
    // Virtual, so code that holds only a GameComponent reference still gets the table of the
    // actual view.
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

// Runs one scene offscreen: an entry object with GameMainLogic around a
// ProbeController, plus whatever `build` adds. Frame time 0.25 s, so that
// times add up exactly.
class SceneFixture : public TestSupport::SceneTest {
protected:
    // A quarter is exact in binary floating point: four frames make 1.0f with no rounding error,
    // and times can be compared with ==.
    static constexpr float FrameTime = 0.25f;

    void SetUp() override;

    struct Options {
        // With false, `entry` and probeController stay null, so controller(), probe(), inputs()
        // and Raise must not be used.
        bool withEntry = true;      // an "entry" object with GameMainLogic
        // With false, a test can still reach the controller and change it before Init runs.
        bool runFirstFrame = true;  // run frame 1: Start steps, then Init at its end
        // Another controller instead of the ProbeController (then controller()
        // and probe() are not available).
        VantelBridge::GameMainLogic::ControllerFactory factory;
    };
    // Builds the scene and, by default, runs its first frame.
    void Load(std::function<void(Engine::Scene&)> build) { Load(std::move(build), Options{}); }
    // An empty `build` is allowed and adds nothing beyond the entry object.
    void Load(std::function<void(Engine::Scene&)> build, Options options);

    Engine::Scene& scene() { return Scene(); }
    // Requires a Load with an entry and without a factory of the test's own; the pointer is not
    // checked here.
    ProbeController& controller() { return *probeController; }
    ProbeState& probe() { return *probeController->probe; }
    // A reference to the live list, so input that arrives later is visible through it.
    const std::vector<Logic::Args>& inputs() { return probe().inputs; }
    // Raises a global event as a state does.
    void Raise(const std::string& name, Logic::Args args = {}) {
        // Delivery takes place inside this call. On return the views have recorded their calls,
        // and an exception from an assigner passes through to the test; the tests rely on both.
        Logic::LogicEventArgs record(name, std::move(args));
        controller().DoGlobalEvent(this, record);
    }

    // Not owned: the controller belongs to whoever received it from the factory in Load, and this
    // pointer is valid only while that scene is loaded.
    ProbeController* probeController = nullptr;
    VantelBridge::GameMainLogic* entry = nullptr;
};

// A card for lists.
inline VantelConsole::CardPtr MakeCard(int id) { return VantelConsole::Card::Create(id, id / 13, id % 13); }

}  // namespace BridgeTest
