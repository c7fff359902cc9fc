/*
 * Fades two sprite layers independently and reports each fade's end by its key. SetBackground and
 * SetForeground both go through StartFade, which checks the numbers, reads the present colour and
 * starts a Fade routine. Each layer has a counter shared by its fades: a Fade keeps writing only
 * while the counter still equals its own id, so starting a newer one is all it takes to retire it.
 */
#include "views/CurtainController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace VantelViews {

void CurtainController::Awake() {
    for (Engine::SpriteRenderer* layer : {background.Get(), foreground.Get()}) {
        if (layer == nullptr) continue;
        Engine::Vector3& p = layer->transform().localPosition;
        p.x = layerPosition.x;
        p.y = layerPosition.y;
    }
    idBackground = 0;
    idForeground = 0;
}

Engine::SpriteRenderer* CurtainController::Renderer(Layer layer) const {
    return layer == Layer::Background ? background.Get() : foreground.Get();
}

void CurtainController::ShowFast() {
    if (auto* b = background.Get()) b->color = showColor;
    if (auto* f = foreground.Get()) f->color = showColor;
}

void CurtainController::HideFast() {
    if (auto* b = background.Get()) b->color = hideColor;
    if (auto* f = foreground.Get()) f->color = hideColor;
}

void CurtainController::SetBackground(float alpha, float timeout, const std::string& keyBack) {
    StartFade(Layer::Background, alpha, timeout, keyBack);
}

void CurtainController::SetForeground(float alpha, float timeout, const std::string& keyBack) {
    StartFade(Layer::Foreground, alpha, timeout, keyBack);
}

void CurtainController::StartFade(Layer layer, float alpha, float timeout, const std::string& keyBack) {
    // Must come before std::max below, which would hand a NaN time on unchanged.
    if (std::isnan(alpha) || std::isnan(timeout))
        throw std::invalid_argument("CurtainController: a fade needs a number for its opacity and its time");
    // A fade that should already be over (no time, or less than none) completes at once.
    timeout = std::max(timeout, 0.0f);
    const Engine::SpriteRenderer* renderer = Renderer(layer);
    // Starting from the colour on screen lets a new fade take over a half-finished one without a
    // jump. Without a renderer the fade still runs, for the sake of its result.
    const Engine::Color from = renderer ? renderer->color : Engine::Color{1, 1, 1, alpha};
    // Raised before the routine starts, because Fade compares it in its first step, inside this
    // call.
    const int id = ++Counter(layer);
    StartRoutine(Fade(layer, from, Engine::Color{1, 1, 1, alpha}, timeout, keyBack, id));
}

// keyBack is taken by value since the routine can outlive the call.
Engine::Routine CurtainController::Fade(Layer layer, Engine::Color from, Engine::Color to, float timeout,
                                        std::string keyBack, int id) {
    float counterTime = 0;
    while (Counter(layer) == id) {
        counterTime += Engine::Time::DeltaTime();
        const float r = timeout > 0 ? counterTime / timeout : 1.0f;
        // With 0.5 s and frames of 0.2 s, r is 0.4, 0.8, then 1.2: the loop ends and the exact
        // target is written below.
        if (r >= 1) break;
        if (Engine::SpriteRenderer* renderer = Renderer(layer))
            renderer->color = Engine::Color::Lerp(from, to, std::clamp(r, 0.0f, 1.0f));
        co_await Engine::WaitForEndOfFrame{};
    }
    if (Counter(layer) == id)
        if (Engine::SpriteRenderer* renderer = Renderer(layer)) renderer->color = to;
    // True only after a takeover: a 1 s fade retired after 0.4 s reports 0.6 s later.
    if (counterTime < timeout) {
        // Taken over by a newer fade: report at about the time this one would have ended.
        Pause(timeout - counterTime, [this, keyBack] { RaiseResult(keyBack); });
    } else {
        RaiseResult(keyBack);
    }
}

const VantelBridge::OperationTable& CurtainController::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<CurtainController>("CurtainController",
                                                            VantelBridge::GameComponent::Operations())
            .Add("ShowFast", &CurtainController::ShowFast)
            .Add("HideFast", &CurtainController::HideFast)
            .Add("SetBackground", &CurtainController::SetBackground)
            .Add("SetForeground", &CurtainController::SetForeground);
    return table;
}

}  // namespace VantelViews
