/*
 * Uncovers and covers the table by switching one sprite renderer; IsShow gets the new state first,
 * so a missing foreground skips only the drawing.
 */
#include "views/GameplayController.h"

namespace VantelViews {

void GameplayController::Show(const Logic::Args&) {
    IsShow(true);
    if (Engine::SpriteRenderer* cover = foreground.Get()) cover->enabled = false;
}

void GameplayController::Hide(const Logic::Args&) {
    IsShow(false);
    if (Engine::SpriteRenderer* cover = foreground.Get()) cover->enabled = true;
}

const VantelBridge::OperationTable& GameplayController::Operations() {
    // Show and Hide take the whole Logic::Args, hence AddCollecting.
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<GameplayController>("GameplayController",
                                                             VantelBridge::GameComponent::Operations())
            .AddCollecting("Show", &GameplayController::Show)
            .AddCollecting("Hide", &GameplayController::Hide);
    return table;
}

}  // namespace VantelViews
