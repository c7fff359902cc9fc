/*
 * Fills a fixed set of score rows from a JSON reply. Show clears the rows and puts up the loading
 * notice, and SetData later writes the entries and replaces the notice. SetData clears no rows
 * itself, so it counts on that reset between two replies. CheckRows runs at the start of both
 * paths, which lets WriteRow and ColorRow index the cells without checks of their own.
 */
#include "views/TopScoreController.h"

#include "services/core/GameTexts.h"

#include <stdexcept>

namespace VantelViews {

void TopScoreController::Start() {
    Initialization();
    links.ConnectClick(
        buttonClose,
        [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) {
            RaiseResult("button", {"close"});
        },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonClose");
}

void TopScoreController::Notice(const std::string& text) {
    if (Engine::TextMesh* notice = meshNotice.Get()) notice->text = text;
}

void TopScoreController::Show(const Logic::Args& args) {
    ResetText();
    Notice(GameTexts::textTopScoreLoading);
    VantelMotion::SimpleMovement::Show(args);
}

void TopScoreController::Hide(const Logic::Args& args) { VantelMotion::SimpleMovement::Hide(args); }

void TopScoreController::CheckRows() const {
    // Two rows are the least that can hold the "..." line and the player's own line, at countItems
    // - 2 and countItems - 1.
    if (countItems < 2)
        throw std::logic_error(ScreenLinks::Describe(TypeName(), gameObject()) + ": countItems is " +
                               std::to_string(countItems) + ", the table needs at least 2 rows");
    if (meshNames.size() < std::size_t(countItems) || meshScore.size() < std::size_t(countItems))
        throw std::logic_error(ScreenLinks::Describe(TypeName(), gameObject()) + ": " + std::to_string(countItems) +
                               " rows need as many name and score cells; the scene set " +
                               std::to_string(meshNames.size()) + " and " + std::to_string(meshScore.size()));
}

void TopScoreController::WriteRow(int row, const std::string& name, const std::string& score) {
    if (Engine::TextMesh* cell = meshNames[std::size_t(row)].Get()) cell->text = name;
    if (Engine::TextMesh* cell = meshScore[std::size_t(row)].Get()) cell->text = score;
}

void TopScoreController::ColorRow(int row, Engine::Color color) {
    if (Engine::TextMesh* cell = meshNames[std::size_t(row)].Get()) cell->color = color;
    if (Engine::TextMesh* cell = meshScore[std::size_t(row)].Get()) cell->color = color;
}

void TopScoreController::ResetText() {
    CheckRows();
    for (int row = 0; row < countItems; ++row) {
        WriteRow(row, "", "");
        ColorRow(row, Engine::Color::White());
    }
}

TopScoreController::Entry TopScoreController::ReadEntry(const nlohmann::json& entry, const std::string& where) const {
    // Always throws, so the later lines run only on fields that passed. In each field test the
    // end() check stands first, because the iterator may be read only when the key was found.
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument("the top-score reply's " + where + " " + what + ": " + entry.dump());
    };
    if (!entry.is_object()) fail("is not an object");
    const auto rank = entry.find("rank");
    const auto username = entry.find("username");
    const auto score = entry.find("score");
    if (rank == entry.end() || !rank->is_number_integer()) fail("needs an integer \"rank\"");
    if (username == entry.end() || !username->is_string()) fail("needs a text \"username\"");
    if (score == entry.end() || !score->is_number_integer()) fail("needs an integer \"score\"");
    return Entry{rank->get<long long>(), username->get<std::string>(), score->get<long long>()};
}

void TopScoreController::SetData(std::shared_ptr<nlohmann::json> data) {
    CheckRows();
    if (!data || data->is_null()) {
        Notice(GameTexts::textTopScoreUnreachable);
        return;
    }
    if (!data->is_object())
        throw std::invalid_argument("the top-score reply is not an object with \"top\" and \"player\"");
    const auto top = data->find("top");
    if (top == data->end() || !top->is_array())
        throw std::invalid_argument("the top-score reply has no array \"top\": " + data->dump());
    // An empty text takes the loading notice away once there are entries.
    Notice(top->empty() ? GameTexts::textTopScoreEmpty : std::string());

    for (std::size_t i = 0; i < top->size() && i < std::size_t(countItems); ++i) {
        const Entry e = ReadEntry((*top)[i], "\"top\" entry " + std::to_string(i));
        // With 11 rows, rank 3 goes to row 2 and rank 12 is passed over. The test is done on the
        // wide type, before the cast to int.
        if (e.rank < 1 || e.rank > countItems) continue;  // no row for it
        WriteRow(int(e.rank - 1), std::to_string(e.rank) + ". " + e.username, std::to_string(e.score));
    }

    const auto player = data->find("player");
    if (player == data->end() || player->is_null()) return;
    const Entry own = ReadEntry(*player, "\"player\" entry");
    long long p = own.rank;
    // Comes after the loop because it writes over the last two rows. With 11 rows and an own rank
    // of 57, row 9 gets "...", row 10 gets "57. " and the name, and p becomes 11, so row 10 is
    // coloured.
    if (p > countItems) {
        WriteRow(countItems - 2, "...", "...");
        WriteRow(countItems - 1, std::to_string(own.rank) + ". " + own.username, std::to_string(own.score));
        p = countItems;
    }
    // A player inside the table keeps the text written from "top"; only the colour changes. Rank 0
    // or below skips this, which keeps p - 1 from going negative.
    if (p >= 1) ColorRow(int(p - 1), selectColor);
}

const VantelBridge::OperationTable& TopScoreController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<TopScoreController>("TopScoreController",
                                                             VantelMotion::SimpleMovement::Operations())
            .AddCollecting("Show", &TopScoreController::Show)
            .AddCollecting("Hide", &TopScoreController::Hide)
            .Add("SetData", &TopScoreController::SetData)
            .Add("ResetText", &TopScoreController::ResetText);
    return table;
}

}  // namespace VantelViews
