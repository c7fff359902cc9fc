#include "states/StartGame.h"
#include "states/GameRecording.h"
#include "states/StoredGame.h"

#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "model/SyncCredits.h"
#include "states/ProgressKeeping.h"

#include "services/core/GameTexts.h"
#include "logic/EventNames.h"
#include "logic/TimingRandom.h"

#include <memory>
#include <string>
#include <vector>

namespace Logic::Vantel {

namespace {

constexpr int SeatCount = 4;
constexpr int HumanSeat = 0;
constexpr int StartCredits = VantelAccount::PlayerAccount::CreditGames;
static_assert(StartCredits == VantelConsole::SeatStartCredits, "a saved round is checked against the start credits");
constexpr int BetValue = VantelAccount::PlayerAccount::Bet;

// The robots' name sets, separated by ';' in the language text.
std::vector<std::string> NameSets() {
    std::string text = GameTexts::textPlayersName;
    std::vector<std::string> sets;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(';', start);
        sets.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return sets;
}

}  // namespace

void StartGame::OnEnter(const Args& args) {
    DoGlobalEvent(Events::OnReset);
    Controller().PlayerCount(SeatCount);
    Controller().NameGame(ArgIs<std::string>(args, 0) ? ArgString(args, 0) : std::string());
    const std::string name = Controller().NameGame();
    bool started = true;
    if (name == "seven") {
        StartGameParamms(7, 52, VantelConsole::Card::Create(5, 0, 5));
    } else if (name == "nine") {
        StartGameParamms(9, 36, VantelConsole::Card::Create(3, 0, 7));
    } else {
        started = false;
    }
    if (Manager()) Manager()->SetNameGame(Controller().NameGame());
    if (started) StoreNewGame(ArgIs<std::string>(args, 1) && ArgString(args, 1) == "restart");
}

void StartGame::StoreNewGame(bool restarted) {
    // The new game, its stake taken and nothing dealt yet, replaces whatever
    // game was stored: a close or kill before its first turn resumes this
    // game (it is dealt then), never a game the player left or restarted.
    GameRecording(SaveData()).Begin(*Manager(), Controller().NameGame(), restarted, Manager()->GetSyncString());
    StoreGame(SaveData(), *Manager(), *Account());
    ProgressKeeping::StartGame(SaveData(), *Manager());
}

void StartGame::StartGameParamms(int codeGame, int countCards, VantelConsole::CardPtr firstCard) {
    Account()->StartGame();
    Controller().Manager(std::make_shared<VantelConsole::VantelManager>(codeGame, std::move(firstCard), countCards,
                                                                        Controller().PlayerCount()));
    VantelConsole::VantelManager& manager = *Manager();
    // The name set is a matter of looks: it is drawn from the timing
    // generator, so that the deals that follow do not depend on it.
    const std::vector<std::string> sets = NameSets();
    manager.SetNames({sets[static_cast<std::size_t>(TimingRandom().Next(0, static_cast<int>(sets.size())))]});
    const std::string myName = SaveData().Get(StoreKeys::MyName, std::string());
    if (!myName.empty()) manager.SetMyName(myName);
    manager.SetCredits(StartCredits);
    manager.SetIndexPlayer(HumanSeat);
    manager.SetBet(BetValue);
    manager.SetLevel(VantelAccount::MainSettings::Level());

    DoGlobalEvent(Events::OnGameStart, {codeGame});
    DoGlobalEvent(Events::OnBank, {"sync", StartCredits, 0});
    DoGlobalEvent(Events::OnFieldInit, {countCards});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f, Answers::EndCurtain});
    DoGlobalEvent(Events::OnPlayersCount, {Controller().PlayerCount()});
    // The seats are named as the table fades in, so no counter stands there without its name.
    for (const VantelConsole::Player& player : manager.Players())
        DoGlobalEvent(Events::OnPlayerName, {player.Id(), player.Name()});
}

void StartGame::End(const Args& args) {
    if (ArgText(args, 0) != Answers::EndCurtain) return;
    DoGlobalEvent(Events::OnSelectHide);
    SetActiveLogic("start_tournament");
}

}  // namespace Logic::Vantel
