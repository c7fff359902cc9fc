#pragma once
// GameplayController: the cover over the table, switched off while a game runs. Served by
// GameplayAssigner.
//
//   Show(args)  ("on_game_start") the cover's drawing is switched off
//   Hide(args)  ("on_game_end")   the cover's drawing is switched on
//
// The scene sets: foreground (the cover's sprite renderer).

#include "bridge/GameComponent.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace VantelViews {

class GameplayController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(GameplayController)

    Engine::Ref<Engine::SpriteRenderer> foreground;

    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

}  // namespace VantelViews
