/*
 * Joins the records screen's buttons and its two sub-panels into one stream of results, and
 * switches between those panels. Start subscribes to all three sources and forwards what they
 * raise through RaiseResult. The later operations reach the panels through Editor() and
 * Statistics(), which throw when a reference is unset, whereas Start only logs a warning. Show has
 * to store an account before LocalStatistic(true) can be used.
 */
#include "views/RecordsController.h"

#include <stdexcept>

#include "account/PlayerAccount.h"
#include "views/PlayerNameEditor.h"
#include "views/StatisticPlayer.h"
#include "logic/EventNames.h"

namespace VantelViews {

void RecordsController::Start() {
    Initialization();
    const std::string who = ScreenLinks::Describe(TypeName(), gameObject());
    links.ConnectClicks(
        buttons,
        [this](VantelMotion::ZoltSimpleButton& sender, VantelMotion::SimpleButtonEventArgs&) {
            RaiseResult("button", {ScreenLinks::NameOf(sender)});
        },
        who);
    // An unset editor costs only a warning here, so the screen's own buttons still work; the
    // exception comes when an operation needs the panel.
    if (PlayerNameEditor* editor = nameEditor.Get()) {
        links.Keep(editor->ConnectOnResult([this](const void*, Logic::LogicEventArgs& record) {
            if (record.EventName() == "done") RaiseResult(Answers::EndRecordsName, {Logic::ArgAt(record.Args(), 0)});
        }));
    } else {
        Engine::Log::Warning(who + ": nameEditor is not set in the scene");
    }
    if (StatisticPlayer* statistics = statisticPlayer.Get()) {
        // The record is not looked at: whatever the panel raises is reported as its close.
        links.Keep(statistics->ConnectOnResult(
            [this](const void*, Logic::LogicEventArgs&) { RaiseResult("button", {StatisticsClose}); }));
    } else {
        Engine::Log::Warning(who + ": statisticPlayer is not set in the scene");
    }
}

// Looks the reference up on each call, so callers never hold a pointer across calls and get a
// message naming the screen object instead of a null.
PlayerNameEditor& RecordsController::Editor() const {
    PlayerNameEditor* editor = nameEditor.Get();
    if (editor == nullptr)
        throw std::runtime_error(ScreenLinks::Describe(TypeName(), gameObject()) +
                                 ": nameEditor is not set in the scene");
    return *editor;
}

StatisticPlayer& RecordsController::Statistics() const {
    StatisticPlayer* statistics = statisticPlayer.Get();
    if (statistics == nullptr)
        throw std::runtime_error(ScreenLinks::Describe(TypeName(), gameObject()) +
                                 ": statisticPlayer is not set in the scene");
    return *statistics;
}

// Each Show replaces the account, so one without an account at element 1 also drops the previous
// one.
void RecordsController::Show(const Logic::Args& args) {
    Account = Logic::ArgObjectOrNull<VantelAccount::PlayerAccount>(args, 1);
    VantelMotion::SimpleMovement::Show(args);
}

// The screen's own movement goes first, so an exception for an unset panel comes after the screen
// was told to hide.
void RecordsController::Hide(const Logic::Args& args) {
    VantelMotion::SimpleMovement::Hide(args);
    Statistics().Hide({});
    Editor().Hide({});
}

void RecordsController::LocalStatistic(bool enable) {
    if (!enable) {
        Statistics().Hide({});
        return;
    }
    // Checked before either panel is touched, so this exception leaves both as they were. Hiding
    // needs no account and has already returned.
    if (!Account)
        throw std::logic_error(ScreenLinks::Describe(TypeName(), gameObject()) +
                               ": the statistics are asked for before the screen was shown with an account");
    // The two sub-panels share one place on the screen: one at a time. A text entry the
    // editor still has open stays watched, so a name typed into it is still reported.
    Editor().Hide({});
    Statistics().Show({Account});
}

// Needs both panels set, though only the editor ends up shown: the hide goes through the throwing
// getter too.
void RecordsController::ShowNameEdit(const std::string& name) {
    Statistics().Hide({});
    Editor().Show({name});
}

void RecordsController::HideNameEdit() { Editor().Hide({}); }

void RecordsController::ShowVerified(bool verified) { Statistics().ShowVerified(verified); }

const VantelBridge::OperationTable& RecordsController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<RecordsController>("RecordsController",
                                                            VantelMotion::SimpleMovement::Operations())
            .AddCollecting("Show", &RecordsController::Show)
            .AddCollecting("Hide", &RecordsController::Hide)
            .Add("LocalStatistic", &RecordsController::LocalStatistic)
            .Add("ShowNameEdit", &RecordsController::ShowNameEdit)
            .Add("HideNameEdit", &RecordsController::HideNameEdit)
            .Add("ShowVerified", &RecordsController::ShowVerified);
    return table;
}

}  // namespace VantelViews
