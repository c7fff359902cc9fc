#pragma once
// ThemeController: what the player's choices of card design and table colour
// change on screen. Served by ThemeAssigner.
//
//   SetBoard(id)       ("on_game_board_changed" [board id]) every picture in
//                      `cards` shows its card in the deck of that board (the
//                      controller's board ids; the default deck for an unknown id), and
//                      the mark of that board in `boardMarks` is shown, the others hidden
//   SetBackground(id)  ("on_game_bg_changed" [background id], "on_theme"
//                      ["set", background id]) `felt` shows the picture of that
//                      table colour in `feltSprites` (the default table colour
//                      for an unknown id), and the table's mark in `tableMarks` is shown
// Until the first call every picture shows what the scene gave it, which is
// the default deck and table colour (DefaultTheme).
//
// The scene sets: cards, felt, feltSprites, boardMarks, tableMarks (all optional).

#include <string>
#include <vector>

#include "account/DefaultTheme.h"
#include "bridge/GameComponent.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace VantelViews {

class ThemeController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(ThemeController)

    // A card picture that follows the card design: the face of (suit, meaning), or the back.
    struct CardPicture {
        Engine::Ref<Engine::SpriteRenderer> sprite;
        int suit = 0;
        int meaning = 0;
        bool back = false;
    };
    // A picture shown only while its choice is the chosen one, known by the choice's suffix.
    struct Mark {
        std::string suffix;
        Engine::Ref<Engine::SpriteRenderer> sprite;
    };
    struct Felt {
        std::string suffix;  // of the background id
        std::string sprite;  // in the felt renderer's collection
    };

    std::vector<CardPicture> cards;
    Engine::Ref<Engine::SpriteRenderer> felt;
    std::vector<Felt> feltSprites;
    std::vector<Mark> boardMarks;
    std::vector<Mark> tableMarks;

    void SetBoard(const std::string& boardId);
    void SetBackground(const std::string& bgId);

    // The deck theme shown now (DefaultTheme::CardDeck before the first SetBoard).
    const std::string& Deck() const { return deck; }
    // The table colour's suffix shown now (DefaultTheme::Table before the first SetBackground).
    std::string Table() const;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    std::string deck = DefaultTheme::CardDeck;
    std::string table;
};

}  // namespace VantelViews
