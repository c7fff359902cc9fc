/*
 * Changes card pictures, the felt and the choice marks when a design is picked. SetBoard and
 * SetBackground each turn an id into a deck or table name, store it, update the sprites and then
 * call ShowOnly for their marks. The two calls are independent and can come in either order.
 */
#include "views/ThemeController.h"

#include "logic/VantelController.h"
#include "views/art/CardArt.h"

namespace VantelViews {

namespace {

void ShowOnly(const std::vector<ThemeController::Mark>& marks, const std::string& chosen) {
    for (const ThemeController::Mark& mark : marks) {
        if (Engine::SpriteRenderer* sprite = mark.sprite.Get()) sprite->enabled = mark.suffix == chosen;
    }
}

}  // namespace

void ThemeController::SetBoard(const std::string& boardId) {
    deck = Logic::Vantel::DeckOfBoard(boardId);
    // The card collections are installed by the deck view when the scene starts.
    auto collection = Engine::SpriteCollection::Find(VantelArt::CollectionName(deck));
    for (const CardPicture& card : cards) {
        Engine::SpriteRenderer* sprite = card.sprite.Get();
        if (sprite == nullptr) continue;
        // The collection is switched before the sprite name, because the new name belongs to the
        // new deck. Without a collection under that name the renderer keeps the one it has.
        if (collection) sprite->SetCollection(collection);
        sprite->SetSprite(card.back ? VantelArt::BackName(deck) : VantelArt::FaceName(deck, card.suit, card.meaning));
    }
    // The board whose deck is shown: the chosen one, or for an unknown id the board of the default deck.
    std::string chosen;
    for (const std::string& suffix : Logic::Vantel::BoardSuffixes()) {
        // Compares decks instead of ids, so an unknown id still finds a mark; if two boards share
        // a deck, the first suffix wins.
        if (chosen.empty() && Logic::Vantel::DeckOfBoard(Logic::Vantel::BoardId(suffix)) == deck) chosen = suffix;
    }
    ShowOnly(boardMarks, chosen);
}

void ThemeController::SetBackground(const std::string& bgId) {
    table = Logic::Vantel::TableOfBg(bgId);
    Engine::SpriteRenderer* sprite = felt.Get();
    for (const Felt& entry : feltSprites) {
        if (entry.suffix == table && sprite != nullptr) sprite->SetSprite(entry.sprite);
    }
    ShowOnly(tableMarks, table);
}

std::string ThemeController::Table() const {
    if (!table.empty()) return table;
    return DefaultTheme::Table;
}

const VantelBridge::OperationTable& ThemeController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<ThemeController>("ThemeController", VantelBridge::GameComponent::Operations())
            .Add("SetBoard", &ThemeController::SetBoard)
            .Add("SetBackground", &ThemeController::SetBackground);
    return table;
}

}  // namespace VantelViews
