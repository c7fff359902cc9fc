#pragma once
// The game controller: holds the game states under their names, the shared
// game objects (account, round engine, network model, store wrapper) and the
// stored theme choices, and passes input and frame time to the active state.

#include "account/DefaultTheme.h"
#include "account/GameSaveData.h"
#include "account/PlayerAccount.h"
#include "logic/IGameInitializer.h"
#include "logic/LogicControllerAdvancedBase.h"
#include "model/MpStateGame.h"
#include "model/VantelManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Logic::Vantel {

// A theme choice (card design or table background), known by its theme id.
struct ThemeItem {
    std::string ItemId_Android;
};

// The board (card design) ids: BoardIdPrefix + "." + suffix.
inline constexpr const char* BoardIdPrefix = "vantel.board";
std::string BoardId(const std::string& suffix);
// The suffixes of the four boards, in the order the settings show them.
const std::vector<std::string>& BoardSuffixes();
// The card-deck theme a board id stands for: "rococo", "satin", "easesee" or
// "russtile"; DefaultTheme::CardDeck for an empty or unknown id.
std::string DeckOfBoard(const std::string& boardId);

// The table background ids: BgIdPrefix + "." + suffix.
inline constexpr const char* BgIdPrefix = "vantel.bg";
std::string BgId(const std::string& suffix);
// The suffixes of the table colours, in the order the settings show them.
const std::vector<std::string>& BgSuffixes();
// The suffix of the table colour a background id stands for (DefaultTheme::Table for an empty or unknown id).
std::string TableOfBg(const std::string& bgId);

class VantelController : public LogicControllerAdvancedBase {
public:
    // Registers the game's states into the new controller (in their order).
    using StateRegistration = std::function<void(VantelController&)>;

    // `initializer` (not owned, may be null only for a controller never
    // Init()ed) must outlive the controller. `registerStates` is called once,
    // here, with the controller.
    VantelController(IGameInitializer* initializer, std::string nameGame, const StateRegistration& registerStates);

    // Creates the store wrapper, then switches to "init" with an empty list.
    void Init() override;
    // To the active state, if any.
    void Do(const Args& args) override;
    void OnUpdate(float deltaTime, const Args& args) override;
    // The program is closing (window closed, SIGTERM, SIGINT, the lobby's
    // exit): stores the account under "account_data", as the lobby's exit
    // does, and saves the store. Nothing before Init (no account yet).
    void OnApplicationQuit() override;

    int Balance() const { return balance; }
    // Stores the value, writes "game_balance", saves the store, raises
    // "on_balance_changed" (value).
    void Balance(int value);
    const std::optional<ThemeItem>& ChooseBg() const { return chooseBg; }
    // Writes the id under "choose_game_bg", saves, raises "on_game_bg_changed" (id).
    void ChooseBg(const ThemeItem& item);
    const std::optional<ThemeItem>& ChooseBoard() const { return chooseBoard; }
    // Writes the id under "choose_game_board", saves, raises "on_game_board_changed" (id).
    void ChooseBoard(const ThemeItem& item);
    // The card-deck theme of the stored board choice (DefaultTheme::CardDeck by default).
    std::string CardDeck() const;

    const std::shared_ptr<VantelAccount::PlayerAccount>& Account() const { return account; }
    void Account(std::shared_ptr<VantelAccount::PlayerAccount> value) { account = std::move(value); }
    IGameInitializer* Initializer() const { return initializer; }
    void Initializer(IGameInitializer* value) { initializer = value; }
    const std::shared_ptr<VantelConsole::VantelManager>& Manager() const { return manager; }
    void Manager(std::shared_ptr<VantelConsole::VantelManager> value) { manager = std::move(value); }
    const std::shared_ptr<VantelConsole::MpStateGame>& MManager() const { return mManager; }
    void MManager(std::shared_ptr<VantelConsole::MpStateGame> value) { mManager = std::move(value); }
    const std::string& NameGame() const { return nameGame; }
    void NameGame(std::string value) { nameGame = std::move(value); }
    int PlayerCount() const { return playerCount; }
    void PlayerCount(int value) { playerCount = value; }
    // Null until Init().
    VantelAccount::GameSaveData* SaveData() const { return saveData.get(); }
    void SaveData(std::unique_ptr<VantelAccount::GameSaveData> value) { saveData = std::move(value); }

    // The store of the initializer; InvalidCastError when there is none.
    VantelAccount::IKeyValueStore& Store() const;

private:
    void WriteTheme(std::optional<ThemeItem>& field, const ThemeItem& item, const char* key, const char* eventName);

    int balance = 0;
    std::optional<ThemeItem> chooseBoard;
    std::optional<ThemeItem> chooseBg;
    std::shared_ptr<VantelAccount::PlayerAccount> account;
    IGameInitializer* initializer = nullptr;
    std::shared_ptr<VantelConsole::VantelManager> manager;
    std::shared_ptr<VantelConsole::MpStateGame> mManager;
    std::string nameGame;
    int playerCount = 0;
    std::unique_ptr<VantelAccount::GameSaveData> saveData;
};

}  // namespace Logic::Vantel
