#include "views/ProgressViews.h"

#include "account/ProgressHistory.h"
#include "model/SyncCredits.h"
#include "services/core/TextManager.h"

void GameOverProgress::Show(const Logic::Args& args) {
    IsShow(true);
    ProgressChart* drawing = chart.Get();
    auto game = Logic::ArgObjectOrNull<const VantelConsole::GameProgress>(args, 0);
    if (drawing == nullptr || !game) return;
    std::vector<std::string> names;
    if (args.size() > 1 && Logic::Is<Logic::Args>(args[1]))
        for (const Logic::Value& name : Logic::As<Logic::Args>(args[1])) names.push_back(name.ToText());
    std::vector<ProgressChart::Series> series;
    for (std::size_t seat = 0; seat < names.size() && seat < 4; ++seat) {
        ProgressChart::Series s{names[seat], {float(VantelConsole::SeatStartCredits)}};
        for (const VantelConsole::DealProgress& deal : game->deals) s.values.push_back(float(deal.credits[seat]));
        series.push_back(std::move(s));
    }
    drawing->DrawLines(series, 0);
}

void GameOverProgress::Hide(const Logic::Args&) { IsShow(false); }

const OperationTable& GameOverProgress::Operations() {
    static const OperationTable table =
        OperationTable::Of<GameOverProgress>("GameOverProgress", GameComponent::Operations())
            .AddCollecting("Show", &GameOverProgress::Show)
            .AddCollecting("Hide", &GameOverProgress::Hide);
    return table;
}

void RecordsProgress::Start() {
    Initialization();
    links.ConnectClick(
        buttonClose, [this](ZoltSimpleButton&, SimpleButtonEventArgs&) { RaiseResult("button", {"progress_close"}); },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonClose");
}

void RecordsProgress::Show(const Logic::Args& args) {
    auto history = Logic::ArgObjectOrNull<const VantelConsole::ProgressHistory>(args, 0);
    const VantelConsole::ProgressHistory none;
    const VantelConsole::ProgressHistory& games = history ? *history : none;
    if (ProgressChart* chart = accountChart.Get()) {
        ProgressChart::Series credits;
        for (const VantelConsole::GameProgress& game : games.Games()) credits.values.push_back(float(game.account));
        chart->DrawLines({credits}, 1);
    }
    if (ProgressChart* chart = shareChart.Get()) {
        std::vector<ProgressChart::Series> shares;
        for (const Variant& variant : variants) {
            ProgressChart::Series share{TextManager::GetString(variant.nameId), {}};
            const int played = games.DealsPlayed(variant.code);
            if (played > 0) share.values.push_back(100.0f * float(games.DealsWon(variant.code)) / float(played));
            shares.push_back(std::move(share));
        }
        chart->DrawBars(shares);
    }
    SimpleMovement::Show(args);
}

void RecordsProgress::Hide(const Logic::Args& args) { SimpleMovement::Hide(args); }

const OperationTable& RecordsProgress::Operations() {
    static const OperationTable table =
        OperationTable::Of<RecordsProgress>("RecordsProgress", SimpleMovement::Operations())
            .AddCollecting("Show", &RecordsProgress::Show)
            .AddCollecting("Hide", &RecordsProgress::Hide);
    return table;
}
