/*
 * Turns recorded game results into chart series and hands them to ProgressChart. One component
 * draws a line per seat for a single game; the other draws an account line and a bar per variant
 * from a history, then lets its base class bring the panel into view. The chart references are
 * looked up on every Show, and an unset chart is passed over while the rest still runs.
 */
#include "views/ProgressViews.h"

#include "account/ProgressHistory.h"
#include "model/SyncCredits.h"
#include "services/core/TextManager.h"

namespace VantelViews {

// The shown flag is set before the guard, so a call without a game still counts as shown and draws
// nothing new.
void GameOverProgress::Show(const Logic::Args& args) {
    IsShow(true);
    ProgressChart* drawing = chart.Get();
    auto game = Logic::ArgObjectOrNull<const VantelAccount::GameProgress>(args, 0);
    if (drawing == nullptr || !game) return;
    std::vector<std::string> names;
    if (args.size() > 1 && Logic::Is<Logic::Args>(args[1]))
        for (const Logic::Value& name : Logic::As<Logic::Args>(args[1])) names.push_back(name.ToText());
    std::vector<ProgressChart::Series> series;
    // The cap of four keeps the index into deal.credits within 0..3; further names are ignored.
    // Two names and three deals give two series of four points each, the starting credits first.
    for (std::size_t seat = 0; seat < names.size() && seat < 4; ++seat) {
        ProgressChart::Series s{names[seat], {float(VantelConsole::SeatStartCredits)}};
        for (const VantelAccount::DealProgress& deal : game->deals) s.values.push_back(float(deal.credits[seat]));
        series.push_back(std::move(s));
    }
    drawing->DrawLines(series, 0);
}

void GameOverProgress::Hide(const Logic::Args&) { IsShow(false); }

const VantelBridge::OperationTable& GameOverProgress::Operations() {
    static const VantelBridge::OperationTable table = VantelBridge::OperationTable::Of<GameOverProgress>(
                                                          "GameOverProgress", VantelBridge::GameComponent::Operations())
                                                          .AddCollecting("Show", &GameOverProgress::Show)
                                                          .AddCollecting("Hide", &GameOverProgress::Hide);
    return table;
}

void RecordsProgress::Start() {
    Initialization();
    // The click is reported as "progress_close" whatever the button's scene object is called.
    links.ConnectClick(
        buttonClose,
        [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) {
            RaiseResult("button", {"progress_close"});
        },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonClose");
}

void RecordsProgress::Show(const Logic::Args& args) {
    auto history = Logic::ArgObjectOrNull<const VantelAccount::ProgressHistory>(args, 0);
    // `none` has to live as long as `games`, which may refer to it. Without a history both charts
    // are still redrawn, from empty data, so no earlier account's values stay on them.
    const VantelAccount::ProgressHistory none;
    const VantelAccount::ProgressHistory& games = history ? *history : none;
    if (ProgressChart* chart = accountChart.Get()) {
        ProgressChart::Series credits;
        for (const VantelAccount::GameProgress& game : games.Games()) credits.values.push_back(float(game.account));
        chart->DrawLines({credits}, 1);
    }
    if (ProgressChart* chart = shareChart.Get()) {
        std::vector<ProgressChart::Series> shares;
        for (const Variant& variant : variants) {
            ProgressChart::Series share{TextManager::GetString(variant.nameId), {}};
            const int played = games.DealsPlayed(variant.code);
            // Guards the division: a variant with no deals keeps its name and an empty value list.
            // 3 won of 8 played gives 37.5.
            if (played > 0) share.values.push_back(100.0f * float(games.DealsWon(variant.code)) / float(played));
            shares.push_back(std::move(share));
        }
        chart->DrawBars(shares);
    }
    VantelMotion::SimpleMovement::Show(args);
}

void RecordsProgress::Hide(const Logic::Args& args) { VantelMotion::SimpleMovement::Hide(args); }

const VantelBridge::OperationTable& RecordsProgress::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<RecordsProgress>("RecordsProgress", VantelMotion::SimpleMovement::Operations())
            .AddCollecting("Show", &RecordsProgress::Show)
            .AddCollecting("Hide", &RecordsProgress::Hide);
    return table;
}

}  // namespace VantelViews
