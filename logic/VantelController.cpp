/*
 * Forwards input and frame time to the active game state and keeps the player's stored choices.
 * Init builds the store wrapper and then enters "init". The balance and both theme choices change
 * in one order: own field, store, save, event, so a subscriber that reads back already finds the
 * new value. The free functions turn stored board and background ids into theme names.
 */
#include "logic/VantelController.h"

#include "account/DefaultTheme.h"
#include "account/StoreKeys.h"
#include "logic/EventNames.h"

namespace Logic::Vantel {

std::string BoardId(const std::string& suffix) { return std::string(BoardIdPrefix) + "." + suffix; }

const std::vector<std::string>& BoardSuffixes() {
    static const std::vector<std::string> suffixes = {"atlasnaya", "rococo", "eezsee", "russian"};
    return suffixes;
}

// Compares full ids: "vantel.board.atlasnaya" gives "satin", while the bare suffix "atlasnaya"
// falls through to the default deck. A suffix added to BoardSuffixes needs its own row here too.
std::string DeckOfBoard(const std::string& boardId) {
    struct Theme {
        const char* suffix;
        const char* deck;
    };
    static const Theme themes[] = {
        {"rococo", "rococo"}, {"atlasnaya", "satin"}, {"eezsee", "easesee"}, {"russian", "russtile"}};
    for (const Theme& theme : themes) {
        if (boardId == BoardId(theme.suffix)) return theme.deck;
    }
    return DefaultTheme::CardDeck;
}

std::string BgId(const std::string& suffix) { return std::string(BgIdPrefix) + "." + suffix; }

const std::vector<std::string>& BgSuffixes() {
    static const std::vector<std::string> suffixes = {"green", "blue", "wine", "graphite"};
    return suffixes;
}

std::string TableOfBg(const std::string& bgId) {
    for (const std::string& suffix : BgSuffixes()) {
        if (bgId == BgId(suffix)) return suffix;
    }
    return DefaultTheme::Table;
}

VantelController::VantelController(IGameInitializer* initializerValue, std::string nameGameValue,
                                   const StateRegistration& registerStates)
    : initializer(initializerValue), nameGame(std::move(nameGameValue)) {
    // An empty callback is skipped, since calling an empty std::function throws. The callback sees
    // a controller whose saveData is still null.
    if (registerStates) registerStates(*this);
}

VantelAccount::IKeyValueStore& VantelController::Store() const {
    if (initializer == nullptr) throw InvalidCastError("The game controller has no initializer, so no store");
    return initializer->Store();
}

void VantelController::Init() {
    // The wrapper comes first because entering "init" already runs state code, and a state's
    // SaveData throws while the wrapper is missing.
    saveData = std::make_unique<VantelAccount::GameSaveData>(Store());
    SetActiveLogic("init", {});
}

void VantelController::Do(const Args& args) {
    if (ILogic* active = Active()) active->Do(args);
}

void VantelController::OnUpdate(float deltaTime, const Args& args) {
    if (IOrviaLogic* active = OrviaActive()) active->OnUpdate(deltaTime, args);
}

void VantelController::OnApplicationQuit() {
    // Either may still be missing when the program closes early; then nothing is written.
    if (!saveData || !account) return;
    saveData->Set(StoreKeys::AccountData, account->ToData());
    saveData->Save();
}

void VantelController::Balance(int value) {
    balance = value;
    VantelAccount::IKeyValueStore& store = Store();
    store.SetInt(StoreKeys::GameBalance, value);
    store.Save();
    DoGlobalEvent(this, Events::OnBalanceChanged, {value});
}

void VantelController::WriteTheme(std::optional<ThemeItem>& field, const ThemeItem& item, const char* key,
                                  const char* eventName) {
    field = item;
    VantelAccount::IKeyValueStore& store = Store();
    store.SetString(key, item.ItemId_Android);
    store.Save();
    DoGlobalEvent(this, eventName, {item.ItemId_Android});
}

void VantelController::ChooseBg(const ThemeItem& item) {
    WriteTheme(chooseBg, item, StoreKeys::ChooseGameBg, Events::OnGameBgChanged);
}

void VantelController::ChooseBoard(const ThemeItem& item) {
    WriteTheme(chooseBoard, item, StoreKeys::ChooseGameBoard, Events::OnGameBoardChanged);
}

std::string VantelController::CardDeck() const {
    // Reads the store rather than chooseBoard, which stays empty until ChooseBoard is called on
    // this controller.
    return DeckOfBoard(Store().GetString(StoreKeys::ChooseGameBoard, ""));
}

}  // namespace Logic::Vantel
