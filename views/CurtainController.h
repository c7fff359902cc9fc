#pragma once
// CurtainController: the fade layer of the whole game. Two full-screen sprite layers, a
// background (dims the table behind the in-game menu) and a foreground (covers the screen while
// the screens change), whose colours the states fade and whose fades report their end.
//
// Reachable by name (CurtainAssigner):
//   ShowFast()                     both layers := showColor at once; no result
//   HideFast()                     both layers := hideColor at once; no result
//   SetBackground(alpha, timeout, keyBack)
//                                  fades the background from its present colour to white at
//                                  `alpha` over `timeout` seconds, then raises the result
//                                  `keyBack` (empty list)
//   SetForeground(alpha, timeout, keyBack)   the same on the foreground layer
//
// Every SetBackground / SetForeground call raises exactly one result. A newer fade on the same
// layer takes the layer over at its next step; the older fade stops writing but still reports
// its key at about the time it would have ended. The first colour write happens inside the
// call (one frame time into the fade); the last write is exactly the target, in the step that
// raises the result. A timeout of 0 (or below) completes inside the call; an opacity or time
// that is not a number is refused (std::invalid_argument) and starts no fade. ShowFast / HideFast do
// not stop running fades. The two layers never affect each other.
//
// The scene sets: `background` and `foreground` (sprite renderers whose pictures, once placed
// at `layerPosition` in their parents' frames, cover the whole screen; the foreground nearer to
// the camera), and may override hideColor, showColor and layerPosition. The layers are moved to
// layerPosition (x, y; each keeps its own z) when the curtain is created.

#include <string>

#include "bridge/GameComponent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace VantelViews {

class CurtainController : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(CurtainController)

    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::SpriteRenderer> foreground;
    Engine::Color hideColor{1, 1, 1, 0};
    Engine::Color showColor{1, 1, 1, 1};
    Engine::Vector2 layerPosition{-10, -10};
    // Number of the latest fade started on each layer; only grows.
    int idBackground = 0;
    int idForeground = 0;

    void Awake() override;

    void ShowFast();
    void HideFast();
    void SetBackground(float alpha, float timeout, const std::string& keyBack);
    void SetForeground(float alpha, float timeout, const std::string& keyBack);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    enum class Layer { Background, Foreground };
    void StartFade(Layer layer, float alpha, float timeout, const std::string& keyBack);
    Engine::Routine Fade(Layer layer, Engine::Color from, Engine::Color to, float timeout, std::string keyBack, int id);
    Engine::SpriteRenderer* Renderer(Layer layer) const;
    int& Counter(Layer layer) { return layer == Layer::Background ? idBackground : idForeground; }
};

}  // namespace VantelViews
