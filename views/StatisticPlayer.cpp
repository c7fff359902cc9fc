/*
 * Fills the player's statistics panel with text. Show reads the account from its arguments, sums
 * wins and losses, and sends the total and each variant column through WriteFigures, so they
 * follow the same arithmetic; the rows per robot level build their own line but share FormatRate.
 * Start has to run before a click on the close button can raise a result.
 */
#include "views/StatisticPlayer.h"

#include <algorithm>

#include "account/PlayerAccount.h"

namespace VantelViews {

void StatisticPlayer::Start() {
    Initialization();
    ShowVerified(true);
    links.ConnectClick(
        buttonClose,
        [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) { RaiseResult("close"); },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonClose");
}

std::string StatisticPlayer::FormatRate(long long wins, long long games) {
    // Whole numbers do the rounding: 1 win in 8 games gives (200 + 8) / 16 = 13, so 12.5 goes up
    // to "13%". The guard also keeps a zero game count out of the divisor.
    if (games <= 0 || wins <= 0) return "0%";
    // Rounded half up from the exact fraction (no binary rounding on the way).
    return std::to_string((200 * wins + games) / (2 * games)) + "%";
}

namespace {
void Write(const Engine::Ref<Engine::TextMesh>& mesh, const std::string& text) {
    if (Engine::TextMesh* m = mesh.Get()) m->text = text;
}

void WriteFigures(const Engine::Ref<Engine::TextMesh>& games, const Engine::Ref<Engine::TextMesh>& wins,
                  const Engine::Ref<Engine::TextMesh>& losses, const Engine::Ref<Engine::TextMesh>& rate, long long won,
                  long long lost) {
    Write(games, std::to_string(won + lost));
    Write(wins, std::to_string(won));
    Write(losses, std::to_string(lost));
    Write(rate, StatisticPlayer::FormatRate(won, won + lost));
}
}  // namespace

void StatisticPlayer::ShowVerified(bool verified) {
    if (Engine::TextMesh* mark = unverified.Get()) mark->gameObject().SetActive(!verified);
}

void StatisticPlayer::Show(const Logic::Args& args) {
    const std::shared_ptr<VantelAccount::PlayerAccount> account =
        Logic::ArgObject<VantelAccount::PlayerAccount>(args, 0);
    long long wins = 0;
    long long losses = 0;
    for (const auto& entry : account->Statistics()) {
        wins += entry.nGameWin;
        losses += entry.nGameLoss;
    }
    Write(credits, std::to_string(std::max(account->CreditTotal(), 0)));
    WriteFigures(totalGames, totalWin, totalLose, coeficient, wins, losses);
    for (const VariantColumn& column : variants) {
        // Item is asked only for codes the account holds; other columns get zeros, which
        // FormatRate turns into "0%".
        const bool held = account->HasItem(column.codeGame);
        WriteFigures(column.games, column.wins, column.losses, column.rate,
                     held ? account->Item(column.codeGame).nGameWin : 0,
                     held ? account->Item(column.codeGame).nGameLoss : 0);
    }
    for (const LevelRow& row : levels) {
        long long won = 0;
        long long lost = 0;
        // Sums over the columns on screen, not over all the account's statistics, so the level
        // rows can add up to less than the total column.
        for (const VariantColumn& column : variants) {
            const auto record = account->LevelRecord(column.codeGame, row.level);
            won += record.nGameWin;
            lost += record.nGameLoss;
        }
        Write(row.figures,
              std::to_string(won) + "/" + std::to_string(won + lost) + " \u00b7 " + FormatRate(won, won + lost));
    }
    // Runs last so that the texts are in place before the base class brings the panel into view.
    VantelMotion::SimpleMovement::Show(args);
}

const VantelBridge::OperationTable& StatisticPlayer::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<StatisticPlayer>("StatisticPlayer", VantelMotion::SimpleMovement::Operations())
            .AddCollecting("Show", &StatisticPlayer::Show);
    return table;
}

}  // namespace VantelViews
