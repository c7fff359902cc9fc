/*
 * Shows the final standings of a game. Show reads its main arguments and checks the cell counts
 * first, sorts seat numbers by credits, then writes the title, the account line and the rows
 * before the base class moves the table into view. Start must run before the first SetButtons,
 * because it records the lobby button's placed position that SetButtons returns to.
 */
#include "views/TableCreditsController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/PlayerCollection.h"
#include "services/core/GameTexts.h"
#include "logic/EventNames.h"

namespace VantelViews {

void TableCreditsController::Start() {
    Initialization();
    links.ConnectClick(
        buttonInLobby,
        [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) {
            RaiseResult(Answers::EndInLobby);
        },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonInLobby");
    if (VantelMotion::ZoltSimpleButton* button = buttonInLobby.Get()) xInLobby = button->transform().localPosition.x;
}

void TableCreditsController::SetButtons(int32_t buttonMode) {
    if (VantelMotion::ZoltSimpleButton* button = buttonInLobby.Get())
        button->transform().localPosition.x = buttonMode == 1 ? 0.0f : xInLobby;
}

void TableCreditsController::Show(const Logic::Args& args) {
    const auto seats = Logic::ArgObject<VantelConsole::PlayerCollection>(args, 0);
    const int32_t highlight = Logic::ArgInt(args, 1);
    const bool humanWon = Logic::ArgBool(args, 2);
    const int32_t buttonMode = Logic::ArgInt(args, 3);
    // The row loop below indexes meshCredits by the row number of meshPlayers, so with fewer
    // credits cells it would read past the end. Extra credits cells pass, but nothing writes them.
    if (meshCredits.size() < meshPlayers.size())
        throw std::logic_error(
            ScreenLinks::Describe(TypeName(), gameObject()) + ": " + std::to_string(meshPlayers.size()) +
            " name cells need as many credits cells; the scene set " + std::to_string(meshCredits.size()));

    const bool hasAccount = Logic::ArgIs<int32_t>(args, 4) && Logic::ArgIs<int32_t>(args, 5);

    // The seats by credits, most first; a tie keeps seat order, so the first row is the winner.
    const auto& players = seats->Players();
    // Sorting seat numbers leaves the shared collection as it is. Credits of 50, 80 and 80 give
    // the order 1, 2, 0.
    std::vector<std::size_t> order(players.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return players[a].Credits() > players[b].Credits(); });

    SetButtons(buttonMode);
    if (Engine::TextMesh* title = meshTitle.Get()) {
        // With no seats there is no winner to name, so the short titles cover that case too and
        // order.front() is never reached on an empty list.
        if (humanWon || order.empty()) {
            title->text = humanWon ? GameTexts::textYouWin : GameTexts::textYouLoss;
        } else {
            const VantelConsole::Player& winner = players[order.front()];
            title->text =
                GameTexts::Format(GameTexts::textPlayerWinGame, {winner.Name(), std::to_string(winner.Credits())});
        }
    }
    if (Engine::TextMesh* account = meshAccount.Get()) {
        // Cleared first, so a Show without the account numbers does not keep the line of an
        // earlier one.
        account->text.clear();
        if (hasAccount) {
            const int32_t change = Logic::ArgInt(args, 4);
            const std::string total = std::to_string(Logic::ArgInt(args, 5));
            // A change of -30 is passed as "30", since the choice of text already tells the sign;
            // a change of 0 uses textAccountBack.
            account->text = change >= 0
                                ? GameTexts::Format(GameTexts::textAccountBack, {std::to_string(change), total})
                                : GameTexts::Format(GameTexts::textAccountDebt, {std::to_string(-change), total});
        }
    }
    for (std::size_t row = 0; row < meshPlayers.size(); ++row) {
        Engine::TextMesh* name = meshPlayers[row].Get();
        Engine::TextMesh* credit = meshCredits[row].Get();
        if (row < players.size()) {
            const VantelConsole::Player& seat = players[order[row]];
            // The highlight is compared with the seat's Id, not the row, so the colour follows the
            // seat wherever sorting puts it.
            const Engine::Color color = seat.Id() == highlight ? colorWin : colorDefault;
            if (name) {
                name->color = color;
                name->text = seat.Name();
            }
            if (credit) {
                credit->color = color;
                credit->text = std::to_string(seat.Credits());
            }
        } else {
            if (name) name->text.clear();
            if (credit) credit->text.clear();
        }
    }
    VantelMotion::SimpleMovement::Show(args);
}

void TableCreditsController::Hide(const Logic::Args& args) { VantelMotion::SimpleMovement::Hide(args); }

const VantelBridge::OperationTable& TableCreditsController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<TableCreditsController>("TableCreditsController",
                                                                 VantelMotion::SimpleMovement::Operations())
            .AddCollecting("Show", &TableCreditsController::Show)
            .AddCollecting("Hide", &TableCreditsController::Hide)
            .Add("SetButtons", &TableCreditsController::SetButtons);
    return table;
}

}  // namespace VantelViews
