#include "views/TableCreditsController.h"

#include <stdexcept>
#include <string>

#include "model/PlayerCollection.h"
#include "services/core/GameTexts.h"

void TableCreditsController::Start() {
    Initialization();
    links.ConnectClick(buttonInLobby, [this](ZoltSimpleButton&, SimpleButtonEventArgs&) { RaiseResult("end_in_lobby"); },
                       ScreenLinks::Describe(TypeName(), gameObject()), "buttonInLobby");
    if (ZoltSimpleButton* button = buttonInLobby.Get()) xInLobby = button->transform().localPosition.x;
}

void TableCreditsController::SetButtons(int32_t buttonMode) {
    if (ZoltSimpleButton* button = buttonInLobby.Get())
        button->transform().localPosition.x = buttonMode == 1 ? 0.0f : xInLobby;
}

void TableCreditsController::Show(const Logic::Args& args) {
    const auto seats = Logic::ArgObject<VantelConsole::PlayerCollection>(args, 0);
    const int32_t highlight = Logic::ArgInt(args, 1);
    const bool humanWon = Logic::ArgBool(args, 2);
    const int32_t buttonMode = Logic::ArgInt(args, 3);
    if (meshCredits.size() < meshPlayers.size())
        throw std::logic_error(ScreenLinks::Describe(TypeName(), gameObject()) + ": " +
                               std::to_string(meshPlayers.size()) + " name cells need as many credits cells; the scene set " +
                               std::to_string(meshCredits.size()));

    SetButtons(buttonMode);
    if (Engine::TextMesh* title = meshTitle.Get()) title->text = humanWon ? GameTexts::textYouWin : GameTexts::textYouLoss;
    const auto& players = seats->Players();
    for (std::size_t row = 0; row < meshPlayers.size(); ++row) {
        Engine::TextMesh* name = meshPlayers[row].Get();
        Engine::TextMesh* credit = meshCredits[row].Get();
        if (row < players.size()) {
            const Engine::Color color = static_cast<int64_t>(row) == highlight ? colorWin : colorDefault;
            if (name) {
                name->color = color;
                name->text = players[row].Name();
            }
            if (credit) {
                credit->color = color;
                credit->text = std::to_string(players[row].Credits());
            }
        } else {
            if (name) name->text.clear();
            if (credit) credit->text.clear();
        }
    }
    SimpleMovement::Show(args);
}

void TableCreditsController::Hide(const Logic::Args& args) { SimpleMovement::Hide(args); }

const OperationTable& TableCreditsController::Operations() {
    static const OperationTable table =
        OperationTable::Of<TableCreditsController>("TableCreditsController", SimpleMovement::Operations())
            .AddCollecting("Show", &TableCreditsController::Show)
            .AddCollecting("Hide", &TableCreditsController::Hide)
            .Add("SetButtons", &TableCreditsController::SetButtons);
    return table;
}
