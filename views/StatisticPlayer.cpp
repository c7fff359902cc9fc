#include "views/StatisticPlayer.h"

#include <algorithm>
#include <cstdio>

#include "account/PlayerAccount.h"

void StatisticPlayer::Start() {
    Initialization();
    links.ConnectClick(buttonClose, [this](ZoltSimpleButton&, SimpleButtonEventArgs&) { RaiseResult("close"); },
                       ScreenLinks::Describe(TypeName(), gameObject()), "buttonClose");
}

std::string StatisticPlayer::FormatRatio(long long wins, long long games) {
    if (games == 0) return "0.00";
    if (games < 0) {
        games = -games;
        wins = -wins;
    }
    const bool negative = wins < 0;
    const long long magnitude = negative ? -wins : wins;
    // Hundredths, rounded half up, from the exact fraction (no binary rounding on the way).
    const long long hundredths = (200 * magnitude + games) / (2 * games);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative && hundredths != 0 ? "-" : "", hundredths / 100,
                  hundredths % 100);
    return buffer;
}

namespace {
void Write(const Engine::Ref<Engine::TextMesh>& mesh, const std::string& text) {
    if (Engine::TextMesh* m = mesh.Get()) m->text = text;
}
}  // namespace

void StatisticPlayer::Show(const Logic::Args& args) {
    const std::shared_ptr<VantelConsole::PlayerAccount> account = Logic::ArgObject<VantelConsole::PlayerAccount>(args, 0);
    long long wins = 0;
    long long losses = 0;
    for (const auto& entry : account->Statistics()) {
        wins += entry.nGameWin;
        losses += entry.nGameLoss;
    }
    const long long games = wins + losses;
    Write(credits, std::to_string(std::max(account->CreditTotal(), 0)));
    Write(totalGames, std::to_string(games));
    Write(totalWin, std::to_string(wins));
    Write(totalLose, std::to_string(losses));
    Write(coeficient, FormatRatio(wins, games));
    SimpleMovement::Show(args);
}

const OperationTable& StatisticPlayer::Operations() {
    static const OperationTable table =
        OperationTable::Of<StatisticPlayer>("StatisticPlayer", SimpleMovement::Operations())
            .AddCollecting("Show", &StatisticPlayer::Show);
    return table;
}
