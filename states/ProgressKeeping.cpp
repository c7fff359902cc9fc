#include "states/ProgressKeeping.h"

#include <exception>
#include <string>

#include "account/StoreKeys.h"
#include "services/core/ServiceLog.h"

namespace Logic::Vantel::ProgressKeeping {

namespace {

VantelConsole::GameProgress Fresh(const VantelConsole::VantelManager& manager) {
    VantelConsole::GameProgress game;
    game.code = manager.CodeGame();
    game.seat = manager.IndexPlayer();
    return game;
}

// The stored game in progress if it is this game's, else a fresh one.
VantelConsole::GameProgress Current(GameSaveData& data, const VantelConsole::VantelManager& manager) {
    const std::string stored = data.Get(StoreKeys::ProgressGame, std::string());
    if (stored.empty()) return Fresh(manager);
    try {
        VantelConsole::GameProgress game = VantelConsole::GameProgress::FromData(stored);
        if (game.code == manager.CodeGame() && game.seat == manager.IndexPlayer()) return game;
        ServiceLog::Error("[Progress] the stored game in progress is of another game; this game's starts afresh");
    } catch (const std::exception& failure) {
        ServiceLog::Error(std::string("[Progress] the stored game in progress could not be read (") + failure.what() +
                          "); its chart starts afresh");
    }
    return Fresh(manager);
}

VantelConsole::ProgressHistory ReadHistory(GameSaveData& data) {
    const std::string stored = data.Get(StoreKeys::ProgressHistory, std::string());
    try {
        return VantelConsole::ProgressHistory::FromData(stored);
    } catch (const std::exception& failure) {
        ServiceLog::Error(std::string("[Progress] the stored history could not be read (") + failure.what() +
                          "); it is kept under \"" + StoreKeys::ProgressHistoryBackup + "\" and a new one is started");
        data.Set(StoreKeys::ProgressHistoryBackup, stored);
        data.Set(StoreKeys::ProgressHistory, VantelConsole::ProgressHistory().ToData());
        return {};
    }
}

}  // namespace

void StartGame(GameSaveData& data, const VantelConsole::VantelManager& manager) {
    data.Set(StoreKeys::ProgressGame, Fresh(manager).ToData());
}

void RecordDeal(GameSaveData& data, const VantelConsole::VantelManager& manager, int winner) {
    VantelConsole::GameProgress game = Current(data, manager);
    VantelConsole::DealProgress deal;
    deal.round = manager.CountRound();
    deal.winner = winner;
    for (const VantelConsole::Player& player : manager.Players())
        if (player.Id() >= 0 && player.Id() < static_cast<int>(deal.credits.size()))
            deal.credits[static_cast<std::size_t>(player.Id())] = player.Credits();
    game.AddDeal(deal);
    data.Set(StoreKeys::ProgressGame, game.ToData());
}

std::shared_ptr<const VantelConsole::GameProgress> FinishGame(GameSaveData& data,
                                                              const VantelConsole::VantelManager& manager,
                                                              int accountCredits) {
    VantelConsole::ProgressHistory history = ReadHistory(data);
    if (data.Get(StoreKeys::ProgressGame, std::string()).empty()) {
        for (auto game = history.Games().rbegin(); game != history.Games().rend(); ++game)
            if (game->code == manager.CodeGame()) return std::make_shared<const VantelConsole::GameProgress>(*game);
        return std::make_shared<const VantelConsole::GameProgress>(Fresh(manager));
    }
    VantelConsole::GameProgress game = Current(data, manager);
    game.account = accountCredits;
    history.Add(game);
    data.Set(StoreKeys::ProgressHistory, history.ToData());
    data.Set(StoreKeys::ProgressGame, std::string());
    return std::make_shared<const VantelConsole::GameProgress>(std::move(game));
}

std::shared_ptr<const VantelConsole::ProgressHistory> History(GameSaveData& data) {
    return std::make_shared<const VantelConsole::ProgressHistory>(ReadHistory(data));
}

std::shared_ptr<const VantelConsole::GameProgress> CurrentGame(GameSaveData& data) {
    const std::string stored = data.Get(StoreKeys::ProgressGame, std::string());
    if (stored.empty()) return nullptr;
    try {
        return std::make_shared<const VantelConsole::GameProgress>(VantelConsole::GameProgress::FromData(stored));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace Logic::Vantel::ProgressKeeping
