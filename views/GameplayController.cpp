#include "views/GameplayController.h"

void GameplayController::Show(const Logic::Args&) {
    IsShow(true);
    if (Engine::SpriteRenderer* cover = foreground.Get()) cover->enabled = false;
}

void GameplayController::Hide(const Logic::Args&) {
    IsShow(false);
    if (Engine::SpriteRenderer* cover = foreground.Get()) cover->enabled = true;
}

const OperationTable& GameplayController::Operations() {
    static const OperationTable table =
        OperationTable::Of<GameplayController>("GameplayController", GameComponent::Operations())
            .AddCollecting("Show", &GameplayController::Show)
            .AddCollecting("Hide", &GameplayController::Hide);
    return table;
}
