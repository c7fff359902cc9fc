/*
 * Moves a game's progress through two stored texts, the game in progress and the history, which
 * are the sole state kept between calls. StartGame comes first for a new game, RecordDeal follows
 * each settled deal, and FinishGame moves the result into the history and empties the first text.
 * The functions change the store with Set and do not call Save.
 */
#include "states/ProgressKeeping.h"

#include <exception>
#include <string>

#include "account/StoreKeys.h"
#include "services/core/ServiceLog.h"

namespace Logic::Vantel::ProgressKeeping {

namespace {

VantelAccount::GameProgress Fresh(const VantelConsole::VantelManager& manager) {
    VantelAccount::GameProgress game;
    game.code = manager.CodeGame();
    game.seat = manager.IndexPlayer();
    return game;
}

// The stored game in progress if it is this game's, else a fresh one.
VantelAccount::GameProgress Current(VantelAccount::GameSaveData& data, const VantelConsole::VantelManager& manager) {
    const std::string stored = data.Get(StoreKeys::ProgressGame, std::string());
    if (stored.empty()) return Fresh(manager);
    try {
        VantelAccount::GameProgress game = VantelAccount::GameProgress::FromData(stored);
        // A stored game of code 7 is refused for a manager of code 9, and so is one of the same
        // code with another seat.
        if (game.code == manager.CodeGame() && game.seat == manager.IndexPlayer()) return game;
        ServiceLog::Error("[Progress] the stored game in progress is of another game; this game's starts afresh");
    } catch (const std::exception& failure) {
        ServiceLog::Error(std::string("[Progress] the stored game in progress could not be read (") + failure.what() +
                          "); its chart starts afresh");
    }
    return Fresh(manager);
}

VantelAccount::ProgressHistory ReadHistory(VantelAccount::GameSaveData& data) {
    const std::string stored = data.Get(StoreKeys::ProgressHistory, std::string());
    try {
        return VantelAccount::ProgressHistory::FromData(stored);
    } catch (const std::exception& failure) {
        ServiceLog::Error(std::string("[Progress] the stored history could not be read (") + failure.what() +
                          "); it is kept under \"" + StoreKeys::ProgressHistoryBackup + "\" and a new one is started");
        // The unreadable text is copied before its key is overwritten, or it would be lost.
        data.Set(StoreKeys::ProgressHistoryBackup, stored);
        data.Set(StoreKeys::ProgressHistory, VantelAccount::ProgressHistory().ToData());
        return {};
    }
}

}  // namespace

void StartGame(VantelAccount::GameSaveData& data, const VantelConsole::VantelManager& manager) {
    // Overwrites whatever is stored: a leftover game with the same code and seat would pass the
    // check in Current and receive the new game's deals.
    data.Set(StoreKeys::ProgressGame, Fresh(manager).ToData());
}

void RecordDeal(VantelAccount::GameSaveData& data, const VantelConsole::VantelManager& manager, int winner) {
    VantelAccount::GameProgress game = Current(data, manager);
    VantelAccount::DealProgress deal;
    deal.round = manager.CountRound();
    deal.winner = winner;
    // Credits are placed by player Id, not by order in the collection: Id 2 fills credits[2]. An
    // Id outside the array is left out.
    for (const VantelConsole::Player& player : manager.Players())
        if (player.Id() >= 0 && player.Id() < static_cast<int>(deal.credits.size()))
            deal.credits[static_cast<std::size_t>(player.Id())] = player.Credits();
    game.AddDeal(deal);
    data.Set(StoreKeys::ProgressGame, game.ToData());
}

std::shared_ptr<const VantelAccount::GameProgress> FinishGame(VantelAccount::GameSaveData& data,
                                                              const VantelConsole::VantelManager& manager,
                                                              int accountCredits) {
    VantelAccount::ProgressHistory history = ReadHistory(data);
    // An empty text means the game was finished already, so nothing is added to the history a
    // second time.
    if (data.Get(StoreKeys::ProgressGame, std::string()).empty()) {
        // Walks from the back: with stored codes 7, 9, 7 and a manager of code 7, the third game
        // is returned.
        for (auto game = history.Games().rbegin(); game != history.Games().rend(); ++game)
            if (game->code == manager.CodeGame()) return std::make_shared<const VantelAccount::GameProgress>(*game);
        return std::make_shared<const VantelAccount::GameProgress>(Fresh(manager));
    }
    VantelAccount::GameProgress game = Current(data, manager);
    // Set before Add, so the game in the history carries the account's credits too.
    game.account = accountCredits;
    history.Add(game);
    data.Set(StoreKeys::ProgressHistory, history.ToData());
    data.Set(StoreKeys::ProgressGame, std::string());
    return std::make_shared<const VantelAccount::GameProgress>(std::move(game));
}

std::shared_ptr<const VantelAccount::ProgressHistory> History(VantelAccount::GameSaveData& data) {
    // Reading may also write: an unreadable history is replaced in the store by an empty one.
    return std::make_shared<const VantelAccount::ProgressHistory>(ReadHistory(data));
}

std::shared_ptr<const VantelAccount::GameProgress> CurrentGame(VantelAccount::GameSaveData& data) {
    const std::string stored = data.Get(StoreKeys::ProgressGame, std::string());
    if (stored.empty()) return nullptr;
    try {
        return std::make_shared<const VantelAccount::GameProgress>(VantelAccount::GameProgress::FromData(stored));
    } catch (const std::exception&) {
        // Unlike Current, this logs nothing and starts no fresh game; the caller gets null.
        return nullptr;
    }
}

}  // namespace Logic::Vantel::ProgressKeeping
